#include "platform/posix/data_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace posix {
namespace {

bool is_dir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string executable_dir() {
  // Linux names the program's file here; elsewhere there is no portable way, and the caller
  // falls back on $PAUTA_DATA_DIR.
  std::vector<char> buffer(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
  std::string path(buffer.data(), static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string find_data_dir(const char* override_dir, const std::string& executable_dir) {
  if (override_dir != nullptr && override_dir[0] != '\0') return override_dir;
  if (executable_dir.empty()) return {};
  const std::string base = executable_dir == "/" ? "" : executable_dir;
  for (const std::string& candidate : {base + "/data", base + "/../share/pauta"}) {
    if (!is_dir(candidate + "/levels")) continue;
    // Without the "bin/.." the console lines name the files as a user would find them.
    char* resolved = ::realpath(candidate.c_str(), nullptr);
    if (resolved == nullptr) return candidate;
    std::string out(resolved);
    std::free(resolved);
    return out;
  }
  return {};
}

}  // namespace posix
