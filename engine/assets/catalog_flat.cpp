/*
 * Reads a narrow subset of JSON, an object of named entries whose fields are scalars or lists of
 * scalars, into flat arrays instead of a tree. Reader moves one cursor over the text, and
 * FlatCatalog::read drives it and files entries, fields and list items in three containers. Names
 * and texts are views into the stored text, not copies. Input outside the subset makes read return
 * false with those containers empty, so a caller can tell refusal from an empty catalogue, which
 * returns true.
 */
#include "engine/assets/catalog_flat.h"

#include <algorithm>
#include <charconv>

namespace eng {
namespace {

struct Reader {
    const char* p;
    const char* e;

    void ws() {
        while (p < e && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }
    bool eat(char c) {
        ws();
        if (p < e && *p == c) {
            ++p;
            return true;
        }
        return false;
    }
    bool peek(char c) {
        ws();
        return p < e && *p == c;
    }
    // A text of printable ASCII without escapes.
    bool text(std::string_view& out) {
        // The result is a view of the raw bytes between the quotes. An escape would need decoding
        // into other storage, so a backslash fails the read.
        if (!eat('"')) return false;
        const char* b = p;
        while (p < e && *p != '"') {
            const auto c = static_cast<unsigned char>(*p);
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
            ++p;
        }
        if (p == e) return false;
        out = std::string_view(b, size_t(p - b));
        ++p;
        return true;
    }
    static bool digit(char c) { return c >= '0' && c <= '9'; }
    // JSON's number grammar; a whole number becomes a double as an int64 would, as the JSON
    // reader keeps it.
    bool number(double& out) {
        const char* b = p;
        if (p < e && *p == '-') ++p;
        if (p == e || !digit(*p)) return false;
        // A leading zero ends the integer part. For "01" this reads 0 and leaves the 1, which the
        // caller then rejects because it expects a comma or a closing bracket.
        if (*p == '0')
            ++p;
        else
            while (p < e && digit(*p)) ++p;
        bool whole = true;
        if (p < e && *p == '.') {
            whole = false;
            ++p;
            if (p == e || !digit(*p)) return false;
            while (p < e && digit(*p)) ++p;
        }
        if (p < e && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            if (p < e && (*p == '+' || *p == '-')) ++p;
            if (p == e || !digit(*p)) return false;
            while (p < e && digit(*p)) ++p;
        }
        if (whole) {
            // The count includes a minus sign. Eighteen characters always fit an int64, whose
            // largest value has 19 digits.
            if (p - b > 18) return false;  // past int64 the reader goes other ways
            int64_t v = 0;
            auto r = std::from_chars(b, p, v);
            if (r.ec != std::errc() || r.ptr != p) return false;
            out = double(v);
            return true;
        }
        // A value out of double's range, such as 1e999, sets an error code and is refused.
        auto r = std::from_chars(b, p, out);
        return r.ec == std::errc() && r.ptr == p;
    }
    bool word(const char* w) {
        // Checks the remaining length first, so the comparison stays inside the text. What follows
        // the word is left to the caller: "truex" matches here and fails at the x.
        const size_t n = std::char_traits<char>::length(w);
        if (size_t(e - p) < n || std::string_view(p, n) != w) return false;
        p += n;
        return true;
    }
    bool scalar(FlatValue& v) {
        ws();
        if (p == e) return false;
        if (*p == '"') {
            v.kind = FlatValue::text;
            return text(v.s);
        }
        if (*p == '-' || digit(*p)) {
            v.kind = FlatValue::number;
            return number(v.d);
        }
        v.kind = FlatValue::boolean;
        if (word("true") || word("false")) return true;
        v.kind = FlatValue::null;
        return word("null");
    }
};

}  // namespace

bool FlatCatalog::read(std::string text, size_t max_entries, std::string_view wrapper,
                       bool in_name_order) {
    // The text must be in its final place before Reader takes pointers into it, because the views
    // made below point there too.
    text_ = std::move(text);
    entries.clear();
    fields_.clear();
    items_.clear();
    // Every refusal after this point leaves through here, so no half-read entries remain.
    auto fail = [this] {
        entries.clear();
        fields_.clear();
        items_.clear();
        return false;
    };
    Reader r{text_.data(), text_.data() + text_.size()};
    if (!r.eat('{')) return fail();
    if (!r.eat('}')) {
        // A comma promises another entry, so a trailing one fails: the next pass finds '}' where a
        // quoted name must start.
        do {
            FlatEntry& en = entries.emplace_back();
            if (!r.text(en.name) || !r.eat(':') || !r.eat('{')) return fail();
            // Stores an index, not a pointer, because fields_ may move its elements while it
            // grows.
            en.fields.first_ = uint32_t(fields_.size());
            if (!r.eat('}')) {
                do {
                    auto& [key, v] = fields_.emplace_back();
                    if (!r.text(key) || !r.eat(':')) return fail();
                    // Compares the new key with the earlier ones of this entry only; different
                    // entries may share keys.
                    for (size_t k = en.fields.first_; k + 1 < fields_.size(); ++k)
                        if (fields_[k].first == key) return fail();  // the reader keeps the last
                    if (r.eat('[')) {
                        v.kind = FlatValue::list;
                        v.first_ = uint32_t(items_.size());
                        if (!r.eat(']')) {
                            do {
                                if (!r.scalar(items_.emplace_back())) return fail();
                            } while (r.eat(','));
                            if (!r.eat(']')) return fail();
                        }
                        // If items_ held 5 values before a list of 3, first_ is 5 and n_ is 3.
                        v.n_ = uint32_t(items_.size() - v.first_);
                    } else if (!r.scalar(v)) {
                        return fail();
                    }
                } while (r.eat(','));
                if (!r.eat('}')) return fail();
            }
            en.fields.n_ = uint32_t(fields_.size() - en.fields.first_);
            // Exactly max_entries entries pass; one more refuses the whole text.
            if (en.name == wrapper || entries.size() > max_entries) return fail();
        } while (r.eat(','));
        if (!r.eat('}')) return fail();
    }
    r.ws();
    // Only whitespace may follow the closing brace.
    if (r.p != r.e) return fail();
    // Both containers have stopped growing, so indices can now become pointers. The sort below
    // reorders entries but leaves fields_ and items_ in place, which keeps these pointers good.
    for (auto& f : fields_)
        if (f.second.kind == FlatValue::list) f.second.items_ = items_.data() + f.second.first_;
    for (auto& en : entries) en.fields.fields_ = fields_.data() + en.fields.first_;
    if (in_name_order) {
        std::sort(entries.begin(), entries.end(),
                  [](const FlatEntry& a, const FlatEntry& b) { return a.name < b.name; });
        // Sorting puts equal names side by side, so comparing neighbours finds any duplicate.
        for (size_t k = 1; k < entries.size(); ++k)
            if (entries[k].name == entries[k - 1].name) return fail();
    } else {
        // Sorts a separate list of names to find duplicates, so entries keep the order of the
        // text.
        std::vector<std::string_view> names;
        names.reserve(entries.size());
        for (const auto& en : entries) names.push_back(en.name);
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end()) return fail();
    }
    return true;
}

}  // namespace eng
