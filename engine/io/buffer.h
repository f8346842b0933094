// A growable byte buffer with typed little-endian reads and writes and a cursor, as the game
// uses for the console save container and for pixel read-back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Buffer {
public:
    Buffer() = default;
    explicit Buffer(size_t size) : data_(size, '\0') {}
    explicit Buffer(std::string bytes) : data_(std::move(bytes)) {}

    size_t size() const { return data_.size(); }
    size_t tell() const { return pos_; }
    // Moves the cursor; positions beyond the end clamp to the end.
    void seek(size_t pos) { pos_ = pos < data_.size() ? pos : data_.size(); }
    void resize(size_t n);
    void clear() {
        data_.clear();
        pos_ = 0;
        overrun_ = false;
    }

    // Writes at the cursor (overwriting, growing the buffer as needed) and moves it on.
    void write_u8(uint8_t v);
    void write_u16(uint16_t v);
    void write_s16(int16_t v);
    void write_u32(uint32_t v);
    void write_s32(int32_t v);
    void write_f32(float v);
    void write_f64(double v);
    void write_string(std::string_view s);  // the bytes and a terminating zero
    void write_text(std::string_view s);    // the bytes only
    void write_bytes(const void* p, size_t n);

    // Reads at the cursor. A read past the end gives 0 (or the bytes up to the end for a
    // string), moves the cursor to the end and sets overrun().
    uint8_t read_u8();
    uint16_t read_u16();
    int16_t read_s16();
    uint32_t read_u32();
    int32_t read_s32();
    float read_f32();
    double read_f64();
    std::string read_string();  // up to the next zero byte (consumed) or the end
    bool overrun() const { return overrun_; }

    // Byte access without the cursor.
    uint8_t peek(size_t at) const { return at < data_.size() ? uint8_t(data_[at]) : 0; }
    void poke(size_t at, uint8_t v);  // grows as needed
    const std::string& bytes() const { return data_; }
    std::string& bytes() { return data_; }
    // The bytes [offset, offset + n), clamped to the buffer.
    std::string_view view(size_t offset, size_t n) const;

    // By real path (confine game names with save_path first). save() is atomic. load()
    // replaces the contents and puts the cursor at 0; false (contents unchanged) on failure.
    bool save(const std::string& path) const;
    bool load(const std::string& path);

private:
    void put(const void* p, size_t n);
    bool take(void* p, size_t n);
    std::string data_;
    size_t pos_ = 0;
    bool overrun_ = false;
};

std::string base64_encode(std::string_view bytes);
// False (out empty) for text that is not base64; whitespace is skipped, padding optional.
bool base64_decode(std::string_view text, std::string& out);

// MD5 of bytes [offset, offset + size) of the buffer (clamped), as 32 lowercase hex digits.
// A negative size means "to the end".
std::string buffer_md5(const Buffer& buf, long long offset, long long size);
std::string md5_hex(std::string_view bytes);

}  // namespace eng
