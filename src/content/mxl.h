#pragma once
// Compressed MusicXML (.mxl): a zip archive whose META-INF/container.xml names the root score.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace content {

// Why an archive gives no score.
class MxlError : public std::runtime_error {
 public:
  enum class Kind { broken, too_large };
  MxlError(Kind kind, const std::string& what) : std::runtime_error(what), kind(kind) {}
  Kind kind;
};

// The root score's bytes. The archive's table and the score are read bounded: a score that
// unpacks to more than max_xml_bytes (a zip bomb, whatever its table claims) is too_large; an
// archive that does not open, lacks the container or its root file, or fails its CRC is broken.
std::string unpack_mxl(std::string_view archive, std::size_t max_xml_bytes);

}  // namespace content
