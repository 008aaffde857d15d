// The formula settings store: keeps the correction formula between runs, for
// each user, and reads it back at start-up.
//
// The store is written once over `SettingsKey`, the little a registry object
// must do, with two backends: the Windows registry (HKEY_CURRENT_USER,
// "Software\Tensival", REG_SZ values "Calc0", "Calc1", "Calc2") and, everywhere
// else, one JSON file per user that follows the same model.
#ifndef TENSIVAL_SETTINGS_FORMULA_STORE_H_
#define TENSIVAL_SETTINGS_FORMULA_STORE_H_

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/correction.h"

namespace tensival {

// A failed read or write of a stored value. `what()` is the French message
// shown to the user, in UTF-8, with the value's name.
class SettingsError : public std::runtime_error {
 public:
  enum class Kind { kWrongType, kReadFailed, kWriteFailed };

  SettingsError(Kind kind, std::string_view value_name);
};

// One open registry object: a current key, at first the store's root, that
// moves down into each subkey opened. Closing happens at the latest when the
// object is destroyed.
class SettingsKey {
 public:
  virtual ~SettingsKey() = default;

  // Opens the subkey `name` of the current key, creating it first when
  // `create` is true, and makes it the current key. Returns false, leaving
  // the current key as it was, when it cannot be opened (or created).
  // Example: key.OpenKey("Software", false) is true on any Windows account.
  virtual bool OpenKey(std::string_view name, bool create) = 0;

  // Returns the string value `name` of the current key, up to its first NUL;
  // a missing value or one with empty data gives "". Throws `SettingsError`
  // kWrongType when the value holds data of another type than a string, and
  // kReadFailed when its data cannot be read.
  // Example: key.ReadString("Calc1") == ")+" after the built-in formula was saved.
  virtual std::string ReadString(std::string_view name) = 0;

  // Stores `value` as the string value `name` of the current key, replacing
  // any earlier data. Throws `SettingsError` kWriteFailed when it cannot.
  // Example: key.WriteString("Calc2", "") stores an empty piece.
  virtual void WriteString(std::string_view name, std::string_view value) = 0;

  // Closes the current key. Calling it again does nothing.
  virtual void CloseKey() = 0;
};

// A place where settings are kept, such as the current user's registry.
class SettingsStore {
 public:
  enum class Access { kRead, kWrite };

  virtual ~SettingsStore() = default;

  // Returns a new registry object whose current key is the store's root.
  // With kRead it never changes anything. Never returns null.
  virtual std::unique_ptr<SettingsKey> Open(Access access) = 0;
};

// Returns the current user's store: the registry's HKEY_CURRENT_USER on
// Windows, and elsewhere the JSON file in the user's configuration folder
// (see FileSettingsStore).
std::unique_ptr<SettingsStore> UserSettingsStore();

// Reads the stored formula into `pieces`: "Calc0", "Calc1" and "Calc2" of the
// key "Software\Tensival", in that order, each stored into its piece as soon
// as it is read; the built-in formula when the key is missing. Throws
// `SettingsError` at the first value that cannot be read: the pieces read
// before it are set and the others keep their content.
// Example: with no stored formula, `pieces` becomes DefaultFormula.
void LoadFormula(SettingsStore& store, FormulaPieces& pieces);

// Stores `pieces` as "Calc0", "Calc1" and "Calc2" of "Software\Tensival",
// in that order, creating the key when it is missing. Throws `SettingsError`
// kWriteFailed naming the first value that could not be written, "Calc0"
// when the key can be neither opened nor created; the values written before
// it stay written.
// Example: SaveFormula(store, DefaultFormula) then LoadFormula gives it back.
void SaveFormula(SettingsStore& store, const FormulaPieces& pieces);

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_FORMULA_STORE_H_
