/*
 * Stores the user's progress files in one directory and settles at construction what can be done
 * there. The constructor creates the directory, tests whether it can be searched, then makes a
 * trial save; readable_ and writable_ keep the answers, and the other methods obey them without
 * testing again. Saves go through the atomic replace_file. Files to be set aside get a numbered
 * name through rename_aside, whether moved there or copied by way of a temporary file. Leftover
 * temporaries are cleared once, after the trial save has succeeded.
 */
#include "platform/posix/posix_data_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/posix/file_io.h"

namespace posix {
namespace {

// Plain file names only: anything that could leave the directory is refused.
bool valid_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The process that wrote a temporary file named NAME.tmp-PID-N, as write_temp names them.
std::optional<pid_t> temporary_owner(std::string_view name) {
  constexpr std::string_view kMark = ".tmp-";
  // Searches from the end, because NAME may itself contain the mark. "save.tmp-812-3" gives 812; a
  // name that starts with the mark has no NAME and is refused.
  const std::size_t at = name.rfind(kMark);
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  const std::string_view numbers = name.substr(at + kMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto decimal = [](std::string_view digits, long long& value) {
    const char* end = digits.data() + digits.size();
    const auto [stop, err] = std::from_chars(digits.data(), end, value);
    // from_chars takes a minus sign and stops quietly at the first character that is no digit, so
    // both cases are ruled out here: "-5" and "12x" fail.
    return !digits.empty() && digits.front() != '-' && err == std::errc() && stop == end;
  };
  long long pid = 0, counter = 0;
  // Pid 0 must not get through, as kill would take it for the caller's own process group. The
  // upper bound keeps the cast below from changing the number.
  if (!decimal(numbers.substr(0, dash), pid) || !decimal(numbers.substr(dash + 1), counter) ||
      pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
    return std::nullopt;
  }
  return static_cast<pid_t>(pid);
}

// A process we may not signal still runs.
bool running(pid_t pid) {
  // Signal 0 delivers nothing and only tests whether the process exists.
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

PosixDataDir::PosixDataDir(std::string dir, engine::Log& log) : dir_(std::move(dir)), log_(log) {
  while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
  if (const int err = make_dirs(dir_); err != 0) {
    log_.line("data dir " + dir_ + " cannot be created (" + errno_text(err) +
              "); progress is kept in memory only");
    return;
  }
  // Opening a file by name needs search permission on the directory, not permission to list it.
  // AT_EACCESS asks for the effective user, as open does.
  readable_ = ::faccessat(AT_FDCWD, dir_.c_str(), X_OK, AT_EACCESS) == 0;
  // Creating the directory is not enough: it may be read-only or on a full disk.
  constexpr std::string_view kProbe = ".pauta-probe";
  std::string failed_step;
  // The trial takes the same steps as a real save, from creating the temporary file to syncing the
  // directory, so whatever would stop a save shows up now.
  if (const int err = replace_file(kProbe, "ok", failed_step); err != 0) {
    log_.line("data dir " + dir_ + " cannot be written (" + failed_step + ": " + errno_text(err) +
              (readable_ ? "); the progress saved there is read, and new progress is kept in "
                           "memory only"
                         : "); progress is kept in memory only"));
    return;
  }
  ::unlink(path_of(kProbe).c_str());
  // Set only after the trial; the early returns above leave it false, which turns write,
  // move_aside and copy_aside away at once.
  writable_ = true;
  remove_stale_temporaries();
}

std::string PosixDataDir::path_of(std::string_view name) const {
  return join(dir_, name);
}

bool PosixDataDir::exists(std::string_view name) const {
  if (!readable_ || !valid_name(name)) return false;
  struct stat st {};
  // lstat looks at the name itself, so a link whose target is gone still counts as existing.
  return ::lstat(path_of(name).c_str(), &st) == 0;
}

engine::ReadResult PosixDataDir::read(std::string_view name, std::size_t max_bytes) const {
  using Status = engine::ReadResult::Status;
  engine::ReadResult result;
  if (!readable_) return result;  // missing: the caller keeps what it has in memory
  if (!valid_name(name)) {
    result.status = Status::error;
    result.reason = "invalid file name";
    return result;
  }
  return posix::read_whole_file(path_of(name), max_bytes);
}

bool PosixDataDir::write(std::string_view name, std::string_view bytes) {
  if (!writable_) return false;
  std::string failed_step;
  if (const int err = replace_file(name, bytes, failed_step); err != 0) {
    // The flag is never cleared, not even by a later save that succeeds, so a full disk cannot
    // flood the console.
    if (!write_failure_reported_) {
      write_failure_reported_ = true;
      log_.line("data dir " + dir_ + ": cannot save (" + failed_step + ": " + errno_text(err) +
                "); later save failures are not reported");
    }
    return false;
  }
  return true;
}

int PosixDataDir::write_temp(std::string_view name, std::string_view bytes, std::string& temp,
                             std::string& failed_step) {
  if (!valid_name(name)) {
    failed_step = "invalid file name \"" + std::string(name) + "\"";
    return EINVAL;
  }
  return posix::write_temp(dir_, name, bytes, temp, failed_step);
}

int PosixDataDir::replace_file(std::string_view name, std::string_view bytes,
                               std::string& failed_step) {
  if (!valid_name(name)) {
    failed_step = "invalid file name \"" + std::string(name) + "\"";
    return EINVAL;
  }
  return posix::replace_file(dir_, name, bytes, failed_step);
}

std::optional<std::string> PosixDataDir::rename_aside(const std::string& from,
                                                      std::string_view name) {
  // A bound only against a directory stuffed with broken files; never reached in practice.
  constexpr int kMaxBroken = 100000;
  // With NAME.broken-1 and NAME.broken-2 present, the third round returns "NAME.broken-3", a bare
  // name without the folder. The lstat merely skips names known to be taken; it is
  // rename_no_replace that keeps a file appearing in between from being overwritten.
  for (int n = 1; n <= kMaxBroken; ++n) {
    std::string aside = std::string(name) + ".broken-" + std::to_string(n);
    const std::string to = path_of(aside);
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) continue;
    const int err = rename_no_replace(from, to);
    if (err == EEXIST) continue;  // taken since the lstat
    if (err != 0) return std::nullopt;
    sync_dir(dir_);  // the rename is done either way; a lost sync only risks the old name back
    return aside;
  }
  return std::nullopt;
}

std::optional<std::string> PosixDataDir::move_aside(std::string_view name) {
  if (!writable_ || !valid_name(name)) return std::nullopt;
  const std::string from = path_of(name);
  struct stat st {};
  // A missing file ends here, before numbered names are tried.
  if (::lstat(from.c_str(), &st) != 0) return std::nullopt;
  return rename_aside(from, name);
}

std::optional<std::string> PosixDataDir::copy_aside(std::string_view name, std::string_view bytes) {
  if (!writable_) return std::nullopt;
  std::string temp, failed_step;
  // The copy is complete and synced before it gets its final name, and the file called `name` is
  // not touched. An invalid name is refused inside write_temp.
  if (write_temp(name, bytes, temp, failed_step) != 0) return std::nullopt;
  auto aside = rename_aside(temp, name);
  // rename_aside leaves its source in place when it fails, so the temporary file has to be removed
  // here.
  if (!aside) ::unlink(temp.c_str());
  return aside;
}

void PosixDataDir::remove_stale_temporaries() {
  DIR* listing = ::opendir(dir_.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> removed;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    const std::optional<pid_t> owner = temporary_owner(name);
    // This process has written nothing yet, so a file of its pid is an older process's.
    if (!owner || (*owner != ::getpid() && running(*owner))) continue;
    const std::string path = path_of(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Only files really deleted are reported. emplace_back copies the name, because `name` points
    // into the entry that the next readdir may overwrite.
    if (::unlink(path.c_str()) == 0) removed.emplace_back(name);
  }
  ::closedir(listing);
  if (removed.empty()) return;
  std::string names;
  for (const std::string& name : removed) names += (names.empty() ? "" : ", ") + name;
  log_.line("data dir " + dir_ + ": removed " + std::to_string(removed.size()) + " temporary file" +
            (removed.size() == 1 ? "" : "s") + " left by a save that was cut short (" + names +
            ")");
}

std::string default_data_dir() {
  constexpr std::string_view kApp = "pauta";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return join(xdg, kApp);
  std::string home;
  if (const char* env_home = std::getenv("HOME"); env_home != nullptr && env_home[0] != '\0') {
    home = env_home;
  } else {
    // sysconf may answer -1 for "no fixed limit", hence the fallback size. Either size is only a
    // first try: the loop below doubles the buffer for as long as the entry does not fit.
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int err = 0;
    while ((err = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
           ERANGE) {
      buffer.resize(buffer.size() * 2);
    }
    // A user without an entry gives err 0 with `found` null, so both are tested. pw_dir points
    // into `buffer`, and the assignment copies it before the buffer goes away.
    if (err == 0 && found != nullptr && found->pw_dir != nullptr) home = found->pw_dir;
  }
  if (home.empty()) return {};
  return join(join(home, ".local/share"), kApp);
}

}  // namespace posix
