#include "content/translations.h"

#include <sstream>

namespace content {

namespace {

// The text of one quoted .po string, escapes undone: "a\"b\n" -> a"b + newline.
std::string unquote(std::string_view s) {
  const auto a = s.find('"');
  const auto b = s.rfind('"');
  if (a == std::string_view::npos || b <= a) return {};
  std::string out;
  for (std::size_t i = a + 1; i < b; ++i) {
    if (s[i] == '\\' && i + 1 < b) {
      const char e = s[++i];
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

Translations Translations::parse(std::string_view po) {
  Translations t;
  std::string id, str;
  enum { none, in_id, in_str } state = none;
  auto flush = [&] {
    if (state == in_str && !id.empty()) t.texts_[id] = str;
    id.clear();
    str.clear();
    state = none;
  };
  std::istringstream in{std::string(po)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string_view l = std::string_view(line).substr(first);
    if (l.starts_with("msgid ")) {
      flush();
      id = unquote(l.substr(6));
      state = in_id;
    } else if (l.starts_with("msgstr ")) {
      str = unquote(l.substr(7));
      state = in_str;
    } else if (l.front() == '"') {
      (state == in_id ? id : str) += unquote(l);
    }
  }
  flush();
  return t;
}

std::string Translations::get(std::string_view key) const {
  const auto it = texts_.find(std::string(key));
  return it == texts_.end() || it->second.empty() ? std::string(key) : it->second;
}

}  // namespace content
