#pragma once
// The scripted mode's language: one command per line, '#' starts a comment, blank lines are
// skipped. Parsing checks the form of every line (command, number and type of arguments); what
// the names refer to is checked against the game before anything runs (see runner.h).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct Command {
  enum class Kind {
    go_to,
    frames,
    seconds,
    stall,
    down,
    up,
    tap,
    call,
    set,
    autoplay,
    dump,
    list,
    screenshot,
    mic
  };
  int line = 0;
  Kind kind = Kind::dump;
  std::string target;             // screen, key, object name, OBJECT.MEMBER or file
  std::vector<std::string> args;  // remaining words (call arguments, set value)
  std::int64_t count = 0;         // frames
  double seconds = 0;             // seconds, stall
  bool on = false;                // autoplay
};

// A problem with a script, reported as "line N: what is wrong".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Parses a whole script; throws ScriptError at the first malformed line.
std::vector<Command> parse_script(const std::string& text);

// Whether the script plays sound into the microphone (`mic FILE`): only then has its run one.
bool uses_microphone(const std::vector<Command>& script);

// Whole-word numbers: the full text must be the number.
bool parse_int(const std::string& s, std::int64_t& out);
bool parse_real(const std::string& s, double& out);
// What parse_real takes, through strtod: for a standard library without floating-point
// from_chars.
bool parse_real_portably(const std::string& s, double& out);

}  // namespace app
