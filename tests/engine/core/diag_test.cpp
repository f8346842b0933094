// One-time diagnostics: an area that is not built says so once, however often it is called.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/diag.h"

namespace {

TEST(Reports, NotBuiltYetIsSaidOncePerName) {
    eng::clear_reports();
    for (int i = 0; i < 3; ++i) {
        eng::report_not_built("scr_somewhere");
        eng::report_not_built("scr_elsewhere");
    }
    EXPECT_EQ(eng::reports(), (std::vector<std::string>{"not built yet: scr_somewhere", "not built yet: scr_elsewhere"}));
}

TEST(Reports, ReachTheLogFileToo) {
    eng::clear_reports();
    const std::string path = testing::TempDir() + "velmorise_reports_" + std::to_string(::getpid()) + ".log";
    std::remove(path.c_str());
    eng::set_report_log(path);
    eng::report_once("k", "first line");
    eng::report_once("k", "first line");
    eng::set_report_log("");
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[64] = {};
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_EQ(std::string(buf, n), "first line\n");
}

// Something planted where the log goes: a pipe nobody reads must not stall start-up, and a
// link must not make the game write outside the save folder.
TEST(Reports, ALogThatIsNotAPlainFileIsLeftAlone) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("velmorise_log_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path outside = dir / "outside.txt", log = dir / "velmorise.log";
    { std::FILE* f = std::fopen(outside.c_str(), "w"); std::fputs("theirs\n", f); std::fclose(f); }
    fs::create_symlink(outside, log);
    eng::clear_reports();
    eng::set_report_log(log.string());
    eng::report_once("planted link", "a report");
    eng::set_report_log("");
    EXPECT_EQ(fs::file_size(outside), 7u) << "the link was followed";
    EXPECT_EQ(eng::reports().back(), "a report");

    fs::remove(log);
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    EXPECT_EXIT(
        {
            ::alarm(5);  // a blocked open ends the child here, and the test fails
            eng::set_report_log(log.string());
            eng::report_once("planted pipe", "another report");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    fs::remove_all(dir);
}

}  // namespace
