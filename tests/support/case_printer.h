#pragma once
// Test listings show a parameterised case as "GetParam() = 16-byte object <…>" unless gtest can
// print it. A case with a `name` prints as its name: bring this in with
// `using testsupport::PrintTo;` in the namespace of the case's type (gtest finds it there).

#include <ostream>

namespace testsupport {

template <class Case>
requires requires(const Case& c, std::ostream& os) {
  os << c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace testsupport
