// A catalogue file of the plain shape every shipped one has, read without building a JSON
// document: an object of entries, each an object whose fields are numbers, texts without
// escapes, true/false/null, or lists of those. It reads what the JSON reader would (numbers to
// the same doubles), and declines anything else (escapes, non-ASCII text, nesting, repeated
// names, a wrapper, too many entries, a byte-order mark, malformed text), which is then read
// by the JSON reader so that what is wrong is said as before. Building the document was most of
// the cost of start-up.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class FlatValue {
public:
    enum Kind : uint8_t { number, text, list, boolean, null };
    Kind kind = null;
    double d = 0;
    std::string_view s;

    bool is_number() const { return kind == number; }
    bool is_string() const { return kind == text; }
    bool is_array() const { return kind == list; }
    bool is_null() const { return kind == null; }
    size_t size() const { return n_; }
    const FlatValue* begin() const { return items_; }
    const FlatValue* end() const { return items_ + n_; }
    const FlatValue& operator[](size_t i) const { return items_[i]; }
    template <class T>
    T get() const {
        if constexpr (std::is_same_v<T, double>)
            return d;
        else
            return T(s);
    }

private:
    friend class FlatCatalog;
    const FlatValue* items_ = nullptr;
    uint32_t first_ = 0, n_ = 0;
};

// One entry's fields; found as a JSON object's are (a missing key is end()).
class FlatObject {
public:
    const FlatValue* find(std::string_view key) const {
        for (uint32_t k = 0; k < n_; ++k)
            if (fields_[k].first == key) return &fields_[k].second;
        return nullptr;
    }
    const FlatValue* end() const { return nullptr; }

private:
    friend class FlatCatalog;
    const std::pair<std::string_view, FlatValue>* fields_ = nullptr;
    uint32_t first_ = 0, n_ = 0;
};

struct FlatEntry {
    std::string_view name;
    FlatObject fields;
};

class FlatCatalog {
public:
    // False when the text is not of the plain shape (the entries are then empty). With
    // `in_name_order` the entries come sorted by name, as a JSON object of the std::map kind
    // iterates; otherwise in file order. The views point into the catalogue's own copy.
    bool read(std::string text, size_t max_entries, std::string_view wrapper, bool in_name_order);
    std::vector<FlatEntry> entries;

private:
    std::string text_;
    std::vector<std::pair<std::string_view, FlatValue>> fields_;
    std::vector<FlatValue> items_;
};

}  // namespace eng
