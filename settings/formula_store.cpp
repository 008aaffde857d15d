#include "settings/formula_store.h"

#include <cctype>
#include <utility>

#include "calc/evaluator.h"

namespace tensival {
namespace {

constexpr std::array<std::string FormulaPieces::*, 3> kPieceMembers{
    &FormulaPieces::Calc0, &FormulaPieces::Calc1, &FormulaPieces::Calc2};

std::string ErrorMessage(SettingsError::Kind kind, std::string_view value_name,
                         std::string_view place, std::string_view reason) {
  const char* text = "Echec à la définition des données pour '";
  if (kind == SettingsError::Kind::kWrongType) text = "Type de données incorrect pour '";
  if (kind == SettingsError::Kind::kReadFailed) text = "Echec à l'obtention des données pour '";
  if (kind == SettingsError::Kind::kUnreadable) text = "Formule illisible pour '";
  std::string message = text + std::string(value_name) + "'";
  if (!place.empty()) message += " dans " + std::string(place);
  if (!reason.empty()) message += " : " + std::string(reason);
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
                             std::string_view reason)
    : std::runtime_error(ErrorMessage(kind, value_name, place, reason)) {}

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
    return {DefaultFormula, error};
  }
  // A reset key or an emptied file holds no formula rather than an empty one.
  if (!any_stored) return {DefaultFormula, std::nullopt};
  std::optional<FormulaStop> stop;
  try {
    stop = FindFormulaStop(pieces);
  } catch (const FormulaFault& fault) {
    stop = FormulaStop{0, fault.what()};
  }
  if (!stop) return {pieces, std::nullopt};
  // The sentence goes on after the file or key it names.
  std::string reason = stop->message;
  reason.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(reason.front())));
  return {DefaultFormula, SettingsError(SettingsError::Kind::kUnreadable,
                                        kFormulaValueNames[stop->piece], place, reason)};
}

}  // namespace tensival
