// A log of the names of the sounds asked for, kept for a look back at the recent ones (tests
// listen to the writer and the field through it). A long session must neither grow it for ever
// nor ask the heap for every name: when it fills, its older half is dropped into spare strings,
// and the next names are written into those.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace snd_log {

class NameLog {
public:
    // Every name's room is made here, once: a sound named in play then asks the heap for
    // nothing (a name longer than a slot's room grows that slot once).
    explicit NameLog(std::size_t most, std::size_t name_room = 32) : most_(most) {
        names.reserve(most);
        spare_.resize(most);
        for (std::string& s : spare_) s.reserve(name_room);
    }
    std::vector<std::string> names;

    void note(std::string_view name) {
        if (names.size() >= most_) {
            const std::size_t drop = most_ / 2;
            for (std::size_t i = 0; i < drop; ++i) spare_.push_back(std::move(names[i]));
            names.erase(names.begin(), names.begin() + long(drop));
        }
        if (spare_.empty()) {
            names.emplace_back(name);
            return;
        }
        std::string s = std::move(spare_.back());
        spare_.pop_back();
        s.assign(name);
        names.push_back(std::move(s));
    }

private:
    std::size_t most_;
    std::vector<std::string> spare_;
};

}  // namespace snd_log
