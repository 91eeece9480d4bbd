// The real program in its window, with SDL's offscreen video driver and its disk audio driver:
// what it draws and what it sounds, measured from its own screenshot and sound file.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;

constexpr int kRate = 48000;

// Runs pauta on a script in the window; returns its exit status.
int run_pauta(const TempDir& dir, const std::string& script, const std::string& extra_env = "",
              const std::string& screen = "cenas/area_de_teste") {
  const std::string script_path = (dir.path() / "script.pauta").string();
  std::ofstream(script_path) << script;
  const std::string bin = PAUTA_BIN_PATH;
  // One cache for the whole test build: the key sounds are rendered once.
  const std::string cache = PAUTA_TEST_CACHE_PATH;
  const std::string cmd =
      "cd '" + dir.path().string() + "' && SDL_VIDEODRIVER=offscreen " + "XDG_DATA_HOME='" +
      (dir.path() / "data").string() + "' " + "XDG_CACHE_HOME='" + cache + "' " + extra_env + " '" +
      bin + "' --screen " + screen + " --script '" + script_path + "' > out.txt 2> err.txt";
  return std::system(cmd.c_str());
}

struct Rgb {
  int r, g, b;
};

Rgb pixel(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
  const Rgb c{p[0], p[1], p[2]};
  SDL_FreeSurface(rgb);
  return c;
}

TEST(Window, AScreenshotShowsTheHeldKeysPressed) {
  TempDir dir;
  ASSERT_EQ(run_pauta(dir, "frames 20\ndown C4\ndown E4\nframes 10\nscreenshot shot.png\n",
                      "SDL_AUDIODRIVER=dummy"),
            0);
  SDL_Surface* shot = IMG_Load((dir.path() / "shot.png").string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  ASSERT_EQ(shot->w, 1280);
  ASSERT_EQ(shot->h, 720);
  // White keys are 1280 / 15 units wide from G3; C4 is the fourth, E4 the sixth, D4 between.
  auto key_colour = [&](int white_index) {
    return pixel(shot, static_cast<int>((white_index + 0.5) * 1280 / 15.0), 700);
  };
  const Rgb c4 = key_colour(3), d4 = key_colour(4), e4 = key_colour(5);
  SDL_FreeSurface(shot);
  // Pressed keys are amber (blue well below red); a free key is ivory (blue close to red).
  EXPECT_GT(c4.r - c4.b, 40) << c4.r << "," << c4.g << "," << c4.b;
  EXPECT_GT(e4.r - e4.b, 40);
  EXPECT_LT(d4.r - d4.b, 25) << d4.r << "," << d4.g << "," << d4.b;
}

// The frames a run presented, from the frame statistics it prints on leaving.
long presented_frames(const TempDir& dir) {
  std::ifstream err(dir.path() / "err.txt");
  const std::string all((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  const auto at = all.find(" presented)");
  if (at == std::string::npos) return -1;
  const auto open = all.rfind('(', at);
  return std::stol(all.substr(open + 1, at - open - 1));
}

TEST(Window, AScreenStandingStillPresentsNothingUntilSomethingMoves) {
  // Three seconds on the start screen: the first frame, and nothing after it.
  TempDir idle;
  constexpr const char* kEnv = "SDL_AUDIODRIVER=dummy PAUTA_FRAME_STATS=1";
  ASSERT_EQ(run_pauta(idle, "seconds 3\n", kEnv, "cenas/Cena_inicial"), 0);
  const long still = presented_frames(idle);
  EXPECT_GE(still, 1);
  EXPECT_LE(still, 3);
  // A level playing: after its count-in (four beats at 50 a minute) its staff moves every
  // frame, and every frame of it is presented.
  TempDir playing;
  ASSERT_EQ(run_pauta(playing,
                      "frames 30\ntap close_texto\nframes 1\nseconds 1\n"
                      "tap start_nivel/start\nseconds 7\n",
                      kEnv, "cenas/nivel1/nivel_1"),
            0);
  EXPECT_GE(presented_frames(playing), 120);  // of some 420 in those 7 s
}

// Mean square of the samples of one channel in [from, to) seconds.
double power(const std::vector<float>& stereo, double from, double to) {
  const auto a = static_cast<std::size_t>(std::max(0.0, from) * kRate);
  const auto b = std::min(stereo.size() / 2, static_cast<std::size_t>(to * kRate));
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += stereo[2 * i] * stereo[2 * i];
  return b > a ? sum / static_cast<double>(b - a) : 0;
}

// The strongest frequency between lo and hi Hz in [from, to) seconds: a Hann-windowed Goertzel
// scan in 0.05 Hz steps. (Autocorrelation reads a piano sharp: its partials are stretched.)
double fundamental(const std::vector<float>& stereo, double from, double to, double lo, double hi) {
  const auto a = static_cast<std::size_t>(from * kRate);
  const auto n = static_cast<std::size_t>((to - from) * kRate);
  std::vector<double> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double w =
        0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1));
    x[i] = stereo[2 * (a + i)] * w;
  }
  double best_f = lo, best_m = -1;
  for (double f = lo; f <= hi; f += 0.05) {
    const double k = 2 * std::cos(2 * M_PI * f / kRate);
    double s1 = 0, s2 = 0;
    for (double v : x) {
      const double s0 = v + k * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    const double m = s1 * s1 + s2 * s2 - k * s1 * s2;
    if (m > best_m) {
      best_m = m;
      best_f = f;
    }
  }
  return best_f;
}

// The stereo float samples the disk audio driver wrote.
std::vector<float> disk_sound(const TempDir& dir) {
  std::ifstream in(dir.path() / "sound.raw", std::ios::binary);
  std::vector<float> samples;
  float v = 0;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  return samples;
}

TEST(Window, HoldingC4SoundsMiddleCAndItFadesAfterTheRelease) {
  TempDir dir;
  ASSERT_EQ(run_pauta(dir, "frames 30\ndown C4\nseconds 1\nup C4\nseconds 1.6\n",
                      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.raw"),
            0);
  const std::vector<float> samples = disk_sound(dir);
  ASSERT_GT(samples.size(), 2u * kRate) << "the disk driver wrote too little";
  // The press is where the sound starts; the release comes 1 s of game time later.
  std::size_t onset = 0;
  while (onset < samples.size() / 2 && std::abs(samples[2 * onset]) < 1e-3f) ++onset;
  const double t_on = static_cast<double>(onset) / kRate;
  ASSERT_LT(t_on + 2.3, static_cast<double>(samples.size()) / 2 / kRate);
  const double f = fundamental(samples, t_on + 0.3, t_on + 0.9, 200, 320);
  EXPECT_NEAR(f, 261.63, 261.63 * 0.01);
  const double peak = power(samples, t_on, t_on + 0.2);
  const double after = power(samples, t_on + 1.0 + 1.05, t_on + 1.0 + 1.1);
  ASSERT_GT(peak, 0);
  EXPECT_LE(10 * std::log10(std::max(after, 1e-30) / peak), -60);
}

TEST(Window, ALevelPlaysItsAccompanimentAfterTheStart) {
  TempDir dir;
  // No key is ever pressed: whatever sounds after the start is the accompaniment.
  ASSERT_EQ(run_pauta(dir,
                      "frames 30\ntap close_texto\nframes 1\nseconds 1\n"
                      "tap start_nivel/start\nseconds 9\n",
                      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.raw", "cenas/nivel1/nivel_1"),
            0);
  const std::vector<float> samples = disk_sound(dir);
  const double seconds = static_cast<double>(samples.size()) / 2 / kRate;
  ASSERT_GT(seconds, 9.0) << "the disk driver wrote too little";
  EXPECT_LT(power(samples, 0, 1.0), 1e-10);  // before the start: silence
  const double db = 10 * std::log10(std::max(power(samples, seconds - 3, seconds), 1e-30));
  EXPECT_GT(db, -40) << "the accompaniment is not heard";
}

// Level 2's first note reaches the line about 9 s after the start; nothing is pressed. Without
// practice its music plays on over the last seconds; with practice the staff waits at that note
// and the music waits with it: silence.
TEST(Window, InPracticeTheMusicHoldsWhileTheStaffWaitsForAKey) {
  for (const bool practice : {false, true}) {
    SCOPED_TRACE(practice ? "practice" : "no practice");
    TempDir dir;
    const std::string script = std::string("frames 30\n") +
                               (practice ? "tap desativa_pratica\nframes 1\n" : "") +
                               "tap start_nivel/start\nseconds 15\n";
    ASSERT_EQ(run_pauta(dir, script, "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=sound.raw",
                        "cenas/nivel2/nivel_2"),
              0);
    const std::vector<float> samples = disk_sound(dir);
    const double seconds = static_cast<double>(samples.size()) / 2 / kRate;
    ASSERT_GT(seconds, 15.0) << "the disk driver wrote too little";
    const double db = 10 * std::log10(std::max(power(samples, seconds - 3.5, seconds), 1e-30));
    if (practice) {
      EXPECT_LT(db, -70) << "the music goes on while the staff waits";
    } else {
      EXPECT_GT(db, -40) << "the accompaniment is not heard";
    }
  }
}

}  // namespace
