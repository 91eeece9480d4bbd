#pragma once
// The plural rule of a .po file's Plural-Forms header ("nplurals=2; plural=(n > 1);"): a C
// expression in n, read as gettext reads it (?:, || &&, == !=, < > <= >=, + -, * / %, !, and
// parentheses), evaluated to the index of the msgstr[] form for a count.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

class PluralForms {
 public:
  // Germanic rule, gettext's own default when a file names none: one form for 1, one for the rest.
  PluralForms();
  // The header's value; nothing when it does not read (`problem` says why).
  static std::optional<PluralForms> parse(std::string_view header, std::string& problem);

  int count() const { return nplurals_; }
  // The form for n, in [0, count()): a rule that yields more, or divides by 0, gives form 0.
  int form(std::uint64_t n) const;

  struct Node;

 private:
  int nplurals_ = 2;
  std::shared_ptr<const Node> rule_;
};

}  // namespace content
