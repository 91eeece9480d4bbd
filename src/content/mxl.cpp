#include "content/mxl.h"

#include <zip.h>

#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace content {

namespace {

constexpr std::size_t kMaxContainerBytes = 64 * 1024;
constexpr zip_int64_t kMaxEntries = 10000;  // a score and its pictures; more is no score file

using Kind = MxlError::Kind;

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
struct EntryCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

Archive open_archive(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The buffer stays ours: libzip reads it in place and frees nothing (freep 0).
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) {
    const std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw MxlError(Kind::broken, "not a zip archive: " + why);
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) {
    zip_source_free(source);
    const std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw MxlError(Kind::broken, "not a zip archive: " + why);
  }
  zip_error_fini(&error);
  return Archive(archive);
}

// Reads entry `name` whole, refusing more than max_bytes however the archive describes it.
std::string read_entry(zip_t* archive, const std::string& name, std::size_t max_bytes) {
  const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
  if (index < 0) throw MxlError(Kind::broken, "the archive has no " + name);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
      (st.valid & ZIP_STAT_SIZE) != 0 && st.size > max_bytes) {
    throw MxlError(Kind::too_large, name + " unpacks to " + std::to_string(st.size) +
                                        " bytes, more than " + std::to_string(max_bytes));
  }
  std::unique_ptr<zip_file_t, EntryCloser> file(
      zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
  if (!file) {
    throw MxlError(Kind::broken, name + ": " + zip_strerror(archive));
  }
  std::string out;
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), chunk.data(), chunk.size());
    if (n < 0) throw MxlError(Kind::broken, name + ": " + zip_file_strerror(file.get()));
    if (n == 0) break;
    out.append(chunk.data(), static_cast<std::size_t>(n));
    if (out.size() > max_bytes) {
      throw MxlError(Kind::too_large,
                     name + " unpacks to more than " + std::to_string(max_bytes) + " bytes");
    }
  }
  return out;
}

// The first rootfile of container.xml; a MusicXML rootfile is preferred to other kinds.
std::string root_file(zip_t* archive) {
  const std::string container = read_entry(archive, "META-INF/container.xml", kMaxContainerBytes);
  pugi::xml_document doc;
  if (!doc.load_buffer(container.data(), container.size())) {
    throw MxlError(Kind::broken, "META-INF/container.xml is not well-formed XML");
  }
  std::string first;
  for (const pugi::xml_node& r : doc.child("container").child("rootfiles").children("rootfile")) {
    const std::string path = r.attribute("full-path").value();
    if (path.empty()) continue;
    const std::string type = r.attribute("media-type").value();
    if (type.empty() || type == "application/vnd.recordare.musicxml+xml") return path;
    if (first.empty()) first = path;
  }
  if (first.empty()) throw MxlError(Kind::broken, "META-INF/container.xml names no root file");
  return first;
}

}  // namespace

std::string unpack_mxl(std::string_view archive_bytes, std::size_t max_xml_bytes) {
  const Archive archive = open_archive(archive_bytes);
  if (zip_get_num_entries(archive.get(), 0) > kMaxEntries) {
    throw MxlError(Kind::too_large, "more than " + std::to_string(kMaxEntries) + " files");
  }
  return read_entry(archive.get(), root_file(archive.get()), max_xml_bytes);
}

}  // namespace content
