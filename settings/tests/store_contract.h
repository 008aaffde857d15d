// What every settings backend must do, written once against SettingsStore and
// run for each backend by instantiating StoreContract with its fixture.
#ifndef TENSIVAL_SETTINGS_TESTS_STORE_CONTRACT_H_
#define TENSIVAL_SETTINGS_TESTS_STORE_CONTRACT_H_

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "settings/formula_store.h"

namespace tensival {

// A backend's store over a scratch location, with raw access to what it keeps.
class StoreFixture {
 public:
  virtual ~StoreFixture() = default;

  virtual SettingsStore& Store() = 0;

  // Whether the key "Software\Tensival" exists.
  virtual bool KeyExists() = 0;

  // Stores `raw` (which may hold NULs) as a string value, creating the key.
  virtual void PutString(std::string_view name, std::string_view raw) = 0;

  // Stores a value of another type than string, with or without data.
  virtual void PutOtherType(std::string_view name, bool with_data) = 0;

  // Makes the key "Software\Tensival" impossible to open or create.
  virtual void BlockKey() = 0;
};

using StoreFixtureFactory = std::unique_ptr<StoreFixture> (*)();

// Names the instantiation's single case, so that test names stay stable.
inline std::string BackendName(const testing::TestParamInfo<StoreFixtureFactory>&) {
  return "Backend";
}

class StoreContract : public testing::TestWithParam<StoreFixtureFactory> {
 protected:
  void SetUp() override { fixture_ = GetParam()(); }

  SettingsStore& store() { return fixture_->Store(); }
  StoreFixture& fixture() { return *fixture_; }

 private:
  std::unique_ptr<StoreFixture> fixture_;
};

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_TESTS_STORE_CONTRACT_H_
