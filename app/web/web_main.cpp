// The game in the browser. The page (pre.js) turns its address's parameters into arguments:
//   ?script=TEXT   runs TEXT as a script (as `pauta --script`) in 1/60 s frames, then goes on
//   ?screen=NAME   opens that screen first (cenas/nivel3/nivel_3)
// Main thread: main() sets up the game and returns; the browser then calls frame() each frame.

#include <emscripten.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "script/runner.h"
#include "web_app.h"

namespace {

std::unique_ptr<app::WebApp> the_app;  // lives as long as the page

void frame() {
  the_app->frame();
}

// Tells the page (and its tests) how the script ended: "" when it ran to its end.
void report_script(const std::string& error) {
  EM_ASM({ window.pauta.scriptDone = UTF8ToString($0); }, error.c_str());
}

int run_script(const std::string& path, const std::string& first) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    const auto script = app::parse_script(text.str());
    app::ScriptRunner::check(script, first, true);
    app::ScriptRunner runner(the_app->runtime(), the_app->game(), *the_app, std::cout);
    // All at once: the page shows the frame the script ends on.
    EM_ASM({
      window.pauta.scriptStartMs = performance.now();
      window.pauta.scriptStartFrame = window.pauta.frames;
    });
    runner.run(script, first);
    EM_ASM({
      window.pauta.scriptEndMs = performance.now();
      window.pauta.scriptEndFrame = window.pauta.frames;
    });
    std::cout.flush();
    report_script("");
  } catch (const app::ScriptError& e) {
    std::cerr << e.what() << '\n';
    report_script(e.what());
    return 2;
  } catch (const std::exception& e) {
    // A file the script names that cannot be read, say: told to the page, not an abort.
    std::cerr << e.what() << '\n';
    report_script(e.what());
    return 1;
  }
  return 0;
}

}  // namespace

// For the page's tests: changes to a screen, as a script's `goto` does (at the end of the frame).
extern "C" EMSCRIPTEN_KEEPALIVE void pauta_goto(const char* screen) {
  if (the_app) the_app->runtime().screens().change_to(screen);
}

// Called by the page right after SDL has queued a touch, click or key (pre.js): runs a frame at
// once instead of at the next display frame, so a key sounds up to a frame sooner.
extern "C" EMSCRIPTEN_KEEPALIVE void pauta_input_frame() {
  if (the_app) the_app->frame();
}

// The keys' worklet is running (pre.js).
extern "C" EMSCRIPTEN_KEEPALIVE void pauta_keys_ready() {
  if (the_app) the_app->keys_ready();
}

// A Web MIDI message from the page (pre.js), read as the desktop reads RtMidi's.
extern "C" EMSCRIPTEN_KEEPALIVE void pauta_midi_message(int status, int data1, int data2) {
  if (the_app) the_app->midi_message(status, data1, data2);
}

int main(int argc, char** argv) {
  std::string script;
  std::string first = game::kFirstScreen;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--script") script = argv[i + 1];
    if (a == "--screen") first = argv[i + 1];
  }
  // The program has no folder of its own here: a script's probe game finds the packed data by this.
  setenv("PAUTA_DATA_DIR", app::kWebDataFolder, 1);
  try {
    the_app = std::make_unique<app::WebApp>(!script.empty());
  } catch (const std::runtime_error& e) {
    std::cerr << "pauta: " << e.what() << '\n';
    return 1;
  }
  int status = 0;
  if (script.empty()) {
    the_app->start(first);
  } else {
    status = run_script(script, first);
  }
  emscripten_set_main_loop(frame, 0, 0);
  return status;
}
