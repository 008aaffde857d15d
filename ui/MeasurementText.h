// What a measurement field may hold: decimal digits, of any script.
#ifndef TENSIVAL_UI_MEASUREMENTTEXT_H_
#define TENSIVAL_UI_MEASUREMENTTEXT_H_

#include <QString>
#include <optional>

namespace tensival {

// Returns `text` as the measurement it stands for: the decimal digits of
// every script written "0" to "9" and the invisible format characters (a
// zero-width space, a joiner) left out, so that "５４０" pasted from another
// program, or typed on an Arabic keyboard, is 540. Returns nothing when
// anything else is left: a space, a sign, a point, a letter, or a
// bidirectional control (U+200E, U+200F, U+061C, U+202A to U+202E, U+2066 to
// U+2069), which shows the digits in another order than they are read.
// "" is "".
// Example: MeasurementDigits("５４\u200B0") == "540", and
//     MeasurementDigits("15.5") is nothing.
std::optional<QString> MeasurementDigits(const QString &text);

}  // namespace tensival

#endif  // TENSIVAL_UI_MEASUREMENTTEXT_H_
