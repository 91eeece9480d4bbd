// The real program, headless, played by microphone: the switch turned on from the main screen's
// panel, a WAVE file of a dó4 played into the microphone in the test area, its key held while it
// sounds and let go after; and the choice kept for the next start.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "e2e/walk_support.h"
#include "support/temp_dir.h"

namespace {

using e2e::run_walk;
using testsupport::TempDir;

void put_le(std::ofstream& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// 0.2 s of silence, then `seconds` of a dó4 (261.6 Hz with two overtones): 16-bit mono, 48 kHz.
std::string write_do4(const TempDir& dir, double seconds) {
  const int rate = 48000;
  const auto frames = static_cast<std::uint32_t>((0.2 + seconds) * rate);
  const std::string path = (dir.path() / "do4.wav").string();
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put_le(out, 36 + 2 * frames, 4);
  out.write("WAVEfmt ", 8);
  put_le(out, 16, 4);
  put_le(out, 1, 2);  // PCM
  put_le(out, 1, 2);  // mono
  put_le(out, rate, 4);
  put_le(out, 2 * rate, 4);
  put_le(out, 2, 2);
  put_le(out, 16, 2);
  out.write("data", 4);
  put_le(out, 2 * frames, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    double s = 0;
    if (i >= std::uint32_t(0.2 * rate)) {
      for (int h = 1; h <= 3; ++h) s += std::sin(2 * 3.14159265358979 * 261.63 * h * i / rate) / h;
    }
    put_le(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(6000 * s)), 2);
  }
  return path;
}

std::string write_script(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = (dir.path() / name).string();
  std::ofstream(path) << text;
  return path;
}

const char* kOpenThePanel =
    "tap IniciarApp\nseconds 2\ntap fechar_lgpd\nseconds 1\ntap microfone\nframes 1\n";

TEST(MicrophoneWalk, ANotePlayedIntoTheMicrophoneHoldsItsKeyAndTheSwitchIsKept) {
  TempDir dir;
  const std::string wav = write_do4(dir, 1.5);
  const auto run = run_walk(
      dir, write_script(dir, "play.pauta",
                        std::string(kOpenThePanel) +
                            "tap ligar_microfone\nframes 1\ndump estado\ntap fechar_microfone\n"
                            "tap extras/level1\nseconds 1.5\ndump\nmic " +
                            wav +
                            "\nseconds 0.6\ndump C4_DOWN\ndump E4_DOWN\nseconds 1.5\n"
                            "dump C4_DOWN\n"));
  ASSERT_EQ(run.status, 0) << run.console;
  ASSERT_EQ(run.dumps.size(), 5u) << run.console;
  EXPECT_EQ(run.dumps[0]["text"], "Ouvindo: arquivo");
  EXPECT_EQ(run.dumps[1]["screen"], "cenas/area_de_teste");
  EXPECT_EQ(run.dumps[2]["visible"], true) << "dó4 is held while it sounds";
  EXPECT_EQ(run.dumps[3]["visible"], false);
  EXPECT_EQ(run.dumps[4]["visible"], false) << "and let go when it ends";
  const std::string saved = testsupport::slurp(dir.path() / "data" / "pauta" / "ajustes1.save");
  EXPECT_NE(saved.find("\"microfone\": 1"), std::string::npos) << saved;

  // The next start keeps the choice; this run has no microphone, and says so once.
  const auto next = run_walk(
      dir, write_script(dir, "next.pauta",
                        std::string(kOpenThePanel) + "dump estado\ndump desligar_microfone\n"));
  ASSERT_EQ(next.status, 0) << next.console;
  ASSERT_EQ(next.dumps.size(), 2u) << next.console;
  EXPECT_EQ(next.dumps[0]["text"], "Nenhum microfone encontrado.");
  EXPECT_EQ(next.dumps[1]["visible"], true) << "the switch stands on";
  EXPECT_NE(next.console.find("no microphone:"), std::string::npos) << next.console;
}

}  // namespace
