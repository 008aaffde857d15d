#include "calc/examination.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace tensival {
namespace {

// One eye as the examination should leave it: nothing when not corrected.
struct EyeExpected {
  std::optional<std::string> pressure;
  std::string hints;
  std::string fault;
  std::string pachymetry_hint;
};

EyeExpected Corrected(std::string pressure, std::string hints = {},
                      std::string pachymetry_hint = {}) {
  return {std::move(pressure), std::move(hints), {}, std::move(pachymetry_hint)};
}

EyeExpected NotCorrected(std::string fault = {}) {
  return {std::nullopt, {}, std::move(fault), {}};
}

struct ExaminationCase {
  const char* what;
  FormulaPieces formula;
  std::string right_pachymetry, right_tonometry, left_pachymetry, left_tonometry;
  EyeExpected right, left;
  std::optional<std::string> report;
};

void PrintTo(const ExaminationCase& c, std::ostream* os) { *os << c.what; }

void ExpectEye(const EyeExamination& eye, const EyeExpected& expected, const char* side) {
  SCOPED_TRACE(side);
  ASSERT_EQ(eye.corrected.has_value(), expected.pressure.has_value());
  if (eye.corrected) {
    EXPECT_EQ(eye.corrected->pressure, *expected.pressure);
    EXPECT_EQ(French(eye.corrected->hints), expected.hints);
  }

  EXPECT_EQ(eye.fault ? French(*eye.fault) : std::string(), expected.fault);
  EXPECT_EQ(French(eye.pachymetry_hint), expected.pachymetry_hint);
}

class ExamineCase : public testing::TestWithParam<ExaminationCase> {};

TEST_P(ExamineCase, BothEyesAndTheReport) {
  const ExaminationCase& c = GetParam();
  const Examination examination = Examine(c.formula, c.right_pachymetry, c.right_tonometry,
                                          c.left_pachymetry, c.left_tonometry);
  EXPECT_EQ(examination.right.pachymetry, c.right_pachymetry);
  EXPECT_EQ(examination.right.tonometry, c.right_tonometry);
  EXPECT_EQ(examination.left.pachymetry, c.left_pachymetry);
  EXPECT_EQ(examination.left.tonometry, c.left_tonometry);
  ExpectEye(examination.right, c.right, "right");
  ExpectEye(examination.left, c.left, "left");
  ASSERT_EQ(examination.report.has_value(), c.report.has_value());
  if (examination.report) {
    EXPECT_EQ(French(*examination.report), *c.report);
  }
}

const std::string kMissing = "Mesure manquante : le résultat ne peut pas être calculé.";
const std::string kPachymetry =
    "Pachymétrie inhabituelle (hors de 450 à 650 µm) : vérifiez la mesure ; la correction y est "
    "peu fiable.";
const std::string kLargeCorrection =
    "Correction inhabituelle (plus de 10 mm Hg d'écart avec la tonométrie) : vérifiez la formule "
    "et les mesures.";

INSTANTIATE_TEST_SUITE_P(
    Examinations, ExamineCase,
    testing::Values(
        ExaminationCase{"both eyes", DefaultFormula, "540", "15", "600", "20", Corrected("15.6"),
                        Corrected("17.9"),
                        "Pachymétrie Odt: 540\r\ntonométrie Odt: 15\r\nTension réelle Odt: 15.6\r\n"
                        "Pachymétrie Ogche: 600\r\ntonométrie Ogche: 20\r\n"
                        "Tension réelle Ogche: 17.9\r\n"},
        // Only what is computed from both measurements is a number.
        ExaminationCase{"a measurement left empty", DefaultFormula, "540", "", "600", "20",
                        Corrected("", kMissing), Corrected("17.9"),
                        "Pachymétrie Odt: 540\r\ntonométrie Odt: \r\nTension réelle Odt: \r\n"
                        "Pachymétrie Ogche: 600\r\ntonométrie Ogche: 20\r\n"
                        "Tension réelle Ogche: 17.9\r\n"},
        ExaminationCase{"nothing measured", DefaultFormula, "", "", "", "", Corrected("", kMissing),
                        Corrected("", kMissing),
                        "Pachymétrie Odt: \r\ntonométrie Odt: \r\nTension réelle Odt: \r\n"
                        "Pachymétrie Ogche: \r\ntonométrie Ogche: \r\nTension réelle Ogche: \r\n"},
        ExaminationCase{"hints on the eye whose numbers look wrong", DefaultFormula, "300", "15",
                        "600", "20",
                        Corrected("26.4", kPachymetry + "\n" + kLargeCorrection, kPachymetry),
                        Corrected("17.9"),
                        "Pachymétrie Odt: 300\r\ntonométrie Odt: 15\r\nTension réelle Odt: 26.4\r\n"
                        "Pachymétrie Ogche: 600\r\ntonométrie Ogche: 20\r\n"
                        "Tension réelle Ogche: 17.9\r\n"},
        // The fields start at "0", and a refused entry is put back to it:
        // no eye is measured so.
        ExaminationCase{"one eye measured, the other left at 0", DefaultFormula, "540", "15", "0",
                        "0", Corrected("15.6"), Corrected("", kMissing),
                        "Pachymétrie Odt: 540\r\ntonométrie Odt: 15\r\nTension réelle Odt: 15.6\r\n"
                        "Pachymétrie Ogche: 0\r\ntonométrie Ogche: 0\r\n"
                        "Tension réelle Ogche: \r\n"},
        ExaminationCase{"a tonometry of zeros", DefaultFormula, "540", "00", "600", "20",
                        Corrected("", kMissing), Corrected("17.9"),
                        "Pachymétrie Odt: 540\r\ntonométrie Odt: 00\r\nTension réelle Odt: \r\n"
                        "Pachymétrie Ogche: 600\r\ntonométrie Ogche: 20\r\n"
                        "Tension réelle Ogche: 17.9\r\n"},
        // Right first: a fault there stops before the left eye.
        ExaminationCase{"a fault on the right eye",
                        {"1/(", "-700)*0+", ""},
                        "700",
                        "15",
                        "600",
                        "20",
                        NotCorrected("Division par zéro en virgule flottante"),
                        NotCorrected(),
                        std::nullopt},
        ExaminationCase{"a fault on the left eye leaves the right result",
                        {"(", "-30)/(", "-25)"},
                        "84",
                        "30",
                        "30",
                        "25",
                        Corrected("10.8", kPachymetry + "\n" + kLargeCorrection, kPachymetry),
                        NotCorrected("Opération en virgule flottante incorrecte"),
                        std::nullopt},
        // The evaluator would read "5+1" as part of the formula.
        ExaminationCase{"a measurement that is not digits only", DefaultFormula, "540", "15", "5+1",
                        "20", Corrected("15.6"), NotCorrected(), std::nullopt}));

}  // namespace
}  // namespace tensival
