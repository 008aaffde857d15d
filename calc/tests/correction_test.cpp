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

struct StopCase {
  FormulaPieces pieces;
  std::optional<std::size_t> piece;  // the piece to correct; nothing when read whole
  std::string message;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << "‹" << c.pieces.Calc0 << "›‹" << c.pieces.Calc1 << "›‹" << c.pieces.Calc2 << "›";
}

class FormulaStopOf : public testing::TestWithParam<StopCase> {};

TEST_P(FormulaStopOf, Pieces) {
  const std::optional<FormulaStop> stop = FindFormulaStop(GetParam().pieces);
  ASSERT_EQ(stop.has_value(), GetParam().piece.has_value());
  if (!stop) return;
  EXPECT_EQ(stop->piece, *GetParam().piece);
  EXPECT_EQ(French(stop->message), GetParam().message);
}

std::string AtCharacter(const std::string& character) {
  return "La formule s'arrête au caractère « " + character +
         " » : écrivez les opérations avec + - * / et le point décimal.";
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, FormulaStopOf,
    testing::Values(
        StopCase{DefaultFormula, std::nullopt, ""}, StopCase{{}, std::nullopt, ""},
        StopCase{{"(", ")*2+", ""}, std::nullopt, ""},
        StopCase{{"0.045*(554-", ")+", "+1"}, std::nullopt, ""},
        StopCase{{"0.045*(554-", ")+(", ""}, std::nullopt, ""},  // left open at the end
        StopCase{{"0.045*(554−", ")+", ""}, 0, AtCharacter("−")},
        StopCase{{"(554-", ")×0.045+", ""}, 1, AtCharacter("×")},
        StopCase{{"0.045*(554-", ")+", ")*1.1"}, 2, AtCharacter(")")},
        StopCase{{"0.045*(554-", ")+", "\t"}, 2, AtCharacter("tabulation")},
        StopCase{{"0.045*(554-", ")", ""},
                 1,
                 "La formule s'arrête à la tonomètrie : écrivez une opération (+ - * /) avant "
                 "elle."},
        StopCase{{"(2)", "+", ""},
                 0,
                 "La formule s'arrête à la pachymétrie : écrivez une opération (+ - * /) avant "
                 "elle."}));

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
    EXPECT_DOUBLE_EQ(value, c.value);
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
                    EyeCase{{"0.045*(554-", ")+", "+1"}, "540", "15", "16.6", 16.63}));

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
