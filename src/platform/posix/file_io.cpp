/*
 * Reads and writes whole files with plain system calls and hands failures back as an errno or as a
 * status with a reason. A durable write runs in a fixed order: write_temp fills and syncs a new
 * file beside the target, a rename puts it in place, and sync_dir makes the changed directory
 * entry last. The two renames that refuse to replace work as a pair, the first falling through to
 * the second. Calls share no state but the counter behind the temporary names, which is atomic so
 * that threads can write at the same time.
 */
#include "platform/posix/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace posix {
namespace {

// Writes all of `bytes`, retrying short writes and interrupted calls. Returns 0 or an errno.
int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing from a non-empty buffer sets no errno and could repeat forever,
    // so it ends as EIO.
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

// Makes temporary names unique within this process, across threads (the cache writes from the
// mixer's workers); the pid in the name keeps processes apart.
std::atomic<std::uint64_t> temp_counter{0};

}  // namespace

std::string errno_text(int err) {
  return std::generic_category().message(err);
}

std::string join(std::string_view dir, std::string_view name) {
  std::string path(dir);
  // A `dir` ending in '/' gets no second one, so "/" and "a" give "/a"; an empty `dir` also gives
  // "/a".
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

int make_dirs(const std::string& dir) {
  if (dir.empty()) return ENOENT;
  std::size_t pos = 0;
  do {
    // Searching from pos + 1 passes over the leading '/'. For "/a/b" the first prefix is "/a";
    // then find returns npos and substr takes all of "/a/b".
    pos = dir.find('/', pos + 1);
    const std::string prefix = dir.substr(0, pos);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  } while (pos != std::string::npos);
  // EEXIST was accepted above for whatever bears the name, a plain file included, so the full path
  // is checked here. stat follows links, so a link to a directory passes.
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

engine::ReadResult read_whole_file(const std::string& path, std::size_t max_bytes) {
  using Status = engine::ReadResult::Status;
  engine::ReadResult result;
  // Clears the bytes as well, so that a failed read never hands out part of a file.
  auto fail = [&result](Status status, std::string reason) {
    result.status = status;
    result.reason = std::move(reason);
    result.bytes.clear();
    return result;
  };
  // O_NONBLOCK so that a FIFO planted under this name cannot hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // Saved at once, because later calls such as close may overwrite errno.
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
  result.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  // The file may grow between fstat and read: stop one chunk past the limit at most.
  for (;;) {
    // A full buffer must grow before the next read, since a read into no room returns 0 and would
    // pass for the end of the file. So a file of exactly st_size bytes gets one more read, which
    // confirms its end.
    if (got == result.bytes.size()) result.bytes.resize(got + 64 * 1024);
    const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail(Status::error, "read: " + errno_text(err));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got > max_bytes) {
      ::close(fd);
      return too_large(got);
    }
  }
  ::close(fd);
  // Cuts off the unused room of the last growth, or the rest of a file that shrank after fstat.
  result.bytes.resize(got);
  result.status = Status::ok;
  return result;
}

int write_temp(const std::string& dir, std::string_view name, std::string_view bytes,
               std::string& temp, std::string& failed_step) {
  const std::string target = join(dir, name);
  int fd = -1;
  // O_EXCL refuses a name already in use, for example one left by an earlier process with the same
  // pid, and the counter then supplies another. Errors other than EEXIST end the loop at once.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++temp_counter);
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
  // The content must be on disk before a caller renames the file; otherwise a crash could leave
  // the target name on an empty or partial file.
  if (const int err = fsync_retrying(fd); err != 0) return give_up("fsync " + temp, err);
  const int closed = ::close(fd);
  // Keeps give_up from closing the number again: another thread may have been given it for a file
  // of its own by then.
  fd = -1;
  // Linux closes the descriptor even when close is interrupted; a real error means lost data.
  if (closed != 0 && errno != EINTR) return give_up("close " + temp, errno);
  return 0;
}

int replace_file(const std::string& dir, std::string_view name, std::string_view bytes,
                 std::string& failed_step) {
  std::string temp;
  if (const int err = write_temp(dir, name, bytes, temp, failed_step); err != 0) return err;
  const std::string target = join(dir, name);
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    failed_step = "rename to " + target;
    return err;
  }
  // The new content already stands under the target name here, so an error means that it may not
  // survive a crash, not that the old file is still in place.
  if (const int err = sync_dir(dir); err != 0) {
    failed_step = "fsync " + dir;
    return err;
  }
  return 0;
}

int rename_no_replace(const std::string& from, const std::string& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // ENOSYS means a kernel without the call, EINVAL a file system that does not take the flag.
  // Other errors, EEXIST among them, are the final answer.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  return link_no_replace(from, to);
}

int link_no_replace(const std::string& from, const std::string& to) {
  // A hard link fails with EEXIST where `to` exists, as renameat2's flag does.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  // Between the two calls the file has both names. If the old one cannot be removed, the new one
  // is taken back, so that a failure leaves things as they were.
  if (::unlink(from.c_str()) != 0) {
    const int err = errno;
    ::unlink(to.c_str());
    return err;
  }
  return 0;
}

int sync_dir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int err = fsync_retrying(fd);
  if (err == EINVAL) err = 0;  // this file system cannot sync directories; nothing more to do
  ::close(fd);
  return err;
}

}  // namespace posix
