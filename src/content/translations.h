#pragma once
// The translation table: on-screen texts by key, from a gettext .po file (msgid is the key,
// msgstr the text). A key with no text reads as the key itself, so a missing text shows.

#include <map>
#include <string>
#include <string_view>

namespace content {

class Translations {
 public:
  Translations() = default;
  static Translations parse(std::string_view po);

  std::string get(std::string_view key) const;
  bool has(std::string_view key) const { return texts_.find(std::string(key)) != texts_.end(); }
  std::size_t size() const { return texts_.size(); }

 private:
  std::map<std::string, std::string> texts_;
};

}  // namespace content
