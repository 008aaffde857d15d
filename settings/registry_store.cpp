#include "settings/registry_store.h"

#include <string>
#include <type_traits>
#include <vector>

namespace tensival {
namespace {

using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&RegCloseKey)>;

Key Owned(HKEY key) { return Key(key, &RegCloseKey); }

std::wstring ToWide(std::string_view text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string ToUtf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                      nullptr, nullptr);
  return text;
}

std::string ReadString(HKEY key, std::string_view name) {
  const std::wstring wide = ToWide(name);
  for (;;) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, wide.c_str(), nullptr, &type, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return {};
    if (status != ERROR_SUCCESS) throw SettingsError(SettingsError::Kind::kReadFailed, name);
    if (size == 0) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
      throw SettingsError(SettingsError::Kind::kWrongType, name);
    }
    // Room for a missing terminator and an odd byte count.
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 2, L'\0');
    DWORD read = size;
    status = RegQueryValueExW(key, wide.c_str(), nullptr, &type,
                              reinterpret_cast<BYTE*>(data.data()), &read);
    // The value may have grown between the two calls; ask again.
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS) throw SettingsError(SettingsError::Kind::kReadFailed, name);
    if (type != REG_SZ && type != REG_EXPAND_SZ) {
      throw SettingsError(SettingsError::Kind::kWrongType, name);
    }
    return ToUtf8(std::wstring_view(data.data()));  // up to the first NUL
  }
}

}  // namespace

RegistryFormulaStore::RegistryFormulaStore(HKEY root, SetValueFunction set_value)
    : root_(root), set_value_(set_value) {}

LoadedFormula RegistryFormulaStore::Load() {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root_, L"Software\\Tensival", 0, KEY_READ, &opened) != ERROR_SUCCESS) {
    return {DefaultFormula, std::nullopt};
  }
  const Key key = Owned(opened);
  return ReadInOrder([&key](std::string_view name) { return ReadString(key.get(), name); });
}

void RegistryFormulaStore::Save(const FormulaPieces& pieces) {
  HKEY software = nullptr;
  HKEY tensival = nullptr;
  // A formula that was not kept must not pass for saved.
  if (RegOpenKeyExW(root_, L"Software", 0, KEY_ALL_ACCESS, &software) != ERROR_SUCCESS) {
    throw SettingsError(SettingsError::Kind::kWriteFailed, kFormulaValueNames[0]);
  }
  const Key software_key = Owned(software);
  if (RegCreateKeyExW(software, L"Tensival", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &tensival, nullptr) != ERROR_SUCCESS) {
    throw SettingsError(SettingsError::Kind::kWriteFailed, kFormulaValueNames[0]);
  }
  const Key key = Owned(tensival);
  for (std::size_t i = 0; i < kFormulaValueNames.size(); ++i) {
    const std::wstring name = ToWide(kFormulaValueNames[i]);
    const std::wstring value = ToWide(Piece(pieces, i));
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    if (set_value_(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   bytes) != ERROR_SUCCESS) {
      throw SettingsError(SettingsError::Kind::kWriteFailed, kFormulaValueNames[i]);
    }
  }
}

std::unique_ptr<FormulaStore> UserFormulaStore() {
  return std::make_unique<RegistryFormulaStore>(HKEY_CURRENT_USER);
}

}  // namespace tensival
