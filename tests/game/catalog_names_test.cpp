// Every sound, song and object that the game names in text resolves: sounds and songs
// through their catalogues, object types placed in room files through the type registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/instance.h"
#include "engine/io/paths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = VELMORISE_SOURCE_DIR;

std::set<std::string> literals_in_game(const std::regex& re) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "game")) {
        if (!e.is_regular_file()) continue;
        auto ext = e.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream f(e.path());
        std::stringstream ss;
        ss << f.rdbuf();
        std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.insert((*it)[1]);
    }
    return out;
}

std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& n : v) s += "\n  " + n;
    return s;
}

TEST(CatalogNames, EverySoundNamedInTheGameIsCatalogued) {
    eng::sound_catalog_load(eng::data_dir());
    std::vector<std::string> missing;
    for (const auto& n : literals_in_game(std::regex("\"(snd_[a-z0-9_]+)\"")))
        if (eng::sound_find(n) < 0) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "sounds not in data/sounds.json or data/sounds.d/:" << join(missing);
}

TEST(CatalogNames, EverySongNamedInTheGameIsCatalogued) {
    eng::sound_catalog_load(eng::data_dir());
    std::vector<std::string> missing;
    for (const auto& n : literals_in_game(std::regex("\"([a-z0-9_]+\\.ogg)\"")))
        if (!eng::music_info(n)) missing.push_back(n);
    EXPECT_TRUE(missing.empty()) << "songs not in data/music.json or data/music.d/:" << join(missing);
}

TEST(CatalogNames, EveryObjectPlacedInARoomFileIsARegisteredType) {
    std::vector<std::string> missing;
    for (const auto& e : fs::directory_iterator(kRoot / "data" / "rooms")) {
        if (e.path().extension() != ".json" || e.path().filename() == "room_order.json") continue;
        std::ifstream f(e.path());
        auto j = nlohmann::json::parse(f, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << e.path();
        for (const auto& l : j.value("layers", nlohmann::json::array()))
            for (const auto& o : l.value("objects", nlohmann::json::array())) {
                std::string t = o.value("type", o.value("class", std::string()));
                if (!t.empty() && !eng::type_find(t))
                    missing.push_back(e.path().filename().string() + ": " + t);
            }
    }
    EXPECT_TRUE(missing.empty()) << "object types placed in rooms but not registered:" << join(missing);
}

}  // namespace
