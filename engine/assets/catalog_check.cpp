#include "engine/assets/catalog_check.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/sprite.h"

namespace eng {

std::vector<std::string> uncatalogued_sprites(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names)
        if (sprite_find(n) < 0) out.push_back(n);
    return out;
}

std::vector<std::string> scan_sprite_names(const std::string& dir) {
    namespace fs = std::filesystem;
    std::set<std::string> found;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};
    auto ident = [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; };
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        auto ext = it->path().extension();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string s = ss.str();
        for (size_t p = s.find("spr_"); p != std::string::npos; p = s.find("spr_", p + 4)) {
            if (p > 0 && ident(s[p - 1])) continue;
            size_t e = p + 4;
            while (e < s.size() && ident(s[e])) ++e;
            if (e == p + 4 || s[e - 1] == '_') continue;
            found.insert(s.substr(p, e - p));
        }
    }
    return {found.begin(), found.end()};
}

}  // namespace eng
