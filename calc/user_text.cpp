#include "calc/user_text.h"

#include <cassert>
#include <utility>

namespace tensival {

UserText UserText::With(std::vector<UserText> values) && {
  arguments = std::move(values);
  return std::move(*this);
}

UserText Translatable(const char* context, const char* pattern) {
  return {context, pattern, {}, false};
}

UserText Verbatim(std::string text) { return {nullptr, std::move(text), {}, false}; }

UserText Joined(std::vector<UserText> parts, std::string_view separator,
                std::string_view terminator) {
  assert(parts.size() <= 9);
  std::string pattern;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) pattern += separator;
    pattern += '%';
    pattern += static_cast<char>('1' + i);
  }
  pattern += terminator;
  return Verbatim(std::move(pattern)).With(std::move(parts));
}

std::string Compose(const UserText& text, const Translator& translate) {
  const std::string pattern =
      text.context != nullptr ? translate(text.context, text.pattern) : text.pattern;
  std::string composed;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char digit = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const std::size_t index = digit >= '1' && digit <= '9' ? digit - '1' : text.arguments.size();
    if (pattern[i] == '%' && index < text.arguments.size()) {
      composed += Compose(text.arguments[index], translate);
      ++i;
    } else {
      composed += pattern[i];
    }
  }
  if (text.mid_sentence) {
    composed.erase(0, composed.find_first_not_of(' '));
    if (!composed.empty() && composed.front() >= 'A' && composed.front() <= 'Z') {
      composed.front() = static_cast<char>(composed.front() - 'A' + 'a');
    }
  }
  return composed;
}

std::string French(const UserText& text) {
  return Compose(text, [](const char*, const std::string& pattern) { return pattern; });
}

UserError::UserError(UserText text) : std::runtime_error(French(text)), text_(std::move(text)) {}

}  // namespace tensival
