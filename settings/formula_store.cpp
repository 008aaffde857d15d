#include "settings/formula_store.h"

#include <utility>

#include "calc/evaluator.h"
#include "calc/formula_check.h"

namespace tensival {
namespace {

constexpr std::array<std::string FormulaPieces::*, 3> kPieceMembers{
    &FormulaPieces::before_pachymetry, &FormulaPieces::between_measurements,
    &FormulaPieces::after_tonometry};

UserText KindMessage(SettingsError::Kind kind, std::string_view value_name) {
  // A fault of the whole file or key names no value.
  const bool whole = value_name.empty();
  UserText message;
  switch (kind) {
    case SettingsError::Kind::kWrongType:
      message = Translatable("SettingsError", "Type de données incorrect pour '%1'");
      break;
    case SettingsError::Kind::kReadFailed:
      message = whole ? Translatable("SettingsError", "Echec à l'obtention des données")
                      : Translatable("SettingsError", "Echec à l'obtention des données pour '%1'");
      break;
    case SettingsError::Kind::kUnreadable:
      message = Translatable("SettingsError", "Formule illisible pour '%1'");
      break;
    case SettingsError::Kind::kWriteFailed:
      message = whole
                    ? Translatable("SettingsError", "Echec à la définition des données")
                    : Translatable("SettingsError", "Echec à la définition des données pour '%1'");
      break;
  }
  return std::move(message).With({Verbatim(std::string(value_name))});
}

UserText ErrorMessage(SettingsError::Kind kind, std::string_view value_name, std::string_view place,
                      UserText reason) {
  UserText message = KindMessage(kind, value_name);
  if (!place.empty()) {
    //: %1 is the message, %2 the file or registry key.
    message = Translatable("SettingsError", "%1 dans %2")
                  .With({std::move(message), Verbatim(std::string(place))});
  }
  if (!reason.pattern.empty()) {
    //: %1 is the message, %2 the reason, which goes on the sentence.
    message =
        Translatable("SettingsError", "%1 : %2").With({std::move(message), std::move(reason)});
  }
  return message;
}

}  // namespace

const std::string& Piece(const FormulaPieces& pieces, std::size_t index) {
  return pieces.*kPieceMembers.at(index);
}

std::string& Piece(FormulaPieces& pieces, std::size_t index) {
  return pieces.*kPieceMembers.at(index);
}

SettingsError::SettingsError(Kind kind, std::string_view value_name, std::string_view place,
                             UserText reason)
    : UserError(ErrorMessage(kind, value_name, place, std::move(reason))) {}

LoadedFormula ReadInOrder(
    std::string_view place,
    const std::function<std::optional<std::string>(std::string_view name)>& read_value) {
  FormulaPieces pieces;
  bool any_stored = false;
  try {
    for (std::size_t i = 0; i < kFormulaValueNames.size(); ++i) {
      std::optional<std::string> value = read_value(kFormulaValueNames[i]);
      any_stored = any_stored || value.has_value();
      Piece(pieces, i) = std::move(value).value_or("");
    }
  } catch (const SettingsError& error) {
    // Half a formula is not the user's formula: the built-in one is safer.
    return {DefaultFormula, error, true};
  }
  // A reset key or an emptied file holds no formula rather than an empty one.
  if (!any_stored) return {DefaultFormula, std::nullopt};
  std::optional<FormulaRefusal> refusal;
  try {
    refusal = CheckFormula(pieces);
  } catch (const FormulaFault& fault) {
    refusal = FormulaRefusal{0, fault.text()};
  }
  if (!refusal) return {pieces, std::nullopt, true};
  // The sentence goes on after the file or key it names.
  UserText reason = std::move(refusal->message);
  reason.mid_sentence = true;
  return {DefaultFormula,
          SettingsError(SettingsError::Kind::kUnreadable, kFormulaValueNames[refusal->piece], place,
                        std::move(reason)),
          true};
}

}  // namespace tensival
