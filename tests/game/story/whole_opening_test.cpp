// The main road's input script, the chapter from a new file to the credits, played twice from
// launch with the same seed ends in the same state: the same hash over the whole dump, and the
// same room and story value.
#include <gtest/gtest.h>
#include "engine/base/paths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include "tests/support/binary_path.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kScript = fs::path(eng::source_dir()) / "tests/scenarios/story/whole_opening.txt";

long script_frames() {
    std::ifstream in(kScript);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("#frames ", 0) == 0) return std::stol(line.substr(8));
    return 0;
}

// One run in a directory of its own (the script writes its step dumps beside it).
json play(const std::string& tag) {
    const fs::path dir = fs::temp_directory_path() / ("velmorise_opening_" + std::to_string(::getpid()) + "_" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    const std::string cmd = "cd " + dir.string() + " && " + velmorise_binary() + " --headless --seed 1 --frames " +
                            std::to_string(script_frames()) + " --save-dir " + (dir / "save").string() +
                            " --input " + kScript.string() + " --dump " + (dir / "out.json").string() +
                            " > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(status, 0) << cmd;
    std::ifstream f(dir / "out.json");
    json d = json::parse(f, nullptr, false);
    fs::remove_all(dir);
    return d;
}

TEST(WholeOpening, TheSameScriptAndSeedEndInTheSameState) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the main road runs whole in the plain build; its stretches run here one by one";
#endif
    ASSERT_GT(script_frames(), 0);
    // The two runs go side by side: the road is long.
    auto a = std::async(std::launch::async, [] { return play("a"); });
    const json second = play("b");
    const json first = a.get();
    ASSERT_FALSE(first.is_discarded());
    ASSERT_FALSE(second.is_discarded());
    ASSERT_TRUE(first.contains("hash"));
    // The chapter played to its end: the credits have rolled and the next chapter is offered.
    EXPECT_EQ(first["room"]["name"], "room_chapter_continue");
    EXPECT_EQ(first["globals"]["plot"], 211);
    EXPECT_EQ(first["hash"], second["hash"]);
    EXPECT_EQ(first["instances"].dump(), second["instances"].dump());
}

}  // namespace
