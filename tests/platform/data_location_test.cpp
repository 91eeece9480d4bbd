// Finding the bundled data folder from where the program lies.

#include "platform/posix/data_location.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(FindDataDir, TakesTheOverrideThenBesideTheProgramThenTheInstallPrefix) {
  testsupport::TempDir dir;
  const fs::path root = fs::canonical(dir.path());
  // root/build: a build tree with data/ linked beside the program.
  fs::create_directories(root / "build/data/levels");
  // root/usr/bin and root/usr/share/pauta: an installed program.
  fs::create_directories(root / "usr/bin");
  fs::create_directories(root / "usr/share/pauta/levels");
  // root/both: data beside the program wins over an install prefix.
  fs::create_directories(root / "both/bin/data/levels");
  fs::create_directories(root / "both/share/pauta/levels");
  // root/empty/bin: a data/ that holds no levels is not the data.
  fs::create_directories(root / "empty/bin/data");
  struct Case {
    const char* override_dir;
    fs::path exe_dir;
    std::string expected;
  };
  const Case cases[] = {
      {"/somewhere/data", root / "build", "/somewhere/data"},
      {"", root / "build", (root / "build/data").string()},
      {nullptr, root / "usr/bin", (root / "usr/share/pauta").string()},
      {nullptr, root / "both/bin", (root / "both/bin/data").string()},
      {nullptr, root / "empty/bin", ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe_dir.string());
    EXPECT_EQ(posix::find_data_dir(c.override_dir, c.exe_dir.string()), c.expected);
  }
}

TEST(ExecutableDir, IsTheFolderOfThisTestProgram) {
  const std::string dir = posix::executable_dir();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(fs::exists(fs::path(dir) / "platform_tests"));
}

}  // namespace
