// The formula kept in memory, for the window tests, which must never touch
// the user's real settings, and for their error paths: it keeps the stored
// backends' contract, failures included, as a registry does.
#ifndef TENSIVAL_SETTINGS_TESTS_MEMORY_STORE_H_
#define TENSIVAL_SETTINGS_TESTS_MEMORY_STORE_H_

#include <cstddef>
#include <optional>

#include "settings/formula_store.h"

namespace tensival {

class MemoryFormulaStore : public FormulaStore {
 public:
  // A store holding no formula: loads give DefaultFormula.
  MemoryFormulaStore() = default;

  // A store holding `stored`, as if it had been saved.
  explicit MemoryFormulaStore(FormulaPieces stored);

  // After FailLoadAt, a load that finds a formula fails at that value and
  // gives DefaultFormula.
  LoadedFormula Load() override;

  // After FailSaveAt, a save fails at that value and keeps the formula
  // stored before it.
  void Save(const FormulaPieces& pieces) override;

  // Returns the formula as saved last, or nothing when none ever was.
  // Example: after Save(DefaultFormula), *stored() == DefaultFormula.
  const std::optional<FormulaPieces>& stored() const { return stored_; }

  // Forgets the stored formula, as a removed file or key: loads give
  // DefaultFormula and found nothing.
  void Remove() {
    stored_.reset();
    exists_ = false;
  }

  // Makes the store hold no formula value, as a key or file that exists
  // with none of the three: loads read each value, find none, and give
  // DefaultFormula and found nothing.
  void MakeEmpty() {
    stored_.reset();
    exists_ = true;
  }

  // Makes every later load fail at the value `name` ("Calc0", "Calc1" or
  // "Calc2") with `kind`, as a value of another type (kWrongType) or an
  // unreadable one (kReadFailed) would.
  // Example: FailLoadAt("Calc1", SettingsError::Kind::kWrongType).
  void FailLoadAt(std::string_view name, SettingsError::Kind kind);

  // Makes every later save fail at the value `name` with kWriteFailed, as a
  // registry key that refuses a write would, or at no value in particular
  // for "", as a key that cannot be written at all; the stored formula stays
  // whole.
  // Example: FailSaveAt("Calc0").
  void FailSaveAt(std::string_view name);

 private:
  struct LoadFailure {
    std::size_t index;
    SettingsError::Kind kind;
  };

  std::optional<FormulaPieces> stored_;
  // Whether the key or file exists, with a formula or without one.
  bool exists_ = false;
  std::optional<LoadFailure> load_failure_;
  std::optional<std::string> save_failure_;
};

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_TESTS_MEMORY_STORE_H_
