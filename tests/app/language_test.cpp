// Which language the game speaks: the locale as gettext reads it, the bundled .po files, the
// setting and the player's saved choice.

#include "language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/headless/memory_data_dir.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"
#include "platform/posix/posix_assets.h"
#include "support/game_fixture.h"
#include "support/temp_dir.h"

namespace {

using Env = std::map<std::string, std::string>;

app::GetEnv from(const Env& env) {
  return [env](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

struct LocaleCase {
  const char* name;
  Env env;
  std::vector<std::string> languages;
};

const LocaleCase kLocales[] = {
    {"nothing set", {}, {}},
    {"LANG", {{"LANG", "en_US.UTF-8"}}, {"en_US.UTF-8"}},
    {"LC_MESSAGES over LANG", {{"LANG", "pt_BR.UTF-8"}, {"LC_MESSAGES", "en_GB"}}, {"en_GB"}},
    {"LC_ALL over both",
     {{"LANG", "pt_BR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "en_US.UTF-8"}},
     {"en_US.UTF-8"}},
    {"an empty one is not set", {{"LC_ALL", ""}, {"LANG", "en_US"}}, {"en_US"}},
    {"LANGUAGE's list first",
     {{"LANGUAGE", "fr:en::de"}, {"LANG", "pt_BR.UTF-8"}},
     {"fr", "en", "de", "pt_BR.UTF-8"}},
    {"LANGUAGE ignored in the C locale", {{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, {}},
    {"LANGUAGE ignored with no locale", {{"LANGUAGE", "en"}}, {}},
    {"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "en_US"}}, {}},
};

TEST(Locale, LanguagesComeInGettextsOrder) {
  for (const LocaleCase& c : kLocales) {
    EXPECT_EQ(app::locale_languages(from(c.env)), c.languages) << c.name;
  }
}

struct PickCase {
  std::vector<std::string> requests;
  const char* picked;
  bool told;  // one console line: a request passed over for want of texts
};

const PickCase kPicks[] = {
    {{}, "pt_BR", false},
    {{"en_US.UTF-8"}, "en", false},
    {{"en_GB.ISO-8859-1@euro"}, "en", false},
    {{"pt_BR.UTF-8"}, "pt_BR", false},
    {{"pt_PT.UTF-8"}, "pt_BR", false},  // a file of its language
    {{"fr_FR.UTF-8", "en"}, "en", true},
    {{"fr_FR.UTF-8", "de"}, "pt_BR", true},
};

TEST(Locale, TheFirstRequestWithTextsWinsAndPortugueseIsTheFallback) {
  for (const PickCase& c : kPicks) {
    headless::RecordingLog log;
    EXPECT_EQ(app::pick_language(c.requests, {"pt_BR", "en"}, log), c.picked)
        << testing::PrintToString(c.requests);
    EXPECT_EQ(log.lines.size(), c.told ? 1u : 0u) << testing::PrintToString(log.lines);
  }
}

TEST(Locale, TheBundledLanguagesArePortugueseThenEnglish) {
  EXPECT_EQ(app::bundled_languages(posix::PosixAssets(testsupport::source_dir() + "/data")),
            (std::vector<std::string>{"pt_BR", "en"}));
  EXPECT_EQ(app::bundled_languages(posix::PosixAssets("/nonexistent")),
            (std::vector<std::string>{"pt_BR"}));
}

class ConfigureLanguage : public testsupport::GameTest {
 protected:
  ConfigureLanguage() { game.assets = &source; }

  const posix::PosixAssets source{testsupport::source_dir() + "/data"};
};

TEST_F(ConfigureLanguage, TheLocaleGivesTheTexts) {
  app::configure_language(game, from({{"LANG", "en_US.UTF-8"}}));
  EXPECT_EQ(game.settings.language, "en");
  EXPECT_EQ(game.text("botao_comecar"), "Start");
  app::configure_language(game, from({{"LANG", "C.UTF-8"}}));
  EXPECT_EQ(game.text("botao_comecar"), "Começar");
  EXPECT_TRUE(log.lines.empty()) << testing::PrintToString(log.lines);
}

TEST_F(ConfigureLanguage, ALanguageWithoutTextsSpeaksPortugueseAndSaysSoOnce) {
  app::configure_language(game, from({{"LANG", "fr_FR.UTF-8"}}));
  EXPECT_EQ(game.settings.language, "pt_BR");
  EXPECT_EQ(game.text("botao_comecar"), "Começar");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("fr_FR.UTF-8"), std::string::npos) << log.lines[0];
}

TEST_F(ConfigureLanguage, ThePlayersChoiceWinsOverTheLocale) {
  game.choose_language("en");
  game::Game next_start(runtime, data, source);  // reads the choice from the same data directory
  app::configure_language(next_start, from({{"LANG", "pt_BR.UTF-8"}}));
  EXPECT_EQ(next_start.settings.language, "en");
  EXPECT_EQ(next_start.text("botao_sair"), "Quit");
}

// settings.json's "language" stands between the player's choice and the locale; "" leaves the
// choice to the locale.
TEST_F(ConfigureLanguage, TheSettingsLanguageComesBeforeTheLocale) {
  struct Case {
    const char* setting;
    const char* language;
    std::size_t lines;
  };
  for (const Case& c : {Case{"\"en\"", "en", 0}, Case{"\"\"", "pt_BR", 0},
                        Case{"\"fr\"", "pt_BR", 1}, Case{"7", "pt_BR", 1}}) {
    testsupport::TempDir dir;
    std::filesystem::copy(testsupport::source_dir() + "/data/i18n", dir.path() / "i18n");
    testsupport::put(dir.path() / "settings.json",
                     std::string("{\"language\": ") + c.setting + "}");
    const posix::PosixAssets files{dir.path().string()};
    game.assets = &files;
    log.lines.clear();
    app::configure_language(game, from({{"LANG", "pt_BR.UTF-8"}}));
    EXPECT_EQ(game.settings.language, c.language) << c.setting;
    EXPECT_EQ(log.lines.size(), c.lines) << c.setting << testing::PrintToString(log.lines);
    game.assets = &source;
  }
}

}  // namespace
