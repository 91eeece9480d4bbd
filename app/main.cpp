// pauta: the game. `pauta --headless --script FILE` runs a script against the real game without a
// window or a sound device (FILE "-" reads standard input).

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "script/runner.h"
#include "world.h"

namespace {

constexpr const char* kUsage =
    "usage: pauta --headless --script FILE\n"
    "  runs a script against the game without a window (FILE - reads standard input)\n";

bool read_all(const std::string& path, std::string& out) {
  if (path == "-") {
    std::ostringstream s;
    s << std::cin.rdbuf();
    out = s.str();
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

int run_script(const std::string& path) {
  std::string text;
  if (!read_all(path, text)) {
    std::cerr << "pauta: cannot read script " << path << '\n';
    return 1;
  }
  try {
    const auto script = app::parse_script(text);
    app::ScriptRunner::check(script, game::kFirstScreen);
    app::HeadlessWorld world(app::user_data_dir(), true);
    app::ScriptRunner runner(world, std::cout);
    runner.run(script, game::kFirstScreen);
  } catch (const app::ScriptError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") {
      headless = true;
    } else if (a == "--script" && i + 1 < argc) {
      script = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "pauta: unknown argument '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  if (!headless || script.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  return run_script(script);
}
