#pragma once
// The translation table: on-screen texts by key, from a gettext .po file (msgid is the key,
// msgstr the text; an entry with msgid_plural keeps its msgstr[0..] forms, chosen by the file's
// Plural-Forms rule). A key with no text reads as the key itself, so a missing text shows.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/plural_forms.h"

namespace content {

class Translations {
 public:
  Translations() = default;
  static Translations parse(std::string_view po);

  std::string get(std::string_view key) const;
  // The form of a plural entry for the count n ("1 nota", "3 notas"); an entry without forms
  // gives its one text whatever n is.
  std::string get(std::string_view key, std::uint64_t n) const;
  bool has(std::string_view key) const { return texts_.find(std::string(key)) != texts_.end(); }
  std::size_t size() const { return texts_.size(); }
  std::vector<std::string> keys() const;
  // What of the file did not read (a Plural-Forms rule, a plural entry short of forms); empty
  // when all did. The table holds the rest.
  const std::string& problem() const { return problem_; }
  // The text with each "{name}" in it replaced by value: fill("Nível {n}", "n", "3").
  static std::string fill(std::string text, std::string_view name, std::string_view value);

 private:
  std::map<std::string, std::vector<std::string>> texts_;  // a plain text is one form
  PluralForms plural_;
  std::string problem_;
};

}  // namespace content
