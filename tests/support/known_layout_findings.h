#pragma once
// Layout findings known and being mended, shared by the scenario scripts and the explorer's runs.
#include <regex>
#include <string>
#include <vector>

namespace known_layout {

// Layout findings known and being mended: the script ("" for every script), a pattern of the
// finding, and what it is. Each entry goes when its finding is mended; a finding not listed
// fails its script.
struct KnownFinding {
    const char* script;
    const char* pattern;
    const char* what;
};
inline const std::vector<KnownFinding> known_findings = {
    // A box that opens on a line ending "/" before the scene has set the next one shows the
    // lines an earlier box left behind.
    {"", R"re(earlier box set, not its scene: "\\TX \\F0 \\T0 %")re", "the alternate route's city: a face change left from an earlier box"},
    {"", R"re(earlier box set, not its scene: "\* ACTs became more effective!/%")re", "the Zipzipcoil's ACT text: a battle line left from an earlier turn"},
    {"", R"re(earlier box set, not its scene: "\\M[123])re", "the salesman's deal in Japanese: a mini-face line left from an earlier box"},
    // Lines typed while the speaking actor stands outside the view.
    {"", R"re(speaker ylvane types a line from outside the view: "\\E0\* (All set\?|準備できた))re", "the wake-up: Ylvane calls from outside the view"},
    {"", R"re(speaker queen types a line from outside the view: "(\\ED\* Now If You Will Excuse Me|\\E0\* Sorry\^1, I Have No Time|\* But Perhaps Someone Else|\\ED\* デハ|\\E0\* 残念|\* デスガ 他ノ者))re",
     "the first car ride: the Queen speaks while the actors stand outside the panned view"},
    {"", R"re(speaker ulwick types a line from outside the view: "(\\E6\* My Queen\^1! Where have you gone|\* Not Him!|\\E6\* 女王さま\^1！ どちらに|\* アノ人ハ))re", "the cyber field: Ulwick calls the Queen from outside the view"},
    {"", R"re(speaker queen types a line from outside the view: "(\\ED\* \(What A Lovely Box|\\ED\* （ステキナ|\\EN\* I Am Going To Tell Zunka|\\EN\* ザンカニ))re", "the city: the Queen's asides from outside the view"},
    {"", R"re(speaker ivrana types a line from outside the view: "\\E4\* はあ)re", "the city: Ivrana's aside from outside the view"},
    {"", R"re(speaker ulwick types a line from outside the view: "(\\E7\* Vrell\^1! Wait a moment|\\E7\* ヴレル\^1！ ちょっと|\* If we defeat the Queen|\* 女王を倒せば|\* Fear not\^1, fair Ivrana))re", "the city and the mansion: Ulwick speaks from outside the view"},
    {"", R"re(speaker zunka types a line from outside the view: "(\\E2\* Ha! How was THAT|\\E2\* Watch me!|\\E7\* Vrell! Watch my new attack|\\E2\* You're not supposed|\\EK\* Heads up!!|\\E1\* Vrell!\^1 There you are|\\E6\* \.\.\. huh\?|\\EK\* どいてー|\\E7\* ヴレル！ あたしの|\\E2\* 見てなって|\\E2\* ハッ！|\\E2\* それで 人を))re",
     "the mansion and the castle town: Zunka speaks from outside the view"},
    {"", R"re(speaker queen types a line from outside the view: "(\\E6\* Too much darkness|\\E2\* Shadeborns turn to stone|\\E0\* The Roaring!|\* Wait Are You Serious|\* WHICH OF YOU WILL HELP ME|\* The What\?|\* NOW THEN!|\* \.\.\.I Did Not))re",
     "the alternate route's finale: the Queen speaks from outside the view"},
    // Set down where his step cannot leave the spot, as the scene means it.
    {"", R"re(set down where he cannot move: room_dw_mansion_vrellroom at x 300 y 226 at story 99: his box overlaps obj_soliddark)re",
     "the captive room: Vrell stands locked in the Queen's capsule, which keeps him from walking until Hoxby is used from the menu"},
    {"", R"re(set down where he cannot move: room_dw_city_postbaseball_3 at x \d+ y \d+ at story 160)re",
     "open: met only where the secret route's roads, being steered again, have left their way (story 160 in the fireworks' third room); to judge once they play through"},
};

inline bool known_finding(const std::string& script, const std::string& finding) {
    for (const KnownFinding& k : known_findings)
        if ((!*k.script || script.find(k.script) != std::string::npos) &&
            std::regex_search(finding, std::regex(k.pattern)))
            return true;
    return false;
}

}  // namespace known_layout
