// Test entry: GoogleTest, closing with one plain summary line.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/assets/sprite.h"
#include "engine/audio/audio.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/core/world.h"
#include "engine/render/render_batch.h"
#include "engine/render/font.h"

namespace {
class Summary : public testing::EmptyTestEventListener {
    void OnTestProgramEnd(const testing::UnitTest& u) override {
        std::printf("tests: %d passed, %d failed, %d skipped\n", u.successful_test_count(),
                    u.failed_test_count(), u.skipped_test_count());
    }
};
// Every test starts from an empty world, the start-up seed and one render thread, so what it
// draws does not depend on which tests ran before it in its shard.
class FreshWorld : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        eng::world().reset();
        eng::random_set_seed(0x5eed);
        // Frames draw on the test's own thread (the queue still runs); tests of the render
        // threads ask for them. Shards already fill every core.
        eng::render_set_threads(1);
    }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The catalogues load on first use from the data folder of that moment: a test that points
    // the data folder at a scratch copy would otherwise leave the tests after it in its shard
    // with its empty catalogues.
    eng::sprite_catalog_load(eng::data_dir());
    eng::font_catalog_load(eng::data_dir());
    eng::sound_catalog_load(eng::data_dir());
    testing::UnitTest::GetInstance()->listeners().Append(new Summary);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    return RUN_ALL_TESTS();
}
