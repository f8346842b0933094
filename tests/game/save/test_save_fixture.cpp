/*
 * Gives each save test its own fresh directory, default globals and the PC platform, and removes
 * them afterwards. An ini left open is closed both before and after a test, so one test's open
 * file cannot reach the next.
 */
#include "tests/game/save/test_save_fixture.h"

#include "engine/base/paths.h"
#include "tests/support/test_dir.h"

namespace save_test {

std::filesystem::path fixture_path(const std::string& name) {
    return std::filesystem::path(eng::source_dir()) / "tests/game/save/fixtures" / name;
}

void SaveTest::SetUp() {
    dir = fresh_test_dir("velmorise_save_");
    eng::set_save_dir(dir.string());
    eng::console_reset();
    if (eng::ini_is_open()) eng::ini_close();
    global = Globals();
    use_platform(eng::PlatformKind::pc);
}
void SaveTest::TearDown() {
    if (eng::ini_is_open()) eng::ini_close();
    eng::set_platform_kind(eng::PlatformKind::pc);
    global = Globals();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace save_test
