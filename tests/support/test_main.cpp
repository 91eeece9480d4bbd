#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // The game speaks the language of the locale: the tests, and the programs they start, run in
  // the C locale, which speaks Portuguese, whatever the machine's is. Tests of other languages
  // say so themselves.
  ::setenv("LC_ALL", "C.UTF-8", 1);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
