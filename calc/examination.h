// The examination: what the clinician typed for both eyes and, once
// corrected, what is shown and recorded of it. The window shows an
// Examination and copies its report; every rule of the calculation lives
// here, so that what the window shows and what the clipboard holds come from
// one computation.
#ifndef TENSIVAL_CALC_EXAMINATION_H_
#define TENSIVAL_CALC_EXAMINATION_H_

#include <optional>
#include <string>
#include <string_view>

#include "calc/correction.h"
#include "calc/user_text.h"

namespace tensival {

// One eye's measurements as typed, and what the calculation made of them.
struct EyeExamination {
  std::string pachymetry;
  std::string tonometry;
  // Once corrected: the pressure as a result shows it ("" for want of a
  // measurement) and the hints on the eye. Nothing before the calculation,
  // nor when a fault stopped it at this eye or before it.
  std::optional<CorrectedEye> corrected;
  // Once corrected, the hints on each measurement alone (PachymetryHint,
  // TonometryHint), for the field that holds it; among `corrected`'s too.
  UserText pachymetry_hint;
  UserText tonometry_hint;
  // The fault that stopped the calculation at this eye, for the user.
  std::optional<UserText> fault;
};

// Both eyes, the right one first, and the report for the patient record.
struct Examination {
  EyeExamination right;
  EyeExamination left;
  // The six labelled lines, each ending with CR LF, with the four
  // measurements as typed and the two pressures as shown; only once both
  // eyes are corrected. Only the labels are translated.
  std::optional<UserText> report;
};

// Returns the examination of the eyes measured so (the texts as typed),
// corrected by `formula`
// as CorrectEye corrects one eye: the right eye first, so that a fault
// (FormulaFault) on the left eye leaves the right result, while one on the
// right eye leaves neither; either way there is no report. An eye with a
// measurement that is not digits only (IsDigitsOnly) is not corrected, nor
// is the eye after it, and there is no report: the evaluator would read
// such a measurement as part of the formula. Throws only for memory.
// Example: Examine(DefaultFormula, "540", "15", "600", "20") has
//     right.corrected->pressure == "15.6", left.corrected->pressure ==
//     "17.9", and French(*report) begins with "Pachymétrie Odt: 540\r\n".
Examination Examine(const FormulaPieces& formula, std::string_view right_pachymetry,
                    std::string_view right_tonometry, std::string_view left_pachymetry,
                    std::string_view left_tonometry);

}  // namespace tensival

#endif  // TENSIVAL_CALC_EXAMINATION_H_
