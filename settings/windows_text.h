// Text between the program and Windows: UTF-8 inside the program, UTF-16 in
// the wide functions, and the system's own words for its error codes.
#ifndef TENSIVAL_SETTINGS_WINDOWS_TEXT_H_
#define TENSIVAL_SETTINGS_WINDOWS_TEXT_H_

#include <windows.h>

#include <string>
#include <string_view>

#include "calc/user_text.h"

namespace tensival {

// Returns `text`, UTF-8, as UTF-16; invalid sequences become U+FFFD.
// Example: ToWide("pachymétrie") == L"pachymétrie".
std::wstring ToWide(std::string_view text);

// Returns `wide`, UTF-16, as UTF-8; unpaired surrogates become U+FFFD.
// Example: ToUtf8(L"tonomètrie") == "tonomètrie".
std::string ToUtf8(std::wstring_view wide);

// Returns what the system says of the error `code`, in the user's language,
// without the line break it ends with; "erreur <code>" when the system has
// no text for it.
// Example: SystemMessage(ERROR_ACCESS_DENIED) reads "Accès refusé." on a
// French Windows.
UserText SystemMessage(DWORD code);

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_WINDOWS_TEXT_H_
