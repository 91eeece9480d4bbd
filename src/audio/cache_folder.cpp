#include "audio/cache_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace audio {

namespace fs = std::filesystem;

namespace {

// Bump when a change to the rendering code changes what it produces, so old cache files go.
constexpr int kRenderVersion = 1;

// Letters, digits and '-' stay, '/' becomes '_', anything else is escaped as %xx: different
// sound names never share a file-name prefix.
std::string file_safe(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') {
      out.push_back(c);
    } else if (c == '/') {
      out.push_back('_');
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02x", u);
      out += hex;
    }
  }
  return out;
}

// 64-bit FNV-1a: stable across runs and builds, unlike std::hash.
std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

// The kinds of file the cache has written, in this version or an earlier one.
bool is_cache_file(const std::string& name) {
  return !name.starts_with(".") &&
         (name.ends_with(".wav") || name.ends_with(".ogg") || name.ends_with(".rgba"));
}

}  // namespace

std::string cache_file_name(std::string_view sound, std::string_view recipe,
                            const SoundfontStamp& stamp, std::string_view extension) {
  std::ostringstream key;
  key << "v" << stamp.render_version << '\n'
      << stamp.path << '\n'
      << stamp.size << '\n'
      << stamp.modified << '\n'
      << sound << '\n'
      << recipe;
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(key.str())));
  return file_safe(sound) + "." + hash + std::string(extension);
}

fs::path cache_dir_for(const char* xdg_cache_home, const char* home) {
  // The XDG rule: a relative XDG_CACHE_HOME is to be ignored.
  if (xdg_cache_home != nullptr && xdg_cache_home[0] == '/')
    return fs::path(xdg_cache_home) / "pauta";
  if (home != nullptr && home[0] != '\0') return fs::path(home) / ".cache" / "pauta";
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  return (ec ? fs::path("/tmp") : temp) / "pauta-cache";
}

fs::path default_cache_dir() {
  return cache_dir_for(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

// Temporary files are left alone: another instance of the game may be writing one right now.
void remove_stale_cache_files(const fs::path& dir, std::string_view sound,
                              const std::string& keep) {
  const std::string prefix = file_safe(sound) + ".";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name != keep && name.starts_with(prefix) && is_cache_file(name)) {
      fs::remove(entry.path(), ec);
    }
  }
}

std::optional<SoundfontStamp> stamp_of(const fs::path& soundfont) {
  std::error_code ec;
  if (!fs::is_regular_file(soundfont, ec)) return std::nullopt;
  SoundfontStamp stamp;
  stamp.render_version = kRenderVersion;
  stamp.path = fs::absolute(soundfont, ec).string();
  stamp.size = fs::file_size(soundfont, ec);
  stamp.modified = fs::last_write_time(soundfont, ec).time_since_epoch().count();
  return stamp;
}

bool write_file_atomically(const fs::path& path, std::string_view bytes, std::string& error) {
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = "cannot create a file in " + path.parent_path().string() + ": " + std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (written != bytes.size() || !closed) {
    error = "cannot write " + temp + ": " +
            std::strerror(written != bytes.size() ? write_errno : errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + temp + " to " + path.string() + ": " + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0 || !in.seekg(0)) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

void mark_used(const fs::path& path) {
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
}

std::uintmax_t trim_cache_folder(const fs::path& dir, std::uintmax_t cap_bytes,
                                 const std::function<bool(const std::string& name)>& in_use) {
  struct Entry {
    fs::path path;
    std::uintmax_t size;
    fs::file_time_type used;
  };
  std::vector<Entry> files;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    std::error_code e;
    if (!entry.is_regular_file(e)) continue;
    const std::uintmax_t size = entry.file_size(e);
    if (e) continue;
    total += size;
    const std::string name = entry.path().filename().string();
    if (!is_cache_file(name) || in_use(name)) continue;
    const fs::file_time_type used = entry.last_write_time(e);
    if (!e) files.push_back({entry.path(), size, used});
  }
  if (total <= cap_bytes) return total;
  std::sort(files.begin(), files.end(),
            [](const Entry& a, const Entry& b) { return a.used < b.used; });
  for (const Entry& f : files) {
    if (total <= cap_bytes) break;
    std::error_code e;
    if (fs::remove(f.path, e)) total -= f.size;
  }
  return total;
}

}  // namespace audio
