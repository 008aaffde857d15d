#include "ui/MeasurementText.h"

#include <QList>

#include "calc/measurement.h"

namespace tensival {

namespace {

// The marks and embeddings that change the order characters are shown in:
// dropped, they would leave digits in another order than the one seen.
bool ReordersText(char32_t c) {
  return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::optional<QString> MeasurementDigits(const QString &text) {
  QString plain;
  for (const char32_t c : text.toUcs4()) {
    if (QChar::category(c) == QChar::Other_Format && !ReordersText(c)) continue;
    if (QChar::category(c) == QChar::Number_DecimalDigit) {
      plain += QChar(u'0' + QChar::digitValue(c));
    } else {
      plain += QString::fromUcs4(&c, 1);
    }
  }
  // The calculation's own rule decides, so that the window and the
  // evaluator can never disagree about what a measurement is.
  if (!IsDigitsOnly(plain.toStdString())) return std::nullopt;
  return plain;
}

}  // namespace tensival
