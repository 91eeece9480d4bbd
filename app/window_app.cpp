#include "window_app.h"

#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "audio/key_recordings.h"
#include "game/piano/sounding_keyboard.h"
#include "game/play/pitch_table.h"

namespace app {

namespace {

constexpr double kMaxFrameTime = 0.25;  // seconds: a longer stall counts as this much
constexpr double kFrameBudget = 1.0 / 60;

bool env_on(const char* name) {
  const char* v = std::getenv(name);
  return v && std::string(v) == "1";
}

std::vector<audio::KeySound> keyboard_sounds() {
  std::vector<audio::KeySound> keys;
  for (int i = 0; i < game::kPitchCount; ++i) {
    keys.push_back({game::piano_sound(i), game::kPitches[i].midi});
  }
  return keys;
}

}  // namespace

WindowApp::WindowApp()
    : music_(audio::default_cache_dir(), std::string(audio::kDefaultSoundfont)),
      data_(std::make_unique<posix::PosixDataDir>(posix::default_data_dir(), log_)),
      runtime_(mixer_, log_),
      game_(runtime_, *data_),
      window_("Pauta", data_dir() + "/art", log_),
      device_([this](float* out, int frames) { mixer_.render(out, frames); }, log_),
      input_(runtime_, window_),
      midi_(log_),
      debug_(env_on("PAUTA_DEBUG")) {
  const auto keys = keyboard_sounds();
  for (auto& [name, pcm] : audio::load_or_render_sounds(
           keys, audio::default_cache_dir(), std::string(audio::kDefaultSoundfont), log_)) {
    mixer_.add_sound(name, pcm);
  }
  configure(game_);
  game_.settings.key_octave_labels = env_on("PAUTA_OCTAVES");
  for (int i = 0; i < game::kPitchCount; ++i) {
    game_.settings.computer_keys[i] = sdl::computer_key_label(i);
  }
  game::register_screens(game_);
  last_counter_ = SDL_GetPerformanceCounter();
}

WindowApp::~WindowApp() {
  // The screen refers to the process-wide objects: it goes first.
  runtime_.screens().discard_current();
}

void WindowApp::run(const std::string& first_screen) {
  runtime_.screens().change_to(first_screen);
  runtime_.screens().apply_pending();
  while (!quit_) frame();
}

double WindowApp::frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (input_.handle(e).quit_requested) quit_ = true;
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  for (const sdl::MidiKey& k : midi_.poll(static_cast<double>(now) / freq)) {
    runtime_.push_input(engine::KeyInput{k.pitch, k.down, engine::kMidiKeys});
  }
  double dt = static_cast<double>(now - last_counter_) / freq;
  last_counter_ = now;
  dt = std::min(dt, kMaxFrameTime);
  frame_times_[frame_index_++ % frame_times_.size()] = dt;

  if (!device_.open()) {
    // No sound card: the mixer still runs, into nothing, so its voices end and its queue drains.
    const auto frames = static_cast<std::size_t>(dt * audio::Mixer::kSampleRate);
    silent_out_.resize(2 * frames);
    if (frames > 0) mixer_.render(silent_out_.data(), static_cast<int>(frames));
  }
  window_.begin_frame();
  runtime_.run_frame(dt, &window_.canvas());
  if (debug_) draw_debug_overlay();
  window_.present();

  if (!window_.vsync()) {
    // No vsync (an offscreen driver): keep to 60 frames a second instead of spinning.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < kFrameBudget) SDL_Delay(static_cast<Uint32>((kFrameBudget - spent) * 1000));
  }
  return dt;
}

void WindowApp::draw_debug_overlay() {
  const std::size_t n = std::min(frame_index_, frame_times_.size());
  const double mean =
      n ? std::accumulate(frame_times_.begin(), frame_times_.begin() + n, 0.0) / n : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms  %.0f fps", mean * 1000, mean > 0 ? 1 / mean : 0);
  auto& c = window_.canvas();
  c.rect({1130, 4, 146, 26}, engine::Color{0, 0, 0, 0.55f});
  c.text(text,
         engine::TextDraw{
             {1270, 23}, 16, engine::Color::white(), engine::Align::right, engine::Font::text});
}

bool WindowApp::screenshot(const std::string& png_path) {
  // Draw the current state again, without advancing it, and read it back before presenting.
  window_.begin_frame();
  runtime_.draw(window_.canvas());
  return window_.screenshot(png_path);
}

}  // namespace app
