// pauta: the game.
//   pauta                              opens the window on the first screen
//   pauta --script FILE                runs a script in the window, at real time
//   pauta --headless --script FILE     runs a script without a window or sound device
//         [--frame-rate HZ]            ... as a display of HZ frames a second would (60)
//   [--check-layout]                   with a script: checks the layout of every frame
// A script's `mic FILE.wav` plays the file into the microphone.
// FILE "-" reads standard input.

#include <malloc.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "file_microphone.h"
#include "script/runner.h"
#include "window_app.h"
#include "world.h"

namespace {

constexpr const char* kUsage =
    "usage: pauta [--headless] [--script FILE] [--screen SCREEN]\n"
    "  without arguments: the game in its window\n"
    "  --script FILE      runs a script (FILE - reads standard input)\n"
    "  --headless         without a window or sound device (needs --script)\n"
    "  --frame-rate HZ    headless frames a second, as a display of that rate (60)\n"
    "  --screen SCREEN    opens that screen first (cenas/nivel3/nivel_3)\n"
    "  --check-layout     checks every frame a script runs for texts cut or drawn over and\n"
    "                     touch targets that overlap; a fault stops the script (status 3)\n";

bool read_all(const std::string& path, std::string& out) {
  std::ostringstream s;
  if (path == "-") {
    s << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    s << in.rdbuf();
  }
  out = s.str();
  return true;
}

int run(bool headless, double frame_rate, const std::string& script_path, const std::string& first,
        bool check_layout) {
  std::vector<app::Command> script;
  if (!script_path.empty()) {
    std::string text;
    if (!read_all(script_path, text)) {
      std::cerr << "pauta: cannot read script " << script_path << '\n';
      return 1;
    }
    script = app::parse_script(text);
    app::ScriptRunner::check(script, first, !headless);
  }
  if (headless) {
    app::HeadlessWorld world(app::user_data_dir(), true);
    app::FileMicrophone microphone(world.runtime, app::uses_microphone(script));
    world.game.microfone.attach(microphone);
    app::HeadlessDriver driver(world.runtime, frame_rate);
    app::ScriptRunner runner(world.runtime, world.game, driver, std::cout);
    runner.set_microphone(&microphone);
    runner.check_layout_of_every_frame(check_layout);
    runner.run(script, first);
    return 0;
  }
  app::WindowApp window;
  if (script_path.empty()) {
    window.run(first);
  } else {
    app::ScriptRunner runner(window.runtime(), window.game(), window, std::cout);
    // A script that plays into the microphone has it instead of the capture device.
    std::unique_ptr<app::FileMicrophone> microphone;
    if (app::uses_microphone(script)) {
      microphone = std::make_unique<app::FileMicrophone>(window.runtime(), true);
      window.game().microfone.attach(*microphone);
      runner.set_microphone(microphone.get());
    }
    runner.check_layout_of_every_frame(check_layout);
    runner.run(script, first);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // glibc raises its mmap threshold to the largest block freed (up to 32 MB): after the first
  // accompaniment or texture goes, the next ones come from the heap and stay resident when
  // freed, and each worker thread keeps an arena of its own. A fixed threshold hands every
  // large block back at once; two arenas are plenty for the few threads that allocate.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_ARENA_MAX, 2);
  bool headless = false;
  bool check_layout = false;
  double frame_rate = 0;  // 0: not given
  std::string script;
  std::string first = game::kFirstScreen;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") {
      headless = true;
    } else if (a == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (a == "--frame-rate" && i + 1 < argc) {
      const std::string hz = argv[++i];
      if (!app::parse_real(hz, frame_rate) || frame_rate < 1 || frame_rate > 1000) {
        std::cerr << "pauta: --frame-rate takes frames a second from 1 to 1000, not '" << hz
                  << "'\n";
        return 2;
      }
    } else if (a == "--check-layout") {
      check_layout = true;
    } else if (a == "--screen" && i + 1 < argc) {
      first = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "pauta: unknown argument '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  if (headless && script.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  if (check_layout && script.empty()) {
    std::cerr << "pauta: --check-layout checks the frames of a script: give --script\n";
    return 2;
  }
  if (frame_rate > 0 && !headless) {
    std::cerr
        << "pauta: --frame-rate is for --headless runs; the window runs at the display's rate\n";
    return 2;
  }
  try {
    return run(headless, frame_rate > 0 ? frame_rate : app::kScriptFrameRate, script, first,
               check_layout);
  } catch (const app::ScriptError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const app::LayoutError& e) {
    std::cerr << e.what() << '\n';
    return 3;
  } catch (const std::runtime_error& e) {
    std::cerr << "pauta: " << e.what() << '\n';
    return 1;
  }
}
