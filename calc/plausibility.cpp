#include "calc/plausibility.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calc/correction.h"

namespace tensival {
namespace {

// Outside the band when the text is no plain number at all: a hint errs on
// the side of a second look.
bool Outside(std::string_view measurement, int min, int max) {
  if (measurement.empty()) return false;
  if (!IsDigitsOnly(measurement)) return true;
  double value = 0;
  const auto [end, error] = std::from_chars(
      measurement.data(), measurement.data() + measurement.size(), value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) return true;
  return value < min || value > max;
}

struct Rule {
  bool (*applies)(const EyeReading&);
  UserText hint;
};

UserText Number(int value) { return Verbatim(std::to_string(value)); }

const std::array<Rule, 6>& Rules() {
  // Built once, so that the bands in the texts are the constants themselves.
  static const std::array<Rule, 6> rules{{
      {[](const EyeReading& eye) {
         return Outside(eye.pachymetry, kUsualPachymetryMin, kUsualPachymetryMax);
       },
       Translatable("Plausibility",
                    "Pachymétrie inhabituelle (hors de %1 à %2 µm) : vérifiez la mesure ; la "
                    "correction y est peu fiable.")
           .With({Number(kUsualPachymetryMin), Number(kUsualPachymetryMax)})},
      {[](const EyeReading& eye) {
         return Outside(eye.tonometry, kUsualTonometryMin, kUsualTonometryMax);
       },
       Translatable("Plausibility",
                    "Tonométrie inhabituelle (hors de %1 à %2 mm Hg) : vérifiez la mesure.")
           .With({Number(kUsualTonometryMin), Number(kUsualTonometryMax)})},
      {[](const EyeReading& eye) { return eye.pachymetry.empty() || eye.tonometry.empty(); },
       Translatable("Plausibility", "Mesure manquante : le résultat ne peut pas être calculé.")},
      // With both measurements there, only a formula left incomplete gives
      // no number.
      {[](const EyeReading& eye) {
         return std::isnan(eye.pressure) && !eye.pachymetry.empty() && !eye.tonometry.empty();
       },
       NoNumberMessage()},
      {[](const EyeReading& eye) { return eye.pressure < 0; },
       Translatable("Plausibility", "Résultat impossible : vérifiez les mesures et la formule.")},
      {[](const EyeReading& eye) { return eye.pressure > kHighestLikelyPressure; },
       Translatable("Plausibility",
                    "Tension calculée improbable (plus de %1 mm Hg) : vérifiez la formule.")
           .With({Number(kHighestLikelyPressure)})},
  }};
  return rules;
}

}  // namespace

UserText PlausibilityHints(const EyeReading& eye) {
  std::vector<UserText> hints;
  for (const Rule& rule : Rules()) {
    if (rule.applies(eye)) hints.push_back(rule.hint);
  }
  return Joined(std::move(hints), "\n");
}

}  // namespace tensival
