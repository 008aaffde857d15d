// Texts for the user that the interface can translate: the program's own
// language is French, and every message, hint, caption and report line is
// written here as a French pattern that the interface looks up in its
// translation before filling in the values. Nothing here needs Qt; lupdate
// collects the patterns through the name `Translatable`.
#ifndef TENSIVAL_CALC_USER_TEXT_H_
#define TENSIVAL_CALC_USER_TEXT_H_

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tensival {

// A text for the user: a pattern in which "%1" to "%9" stand for its
// arguments, each a text of its own (a value, a name, or another message).
// A pattern with a context is French and translatable; one without is shown
// as it stands.
struct UserText {
  const char* context = nullptr;
  std::string pattern;
  std::vector<UserText> arguments;
  // Whether the text, once composed, goes on a sentence: the spaces it
  // begins with are left out and its first letter, if an ASCII capital, is
  // written in lower case.
  bool mid_sentence = false;

  // Returns this text with `values` as its arguments.
  // Example: Verbatim("%1 mm Hg").With({Verbatim("15")}) reads "15 mm Hg".
  UserText With(std::vector<UserText> values) &&;
};

// Returns the translatable French `pattern`, filed under `context` for the
// translators. Both must be string literals, for lupdate to find them.
// Example: Translatable("Plausibility", "Mesure manquante : ...").
UserText Translatable(const char* context, const char* pattern);

// Returns `text`, shown as it stands in every language.
// Example: Verbatim("540").
UserText Verbatim(std::string text);

// Returns `parts` one after the other, `separator` between two of them and
// `terminator` after the last. At most nine parts.
// Example: Joined({Verbatim("a"), Verbatim("b")}, "\n") reads "a\nb".
UserText Joined(std::vector<UserText> parts, std::string_view separator,
                std::string_view terminator = {});

// Gives the pattern to use for a translatable `pattern` of `context`.
using Translator = std::function<std::string(const char* context, const std::string& pattern)>;

// Returns `text` with each translatable pattern passed through `translate`
// and each "%1" to "%9" replaced by its argument, composed the same way. A
// placeholder without an argument stays as it is, and an argument's own
// text is never read for placeholders. Never throws but for memory.
// Example: Compose(Translatable("Report", "Tonométrie: %1").With({Verbatim("15")}),
//                  identity) == "Tonométrie: 15".
std::string Compose(const UserText& text, const Translator& translate);

// Returns `text` in the program's own language, French.
// Example: French(Verbatim("540")) == "540".
std::string French(const UserText& text);

// An error whose message is a UserText; `what()` is its French.
class UserError : public std::runtime_error {
 public:
  explicit UserError(UserText text);

  // Returns the message, for the interface to show in the user's language.
  const UserText& text() const noexcept { return text_; }

 private:
  UserText text_;
};

}  // namespace tensival

#endif  // TENSIVAL_CALC_USER_TEXT_H_
