// The formula in force: an organisation may set the correction formula for
// every user, as mandatory (the user cannot change it) or as recommended (the
// default until the user saves a formula of their own). Only an administrator
// can set the mandatory formula: on Windows the Software\Policies keys of
// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER are writable only by
// administrators; elsewhere, where the user's environment names the folders,
// a managed.json counts only when root alone could have written it (see
// FileFormulaStore::Writers::kAdministrator), and /etc/xdg is always looked
// in first. The places a formula
// may come from are layers, and the first layer that holds a usable formula
// wins:
//   1. the mandatory formula, machine, then user (Windows Group Policy under
//      Software\Policies\Tensival; elsewhere Tensival/managed.json in
//      /etc/xdg, then in the other system configuration folders, in their
//      order);
//   2. the user's own formula (UserFormulaStore);
//   3. the recommended formula, machine, then user (...\Tensival\Recommended;
//      Tensival/recommended.json);
//   4. the built-in formula.
// Each layer is a FormulaStore: the same values, read and checked the same
// way.
#ifndef TENSIVAL_SETTINGS_FORMULA_LAYERS_H_
#define TENSIVAL_SETTINGS_FORMULA_LAYERS_H_

#include <memory>
#include <string>
#include <vector>

#include "settings/formula_store.h"

namespace tensival {

// Where the formula in force comes from.
enum class FormulaOrigin { kMandatory, kOwn, kRecommended, kBuiltIn };

// The stores of every layer, first first; none is owned, and each must
// outlive the layers. A store that holds nothing (no file, no key, no
// formula value) is no layer.
struct FormulaLayers {
  // Only the user's own store: no organisation's formula, as in the tests
  // of the windows.
  FormulaLayers(FormulaStore& own_store) : own(&own_store) {}
  FormulaLayers(std::vector<FormulaStore*> mandatory_stores, FormulaStore& own_store,
                std::vector<FormulaStore*> recommended_stores)
      : mandatory(std::move(mandatory_stores)),
        own(&own_store),
        recommended(std::move(recommended_stores)) {}

  std::vector<FormulaStore*> mandatory;
  FormulaStore* own;
  std::vector<FormulaStore*> recommended;
};

// What the layers give: the formula in force, where it comes from, and why
// each layer before it that holds a formula could not be used.
struct FormulaInForce {
  FormulaPieces pieces = DefaultFormula;
  FormulaOrigin origin = FormulaOrigin::kBuiltIn;
  std::vector<SettingsError> errors;
  // Whether the user's own formula is among those that could not be used.
  bool own_failed = false;
};

// Returns the formula of the first layer of `layers` that holds one that can
// be used, reading each layer in turn until then; a layer that cannot be
// read, or whose formula cannot be used (see FormulaStore::Load), adds its
// error and the next layer is read. Never throws, never writes.
// Example: with a mandatory store holding {"1*", "+", ""} and the user's own
// holding DefaultFormula, LoadFormulaInForce(layers) gives
//     {{"1*", "+", ""}, FormulaOrigin::kMandatory, {}, false}.
FormulaInForce LoadFormulaInForce(const FormulaLayers& layers);

// The organisation's stores on this computer, which the program owns and
// hands to FormulaLayers, first first.
struct OrganisationStores {
  std::vector<std::unique_ptr<FormulaStore>> mandatory;
  std::vector<std::unique_ptr<FormulaStore>> recommended;
  // The files whose change may change the organisation's formula; none on
  // Windows, where the system announces a change of policy.
  std::vector<std::string> files;

  // Returns `stores` as the layers' pointers.
  static std::vector<FormulaStore*> Pointers(
      const std::vector<std::unique_ptr<FormulaStore>>& stores);
};

// Returns this computer's organisation stores: HKEY_LOCAL_MACHINE then
// HKEY_CURRENT_USER "Software\Policies\Tensival" (mandatory) and their
// "Recommended" subkeys on Windows; elsewhere "Tensival/managed.json" and
// "Tensival/recommended.json" in each system configuration folder
// ($XDG_CONFIG_DIRS, each folder once, else /etc/xdg), /etc/xdg first, and
// "/etc/xdg/Tensival/managed.json" first when those leave it out; the
// mandatory files are read only when root alone could have written them.
// Reads nothing yet.
// Example: OrganisationFormulaStores().mandatory.size() == 2 on Windows.
OrganisationStores OrganisationFormulaStores();

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_FORMULA_LAYERS_H_
