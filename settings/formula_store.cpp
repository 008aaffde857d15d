#include "settings/formula_store.h"

namespace tensival {
namespace {

constexpr std::array<std::string FormulaPieces::*, 3> kPieceMembers{
    &FormulaPieces::Calc0, &FormulaPieces::Calc1, &FormulaPieces::Calc2};

std::string ErrorMessage(SettingsError::Kind kind, std::string_view value_name,
                         std::string_view place, std::string_view reason) {
  const char* text = "Echec à la définition des données pour '";
  if (kind == SettingsError::Kind::kWrongType) text = "Type de données incorrect pour '";
  if (kind == SettingsError::Kind::kReadFailed) text = "Echec à l'obtention des données pour '";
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

LoadedFormula ReadInOrder(const std::function<std::string(std::string_view name)>& read_value) {
  LoadedFormula loaded;
  for (std::size_t i = 0; i < kFormulaValueNames.size(); ++i) {
    try {
      Piece(loaded.pieces, i) = read_value(kFormulaValueNames[i]);
    } catch (const SettingsError& error) {
      loaded.error = error;
      break;
    }
  }
  return loaded;
}

}  // namespace tensival
