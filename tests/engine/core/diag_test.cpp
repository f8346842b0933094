// One-time diagnostics: an area that is not built says so once, however often it is called.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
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

}  // namespace
