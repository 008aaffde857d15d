#include "calc/correction.h"

#include <algorithm>
#include <array>
#include <utility>

#include "calc/evaluator.h"
#include "calc/plausibility.h"

namespace tensival {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsDigitsOnly(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

bool HoldsMeasurement(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsDigit);
}

std::optional<UserText> CheckFormulaPiece(std::string_view text) {
  // These are the characters people type for the operators the evaluator
  // spells otherwise; the order decides which message a mixed piece gets.
  static const std::array<std::pair<char, UserText>, 4> kForbidden{{
      {'x', Translatable("Formula", " Caractère x interdit: Utilisez * pour multiplier")},
      {'X', Translatable("Formula", " Caractère x interdit: Utilisez * pour multiplier")},
      {':', Translatable("Formula", " Caractère : interdit: Utilisez / pour diviser")},
      {',', Translatable("Formula", " Caractère , interdit: Utilisez . comme séparateur décimal")},
  }};
  for (const auto& [character, message] : kForbidden) {
    if (text.find(character) != std::string_view::npos) return message;
  }
  return std::nullopt;
}

std::string BuildExpression(const FormulaPieces& pieces, std::string_view pachymetry,
                            std::string_view tonometry) {
  std::string expression = pieces.before_pachymetry;
  expression += pachymetry;
  expression += pieces.between_measurements;
  expression += tonometry;
  expression += pieces.after_tonometry;
  return expression;
}

namespace {

// The formula composed with an eye's measurements, in its five parts: the
// first piece, the pachymetry, the second piece, the tonometry, the third.
// The typical eyes' measurements are digits only, so they are always read
// whole, and the formula composed with any other digits reads as far.
class ComposedFormula {
 public:
  static constexpr std::size_t kPachymetry = 1;
  static constexpr std::size_t kTonometry = 3;

  explicit ComposedFormula(const FormulaPieces& pieces, const TypicalEye& eye = kTypicalEyes[0])
      : text_(BuildExpression(pieces, eye.pachymetry, eye.tonometry)),
        parts_{pieces.before_pachymetry, eye.pachymetry, pieces.between_measurements,
               eye.tonometry, pieces.after_tonometry} {
    std::size_t start = 0;
    for (std::size_t part = 0; part < parts_.size(); ++part) {
      starts_[part] = start;
      start += parts_[part].size();
    }
  }

  const std::string& text() const { return text_; }
  std::string_view part(std::size_t index) const { return parts_[index]; }
  std::size_t start(std::size_t index) const { return starts_[index]; }
  std::size_t end(std::size_t index) const { return starts_[index] + parts_[index].size(); }

  // Returns the part that holds the character at `offset`; the last part
  // for the end of the text.
  std::size_t PartAt(std::size_t offset) const {
    std::size_t part = 0;
    while (part + 1 < parts_.size() && offset >= end(part)) ++part;
    return part;
  }

 private:
  std::string text_;
  std::array<std::string_view, 5> parts_;
  std::array<std::size_t, 5> starts_{};
};

// The piece that a part of the composed formula is or stands next to.
constexpr std::size_t PieceOf(std::size_t part) { return part / 2; }

bool IsNumberCharacter(char c) { return IsDigit(c) || c == '.'; }

// Returns the number that `piece` writes at its start (`at_start`) or at
// its end, spaces within it included and around it left out.
std::string_view NumberAtEdge(std::string_view piece, bool at_start) {
  const auto in_number = [](char c) { return IsNumberCharacter(c) || c == ' '; };
  std::size_t first = 0;
  std::size_t last = piece.size();
  if (at_start) {
    last = 0;
    while (last < piece.size() && in_number(piece[last])) ++last;
  } else {
    first = piece.size();
    while (first > 0 && in_number(piece[first - 1])) --first;
  }
  const std::string_view number = piece.substr(first, last - first);
  const std::size_t begin = number.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return number.substr(begin, number.find_last_not_of(' ') - begin + 1);
}

// Returns the index of the first character before `offset` (`forward`
// false) or from `offset` on that is not a space, or nothing.
std::optional<std::size_t> NextNonSpace(const std::string& text, std::size_t offset, bool forward) {
  if (forward) {
    const std::size_t found = text.find_first_not_of(' ', offset);
    if (found == std::string::npos) return std::nullopt;
    return found;
  }
  if (offset == 0) return std::nullopt;
  const std::size_t found = text.find_last_not_of(' ', offset - 1);
  if (found == std::string::npos) return std::nullopt;
  return found;
}

// A measurement must be read as its own number: nothing of a piece may
// join its digits.
std::optional<FormulaRefusal> FindJoinedMeasurement(const ComposedFormula& formula) {
  for (const std::size_t measurement :
       {ComposedFormula::kPachymetry, ComposedFormula::kTonometry}) {
    const bool is_pachymetry = measurement == ComposedFormula::kPachymetry;
    const std::optional<std::size_t> before =
        NextNonSpace(formula.text(), formula.start(measurement), false);
    if (before && IsNumberCharacter(formula.text()[*before])) {
      const std::string number(NumberAtEdge(formula.part(measurement - 1), false));
      //: %1 is the number written just before the measurement.
      UserText message = Translatable("Formula",
                                      "Il manque une opération (+ - * /) entre « %1 » et la "
                                      "pachymétrie : ils se liraient comme un seul nombre.");
      if (!is_pachymetry) {
        //: %1 is the number written just before the measurement.
        message = Translatable("Formula",
                               "Il manque une opération (+ - * /) entre « %1 » et la "
                               "tonomètrie : ils se liraient comme un seul nombre.");
      }
      return FormulaRefusal{PieceOf(measurement - 1), std::move(message).With({Verbatim(number)})};
    }
    const std::optional<std::size_t> after =
        NextNonSpace(formula.text(), formula.end(measurement), true);
    if (after && IsNumberCharacter(formula.text()[*after])) {
      if (formula.PartAt(*after) == ComposedFormula::kTonometry) {
        return FormulaRefusal{PieceOf(measurement + 1),
                              Translatable("Formula",
                                           "Il manque une opération (+ - * /) entre la "
                                           "pachymétrie et la tonomètrie : elles se liraient "
                                           "comme un seul nombre.")};
      }
      const std::string number(NumberAtEdge(formula.part(measurement + 1), true));
      //: %1 is the number written just after the measurement.
      UserText message = Translatable("Formula",
                                      "Il manque une opération (+ - * /) entre la pachymétrie "
                                      "et « %1 » : ils se liraient comme un seul nombre.");
      if (!is_pachymetry) {
        //: %1 is the number written just after the measurement.
        message = Translatable("Formula",
                               "Il manque une opération (+ - * /) entre la tonomètrie "
                               "et « %1 » : ils se liraient comme un seul nombre.");
      }
      return FormulaRefusal{PieceOf(measurement + 1), std::move(message).With({Verbatim(number)})};
    }
  }
  return std::nullopt;
}

// A number as written, shown whole when short enough to be read in a
// message.
UserText ShownNumber(std::string_view number) {
  constexpr std::size_t kShownLength = 20;
  if (number.size() <= kShownLength) return Verbatim(std::string(number));
  return Verbatim(std::string(number.substr(0, kShownLength)) + "…");
}

// The evaluator drops a second decimal point and all that follows it in a
// number, and reads more digits than a double holds only approximately: the
// number used would not be the one written.
std::optional<FormulaRefusal> FindMisreadNumber(const ComposedFormula& formula) {
  // Numbers as the evaluator reads them: from a digit on, over digits,
  // points and the spaces it skips.
  const std::string& text = formula.text();
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    const std::size_t first = i;
    std::size_t last = i;
    int points = 0;
    int digits = 0;
    for (; i < text.size() && (IsNumberCharacter(text[i]) || text[i] == ' '); ++i) {
      if (text[i] == ' ') continue;
      last = i;
      if (text[i] == '.') {
        ++points;
      } else {
        ++digits;
      }
    }
    // A measurement is the patient's, checked by the window: only the
    // formula's own numbers are refused here.
    const std::size_t part = formula.PartAt(first);
    if (part == ComposedFormula::kPachymetry || part == ComposedFormula::kTonometry) continue;
    const UserText number = ShownNumber(std::string_view(text).substr(first, last - first + 1));
    if (points >= 2) {
      //: %1 is a number of the formula as written.
      return FormulaRefusal{
          PieceOf(part),
          Translatable("Formula", "Le nombre « %1 » a deux points décimaux : n'en gardez qu'un.")
              .With({number})};
    }
    if (digits > kMaxWrittenDigits) {
      //: %1 is a number of the formula as written, %2 the most digits it may have.
      return FormulaRefusal{
          PieceOf(part),
          Translatable("Formula",
                       "Le nombre « %1 » a plus de %2 chiffres : le calcul ne le lirait pas tel "
                       "qu'il est écrit.")
              .With({number, Verbatim(std::to_string(kMaxWrittenDigits))})};
    }
  }
  return std::nullopt;
}

// What to say of a character of the formula, by what it is.
struct CharacterMessages {
  UserText at_pachymetry;
  UserText at_tonometry;
  UserText at_tab;
  UserText at_character;  // %1 is the character
};

// Returns the refusal of the character at `offset`, naming the piece that
// holds it, or the one before the measurement that does.
FormulaRefusal RefusalAt(const ComposedFormula& formula, std::size_t offset,
                         CharacterMessages messages) {
  const std::size_t part = formula.PartAt(offset);
  if (part == ComposedFormula::kPachymetry) {
    return FormulaRefusal{PieceOf(part), std::move(messages.at_pachymetry)};
  }
  if (part == ComposedFormula::kTonometry) {
    return FormulaRefusal{PieceOf(part), std::move(messages.at_tonometry)};
  }
  // The offset may fall inside a character of several bytes: name it whole.
  const std::string_view piece = formula.part(part);
  std::size_t first = offset - formula.start(part);
  while (first > 0 && (static_cast<unsigned char>(piece[first]) & 0xC0) == 0x80) --first;
  std::size_t last = first + 1;
  while (last < piece.size() && (static_cast<unsigned char>(piece[last]) & 0xC0) == 0x80) ++last;
  const std::string_view character = piece.substr(first, last - first);
  if (character == "\t") return FormulaRefusal{PieceOf(part), std::move(messages.at_tab)};
  return FormulaRefusal{PieceOf(part),
                        std::move(messages.at_character).With({Verbatim(std::string(character))})};
}

// The evaluator closes a group with whatever ends the expression inside
// it, a measurement's digit included, and the end of the text closes any
// group left open: a formula relying on either reads digits as something
// else than numbers for some measurements.
std::optional<FormulaRefusal> FindUnclosedGroup(const ComposedFormula& formula) {
  const std::optional<UnclosedGroup> group = FirstUnclosedGroup(formula.text());
  if (!group) return std::nullopt;
  if (group->closing == formula.text().size()) {
    return FormulaRefusal{PieceOf(formula.PartAt(group->opening)),
                          Translatable("Formula",
                                       "Une parenthèse ouverte n'est jamais fermée : fermez-la "
                                       "par « ) » ou retirez-la.")};
  }
  return RefusalAt(
      formula, group->closing,
      {Translatable("Formula",
                    "Une parenthèse n'est pas fermée avant la pachymétrie : fermez-la par « ) » "
                    "ou retirez-la."),
       Translatable("Formula",
                    "Une parenthèse n'est pas fermée avant la tonomètrie : fermez-la par « ) » "
                    "ou retirez-la."),
       Translatable("Formula",
                    "Une parenthèse est fermée par une tabulation : fermez-la par « ) »."),
       //: %1 is the character that ends the group.
       Translatable("Formula", "Une parenthèse est fermée par « %1 » : fermez-la par « ) ».")});
}

// A formula that faults for a common eye would fault for most patients.
std::optional<FormulaRefusal> FindFaultForTypicalEye(const FormulaPieces& pieces) {
  for (const TypicalEye& eye : kTypicalEyes) {
    const ComposedFormula formula(pieces, eye);
    try {
      EvaluateValue(formula.text());
    } catch (const FormulaFault& fault) {
      UserText reason = fault.text();
      reason.mid_sentence = true;
      //: %1 is a pachymetry, %2 a tonometry, %3 the fault, which goes on the sentence.
      return FormulaRefusal{
          PieceOf(formula.PartAt(fault.position())),
          Translatable("Formula",
                       "Pour %1 µm et %2 mm Hg, la formule ne donne pas de nombre : %3.")
              .With({Verbatim(std::string(eye.pachymetry)), Verbatim(std::string(eye.tonometry)),
                     std::move(reason)})};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<FormulaRefusal> FindFormulaStop(const FormulaPieces& pieces) {
  const ComposedFormula formula(pieces);
  const std::size_t stop = FormulaReadLength(formula.text());
  if (stop == formula.text().size()) return std::nullopt;
  return RefusalAt(
      formula, stop,
      {Translatable("Formula",
                    "La formule s'arrête à la pachymétrie : écrivez une opération (+ - * /) avant "
                    "elle."),
       Translatable("Formula",
                    "La formule s'arrête à la tonomètrie : écrivez une opération (+ - * /) avant "
                    "elle."),
       Translatable("Formula",
                    "La formule s'arrête au caractère « tabulation » : écrivez les opérations "
                    "avec + - * / et le point décimal."),
       //: %1 is the character where reading stopped.
       Translatable("Formula",
                    "La formule s'arrête au caractère « %1 » : écrivez les opérations avec + - * / "
                    "et le point décimal.")});
}

UserText NoNumberMessage() {
  return Translatable("Formula",
                      "La formule ne donne pas de nombre : vérifiez qu'aucune opération n'est "
                      "incomplète.");
}

std::optional<FormulaRefusal> CheckFormula(const FormulaPieces& pieces) {
  // The characters the editor refuses as they are typed, so that a formula
  // stored by other means is held to the same rule.
  const std::array<const std::string*, 3> texts{
      &pieces.before_pachymetry, &pieces.between_measurements, &pieces.after_tonometry};
  for (std::size_t piece = 0; piece < texts.size(); ++piece) {
    if (std::optional<UserText> message = CheckFormulaPiece(*texts[piece])) {
      return FormulaRefusal{piece, std::move(*message)};
    }
  }
  if (std::optional<FormulaRefusal> stop = FindFormulaStop(pieces)) return stop;
  const ComposedFormula formula(pieces);
  if (std::optional<FormulaRefusal> joined = FindJoinedMeasurement(formula)) return joined;
  if (std::optional<FormulaRefusal> misread = FindMisreadNumber(formula)) return misread;
  // A missing operand is what makes the value NaN.
  if (const std::optional<std::size_t> missing = FirstMissingOperand(formula.text())) {
    return FormulaRefusal{PieceOf(formula.PartAt(*missing)), NoNumberMessage()};
  }
  if (std::optional<FormulaRefusal> unclosed = FindUnclosedGroup(formula)) return unclosed;
  return FindFaultForTypicalEye(pieces);
}

UserText FormulaCaption(const FormulaPieces& pieces) {
  //: The formula under the results: %1, %2 and %3 are the user's pieces,
  //: around the names of the two measurements; no spaces may be added.
  return Translatable("Formula", "Toc réelle=%1pachymétrie%2tonomètrie%3")
      .With({Verbatim(pieces.before_pachymetry), Verbatim(pieces.between_measurements),
             Verbatim(pieces.after_tonometry)});
}

std::optional<double> CorrectedPressureValue(const FormulaPieces& pieces,
                                             std::string_view pachymetry,
                                             std::string_view tonometry) {
  if (!HoldsMeasurement(pachymetry) || !HoldsMeasurement(tonometry)) return std::nullopt;
  return EvaluateValue(BuildExpression(pieces, pachymetry, tonometry));
}

CorrectedEye CorrectEye(const FormulaPieces& pieces, std::string_view pachymetry,
                        std::string_view tonometry) {
  const std::optional<double> pressure = CorrectedPressureValue(pieces, pachymetry, tonometry);
  return {pressure ? FormatResult(*pressure, kPressureDecimals) : std::string(),
          PlausibilityHints({pachymetry, tonometry, pressure})};
}

UserText BuildReport(const ReportFields& fields) {
  const auto line = [](UserText label, std::string_view text) {
    return std::move(label).With({Verbatim(std::string(text))});
  };
  // Patient records are read on Windows: every line ends with CR LF.
  //: The six lines of the report for the patient record: %1 is the field's
  //: text. Odt is the right eye, Ogche the left.
  return Joined({line(Translatable("Report", "Pachymétrie Odt: %1"), fields.right_pachymetry),
                 line(Translatable("Report", "tonométrie Odt: %1"), fields.right_tonometry),
                 line(Translatable("Report", "Tension réelle Odt: %1"), fields.right_pressure),
                 line(Translatable("Report", "Pachymétrie Ogche: %1"), fields.left_pachymetry),
                 line(Translatable("Report", "tonométrie Ogche: %1"), fields.left_tonometry),
                 line(Translatable("Report", "Tension réelle Ogche: %1"), fields.left_pressure)},
                "\r\n", "\r\n");
}

}  // namespace tensival
