// Prints the registered formats the clipboard holds, as a clipboard history
// or a cloud clipboard finds them: one line per format, its name, a tab and
// its data in hexadecimal. Predefined formats (text) are left out.
// End-to-end tests run it after the program copied its report.
// Usage: clipboard_formats

#include <windows.h>

#include <cstdio>

int main() {
  if (!OpenClipboard(nullptr)) return 1;
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    char name[256];
    if (GetClipboardFormatNameA(format, name, sizeof name) == 0) continue;
    std::printf("%s\t", name);
    if (HANDLE data = GetClipboardData(format)) {
      const auto *bytes = static_cast<const unsigned char *>(GlobalLock(data));
      for (SIZE_T i = 0; bytes != nullptr && i < GlobalSize(data); ++i) {
        std::printf("%02x", bytes[i]);
      }
      GlobalUnlock(data);
    }
    std::printf("\n");
  }
  CloseClipboard();
  return 0;
}
