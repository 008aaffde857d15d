#include "settings/formula_store.h"

namespace tensival {
namespace {

std::string ErrorMessage(SettingsError::Kind kind, std::string_view value_name) {
  const char* text = "Echec à la définition des données pour '";
  if (kind == SettingsError::Kind::kWrongType) text = "Type de données incorrect pour '";
  if (kind == SettingsError::Kind::kReadFailed) text = "Echec à l'obtention des données pour '";
  return text + std::string(value_name) + "'";
}

}  // namespace

SettingsError::SettingsError(Kind kind, std::string_view value_name)
    : std::runtime_error(ErrorMessage(kind, value_name)) {}

void LoadFormula(SettingsStore& store, FormulaPieces& pieces) {
  // Reading only: a key an administrator made read-only must still give the
  // stored formula rather than the built-in one.
  const std::unique_ptr<SettingsKey> key = store.Open(SettingsStore::Access::kRead);
  if (key->OpenKey("Software", false) && key->OpenKey("Tensival", false)) {
    pieces.Calc0 = key->ReadString("Calc0");
    pieces.Calc1 = key->ReadString("Calc1");
    pieces.Calc2 = key->ReadString("Calc2");
  } else {
    pieces = DefaultFormula;
  }
  key->CloseKey();
}

void SaveFormula(SettingsStore& store, const FormulaPieces& pieces) {
  const std::unique_ptr<SettingsKey> key = store.Open(SettingsStore::Access::kWrite);
  // A formula that was not kept must not pass for saved.
  if (!key->OpenKey("Software", false) || !key->OpenKey("Tensival", true)) {
    throw SettingsError(SettingsError::Kind::kWriteFailed, "Calc0");
  }
  key->WriteString("Calc0", pieces.Calc0);
  key->WriteString("Calc1", pieces.Calc1);
  key->WriteString("Calc2", pieces.Calc2);
  key->CloseKey();
}

}  // namespace tensival
