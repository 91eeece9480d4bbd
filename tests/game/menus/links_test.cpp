// The makers' addresses from a settings file in a temporary data directory: a good file is taken,
// a bad one writes one console line and keeps the built-in examples for what is wrong.

#include "game/menus/links.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/posix_assets.h"
#include "support/case_printer.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

using testsupport::PrintTo;

class LinksTest : public testsupport::GameTest {
 protected:
  LinksTest() { game.assets = &files; }
  void write(const std::string& json) { testsupport::put(dir.path() / "settings.json", json); }

  testsupport::TempDir dir;
  const posix::PosixAssets files{dir.path().string()};
  const game::Links examples{};
};

TEST_F(LinksTest, AGoodFileIsTakenQuietly) {
  write(R"({"pix_key": "doacoes@exemplo.org", "social_url": "https://exemplo.org/social",
            "privacy_url": "https://exemplo.org/privacidade", "outra": 3})");
  game::load_links(game);
  EXPECT_EQ(game.links.pix_key, "doacoes@exemplo.org");
  EXPECT_EQ(game.links.social_url, "https://exemplo.org/social");
  EXPECT_EQ(game.links.privacy_url, "https://exemplo.org/privacidade");
  EXPECT_TRUE(log.lines.empty());
}

struct BadCase {
  const char* name;
  const char* json;  // nullptr: no file at all
  bool pix_taken, social_taken, privacy_taken;
};

class BadSettings : public LinksTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSettings, WriteOneLineAndKeepTheExamplesForWhatIsWrong) {
  const BadCase& c = GetParam();
  if (c.json) write(c.json);
  game::load_links(game);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("settings.json"), std::string::npos) << log.lines[0];
  EXPECT_EQ(game.links.pix_key, c.pix_taken ? "doacoes@exemplo.org" : examples.pix_key);
  EXPECT_EQ(game.links.social_url,
            c.social_taken ? "https://exemplo.org/social" : examples.social_url);
  EXPECT_EQ(game.links.privacy_url,
            c.privacy_taken ? "https://exemplo.org/privacidade" : examples.privacy_url);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSettings,
    ::testing::Values(
        BadCase{"missing", nullptr, false, false, false},
        BadCase{"not_json", R"({"pix_key": "doacoes@exemplo.org",)", false, false, false},
        BadCase{"empty_file", "", false, false, false},
        BadCase{"array", R"(["doacoes@exemplo.org", "https://exemplo.org/social"])", false, false,
                false},
        BadCase{"non_string_key",
                R"({"pix_key": 42, "social_url": "https://exemplo.org/social",
                    "privacy_url": "https://exemplo.org/privacidade"})",
                false, true, true},
        BadCase{"http_address",
                R"({"pix_key": "doacoes@exemplo.org", "social_url": "http://exemplo.org/social",
                    "privacy_url": "https://exemplo.org/privacidade"})",
                true, false, true},
        BadCase{"empty_key",
                R"({"pix_key": "", "social_url": "https://exemplo.org/social",
                    "privacy_url": "https://exemplo.org/privacidade"})",
                false, true, true},
        BadCase{"blank_key_and_address_with_a_space",
                R"({"pix_key": "  ", "social_url": "https://exemplo.org/social",
                    "privacy_url": "https://exemplo.org/priva cidade"})",
                false, true, false},
        BadCase{"scheme_without_host",
                R"({"pix_key": "doacoes@exemplo.org", "social_url": "https://",
                    "privacy_url": "https:///privacidade"})",
                true, false, false},
        BadCase{"address_missing",
                R"({"pix_key": "doacoes@exemplo.org", "social_url": "https://exemplo.org/social"})",
                true, true, false},
        BadCase{"address_not_a_text",
                R"({"pix_key": "doacoes@exemplo.org", "social_url": null,
                    "privacy_url": ["https://exemplo.org/privacidade"]})",
                true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinksTest, TheLineNamesEachValueThatWasRefused) {
  write(R"({"pix_key": "", "social_url": "ftp://exemplo.org", "privacy_url": 7})");
  game::load_links(game);
  ASSERT_EQ(log.lines.size(), 1u);
  for (const char* name : {"pix_key", "social_url", "privacy_url"}) {
    EXPECT_NE(log.lines[0].find(name), std::string::npos) << name;
  }
}

TEST_F(LinksTest, TheBundledSettingsFileIsGood) {
  // From ctest's environment, else from this file's place in the repository.
  const char* source = std::getenv("PAUTA_SOURCE_DIR");
  const std::filesystem::path repo =
      source != nullptr && *source != '\0'
          ? std::filesystem::path(source)
          : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
  const posix::PosixAssets bundled_data((repo / "data").string());
  game.assets = &bundled_data;
  game::load_links(game);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
  EXPECT_FALSE(game.links.pix_key.empty());
}

}  // namespace
