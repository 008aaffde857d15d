#include "calc/correction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace tensival {
namespace {

struct DigitsCase {
  std::string text;
  bool expected;
};

void PrintTo(const DigitsCase& c, std::ostream* os) { *os << "‹" << c.text << "›"; }

class IsDigitsOnlyOf : public testing::TestWithParam<DigitsCase> {};

TEST_P(IsDigitsOnlyOf, Text) { EXPECT_EQ(IsDigitsOnly(GetParam().text), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Measurements, IsDigitsOnlyOf,
                         testing::Values(DigitsCase{"", true}, DigitsCase{"0540", true},
                                         DigitsCase{"15.5", false}, DigitsCase{"-3", false},
                                         DigitsCase{" 12", false}, DigitsCase{"1e3", false},
                                         DigitsCase{"１２", false}, DigitsCase{"12\t", false}));

const std::string kTimes = " Caractère x interdit: Utilisez * pour multiplier";
const std::string kDivide = " Caractère : interdit: Utilisez / pour diviser";
const std::string kComma = " Caractère , interdit: Utilisez . comme séparateur décimal";

struct PieceCase {
  std::string piece;
  std::optional<std::string> message;
};

void PrintTo(const PieceCase& c, std::ostream* os) { *os << "‹" << c.piece << "›"; }

class CheckFormulaPieceOf : public testing::TestWithParam<PieceCase> {};

TEST_P(CheckFormulaPieceOf, Piece) {
  const std::optional<UserText> message = CheckFormulaPiece(GetParam().piece);
  EXPECT_EQ(message ? std::optional(French(*message)) : std::nullopt, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, CheckFormulaPieceOf,
    testing::Values(PieceCase{"2x", kTimes}, PieceCase{"2X", kTimes}, PieceCase{"3:4", kDivide},
                    PieceCase{"0,045", kComma}, PieceCase{"x:,", kTimes}, PieceCase{",:", kDivide},
                    PieceCase{"abc(", std::nullopt}, PieceCase{"", std::nullopt},
                    PieceCase{"0.045*(554-", std::nullopt}, PieceCase{"×÷", std::nullopt}));

struct RefusalCase {
  FormulaPieces pieces;
  std::optional<std::size_t> piece;  // the piece to correct; nothing when accepted
  std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << "‹" << c.pieces.before_pachymetry << "›‹" << c.pieces.between_measurements << "›‹"
      << c.pieces.after_tonometry << "›";
}

class CheckFormulaOf : public testing::TestWithParam<RefusalCase> {};

TEST_P(CheckFormulaOf, Pieces) {
  const std::optional<FormulaRefusal> refusal = CheckFormula(GetParam().pieces);
  ASSERT_EQ(refusal.has_value(), GetParam().piece.has_value())
      << (refusal ? French(refusal->message) : "");
  if (!refusal) return;
  EXPECT_EQ(refusal->piece, *GetParam().piece);
  EXPECT_EQ(French(refusal->message), GetParam().message);
}

std::string AtCharacter(const std::string& character) {
  return "La formule s'arrête au caractère « " + character +
         " » : écrivez les opérations avec + - * / et le point décimal.";
}

std::string Between(const std::string& before, const std::string& after) {
  const bool both_measurements = before.starts_with("la ") && after.starts_with("la ");
  return "Il manque une opération (+ - * /) entre " + before + " et " + after + " : " +
         (both_measurements ? "elles" : "ils") + " se liraient comme un seul nombre.";
}

std::string TwoPoints(const std::string& number) {
  return "Le nombre « " + number + " » a deux points décimaux : n'en gardez qu'un.";
}

const std::string kNoNumber =
    "La formule ne donne pas de nombre : vérifiez qu'aucune opération n'est incomplète.";

INSTANTIATE_TEST_SUITE_P(
    Accepted, CheckFormulaOf,
    testing::Values(RefusalCase{DefaultFormula, std::nullopt, ""},
                    RefusalCase{{"(", ")*2+", ""}, std::nullopt, ""},
                    RefusalCase{{"0.045*(554-", ")+", "+1"}, std::nullopt, ""},
                    RefusalCase{{"0.045*(554-", ")+(", ""}, std::nullopt, ""},  // left open
                    RefusalCase{{" 0.045 * ( 554 - ", " ) + ", " "}, std::nullopt, ""},
                    RefusalCase{{"3.*(554-", ")+", "-0.5"}, std::nullopt, ""},  // "3." is 3
                    RefusalCase{{"-", "-", "*-1"}, std::nullopt, ""}));

INSTANTIATE_TEST_SUITE_P(
    ReadingStops, CheckFormulaOf,
    testing::Values(
        RefusalCase{{"0.045*(554−", ")+", ""}, 0, AtCharacter("−")},
        RefusalCase{{"(554-", ")×0.045+", ""}, 1, AtCharacter("×")},
        RefusalCase{{"0.045*(554-", ")+", ")*1.1"}, 2, AtCharacter(")")},
        RefusalCase{{"0.045*(554-", ")+", "\t"}, 2, AtCharacter("tabulation")},
        RefusalCase{{"0.045*(554-", ")", ""},
                    1,
                    "La formule s'arrête à la tonomètrie : écrivez une opération (+ - * /) avant "
                    "elle."},
        RefusalCase{{"(2)", "+", ""},
                    0,
                    "La formule s'arrête à la pachymétrie : écrivez une opération (+ - * /) "
                    "avant elle."}));

// Each measurement is read as its own number, at each of its edges.
INSTANTIATE_TEST_SUITE_P(
    JoinedToAMeasurement, CheckFormulaOf,
    testing::Values(
        RefusalCase{{"0.045*(554-1", ")+", ""}, 0, Between("« 1 »", "la pachymétrie")},
        RefusalCase{{"0.045*(554-1 ", ")+", ""}, 0, Between("« 1 »", "la pachymétrie")},
        RefusalCase{{"(2*0.5", ")+", ""}, 0, Between("« 0.5 »", "la pachymétrie")},
        RefusalCase{{"0.045*(554-", "1)+", ""}, 1, Between("la pachymétrie", "« 1 »")},
        RefusalCase{{"0.045*(554-", " .)+", ""}, 1, Between("la pachymétrie", "« . »")},
        RefusalCase{{"0.045*(554-", ")+1", ""}, 1, Between("« 1 »", "la tonomètrie")},
        RefusalCase{{"0.045*(554-", ")+2 ", ""}, 1, Between("« 2 »", "la tonomètrie")},
        RefusalCase{{"0.045*(554-", ")+", ".5"}, 2, Between("la tonomètrie", "« .5 »")},
        RefusalCase{{"0.045*(554-", ")+", " 5+1"}, 2, Between("la tonomètrie", "« 5 »")},
        RefusalCase{{"0.045*(554-", ")+", "."}, 2, Between("la tonomètrie", "« . »")},
        // An empty or blank second piece joins the two measurements.
        RefusalCase{{"0.045*(554-", "", ""}, 1, Between("la pachymétrie", "la tonomètrie")},
        RefusalCase{{"(", "  ", ")"}, 1, Between("la pachymétrie", "la tonomètrie")},
        RefusalCase{{}, 1, Between("la pachymétrie", "la tonomètrie")}));

INSTANTIATE_TEST_SUITE_P(
    NumberWithTwoPoints, CheckFormulaOf,
    testing::Values(RefusalCase{{"0.0.45*(554-", ")+", ""}, 0, TwoPoints("0.0.45")},
                    RefusalCase{{"0.04.5*(554-", ")+", ""}, 0, TwoPoints("0.04.5")},
                    RefusalCase{{"(", ")+", "+7..5"}, 2, TwoPoints("7..5")},
                    RefusalCase{{"(", ")*1. 5.2+", ""}, 1, TwoPoints("1. 5.2")},
                    RefusalCase{{"(", ")+", "+3.."}, 2, TwoPoints("3..")}));

INSTANTIATE_TEST_SUITE_P(NoNumber, CheckFormulaOf,
                         testing::Values(RefusalCase{{"0.045*(554-", ")+", "+"}, 2, kNoNumber},
                                         RefusalCase{{"0.045*(554-", ")+", "*("}, 2, kNoNumber},
                                         RefusalCase{{"0.045*(554-", ")+*", ""}, 1, kNoNumber},
                                         RefusalCase{{"(()+", ")+", ""}, 0, kNoNumber}));

TEST(FindFormulaStop, IsOnlyWhereReadingStops) {
  EXPECT_FALSE(FindFormulaStop({}).has_value());  // "54015" is read to the end
  EXPECT_FALSE(FindFormulaStop({"0.0.45*(554-", ")+", "+"}).has_value());
  ASSERT_TRUE(FindFormulaStop({"0.045*(554-", ")", ""}).has_value());
  EXPECT_EQ(FindFormulaStop({"0.045*(554-", ")", ""})->piece, 1u);
}

TEST(FormulaPieces, ExpressionAndCaptionPlaceThePiecesAroundTheMeasurements) {
  EXPECT_EQ(BuildExpression(DefaultFormula, "540", "15"), "0.045*(554-540)+15");
  EXPECT_EQ(BuildExpression({}, "540", "15"), "54015");
  EXPECT_EQ(French(FormulaCaption(DefaultFormula)),
            "Toc réelle=0.045*(554-pachymétrie)+tonomètrie");
  EXPECT_EQ(French(FormulaCaption({})), "Toc réelle=pachymétrietonomètrie");
  EXPECT_EQ(French(FormulaCaption({"(", ")*2", "+1"})), "Toc réelle=(pachymétrie)*2tonomètrie+1");
}

struct EyeCase {
  FormulaPieces pieces;
  std::string pachymetry, tonometry, expected;
  double value;
};

void PrintTo(const EyeCase& c, std::ostream* os) {
  *os << "‹" << BuildExpression(c.pieces, c.pachymetry, c.tonometry) << "›";
}

class CorrectedPressureOf : public testing::TestWithParam<EyeCase> {};

TEST_P(CorrectedPressureOf, Eye) {
  const EyeCase& c = GetParam();
  EXPECT_EQ(CorrectEye(c.pieces, c.pachymetry, c.tonometry).pressure, c.expected);
  const double value = CorrectedPressureValue(c.pieces, c.pachymetry, c.tonometry);
  if (std::isnan(c.value)) {
    EXPECT_TRUE(std::isnan(value)) << value;
  } else {
    EXPECT_EQ(value, c.value);
  }
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Eyes, CorrectedPressureOf,
    testing::Values(EyeCase{DefaultFormula, "540", "15", "15.6", 15.63},
                    EyeCase{DefaultFormula, "600", "20", "17.9", 17.93},
                    EyeCase{DefaultFormula, "554", "15", "15.0", 15},
                    EyeCase{DefaultFormula, "", "15", "Nan", kNan},
                    EyeCase{DefaultFormula, "540", "", "Nan", kNan},
                    EyeCase{{}, "540", "15", "54015.0", 54015},
                    // Each operation rounded to a double, as the evaluator rounds them: the
                    // nearest double of 16.63 lies one unit lower.
                    EyeCase{
                        {"0.045*(554-", ")+", "+1"}, "540", "15", "16.6", 0.045 * 14 + 15 + 1}));

TEST(BuildReport, SixLabelledLinesEachEndingWithCrLf) {
  EXPECT_EQ(French(BuildReport({"540", "15", "15.6", "600", "20", "17.9"})),
            "Pachymétrie Odt: 540\r\n"
            "tonométrie Odt: 15\r\n"
            "Tension réelle Odt: 15.6\r\n"
            "Pachymétrie Ogche: 600\r\n"
            "tonométrie Ogche: 20\r\n"
            "Tension réelle Ogche: 17.9\r\n");
  EXPECT_EQ(French(BuildReport({})),
            "Pachymétrie Odt: \r\ntonométrie Odt: \r\nTension réelle Odt: \r\n"
            "Pachymétrie Ogche: \r\ntonométrie Ogche: \r\nTension réelle Ogche: \r\n");
}

}  // namespace
}  // namespace tensival
