// An empty folder of the running test's own, under the system's temporary folder: named by the
// process and the test, so shards and tests running side by side never share one.
#pragma once

#include "engine/io/files.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path fresh_test_dir(const std::string& prefix) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A save the last test handed to the writer may still be landing in this same folder.
    eng::file_writes_wait();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
