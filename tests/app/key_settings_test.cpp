// Whether the keys carry their octave: settings.json's key_octaves, on by default, and the
// environment variable PAUTA_OCTAVES over it; which note names they carry: its note_names.

#include "key_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/memory_data_dir.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"
#include "platform/posix/posix_assets.h"
#include "support/case_printer.h"
#include "support/temp_dir.h"

namespace {

using testsupport::PrintTo;

// A game whose bundled files hold only `file` as settings.json (none at all when absent).
struct SettingsGame {
  explicit SettingsGame(const std::optional<std::string>& file) {
    if (file) testsupport::put(dir.path() / "settings.json", *file);
  }
  // The console said nothing, or one line holding `complaint`.
  void expect_told(const char* complaint) const {
    if (complaint == nullptr) {
      EXPECT_TRUE(log.lines.empty()) << testing::PrintToString(log.lines);
    } else {
      ASSERT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
      EXPECT_NE(log.lines[0].find(complaint), std::string::npos) << log.lines[0];
    }
  }
  testsupport::TempDir dir;
  headless::RecordingAudio audio;
  headless::RecordingLog log;
  headless::MemoryDataDir data;
  const posix::PosixAssets files{dir.path().string()};
  engine::Runtime runtime{audio, log};
  game::Game game{runtime, data, files};
};

struct Case {
  const char* name;
  std::optional<std::string> file;  // settings.json, or none at all
  const char* env;                  // PAUTA_OCTAVES, or null when unset
  bool octaves;
  const char* complaint;  // a part of the one console line, or null for none
};

class KeySettings : public ::testing::TestWithParam<Case> {};

TEST_P(KeySettings, TheFileThenTheEnvironmentDecide) {
  const Case& c = GetParam();
  SettingsGame g(c.file);
  app::load_key_settings(g.game, c.env);
  EXPECT_EQ(g.game.settings.key_octave_labels, c.octaves);
  g.expect_told(c.complaint);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeySettings,
    ::testing::Values(
        Case{"NoFileMeansOctaves", std::nullopt, nullptr, true, nullptr},
        Case{"FileWithoutTheKeyMeansOctaves", R"({"pix_key": "a@b.c"})", nullptr, true, nullptr},
        Case{"FileTurnsThemOff", R"({"key_octaves": false})", nullptr, false, nullptr},
        Case{"FileTurnsThemOn", R"({"key_octaves": true})", nullptr, true, nullptr},
        Case{"ATextIsNoSwitch", R"({"key_octaves": "false"})", nullptr, true,
             "key_octaves is neither true nor false"},
        Case{"BrokenFileIsLeftToTheLinksReader", "{key_octaves: false", nullptr, true, nullptr},
        Case{"EnvironmentOffOverTheFile", R"({"key_octaves": true})", "0", false, nullptr},
        Case{"EnvironmentOnOverTheFile", R"({"key_octaves": false})", "1", true, nullptr},
        Case{"EmptyEnvironmentIsUnset", R"({"key_octaves": false})", "", false, nullptr},
        Case{"OtherEnvironmentValueIsToldAndLeftOut", R"({"key_octaves": false})", "yes", false,
             "PAUTA_OCTAVES takes 1"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct NamingCase {
  const char* name;
  const char* file;  // settings.json
  game::NoteNaming naming;
  const char* complaint;  // a part of the one console line, or null for none
};

class NoteNaming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(NoteNaming, SettingsJsonChoosesTheNames) {
  const NamingCase& c = GetParam();
  SettingsGame g(std::string(c.file));
  app::load_note_naming(g.game);
  EXPECT_EQ(g.game.settings.note_naming, c.naming);
  g.expect_told(c.complaint);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoteNaming,
    ::testing::Values(
        NamingCase{"AbsentIsTheLanguages", R"({"key_octaves": true})",
                   game::NoteNaming::language, nullptr},
        NamingCase{"EmptyIsTheLanguages", R"({"note_names": ""})", game::NoteNaming::language,
                   nullptr},
        NamingCase{"Solfege", R"({"note_names": "solfege"})", game::NoteNaming::solfege, nullptr},
        NamingCase{"Letters", R"({"note_names": "letters"})", game::NoteNaming::letters, nullptr},
        NamingCase{"AnUnknownNameIsTold", R"({"note_names": "Letters"})",
                   game::NoteNaming::language, "note_names takes \"solfege\""},
        NamingCase{"ANumberIsTold", R"({"note_names": 2})", game::NoteNaming::language,
                   "not 2;"}),
    [](const ::testing::TestParamInfo<NamingCase>& info) { return std::string(info.param.name); });

}  // namespace
