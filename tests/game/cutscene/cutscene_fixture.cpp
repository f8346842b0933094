/*
 * Prepares the test program before the tests run: it registers the test scene's fields by name,
 * adds two scripts that scenes can queue and sets a default hook for cutscene author errors. The
 * Scene fixture swaps in its own hook for its tests and puts the earlier one back afterwards.
 */
#include "cutscene_fixture.h"

namespace cs_test {

VEL_REGISTER(obj_test_scene) {
    f.add("customcon", &obj_test_scene::customcon);
    f.add("actor_count", &obj_test_scene::actor_count);
    f.add("vr", &obj_test_scene::vr);
    f.add("vr_actor", &obj_test_scene::vr_actor);
    f.add("zu", &obj_test_scene::zu);
    f.add("zu_actor", &obj_test_scene::zu_actor);
    f.add("ak", &obj_test_scene::ak);
    f.add("ak_actor", &obj_test_scene::ak_actor);
    f.add("iv", &obj_test_scene::iv);
    f.add("iv_actor", &obj_test_scene::iv_actor);
    f.add("hits", &obj_test_scene::hits);
}

namespace {
// In the test build a scene author's mistake anywhere fails the test that made it.
[[maybe_unused]] const bool author_errors_fail = [] {
    set_cutscene_error_hook(
        [](const std::string& m) { ADD_FAILURE() << "scene author told: " << m; });
    return true;
}();

// The bool has no use of its own; initializing it is what runs the registrations.
[[maybe_unused]] const bool scripts = [] {
    script_register("cs_test_mark", [](eng::Instance& self, const std::vector<eng::Value>&) {
        if (auto* s = dynamic_cast<obj_test_scene*>(&self))
            s->hit_frames.push_back(double(eng::world().frame()));
    });
    script_register("cs_test_hit", [](eng::Instance& self, const std::vector<eng::Value>& a) {
        if (auto* s = dynamic_cast<obj_test_scene*>(&self)) {
            // The first argument is the amount to add; without one a hit counts as 1.
            s->hits += a.empty() ? 1 : a[0].num();
            s->hit_frames.push_back(double(eng::world().frame()));
        }
    });
    return true;
}();
}  // namespace

}  // namespace cs_test
