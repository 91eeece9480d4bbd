#pragma once
// Whole-file reads and the one atomic write that the data directory, the cache and the bundled
// files share. POSIX calls only (Linux's renameat2 where it is there). Any thread.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/data_dir.h"

namespace posix {

std::string errno_text(int err);
// `dir` + '/' + `name`.
std::string join(std::string_view dir, std::string_view name);
// mkdir -p; components it creates get mode 0700. Returns 0 or the errno of the failing step.
int make_dirs(const std::string& dir);

// The whole regular file at `path`: missing when it does not exist, too_large beyond
// `max_bytes`, an error for anything else (another user's file, a directory, a FIFO).
engine::ReadResult read_whole_file(const std::string& path, std::size_t max_bytes);

// Writes `bytes` to a fresh temporary file beside dir/name (NAME.tmp-PID-N), synced and closed,
// and names it in `temp`. Returns 0 or the errno of the step that failed, named in
// `failed_step`; on failure nothing is left behind.
int write_temp(const std::string& dir, std::string_view name, std::string_view bytes,
               std::string& temp, std::string& failed_step);
// The atomic write: a temporary file as above, renamed over dir/name, then the folder synced, so
// the file holds its old or its new content even if the machine dies half way. Returns 0 or the
// errno of the step that failed, named in `failed_step`.
int replace_file(const std::string& dir, std::string_view name, std::string_view bytes,
                 std::string& failed_step);
// Renames without replacing an existing `to`: fails with EEXIST instead. renameat2 where the
// system has it, else (or where the file system refuses its flag) link_no_replace.
int rename_no_replace(const std::string& from, const std::string& to);
// The same with link and unlink only, on any POSIX system.
int link_no_replace(const std::string& from, const std::string& to);
// Makes a rename inside `dir` survive a crash. Returns 0 or an errno.
int sync_dir(const std::string& dir);

}  // namespace posix
