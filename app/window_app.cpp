#include "window_app.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numeric>

#include "audio/key_recordings.h"
#include "key_sounds.h"
#include "platform/posix/data_location.h"
#include "sound_store.h"
#include "window_game.h"

namespace app {

namespace {

constexpr double kMaxFrameTime = 0.25;  // seconds: a longer stall counts as this much
constexpr double kFrameBudget = 1.0 / 60;

bool env_on(const char* name) {
  const char* v = std::getenv(name);
  return v && std::string(v) == "1";
}

}  // namespace

WindowApp::WindowApp()
    : assets_(data_dir()),
      cache_(posix::default_cache_dir()),
      sounds_{cache_, &assets_, find_soundfont(posix::kSoundfontPath, cache_, assets_, log_)},
      music_(sounds_),
      data_(std::make_unique<posix::PosixDataDir>(posix::default_data_dir(), log_)),
      pieces_(posix::pieces_dir(data_->dir()), log_),
      runtime_(mixer_, log_),
      game_(runtime_, *data_, assets_),
      // The pictures' rasterised sizes are kept beside the sounds.
      window_("Pauta", assets_.dir() + "/art", log_, &cache_),
      device_([this](float* out, int frames) { mixer_.render(out, frames); }, log_),
      input_(runtime_, window_),
      // Called on a MIDI port's thread: a note-on sounds at the next audio period.
      midi_(log_, [this](int pitch) { mixer_.start_key(pitch); }),
      microphone_(log_),
      shown_(&window_.canvas()),
      drawing_(&window_.canvas()),
      debug_(env_on("PAUTA_DEBUG")),
      frame_stats_(env_on("PAUTA_FRAME_STATS")) {
  // Runs on the mixer's worker threads; the cache guards itself.
  mixer_.set_music_source(music_.source(), log_);
  game_.pieces.folder = &pieces_;
  set_up_windowed_game(game_, runtime_, system_,
                       [this] { game_.microfone.attach(microphone_); });
  runtime_.screens().entered.connect(lifetime_, [this](engine::Screen&) {
    // The mark: the first frame the new screen draws.
    heap_trim_.screen_entered(static_cast<std::int64_t>(frame_index_),
                              window_.canvas().frame() + 1);
  });
  last_counter_ = SDL_GetPerformanceCounter();
}

namespace {
// CPU time of the calling thread, in seconds.
double thread_cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

WindowApp::~WindowApp() {
  if (frame_stats_ && !frame_cpu_.empty()) {
    // The first second also rasterises every picture and text once: reported apart.
    const std::size_t warm = std::min<std::size_t>(60, frame_cpu_.size());
    const double first = *std::max_element(frame_cpu_.begin(), frame_cpu_.begin() + warm);
    std::vector<double> rest(frame_cpu_.begin() + warm, frame_cpu_.end());
    std::sort(rest.begin(), rest.end());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window_.renderer(), &info);
    std::fprintf(stderr, "renderer: %s\n", info.name ? info.name : "?");
    if (!rest.empty()) {
      std::fprintf(stderr,
                   "frames: %zu (%lld presented), CPU per frame (update and draw): median %.3f ms, "
                   "99th percentile %.3f ms, worst %.3f ms after the first second, worst %.3f ms "
                   "in it\n",
                   frame_cpu_.size(), static_cast<long long>(presented_),
                   rest[rest.size() / 2] * 1000, rest[rest.size() * 99 / 100] * 1000,
                   rest.back() * 1000, first * 1000);
    }
  }
  // The screen refers to the process-wide objects: it goes first.
  runtime_.screens().discard_current();
}

void WindowApp::run(const std::string& first_screen) {
  runtime_.screens().change_to(first_screen);
  runtime_.screens().apply_pending();
  while (!closed()) frame();
}

double WindowApp::frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Shown, uncovered, resized, moved to another display, or its renderer lost its textures:
    // what the window holds may no longer be the last frame.
    if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
        e.type == SDL_RENDER_DEVICE_RESET) {
      redraw_ = true;
    }
    if (!input_.handle(e).quit_requested) continue;
    // From the main screen on, a close request is not accepted by itself: the game may ask.
    if (system_.auto_accept_quit()) {
      quit_ = true;
    } else {
      runtime_.close_requested.raise();
    }
  }
  const Uint64 now = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  for (const sdl::MidiKey& k : midi_.poll(static_cast<double>(now) / freq)) {
    runtime_.push_input(engine::KeyInput{k.pitch, k.down, engine::kMidiKeys});
  }
  for (const audio::KeyChange& k : microphone_.poll()) {
    runtime_.push_input(engine::KeyInput{k.key, k.down, engine::kMicrophoneKeys});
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
  const double cpu0 = frame_stats_ ? thread_cpu_seconds() : 0;
  // The frame is drawn into a list first; only one that differs from the last reaches the
  // renderer. The fixed steps, the waits and the music go on either way.
  window_.update_scale();
  drawing_.clear();
  runtime_.run_frame(dt, &drawing_);
  if (debug_) draw_debug_overlay();
  // A renderer that keeps the last frame (the software one) redraws only where the two lists
  // differ; another one's back buffer holds nothing certain after a present: all of it.
  const engine::Rect whole = runtime_.visible_rect();
  std::optional<engine::Rect> area = whole;
  if (!redraw_) area = drawing_.changed_area(shown_, whole);
  if (area && !redraw_ && !window_.keeps_frame()) area = whole;
  const bool changed = area.has_value();
  if (changed) {
    if (*area == whole) {
      window_.begin_frame();
      drawing_.replay(window_.canvas());
    } else {
      window_.begin_frame(false);
      drawing_.replay(window_.canvas(), *area);
    }
    std::swap(shown_, drawing_);
    redraw_ = false;
  }
  if (frame_stats_) frame_cpu_.push_back(thread_cpu_seconds() - cpu0);
  if (changed) {
    window_.present();
    ++presented_;
  }
  if (!sounds_asked_) tell_first_frame();
  // The key sounds come after the first frame, on a worker: a key pressed before they are there
  // is silent.
  ask_for_key_sounds();
  // After the present: the textures of the screens left, and the heap's free pages behind them.
  if (const auto entered = heap_trim_.due(static_cast<std::int64_t>(frame_index_))) {
    const double before = frame_stats_ ? posix::resident_mb() : 0, t0 = thread_cpu_seconds();
    window_.canvas().drop_unused_since(*entered);
    posix::release_free_heap();
    if (frame_stats_) {
      std::fprintf(stderr, "heap trimmed: %.1f -> %.1f MB resident in %.2f ms\n", before,
                   posix::resident_mb(), (thread_cpu_seconds() - t0) * 1000);
    }
  }

  if (!changed || !window_.vsync()) {
    // Nothing presented, or no vsync (an offscreen driver, the software renderer): keep to 60
    // frames a second instead of spinning.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < kFrameBudget) SDL_Delay(static_cast<Uint32>((kFrameBudget - spent) * 1000));
  }
  return dt;
}

void WindowApp::tell_first_frame() {
  // PAUTA_LAUNCHED_NS: CLOCK_MONOTONIC in ns when a benchmark started the process.
  const char* launched = std::getenv("PAUTA_LAUNCHED_NS");
  if (!frame_stats_ || launched == nullptr) return;
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  const double now_ns = static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
  std::fprintf(stderr, "first frame presented %.1f ms after launch\n",
               (now_ns - std::strtod(launched, nullptr)) / 1e6);
}

void WindowApp::ask_for_key_sounds() {
  if (sounds_asked_) return;
  sounds_asked_ = true;
  const auto keys = keyboard_sounds();
  mixer_.prepare_sounds(audio::sound_names(keys), audio::sounds_source(keys, sounds_), log_);
}

void WindowApp::wait_for_key_sounds() {
  ask_for_key_sounds();
  if (!mixer_.sounds_pending()) return;
  mixer_.wait_for_sounds();
  last_counter_ = SDL_GetPerformanceCounter();
}

void WindowApp::stall(double seconds) {
  SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

void WindowApp::draw_debug_overlay() {
  const std::size_t n = std::min(frame_index_, frame_times_.size());
  const double mean =
      n ? std::accumulate(frame_times_.begin(), frame_times_.begin() + n, 0.0) / n : 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms  %.0f fps", mean * 1000, mean > 0 ? 1 / mean : 0);
  auto& c = drawing_;
  c.rect({1130, 4, 146, 26}, engine::Color{0, 0, 0, 0.55f});
  c.text(text,
         engine::TextDraw{
             {1270, 23}, 16, engine::Color::white(), engine::Align::right, engine::Font::text});
}

bool WindowApp::screenshot(const std::string& png_path) {
  // What the window shows: a renderer that keeps its frame holds it already, as the frames
  // redrawn in part have left it. Another one draws the current state again, without
  // advancing it, and it is read back before presenting.
  if (!window_.keeps_frame() || redraw_) {
    window_.begin_frame();
    runtime_.draw(window_.canvas());
    redraw_ = true;  // what the renderer holds now may not be the frame last shown
  }
  return window_.screenshot(png_path);
}

}  // namespace app
