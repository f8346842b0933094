// Files the game reads and writes: text files read and written line by line, and whole-file
// helpers. Every write is atomic: the bytes go to a temporary file beside the target, are
// flushed to the disk and then renamed over it, so a crash never leaves a torn file.
//
// Names given to the open/exists/delete/copy functions come from the game (possibly from
// outside input) and are confined to the save directory through save_path(): an absolute
// name, a ".." segment or an empty name is refused (the open fails, exists is false).
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/io/listtext.h"

namespace eng {

// ---- Text files ----
// A handle is a small non-negative int; -1 means the open failed. Reads load the whole file
// at open; writes gather text in memory and reach the disk (atomically) at close only, so a
// write handle that is never closed leaves the file as it was.
int file_text_open_read(const std::string& name);      // in the save directory
int file_text_open_read_data(const std::string& rel);  // in the data directory (confined too)
int file_text_open_from_string(std::string text);      // a read handle over a text in memory
int file_text_open_write(const std::string& name);     // replaces the file on close
int file_text_open_append(const std::string& name);    // keeps what the file held, adds after it

// The rest of the current line (without its line end); the cursor stays on the line end.
std::string file_text_read_string(int h);
// A number at the cursor: leading blanks skipped, then the longest prefix that reads as a
// number. A non-number gives 0 and consumes nothing of the line but the blanks; the cursor
// never moves past the current line end, so a read loop cannot hang.
double file_text_read_real(int h);
// Moves past the next line end ("\n", "\r\n" or a lone "\r"); gives the text it skipped
// (line end excluded). At the end of the file it gives "" and stays there.
std::string file_text_readln(int h);
// True once the cursor is at the end of the text. A read handle only; false for a bad handle.
bool file_text_eof(int h);
// True when the cursor is at a line end or at the end of the text.
bool file_text_eoln(int h);

bool file_text_write_string(int h, std::string_view s);
// Numbers in their shortest exact text form (3 -> "3", 0.85 -> "0.85").
bool file_text_write_real(int h, double d);
bool file_text_writeln(int h);  // "\r\n", as the game's files are written
// Closes any handle. For a write handle, true when the file was written.
bool file_text_close(int h);
// The text gathered so far by a write handle ("" for others); for tools and tests.
std::string file_text_pending(int h);
// Number of open handles (tests check nothing leaks).
int file_text_open_count();

// ---- Whole files in the save directory (confined names) ----
bool file_exists(const std::string& name);
// True when anything at all stands at the name (a file, a folder, a link, even a broken one).
bool file_name_taken(const std::string& name);
bool file_delete(const std::string& name);
bool file_copy(const std::string& from, const std::string& to);  // atomic on the target
// Moves what stands at a name of the save directory (a file, a folder, a pipe; never a link)
// to a name nothing stands at; true only when it moved. Works for a file of any size, as a
// copy would not.
bool file_rename(const std::string& from, const std::string& to);

// ---- Size limits of what the game reads ----
// Far above any real file the game ships or writes; a bigger file is refused with a message
// and the game goes on with its fallback, so a huge or endless file can never hang start-up.
constexpr size_t file_limit_data = size_t(64) << 20;    // catalogues, rooms, language, saves, images
constexpr size_t file_limit_text = size_t(16) << 20;   // language files, input scripts
constexpr size_t file_limit_config = size_t(4) << 20;   // small settings files
// Ini files (the slot summary, key bindings, settings): a real one is a few kilobytes. Reading
// one costs many times its size in memory, so the limit keeps a hostile one cheap to refuse.
constexpr size_t file_limit_ini = size_t(1) << 20;

// A data-directory path for a name that came from a data file: the same rules as save
// names (no absolute path, no ".." segment, no zero byte, not empty); "" when refused.
std::string confined_data_path(const std::string& rel);
// True when `rel` is a relative path that stays below its folder (the rules above).
bool confined_relative(const std::string& rel);
// True when `path`, with every link in it followed, lies inside the folder `root` (links in
// it followed too): a link planted in a folder cannot lead a read out of it.
bool resolves_inside(const std::string& root, const std::string& path);

// ---- Whole files by real path (already resolved by the caller) ----
// Only a regular file of at most `limit` bytes is read (a folder, a pipe or a device is
// refused without blocking); one named in the data or the save folder only when it lies there
// (a link planted in either is not followed out of it). On failure `out` is left as it was and, when given, `why`
// says what was wrong (without the path): file_missing when there is no such file.
constexpr const char* file_missing = "no such file";
bool file_read_all(const std::string& path, std::string& out, size_t limit = file_limit_data,
                   std::string* why = nullptr);
// The open those reads make, for a reader that reads a file its own way (a gzipped face): a
// descriptor the caller closes, or -1 with why.
int file_open_read(const std::string& path, std::string* why = nullptr);
// The same for a file of the save folder: a link there is not followed (as a write replaces
// it rather than writing through it), and is refused saying so.
bool file_read_save(const std::string& path, std::string& out, size_t limit = file_limit_data,
                    std::string* why = nullptr);
// A fresh temporary file (never an existing name or a link) + fsync + rename (+ fsync of the
// directory). On failure the old file, if any, is left untouched and no temporary file
// remains. Inside a save set the file is only staged (see below).
bool file_write_atomic(const std::string& path, std::string_view bytes);
// A file a tool asked for by path (a dump, a screenshot, a recording, a log of the run), all
// written by one set of rules. Its folder must already be there (none is made for it). What
// stands at the path is never replaced by anything but a regular file: a device or a pipe is
// written through as it is (a pipe nobody reads is refused at once, not waited on, and one whose
// reader goes away fails the write, never the program); a link (neither followed nor replaced)
// or a folder is refused. A regular file is written to a fresh temporary beside it and renamed
// into place at close, so it is whole or as it was; a full disk is a failed write.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();  // one never closed leaves the path as it was
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // How a regular file reaches its path: whole at close (a fresh temporary renamed into place),
    // or as written, each write there at once, so a process that dies keeps what it wrote (a log
    // of a run that may crash). Either way what stands at the path is kept as above.
    enum class Placing { whole_at_close, as_written };
    // False when the path cannot be written (problem() says why, without the path).
    bool open(const std::string& path, Placing how = Placing::whole_at_close);
    // Kept and written as the buffer fills; false once any write has failed.
    bool write(std::string_view bytes);
    // Writes the rest and puts the file in place: false when any of it failed.
    bool close();
    bool is_open() const { return fd_ >= 0; }
    const std::string& problem() const { return problem_; }
    // The descriptor of a file opened as written (or of a pipe or a device), handed over to the
    // caller, who closes it (as a process's standard output, say); -1 for one placed at close.
    int release();

private:
    bool flush();
    bool fail(std::string why);
    std::string path_, tmp_, buf_, problem_;
    int fd_ = -1;
    bool through_ = false;  // a pipe, a device, or a file opened as written
    bool as_written_ = false;
};
// One whole output by those rules.
bool file_write_atomic_existing_dir(const std::string& path, std::string_view bytes);
// Why the last file_write_atomic_existing_dir on this thread failed ("" when it did not).
const std::string& file_output_problem();

// ---- Save sets: several files that change together or not at all ----
// Between begin and commit, file_write_atomic (and so every text and ini close) only keeps its
// bytes; commit writes each to a temporary file and the disk, then renames them all, recorded
// in a journal in the save directory so that start-up can finish a set a crash cut short. A
// write that fails changes no file: commit gives false. Abort drops what was staged.
enum class SetOutcome {
    written,            // every file of the set is in place
    unchanged,          // it failed before any file moved: the old files stay
    rolled_back,        // it failed part way; the old files were put back
    left_for_start_up,  // it failed part way and the old files could not all be put back: the
                        // journal stays, and the next start-up finishes or undoes the set
};
void file_set_begin();
bool file_set_open();
bool file_set_commit(SetOutcome* outcome = nullptr);
// The same commit on a writer thread of its own, so the frame that saves does not wait for the
// disk: the staged bytes are handed on and it returns at once (false when the set was refused
// before anything was written). Every later use of the files above, and file_writes_wait,
// waits for it first, as the process's end does; `done` is told the outcome on the writer.
bool file_set_commit_later(std::function<void(SetOutcome)> done = nullptr);
// Waits for a set committed later; true when it was written (or none was), with its outcome.
bool file_writes_wait(SetOutcome* outcome = nullptr);
// Whether every set committed later is on the disk (or has failed to get there): asks, never waits.
bool file_writes_done();
void file_set_abort();
// Why the last set that failed on the disk failed, as an errno (ENOSPC for a full disk, EACCES
// or EROFS for a folder that takes no change); 0 when it did not fail or no reason was given.
// Read once the set is known to be done (after file_writes_wait).
int file_set_failure();
// The bytes staged for `path` in the open set (a read of a file the set has already written).
bool file_set_staged(const std::string& path, std::string& out);

// Start-up: finishes a save set whose journal was written (or, when it cannot, puts the files
// before it back), then removes the temporary files of writes that never finished: only the
// temporaries of the game's own files (see below), in the save folder itself and in the console
// stand-ins' own folder. Gives what it did, for the player ("" when nothing).
std::string files_recover_save_dir();
// Which names in the save folder are the game's own files, whose temporaries a crash may leave
// (the game says so at start-up). The journal's are always; without a rule, nothing else is.
void files_set_own_names(bool (*is_own)(std::string_view name));

// Test hook: the next file_write_atomic stops just before its rename, as a crash there would
// (inside a save set: the commit fails).
void files_fail_next_rename(bool fail = true);
// Test hook: the next rename that puts a set's new file named `name` in place fails, as it
// does onto an immutable file ("" clears it).
void files_fail_rename_onto(const std::string& name);
// Test hook: no file can be written or removed, as in a read-only folder.
void files_set_read_only(bool on = true);
// Test hook: the disk takes only this many more bytes (-1: no limit), as a full disk would.
void files_set_space_left(long long bytes);
// Test hook: while held, the writer thread writes nothing yet, as a disk that takes its time.
void files_hold_writes(bool hold);

}  // namespace eng
