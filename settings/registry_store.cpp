#include "settings/registry_store.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "settings/formula_layers.h"
#include "settings/windows_text.h"

namespace tensival {
namespace {

using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&RegCloseKey)>;
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, decltype(&CloseHandle)>;

Key Owned(HKEY key) { return Key(key, &RegCloseKey); }

// A value as the registry holds it, to be put back exactly.
struct RawValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// Reads the value `name` of `key`: its type and data, or nothing when it
// does not exist. Returns the registry's status otherwise.
LSTATUS QueryRaw(HKEY key, const std::wstring& name, std::optional<RawValue>& value) {
  for (;;) {
    RawValue raw;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &raw.type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) {
      value.reset();
      return ERROR_SUCCESS;
    }
    if (status != ERROR_SUCCESS) return status;
    raw.data.assign(size, 0);
    DWORD read = size;
    status = RegQueryValueExW(key, name.c_str(), nullptr, &raw.type, raw.data.data(), &read);
    // The value may have grown between the two calls; ask again.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) return status;
    raw.data.resize(read);
    value = std::move(raw);
    return ERROR_SUCCESS;
  }
}

// Returns the string value `name` of `key`, or nothing when there is none.
std::optional<std::string> ReadString(HKEY key, std::string_view name, const std::string& place) {
  std::optional<RawValue> value;
  const LSTATUS status = QueryRaw(key, ToWide(name), value);
  if (status != ERROR_SUCCESS) {
    throw SettingsError(SettingsError::Kind::kReadFailed, name, place,
                        SystemMessage(static_cast<DWORD>(status)));
  }
  if (!value) return std::nullopt;
  if (value->data.empty()) return std::string();
  if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) {
    throw SettingsError(SettingsError::Kind::kWrongType, name, place);
  }
  std::wstring text(value->data.size() / sizeof(wchar_t), L'\0');
  std::copy(value->data.begin(), value->data.begin() + text.size() * sizeof(wchar_t),
            reinterpret_cast<BYTE*>(text.data()));
  return ToUtf8(std::wstring_view(text.c_str()));  // up to the first NUL
}

}  // namespace

RegistryFormulaStore::RegistryFormulaStore(HKEY root, std::string root_name,
                                           SetValueFunction set_value,
                                           std::chrono::milliseconds lock_timeout,
                                           std::wstring key_path)
    : root_(root),
      key_path_(std::move(key_path)),
      key_name_(std::move(root_name) + "\\" + ToUtf8(key_path_)),
      set_value_(set_value),
      lock_timeout_(lock_timeout) {}

LoadedFormula RegistryFormulaStore::Load() {
  HKEY opened = nullptr;
  const LSTATUS status = RegOpenKeyExW(root_, key_path_.c_str(), 0, KEY_READ, &opened);
  if (status == ERROR_FILE_NOT_FOUND) return {DefaultFormula, std::nullopt};
  if (status != ERROR_SUCCESS) {
    // A key that is there but refuses us may hold the user's formula: the
    // built-in one must not silently take its place.
    return {DefaultFormula, SettingsError(SettingsError::Kind::kReadFailed, "", key_name_,
                                          SystemMessage(static_cast<DWORD>(status)))};
  }
  const Key key = Owned(opened);
  return ReadInOrder(key_name_, [this, &key](std::string_view name) {
    return ReadString(key.get(), name, key_name_);
  });
}

void RegistryFormulaStore::Save(const FormulaPieces& pieces) {
  // A value's name only where the fault is in that value.
  const auto fail = [this](std::string_view value_name, DWORD status) {
    throw SettingsError(SettingsError::Kind::kWriteFailed, value_name, key_name_,
                        SystemMessage(status));
  };
  // Two copies saving at once would interleave their values, and one's put
  // back could undo the other's.
  const Handle mutex(CreateMutexW(nullptr, FALSE, kSaveMutexName), &CloseHandle);
  if (!mutex) fail("", GetLastError());
  const DWORD wait = WaitForSingleObject(mutex.get(), static_cast<DWORD>(lock_timeout_.count()));
  if (wait == WAIT_TIMEOUT) fail("", ERROR_TIMEOUT);
  if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) fail("", GetLastError());
  const std::unique_ptr<void, decltype(&ReleaseMutex)> held(mutex.get(), &ReleaseMutex);

  HKEY parent = nullptr;
  HKEY tensival = nullptr;
  // A formula that was not kept must not pass for saved.
  // Only the rights a save uses: making the program's key, then reading and
  // writing its values (not, say, changing the key's security).
  const std::size_t last = key_path_.rfind(L'\\');
  LSTATUS status =
      RegOpenKeyExW(root_, key_path_.substr(0, last).c_str(), 0, KEY_CREATE_SUB_KEY, &parent);
  if (status != ERROR_SUCCESS) fail("", static_cast<DWORD>(status));
  const Key parent_key = Owned(parent);
  status = RegCreateKeyExW(parent, key_path_.substr(last + 1).c_str(), 0, nullptr,
                           REG_OPTION_NON_VOLATILE, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                           &tensival, nullptr);
  if (status != ERROR_SUCCESS) fail("", static_cast<DWORD>(status));
  const Key key = Owned(tensival);

  std::vector<std::wstring> names;
  std::vector<std::optional<RawValue>> earlier(kFormulaValueNames.size());
  for (std::size_t i = 0; i < kFormulaValueNames.size(); ++i) {
    names.push_back(ToWide(kFormulaValueNames[i]));
    status = QueryRaw(key.get(), names[i], earlier[i]);
    if (status != ERROR_SUCCESS) fail(kFormulaValueNames[i], static_cast<DWORD>(status));
  }
  for (std::size_t i = 0; i < kFormulaValueNames.size(); ++i) {
    const std::wstring value = ToWide(Piece(pieces, i));
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    status = set_value_(key.get(), names[i].c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()), bytes);
    if (status == ERROR_SUCCESS) continue;
    // Half a formula would be read as a formula: put the earlier values back.
    std::string not_put_back;
    for (std::size_t j = 0; j < i; ++j) {
      const LSTATUS back = earlier[j] ? set_value_(key.get(), names[j].c_str(), 0, earlier[j]->type,
                                                   earlier[j]->data.data(),
                                                   static_cast<DWORD>(earlier[j]->data.size()))
                                      : RegDeleteValueW(key.get(), names[j].c_str());
      if (back == ERROR_SUCCESS) continue;
      if (!not_put_back.empty()) not_put_back += ", ";
      not_put_back += kFormulaValueNames[j];
    }
    if (not_put_back.empty()) fail(kFormulaValueNames[i], static_cast<DWORD>(status));
    // The user must know the stored formula may now be half the new one.
    //: %1 is the system's reason, %2 the values, such as "Calc0, Calc1".
    throw SettingsError(
        SettingsError::Kind::kWriteFailed, kFormulaValueNames[i], key_name_,
        Translatable("RegistryFormulaStore",
                     "%1 ; de plus, ces valeurs n'ont pas pu être remises comme "
                     "avant et tiennent peut-être la nouvelle formule : %2")
            .With({SystemMessage(static_cast<DWORD>(status)), Verbatim(not_put_back)}));
  }
}

std::unique_ptr<FormulaStore> UserFormulaStore() {
  return std::make_unique<RegistryFormulaStore>(HKEY_CURRENT_USER);
}

OrganisationStores OrganisationFormulaStores() {
  OrganisationStores stores;
  // Group Policy writes the machine's policies under HKEY_LOCAL_MACHINE and
  // the user's under HKEY_CURRENT_USER; the machine's come first.
  for (const auto& [root, name] : {std::pair{HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
                                   std::pair{HKEY_CURRENT_USER, "HKEY_CURRENT_USER"}}) {
    constexpr std::chrono::seconds kNeverSaved{0};
    stores.mandatory.push_back(std::make_unique<RegistryFormulaStore>(
        root, name, &RegSetValueExW, kNeverSaved, L"Software\\Policies\\Tensival"));
    stores.recommended.push_back(std::make_unique<RegistryFormulaStore>(
        root, name, &RegSetValueExW, kNeverSaved, L"Software\\Policies\\Tensival\\Recommended"));
  }
  return stores;
}

}  // namespace tensival
