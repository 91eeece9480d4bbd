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

// The n of "msgstr[n] ...", or -1 when the line is no indexed msgstr.
int form_index(std::string_view l) {
  if (!l.starts_with("msgstr[")) return -1;
  int n = 0;
  std::size_t i = 7;
  for (; i < l.size() && i < 9 && l[i] >= '0' && l[i] <= '9'; ++i) n = n * 10 + (l[i] - '0');
  return i > 7 && i < l.size() && l[i] == ']' ? n : -1;
}

// One entry as the reader collects it.
struct Entry {
  std::string id;
  bool plural = false;
  std::vector<std::string> forms;
};

}  // namespace

Translations Translations::parse(std::string_view po) {
  Translations t;
  std::vector<Entry> entries;
  Entry e;
  enum { none, in_id, in_plural_id, in_str } state = none;
  std::string ignored;      // the msgid_plural text: the key is msgid
  std::size_t current = 0;  // the form a continued string adds to
  auto flush = [&] {
    if (state == in_str) entries.push_back(std::move(e));
    e = Entry{};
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
      e.id = unquote(l.substr(6));
      state = in_id;
    } else if (l.starts_with("msgid_plural ") && state == in_id) {
      e.plural = true;
      state = in_plural_id;
    } else if (l.starts_with("msgstr ") && state == in_id) {
      e.forms = {unquote(l.substr(7))};
      current = 0;
      state = in_str;
    } else if (const int k = form_index(l); k >= 0 && e.plural && state != none) {
      if (static_cast<std::size_t>(k) >= e.forms.size()) e.forms.resize(k + 1);
      e.forms[k] = unquote(l.substr(l.find(']') + 1));
      current = static_cast<std::size_t>(k);
      state = in_str;
    } else if (l.front() == '"') {
      (state == in_id ? e.id : state == in_str ? e.forms[current] : ignored) += unquote(l);
    }
  }
  flush();
  for (Entry& entry : entries) {
    if (!entry.id.empty()) {
      t.texts_[entry.id] = std::move(entry.forms);
      continue;
    }
    // The header: "Name: value" lines; the plural rule is the one the reader needs.
    std::istringstream h(entry.forms.empty() ? std::string() : entry.forms[0]);
    for (std::string field; std::getline(h, field);) {
      if (!field.starts_with("Plural-Forms:")) continue;
      std::string problem;
      if (auto p = PluralForms::parse(std::string_view(field).substr(13), problem)) {
        t.plural_ = *p;
      } else {
        t.problem_ = problem;
      }
    }
  }
  for (const auto& [key, forms] : t.texts_) {
    if (forms.size() > 1 && forms.size() != static_cast<std::size_t>(t.plural_.count()) &&
        t.problem_.empty()) {
      t.problem_ = key + " has " + std::to_string(forms.size()) + " plural forms, not " +
                   std::to_string(t.plural_.count());
    }
  }
  return t;
}

std::string Translations::get(std::string_view key) const {
  return get(key, 1);
}

std::string Translations::get(std::string_view key, std::uint64_t n) const {
  const auto it = texts_.find(std::string(key));
  if (it == texts_.end() || it->second.empty()) return std::string(key);
  const std::vector<std::string>& forms = it->second;
  const auto k = static_cast<std::size_t>(plural_.form(n));
  const std::string& text = forms.size() > 1 && k < forms.size() ? forms[k] : forms[0];
  return text.empty() ? std::string(key) : text;
}

std::string Translations::fill(std::string text, std::string_view name, std::string_view value) {
  const std::string mark = "{" + std::string(name) + "}";
  for (auto at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
  return text;
}

std::vector<std::string> Translations::keys() const {
  std::vector<std::string> out;
  for (const auto& [key, forms] : texts_) out.push_back(key);
  return out;
}

}  // namespace content
