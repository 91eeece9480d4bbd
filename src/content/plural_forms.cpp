#include "content/plural_forms.h"

#include <cctype>
#include <stdexcept>

namespace content {

// One operation of the rule's tree; `op` is the operator's text ("n" and "#" for the leaves).
struct PluralForms::Node {
  std::string op;
  std::uint64_t value = 0;
  std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using NodePtr = std::shared_ptr<const PluralForms::Node>;

NodePtr make(std::string op, std::vector<NodePtr> args, std::uint64_t value = 0) {
  return std::make_shared<const PluralForms::Node>(
      PluralForms::Node{std::move(op), value, std::move(args)});
}

// Recursive descent over the rule, one precedence level per function, lowest first.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  NodePtr whole() {
    NodePtr e = conditional();
    skip();
    if (i_ != s_.size()) fail("unexpected '" + std::string(1, s_[i_]) + "'");
    return e;
  }

 private:
  using Level = NodePtr (Reader::*)();

  [[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }
  void skip() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Takes one of `ops` (longest first) when it comes next.
  std::optional<std::string> take(std::initializer_list<std::string_view> ops) {
    skip();
    for (std::string_view op : ops) {
      if (s_.substr(i_).starts_with(op)) {
        i_ += op.size();
        return std::string(op);
      }
    }
    return std::nullopt;
  }
  NodePtr left_to_right(Level next, std::initializer_list<std::string_view> ops) {
    NodePtr e = (this->*next)();
    while (auto op = take(ops)) e = make(*op, {e, (this->*next)()});
    return e;
  }

  NodePtr conditional() {
    NodePtr c = left_to_right(&Reader::and_, {"||"});
    if (!take({"?"})) return c;
    NodePtr yes = conditional();
    if (!take({":"})) fail("'?' without ':'");
    return make("?", {c, yes, conditional()});
  }
  NodePtr and_() { return left_to_right(&Reader::equality, {"&&"}); }
  NodePtr equality() { return left_to_right(&Reader::relation, {"==", "!="}); }
  NodePtr relation() { return left_to_right(&Reader::sum, {"<=", ">=", "<", ">"}); }
  NodePtr sum() { return left_to_right(&Reader::product, {"+", "-"}); }
  NodePtr product() { return left_to_right(&Reader::unary, {"*", "/", "%"}); }
  NodePtr unary() {
    if (++depth_ > kMaxDepth) fail("the rule nests too deep");
    NodePtr e = take({"!"}) ? make("!", {unary()}) : primary();
    --depth_;
    return e;
  }
  NodePtr primary() {
    skip();
    if (i_ >= s_.size()) fail("the rule ends too soon");
    if (take({"("})) {
      NodePtr e = conditional();
      if (!take({")"})) fail("'(' without ')'");
      return e;
    }
    if (s_[i_] == 'n') {
      ++i_;
      return make("n", {});
    }
    if (!std::isdigit(static_cast<unsigned char>(s_[i_]))) {
      fail("unexpected '" + std::string(1, s_[i_]) + "'");
    }
    std::uint64_t v = 0;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
      if (v > 1'000'000'000) fail("a number too large");
      v = v * 10 + static_cast<std::uint64_t>(s_[i_++] - '0');
    }
    return make("#", {}, v);
  }

  static constexpr int kMaxDepth = 64;  // deeper than any real rule; bounds the stack
  std::string_view s_;
  std::size_t i_ = 0;
  int depth_ = 0;
};

// Unsigned, as gettext computes it; nothing for a division by zero.
std::optional<std::uint64_t> eval(const PluralForms::Node& e, std::uint64_t n) {
  if (e.op == "n") return n;
  if (e.op == "#") return e.value;
  const auto a = eval(*e.args[0], n);
  if (!a) return std::nullopt;
  if (e.op == "!") return *a == 0;
  if (e.op == "?") return *a ? eval(*e.args[1], n) : eval(*e.args[2], n);
  if (e.op == "&&" && !*a) return 0;
  if (e.op == "||" && *a) return 1;
  const auto b = eval(*e.args[1], n);
  if (!b) return std::nullopt;
  if (e.op == "&&" || e.op == "||") return *b != 0;
  if (e.op == "==") return *a == *b;
  if (e.op == "!=") return *a != *b;
  if (e.op == "<") return *a < *b;
  if (e.op == ">") return *a > *b;
  if (e.op == "<=") return *a <= *b;
  if (e.op == ">=") return *a >= *b;
  if (e.op == "+") return *a + *b;
  if (e.op == "-") return *a - *b;
  if (e.op == "*") return *a * *b;
  if (*b == 0) return std::nullopt;
  return e.op == "/" ? *a / *b : *a % *b;
}

// The value of `name=` in the header, up to its ';' (or the end).
std::optional<std::string_view> field(std::string_view header, std::string_view name) {
  for (std::size_t at = header.find(name); at != std::string_view::npos;
       at = header.find(name, at + 1)) {
    std::size_t i = at + name.size();
    while (i < header.size() && header[i] == ' ') ++i;
    if (i >= header.size() || header[i] != '=') continue;
    const std::string_view rest = header.substr(i + 1);
    return rest.substr(0, rest.find(';'));
  }
  return std::nullopt;
}

}  // namespace

PluralForms::PluralForms() : rule_(make("!=", {make("n", {}), make("#", {}, 1)})) {}

std::optional<PluralForms> PluralForms::parse(std::string_view header, std::string& problem) {
  const auto count = field(header, "nplurals");
  const auto rule = field(header, "plural");
  if (!count || !rule) {
    problem = "Plural-Forms wants nplurals=N; plural=EXPRESSION;";
    return std::nullopt;
  }
  if (rule->size() > 1000) {  // bounds the depth of the tree, and of its evaluation
    problem = "Plural-Forms: the rule is too long";
    return std::nullopt;
  }
  PluralForms p;
  try {
    const NodePtr n = Reader(*count).whole();
    if (n->op != "#" || n->value < 1 || n->value > 6)
      throw std::runtime_error("nplurals of 1 to 6");
    p.nplurals_ = static_cast<int>(n->value);
    p.rule_ = Reader(*rule).whole();
  } catch (const std::runtime_error& e) {
    problem = "Plural-Forms: " + std::string(e.what());
    return std::nullopt;
  }
  return p;
}

int PluralForms::form(std::uint64_t n) const {
  const auto v = eval(*rule_, n);
  return v && *v < static_cast<std::uint64_t>(nplurals_) ? static_cast<int>(*v) : 0;
}

}  // namespace content
