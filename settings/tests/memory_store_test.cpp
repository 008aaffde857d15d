#include "settings/tests/memory_store.h"

#include "settings/tests/store_contract.h"

namespace tensival {
namespace {

class MemoryStoreFixture : public StoreFixture {
 public:
  FormulaStore& Store() override { return store_; }
  bool KeyExists() override { return store_.stored().has_value(); }
  void DamageValue(std::string_view name) override {
    store_.FailLoadAt(name, SettingsError::Kind::kWrongType);
  }
  void BlockSaving() override { store_.FailSaveAt(""); }

 private:
  MemoryFormulaStore store_;
};

std::unique_ptr<StoreFixture> MakeMemoryStoreFixture() {
  return std::make_unique<MemoryStoreFixture>();
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         testing::Values(Backend<StoreFixture>{"Memory", &MakeMemoryStoreFixture}),
                         BackendName<StoreFixture>);

// As the registry does: a save failing at any value keeps every value of the
// formula stored before it.
TEST(MemoryStore, SaveFailingAtALaterValueKeepsTheStoredFormulaWhole) {
  const FormulaPieces stored{"9*(", ")+", "+9"};
  MemoryFormulaStore store(stored);
  store.FailSaveAt("Calc2");
  EXPECT_THROW(store.Save({"1*(", ")-", "+2"}), SettingsError);
  EXPECT_EQ(store.stored(), stored);
}

}  // namespace
}  // namespace tensival
