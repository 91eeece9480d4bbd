/*
 * Keeps cache entries as files in one folder and works out where that folder lies. Entries are
 * written through replace_file, so a reader finds a whole old entry or a whole new one. Only write
 * explains its failures; read and list answer with nothing, and remove and mark_used stay silent.
 * content_fingerprint uses such a cache as its memory, storing each hash under a name made from
 * the file's path, size and time.
 */
#include "platform/posix/posix_cache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/hash.h"
#include "platform/posix/file_io.h"

namespace posix {
namespace {

// Plain names only: nothing may leave the folder.
bool valid_name(std::string_view name) {
  // The length 2 is spelled out because a view of the bare literal would end before the NUL. A NUL
  // must be refused too, as c_str() would cut the path short there.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::int64_t nanoseconds(const timespec& t) {
  // Two seconds and 5 ns give 2'000'000'005; 64 bits hold such counts until the year 2262.
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

PosixCache::PosixCache(std::string dir) : dir_(std::move(dir)) {
  while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

std::optional<std::string> PosixCache::read(std::string_view name) const {
  if (!valid_name(name)) return std::nullopt;
  // In practice no limit, yet low enough that adding a 64 KiB chunk to the size in read_whole_file
  // cannot wrap around.
  engine::ReadResult r =
      read_whole_file(join(dir_, name), std::numeric_limits<std::size_t>::max() / 2);
  if (r.status != engine::ReadResult::Status::ok) return std::nullopt;
  return std::move(r.bytes);
}

bool PosixCache::write(std::string_view name, std::string_view bytes, std::string& error) {
  if (!valid_name(name)) {
    error = "invalid file name \"" + std::string(name) + "\"";
    return false;
  }
  if (const int err = make_dirs(dir_); err != 0) {
    error = "cannot create " + dir_ + ": " + errno_text(err);
    return false;
  }
  std::string failed_step;
  if (const int err = replace_file(dir_, name, bytes, failed_step); err != 0) {
    error = failed_step + ": " + errno_text(err);
    return false;
  }
  return true;
}

void PosixCache::remove(std::string_view name) {
  if (valid_name(name)) ::unlink(join(dir_, name).c_str());
}

void PosixCache::mark_used(std::string_view name) {
  // Null times set both access and modification time to now; the latter is what list reports.
  if (valid_name(name)) ::utimensat(AT_FDCWD, join(dir_, name).c_str(), nullptr, 0);
}

std::vector<engine::CacheEntry> PosixCache::list() const {
  std::vector<engine::CacheEntry> out;
  DIR* listing = ::opendir(dir_.c_str());
  if (listing == nullptr) return out;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    struct stat st {};
    // lstat does not follow links, so a link is left out even if it leads to a regular file. An
    // entry deleted since readdir fails here and is skipped as well.
    if (!valid_name(name) || ::lstat(join(dir_, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      continue;
    }
    out.push_back({name, static_cast<std::uintmax_t>(st.st_size), nanoseconds(st.st_mtim)});
  }
  ::closedir(listing);
  return out;
}

std::string cache_dir_for(const char* xdg_cache_home, const char* home) {
  // The XDG rule: a relative XDG_CACHE_HOME is to be ignored.
  if (xdg_cache_home != nullptr && xdg_cache_home[0] == '/') return join(xdg_cache_home, "pauta");
  // An empty HOME counts as unset. With "/home/u" the result is "/home/u/.cache/pauta".
  if (home != nullptr && home[0] != '\0') return join(join(home, ".cache"), "pauta");
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  return join(ec ? std::string("/tmp") : temp.string(), "pauta-cache");
}

std::string default_cache_dir() {
  return cache_dir_for(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

std::optional<std::string> content_fingerprint(const std::string& path, engine::Cache& memo) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  // Size and time are part of the name, so a changed file looks up a new entry and an outdated
  // hash is not found, with no need to delete it.
  const std::string memo_name =
      "fingerprint-" +
      engine::StableHash()
          .add(path)
          .add("\n" + std::to_string(st.st_size) + "\n" + std::to_string(nanoseconds(st.st_mtim)))
          .hex() +
      ".txt";
  // A hash is 16 digits long; an entry of another length is ignored and the file is hashed afresh.
  if (const auto known = memo.read(memo_name); known && known->size() == 16) return *known;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  engine::StableHash hash;
  std::string chunk(1 << 20, '\0');
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    hash.add(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
  }
  ::close(fd);
  std::string error;
  memo.write(memo_name, hash.hex(), error);  // without it the next start hashes again: no harm
  return hash.hex();
}

}  // namespace posix
