// A fresh, empty save directory for each test, removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/files.h"
#include "engine/base/paths.h"

// Names a temp folder after the running test and makes it the engine's save folder; a fixture
// overriding SetUp calls this one first, as dir_ is empty until then.
class SaveDirTest : public testing::Test {
protected:
    void SetUp() override {
        auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("velmorise_io_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                info->name());
        // Clears what a crashed run with the same process id left.
        std::filesystem::remove_all(dir_);
        eng::set_save_dir(dir_.string());
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // An unreadable file gives "", just as an empty one does.
    std::string read(const std::string& name) const {
        std::string s;
        eng::file_read_all(path(name), s);
        return s;
    }
    // A failed ASSERT leaves only this helper; the test runs on.
    void write(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(eng::file_write_atomic(path(name), bytes));
    }
    std::filesystem::path dir_;
};
