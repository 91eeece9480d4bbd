#pragma once
// The game's texts in a language of the source tree's data/i18n/ ("pt_BR", "en"), read as the
// game reads them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/translations.h"
#include "platform/posix/file_io.h"

namespace testsupport {

inline content::Translations bundled_texts(const std::string& language) {
  const char* d = std::getenv("PAUTA_SOURCE_DIR");
  const std::string file = std::string(d ? d : ".") + "/data/i18n/" + language + ".po";
  const engine::ReadResult r = posix::read_whole_file(file, 16u << 20);
  EXPECT_EQ(r.status, engine::ReadResult::Status::ok) << file << ": " << r.reason;
  return content::Translations::parse(r.bytes);
}

}  // namespace testsupport
