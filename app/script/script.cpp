/*
 * Turns script text into a list of commands, each checked for form. parse_script cuts the text
 * into lines and words and hands every line that has words to parse_line, which looks up the first
 * word in the table of forms, checks the argument count, then converts or checks what that kind of
 * command needs. The first bad line throws a ScriptError, so no partial list comes back. The
 * number parsers only return false and leave the message to their caller.
 */
#include "script/script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace app {

// from_chars stops at the first character it cannot use, so p == end is what refuses "12x". By
// then out already holds 12: a caller must not use it after false.
bool parse_int(const std::string& s, std::int64_t& out) {
  const char* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty();
}

bool parse_real_portably(const std::string& s, double& out) {
  // What from_chars refuses and strtod would take: leading space or '+', hexadecimal.
  const auto first = s.empty() ? '\0' : s[0];
  if (!(std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '.') ||
      s.find_first_of("xX") != std::string::npos) {
    return false;
  }
  // Together with the test above, this keeps out the words that strtod reads as numbers: "inf"
  // fails on its first letter, "-inf" here on its second.
  if (s.size() > 1 && first == '-' &&
      !(std::isdigit(static_cast<unsigned char>(s[1])) || s[1] == '.')) {
    return false;
  }
  // strtod reports a value out of range through errno and never clears it, so an ERANGE left from
  // earlier would refuse a good number.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);  // the program keeps the "C" locale
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parse_real(const std::string& s, double& out) {
#if defined(__cpp_lib_to_chars)
  const char* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, out);
  // from_chars also takes "inf" and "nan" as complete numbers, hence the last test.
  return ec == std::errc() && p == end && !s.empty() && std::isfinite(out);
#else
  // libc++ before 17 (Emscripten's) has no from_chars for floating point.
  return parse_real_portably(s, out);
#endif
}

namespace {

using Kind = Command::Kind;

struct Form {
  Kind kind;
  int min_args;  // words after the command
  int max_args;  // -1: any number
  const char* usage;
};

const std::map<std::string, Form>& forms() {
  static const std::map<std::string, Form> table{
      {"goto", {Kind::go_to, 1, 1, "goto SCREEN"}},
      {"frames", {Kind::frames, 1, 1, "frames N"}},
      {"seconds", {Kind::seconds, 1, 1, "seconds S"}},
      {"stall", {Kind::stall, 1, 1, "stall S"}},
      {"down", {Kind::down, 1, 1, "down KEY"}},
      {"up", {Kind::up, 1, 1, "up KEY"}},
      {"tap", {Kind::tap, 1, 1, "tap NAME"}},
      {"call", {Kind::call, 1, -1, "call OBJECT.OPERATION ARGS..."}},
      {"set", {Kind::set, 2, 2, "set OBJECT.FIELD VALUE"}},
      {"autoplay", {Kind::autoplay, 1, 1, "autoplay on|off"}},
      {"dump", {Kind::dump, 0, 1, "dump [NAME]"}},
      {"list", {Kind::list, 0, 0, "list"}},
      {"screenshot", {Kind::screenshot, 1, 1, "screenshot FILE.png"}},
      {"mic", {Kind::mic, 1, 1, "mic FILE.wav"}},
  };
  return table;
}

// Needs at least one word, as words[0] is read unchecked; parse_script skips lines without any.
Command parse_line(int line_no, const std::vector<std::string>& words) {
  const auto it = forms().find(words[0]);
  if (it == forms().end()) throw ScriptError(line_no, "unknown command '" + words[0] + "'");
  const Form& f = it->second;
  const int n = static_cast<int>(words.size()) - 1;
  if (n < f.min_args || (f.max_args >= 0 && n > f.max_args)) {
    throw ScriptError(line_no, "expected '" + std::string(f.usage) + "'");
  }
  Command c;
  c.line = line_no;
  c.kind = f.kind;
  if (n >= 1) c.target = words[1];
  // "set a.b 5" gives the target "a.b" and the args {"5"}. A bare "list" is one word long, and min
  // keeps the start of the range from passing its end.
  c.args.assign(
      words.begin() + std::min<std::ptrdiff_t>(2, static_cast<std::ptrdiff_t>(words.size())),
      words.end());
  switch (f.kind) {
    case Kind::frames:
      if (!parse_int(c.target, c.count) || c.count < 0) {
        throw ScriptError(
            line_no, "frames needs a whole number of frames, 0 or more, not '" + c.target + "'");
      }
      break;
    case Kind::seconds:
    case Kind::stall:
      if (!parse_real(c.target, c.seconds) || c.seconds < 0) {
        throw ScriptError(
            line_no, words[0] + " needs a number of seconds, 0 or more, not '" + c.target + "'");
      }
      break;
    case Kind::autoplay:
      if (c.target != "on" && c.target != "off") {
        throw ScriptError(line_no, "autoplay takes 'on' or 'off', not '" + c.target + "'");
      }
      c.on = c.target == "on";
      break;
    case Kind::call:
    case Kind::set:
      if (c.target.find('.') == std::string::npos) {
        throw ScriptError(line_no, "expected OBJECT." +
                                       std::string(f.kind == Kind::call ? "OPERATION" : "FIELD") +
                                       ", not '" + c.target + "'");
      }
      break;
    default:
      break;
  }
  return c;
}

}  // namespace

std::vector<Command> parse_script(const std::string& text) {
  std::vector<Command> out;
  std::istringstream in(text);
  std::string line;
  int line_no = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are dropped, so that an error names the line as it
    // stands in the text.
    ++line_no;
    // The cut is made even inside a word: "goto a#b" becomes "goto a".
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words_in(line);
    std::vector<std::string> words;
    // Splitting at whitespace also drops the carriage return of Windows line ends. There is no
    // quoting, so no argument can hold a space.
    for (std::string w; words_in >> w;) words.push_back(w);
    if (words.empty()) continue;
    out.push_back(parse_line(line_no, words));
  }
  return out;
}

bool uses_microphone(const std::vector<Command>& script) {
  return std::any_of(script.begin(), script.end(),
                     [](const Command& c) { return c.kind == Command::Kind::mic; });
}

}  // namespace app
