/*
 * Finds sprite names by reading source files as plain text and reports those the catalogue lacks.
 * The scan does not parse C++, so a name inside a comment or a string literal counts as a use. A
 * caller passes the scanned names through uncatalogued_sprites, then gives the result and the map
 * of uses to describe_uncatalogued, which joins the two into one report.
 */
#include "engine/assets/catalog_check.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/sprite.h"
#include "engine/assets/sprite_index.h"

namespace eng {

std::vector<std::string> uncatalogued_sprites(const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (const auto& n : names)
        if (sprite_find(n) < 0) out.push_back(n);
    return out;
}

std::map<std::string, std::vector<std::string>> scan_sprite_uses(const std::string& dir) {
    namespace fs = std::filesystem;
    // Sets list a file once however often it uses a name, and sort the paths, since directory
    // iteration has no fixed order.
    std::map<std::string, std::set<std::string>> found;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};
    auto ident = [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; };
    // An error while advancing ends the walk, and the names found up to then are still returned.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        auto ext = it->path().extension();
        if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string s = ss.str();
        std::string rel = it->path().lexically_relative(dir).generic_string();
        for (size_t p = s.find("spr_"); p != std::string::npos; p = s.find("spr_", p + 4)) {
            // A match inside a longer identifier, such as the tail of "old_spr_tree", is no sprite
            // name.
            if (p > 0 && ident(s[p - 1])) continue;
            size_t e = p + 4;
            while (e < s.size() && ident(s[e])) ++e;
            // Drops a bare "spr_" and prefixes: "spr_wall_" followed by a quote ends in an
            // underscore, while "spr_wall_2" is kept whole.
            if (e == p + 4 || s[e - 1] == '_') continue;
            found[s.substr(p, e - p)].insert(rel);
        }
    }
    std::map<std::string, std::vector<std::string>> out;
    for (auto& [name, files] : found) out[name].assign(files.begin(), files.end());
    return out;
}

std::vector<std::string> scan_sprite_names(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& [name, files] : scan_sprite_uses(dir)) out.push_back(name);
    return out;
}

std::string describe_uncatalogued(const std::vector<std::string>& missing,
                                  const std::map<std::string, std::vector<std::string>>& uses) {
    if (missing.empty()) return {};
    // A name used from several areas is listed under each, so every owner sees it.
    std::map<std::string, std::map<std::string, std::vector<std::string>>> by_area;
    for (const auto& name : missing) {
        auto it = uses.find(name);
        if (it == uses.end() || it->second.empty()) {
            // Indexing alone creates the name with an empty file list, so it is still printed,
            // without a place of use.
            by_area["(unknown)"][name];
            continue;
        }
        for (const auto& file : it->second) {
            // "npc/guard.cpp" falls under "npc"; a path without a slash lies directly in the
            // scanned folder.
            size_t slash = file.find('/');
            std::string area = slash == std::string::npos ? "(top level)" : file.substr(0, slash);
            by_area[area][name].push_back(file);
        }
    }
    size_t width = 0;
    for (const auto& n : missing) width = std::max(width, n.size());
    std::ostringstream out;
    out << missing.size() << " sprite name" << (missing.size() == 1 ? " is" : "s are")
        << " used in code but not catalogued; each area lists its own in "
           "data/sprites.d/<area>.json:\n";
    for (const auto& [area, names] : by_area) {
        out << "  " << area << " (" << names.size() << "):\n";
        for (const auto& [name, files] : names) {
            out << "    " << name;
            if (!files.empty()) {
                // Aligns the file column two spaces past the longest name: with width 12, an
                // 8-letter name gets 6 spaces. Each name printed comes from `missing`, so the
                // subtraction cannot go below zero.
                out << std::string(width - name.size() + 2, ' ');
                for (size_t i = 0; i < files.size(); ++i) out << (i ? ", " : "") << files[i];
            }
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace eng
