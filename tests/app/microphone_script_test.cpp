// Playing by microphone through the scripted mode, from the menus: the switch in the main screen's
// microphone panel, then lesson 1 sung note by note into the microphone (`mic FILE.wav`); and a
// run without a microphone, which says so once and plays on.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/mic_signals.h"
#include "audio/wav_file.h"
#include "script_support.h"
#include "support/temp_dir.h"

namespace {

using apptest::run_script;

// Lesson 1's two passes: dó ré mi fá fá mi ré dó, then dó mi ré fá mi dó fá ré.
const std::vector<int> kFirstPass = {60, 62, 64, 65, 65, 64, 62, 60};
const std::vector<int> kSecondPass = {60, 64, 62, 65, 64, 60, 65, 62};

// The notes sung one after another, each 0.4 s with a breath of 0.25 s after it.
std::string sung(const testsupport::TempDir& dir, const std::string& name,
                 const std::vector<int>& notes) {
  std::vector<float> x = mictest::silence(0.2);
  for (const int m : notes)
    x = mictest::then(mictest::then(x, mictest::vowel(m, 0.4)), mictest::silence(0.25));
  audio::Pcm pcm;
  pcm.channels = 1;
  pcm.samples = x;
  const std::string path = (dir.path() / name).string();
  testsupport::put(path, audio::encode_wav(pcm));
  return path;
}

const char* kToTheSwitch =
    "tap IniciarApp\nseconds 2\ntap fechar_lgpd\nseconds 1\ntap microfone\nframes 1\n"
    "dump estado\ntap ligar_microfone\nframes 1\ndump estado\ntap fechar_microfone\n";

TEST(MicrophoneScript, LessonOneSungIntoTheMicrophoneIsPerfect) {
  testsupport::TempDir dir;
  const std::string first = sung(dir, "primeira.wav", kFirstPass);
  const std::string second = sung(dir, "segunda.wav", kSecondPass);
  std::vector<std::string> console;
  const auto d = run_script(std::string(kToTheSwitch) +
                                "tap aprender_notas2\nseconds 2\ntap nivel_1/level_1\n"
                                "seconds 2.5\ntap start\nseconds 1\n"
                                "mic " +
                                first +
                                "\nseconds 6\ndump vamos_dificultar\nseconds 7\n"
                                "mic " +
                                second +
                                "\nseconds 6\nseconds 2.5\n"
                                "dump licao\ndump perfeito\n",
                            &console);
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0]["text"], "O microfone está desligado.");
  EXPECT_EQ(d[1]["text"], "Ouvindo: arquivo");
  EXPECT_EQ(d[2]["visible_in_tree"], true) << "the first pass went through";
  EXPECT_EQ(d[3]["erro"], 0);
  EXPECT_EQ(d[3]["inicio"], 2);
  EXPECT_EQ(d[4]["visible_in_tree"], true);
}

TEST(MicrophoneScript, WithTheSwitchOffTheLessonHearsNothing) {
  testsupport::TempDir dir;
  const std::string first = sung(dir, "primeira.wav", kFirstPass);
  const auto d = run_script(
      "tap IniciarApp\nseconds 2\ntap fechar_lgpd\nseconds 1\ntap aprender_notas2\nseconds 2\n"
      "tap nivel_1/level_1\nseconds 2.5\ntap start\nseconds 1\nmic " +
      first + "\nseconds 6\ndump licao\ndump vamos_dificultar\n");
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["erro"], 0);
  EXPECT_EQ(d[1]["visible_in_tree"], false) << "the first pass is still waiting for its keys";
}

TEST(MicrophoneScript, WithoutAMicrophoneTheSwitchSaysSoOnceAndTheGamePlaysOn) {
  std::vector<std::string> console;
  const auto d = run_script(std::string(kToTheSwitch) +
                                "goto cenas/nivel1/nivel_1\ntap close_texto\nframes 1\n"
                                "tap start_nivel/start\nautoplay on\nseconds 60\ndump\n",
                            &console);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[1]["text"], "Nenhum microfone encontrado.");
  EXPECT_EQ(std::count_if(console.begin(), console.end(),
                          [](const std::string& l) { return l.starts_with("no microphone"); }),
            1);
  EXPECT_EQ(d[2]["Global"]["savedata"]["level1"], 3);
}

TEST(MicrophoneScript, AFileThatIsNoWaveStopsTheScriptBeforeItRuns) {
  testsupport::TempDir dir;
  const std::string path = (dir.path() / "nota.wav").string();
  testsupport::put(path, "not a wave");
  try {
    run_script("frames 1\nmic " + path + "\n");
    FAIL() << "the script ran";
  } catch (const app::ScriptError& e) {
    EXPECT_EQ(e.line(), 2);
    EXPECT_NE(std::string(e.what()).find("as a WAVE file"), std::string::npos) << e.what();
  }
}

}  // namespace
