// Plausibility hints: the program computes whatever digits it is given, so
// these rules flag an eye whose numbers look like a typing error rather than
// a measurement. They never stop a calculation or change its result.
#ifndef TENSIVAL_CALC_PLAUSIBILITY_H_
#define TENSIVAL_CALC_PLAUSIBILITY_H_

#include <string_view>

#include "calc/user_text.h"

namespace tensival {

// Central corneal thickness, in µm, within which a pachymetry looks usual:
// about three standard deviations around the adult mean of about 550 µm,
// and about the span over which linear corrections are held valid.
inline constexpr int kUsualPachymetryMin = 450;
inline constexpr int kUsualPachymetryMax = 650;
// Eye pressure, in mm Hg, within which a tonometry looks usual. 0 is what a
// refused entry becomes; past 60 is rare and usually a typing error.
inline constexpr int kUsualTonometryMin = 5;
inline constexpr int kUsualTonometryMax = 60;

// Corrected pressure, in mm Hg, above which no eye's pressure is to be
// expected: tonometers read up to 80 mm Hg, so a higher result comes from
// the formula or a typing error rather than from the eye.
inline constexpr int kHighestLikelyPressure = 80;

// One eye as computed: its two measurement texts and its corrected pressure.
struct EyeReading {
  std::string_view pachymetry;
  std::string_view tonometry;
  double pressure;
};

// Returns the hints on `eye`, one per line ("\n" between two), in this
// order: pachymetry outside its usual band, tonometry outside its usual band,
// a measurement left empty, no number from both measurements (a formula left
// incomplete), a pressure below 0, a pressure above kHighestLikelyPressure.
// Reads "" when none applies.
// A measurement that is not digits only counts as outside its band; an
// empty one only as missing. Never throws.
// Example: French(PlausibilityHints({"540", "150", 147.9})) == "Tonométrie
//     inhabituelle (hors de 5 à 60 mm Hg) : vérifiez la mesure."
UserText PlausibilityHints(const EyeReading& eye);

}  // namespace tensival

#endif  // TENSIVAL_CALC_PLAUSIBILITY_H_
