// The settings store on Windows: the registry, through the wide (UTF-16)
// functions so that every character of a formula survives, whatever the
// user's code page.
#ifndef TENSIVAL_SETTINGS_REGISTRY_STORE_H_
#define TENSIVAL_SETTINGS_REGISTRY_STORE_H_

#include <windows.h>

#include "settings/formula_store.h"

namespace tensival {

class RegistrySettingsStore : public SettingsStore {
 public:
  // `root` is the key the registry objects start from: HKEY_CURRENT_USER for
  // the program, a scratch key in tests. It must outlive the store.
  explicit RegistrySettingsStore(HKEY root);

  // Keys open with KEY_READ for kRead and KEY_ALL_ACCESS for kWrite; values
  // are written as REG_SZ and read from REG_SZ or REG_EXPAND_SZ.
  std::unique_ptr<SettingsKey> Open(Access access) override;

 private:
  HKEY root_;
};

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_REGISTRY_STORE_H_
