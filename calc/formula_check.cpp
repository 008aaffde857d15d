#include "calc/formula_check.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "calc/evaluator.h"
#include "calc/plausibility.h"

namespace tensival {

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
        parts_{pieces.before_pachymetry, eye.pachymetry, pieces.between_measurements, eye.tonometry,
               pieces.after_tonometry} {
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

// A number or a piece as written, shown whole when short enough to be read
// in a message.
UserText Shown(std::string_view text) {
  constexpr std::size_t kShownLength = 20;
  if (text.size() <= kShownLength) return Verbatim(std::string(text));
  // Cut before a character of several bytes, never inside it.
  std::size_t cut = kShownLength;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return Verbatim(std::string(text.substr(0, cut)) + "…");
}

// Returns `text` without the spaces around it.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Returns the number the evaluator reads from the character at `offset`
// on, if it reads one there.
const NumberRead* NumberAt(const std::vector<NumberRead>& numbers, std::size_t offset) {
  for (const NumberRead& number : numbers) {
    if (number.first <= offset && offset < number.end) return &number;
  }
  return nullptr;
}

// A measurement must be read as its own number: nothing of a piece may
// join its digits.
std::optional<FormulaRefusal> FindJoinedMeasurement(const ComposedFormula& formula,
                                                    const std::vector<NumberRead>& numbers) {
  const std::string_view text = formula.text();
  for (const std::size_t measurement :
       {ComposedFormula::kPachymetry, ComposedFormula::kTonometry}) {
    const bool is_pachymetry = measurement == ComposedFormula::kPachymetry;
    // A measurement read as no number at all stops the reading, which is
    // refused before.
    const NumberRead* number = NumberAt(numbers, formula.start(measurement));
    if (number == nullptr) continue;
    if (number->first < formula.start(measurement)) {
      const UserText before =
          Shown(Trimmed(text.substr(number->first, formula.start(measurement) - number->first)));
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
      return FormulaRefusal{PieceOf(measurement - 1), std::move(message).With({before})};
    }
    if (number->end > formula.end(measurement)) {
      if (is_pachymetry && number->end > formula.start(ComposedFormula::kTonometry)) {
        return FormulaRefusal{PieceOf(measurement + 1),
                              Translatable("Formula",
                                           "Il manque une opération (+ - * /) entre la "
                                           "pachymétrie et la tonomètrie : elles se liraient "
                                           "comme un seul nombre.")};
      }
      const UserText after = Shown(
          Trimmed(text.substr(formula.end(measurement), number->end - formula.end(measurement))));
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
      return FormulaRefusal{PieceOf(measurement + 1), std::move(message).With({after})};
    }
  }
  return std::nullopt;
}

// The evaluator skips a space inside a number, drops a second decimal point
// and all that follows it, and reads more digits than a double holds only
// approximately: the number used would not be the one written.
std::optional<FormulaRefusal> FindMisreadNumber(const ComposedFormula& formula,
                                                const std::vector<NumberRead>& numbers) {
  for (const NumberRead& number : numbers) {
    // A measurement is the patient's, checked by the window: only the
    // formula's own numbers are refused here.
    const std::size_t part = formula.PartAt(number.first);
    if (part == ComposedFormula::kPachymetry || part == ComposedFormula::kTonometry) continue;
    const std::string_view written =
        std::string_view(formula.text()).substr(number.first, number.end - number.first);
    if (written.size() != number.token.size()) {
      //: %1 is a number of the formula as written, with a space inside; %2
      //: the single number it would be read as.
      return FormulaRefusal{
          PieceOf(part),
          Translatable("Formula",
                       "Une espace coupe le nombre « %1 », qui se lirait %2 : retirez-la, ou "
                       "écrivez une opération (+ - * /) entre les deux nombres.")
              .With({Shown(written), Shown(number.token)})};
    }
    if (std::ranges::count(written, '.') >= 2) {
      //: %1 is a number of the formula as written.
      return FormulaRefusal{
          PieceOf(part),
          Translatable("Formula", "Le nombre « %1 » a deux points décimaux : n'en gardez qu'un.")
              .With({Shown(written)})};
    }
    if (std::ranges::count_if(written, IsDigit) > kMaxWrittenDigits) {
      //: %1 is a number of the formula as written, %2 the most digits it may have.
      return FormulaRefusal{
          PieceOf(part),
          Translatable("Formula",
                       "Le nombre « %1 » a plus de %2 chiffres : le calcul ne le lirait pas tel "
                       "qu'il est écrit.")
              .With({Shown(written), Verbatim(std::to_string(kMaxWrittenDigits))})};
    }
  }
  return std::nullopt;
}

// Returns the code point that `character`, one character in UTF-8, writes,
// or nothing when its bytes are not UTF-8.
std::optional<char32_t> CodePoint(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character.front());
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (character.size() != length || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4) {
    return std::nullopt;
  }
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
  }
  return code;
}

// Whether `code` shows as nothing, or as a space that is not one: a control
// character, a blank other than the space, a line or paragraph separator, or
// a format character (the bidirectional controls, the zero-width ones, the
// soft hyphen, the byte order mark and their kind).
bool IsInvisible(char32_t code) {
  static constexpr std::pair<char32_t, char32_t> kInvisible[] = {
      {0x00, 0x1F},       {0x7F, 0xA0},       {0xAD, 0xAD},       {0x34F, 0x34F},
      {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},
      {0x890, 0x891},     {0x8E2, 0x8E2},     {0x115F, 0x1160},   {0x1680, 0x1680},
      {0x180B, 0x180F},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},
      {0x2800, 0x2800},   {0x3000, 0x3000},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
      {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
      {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF},
  };
  return std::ranges::any_of(kInvisible, [code](const auto& range) {
    return code >= range.first && code <= range.second;
  });
}

// A character of the formula as a message names it: as it is when it can
// be seen, by its name or its code point ("U+202E") when it cannot, so that
// the user sees which one it is.
UserText ShownCharacter(std::string_view character) {
  const std::optional<char32_t> code = CodePoint(character);
  if (!code) return Translatable("Formula", "octet invalide");
  switch (*code) {
    case U'\n':
      return Translatable("Formula", "saut de ligne");
    case U'\r':
      return Translatable("Formula", "retour chariot");
    case U'\u00A0':
      return Translatable("Formula", "espace insécable");
    case U'\u202F':
      return Translatable("Formula", "espace fine insécable");
    default:
      break;
  }
  if (!IsInvisible(*code)) return Verbatim(std::string(character));
  std::string hex;
  for (char32_t rest = *code; rest != 0 || hex.size() < 4; rest >>= 4) {
    hex.insert(hex.begin(), "0123456789ABCDEF"[rest & 0xF]);
  }
  return Verbatim("U+" + hex);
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
                        std::move(messages.at_character).With({ShownCharacter(character)})};
}

// Where the evaluator stops reading `formula`, `length` characters in: a
// formula must be read to the end.
std::optional<FormulaRefusal> FindStop(const ComposedFormula& formula, std::size_t length) {
  if (length == formula.text().size()) return std::nullopt;
  return RefusalAt(
      formula, length,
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

// The evaluator closes a group with whatever ends the expression inside
// it, a measurement's digit included, and the end of the text closes any
// group left open: a formula relying on either reads digits as something
// else than numbers for some measurements.
std::optional<FormulaRefusal> FindUnclosedGroup(const ComposedFormula& formula,
                                                const std::optional<UnclosedGroup>& group) {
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

// Why the formula read as `reading` says cannot be used, if it cannot: the
// checks that the reading alone decides, in the order of CheckFormula.
std::optional<FormulaRefusal> FindRefusalInReading(const ComposedFormula& formula,
                                                   const FormulaReading& reading) {
  if (std::optional<FormulaRefusal> stop = FindStop(formula, reading.length)) return stop;
  if (std::optional<FormulaRefusal> joined = FindJoinedMeasurement(formula, reading.numbers)) {
    return joined;
  }
  if (std::optional<FormulaRefusal> misread = FindMisreadNumber(formula, reading.numbers)) {
    return misread;
  }
  // A missing operand is what makes the value NaN.
  if (reading.missing_operand) {
    return FormulaRefusal{PieceOf(formula.PartAt(*reading.missing_operand)), NoNumberMessage()};
  }
  return FindUnclosedGroup(formula, reading.unclosed_group);
}

// A formula that faults for a common eye would fault for most patients: the
// values for each typical eye, or the refusal of the first that faults.
std::optional<FormulaRefusal> EvaluateForTypicalEyes(const FormulaPieces& pieces,
                                                     std::vector<double>& values) {
  for (const TypicalEye& eye : kTypicalEyes) {
    const ComposedFormula formula(pieces, eye);
    try {
      values.push_back(EvaluateValue(formula.text()));
    } catch (const FormulaFault& fault) {
      values.clear();
      UserText reason = fault.text();
      reason.mid_sentence = true;
      //: %1 is a pachymetry, %2 a tonometry, %3 the fault, which goes on the sentence.
      return FormulaRefusal{
          PieceOf(formula.PartAt(fault.position())),
          Translatable("Formula", "Pour %1 µm et %2 mm Hg, la formule ne donne pas de nombre : %3.")
              .With({Verbatim(std::string(eye.pachymetry)), Verbatim(std::string(eye.tonometry)),
                     std::move(reason)})};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<FormulaRefusal> FindFormulaStop(const FormulaPieces& pieces) {
  const ComposedFormula formula(pieces);
  return FindStop(formula, ReadFormula(formula.text()).length);
}

FormulaInspection InspectFormula(const FormulaPieces& pieces) {
  FormulaInspection inspection;
  // The characters the editor refuses as they are typed, so that a formula
  // stored by other means is held to the same rule.
  const std::array<const std::string*, 3> texts{
      &pieces.before_pachymetry, &pieces.between_measurements, &pieces.after_tonometry};
  for (std::size_t piece = 0; piece < texts.size(); ++piece) {
    if (std::optional<UserText> message = CheckFormulaPiece(*texts[piece])) {
      inspection.refusal = FormulaRefusal{piece, std::move(*message)};
      return inspection;
    }
  }
  const ComposedFormula formula(pieces);
  inspection.refusal = FindRefusalInReading(formula, ReadFormula(formula.text()));
  if (!inspection.refusal) {
    inspection.refusal = EvaluateForTypicalEyes(pieces, inspection.typical_values);
  }
  return inspection;
}

std::optional<FormulaRefusal> CheckFormula(const FormulaPieces& pieces) {
  return InspectFormula(pieces).refusal;
}

UserText FormulaPreview(const FormulaPieces& pieces) {
  try {
    FormulaInspection inspection = InspectFormula(pieces);
    if (inspection.refusal) return std::move(inspection.refusal->message);
    std::vector<UserText> lines;
    for (std::size_t i = 0; i < std::size(kTypicalEyes); ++i) {
      const TypicalEye& eye = kTypicalEyes[i];
      const double value = inspection.typical_values[i];
      //: %1 is a pachymetry, %2 a tonometry, %3 the corrected pressure.
      lines.push_back(
          Translatable("Formula", "Pour %1 µm et %2 mm Hg : %3 mm Hg")
              .With({Verbatim(std::string(eye.pachymetry)), Verbatim(std::string(eye.tonometry)),
                     Verbatim(FormatResult(value, kPressureDecimals))}));
      const UserText hints = PlausibilityHints({eye.pachymetry, eye.tonometry, value});
      if (!hints.pattern.empty()) lines.push_back(hints);
    }
    return Joined(std::move(lines), "\n");
  } catch (const FormulaFault& fault) {
    return fault.text();
  }
}

}  // namespace tensival
