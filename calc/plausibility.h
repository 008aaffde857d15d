// Plausibility hints: the program computes whatever digits it is given, so
// these rules flag an eye whose numbers look like a typing error rather than
// a measurement. They never stop a calculation or change its result.
#ifndef TENSIVAL_CALC_PLAUSIBILITY_H_
#define TENSIVAL_CALC_PLAUSIBILITY_H_

#include <optional>
#include <string_view>

#include "calc/user_text.h"

namespace tensival {

// Central corneal thickness, in µm, within which a pachymetry looks usual:
// about three standard deviations around the adult mean of about 550 µm,
// and about the span over which linear corrections are held valid.
inline constexpr int kUsualPachymetryMin = 450;
inline constexpr int kUsualPachymetryMax = 650;
// Eye pressure, in mm Hg, within which a tonometry looks usual; past 60 is
// rare and usually a typing error.
inline constexpr int kUsualTonometryMin = 5;
inline constexpr int kUsualTonometryMax = 60;

// Corrected pressure, in mm Hg, above which no eye's pressure is to be
// expected: tonometers read up to 80 mm Hg, so a higher result comes from
// the formula or a typing error rather than from the eye.
inline constexpr int kHighestLikelyPressure = 80;

// The most, in mm Hg, by which a correction is expected to move the measured
// pressure. Published linear corrections change it by about 0.45 to 0.7 mm Hg
// per 10 µm of corneal thickness: the built-in formula's 0.45 from 554 µm;
// about 0.5 (2.5 mm Hg per 50 µm) in Doughty and Zaman's meta-analysis (Surv
// Ophthalmol 2000;44:367-408); 0.7 from 520 µm in Ehlers, Bramsen and
// Sperling's (Acta Ophthalmol 1975;53:34-43), the steepest in common use.
// Over the usual pachymetry band the steepest moves it by at most 9.1 mm Hg
// (0.07 x (650 - 520)): more comes from the formula or a typing error.
inline constexpr int kLargestLikelyCorrection = 10;

// One eye as computed: its two measurement texts and its corrected pressure,
// nothing when it was not computed for want of a measurement.
struct EyeReading {
  std::string_view pachymetry;
  std::string_view tonometry;
  std::optional<double> pressure;
};

// Returns the hints on `eye`, one per line ("\n" between two), in this
// order: pachymetry outside its usual band, tonometry outside its usual band,
// a measurement missing (no digit), no number from both measurements (a
// formula left incomplete), a pressure at or below 0 (-0 too), a pressure above
// kHighestLikelyPressure, a pressure that differs from the tonometry by more
// than kLargestLikelyCorrection. Reads "" when none applies.
// A measurement that is not digits only counts as outside its band; one
// without any digit only as missing. Never throws.
// Example: French(PlausibilityHints({"540", "150", 147.9})) == "Tonométrie
//     inhabituelle (hors de 5 à 60 mm Hg) : vérifiez la mesure."
UserText PlausibilityHints(const EyeReading& eye);

// Returns the sentence for a formula that gives no number, as the editor
// refusing it and the hint on a result of "Nan" both say it.
// Example: French(NoNumberMessage()) == "La formule ne donne pas de nombre :
//     vérifiez qu'aucune opération n'est incomplète."
UserText NoNumberMessage();

// Returns the hint of PlausibilityHints on `pachymetry` alone, outside its
// usual band, or "": what the field of the measurement is marked with.
// Example: French(PachymetryHint("300")) begins with "Pachymétrie
//     inhabituelle"; PachymetryHint("540") and PachymetryHint("0") read "".
UserText PachymetryHint(std::string_view pachymetry);

// Returns the hint of PlausibilityHints on `tonometry` alone, as
// PachymetryHint does.
// Example: French(TonometryHint("150")) == "Tonométrie inhabituelle (hors de
//     5 à 60 mm Hg) : vérifiez la mesure."
UserText TonometryHint(std::string_view tonometry);

}  // namespace tensival

#endif  // TENSIVAL_CALC_PLAUSIBILITY_H_
