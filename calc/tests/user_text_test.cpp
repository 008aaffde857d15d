#include "calc/user_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tensival {
namespace {

// A translation that marks what it translated, so that a test sees which
// patterns went through it, and in which context.
std::string Marked(const char* context, const std::string& pattern) {
  return pattern + "[" + context + "]";
}

struct ComposeCase {
  const char* name;
  UserText text;
  std::string french, translated;
};

void PrintTo(const ComposeCase& c, std::ostream* os) { *os << c.name; }

class ComposeOf : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeOf, Text) {
  EXPECT_EQ(French(GetParam().text), GetParam().french);
  EXPECT_EQ(Compose(GetParam().text, Marked), GetParam().translated);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ComposeOf,
    testing::Values(
        ComposeCase{"verbatim", Verbatim("540"), "540", "540"},
        ComposeCase{"translatable", Translatable("C", "Mesure"), "Mesure", "Mesure[C]"},
        ComposeCase{"arguments in their places, in any order",
                    Translatable("C", "%2 à %1 µm").With({Verbatim("650"), Verbatim("450")}),
                    "450 à 650 µm", "450 à 650 µm[C]"},
        ComposeCase{"an argument that is a message is translated too",
                    Translatable("C", "%1 : %2").With({Verbatim("x"), Translatable("D", "verrou")}),
                    "x : verrou", "x : verrou[D][C]"},
        // A formula piece or a file name may hold "%1": it is shown, never
        // filled in.
        ComposeCase{"an argument's own text is not read for placeholders",
                    Verbatim("%1%2").With({Verbatim("%2"), Verbatim("b")}), "%2b", "%2b"},
        ComposeCase{"placeholders without an argument stay",
                    Verbatim("%0 %1 %2 %a 100% %").With({Verbatim("x")}), "%0 x %2 %a 100% %",
                    "%0 x %2 %a 100% %"},
        ComposeCase{"no arguments: the pattern stands", Translatable("C", "%1 %"), "%1 %",
                    "%1 %[C]"},
        ComposeCase{"mid-sentence, after translation",
                    UserText{"C", "Formule %1", {Verbatim("x")}, true}, "formule x",
                    "formule x[C]"},
        ComposeCase{"mid-sentence, leading spaces left out",
                    UserText{nullptr, " Caractère x", {}, true}, "caractère x", "caractère x"},
        ComposeCase{"mid-sentence, not an ASCII capital", UserText{nullptr, "Échec", {}, true},
                    "Échec", "Échec"},
        ComposeCase{"joined with a terminator",
                    Joined({Verbatim("a"), Translatable("C", "b")}, "\r\n", "\r\n"), "a\r\nb\r\n",
                    "a\r\nb[C]\r\n"},
        ComposeCase{"joined, nothing", Joined({}, "\n"), "", ""},
        ComposeCase{
            "nine parts",
            Joined({Verbatim("1"), Verbatim("2"), Verbatim("3"), Verbatim("4"), Verbatim("5"),
                    Verbatim("6"), Verbatim("7"), Verbatim("8"), Verbatim("9")},
                   ","),
            "1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,8,9"}));

TEST(UserError, WhatIsTheFrenchAndTheTextStaysForTranslation) {
  const UserError error(Translatable("C", "Echec pour '%1'").With({Verbatim("Calc0")}));
  EXPECT_STREQ(error.what(), "Echec pour 'Calc0'");
  EXPECT_EQ(Compose(error.text(), Marked), "Echec pour 'Calc0'[C]");
}

}  // namespace
}  // namespace tensival
