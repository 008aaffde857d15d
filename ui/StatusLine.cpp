#include "ui/StatusLine.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <utility>

namespace tensival {

namespace {

// Qt 6.4 has no announcement for assistive technology: a notification that
// appears is what Orca and other screen readers read aloud by themselves.
QAccessibleInterface *StatusLineFactory(const QString &, QObject *object) {
  auto *line = qobject_cast<StatusLine *>(object);
  return line == nullptr ? nullptr : new QAccessibleWidget(line, QAccessible::Notification);
}

const QEvent::Type kAnnounce = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

StatusLine::StatusLine(QWidget *parent) : QLabel(parent) {
  QAccessible::installFactory(StatusLineFactory);
  setTextFormat(Qt::PlainText);
  hide();
}

void StatusLine::showStatus(const QString &status) {
  setAccessibleName(status);
  setToolTip(status);
  setText(QFontMetrics(font()).elidedText(status, Qt::ElideRight, contentsRect().width()));
  if (status.isEmpty()) {
    // An empty line is nothing for a screen reader to stop at.
    hide();
    return;
  }
  // A screen reader stops speaking when the focus moves, and a handler of
  // the focus leaving a field runs before Qt tells of the field reached (or
  // of the field the handler sent the focus back to, told in a queued call):
  // told then, the line would be cut off or never heard. Posted with a low
  // priority, the announcement comes after everything the focus change
  // queued. The line appears with it, so that its appearing is the one
  // announcement.
  if (!std::exchange(announcing_, true)) {
    QCoreApplication::postEvent(this, new QEvent(kAnnounce), Qt::LowEventPriority);
  }
}

bool StatusLine::event(QEvent *event) {
  if (event->type() != kAnnounce) return QLabel::event(event);
  announcing_ = false;
  announce();
  return true;
}

void StatusLine::announce() {
  if (status().isEmpty()) return;
  if (isHidden()) {
    show();
    return;
  }
  // Already in sight: told again as appearing, which is what a screen reader
  // reads a notification at.
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace tensival
