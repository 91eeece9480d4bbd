// The .po reader: plain entries, continued strings, plural entries and their Plural-Forms rule.

#include "content/translations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using content::PluralForms;
using content::Translations;

std::string po_with_rule(const std::string& rule) {
  return "msgid \"\"\nmsgstr \"\"\n\"Language: xx\\n\"\n\"Plural-Forms: " + rule +
         "\\n\"\n\nmsgid \"gato\"\nmsgid_plural \"gatos\"\nmsgstr[0] \"um\"\n"
         "msgstr[1] \"dois\"\nmsgstr[2] \"tres\"\n";
}

TEST(Translations, PlainEntriesContinuedStringsAndEscapes) {
  const Translations t = Translations::parse(
      "# comment\nmsgid \"\"\nmsgstr \"\"\n\"Language: pt_BR\\n\"\n\n"
      "msgid \"a\"\nmsgstr \"primeira \"\n\"linha\\nsegunda \\\"aspas\\\"\"\n\n"
      "msgid \"vazio\"\nmsgstr \"\"\r\n\nmsgid \"b\"\r\nmsgstr \"bê\"\r\n");
  EXPECT_EQ(t.get("a"), "primeira linha\nsegunda \"aspas\"");
  EXPECT_EQ(t.get("b"), "bê");
  EXPECT_EQ(t.get("vazio"), "vazio") << "an untranslated entry shows its key";
  EXPECT_EQ(t.get("nenhum"), "nenhum");
  EXPECT_EQ(t.keys(), (std::vector<std::string>{"a", "b", "vazio"})) << "the header is no key";
  EXPECT_EQ(t.problem(), "");
}

TEST(Translations, PluralEntriesFollowTheFilesRule) {
  const char* po =
      "msgid \"\"\nmsgstr \"\"\n\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n\n"
      "msgid \"notas\"\nmsgid_plural \"notas\"\nmsgstr[1] \"no\"\n\"tas\"\nmsgstr[0] \"nota\"\n\n"
      "msgid \"x\"\nmsgstr \"sempre\"\n";
  const Translations t = Translations::parse(po);
  EXPECT_EQ(t.get("notas", 0), "nota") << "pt_BR takes the singular for zero";
  EXPECT_EQ(t.get("notas", 1), "nota");
  EXPECT_EQ(t.get("notas", 2), "notas") << "a continued string adds to its own form";
  EXPECT_EQ(t.get("notas"), "nota");
  EXPECT_EQ(t.get("x", 5), "sempre");
  EXPECT_EQ(t.problem(), "");
}

TEST(Translations, WithoutARuleTheGermanicOneHolds) {
  const Translations t = Translations::parse(
      "msgid \"n\"\nmsgid_plural \"ns\"\nmsgstr[0] \"one\"\nmsgstr[1] \"many\"\n");
  EXPECT_EQ(t.get("n", 0), "many");
  EXPECT_EQ(t.get("n", 1), "one");
  EXPECT_EQ(t.get("n", 7), "many");
}

TEST(Translations, AFormCountOtherThanTheRulesIsReported) {
  const Translations t = Translations::parse(po_with_rule("nplurals=2; plural=(n != 1);"));
  EXPECT_NE(t.problem().find("gato has 3 plural forms, not 2"), std::string::npos) << t.problem();
}

struct RuleCase {
  const char* rule;
  std::vector<std::pair<std::uint64_t, int>> forms;  // n, the form it takes
};

// The rules of the languages gettext documents, and the operators they use.
const RuleCase kRules[] = {
    {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
    {"nplurals=2; plural=n != 1;", {{0, 1}, {1, 0}, {2, 1}}},
    {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {9, 0}}},
    {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
     "n%100>=20) ? 1 : 2);",  // Russian
     {{1, 0}, {11, 2}, {21, 0}, {2, 1}, {4, 1}, {12, 2}, {22, 1}, {5, 2}, {0, 2}, {111, 2}}},
    {"nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;", {{1, 0}, {3, 1}, {5, 2}}},
    {"nplurals=2; plural=!(n == 1);", {{1, 0}, {2, 1}}},
    {"nplurals=3; plural=n/10 + n*0 - 0;", {{5, 0}, {15, 1}, {25, 2}, {35, 0}}},  // 3 is no form
    {"nplurals=2; plural=n % 0;", {{1, 0}, {2, 0}}},  // no division by zero: form 0
};

TEST(PluralForms, RulesGiveTheFormsGettextGives) {
  for (const RuleCase& c : kRules) {
    std::string problem;
    const auto p = PluralForms::parse(c.rule, problem);
    ASSERT_TRUE(p) << c.rule << ": " << problem;
    for (const auto& [n, form] : c.forms) EXPECT_EQ(p->form(n), form) << c.rule << " n=" << n;
  }
}

TEST(PluralForms, RulesThatDoNotReadAreRefused) {
  for (const char* rule :
       {"plural=(n > 1);", "nplurals=2;", "nplurals=0; plural=0;", "nplurals=2; plural=(n > 1;",
        "nplurals=2; plural=n ? 1;", "nplurals=2; plural=x;", "nplurals=2; plural=n >;",
        "nplurals=2; plural=n 1;"}) {
    std::string problem;
    EXPECT_FALSE(PluralForms::parse(rule, problem)) << rule;
    EXPECT_NE(problem, "") << rule;
  }
  std::string deep = "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')');
  std::string problem;
  EXPECT_FALSE(PluralForms::parse(deep, problem)) << "nesting is bounded";
}

TEST(Translations, ABadRuleKeepsTheDefaultAndSaysSo) {
  const Translations t = Translations::parse(po_with_rule("nplurals=2; plural=(n >;"));
  EXPECT_NE(t.problem().find("Plural-Forms"), std::string::npos);
  EXPECT_EQ(t.get("gato", 1), "um");
  EXPECT_EQ(t.get("gato", 2), "dois");
}

}  // namespace
