#include "engine/io/files.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <memory>
#include <mutex>
#include <random>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/base/value.h"
#include "engine/base/loader_thread.h"
#include "engine/base/paths.h"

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
// The game's rule for which save-folder names are its own files (see files_set_own_names).
bool (*g_own_names)(std::string_view) = nullptr;
bool g_fail_next_rename = false;
// Test hook: the folder refuses every new file and every removal, as a read-only one does
// (a test run as root is never refused by the system itself).
bool g_read_only = false;
// Waits for a save set being written on the writer thread (see file_set_commit_later): every
// use of the files below comes after it, so none meets the old files or a half-done set.
void settle_writes();
bool writer_may_touch(const std::string& path);
// While a set is staged: the bytes a set still being written puts at `path`, if it writes
// there (null otherwise, and whenever no set is staged).
const std::string* writer_bytes(const std::string& path);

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

int open_read_path(const std::string& path, bool save) {
    if (path.empty()) return -1;
    auto f = std::make_unique<TextFile>();
    if (!(save ? file_read_save(path, f->text) : file_read_all(path, f->text))) return -1;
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

bool resolves_inside(const std::string& root, const std::string& path) {
    std::error_code ec;
    // Made absolute first: a relative name none of whose folders is there yet would stay relative.
    const fs::path r = fs::weakly_canonical(fs::absolute(root.empty() ? "." : root, ec), ec);
    if (ec) return false;
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    std::string rs = r.native();
    const std::string& ps = p.native();
    while (rs.size() > 1 && rs.back() == '/') rs.pop_back();
    if (rs == "/") return true;
    return ps.compare(0, rs.size(), rs) == 0 && (ps.size() == rs.size() || ps[rs.size()] == '/');
}

std::string confined_data_path(const std::string& rel) {
    return confined_relative(rel) ? data_path(rel) : std::string();
}

// ---- Text files ----

int file_text_open_read(const std::string& name) {
    const std::string path = save_path(name);
    // Staging a save, a file the set under way writes reads as that set leaves it, without
    // waiting for the disk.
    if (const std::string* bytes = path.empty() ? nullptr : writer_bytes(path)) {
        auto f = std::make_unique<TextFile>();
        f->text = *bytes;
        return add_handle(std::move(f));
    }
    settle_writes();
    return open_read_path(path, true);
}
int file_text_open_read_data(const std::string& rel) {
    return open_read_path(confined_data_path(rel), false);
}
int file_text_open_from_string(std::string text) {
    auto f = std::make_unique<TextFile>();
    f->text = std::move(text);
    return add_handle(std::move(f));
}

int file_text_open_write(const std::string& name) {
    // Inside a set its close only stages the bytes: nothing to wait for yet.
    if (!file_set_open()) settle_writes();
    std::string path = save_path(name);
    if (path.empty()) return -1;
    auto f = std::make_unique<TextFile>();
    f->write = true;
    f->path = path;
    return add_handle(std::move(f));
}

int file_text_open_append(const std::string& name) {
    settle_writes();
    std::string path = save_path(name);
    if (path.empty()) return -1;
    auto f = std::make_unique<TextFile>();
    f->write = true;
    f->path = path;
    std::string why;
    if (!file_read_save(path, f->text, file_limit_data, &why) && why != file_missing) return -1;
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
    if (!p.empty() && writer_bytes(p)) return true;
    settle_writes();
    struct stat st {};
    // A link is not followed out of the save folder: it is no save file.
    return !p.empty() && ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool file_name_taken(const std::string& name) {
    std::string p = save_path(name);
    if (!p.empty() && writer_bytes(p)) return true;
    settle_writes();
    struct stat st {};
    return !p.empty() && ::lstat(p.c_str(), &st) == 0;
}

bool file_delete(const std::string& name) {
    settle_writes();
    std::string p = save_path(name);
    if (p.empty() || g_read_only) return false;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    return fs::remove(p, ec);
}

bool file_copy(const std::string& from, const std::string& to) {
    settle_writes();
    std::string a = save_path(from), b = save_path(to);
    if (a.empty() || b.empty()) return false;
    std::string bytes;
    if (!file_read_save(a, bytes)) return false;
    return file_write_atomic(b, bytes);
}

// ---- Whole files by path ----

namespace {
// resolves_inside, its folder's own real path kept between calls (a room's pictures are read one
// by one from one folder).
bool inside_folder(const std::string& root, const std::string& path) {
    thread_local std::string last_root;
    thread_local fs::path last_real;
    std::error_code ec;
    if (root != last_root) {
        fs::path real = fs::weakly_canonical(fs::absolute(root, ec), ec);
        if (ec) return false;
        last_root = root;
        last_real = std::move(real);
    }
    // Only a link can lead out: a path none of whose parts is one stays where its words put it.
    bool any_link = path.find("..") != std::string::npos;
    for (fs::path p = path; !any_link && p.has_relative_path() && p.string().size() > root.size(); p = p.parent_path())
        any_link = fs::is_symlink(fs::symlink_status(p, ec));
    if (!any_link) return true;
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    const std::string& rs = last_real.native();
    const std::string& ps = p.native();
    if (rs == "/") return true;
    return ps.compare(0, rs.size(), rs) == 0 && (ps.size() == rs.size() || ps[rs.size()] == '/');
}

// The open of read_all: a regular file, never waited on; -1 with why when refused.
int open_regular(const std::string& path, std::string* why, bool follow) {
    auto fail = [&](std::string w) {
        if (why) *why = std::move(w);
        return -1;
    };
    if (path.empty() || path.find('\0') != std::string::npos) return fail(file_missing);
    // A file named in the data or the save folder is read only from there: a link planted in
    // either (a picture, a sound, a language file pointing at /etc/passwd) is not followed out.
    if (const std::string root = folder_holding(path); !root.empty() && !inside_folder(root, path))
        return fail("is a link leading out of its folder (" + root + "); it is not read");
    // Non-blocking, so a pipe with no writer cannot stall the open; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0 && !follow && errno == ELOOP) return fail("is a link (not followed out of the save folder)");
    if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? file_missing : std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode)                           ? "is a folder, not a file"
                    : S_ISFIFO(st.st_mode)                        ? "is a pipe, not a regular file"
                    : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "is a device, not a regular file"
                                                                  : "is not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool read_all(const std::string& path, std::string& out, size_t limit, std::string* why, bool follow) {
    auto fail = [&](std::string w) {
        if (why) *why = std::move(w);
        return false;
    };
    const int fd = open_regular(path, why, follow);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return fail(std::strerror(e));
    }
    auto too_big = [&] {
        ::close(fd);
        return fail("larger than the " +
                    (limit >> 20 ? std::to_string(limit >> 20) + " MiB" : std::to_string(std::max<size_t>(limit >> 10, 1)) + " KiB") +
                    " limit for this kind of file");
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
}  // namespace

int file_open_read(const std::string& path, std::string* why) {
    if (writer_may_touch(path)) settle_writes();
    return open_regular(path, why, true);
}

bool file_read_all(const std::string& path, std::string& out, size_t limit, std::string* why) {
    if (writer_may_touch(path)) settle_writes();
    return read_all(path, out, limit, why, true);
}

bool file_read_save(const std::string& path, std::string& out, size_t limit, std::string* why) {
    settle_writes();
    return read_all(path, out, limit, why, false);
}

namespace {

// Test hook: bytes the disk still takes (-1: no limit).
long long g_space_left = -1;
std::atomic<bool> g_hold_writes{false};

// Writes all of `bytes` to `fd`; false (errno set) on a write error or when the simulated disk
// is full.
bool write_all(int fd, std::string_view bytes) {
    // A file size limit (ulimit -f) must cost a failed write (EFBIG), reported as any other,
    // not the process: its signal would end the game in the middle of a save.
    static const bool size_signal_ignored = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    (void)size_signal_ignored;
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
// A name beside `path` for a temporary: "<path>.<12 hex digits>.tmp", a new one each call.
std::string temp_name(const std::string& path) {
    static unsigned long long counter = 0;
    static const unsigned long long seed = [] {
        std::random_device rd;
        return (static_cast<unsigned long long>(rd()) << 32) ^ rd() ^
               static_cast<unsigned long long>(::getpid());
    }();
    unsigned long long n = seed ^ (++counter * 0x9E3779B97F4A7C15ull);
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp", n & 0xFFFFFFFFFFFFull);
    return path + suffix;
}

int open_fresh_temp(const std::string& path, std::string& tmp) {
    if (g_read_only) {
        errno = EACCES;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = temp_name(path);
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
    int e = errno;
    if (ok && ::fsync(fd) != 0) ok = false, e = errno;
    if (::close(fd) != 0 && ok) ok = false, e = errno;
    if (!ok) {
        ::unlink(tmp.c_str());
        errno = e;  // why, for whoever says so
        return {};
    }
    return tmp;
}

std::string parent_of(const std::string& path) {
    fs::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string();
}

// ---- Save sets ----
// While a set is open, whole-file writes are only staged: their bytes are kept. Committing
// writes each to its temporary file and the disk, records the set in a journal (each new file, its target and the name
// the old file is moved aside to), moves every old file aside and the new one into place, and
// drops the journal and the old files. A crash leaves either the old set (stray temporaries,
// swept at start-up) or a journal that start-up finishes; a rename that fails on the way puts
// the old files back, now or (if even that fails) at the next start-up.
constexpr const char* journal_name = "saveset.journal";
// A save's journal names a handful of files: anything much larger was not written by a save.
constexpr size_t journal_limit = 64 << 10;
constexpr size_t journal_entries = 64;
// Test hook: the rename that puts the new file of this name in place fails (once).
std::string g_fail_rename_onto;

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

// Two games on one save folder: whatever makes temporaries of the game's own files there or moves
// them (a save set, a single save file, the start-up's recovery and sweep) holds the folder for
// as long as it takes, so one game never finds the other's journal half done or sweeps the
// other's temporaries; a save made while the other game saves waits for it, and neither fails.
// The lock is on the folder itself (no file of its own to be left behind), released by the
// system when a game dies holding it. Nested holds on one thread (a set's journal) are one hold.
class FolderHold {
public:
    explicit FolderHold(const std::string& folder) {
        mutex().lock();
        if (depth()++ > 0) return;
        fd() = folder.empty() ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // One that cannot be held (no such folder yet) holds nothing: its writes fail on their own.
        if (fd() >= 0)
            while (::flock(fd(), LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~FolderHold() {
        if (--depth() == 0 && fd() >= 0) {
            const int e = errno;
            ::close(fd());  // lets the lock go
            fd() = -1;
            errno = e;
        }
        mutex().unlock();
    }
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

private:
    static std::recursive_mutex& mutex() {
        static std::recursive_mutex m;
        return m;
    }
    static int& depth() {
        static int d = 0;
        return d;
    }
    static int& fd() {
        static int f = -1;
        return f;
    }
};


bool rename_synced(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    fsync_dir(parent_of(to));
    return true;
}

// The name of `p` when it is a file directly in the folder `root` ("" otherwise).
std::string leaf_in(const std::string& root, const std::string& p) {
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

// True for a name open_fresh_temp gives: "<name>.<12 hex digits>.tmp".
bool is_game_temp(const std::string& name) {
    constexpr size_t tail = 1 + 12 + 4;
    return name.size() > tail && is_temp_of(name, name.substr(0, name.size() - tail));
}

// What lstat says stands at `p`: 0 when nothing does.
mode_t kind_at(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// A name beside `target` where nothing stands yet, for the old file while a set is committed.
std::string aside_name(const std::string& target) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string n = temp_name(target);
        if (kind_at(n) == 0 && errno == ENOENT) return n;
    }
    return {};
}

bool fail_rename_onto(const std::string& target) {
    if (g_fail_rename_onto.empty() || fs::path(target).filename() != g_fail_rename_onto) return false;
    g_fail_rename_onto.clear();
    errno = EPERM;
    return true;
}

}  // namespace

bool file_rename(const std::string& from, const std::string& to) {
    settle_writes();
    std::string a = save_path(from), b = save_path(to);
    if (a.empty() || b.empty() || g_read_only) return false;
    struct stat st {};
    if (::lstat(a.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return false;
    // Never onto a name already taken: a folder would otherwise replace an empty one.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return false;
        if (::lstat(b.c_str(), &st) == 0 || std::rename(a.c_str(), b.c_str()) != 0) return false;
    }
    fsync_dir(parent_of(b));
    return true;
}

namespace {
// A whole file written now, on this thread, with nothing to wait for first.
bool write_atomic_now(const std::string& path, std::string_view bytes) {
    FolderHold hold(save_folder_holding(path));  // the save folder it lies in, if it does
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
}  // namespace

bool file_write_atomic(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    if (g_set.open) {
        // Only kept: the set's files reach the disk together when it is committed.
        if (g_set.failed) return false;
        for (Staged& f : g_set.files)
            if (f.target == path) {
                f.bytes.assign(bytes);
                return true;
            }
        g_set.files.push_back({{}, path, std::string(bytes)});
        return true;
    }
    settle_writes();
    return write_atomic_now(path, bytes);
}

namespace {
thread_local std::string g_output_problem;

bool output_refused(std::string why) {
    g_output_problem = std::move(why);
    return false;
}

// Writes to a pipe with its broken-pipe signal held back: a reader that goes away costs a
// failed write (EPIPE), not the process.
bool write_all_no_sigpipe(int fd, std::string_view bytes) {
    sigset_t pipe_sig, old_mask;
    sigemptyset(&pipe_sig);
    sigaddset(&pipe_sig, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipe_sig, &old_mask);
    bool ok = write_all(fd, bytes);
    int e = errno;
    if (!ok && e == EPIPE) {
        const timespec none{0, 0};
        while (::sigtimedwait(&pipe_sig, nullptr, &none) == SIGPIPE) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    errno = e;
    return ok;
}

constexpr size_t kOutputBuffer = size_t(64) << 10;
}  // namespace

OutputFile::~OutputFile() {
    if (fd_ < 0) return;
    ::close(fd_);
    if (!through_) ::unlink(tmp_.c_str());
}

bool OutputFile::fail(std::string why) {
    if (problem_.empty()) problem_ = std::move(why);
    return false;
}

bool OutputFile::open(const std::string& path, Placing how) {
    if (fd_ >= 0) return fail("already open");
    path_ = path;
    problem_.clear();
    through_ = false;
    as_written_ = how == Placing::as_written;
    if (path.empty() || path.find('\0') != std::string::npos) return fail("no file named");
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) return fail("is a link (neither followed nor replaced)");
        if (S_ISDIR(st.st_mode)) return fail("is a folder");
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) {
            // Renaming a file over a device or a pipe would put a plain file where it was.
            int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) return fail(errno == ENXIO ? "is a pipe that nothing reads" : std::strerror(errno));
            struct stat now {};
            if (::fstat(fd, &now) == 0 && !S_ISREG(now.st_mode) && !S_ISDIR(now.st_mode)) {
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                fd_ = fd;
                through_ = true;
                buf_.reserve(kOutputBuffer);
                return true;
            }
            ::close(fd);  // it changed under us: a plain file is written the usual way instead
        } else if (!S_ISREG(st.st_mode)) {
            return fail("is not a regular file");
        }
    } else if (errno != ENOENT) {
        return fail(std::strerror(errno));
    }
    fs::path p(path);
    std::error_code ec;
    if (p.has_parent_path() && !fs::is_directory(p.parent_path(), ec)) return fail("its folder is not there");
    if (as_written_) {
        // A fresh file at the path itself (an old one goes first, so a hard link to another
        // file is never written through), its bytes there as each write comes.
        if (g_read_only) return fail(std::strerror(EACCES));
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fail(std::strerror(errno));
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ < 0) return fail(errno == EEXIST ? "changed while it was opened" : std::strerror(errno));
        through_ = true;
        return true;
    }
    fd_ = open_fresh_temp(path, tmp_);
    if (fd_ < 0) return fail(std::strerror(errno));
    buf_.reserve(kOutputBuffer);
    return true;
}

int OutputFile::release() {
    if (fd_ < 0 || !through_) return -1;
    flush();
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool OutputFile::flush() {
    if (buf_.empty() || !problem_.empty()) return problem_.empty();
    const bool ok = through_ ? write_all_no_sigpipe(fd_, buf_) : write_all(fd_, buf_);
    const int e = errno;
    buf_.clear();
    return ok || fail(std::strerror(e));
}

bool OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) return fail("not open");
    if (!problem_.empty()) return false;
    if (as_written_) return write_all_no_sigpipe(fd_, bytes) || fail(std::strerror(errno));
    if (buf_.size() + bytes.size() <= kOutputBuffer) {
        buf_.append(bytes);
        return buf_.size() < kOutputBuffer || flush();
    }
    // A large piece goes straight through, after what was kept.
    if (!flush()) return false;
    const bool ok = through_ ? write_all_no_sigpipe(fd_, bytes) : write_all(fd_, bytes);
    return ok || fail(std::strerror(errno));
}

bool OutputFile::close() {
    if (fd_ < 0) return fail("not open");
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (through_) {
        if (::close(fd) != 0) fail(std::strerror(errno));
        return problem_.empty();
    }
    if (problem_.empty() && ::fsync(fd) != 0) fail(std::strerror(errno));
    if (::close(fd) != 0) fail(std::strerror(errno));
    // What came to stand at the path meanwhile is kept as the rules keep it at open.
    struct stat st {};
    if (problem_.empty() && ::lstat(path_.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) fail("is a link (neither followed nor replaced)");
        else if (S_ISDIR(st.st_mode)) fail("is a folder");
    }
    if (problem_.empty() && g_fail_next_rename) {
        g_fail_next_rename = false;
        fail("could not be written");
    }
    if (problem_.empty() && !rename_synced(tmp_, path_)) fail(std::strerror(errno));
    if (!problem_.empty()) ::unlink(tmp_.c_str());
    return problem_.empty();
}

bool file_write_atomic_existing_dir(const std::string& path, std::string_view bytes) {
    settle_writes();
    g_output_problem.clear();
    OutputFile out;
    if (!out.open(path) || !out.write(bytes) || !out.close()) return output_refused(out.problem());
    return true;
}

const std::string& file_output_problem() { return g_output_problem; }

void file_set_begin() {
    // Staging touches no file: a set still being written is waited for only when this one is
    // handed on, or a file is used.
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

void file_set_abort() { g_set = SaveSet{}; }

namespace {
// Puts a set's files in place: each to its temporary file and the disk, the journal, then the
// renames (see above). Run on the thread that commits or on the writer; `jp` is the journal's
// path, found before (the save folder may be changed meanwhile by the thread that handed it on).
std::atomic<int> g_set_failure{0};

SetOutcome commit_files(std::vector<Staged> files, const std::string& jp) {
    FolderHold hold(parent_of(jp));
    g_set_failure = 0;
    errno = 0;
    if (files.empty()) return SetOutcome::written;
    // Every way out but success comes through here first: the reason is kept before it is lost.
    auto drop_temporaries = [&] {
        int expected = 0;
        if (errno) g_set_failure.compare_exchange_strong(expected, errno);
        for (const Staged& f : files)
            if (!f.tmp.empty()) ::unlink(f.tmp.c_str());
    };
    for (Staged& f : files)
        if ((f.tmp = write_temp(f.target, f.bytes)).empty()) {
            drop_temporaries();
            return SetOutcome::unchanged;
        }
    // A set left half done waits for start-up, which needs its journal as it stands.
    if (kind_at(jp) == S_IFREG) {
        errno = 0;
        drop_temporaries();
        return SetOutcome::unchanged;
    }
    // A folder (or anything but a file or a link) where a file goes cannot be replaced: found
    // before anything moves, so nothing does.
    std::vector<std::string> olds(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        const mode_t k = kind_at(files[i].target);
        if (k != 0 && k != S_IFREG && k != S_IFLNK) {
            errno = k == S_IFDIR ? EISDIR : EINVAL;
            drop_temporaries();
            return SetOutcome::unchanged;
        }
        if (k != 0 && (olds[i] = aside_name(files[i].target)).empty()) {
            drop_temporaries();
            return SetOutcome::unchanged;
        }
    }
    std::string journal;
    for (size_t i = 0; i < files.size(); ++i)
        journal += files[i].tmp + '\t' + files[i].target + '\t' + olds[i] + '\n';
    journal += "end\n";
    // The journal is what makes the set whole: until it is on the disk nothing has changed.
    if (!write_atomic_now(jp, journal)) {
        drop_temporaries();
        return SetOutcome::unchanged;
    }
    // 0: untouched, 1: the old file moved aside, 2: the new file in place.
    std::vector<int> stage(files.size(), 0);
    bool ok = true;
    for (size_t i = 0; ok && i < files.size(); ++i) {
        const Staged& f = files[i];
        if (!olds[i].empty()) {
            if (!rename_synced(f.target, olds[i])) {
                ok = false;
                g_set_failure = errno ? errno : EIO;
                break;
            }
            stage[i] = 1;
        }
        if (fail_rename_onto(f.target) || !rename_synced(f.tmp, f.target)) {
            ok = false;
            g_set_failure = errno ? errno : EPERM;
            break;
        }
        stage[i] = 2;
    }
    if (ok) {
        ::unlink(jp.c_str());
        fsync_dir(parent_of(jp));
        for (const std::string& o : olds)
            if (!o.empty()) ::unlink(o.c_str());
        return SetOutcome::written;
    }
    // Part of the set is in place: the old files go back, newest move first.
    bool back = true;
    for (size_t i = files.size(); i-- > 0;) {
        const Staged& f = files[i];
        if (stage[i] >= 1 && !olds[i].empty())
            back = rename_synced(olds[i], f.target) && back;
        else if (stage[i] == 2)
            back = ::unlink(f.target.c_str()) == 0 && back;
        if (stage[i] < 2) ::unlink(f.tmp.c_str());
    }
    if (!back) return SetOutcome::left_for_start_up;
    ::unlink(jp.c_str());
    fsync_dir(parent_of(jp));
    return SetOutcome::rolled_back;
}

// The set being written on the writer thread, if one is, and those handed on after it (each
// thread first waits for the one before). Only the thread that hands sets on starts or waits
// for it, and reads `written`.
struct Writer {
    std::thread thread;
    bool running = false;
    SetOutcome outcome = SetOutcome::written;
    // The folders the sets under way write in (device, inode): a file read from anywhere else
    // (a picture of the game's own) cannot meet a half-done set, so it need not wait for it.
    std::vector<std::pair<dev_t, ino_t>> folders;
    // What those sets put where: a save that checks the slot it replaces (a checkpoint taken
    // just after another) reads it from here rather than wait for the disk.
    std::vector<std::pair<std::string, std::string>> written;
    std::atomic<int> sets_left{0};  // sets handed on and not yet finished
};
Writer g_writer;

void note_folder(std::vector<std::pair<dev_t, ino_t>>& folders, const std::string& dir) {
    struct stat st {};
    if (::stat(dir.empty() ? "." : dir.c_str(), &st) != 0) return;
    const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
    if (std::find(folders.begin(), folders.end(), id) == folders.end()) folders.push_back(id);
}

// Whether a file read at `path` could meet the set being written: it lies in one of its folders,
// or its folder cannot be told.
bool writer_may_touch(const std::string& path) {
    if (!g_writer.running) return false;
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return true;
    return std::find(g_writer.folders.begin(), g_writer.folders.end(), std::pair<dev_t, ino_t>{st.st_dev, st.st_ino}) !=
           g_writer.folders.end();
}

void wait_for_writer() {
    if (!g_writer.running) return;
    g_writer.thread.join();
    g_writer.running = false;
    g_writer.written.clear();
}

// A writer that has finished is taken down at once (no wait): its files are then on the disk as
// they stand, and are read from there.
void reap_writer() {
    if (g_writer.running && g_writer.sets_left.load(std::memory_order_acquire) == 0) wait_for_writer();
}

const std::string* writer_bytes(const std::string& path) {
    // Only a save being staged reads ahead of the disk (its set goes after the one under way);
    // any other use of the files waits for them to be on the disk.
    if (!g_set.open) return nullptr;
    reap_writer();
    if (!g_writer.running) return nullptr;
    for (const auto& [target, bytes] : g_writer.written)
        if (target == path) return &bytes;
    return nullptr;
}

// A set staged but not handed on, or refused before anything was written: its outcome now.
bool take_set(std::vector<Staged>& files, SetOutcome& how) {
    if (!g_set.open) {
        how = SetOutcome::unchanged;
        return false;
    }
    if (g_set.failed || g_fail_next_rename) {
        g_fail_next_rename = false;
        file_set_abort();
        how = SetOutcome::unchanged;
        return false;
    }
    files = std::move(g_set.files);
    g_set = SaveSet{};
    return true;
}

void settle_writes() { wait_for_writer(); }
}  // namespace

int file_set_failure() { return g_set_failure.load(); }

bool file_set_commit(SetOutcome* outcome) {
    settle_writes();
    SetOutcome how = SetOutcome::written;
    std::vector<Staged> files;
    if (take_set(files, how)) how = commit_files(std::move(files), journal_path());
    else g_set_failure = 0;
    if (outcome) *outcome = how;
    return how == SetOutcome::written;
}

bool file_set_commit_later(std::function<void(SetOutcome)> done) {
    reap_writer();
    std::vector<Staged> files;
    SetOutcome how = SetOutcome::written;
    if (!take_set(files, how)) {
        settle_writes();
        g_set_failure = 0;
        g_writer.outcome = how;
        if (done) done(how);
        return false;
    }
    static const bool hooked = [] {
        // A process that ends, or forks, with a set under way waits for it first: the child of
        // a fork has no writer thread to wait for.
        std::atexit(wait_for_writer);
        ::pthread_atfork(wait_for_writer, nullptr, nullptr);
        return true;
    }();
    (void)hooked;
    // A set handed on while the one before it is still being written goes after it, on the
    // writer, and the frame does not wait.
    std::thread before;
    if (g_writer.running) {
        before = std::move(g_writer.thread);
    } else {
        g_writer.outcome = SetOutcome::unchanged;
        g_writer.folders.clear();
        g_writer.written.clear();
    }
    const std::string jp_now = journal_path();
    note_folder(g_writer.folders, parent_of(jp_now));
    for (const Staged& f : files) {
        note_folder(g_writer.folders, parent_of(f.target));
        auto at = std::find_if(g_writer.written.begin(), g_writer.written.end(),
                               [&](const auto& w) { return w.first == f.target; });
        if (at != g_writer.written.end()) at->second = f.bytes;
        else g_writer.written.emplace_back(f.target, f.bytes);
    }
    g_writer.running = true;
    g_writer.sets_left.fetch_add(1, std::memory_order_relaxed);
    g_writer.thread = std::thread([files = std::move(files), jp = jp_now, done = std::move(done),
                                   before = std::move(before)]() mutable {
        eng::on_loader_thread() = true;
#if defined(__linux__)
        // Waking from each flush to the disk, the writer would take the core from the frame
        // being made (where it shares one); as a batch thread it has the same share of the
        // processor but waits its turn.
        const sched_param batch{};
        ::pthread_setschedparam(::pthread_self(), SCHED_BATCH, &batch);
#endif
        // Such a set was made from what the one before would leave (a slot it wrote, read as
        // written): when that one did not land, neither does this one.
        bool after_failure = false;
        if (before.joinable()) {
            before.join();
            after_failure = g_writer.outcome != SetOutcome::written;
        }
        while (g_hold_writes.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const SetOutcome how = after_failure ? SetOutcome::unchanged : commit_files(std::move(files), jp);
        g_writer.outcome = how;
        if (done) done(how);
        g_writer.sets_left.fetch_sub(1, std::memory_order_release);
    });
    return true;
}

bool file_writes_done() {
    return !g_writer.running || g_writer.sets_left.load(std::memory_order_acquire) == 0;
}

bool file_writes_wait(SetOutcome* outcome) {
    settle_writes();
    if (outcome) *outcome = g_writer.outcome;
    return g_writer.outcome == SetOutcome::written;
}

std::string files_recover_save_dir() {
    settle_writes();
    const std::string root = save_dir();
    // A save folder that is not one (or cannot be made, or written) is said at start-up, not
    // found out at the first save.
    struct stat rst {};
    if (::stat(root.c_str(), &rst) != 0)
        return "the save folder " + root + " could not be made (" + std::strerror(errno) + "); nothing can be saved";
    if (!S_ISDIR(rst.st_mode))
        return "the save folder " + root + " is not a folder (" +
               (S_ISFIFO(rst.st_mode) ? "a pipe" : S_ISCHR(rst.st_mode) || S_ISBLK(rst.st_mode) ? "a device" : "a file") +
               "); nothing can be saved";
    if (::access(root.c_str(), W_OK | X_OK) != 0)
        return "the save folder " + root + " cannot be written (" + std::strerror(errno) + "); nothing can be saved";
    // A journal another game is writing now is its own: held, it is done (and gone) first.
    FolderHold hold(root);
    const std::string jp = root + "/" + journal_name;
    std::string said;
    bool keep_journal = false;
    struct stat jst {};
    if (::lstat(jp.c_str(), &jst) == 0) {
        std::string text, why;
        if (!S_ISREG(jst.st_mode)) {
            // Not one the game wrote (a link is not followed): nothing is recovered from it.
            said.assign(journal_name).append(" is not a file; nothing was recovered from it");
        } else if (!file_read_save(jp, text, journal_limit, &why)) {
            said = std::string(journal_name) + ": " + why + "; it was dropped and the save files stay as they are";
        } else if (text.size() >= 4 && text.compare(text.size() - 4, 4, "end\n") == 0) {
            struct Entry {
                std::string tmp, target, old;
            };
            std::vector<Entry> set;
            size_t pos = 0, lines = 0;
            while (pos < text.size() && lines < journal_entries) {
                size_t nl = text.find('\n', pos);
                if (nl == std::string::npos) break;
                std::string line = text.substr(pos, nl - pos);
                pos = nl + 1;
                ++lines;
                size_t t1 = line.find('\t');
                if (t1 == std::string::npos) continue;
                size_t t2 = line.find('\t', t1 + 1);
                // Only a temporary the game made, onto the name it was made for, and an aside
                // name of that name, all directly in the save folder.
                Entry e{leaf_in(root, line.substr(0, t1)),
                        leaf_in(root, line.substr(t1 + 1, t2 == std::string::npos ? std::string::npos : t2 - t1 - 1)),
                        t2 == std::string::npos ? std::string() : line.substr(t2 + 1)};
                if (!e.old.empty()) e.old = leaf_in(root, e.old);
                if (e.tmp.empty() || e.target.empty() || !is_temp_of(e.tmp, e.target)) continue;
                // Only the game's own files are moved: never a player's file named as a temporary.
                if (!g_own_names || !g_own_names(e.target)) continue;
                if (!e.old.empty() && !is_temp_of(e.old, e.target)) continue;
                set.push_back(std::move(e));
            }
            if (pos < text.size() && text.compare(pos, std::string::npos, "end\n") != 0)
                said = std::string(journal_name) + " names more files than a save writes; only the first " +
                       std::to_string(journal_entries) + " were read";
            // Names are resolved in the opened folder itself, so a link anywhere in a path the
            // journal gives cannot carry a rename elsewhere.
            int dfd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            auto kind = [&](const std::string& n) -> mode_t {
                struct stat st {};
                return ::fstatat(dfd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_mode & S_IFMT : 0;
            };
            bool forward = dfd >= 0;
            size_t moved = 0;  // new files put in place now
            for (const Entry& e : set) {
                if (!forward) break;
                if (kind(e.tmp) != S_IFREG) continue;  // already in place
                const mode_t k = kind(e.target);
                if (!e.old.empty() && kind(e.old) == 0 && (k == S_IFREG || k == S_IFLNK) &&
                    ::renameat(dfd, e.target.c_str(), dfd, e.old.c_str()) != 0)
                    forward = false;
                else if (k != 0 && k != S_IFREG && k != S_IFLNK)
                    forward = false;
                else if (fail_rename_onto(e.target) || ::renameat(dfd, e.tmp.c_str(), dfd, e.target.c_str()) != 0)
                    forward = false;
                else
                    ++moved;
            }
            bool back = true;
            if (!forward && dfd >= 0) {
                for (const Entry& e : set) {
                    const bool placed = kind(e.tmp) != S_IFREG;
                    if (!e.old.empty() && kind(e.old) != 0)
                        back = ::renameat(dfd, e.old.c_str(), dfd, e.target.c_str()) == 0 && back;
                    else if (e.old.empty() && placed && kind(e.target) == S_IFREG)
                        back = ::unlinkat(dfd, e.target.c_str(), 0) == 0 && back;
                }
            }
            if (dfd >= 0) {
                ::fsync(dfd);
                if (forward || back) {
                    for (const Entry& e : set) {
                        if (!e.old.empty() && kind(e.old) == S_IFREG) ::unlinkat(dfd, e.old.c_str(), 0);
                        if (kind(e.tmp) == S_IFREG) ::unlinkat(dfd, e.tmp.c_str(), 0);
                    }
                }
                ::close(dfd);
            }
            // Said as it was: a journal that names nothing of the save folder, or whose files
            // were all in place already, changed nothing.
            const std::string how =
                forward && set.empty()
                    ? std::string(journal_name) + " names none of the game's files in the save folder; nothing was changed, and it was dropped"
                : forward && moved == 0
                    ? "a save that was cut short had already reached the disk; nothing was changed"
                : forward ? "a save that was cut short was finished"
                : back    ? "a save that was cut short could not be finished; the files before it were put back"
                          : "a save that was cut short could neither be finished nor undone; it is tried again at the next start";
            said = said.empty() ? how : how + " (" + said + ")";
            keep_journal = !forward && !back;
        }
        if (!keep_journal) ::unlink(jp.c_str());
    }
    // Whatever temporaries of the game's own files remain belong to writes that never
    // finished; nothing else is touched (nor anything while a journal still needs what it
    // names). A player's own files, and whatever lies in folders of their own, stay.
    if (keep_journal) return said;
    auto sweep = [](const fs::path& d, bool any_name) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(d, ec)) {
            const std::string n = e.path().filename().string();
            if (!is_game_temp(n) || !e.is_regular_file(ec) || e.is_symlink(ec)) continue;
            const std::string target = n.substr(0, n.size() - (1 + 12 + 4));  // less ".<12 hex>.tmp"
            if (any_name || target == journal_name || (g_own_names && g_own_names(target))) ::unlink(e.path().c_str());
        }
    };
    sweep(fs::path(root), false);
    // The console stand-ins keep every file of theirs in a folder of their own.
    struct stat cst {};
    const std::string console_dir = root + "/console";
    if (::lstat(console_dir.c_str(), &cst) == 0 && S_ISDIR(cst.st_mode)) sweep(console_dir, true);
    return said;
}

void files_set_own_names(bool (*is_own)(std::string_view name)) { g_own_names = is_own; }

void files_hold_writes(bool hold) { g_hold_writes.store(hold, std::memory_order_release); }

void files_set_space_left(long long bytes) {
    settle_writes(); g_space_left = bytes; }

void files_fail_next_rename(bool fail) {
    settle_writes(); g_fail_next_rename = fail; }

void files_fail_rename_onto(const std::string& name) {
    settle_writes(); g_fail_rename_onto = name; }

void files_set_read_only(bool on) {
    settle_writes(); g_read_only = on; }

}  // namespace eng
