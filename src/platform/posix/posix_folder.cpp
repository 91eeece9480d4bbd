#include "platform/posix/posix_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace posix {

PosixFolder::PosixFolder(std::string dir, engine::Log& log) : files_(std::move(dir), log) {}

std::vector<std::string> PosixFolder::names() const {
  std::vector<std::string> out;
  DIR* d = ::opendir(files_.dir().c_str());
  if (d == nullptr) return out;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // stat, not the entry's type: file systems may leave it unknown, and a link to a file counts.
    struct stat st {};
    const std::string path = files_.path_of(name);
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) out.push_back(name);
  }
  ::closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

engine::ReadResult PosixFolder::read(std::string_view name, std::size_t max_bytes) const {
  return files_.read(name, max_bytes);
}

}  // namespace posix
