/*
 * Finds, reads and lists files below one folder. exists, read and list put the name through
 * engine::valid_asset_name before they touch the disk, while where only joins the paths.
 */
#include "platform/posix/posix_assets.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/posix/file_io.h"

namespace posix {

PosixAssets::PosixAssets(std::string dir) : dir_(std::move(dir)) {
  while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

std::string PosixAssets::where(std::string_view name) const {
  return join(dir_, name);
}

bool PosixAssets::exists(std::string_view name) const {
  struct stat st {};
  return engine::valid_asset_name(name) && ::stat(where(name).c_str(), &st) == 0;
}

engine::ReadResult PosixAssets::read(std::string_view name, std::size_t max_bytes) const {
  if (!engine::valid_asset_name(name)) {
    engine::ReadResult r;
    r.status = engine::ReadResult::Status::error;
    r.reason = "invalid file name";
    return r;
  }
  return read_whole_file(where(name), max_bytes);
}

std::vector<std::string> PosixAssets::list(std::string_view folder) const {
  std::vector<std::string> out;
  if (!engine::valid_asset_name(folder)) return out;
  std::error_code ec;
  // Given `ec`, opening a missing or unreadable folder yields an empty range instead of an
  // exception.
  for (const auto& e : std::filesystem::directory_iterator(where(folder), ec)) {
    if (e.is_regular_file(ec)) out.push_back(e.path().filename().string());
  }
  // Directory order depends on the file system; sorting gives the same list everywhere.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace posix
