// What a measurement is: the digits a field may hold, and the least of them
// that measures an eye. The window, the examination and the hints all apply
// these rules, so that they can never disagree.
#ifndef TENSIVAL_CALC_MEASUREMENT_H_
#define TENSIVAL_CALC_MEASUREMENT_H_

#include <string_view>

namespace tensival {

// Returns true when every character of `text` is a digit "0" to "9"; the
// empty text is true.
// Example: IsDigitsOnly("0540") is true, IsDigitsOnly("15.5") is false.
bool IsDigitsOnly(std::string_view text);

// Returns true when `text` holds at least one digit "1" to "9", the least a
// measurement needs for a result to be computed from it: digits that are
// all zeros measure nothing, as the field's "0" at start-up and after a
// refused entry.
// Example: HoldsMeasurement("0540") is true, HoldsMeasurement("00") and
//     HoldsMeasurement("") are false.
bool HoldsMeasurement(std::string_view text);

}  // namespace tensival

#endif  // TENSIVAL_CALC_MEASUREMENT_H_
