#include "engine/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <memory>
#include <random>
#include <system_error>
#include <vector>

#include "engine/base/value.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

struct TextFile {
    bool write = false;
    std::string path;  // target of a write handle; "" for in-memory reads
    std::string text;  // the whole text read, or the text gathered so far
    size_t pos = 0;
};

std::vector<std::unique_ptr<TextFile>> g_files;
bool g_fail_next_rename = false;
// Test hook: the folder refuses every new file and every removal, as a read-only one does
// (a test run as root is never refused by the system itself).
bool g_read_only = false;

int add_handle(std::unique_ptr<TextFile> f) {
    for (size_t i = 0; i < g_files.size(); ++i)
        if (!g_files[i]) {
            g_files[i] = std::move(f);
            return int(i);
        }
    g_files.push_back(std::move(f));
    return int(g_files.size() - 1);
}

TextFile* get(int h) {
    if (h < 0 || size_t(h) >= g_files.size()) return nullptr;
    return g_files[size_t(h)].get();
}
TextFile* get_read(int h) {
    TextFile* f = get(h);
    return f && !f->write ? f : nullptr;
}
TextFile* get_write(int h) {
    TextFile* f = get(h);
    return f && f->write ? f : nullptr;
}

bool is_line_end(char c) { return c == '\n' || c == '\r'; }

size_t line_end_at(const TextFile& f) {
    size_t e = f.pos;
    while (e < f.text.size() && !is_line_end(f.text[e])) ++e;
    return e;
}

int open_read_path(const std::string& path) {
    if (path.empty()) return -1;
    auto f = std::make_unique<TextFile>();
    if (!file_read_all(path, f->text)) return -1;
    return add_handle(std::move(f));
}

bool fsync_dir(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    ::fsync(fd);
    ::close(fd);
    return true;
}

}  // namespace

bool confined_relative(const std::string& rel) {
    if (rel.empty() || rel.find('\0') != std::string::npos) return false;
    fs::path p(rel);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string confined_data_path(const std::string& rel) {
    return confined_relative(rel) ? data_path(rel) : std::string();
}

// ---- Text files ----

int file_text_open_read(const std::string& name) { return open_read_path(save_path(name)); }
int file_text_open_read_data(const std::string& rel) {
    return open_read_path(confined_data_path(rel));
}
int file_text_open_from_string(std::string text) {
    auto f = std::make_unique<TextFile>();
    f->text = std::move(text);
    return add_handle(std::move(f));
}

int file_text_open_write(const std::string& name) {
    std::string path = save_path(name);
    if (path.empty()) return -1;
    auto f = std::make_unique<TextFile>();
    f->write = true;
    f->path = path;
    return add_handle(std::move(f));
}

int file_text_open_append(const std::string& name) {
    std::string path = save_path(name);
    if (path.empty()) return -1;
    auto f = std::make_unique<TextFile>();
    f->write = true;
    f->path = path;
    std::error_code ec;
    if (fs::exists(path, ec) && !file_read_all(path, f->text)) return -1;
    return add_handle(std::move(f));
}

std::string file_text_read_string(int h) {
    TextFile* f = get_read(h);
    if (!f) return {};
    size_t e = line_end_at(*f);
    std::string s = f->text.substr(f->pos, e - f->pos);
    f->pos = e;
    return s;
}

double file_text_read_real(int h) {
    TextFile* f = get_read(h);
    if (!f) return 0;
    const std::string& t = f->text;
    while (f->pos < t.size() && (t[f->pos] == ' ' || t[f->pos] == '\t')) ++f->pos;
    size_t e = line_end_at(*f);
    const char* b = t.data() + f->pos;
    const char* end = t.data() + e;
    if (b < end && *b == '+') ++b;  // from_chars refuses a leading plus
    double d = 0;
    auto r = std::from_chars(b, end, d);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: take strtod's saturated reading.
        std::string tmp(b, r.ptr);
        d = std::strtod(tmp.c_str(), nullptr);
        f->pos = size_t(r.ptr - t.data());
        return d;
    }
    if (r.ec != std::errc()) return 0;
    f->pos = size_t(r.ptr - t.data());
    return d;
}

std::string file_text_readln(int h) {
    TextFile* f = get_read(h);
    if (!f) return {};
    size_t e = line_end_at(*f);
    std::string s = f->text.substr(f->pos, e - f->pos);
    if (e < f->text.size()) {
        if (f->text[e] == '\r' && e + 1 < f->text.size() && f->text[e + 1] == '\n')
            e += 2;
        else
            e += 1;
    }
    f->pos = e;
    return s;
}

bool file_text_eof(int h) {
    TextFile* f = get_read(h);
    return f && f->pos >= f->text.size();
}

bool file_text_eoln(int h) {
    TextFile* f = get_read(h);
    return f && (f->pos >= f->text.size() || is_line_end(f->text[f->pos]));
}

bool file_text_write_string(int h, std::string_view s) {
    TextFile* f = get_write(h);
    if (!f) return false;
    f->text.append(s);
    return true;
}

bool file_text_write_real(int h, double d) {
    return file_text_write_string(h, number_to_string(d));
}

bool file_text_writeln(int h) { return file_text_write_string(h, "\r\n"); }

bool file_text_close(int h) {
    TextFile* f = get(h);
    if (!f) return false;
    bool ok = true;
    if (f->write) ok = file_write_atomic(f->path, f->text);
    g_files[size_t(h)].reset();
    return ok;
}

std::string file_text_pending(int h) {
    TextFile* f = get_write(h);
    return f ? f->text : std::string();
}

int file_text_open_count() {
    int n = 0;
    for (const auto& f : g_files) n += f ? 1 : 0;
    return n;
}

// ---- Whole files in the save directory ----

bool file_exists(const std::string& name) {
    std::string p = save_path(name);
    if (p.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool file_delete(const std::string& name) {
    std::string p = save_path(name);
    if (p.empty() || g_read_only) return false;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    return fs::remove(p, ec);
}

bool file_copy(const std::string& from, const std::string& to) {
    std::string a = save_path(from), b = save_path(to);
    if (a.empty() || b.empty()) return false;
    std::string bytes;
    if (!file_read_all(a, bytes)) return false;
    return file_write_atomic(b, bytes);
}

// ---- Whole files by path ----

bool file_read_all(const std::string& path, std::string& out, size_t limit, std::string* why) {
    auto fail = [&](std::string w) {
        if (why) *why = std::move(w);
        return false;
    };
    if (path.empty() || path.find('\0') != std::string::npos) return fail(file_missing);
    // Non-blocking, so a pipe with no writer cannot stall the open; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? file_missing : std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file");
    }
    auto too_big = [&] {
        ::close(fd);
        return fail("larger than the " + std::to_string(limit >> 20 ? limit >> 20 : 1) +
                    " MiB limit for this kind of file");
    };
    if (uint64_t(st.st_size) > uint64_t(limit)) return too_big();
    std::string s;
    s.resize(size_t(st.st_size));
    size_t got = 0;
    for (;;) {
        if (got == s.size()) {
            // The file may have grown since fstat: read on, still within the limit.
            if (s.size() >= limit) {
                char probe;
                ssize_t r = ::read(fd, &probe, 1);
                if (r > 0) return too_big();
                if (r < 0 && errno == EINTR) continue;
                break;
            }
            s.resize(std::min(limit, std::max<size_t>(s.size() * 2, 4096)));
        }
        ssize_t r = ::read(fd, s.data() + got, s.size() - got);
        if (r < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return fail(std::strerror(e));
        }
        if (r == 0) break;
        got += size_t(r);
    }
    ::close(fd);
    s.resize(got);
    out = std::move(s);
    return true;
}

namespace {

// Test hook: bytes the disk still takes (-1: no limit).
long long g_space_left = -1;

// Writes all of `bytes` to `fd`; false (errno set) on a write error or when the simulated disk
// is full.
bool write_all(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        size_t want = bytes.size() - done;
        if (g_space_left >= 0) {
            if (g_space_left == 0) {
                errno = ENOSPC;
                return false;
            }
            want = std::min<size_t>(want, size_t(g_space_left));
        }
        ssize_t w = ::write(fd, bytes.data() + done, want);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(w);
        if (g_space_left >= 0) g_space_left -= w;
    }
    return true;
}

// A temporary file beside `path` under a fresh name that did not exist: O_EXCL refuses any
// existing name, and so any link planted there, and O_NOFOLLOW refuses a link even if one
// appears in between. The name ends in ".tmp" so start-up can sweep what a crash left.
int open_fresh_temp(const std::string& path, std::string& tmp) {
    if (g_read_only) {
        errno = EACCES;
        return -1;
    }
    static unsigned long long counter = 0;
    static const unsigned long long seed = [] {
        std::random_device rd;
        return (static_cast<unsigned long long>(rd()) << 32) ^ rd() ^
               static_cast<unsigned long long>(::getpid());
    }();
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long n = seed ^ (++counter * 0x9E3779B97F4A7C15ull);
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%012llx.tmp", n & 0xFFFFFFFFFFFFull);
        tmp = path + suffix;
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Writes `bytes` to a fresh temporary file beside `path` and flushes it to the disk; gives
// the temporary's name, or "" when it could not be written (nothing is left behind then).
std::string write_temp(const std::string& path, std::string_view bytes) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp;
    int fd = open_fresh_temp(path, tmp);
    if (fd < 0) return {};
    bool ok = write_all(fd, bytes);
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        return {};
    }
    return tmp;
}

std::string parent_of(const std::string& path) {
    fs::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string();
}

// ---- Save sets ----
// While a set is open, whole-file writes are only staged: each goes to its temporary file
// and waits. Committing records the set in a journal, renames every file and drops the
// journal, so a crash leaves either the old set (stray temporaries, swept at start-up) or a
// journal that start-up finishes.
constexpr const char* journal_name = "saveset.journal";

struct Staged {
    std::string tmp, target, bytes;
};
struct SaveSet {
    bool open = false;
    bool failed = false;
    std::vector<Staged> files;
};
SaveSet g_set;

std::string journal_path() { return save_path(journal_name); }

bool rename_synced(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    fsync_dir(parent_of(to));
    return true;
}

// The name of `p` when it is a file directly in the save folder ("" otherwise).
std::string leaf_in_save_dir(const std::string& p) {
    const std::string& root = save_dir();
    if (p.size() <= root.size() + 1 || p.compare(0, root.size(), root) != 0 || p[root.size()] != '/')
        return {};
    std::string leaf = p.substr(root.size() + 1);
    if (leaf.find('/') != std::string::npos || leaf == "." || leaf == "..") return {};
    return leaf;
}

// True when `tmp` is the name open_fresh_temp gives a temporary of `target`.
bool is_temp_of(const std::string& tmp, const std::string& target) {
    constexpr size_t tail = 1 + 12 + 4;  // ".<12 hex digits>.tmp"
    if (tmp.size() != target.size() + tail || tmp.compare(0, target.size(), target) != 0) return false;
    if (tmp[target.size()] != '.' || tmp.compare(tmp.size() - 4, 4, ".tmp") != 0) return false;
    for (size_t i = target.size() + 1; i < tmp.size() - 4; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(tmp[i]))) return false;
    return true;
}

bool is_plain_file(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool file_rename(const std::string& from, const std::string& to) {
    std::string a = save_path(from), b = save_path(to);
    if (a.empty() || b.empty()) return false;
    struct stat st {};
    if (::lstat(a.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (std::rename(a.c_str(), b.c_str()) != 0) return false;
    fsync_dir(parent_of(b));
    return true;
}

bool file_write_atomic(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    if (g_set.open) {
        if (g_set.failed) return false;
        std::string tmp = write_temp(path, bytes);
        if (tmp.empty()) {
            g_set.failed = true;
            return false;
        }
        for (Staged& f : g_set.files)
            if (f.target == path) {
                ::unlink(f.tmp.c_str());
                f.tmp = tmp;
                f.bytes.assign(bytes);
                return true;
            }
        g_set.files.push_back({tmp, path, std::string(bytes)});
        return true;
    }
    std::string tmp = write_temp(path, bytes);
    if (tmp.empty()) return false;
    if (g_fail_next_rename) {
        g_fail_next_rename = false;
        ::unlink(tmp.c_str());
        return false;
    }
    if (!rename_synced(tmp, path)) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool file_write_atomic_existing_dir(const std::string& path, std::string_view bytes) {
    fs::path p(path);
    std::error_code ec;
    if (path.empty() || (p.has_parent_path() && !fs::is_directory(p.parent_path(), ec))) return false;
    return file_write_atomic(path, bytes);
}

void file_set_begin() {
    file_set_abort();
    g_set.open = true;
}

bool file_set_open() { return g_set.open; }

bool file_set_staged(const std::string& path, std::string& out) {
    if (!g_set.open) return false;
    for (const Staged& f : g_set.files)
        if (f.target == path) {
            out = f.bytes;
            return true;
        }
    return false;
}

void file_set_abort() {
    for (const Staged& f : g_set.files) ::unlink(f.tmp.c_str());
    g_set = SaveSet{};
}

bool file_set_commit() {
    if (!g_set.open) return false;
    if (g_set.failed || g_fail_next_rename) {
        g_fail_next_rename = false;
        file_set_abort();
        return false;
    }
    std::vector<Staged> files = std::move(g_set.files);
    g_set = SaveSet{};
    if (files.empty()) return true;
    std::string journal;
    for (const Staged& f : files) journal += f.tmp + '\t' + f.target + '\n';
    journal += "end\n";
    // The journal is what makes the set whole: until it is on the disk nothing has changed.
    if (!file_write_atomic(journal_path(), journal)) {
        for (const Staged& f : files) ::unlink(f.tmp.c_str());
        return false;
    }
    bool ok = true;
    for (const Staged& f : files)
        if (!rename_synced(f.tmp, f.target)) ok = false;
    // A rename that failed leaves the journal for the next start-up to finish.
    if (ok) {
        ::unlink(journal_path().c_str());
        fsync_dir(parent_of(journal_path()));
    }
    return ok;
}

void files_recover_save_dir() {
    const std::string jp = journal_path();
    std::string text;
    if (!jp.empty() && is_plain_file(jp) && file_read_all(jp, text) &&
        text.size() >= 4 && text.compare(text.size() - 4, 4, "end\n") == 0) {
        // Names are resolved in the opened folder itself, so a link anywhere in a path the
        // journal gives cannot carry a rename elsewhere.
        int dfd = ::open(save_dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        size_t pos = 0;
        while (dfd >= 0 && pos < text.size()) {
            size_t nl = text.find('\n', pos);
            if (nl == std::string::npos) break;
            std::string line = text.substr(pos, nl - pos);
            pos = nl + 1;
            size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            // Only a temporary the game made, renamed onto the name it was made for, both
            // directly in the save folder.
            std::string tmp = leaf_in_save_dir(line.substr(0, tab));
            std::string target = leaf_in_save_dir(line.substr(tab + 1));
            if (tmp.empty() || target.empty() || !is_temp_of(tmp, target)) continue;
            struct stat st {};
            if (::fstatat(dfd, tmp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
                continue;
            if (::renameat(dfd, tmp.c_str(), dfd, target.c_str()) == 0) ::fsync(dfd);
        }
        if (dfd >= 0) ::close(dfd);
    }
    if (!jp.empty()) ::unlink(jp.c_str());
    // Whatever temporaries remain belong to writes that never finished.
    std::error_code ec;
    fs::path root(save_dir());
    std::vector<fs::path> dirs{root};
    for (const auto& e : fs::directory_iterator(root, ec))
        if (e.is_directory(ec) && !e.is_symlink(ec)) dirs.push_back(e.path());
    for (const fs::path& d : dirs)
        for (const auto& e : fs::directory_iterator(d, ec)) {
            const std::string name = e.path().filename().string();
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 &&
                !e.is_directory(ec))
                ::unlink(e.path().c_str());
        }
}

void files_set_space_left(long long bytes) { g_space_left = bytes; }

void files_fail_next_rename(bool fail) { g_fail_next_rename = fail; }

void files_set_read_only(bool on) { g_read_only = on; }

}  // namespace eng
