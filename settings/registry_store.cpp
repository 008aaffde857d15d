#include "settings/registry_store.h"

#include <string>
#include <vector>

namespace tensival {
namespace {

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

class RegistrySettingsKey : public SettingsKey {
 public:
  RegistrySettingsKey(HKEY root, SettingsStore::Access access)
      : root_(root), rights_(access == SettingsStore::Access::kRead ? KEY_READ : KEY_ALL_ACCESS) {}

  ~RegistrySettingsKey() override { CloseKey(); }

  bool OpenKey(std::string_view name, bool create) override {
    const std::wstring wide = ToWide(name);
    HKEY opened = nullptr;
    const LSTATUS status =
        create ? RegCreateKeyExW(Current(), wide.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 rights_, nullptr, &opened, nullptr)
               : RegOpenKeyExW(Current(), wide.c_str(), 0, rights_, &opened);
    if (status != ERROR_SUCCESS) return false;
    CloseKey();
    current_ = opened;
    return true;
  }

  std::string ReadString(std::string_view name) override {
    const std::wstring wide = ToWide(name);
    HKEY key = Current();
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

  void WriteString(std::string_view name, std::string_view value) override {
    const std::wstring wide_name = ToWide(name);
    const std::wstring wide_value = ToWide(value);
    const auto bytes = static_cast<DWORD>((wide_value.size() + 1) * sizeof(wchar_t));
    if (RegSetValueExW(Current(), wide_name.c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(wide_value.c_str()), bytes) != ERROR_SUCCESS) {
      throw SettingsError(SettingsError::Kind::kWriteFailed, name);
    }
  }

  void CloseKey() override {
    if (current_ != nullptr) RegCloseKey(current_);
    current_ = nullptr;
  }

 private:
  HKEY Current() const { return current_ != nullptr ? current_ : root_; }

  HKEY root_;
  REGSAM rights_;
  HKEY current_ = nullptr;
};

}  // namespace

RegistrySettingsStore::RegistrySettingsStore(HKEY root) : root_(root) {}

std::unique_ptr<SettingsKey> RegistrySettingsStore::Open(Access access) {
  return std::make_unique<RegistrySettingsKey>(root_, access);
}

std::unique_ptr<SettingsStore> UserSettingsStore() {
  return std::make_unique<RegistrySettingsStore>(HKEY_CURRENT_USER);
}

}  // namespace tensival
