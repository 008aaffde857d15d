#include "calc/plausibility.h"

#include <array>
#include <charconv>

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
  std::string hint;
};

const std::array<Rule, 5>& Rules() {
  // Built once, so that the bands in the texts are the constants themselves.
  static const std::array<Rule, 5> rules{{
      {[](const EyeReading& eye) {
         return Outside(eye.pachymetry, kUsualPachymetryMin, kUsualPachymetryMax);
       },
       "Pachymétrie inhabituelle (hors de " + std::to_string(kUsualPachymetryMin) + " à " +
           std::to_string(kUsualPachymetryMax) +
           " µm) : vérifiez la mesure ; la correction y est peu fiable."},
      {[](const EyeReading& eye) {
         return Outside(eye.tonometry, kUsualTonometryMin, kUsualTonometryMax);
       },
       "Tonométrie inhabituelle (hors de " + std::to_string(kUsualTonometryMin) + " à " +
           std::to_string(kUsualTonometryMax) + " mm Hg) : vérifiez la mesure."},
      {[](const EyeReading& eye) { return eye.pachymetry.empty() || eye.tonometry.empty(); },
       "Mesure manquante : le résultat ne peut pas être calculé."},
      {[](const EyeReading& eye) { return eye.pressure < 0; },
       "Résultat impossible : vérifiez les mesures et la formule."},
      {[](const EyeReading& eye) { return eye.pressure > kHighestLikelyPressure; },
       "Tension calculée improbable (plus de " + std::to_string(kHighestLikelyPressure) +
           " mm Hg) : vérifiez la formule."},
  }};
  return rules;
}

}  // namespace

std::string PlausibilityHints(const EyeReading& eye) {
  std::string hints;
  for (const Rule& rule : Rules()) {
    if (!rule.applies(eye)) continue;
    if (!hints.empty()) hints += '\n';
    hints += rule.hint;
  }
  return hints;
}

}  // namespace tensival
