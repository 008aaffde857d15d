// The correction formula as three pieces around the two measurements of an
// eye, the caption that shows it, and one eye's corrected pressure.
// All texts are UTF-8; every rule works byte by byte. What the user reads
// comes as a UserText, French until the interface translates it.
#ifndef TENSIVAL_CALC_CORRECTION_H_
#define TENSIVAL_CALC_CORRECTION_H_

#include <optional>
#include <string>
#include <string_view>

#include "calc/plausibility.h"
#include "calc/user_text.h"

namespace tensival {

// The correction formula: three texts written around the two measurements,
// read as before_pachymetry + pachymetry + between_measurements + tonometry
// + after_tonometry.
struct FormulaPieces {
  std::string before_pachymetry;
  std::string between_measurements;
  std::string after_tonometry;

  friend bool operator==(const FormulaPieces&, const FormulaPieces&) = default;
};

// The built-in formula, 0.045 * (554 - pachymetry) + tonometry.
inline const FormulaPieces DefaultFormula{"0.045*(554-", ")+", ""};

// Returns before_pachymetry + pachymetry + between_measurements + tonometry
// + after_tonometry.
// Example: BuildExpression(DefaultFormula, "540", "15") == "0.045*(554-540)+15".
std::string BuildExpression(const FormulaPieces& pieces, std::string_view pachymetry,
                            std::string_view tonometry);

// Returns the formula as the user reads it, with the measurements named.
// Example: French(FormulaCaption(DefaultFormula)) ==
//     "Toc réelle=0.045*(554-pachymétrie)+tonomètrie".
UserText FormulaCaption(const FormulaPieces& pieces);

// The decimals a corrected pressure is shown with.
inline constexpr int kPressureDecimals = 1;

// Returns one eye's corrected pressure, the value of `BuildExpression`, or
// nothing, without evaluating it, when a measurement holds no digit (see
// HoldsMeasurement): the formula could read on past an empty measurement
// and give a number computed from the other one alone. Throws
// `FormulaFault` as `EvaluateValue` does. Callers correct the right eye
// first, so that a fault on the left eye leaves the right result in place.
// Example: CorrectedPressureValue(DefaultFormula, "540", "15") == 15.63;
//     CorrectedPressureValue({"0.045*(554-", ")+", "+1"}, "540", "") is nothing.
std::optional<double> CorrectedPressureValue(const FormulaPieces& pieces,
                                             std::string_view pachymetry,
                                             std::string_view tonometry);

// One eye's corrected pressure as shown, and the hints on its numbers.
struct CorrectedEye {
  std::string pressure;
  UserText hints;
};

// Returns one eye's corrected pressure, `CorrectedPressureValue` written with
// `kPressureDecimals` decimals or "" when it is nothing, and the
// `PlausibilityHints` on the eye. Throws as `CorrectedPressureValue` does.
// Example: CorrectEye(DefaultFormula, "540", "150").pressure == "147.9", and
//     its hints are the one on the tonometry; CorrectEye(DefaultFormula, "",
//     "15").pressure == "", with the hint on a missing measurement.
CorrectedEye CorrectEye(const FormulaPieces& pieces, std::string_view pachymetry,
                        std::string_view tonometry);

}  // namespace tensival

#endif  // TENSIVAL_CALC_CORRECTION_H_
