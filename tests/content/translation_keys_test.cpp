// The translation keys the code looks up and the keys each .po file holds are the same: a key
// used in code and missing from a file would show as the bare key, and a key no code uses is a
// text nobody sees (a lookup renamed on one side only).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "content/lesson_table.h"
#include "content/translations.h"
#include "support/bundled_texts.h"

namespace {

namespace fs = std::filesystem;

fs::path source_dir() {
  const char* d = std::getenv("PAUTA_SOURCE_DIR");
  return d ? d : ".";
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The keys named in the code: the literal first argument of text(), text_with() and
// span_text(game, ...), and the literals of the arrays of keys (kPageTitleKeys{...}).
std::set<std::string> keys_in(const std::string& code) {
  static const std::regex lookup(
      R"re(\b(?:text|text_with)\(\s*"([^"]+)"|span_text\(\s*\w+,\s*"([^"]+)")re");
  static const std::regex array(R"re(\bk\w*Keys\s*\{([^}]*)\})re");
  static const std::regex literal(R"re("([^"]+)")re");
  std::set<std::string> out;
  // The expressions run on the lines that can hold a lookup, and on each array from its name to
  // its '}': std::regex over whole files is slow.
  std::istringstream lines(code);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("text") == std::string::npos) continue;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), lookup);
         it != std::sregex_iterator(); ++it) {
      out.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
    }
  }
  for (auto at = code.find("Keys"); at != std::string::npos; at = code.find("Keys", at + 4)) {
    const std::size_t from = code.rfind(' ', at) == std::string::npos ? 0 : code.rfind(' ', at);
    const std::string piece = code.substr(from, code.find('}', at) - from + 1);
    std::smatch m;
    if (!std::regex_search(piece, m, array)) continue;
    const std::string body = m[1].str();
    for (auto l = std::sregex_iterator(body.begin(), body.end(), literal);
         l != std::sregex_iterator(); ++l) {
      out.insert((*l)[1].str());
    }
  }
  return out;
}

// Every key of the game: those the sources name and those the lesson table builds.
std::set<std::string> keys_used() {
  std::set<std::string> keys;
  for (const char* folder : {"src", "app"}) {
    for (const auto& e : fs::recursive_directory_iterator(source_dir() / folder)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      keys.merge(keys_in(read(e.path())));
    }
  }
  for (const content::LessonInfo& info : content::lesson_table()) {
    if (!info.opening_key.empty()) keys.insert(info.opening_key);
    keys.insert(info.theme_key);
    for (const content::Caption& c : info.captions) keys.insert(c.key);
  }
  return keys;
}

TEST(TranslationKeys, TheScanFindsEachKindOfLookup) {
  const std::set<std::string> found = keys_in(
      "a(game.text(\"um\")); game_.text(\"dois\", n); text_with(\"tres\", \"n\", x);\n"
      "span_text(game, \"quatro\", 1, 8); kPageKeys{\n \"cinco\", \"seis\"}; other(\"nao\");");
  EXPECT_EQ(found, (std::set<std::string>{"um", "dois", "tres", "quatro", "cinco", "seis"}));
}

TEST(TranslationKeys, EachPoFileHoldsExactlyTheKeysTheGameUses) {
  const std::set<std::string> used = keys_used();
  ASSERT_GT(used.size(), 100u) << "the scan found the lookups";
  for (const char* language : {"pt_BR", "en"}) {
    SCOPED_TRACE(language);
    const content::Translations t = testsupport::bundled_texts(language);
    const std::vector<std::string> held_list = t.keys();
    const std::set<std::string> held(held_list.begin(), held_list.end());
    for (const std::string& k : used) {
      EXPECT_TRUE(held.contains(k)) << "the code uses " << k << ", which the file lacks";
    }
    for (const std::string& k : held) {
      EXPECT_TRUE(used.contains(k)) << "the file holds " << k << ", which no code uses";
    }
  }
}

}  // namespace
