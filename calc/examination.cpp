#include "calc/examination.h"

#include <utility>

#include "calc/evaluator.h"
#include "calc/measurement.h"
#include "calc/plausibility.h"

namespace tensival {

namespace {

UserText Report(const Examination& examination) {
  const auto line = [](UserText label, std::string_view text) {
    return std::move(label).With({Verbatim(std::string(text))});
  };
  const EyeExamination& right = examination.right;
  const EyeExamination& left = examination.left;
  // Patient records are read on Windows: every line ends with CR LF.
  //: The six lines of the report for the patient record: %1 is the field's
  //: text. Odt is the right eye, Ogche the left.
  return Joined(
      {line(Translatable("Report", "Pachymétrie Odt: %1"), right.pachymetry),
       line(Translatable("Report", "tonométrie Odt: %1"), right.tonometry),
       line(Translatable("Report", "Tension réelle Odt: %1"), right.corrected->pressure),
       line(Translatable("Report", "Pachymétrie Ogche: %1"), left.pachymetry),
       line(Translatable("Report", "tonométrie Ogche: %1"), left.tonometry),
       line(Translatable("Report", "Tension réelle Ogche: %1"), left.corrected->pressure)},
      "\r\n", "\r\n");
}

// Corrects `eye` by `formula`; returns whether the calculation goes on.
bool Correct(const FormulaPieces& formula, EyeExamination& eye) {
  if (!IsDigitsOnly(eye.pachymetry) || !IsDigitsOnly(eye.tonometry)) return false;
  try {
    eye.corrected = CorrectEye(formula, eye.pachymetry, eye.tonometry);
    eye.pachymetry_hint = PachymetryHint(eye.pachymetry);
    eye.tonometry_hint = TonometryHint(eye.tonometry);
    return true;
  } catch (const FormulaFault& fault) {
    eye.fault = fault.text();
    return false;
  }
}

}  // namespace

Examination Examine(const FormulaPieces& formula, std::string_view right_pachymetry,
                    std::string_view right_tonometry, std::string_view left_pachymetry,
                    std::string_view left_tonometry) {
  Examination examination;
  examination.right.pachymetry = right_pachymetry;
  examination.right.tonometry = right_tonometry;
  examination.left.pachymetry = left_pachymetry;
  examination.left.tonometry = left_tonometry;
  if (Correct(formula, examination.right) && Correct(formula, examination.left)) {
    examination.report = Report(examination);
  }
  return examination;
}

}  // namespace tensival
