// Ini files: "[SECTION]" lines and KEY="value" lines. Values are written quoted and read
// quoted or bare; anything else on a line (garbage, comments, a torn last line) is skipped.
//
// The game opens one ini at a time (ini_open ... ini_close); the file is written, atomically,
// at close and only when something changed. IniFile is the same model for code that needs
// its own copy.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class IniFile {
public:
    void parse(const std::string& text);
    std::string to_string() const;  // "\r\n" line ends, sections and keys in their order

    const std::string* find(const std::string& section, const std::string& key) const;
    void set(const std::string& section, const std::string& key, const std::string& value);
    bool has_section(const std::string& section) const;
    std::vector<std::string> keys(const std::string& section) const;  // in file order
    std::vector<std::string> sections() const;                         // in file order
    bool erase_key(const std::string& section, const std::string& key);
    bool erase_section(const std::string& section);
    bool empty() const { return sections_.empty(); }

private:
    // Names to their places in a list: one flat table of open addressing, so a file of a
    // great many sections costs one slot each and no allocation of its own.
    class NameIndex {
    public:
        static constexpr size_t none = size_t(-1);
        void clear() {
            slots_.clear();
            used_ = 0;
        }
        void reserve(size_t n);
        // The place of `name`, where name_at(place) gives the name at a place.
        template <class NameAt>
        size_t find(std::string_view name, const NameAt& name_at) const;
        void insert(std::string_view name, size_t place);  // a name not in it yet

    private:
        void put(uint32_t hash, size_t place);
        void grow(size_t slots);
        std::vector<uint64_t> slots_;  // hash << 32 | (place + 1); 0 is free
        size_t used_ = 0;
    };
    // Sections and keys keep their file order and are found through an index (a section's
    // few keys by looking along them), so a file with a great many sections is read and
    // searched in linear time overall.
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
        // Only once it has more than a few keys (most sections never do, and a file of a great
        // many sections pays a pointer each).
        std::unique_ptr<NameIndex> index;
        size_t place(std::string_view key) const;
        const std::string* find(const std::string& key) const;
        void add(std::string key, std::string value);  // the first of two equal keys wins
        void reindex();
    };
    Section* section(const std::string& name);
    const Section* section(const std::string& name) const;
    Section& add_section(std::string name);
    // A deque: growing never copies the sections already read, so a file of a great many of
    // them peaks at what they take, not at two or three times that.
    std::deque<Section> sections_;
    NameIndex index_;
};

// Ini numbers: at most 6 decimals, trailing zeros dropped (0.85 -> "0.85", 1/3 -> "0.333333").
std::string ini_number_to_string(double d);

// Opens `name` in the save directory (a missing file opens empty). An ini already open is
// closed first. False when the name is refused by the save-path confinement (an empty ini is
// open then, and closing it writes nothing).
bool ini_open(const std::string& name);
// Opens an ini over a text; closing it gives the text back and writes no file.
void ini_open_from_string(const std::string& text);
bool ini_is_open();

std::string ini_read_string(const std::string& section, const std::string& key,
                            const std::string& def);
// A missing key, or a value that does not read as a number, gives `def`.
double ini_read_real(const std::string& section, const std::string& key, double def);
// The same for a value that becomes a whole number (a key code, an index): anything that is
// not a whole number within lo..hi gives `def`.
double ini_read_whole(const std::string& section, const std::string& key, double def, double lo,
                      double hi);
void ini_write_string(const std::string& section, const std::string& key, const std::string& value);
void ini_write_real(const std::string& section, const std::string& key, double value);
bool ini_key_exists(const std::string& section, const std::string& key);
bool ini_section_exists(const std::string& section);
// The keys of a section of the open ini, in file order (none when it is not there).
std::vector<std::string> ini_section_keys(const std::string& section);
// The sections of the open ini, in file order.
std::vector<std::string> ini_section_names();
void ini_key_delete(const std::string& section, const std::string& key);
void ini_section_delete(const std::string& section);
// Closes the open ini and gives its text ("" when none is open). A file-backed ini that
// changed is written first.
std::string ini_close();
// Closes the same way and tells whether the file holds what the ini holds: false when a
// changed file-backed ini could not be written (the file then keeps its old text).
bool ini_close_written();

}  // namespace eng
