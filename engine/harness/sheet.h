// A contact sheet: every screenshot of a run at half size in one PNG, each under a strip with
// its frame number and file name, so one look shows a whole scene.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/image.h"

namespace eng {

class ContactSheet {
public:
    void add(const Image& screen, long frame, const std::string& name);
    size_t size() const { return tiles_.size(); }
    // The sheet itself (empty when nothing was added).
    Image compose() const;
    bool save(const std::string& path) const;

private:
    struct Tile {
        Image thumb;
        long frame = 0;
        std::string name;
    };
    std::vector<Tile> tiles_;
};

}  // namespace eng
