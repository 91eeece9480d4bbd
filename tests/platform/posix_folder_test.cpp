// The pieces' folder on disk: made when missing, its plain files listed by name (directories
// and FIFOs left out), each read whole within its bound.

#include "platform/posix/posix_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/recording_log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Status = engine::ReadResult::Status;

TEST(PosixFolder, IsMadeWhenMissingAndListsItsPlainFilesByName) {
  testsupport::TempDir dir;
  headless::RecordingLog log;
  const fs::path pecas = posix::pieces_dir((dir.path() / "pauta").string());
  posix::PosixFolder folder(pecas.string(), log);
  EXPECT_TRUE(fs::is_directory(pecas));
  EXPECT_EQ(folder.path(), pecas.string());
  EXPECT_TRUE(folder.names().empty());

  std::ofstream(pecas / "b.musicxml") << "<b/>";
  std::ofstream(pecas / "a.mxl") << "zip";
  fs::create_directory(pecas / "c.musicxml");  // a folder with a piece's name
  ASSERT_EQ(::mkfifo((pecas / "d.xml").c_str(), 0600), 0);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"a.mxl", "b.musicxml"}));

  const engine::ReadResult b = folder.read("b.musicxml", 100);
  EXPECT_EQ(b.status, Status::ok);
  EXPECT_EQ(b.bytes, "<b/>");
  EXPECT_EQ(folder.read("b.musicxml", 3).status, Status::too_large);
  EXPECT_EQ(folder.read("d.xml", 100).status, Status::error);  // never hangs on a FIFO
  EXPECT_EQ(folder.read("nada.xml", 100).status, Status::missing);
  EXPECT_EQ(folder.read("../pauta", 100).status, Status::error);
}

}  // namespace
