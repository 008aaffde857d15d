// The formula store on Windows: HKEY_CURRENT_USER\Software\Tensival, string
// values "Calc0", "Calc1" and "Calc2" (REG_SZ), so that a formula stored by an
// earlier version of the program is read as it is. Values are read and written
// through the wide (UTF-16) functions, so that every character of a formula
// survives whatever the user's code page.
#ifndef TENSIVAL_SETTINGS_REGISTRY_STORE_H_
#define TENSIVAL_SETTINGS_REGISTRY_STORE_H_

#include <windows.h>

#include "settings/formula_store.h"

namespace tensival {

class RegistryFormulaStore : public FormulaStore {
 public:
  // How one value is written: RegSetValueExW's signature.
  using SetValueFunction = LSTATUS(APIENTRY*)(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD);

  // `root` is the key that holds "Software": HKEY_CURRENT_USER for the
  // program, a scratch key in tests; it must outlive the store. `set_value`
  // writes each value, RegSetValueExW unless a test stands in for it.
  explicit RegistryFormulaStore(HKEY root, SetValueFunction set_value = &RegSetValueExW);

  // Opens "Software\Tensival" with KEY_READ only, so that a key an
  // administrator made read-only still gives the user's formula; values are
  // read from REG_SZ or REG_EXPAND_SZ, unexpanded.
  LoadedFormula Load() override;

  // Opens "Software" without creating it, then creates "Tensival" below it
  // when missing, and writes the three values in order as REG_SZ. A failing
  // write stops the save at that value: the values written before it stay
  // written.
  void Save(const FormulaPieces& pieces) override;

 private:
  HKEY root_;
  SetValueFunction set_value_;
};

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_REGISTRY_STORE_H_
