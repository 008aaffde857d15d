#include "calc/plausibility.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/measurement.h"

namespace tensival {
namespace {

// The value of a measurement that is digits only and within the range of
// doubles.
std::optional<double> MeasurementValue(std::string_view measurement) {
  if (!IsDigitsOnly(measurement)) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(
      measurement.data(), measurement.data() + measurement.size(), value, std::chars_format::fixed);
  if (error != std::errc()) return std::nullopt;
  return value;
}

// Outside the band when the text is no plain number at all: a hint errs on
// the side of a second look.
bool Outside(std::string_view measurement, int min, int max) {
  if (!HoldsMeasurement(measurement)) return false;
  const std::optional<double> value = MeasurementValue(measurement);
  return !value || *value < min || *value > max;
}

// The comparisons below are the quiet ones, which a NaN never makes trap.
bool IsAtOrBelow(const std::optional<double>& pressure, double bound) {
  return pressure && std::islessequal(*pressure, bound);
}

bool IsAbove(const std::optional<double>& pressure, double bound) {
  return pressure && std::isgreater(*pressure, bound);
}

bool CorrectsByTooMuch(const EyeReading& eye) {
  if (!eye.pressure || std::isnan(*eye.pressure)) return false;
  const std::optional<double> tonometry = MeasurementValue(eye.tonometry);
  return !tonometry ||
         std::isgreater(std::fabs(*eye.pressure - *tonometry), kLargestLikelyCorrection);
}

struct Rule {
  bool (*applies)(const EyeReading&);
  UserText hint;
};

UserText Number(int value) { return Verbatim(std::to_string(value)); }

// The rules on one measurement alone come first, in this order.
constexpr std::size_t kPachymetryRule = 0;
constexpr std::size_t kTonometryRule = 1;

const std::array<Rule, 7>& Rules() {
  // Built once, so that the bands in the texts are the constants themselves.
  static const std::array<Rule, 7> rules{{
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
      {[](const EyeReading& eye) {
         return !HoldsMeasurement(eye.pachymetry) || !HoldsMeasurement(eye.tonometry);
       },
       Translatable("Plausibility", "Mesure manquante : le résultat ne peut pas être calculé.")},
      // Computed from both measurements, only a formula left incomplete
      // gives no number.
      {[](const EyeReading& eye) { return eye.pressure && std::isnan(*eye.pressure); },
       NoNumberMessage()},
      // No eye has a pressure of 0, whatever the sign the formula gave it.
      {[](const EyeReading& eye) { return IsAtOrBelow(eye.pressure, 0); },
       Translatable("Plausibility", "Résultat impossible : vérifiez les mesures et la formule.")},
      {[](const EyeReading& eye) { return IsAbove(eye.pressure, kHighestLikelyPressure); },
       Translatable("Plausibility",
                    "Tension calculée improbable (plus de %1 mm Hg) : vérifiez la formule.")
           .With({Number(kHighestLikelyPressure)})},
      {CorrectsByTooMuch,
       Translatable("Plausibility",
                    "Correction inhabituelle (plus de %1 mm Hg d'écart avec la tonométrie) : "
                    "vérifiez la formule et les mesures.")
           .With({Number(kLargestLikelyCorrection)})},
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

UserText NoNumberMessage() {
  return Translatable("Formula",
                      "La formule ne donne pas de nombre : vérifiez qu'aucune opération n'est "
                      "incomplète.");
}

UserText PachymetryHint(std::string_view pachymetry) {
  const Rule& rule = Rules()[kPachymetryRule];
  return rule.applies({pachymetry, {}, std::nullopt}) ? rule.hint : UserText();
}

UserText TonometryHint(std::string_view tonometry) {
  const Rule& rule = Rules()[kTonometryRule];
  return rule.applies({{}, tonometry, std::nullopt}) ? rule.hint : UserText();
}

}  // namespace tensival
