/*
 * Pins how a formula typed as three pieces of text around two measurements, pachymetry then
 * tonometry, is checked, previewed and computed. Tables of cases feed parameterized tests; many of
 * the tables instantiate the same refusal test, and small builder functions assemble the expected
 * French sentences from the part that varies. The cases are independent and share only constants
 * and helpers. Comparisons are exact, so a reworded message, a changed space or another choice of
 * piece to correct fails here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calc/evaluator.h"
#include "calc/formula_check.h"
#include "calc/measurement.h"

namespace tensival {
namespace {

struct DigitsCase {
  std::string text;
  bool expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. The quotes make an empty text or a leading blank visible in a failure.
void PrintTo(const DigitsCase& c, std::ostream* os) { *os << "‹" << c.text << "›"; }

class IsDigitsOnlyOf : public testing::TestWithParam<DigitsCase> {};

TEST_P(IsDigitsOnlyOf, Text) { EXPECT_EQ(IsDigitsOnly(GetParam().text), GetParam().expected); }

// The empty text passes because no character in it breaks the rule, so this check alone does not
// prove that a value was entered. The full-width １２ looks like a number, but its UTF-8 bytes are
// not ASCII digits.
INSTANTIATE_TEST_SUITE_P(Measurements, IsDigitsOnlyOf,
                         testing::Values(DigitsCase{"", true}, DigitsCase{"0540", true},
                                         DigitsCase{"15.5", false}, DigitsCase{"-3", false},
                                         DigitsCase{" 12", false}, DigitsCase{"1e3", false},
                                         DigitsCase{"１２", false}, DigitsCase{"12\t", false}));

// Independent of IsDigitsOnly: "54a" holds a measurement without being all digits, while "000" is
// all digits and holds none.
TEST(HoldsMeasurement, AtLeastOneDigitOtherThanZero) {
  EXPECT_TRUE(HoldsMeasurement("0540"));
  EXPECT_TRUE(HoldsMeasurement("54a"));
  EXPECT_FALSE(HoldsMeasurement("0"));
  EXPECT_FALSE(HoldsMeasurement("000"));
  EXPECT_FALSE(HoldsMeasurement(""));
  EXPECT_FALSE(HoldsMeasurement(" "));
  EXPECT_FALSE(HoldsMeasurement("-."));
}

// The leading space is part of these three messages. They serve both the single-piece test and the
// whole-formula suite, so the two checks must give the same sentence for the same character.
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
  // An absent message stays nullopt instead of becoming an empty text, so one comparison catches
  // an unexpected refusal, a missing one and a wrong sentence.
  const std::optional<UserText> message = CheckFormulaPiece(GetParam().piece);
  EXPECT_EQ(message ? std::optional(French(*message)) : std::nullopt, GetParam().message);
}

// The order of the checks decides, not the position in the text: "x:," reports the x, and ",:"
// reports the colon although the comma comes first. The signs × and ÷ pass here; CheckFormula
// refuses × later, as a character where reading stops.
INSTANTIATE_TEST_SUITE_P(
    Pieces, CheckFormulaPieceOf,
    testing::Values(PieceCase{"2x", kTimes}, PieceCase{"2X", kTimes}, PieceCase{"3:4", kDivide},
                    PieceCase{"0,045", kComma}, PieceCase{"x:,", kTimes}, PieceCase{",:", kDivide},
                    PieceCase{"abc(", std::nullopt}, PieceCase{"", std::nullopt},
                    PieceCase{"0.045*(554-", std::nullopt}, PieceCase{"×÷", std::nullopt}));

// Pieces count from 0: before the pachymetry, between the measurements, after the tonometry. An
// accepted case leaves the message empty, and the test returns before comparing it.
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
  // Fatal on a mismatch, because the lines below dereference both optionals: past this point they
  // are either both set or both empty.
  ASSERT_EQ(refusal.has_value(), GetParam().piece.has_value())
      << (refusal ? French(refusal->message) : "");
  if (!refusal) return;
  EXPECT_EQ(refusal->piece, *GetParam().piece);
  EXPECT_EQ(French(refusal->message), GetParam().message);
}

// Takes the character itself, or what stands for one that cannot be seen: its name, such as
// "tabulation", or its code point, such as "U+202E".
std::string AtCharacter(const std::string& character) {
  return "La formule s'arrête au caractère « " + character +
         " » : écrivez les opérations avec + - * / et le point décimal.";
}

std::string Between(const std::string& before, const std::string& after) {
  // Both measurement names are feminine, so a pair of them takes "elles". A number is passed with
  // its guillemets, does not start with "la ", and turns the pronoun into "ils".
  const bool both_measurements = before.starts_with("la ") && after.starts_with("la ");
  return "Il manque une opération (+ - * /) entre " + before + " et " + after + " : " +
         (both_measurements ? "elles" : "ils") + " se liraient comme un seul nombre.";
}

std::string TwoPoints(const std::string& number) {
  return "Le nombre « " + number + " » a deux points décimaux : n'en gardez qu'un.";
}

const std::string kNoNumber =
    "La formule ne donne pas de nombre : vérifiez qu'aucune opération n'est incomplète.";

// Acceptance needs a number for two typical eyes, 540 with 15 and 600 with 20, not a plausible
// one: "-", "-", "*-1" gives -540-15*-1 = -525 and passes. The last row would divide by zero for a
// pachymetry of 15, which is neither eye.
INSTANTIATE_TEST_SUITE_P(
    Accepted, CheckFormulaOf,
    testing::Values(RefusalCase{DefaultFormula, std::nullopt, ""},
                    RefusalCase{{"(", ")*2+", ""}, std::nullopt, ""},
                    RefusalCase{{"0.045*(554-", ")+", "+1"}, std::nullopt, ""},
                    RefusalCase{{" 0.045 * ( 554 - ", " ) + ", " "}, std::nullopt, ""},
                    RefusalCase{{"3.*(554-", ")+", "-0.5"}, std::nullopt, ""},  // "3." is 3
                    RefusalCase{{"-", "-", "*-1"}, std::nullopt, ""},
                    // Fifteen digits are read as written.
                    RefusalCase{{"0.04500000000000*(554-", ")+", ""}, std::nullopt, ""},
                    // Faults only for other eyes than the typical ones.
                    RefusalCase{{"1/(", "-15)+", ""}, std::nullopt, ""}));

// The piece reported is the one holding the character where reading stops. When that is a
// measurement's first digit, the piece before it is reported, since the operation is missing
// there: 0.045*(554-540)15 stops at the 1 of 15 and gives piece 1. The typographic minus closes
// the group with its first byte and stops reading at its second, yet the message shows it whole.
INSTANTIATE_TEST_SUITE_P(
    ReadingStops, CheckFormulaOf,
    testing::Values(
        RefusalCase{{"0.045*(554−", ")+", ""}, 0, AtCharacter("−")},
        RefusalCase{{"(554-", ")×0.045+", ""}, 1, AtCharacter("×")},
        RefusalCase{{"0.045*(554-", ")+", ")*1.1"}, 2, AtCharacter(")")},
        RefusalCase{{"0.045*(554-", ")+", "\t"}, 2, AtCharacter("tabulation")},
        // Characters that cannot be seen are named, or given by code point.
        RefusalCase{{"0.045*(554-", ")+", "\n"}, 2, AtCharacter("saut de ligne")},
        RefusalCase{{"0.045*(554-", ")+", "\r\n"}, 2, AtCharacter("retour chariot")},
        RefusalCase{{"0.045*\u00A0(554-", ")+", ""}, 0, AtCharacter("espace insécable")},
        RefusalCase{{"0.045*(554-", ")+\u202F", ""}, 1, AtCharacter("espace fine insécable")},
        RefusalCase{{"\u202E0.045*(554-", ")+", ""}, 0, AtCharacter("U+202E")},
        RefusalCase{{"0.045*(554-", ")+\u200B", ""}, 1, AtCharacter("U+200B")},
        RefusalCase{{"0.045*(554-", ")+", "\uFEFF"}, 2, AtCharacter("U+FEFF")},
        RefusalCase{{"0.045*(554-", ")+", "\u2028"}, 2, AtCharacter("U+2028")},
        RefusalCase{{"0.045*(554-", ")+", "\x7F"}, 2, AtCharacter("U+007F")},
        RefusalCase{{"0.045*(554-", ")+", "\U000E0041"}, 2, AtCharacter("U+E0041")},
        RefusalCase{{"0.045*(554-", ")+", "\xFF"}, 2, AtCharacter("octet invalide")},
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
        RefusalCase{{}, 1, Between("la pachymétrie", "la tonomètrie")},
        // A long number is shown by its first 20 characters.
        RefusalCase{{std::string(100, '1'), "+", ""},
                    0,
                    Between("« " + std::string(20, '1') + "… »", "la pachymétrie")}));

// These texts are read to the end, so the evaluator alone would give a value from a shortened
// number: 0.0.45 counts as 0.0, and the whole correction term becomes zero.
INSTANTIATE_TEST_SUITE_P(
    NumberWithTwoPoints, CheckFormulaOf,
    testing::Values(RefusalCase{{"0.0.45*(554-", ")+", ""}, 0, TwoPoints("0.0.45")},
                    RefusalCase{{"0.04.5*(554-", ")+", ""}, 0, TwoPoints("0.04.5")},
                    RefusalCase{{"(", ")+", "+7..5"}, 2, TwoPoints("7..5")},
                    RefusalCase{{"(", ")*1.5.2 +", ""}, 1, TwoPoints("1.5.2")},
                    RefusalCase{{"(", ")+", "+3.."}, 2, TwoPoints("3..")}));

// Takes the number as written, then as read without its spaces. Long ones are cut to 20 characters
// separately, spaces counted: "1 " and 18 zeros against "1" and 19 zeros. The space is reported
// ahead of other faults in the same number, such as the two points of "1. 5.2".
std::string Blank(const std::string& number, const std::string& read) {
  return "Une espace coupe le nombre « " + number + " », qui se lirait " + read +
         " : retirez-la, ou écrivez une opération (+ - * /) entre les deux nombres.";
}

// The evaluator skips the spaces inside a number: two numbers written with
// a space between them would be read as one.
INSTANTIATE_TEST_SUITE_P(
    NumberWithASpace, CheckFormulaOf,
    testing::Values(RefusalCase{{"0.045*(554-", ")+", "+2 3"}, 2, Blank("2 3", "23")},
                    RefusalCase{{"0.045*(554-", ")+", "+0. 8"}, 2, Blank("0. 8", "0.8")},
                    RefusalCase{{"0.0 45*(554-", ")+", ""}, 0, Blank("0.0 45", "0.045")},
                    RefusalCase{{"(", ")*1  000+", ""}, 1, Blank("1  000", "1000")},
                    RefusalCase{{"(", ")*1. 5.2+", ""}, 1, Blank("1. 5.2", "1.5.2")},
                    RefusalCase{{"(", ")+", "*1 " + std::string(30, '0')},
                                2,
                                Blank("1 " + std::string(18, '0') + "…",
                                      "1" + std::string(19, '0') + "…")}));

// The third row becomes 0.045*(554-540)+*15: the gap lies before the "*", so the middle piece is
// reported although the text ends with a number. "*(" also leaves a group open, but the missing
// operand is reported first.
INSTANTIATE_TEST_SUITE_P(NoNumber, CheckFormulaOf,
                         testing::Values(RefusalCase{{"0.045*(554-", ")+", "+"}, 2, kNoNumber},
                                         RefusalCase{{"0.045*(554-", ")+", "*("}, 2, kNoNumber},
                                         RefusalCase{{"0.045*(554-", ")+*", ""}, 1, kNoNumber},
                                         RefusalCase{{"(()+", ")+", ""}, 0, kNoNumber}));

// The editor's characters, whatever the formula, as the stores load it.
INSTANTIATE_TEST_SUITE_P(CharacterRefusedByTheEditor, CheckFormulaOf,
                         testing::Values(RefusalCase{{"0.045*(554-", ",+", ""}, 1, kComma},
                                         RefusalCase{{"0.045*(554-", ":+", ""}, 1, kDivide},
                                         RefusalCase{{"0.045*(554-", "x+", ""}, 1, kTimes},
                                         RefusalCase{{"0.045X(554-", ")+", "+1,5"}, 0, kTimes}));

// For a group ended by a character typed in a piece. The piece reported is the one with that
// character, not the one that opens the group.
std::string ClosedBy(const std::string& character) {
  return "Une parenthèse est fermée par « " + character + " » : fermez-la par « ) ».";
}

// For a group closed by a measurement's digit. "((((0)" and "+" give ((((0)540+15, where 5, 4 and
// 0 close the three groups still open. Those digits belong to no piece, so the piece with the
// parentheses is reported.
std::string NotClosedBefore(const std::string& measurement) {
  return "Une parenthèse n'est pas fermée avant la " + measurement +
         " : fermez-la par « ) » ou retirez-la.";
}

// For a group closed by the end of the text. In 0.045*((554-540)+15 the single ")" closes the
// inner group; the outer one was opened in piece 0, which is reported.
const std::string kNeverClosed =
    "Une parenthèse ouverte n'est jamais fermée : fermez-la par « ) » ou retirez-la.";

// Each of these reads to the end: the evaluator closes a group with
// whatever ends it, a measurement's digit included.
INSTANTIATE_TEST_SUITE_P(
    GroupNotClosedByAParenthesis, CheckFormulaOf,
    testing::Values(RefusalCase{{"0.045*(554-", ")+(((0)", ""}, 1, NotClosedBefore("tonomètrie")},
                    RefusalCase{{"((((0)", "+", ""}, 0, NotClosedBefore("pachymétrie")},
                    RefusalCase{{"0.045*(554-", ")+", "+((1)5"}, 2, ClosedBy("5")},
                    RefusalCase{{"0.045*((554-", ")+", ""}, 0, kNeverClosed},
                    RefusalCase{{"0.045*(554-", ")+(", ""}, 1, kNeverClosed},
                    RefusalCase{{"0.045*(554-", "]+", ""}, 1, ClosedBy("]")},
                    // Each byte of the letter closes a group; it is named whole.
                    RefusalCase{{"((", "é+", ""}, 1, ClosedBy("é")},
                    RefusalCase{
                        {"0.045*(554-", "\t+", ""},
                        1,
                        "Une parenthèse est fermée par une tabulation : fermez-la par « ) »."}));

// Leading zeros count towards the limit: 0.0000000000000001 has one significant digit and is still
// refused.
std::string TooManyDigits(const std::string& number) {
  return "Le nombre « " + number +
         " » a plus de 15 chiffres : le calcul ne le lirait pas tel qu'il est écrit.";
}

// Reaches an overflow with numbers that respect the digit limit: 21 factors of 999999999999999
// take 15 to about 1.5e316, past the largest double of about 1.8e308, whereas 20 would stay near
// 1.5e301.
std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// The eye named is the first of the typical ones to fault: "/0" names 540 µm, while a division by
// (pachymetry-600) works for 540 and names 600 µm. The fault is the evaluator's message with a
// lower-case initial.
std::string NoNumberFor(const std::string& eye, const std::string& fault) {
  return "Pour " + eye + ", la formule ne donne pas de nombre : " + fault + ".";
}

// Numbers the evaluator would not read as written, and formulas that give
// no number for a common eye.
INSTANTIATE_TEST_SUITE_P(
    NoNumberAsWritten, CheckFormulaOf,
    testing::Values(
        RefusalCase{{"0.0450000000000000*(554-", ")+", ""}, 0, TooManyDigits("0.0450000000000000")},
        // Long numbers are shown by their first 20 characters.
        RefusalCase{{"1." + std::string(5120, '0') + "*0.045*(554-", ")+", ""},
                    0,
                    TooManyDigits("1." + std::string(18, '0') + "…")},
        RefusalCase{{"0.045*(554-", ")+", "+1" + std::string(400, '0')},
                    2,
                    TooManyDigits("1" + std::string(19, '0') + "…")},
        RefusalCase{{"(", ")+", "*0.0000000000000001"}, 2, TooManyDigits("0.0000000000000001")},
        RefusalCase{{"0.045*(554-", ")+", "/0"},
                    2,
                    NoNumberFor("540 µm et 15 mm Hg", "division par zéro en virgule flottante")},
        RefusalCase{{"0.045*(554-", ")+", "*(1-1)/(2-2)"},
                    2,
                    NoNumberFor("540 µm et 15 mm Hg", "opération en virgule flottante incorrecte")},
        RefusalCase{{"0.045*(554-", ")+", Repeated("*999999999999999", 21)},
                    2,
                    NoNumberFor("540 µm et 15 mm Hg", "débordement en virgule flottante")},
        RefusalCase{{"1/(", "-600)+", ""},
                    0,
                    NoNumberFor("600 µm et 20 mm Hg", "division par zéro en virgule flottante")}));

struct PreviewCase {
  FormulaPieces pieces;
  std::string preview;
};

void PrintTo(const PreviewCase& c, std::ostream* os) { PrintTo(RefusalCase{c.pieces, {}, {}}, os); }

class FormulaPreviewOf : public testing::TestWithParam<PreviewCase> {};

TEST_P(FormulaPreviewOf, Pieces) {
  // Compares the whole text, so line order counts: for each eye the result, then the hint on its
  // value, then the hint on the size of the correction.
  EXPECT_EQ(French(FormulaPreview(GetParam().pieces)), GetParam().preview);
}

const std::string kImprobable =
    "Tension calculée improbable (plus de 80 mm Hg) : vérifiez la formule.";
// Expected for negative results. With "-20" as last piece, 0.045*(554-540)+15-20 = -4.37 is shown
// as -4.4.
const std::string kImpossible = "Résultat impossible : vérifiez les mesures et la formule.";
// Measured against the same eye's tonometry, in either direction: -4.37 is 19.37 below 15, and 555
// is 540 above it. The default formula moves the two eyes by 0.63 and -2.07 and gets no hint.
const std::string kLargeCorrection =
    "Correction inhabituelle (plus de 10 mm Hg d'écart avec la tonométrie) : vérifiez la formule "
    "et les mesures.";

// What the editor shows under the pieces: each typical eye's result with its
// hints, or why the formula cannot be used.
INSTANTIATE_TEST_SUITE_P(
    Formulas, FormulaPreviewOf,
    testing::Values(
        PreviewCase{DefaultFormula,
                    "Pour 540 µm et 15 mm Hg : 15.6 mm Hg\nPour 600 µm et 20 mm Hg : 17.9 mm Hg"},
        // Accepted, and adds the measurements.
        PreviewCase{{"", "+", ""},
                    "Pour 540 µm et 15 mm Hg : 555.0 mm Hg\n" + kImprobable + "\n" +
                        kLargeCorrection + "\nPour 600 µm et 20 mm Hg : 620.0 mm Hg\n" +
                        kImprobable + "\n" + kLargeCorrection},
        PreviewCase{{"0.045*(554-", ")+", "-20"},
                    "Pour 540 µm et 15 mm Hg : -4.4 mm Hg\n" + kImpossible + "\n" +
                        kLargeCorrection + "\nPour 600 µm et 20 mm Hg : -2.1 mm Hg\n" +
                        kImpossible + "\n" + kLargeCorrection},
        PreviewCase{{"0.045*(554-", ")+", "+2 3"}, Blank("2 3", "23")},
        PreviewCase{{"1/(", "-600)+", ""},
                    NoNumberFor("600 µm et 20 mm Hg", "division par zéro en virgule flottante")},
        PreviewCase{{std::string(kMaxFormulaNesting + 1, '('), ")+", ""},
                    "Formule trop imbriquée"}));

TEST(FindFormulaStop, IsOnlyWhereReadingStops) {
  EXPECT_FALSE(FindFormulaStop({}).has_value());  // "54015" is read to the end
  // Two points in a number and a missing last operand are faults for CheckFormula, but reading
  // still reaches the end.
  EXPECT_FALSE(FindFormulaStop({"0.0.45*(554-", ")+", "+"}).has_value());
  ASSERT_TRUE(FindFormulaStop({"0.045*(554-", ")", ""}).has_value());
  EXPECT_EQ(FindFormulaStop({"0.045*(554-", ")", ""})->piece, 1u);
}

// Pieces and measurements are joined without adding a space or an operator, so an omitted
// operation stays visible: empty pieces turn 540 and 15 into 54015.
TEST(FormulaPieces, ExpressionAndCaptionPlaceThePiecesAroundTheMeasurements) {
  EXPECT_EQ(BuildExpression(DefaultFormula, "540", "15"), "0.045*(554-540)+15");
  EXPECT_EQ(BuildExpression({}, "540", "15"), "54015");
  EXPECT_EQ(French(FormulaCaption(DefaultFormula)),
            "Toc réelle=0.045*(554-pachymétrie)+tonomètrie");
  EXPECT_EQ(French(FormulaCaption({})), "Toc réelle=pachymétrietonomètrie");
  EXPECT_EQ(French(FormulaCaption({"(", ")*2", "+1"})), "Toc réelle=(pachymétrie)*2tonomètrie+1");
}

// Holds the text shown, with one decimal, and the unrounded value. Without both measurements they
// are an empty text and nullopt, not NaN or zero.
struct EyeCase {
  FormulaPieces pieces;
  std::string pachymetry, tonometry, expected;
  std::optional<double> value;
};

void PrintTo(const EyeCase& c, std::ostream* os) {
  *os << "‹" << BuildExpression(c.pieces, c.pachymetry, c.tonometry) << "›";
}

class CorrectedPressureOf : public testing::TestWithParam<EyeCase> {};

TEST_P(CorrectedPressureOf, Eye) {
  const EyeCase& c = GetParam();
  // An empty field can still leave a formula that evaluates: "(", "-545)*-0.07+" without a
  // pachymetry reads (-545)*-0.07+15 = 53.15, a believable pressure. The measurements therefore
  // have to be tested before the formula is evaluated.
  EXPECT_EQ(CorrectEye(c.pieces, c.pachymetry, c.tonometry).pressure, c.expected);
  // No tolerance: the expected value must be the very double that the evaluator's sequence of
  // roundings produces.
  EXPECT_EQ(CorrectedPressureValue(c.pieces, c.pachymetry, c.tonometry), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Eyes, CorrectedPressureOf,
    testing::Values(EyeCase{DefaultFormula, "540", "15", "15.6", 15.63},
                    EyeCase{DefaultFormula, "600", "20", "17.9", 17.93},
                    EyeCase{DefaultFormula, "554", "15", "15.0", 15},
                    EyeCase{DefaultFormula, "0540", "015", "15.6", 15.63},
                    EyeCase{{}, "540", "15", "54015.0", 54015},
                    // Each operation rounded to a double, as the evaluator rounds them: the
                    // nearest double of 16.63 lies one unit lower.
                    EyeCase{
                        {"0.045*(554-", ")+", "+1"}, "540", "15", "16.6", 0.045 * 14 + 15 + 1}));

// No result without both measurements, whatever the formula makes of the
// text without them.
INSTANTIATE_TEST_SUITE_P(
    MissingMeasurement, CorrectedPressureOf,
    testing::Values(EyeCase{DefaultFormula, "", "15", "", std::nullopt},
                    EyeCase{DefaultFormula, "540", "", "", std::nullopt},
                    EyeCase{DefaultFormula, "", "", "", std::nullopt},
                    EyeCase{{"0.045*(554-", ")+", "+1"}, "540", "", "", std::nullopt},
                    EyeCase{{"(", "-545)*-0.07+", ""}, "", "15", "", std::nullopt},
                    EyeCase{{"25-0.045*", "+", ""}, "", "15", "", std::nullopt},
                    EyeCase{{"0.045*(554-", ")+", "-0"}, "540", "", "", std::nullopt},
                    // A formula that would fault is not evaluated either.
                    EyeCase{{"1/", "+", ""}, "", "0", "", std::nullopt}));

}  // namespace
}  // namespace tensival
