/*
 * Finds the nearest name by an edit distance worked out in a single row, measuring only candidates
 * whose length is close enough.
 */
#include "engine/assets/catalog_read.h"

#include <algorithm>

namespace eng {
namespace {

size_t distance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diag = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Still the value from the row above; the next column needs it as its diagonal once
            // row[j] is overwritten.
            size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] != b[j - 1])});
            diag = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string closest_name(const std::string& name, const std::vector<std::string>& candidates) {
    std::string best;
    // One past the largest distance accepted: 12 letters give 4, so three edits pass.
    size_t best_d = std::max<size_t>(2, name.size() / 4) + 1;
    for (const auto& n : candidates) {
        if (n.size() >= name.size() + best_d || name.size() >= n.size() + best_d) continue;
        size_t d = distance(name, n);
        // While best is empty no name sorts before it, so a distance equal to the starting limit
        // is refused.
        if (d < best_d || (d == best_d && n < best)) {
            best_d = d;
            best = n;
        }
    }
    return best;
}

}  // namespace eng
