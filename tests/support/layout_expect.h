// Checks what a screen shows: every text of the last drawn frame inside the view, inside its
// box's frame and clear of the other texts. Each checked screen is left in the build folder
// (layout_artefacts/AREA/) as a PNG, its layout as JSON, and all of an area's screens on one
// contact sheet (AREA_sheet.png, written when the program ends), to be looked at.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/harness/sheet.h"
#include "engine/render/surface.h"
#include "engine/render/layout.h"
#include "tests/support/binary_path.h"

namespace layout_test {

inline std::filesystem::path artefacts(const std::string& area) {
    std::filesystem::path d =
        std::filesystem::path(velmorise_binary()).parent_path() / "layout_artefacts" / area;
    std::filesystem::create_directories(d);
    return d;
}

// The areas' contact sheets, written once when the test program has run every test.
class Sheets : public testing::Environment {
public:
    static Sheets& get() {
        static Sheets* s = [] {
            auto* e = new Sheets;
            testing::AddGlobalTestEnvironment(e);  // the framework owns and tears it down
            return e;
        }();
        return *s;
    }
    void add(const std::string& area, const std::filesystem::path& file, long frame,
             const std::string& name) {
        Sheet& s = sheets_[area];
        s.file = file;
        s.sheet.add(eng::screen_canvas(), frame, name);
    }
    void TearDown() override {
        for (auto& [area, s] : sheets_) s.sheet.save(s.file.string());
    }

private:
    struct Sheet {
        std::filesystem::path file;
        eng::ContactSheet sheet;
    };
    std::map<std::string, Sheet> sheets_;
};

// Recording from the next frame drawn while it lives.
struct Recording {
    Recording() { eng::layout_record_enable(true); }
    ~Recording() { eng::layout_record_enable(false); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

// The problems of the last drawn frame, with its picture and layout kept under `name`.
inline std::vector<std::string> problems(const std::string& area, const std::string& name) {
    const eng::LayoutFrame& f = eng::layout_frame();
    auto dir = artefacts(area);
    eng::save_png(eng::screen_canvas(), (dir / (name + ".png")).string());
    std::ofstream(dir / (name + ".json")) << eng::layout_json(f);
    // A sharded run writes one sheet per shard, as the shards are programs of their own.
    const char* shard = std::getenv("GTEST_SHARD_INDEX");
    const std::string sheet = area + "_sheet" + (shard ? std::string("_") + shard : "") + ".png";
    Sheets::get().add(area, dir.parent_path() / sheet, f.frame, name);
    return eng::layout_problems(f, {0, 0, eng::screen_width, eng::screen_height});
}

// The first text of the last drawn frame that holds `words`, or null.
inline const eng::LayoutText* find_text(const std::string& words) {
    const eng::LayoutFrame& f = eng::layout_frame();
    for (size_t i = 0; i < f.text_count; ++i)
        if (f.texts[i].on_screen && !f.texts[i].covered &&
            f.texts[i].text.find(words) != std::string::npos)
            return &f.texts[i];
    return nullptr;
}

// Pixels of exactly `argb` on the screen within `r`.
inline int count_pixels(const eng::LayoutRect& r, uint32_t argb) {
    const eng::Image& s = eng::screen_canvas();
    int n = 0;
    for (int y = std::max(0, int(r.y1)); y < std::min(s.h, int(r.y2)); ++y)
        for (int x = std::max(0, int(r.x1)); x < std::min(s.w, int(r.x2)); ++x)
            n += s.at(x, y) == argb;
    return n;
}

inline std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& p : v) s += "\n  " + p;
    return s;
}

// Fails the test with every problem listed; the screen must show some text at all.
#define EXPECT_LAYOUT_CLEAN(area, name)                                                   \
    do {                                                                                  \
        EXPECT_GT(eng::layout_frame().text_count, 0u) << (name) << ": no text was drawn"; \
        auto layout_problems_ = layout_test::problems(area, name);                        \
        EXPECT_TRUE(layout_problems_.empty())                                             \
            << (name) << ":" << layout_test::joined(layout_problems_);                    \
    } while (0)

}  // namespace layout_test
