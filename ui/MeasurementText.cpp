#include "ui/MeasurementText.h"

#include <QList>

#include "calc/correction.h"

namespace tensival {

std::optional<QString> MeasurementDigits(const QString &text) {
  QString plain;
  for (const char32_t c : text.toUcs4()) {
    if (QChar::category(c) == QChar::Other_Format) continue;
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
