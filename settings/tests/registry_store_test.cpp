#include "settings/registry_store.h"

#include <string>

#include "settings/tests/store_contract.h"

namespace tensival {
namespace {

std::wstring Wide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Each fixture works below a fresh scratch key of its own, so the tests never
// touch the user's real "Software\Tensival".
class RegistryStoreFixture : public StoredValuesFixture {
 public:
  explicit RegistryStoreFixture(RegistryFormulaStore::SetValueFunction set_value = &RegSetValueExW)
      : root_(CreateScratchKey(scratch_name_)), store_(root_, set_value) {}

  ~RegistryStoreFixture() override {
    RegCloseKey(root_);
    RegDeleteTreeW(HKEY_CURRENT_USER, scratch_name_.c_str());
  }

  FormulaStore& Store() override { return store_; }

  bool KeyExists() override {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root_, L"Software\\Tensival", 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  void DamageValue(std::string_view name) override { PutOtherType(name, true); }

  // Below a volatile key, no lasting key can be created.
  void BlockSaving() override {
    RegDeleteTreeW(root_, L"Software");
    RegCloseKey(CreateKey(root_, L"Software", REG_OPTION_VOLATILE));
  }

  void PutString(std::string_view name, std::string_view raw) override {
    std::wstring data;
    for (const char c : raw) data += static_cast<wchar_t>(static_cast<unsigned char>(c));
    Put(name, REG_SZ, data.c_str(), (data.size() + 1) * sizeof(wchar_t));
  }

  void PutOtherType(std::string_view name, bool with_data) override {
    const DWORD number = 7;
    Put(name, with_data ? REG_DWORD : REG_BINARY, &number, with_data ? sizeof number : 0);
  }

  void Put(std::string_view name, DWORD type, const void* data, std::size_t bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root_, L"Software\\Tensival", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, Wide(name).c_str(), 0, type, static_cast<const BYTE*>(data),
                             static_cast<DWORD>(bytes)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // The raw type and bytes of a stored value.
  std::pair<DWORD, std::wstring> Raw(std::string_view name) {
    wchar_t data[512] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof data;
    RegGetValueW(root_, L"Software\\Tensival", Wide(name).c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type,
                 data, &size);
    return {type, std::wstring(data, size / sizeof(wchar_t))};
  }

 private:
  static std::wstring NextScratchName() {
    static int count = 0;
    return L"Software\\TensivalTests\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++count);
  }

  static HKEY CreateKey(HKEY parent, const std::wstring& name, DWORD options) {
    HKEY key = nullptr;
    RegCreateKeyExW(parent, name.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    return key;
  }

  // A stand-in for HKEY_CURRENT_USER, which always holds "Software".
  static HKEY CreateScratchKey(const std::wstring& name) {
    HKEY root = CreateKey(HKEY_CURRENT_USER, name, REG_OPTION_NON_VOLATILE);
    RegCloseKey(CreateKey(root, L"Software", REG_OPTION_NON_VOLATILE));
    return root;
  }

  const std::wstring scratch_name_ = NextScratchName();
  const HKEY root_;
  RegistryFormulaStore store_;
};

template <class Fixture>
std::unique_ptr<Fixture> MakeRegistryStoreFixture() {
  return std::make_unique<RegistryStoreFixture>();
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         testing::Values(Backend<StoreFixture>{
                             "Registry", &MakeRegistryStoreFixture<StoreFixture>}),
                         BackendName<StoreFixture>);
INSTANTIATE_TEST_SUITE_P(Stores, StoredValuesContract,
                         testing::Values(Backend<StoredValuesFixture>{
                             "Registry", &MakeRegistryStoreFixture<StoredValuesFixture>}),
                         BackendName<StoredValuesFixture>);

TEST(RegistryStore, WritesUtf16RegSzValuesWithTheirTerminator) {
  RegistryStoreFixture fixture;
  fixture.Store().Save({"é*(", "", "+1"});
  EXPECT_EQ(fixture.Raw("Calc0"),
            (std::pair<DWORD, std::wstring>{REG_SZ, std::wstring(L"\u00e9*(\0", 4)}));
  EXPECT_EQ(fixture.Raw("Calc1"), (std::pair<DWORD, std::wstring>{REG_SZ, std::wstring(1, L'\0')}));
}

TEST(RegistryStore, ExpandableStringsReadAsStrings) {
  RegistryStoreFixture fixture;
  const std::wstring data = L"%X%+1";
  fixture.Put("Calc2", REG_EXPAND_SZ, data.c_str(), (data.size() + 1) * sizeof(wchar_t));
  EXPECT_EQ(fixture.Store().Load().pieces.Calc2, "%X%+1");
}

// A registry refusing the second write, as a key deleted meanwhile by another
// program would.
LSTATUS APIENTRY RefuseCalc1(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                             DWORD size) {
  if (std::wstring_view(name) == L"Calc1") return ERROR_KEY_DELETED;
  return RegSetValueExW(key, name, reserved, type, data, size);
}

TEST(RegistryStore, SaveFailingAfterCalc0KeepsCalc0WrittenAndTheRestAsItWas) {
  RegistryStoreFixture fixture(&RefuseCalc1);
  fixture.PutString("Calc1", ")+");
  fixture.PutString("Calc2", "+9");
  try {
    fixture.Store().Save({"1*(", ")-", "+2"});
    FAIL() << "a refused write passed for saved";
  } catch (const SettingsError& error) {
    EXPECT_STREQ(error.what(), "Echec à la définition des données pour 'Calc1'");
  }
  EXPECT_EQ(fixture.Store().Load().pieces, (FormulaPieces{"1*(", ")+", "+9"}));
}

// The program's own store is HKEY_CURRENT_USER\Software\Tensival. Only under
// Wine, whose throwaway prefix holds no one's real settings, is it safe to
// write there.
TEST(RegistryStore, UserStoreIsSoftwareTensivalOfTheCurrentUser) {
  if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr) {
    GTEST_SKIP() << "writes the real user's settings; runs under Wine only";
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tensival");
  const std::unique_ptr<FormulaStore> store = UserFormulaStore();
  EXPECT_EQ(store->Load().pieces, DefaultFormula);
  store->Save({"1*(", ")+", ""});
  wchar_t data[16] = {};
  DWORD size = sizeof data;
  EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Tensival", L"Calc0", RRF_RT_REG_SZ, nullptr,
                         data, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(data), L"1*(");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tensival");
}

}  // namespace
}  // namespace tensival
