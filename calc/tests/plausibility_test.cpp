#include "calc/plausibility.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "calc/correction.h"

namespace tensival {
namespace {

const std::string kPachymetry =
    "Pachymétrie inhabituelle (hors de 450 à 650 µm) : vérifiez la mesure ; la correction y est "
    "peu fiable.";
const std::string kTonometry =
    "Tonométrie inhabituelle (hors de 5 à 60 mm Hg) : vérifiez la mesure.";
const std::string kMissing = "Mesure manquante : le résultat ne peut pas être calculé.";
const std::string kImpossible = "Résultat impossible : vérifiez les mesures et la formule.";
const std::string kImprobable =
    "Tension calculée improbable (plus de 80 mm Hg) : vérifiez la formule.";
const std::string kLargeCorrection =
    "Correction inhabituelle (plus de 10 mm Hg d'écart avec la tonométrie) : vérifiez la formule "
    "et les mesures.";
const std::string kNoNumber =
    "La formule ne donne pas de nombre : vérifiez qu'aucune opération n'est incomplète.";
// Stands for a formula that was computed but gave no number, which calls for another hint than an
// absent pressure does.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct HintCase {
  std::string pachymetry, tonometry;
  // Empty when there was nothing to compute; the rows leave it so when a measurement is empty or
  // blank.
  std::optional<double> pressure;
  std::string expected;
};

void PrintTo(const HintCase& c, std::ostream* os) {
  *os << "‹" << c.pachymetry << "› ‹" << c.tonometry << "› ";
  // An empty optional must not be dereferenced, so a row without a pressure prints its
  // measurements alone.
  if (c.pressure) *os << *c.pressure;
}

class PlausibilityHintsOf : public testing::TestWithParam<HintCase> {};

TEST_P(PlausibilityHintsOf, Eye) {
  const HintCase& c = GetParam();
  // Both measurements are strings, so swapping them would still compile; pachymetry comes first.
  EXPECT_EQ(French(PlausibilityHints({c.pachymetry, c.tonometry, c.pressure})), c.expected);
}

// The bounds themselves are accepted: 450 and 650, 5 and 60 raise nothing, while 449, 651, 4 and
// 61 do. A pressure of 80 is not improbable but 80.04 is, although it would show as 80.0 with one
// decimal. The correction is measured both ways from the tonometry: with 15, the pressures 25 and
// 5 are exactly 10 away and pass, 25.01 and 4.99 do not.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PlausibilityHintsOf,
    testing::Values(HintCase{"540", "15", 15.6, ""}, HintCase{"449", "15", 19.6, kPachymetry},
                    HintCase{"450", "15", 19.6, ""}, HintCase{"650", "15", 10.7, ""},
                    HintCase{"651", "15", 10.6, kPachymetry}, HintCase{"540", "4", 4.6, kTonometry},
                    HintCase{"540", "5", 5.6, ""}, HintCase{"540", "60", 60.6, ""},
                    HintCase{"540", "61", 61.6, kTonometry}, HintCase{"540", "60", 70, ""},
                    HintCase{"540", "60", 80, kLargeCorrection},
                    HintCase{"540", "60", 80.04, kImprobable + "\n" + kLargeCorrection},
                    HintCase{"540", "15", 25, ""}, HintCase{"540", "15", 25.01, kLargeCorrection},
                    HintCase{"540", "15", 5, ""}, HintCase{"540", "15", 4.99, kLargeCorrection}));

INSTANTIATE_TEST_SUITE_P(
    Typing, PlausibilityHintsOf,
    testing::Values(
        HintCase{"0540", "015", 15.6, ""}, HintCase{"540", "0", std::nullopt, kMissing},
        HintCase{"00", "15", std::nullopt, kMissing},
        HintCase{std::string(400, '9'), "15", -1e300,
                 kPachymetry + "\n" + kImpossible + "\n" + kLargeCorrection},
        HintCase{"54a", "15", 15.6, kPachymetry}, HintCase{"", "15", std::nullopt, kMissing},
        HintCase{"540", "", std::nullopt, kMissing}, HintCase{"", "", std::nullopt, kMissing},
        HintCase{" ", "15", std::nullopt, kMissing},
        HintCase{"", "150", std::nullopt, kTonometry + "\n" + kMissing},
        HintCase{"540", "150", 147.9, kTonometry + "\n" + kImprobable},
        HintCase{"540", "15", -0.04, kImpossible + "\n" + kLargeCorrection},
        HintCase{"540", "15", 0.6, kLargeCorrection}, HintCase{"540", "8", 0.0, kImpossible},
        HintCase{"540", "8", -0.0, kImpossible}, HintCase{"540", "8", 0.01, ""},
        HintCase{"540", "15", kNan, kNoNumber},
        HintCase{"5400", "15", kNan, kPachymetry + "\n" + kNoNumber},
        HintCase{"5400", "150", -55.3,
                 kPachymetry + "\n" + kTonometry + "\n" + kImpossible + "\n" + kLargeCorrection}));

// The typing errors the hints exist for, through the built-in formula: each
// is computed and shown as before, and flagged.
TEST(CorrectEye, ComputesAsBeforeAndFlagsTypingErrors) {
  const CorrectedEye extraDigit = CorrectEye(DefaultFormula, "5400", "15");
  EXPECT_EQ(extraDigit.pressure, "-203.1");
  EXPECT_EQ(French(extraDigit.hints), kPachymetry + "\n" + kImpossible + "\n" + kLargeCorrection);
  // A refused entry, put back to "0", measures nothing.
  const CorrectedEye refused = CorrectEye(DefaultFormula, "540", "0");
  EXPECT_EQ(refused.pressure, "");
  EXPECT_EQ(French(refused.hints), kMissing);
  const CorrectedEye usual = CorrectEye(DefaultFormula, "540", "15");
  EXPECT_EQ(usual.pressure, "15.6");
  EXPECT_EQ(French(usual.hints), "");
  const CorrectedEye missing = CorrectEye(DefaultFormula, "540", "");
  EXPECT_EQ(missing.pressure, "");
  EXPECT_EQ(French(missing.hints), kMissing);
  // A formula that leaves out the tonometry moves a usual eye far from it.
  const CorrectedEye tonometryLeftOut = CorrectEye({"0.045*(554-", ")+0*", ""}, "540", "15");
  EXPECT_EQ(tonometryLeftOut.pressure, "0.6");
  EXPECT_EQ(French(tonometryLeftOut.hints), kLargeCorrection);
}

}  // namespace
}  // namespace tensival
