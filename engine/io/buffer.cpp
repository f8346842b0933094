/*
 * Moves typed values in and out of a growable byte string through one cursor, and turns bytes into
 * Base64 or MD5 text. The typed writes end in put and the fixed-size reads in take, so growth and
 * overrun are handled in one place for each. The overrun flag stays set through later reads and
 * seeks until clear or load, so a caller can read a whole record and test it once at the end. The
 * Base64 and MD5 functions keep no state between calls; buffer_md5 hashes a view of the buffer
 * without copying it.
 */
#include "engine/io/buffer.h"

#include <cstdint>
#include <cstring>

#include "engine/io/files.h"

namespace eng {

// Shrinking pulls the cursor back too: at 10, resize(4) leaves it at 4. read_string relies on
// this, since substr throws when its start lies past the end.
void Buffer::resize(size_t n) {
    data_.resize(n, '\0');
    if (pos_ > n) pos_ = n;
}

void Buffer::put(const void* p, size_t n) {
    // Grows only by what passes the end: a u32 written at 2 in a 4-byte buffer overwrites two
    // bytes and makes it 6 long.
    if (pos_ + n > data_.size()) data_.resize(pos_ + n, '\0');
    std::memcpy(data_.data() + pos_, p, n);
    pos_ += n;
}

// All or nothing: with 2 bytes left, a 4-byte read gives four zeros, not half a value. The output
// is filled on failure as well, because the typed readers ignore the result and pass uninitialised
// arrays.
bool Buffer::take(void* p, size_t n) {
    if (pos_ + n > data_.size()) {
        std::memset(p, 0, n);
        pos_ = data_.size();
        overrun_ = true;
        return false;
    }
    std::memcpy(p, data_.data() + pos_, n);
    pos_ += n;
    return true;
}

// The byte order is fixed (little-endian) so files move between machines.
static void le_bytes(uint64_t v, unsigned char* out, int n) {
    // Lowest byte first, by shifts, so the host's own order does not matter: 0x1234 with n = 2
    // gives 0x34, 0x12.
    for (int i = 0; i < n; ++i) out[i] = (unsigned char)(v >> (8 * i));
}

void Buffer::write_bytes(const void* p, size_t n) { put(p, n); }
void Buffer::write_u8(uint8_t v) { put(&v, 1); }
void Buffer::write_u16(uint16_t v) {
    unsigned char b[2];
    le_bytes(v, b, 2);
    put(b, 2);
}
// The cast keeps the bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
void Buffer::write_s16(int16_t v) { write_u16(uint16_t(v)); }
void Buffer::write_u32(uint32_t v) {
    unsigned char b[4];
    le_bytes(v, b, 4);
    put(b, 4);
}
void Buffer::write_s32(int32_t v) { write_u32(uint32_t(v)); }
void Buffer::write_f32(float v) {
    uint32_t u;
    // memcpy takes the bits without breaking the aliasing rules; 1.0f is 0x3F800000, stored as 00
    // 00 80 3F.
    std::memcpy(&u, &v, 4);
    write_u32(u);
}
void Buffer::write_f64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    unsigned char b[8];
    le_bytes(u, b, 8);
    put(b, 8);
}
void Buffer::write_text(std::string_view s) { put(s.data(), s.size()); }
// read_string stops at the first zero, so text with a zero inside comes back in pieces.
void Buffer::write_string(std::string_view s) {
    put(s.data(), s.size());
    write_u8(0);
}

uint8_t Buffer::read_u8() {
    uint8_t v = 0;
    take(&v, 1);
    return v;
}
uint16_t Buffer::read_u16() {
    unsigned char in[2];
    take(in, 2);
    return uint16_t(in[0] | in[1] << 8);
}
int16_t Buffer::read_s16() { return int16_t(read_u16()); }
uint32_t Buffer::read_u32() {
    unsigned char in[4];
    take(in, 4);
    // Widened before the shift: a plain byte becomes a signed int, and one of 0x80 or more shifted
    // by 24 would reach the sign bit.
    return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}
int32_t Buffer::read_s32() { return int32_t(read_u32()); }
float Buffer::read_f32() {
    uint32_t u = read_u32();
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
double Buffer::read_f64() {
    // Two declarators run in order, so the low half is read first; both calls inside one
    // expression would have no fixed order.
    uint32_t lo = read_u32(), hi = read_u32();
    uint64_t u = uint64_t(lo) | uint64_t(hi) << 32;
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

std::string Buffer::read_string() {
    // An unterminated tail is still returned but counts as an overrun, and so does a read with the
    // cursor already at the end, which gives an empty string.
    size_t z = data_.find('\0', pos_);
    if (z == std::string::npos) {
        std::string s = data_.substr(pos_);
        pos_ = data_.size();
        overrun_ = true;
        return s;
    }
    std::string s = data_.substr(pos_, z - pos_);
    pos_ = z + 1;
    return s;
}

void Buffer::poke(size_t at, uint8_t v) {
    if (at >= data_.size()) data_.resize(at + 1, '\0');
    data_[at] = char(v);
}

std::string_view Buffer::view(size_t offset, size_t n) const {
    // substr throws for a start past the end, so that case leaves early; substr itself cuts n
    // down, which lets npos mean "to the end". The view points into data_ and does not outlive a
    // change that reallocates it.
    if (offset >= data_.size()) return {};
    return std::string_view(data_).substr(offset, n);
}

bool Buffer::save(const std::string& path) const { return file_write_atomic(path, data_); }

bool Buffer::load(const std::string& path) {
    std::string bytes;
    if (!file_read_all(path, bytes)) return false;
    data_ = std::move(bytes);
    pos_ = 0;
    overrun_ = false;
    return true;
}

// ---- Base64 ----

static const char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64_encode(std::string_view in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        uint32_t n =
            uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8 | uint8_t(in[i + 2]);
        out += kB64[n >> 18 & 63];
        out += kB64[n >> 12 & 63];
        out += kB64[n >> 6 & 63];
        out += kB64[n & 63];
    }
    size_t rest = in.size() - i;
    // One byte left gives two letters and "==", two give three and "=": "M" becomes "TQ==", "Ma"
    // becomes "TWE=".
    if (rest) {
        uint32_t n = uint32_t(uint8_t(in[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(in[i + 1])) << 8;
        out += kB64[n >> 18 & 63];
        out += kB64[n >> 12 & 63];
        out += rest == 2 ? kB64[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool base64_decode(std::string_view text, std::string& out) {
    out.clear();
    // Gathered aside, so out stays empty on every failing return.
    std::string res;
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    size_t count = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        if (padding) return false;  // data after padding
        // Both the standard alphabet and the URL-safe one, with - and _, are accepted, even mixed;
        // base64_encode writes only the standard one.
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+' || c == '-')
            v = 62;
        else if (c == '/' || c == '_')
            v = 63;
        else
            return false;
        // Old bits are never cleared from acc; they shift out at the top, and the mask below hides
        // the rest. For "TQ", 19 then 16 make 1232 with 12 bits held; 1232 >> 4 is 77, "M", and
        // the 4 spare bits are dropped.
        acc = acc << 6 | uint32_t(v);
        bits += 6;
        ++count;
        if (bits >= 8) {
            bits -= 8;
            res += char((acc >> bits) & 0xFF);
        }
    }
    if (count % 4 == 1) return false;  // a lone sextet cannot end a byte
    out = std::move(res);
    return true;
}

// ---- MD5 ----

namespace {
// The digest made here: a whole cryptography library would bring its start-up and its tables
// into memory for the one puzzle that checks a picture by it.
struct Md5 {
    // The running state, which block updates in place, so each digest needs a fresh Md5 and its
    // blocks in order.
    uint32_t h[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    // Folds exactly 64 bytes at p into h.
    void block(const unsigned char* p) {
        static const uint32_t k[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        uint32_t w[16];
        for (int i = 0; i < 16; ++i)
            w[i] = uint32_t(p[4 * i]) | uint32_t(p[4 * i + 1]) << 8 | uint32_t(p[4 * i + 2]) << 16 |
                   uint32_t(p[4 * i + 3]) << 24;
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            // Each run of 16 steps has its own mixing function and its own order of message words:
            // steps 16 and 17 take words 1 and 6.
            if (i < 16) f = (b & c) | (~b & d), g = i;
            else if (i < 32) f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
            else if (i < 48) f = b ^ c ^ d, g = (3 * i + 5) % 16;
            else f = c ^ (b | ~d), g = (7 * i) % 16;
            const uint32_t t = d;
            d = c;
            c = b;
            const uint32_t x = a + f + k[i] + w[g];
            // A left rotation; the amounts run from 4 to 23, so neither shift reaches 32, which
            // would be undefined.
            b = b + (x << r[i] | x >> (32 - r[i]));
            a = t;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }
};
}  // namespace

std::string md5_hex(std::string_view bytes) {
    Md5 m;
    const size_t n = bytes.size();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = 0;
    for (; at + 64 <= n; at += 64) m.block(p + at);
    // The rest, a one bit, zeros to 56 bytes of the last block, and the length in bits.
    unsigned char tail[128] = {};
    const size_t rest = n - at;
    if (rest) std::memcpy(tail, p + at, rest);  // an empty view may have no data pointer
    tail[rest] = 0x80;
    // The 0x80 byte and the 8-byte length must fit after the rest: 55 + 1 + 8 fills one block
    // exactly, while 56 needs a second.
    const size_t blocks = rest < 56 ? 1 : 2;
    const uint64_t bits = uint64_t(n) * 8;
    for (int i = 0; i < 8; ++i) tail[blocks * 64 - 8 + size_t(i)] = (unsigned char)(bits >> (8 * i));
    for (size_t b = 0; b < blocks; ++b) m.block(tail + 64 * b);
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (uint32_t v : m.h)
        for (int i = 0; i < 4; ++i) {
            // Each word is printed lowest byte first, as MD5 defines: 0x67452301 would read
            // 01234567.
            const unsigned byte = (v >> (8 * i)) & 0xFF;
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    return out;
}

std::string buffer_md5(const Buffer& buf, long long offset, long long size) {
    // A negative offset moves to 0 without shortening the size: -2 with size 4 hashes bytes 0 to
    // 3. An offset at or past the end gives the digest of no bytes, not an empty string.
    if (offset < 0) offset = 0;
    size_t n = size < 0 ? std::string::npos : size_t(size);
    return md5_hex(buf.view(size_t(offset), n));
}

}  // namespace eng
