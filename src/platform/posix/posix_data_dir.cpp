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

namespace posix {
namespace {

// Plain file names only: anything that could leave the directory is refused.
bool valid_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string errno_text(int err) {
  return std::generic_category().message(err);
}

std::string join(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

// mkdir -p; components it creates get mode 0700. Returns 0 or the errno of the failing step.
int make_dirs(const std::string& dir) {
  if (dir.empty()) return ENOENT;
  std::size_t pos = 0;
  do {
    pos = dir.find('/', pos + 1);
    const std::string prefix = dir.substr(0, pos);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  } while (pos != std::string::npos);
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// Writes all of `bytes`, retrying short writes and interrupted calls. Returns 0 or an errno.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int fsync_retrying(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Makes a rename inside `dir` survive a crash. Returns 0 or an errno.
int sync_dir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = fsync_retrying(fd);
  if (err == EINVAL) err = 0;  // this file system cannot sync directories; nothing more to do
  ::close(fd);
  return err;
}

// Renames without replacing an existing `to`: fails with EEXIST instead.
int rename_no_replace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // The file system lacks the flag: a hard link fails with EEXIST just the same.
  if (::link(from.c_str(), to.c_str()) != 0) {
    if (errno != EPERM && errno != ENOSYS) return errno;
    // Nor links (the browser's file system): one process owns the folder, so look, then rename.
    if (::access(to.c_str(), F_OK) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  if (::unlink(from.c_str()) != 0) {
    const int err = errno;
    ::unlink(to.c_str());
    return err;
  }
  return 0;
}

// The process that wrote a temporary file named NAME.tmp-PID-N, as write_temp names them.
std::optional<pid_t> temporary_owner(std::string_view name) {
  constexpr std::string_view kMark = ".tmp-";
  const std::size_t at = name.rfind(kMark);
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  const std::string_view numbers = name.substr(at + kMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto decimal = [](std::string_view digits, long long& value) {
    const char* end = digits.data() + digits.size();
    const auto [stop, err] = std::from_chars(digits.data(), end, value);
    return !digits.empty() && digits.front() != '-' && err == std::errc() && stop == end;
  };
  long long pid = 0, counter = 0;
  if (!decimal(numbers.substr(0, dash), pid) || !decimal(numbers.substr(dash + 1), counter) ||
      pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
    return std::nullopt;
  }
  return static_cast<pid_t>(pid);
}

// A process we may not signal still runs.
bool running(pid_t pid) {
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
  readable_ = ::faccessat(AT_FDCWD, dir_.c_str(), X_OK, AT_EACCESS) == 0;
  // Creating the directory is not enough: it may be read-only or on a full disk.
  constexpr std::string_view kProbe = ".pauta-probe";
  std::string failed_step;
  if (const int err = replace_file(kProbe, "ok", failed_step); err != 0) {
    log_.line("data dir " + dir_ + " cannot be written (" + failed_step + ": " + errno_text(err) +
              (readable_ ? "); the progress saved there is read, and new progress is kept in "
                           "memory only"
                         : "); progress is kept in memory only"));
    return;
  }
  ::unlink(path_of(kProbe).c_str());
  writable_ = true;
  remove_stale_temporaries();
}

std::string PosixDataDir::path_of(std::string_view name) const {
  return join(dir_, name);
}

bool PosixDataDir::exists(std::string_view name) const {
  if (!readable_ || !valid_name(name)) return false;
  struct stat st {};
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
  const std::string path = path_of(name);
  auto fail = [&result](Status status, std::string reason) {
    result.status = status;
    result.reason = std::move(reason);
    result.bytes.clear();
    return result;
  };
  // O_NONBLOCK so that a FIFO planted under this name cannot hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return result;
    return fail(Status::error, "open: " + errno_text(err));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(Status::error, "fstat: " + errno_text(err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(Status::error, "not a regular file");
  }
  const auto too_large = [&](std::uint64_t size) {
    return fail(Status::too_large,
                std::to_string(size) + " bytes, more than " + std::to_string(max_bytes));
  };
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
    ::close(fd);
    return too_large(static_cast<std::uint64_t>(st.st_size));
  }
  result.bytes.reserve(static_cast<std::size_t>(st.st_size));
  // The file may grow between fstat and read: stop one chunk past the limit at most.
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail(Status::error, "read: " + errno_text(err));
    }
    if (n == 0) break;
    result.bytes.append(chunk, static_cast<std::size_t>(n));
    if (result.bytes.size() > max_bytes) {
      ::close(fd);
      return too_large(result.bytes.size());
    }
  }
  ::close(fd);
  result.status = Status::ok;
  return result;
}

bool PosixDataDir::write(std::string_view name, std::string_view bytes) {
  if (!writable_) return false;
  std::string failed_step;
  if (const int err = replace_file(name, bytes, failed_step); err != 0) {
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
  const std::string target = path_of(name);
  int fd = -1;
  // Unique among this object's writes; the pid keeps apart two processes sharing the directory,
  // and tells the next start whether the writer still runs.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++temp_counter_);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    failed_step = "create " + temp;
    return errno;
  }
  const auto give_up = [&](std::string step, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    failed_step = std::move(step);
    return err;
  };
  if (const int err = write_all(fd, bytes); err != 0) return give_up("write " + temp, err);
  if (const int err = fsync_retrying(fd); err != 0) return give_up("fsync " + temp, err);
  const int closed = ::close(fd);
  fd = -1;
  // Linux closes the descriptor even when close is interrupted; a real error means lost data.
  if (closed != 0 && errno != EINTR) return give_up("close " + temp, errno);
  return 0;
}

int PosixDataDir::replace_file(std::string_view name, std::string_view bytes,
                               std::string& failed_step) {
  std::string temp;
  if (const int err = write_temp(name, bytes, temp, failed_step); err != 0) return err;
  const std::string target = path_of(name);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    failed_step = "rename to " + target;
    return err;
  }
  if (const int err = sync_dir(dir_); err != 0) {
    failed_step = "fsync " + dir_;
    return err;
  }
  return 0;
}

std::optional<std::string> PosixDataDir::rename_aside(const std::string& from,
                                                      std::string_view name) {
  // A bound only against a directory stuffed with broken files; never reached in practice.
  constexpr int kMaxBroken = 100000;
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
  if (::lstat(from.c_str(), &st) != 0) return std::nullopt;
  return rename_aside(from, name);
}

std::optional<std::string> PosixDataDir::copy_aside(std::string_view name, std::string_view bytes) {
  if (!writable_) return std::nullopt;
  std::string temp, failed_step;
  if (write_temp(name, bytes, temp, failed_step) != 0) return std::nullopt;
  auto aside = rename_aside(temp, name);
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
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int err = 0;
    while ((err = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
           ERANGE) {
      buffer.resize(buffer.size() * 2);
    }
    if (err == 0 && found != nullptr && found->pw_dir != nullptr) home = found->pw_dir;
  }
  if (home.empty()) return {};
  return join(join(home, ".local/share"), kApp);
}

}  // namespace posix
