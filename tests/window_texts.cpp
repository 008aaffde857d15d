// Prints the texts of the visible windows on the desktop: each top-level
// window's title, then the texts of its controls indented, one per line, in
// UTF-8. With --close TEXT, each window that shows TEXT (in its title or in a
// control) is then asked to close, as its close box would. End-to-end tests
// read with it what another program shows, such as the message of an
// installer that refuses to run, and dismiss it.
// Usage: window_texts [--close TEXT]

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t *text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::string WindowText(HWND window) {
  // WM_GETTEXT rather than GetWindowText, which does not ask the controls of
  // another process for their texts.
  wchar_t text[4096];
  const auto length =
      SendMessageW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
  return length > 0 ? Utf8(text, static_cast<int>(length)) : std::string();
}

struct ShownWindow {
  HWND window;
  std::vector<std::string> texts;  // the title, then the controls' texts
};

BOOL CALLBACK AddControlText(HWND control, LPARAM texts) {
  if (IsWindowVisible(control)) {
    std::string text = WindowText(control);
    if (!text.empty()) reinterpret_cast<std::vector<std::string> *>(texts)->push_back(text);
  }
  return TRUE;
}

BOOL CALLBACK AddWindow(HWND window, LPARAM shown) {
  if (IsWindowVisible(window)) {
    ShownWindow added{window, {WindowText(window)}};
    EnumChildWindows(window, AddControlText, reinterpret_cast<LPARAM>(&added.texts));
    reinterpret_cast<std::vector<ShownWindow> *>(shown)->push_back(std::move(added));
  }
  return TRUE;
}

}  // namespace

// wmain: the arguments in UTF-16, as typed, where main's would be in the ANSI
// code page.
int wmain(int argc, wchar_t **argv) {
  const bool close = argc == 3 && std::wcscmp(argv[1], L"--close") == 0;
  if (argc != 1 && !close) {
    std::fprintf(stderr, "usage: window_texts [--close TEXT]\n");
    return 2;
  }
  // Lines end as on the other side of the pipe, with LF alone.
  _setmode(_fileno(stdout), _O_BINARY);
  std::vector<ShownWindow> shown;
  EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&shown));
  for (const ShownWindow &each : shown) {
    std::printf("%s\n", each.texts.front().c_str());
    for (std::size_t i = 1; i < each.texts.size(); ++i)
      std::printf("  %s\n", each.texts[i].c_str());
  }
  std::fflush(stdout);
  if (close) {
    const std::string wanted = Utf8(argv[2], static_cast<int>(std::wcslen(argv[2])));
    for (const ShownWindow &each : shown)
      for (const std::string &text : each.texts)
        if (text.find(wanted) != std::string::npos) {
          PostMessageW(each.window, WM_CLOSE, 0, 0);
          break;
        }
  }
  return 0;
}
