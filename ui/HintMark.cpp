#include "ui/HintMark.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace tensival {

namespace {

// Big enough for the triangle and its "!" to read, small enough to fit
// between a field and its unit.
constexpr int kSize = 14;
// How far the mark reaches into the field, over a right text margin that
// keeps the text clear of it; the rest stays short of the field's unit.
constexpr int kInside = 7;

}  // namespace

HintMark::HintMark(QLineEdit *field)
    : QToolButton(field->parentWidget()),
      field_(field),
      fieldDescription_(field->accessibleDescription()) {
  setObjectName(field->objectName() + QStringLiteral("Hint"));
  setAccessibleName(tr("Avertissement"));
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kSize, kSize);
  // Made after the field, so drawn over its corner.
  move(field->x() + field->width() - kInside, field->y() - kSize / 2);
  field->setTextMargins(0, 0, kInside, 0);
  hide();
  // A click shows the hints at once, where a pointer resting on the mark
  // takes a moment.
  connect(this, &QToolButton::clicked, this,
          [this] { QToolTip::showText(mapToGlobal(rect().bottomLeft()), toolTip(), this); });
}

void HintMark::paintEvent(QPaintEvent *) {
  // The icon alone, at the mark's full size: a button's frame and padding
  // would shrink it to a few pixels in some styles.
  QPainter painter(this);
  icon().paint(&painter, rect());
}

void HintMark::setHints(const QString &hints) {
  // Unchanged, nothing is told again: every change of a field shows every
  // mark anew, and a screen reader hearing of each would fall behind.
  if (hints == toolTip()) return;
  // The icon is looked up at the first hint rather than at start-up.
  if (!hints.isEmpty() && icon().isNull()) {
    setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this));
  }
  setToolTip(hints);
  setAccessibleDescription(hints);
  field_->setToolTip(hints);
  field_->setAccessibleDescription(hints.isEmpty() ? fieldDescription_ : hints);
  setVisible(!hints.isEmpty());
}

}  // namespace tensival
