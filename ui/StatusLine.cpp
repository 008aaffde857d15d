#include "ui/StatusLine.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>

namespace tensival {

namespace {

const QString kAnnouncementName = QStringLiteral("announcement");

// Qt 6.4 has no announcement for assistive technology (Qt 6.8 brings one):
// a notification that appears is what Orca and other screen readers read
// aloud of themselves, whatever has the focus.
QAccessibleInterface *AnnouncementFactory(const QString &, QObject *object) {
  auto *widget = qobject_cast<QWidget *>(object);
  if (widget == nullptr || widget->objectName() != kAnnouncementName ||
      qobject_cast<StatusLine *>(widget->parentWidget()) == nullptr) {
    return nullptr;
  }
  return new QAccessibleWidget(widget, QAccessible::Notification);
}

}  // namespace

StatusLine::StatusLine(QWidget *parent) : QLabel(parent), announcement_(new QWidget(this)) {
  QAccessible::installFactory(AnnouncementFactory);
  setTextFormat(Qt::PlainText);
  hide();
  announcement_->setObjectName(kAnnouncementName);
  announcement_->hide();
  // Every key and click of the program puts the announcement off.
  qApp->installEventFilter(this);
  announcing_.setSingleShot(true);
  announcing_.setInterval(kAnnouncementDelay);
  connect(&announcing_, &QTimer::timeout, this, [this] {
    // Named as the line stands now: a line that changed while the keys were
    // busy is told once, as it is.
    announcement_->setAccessibleName(status());
    QAccessibleEvent appeared(announcement_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appeared);
  });
}

void StatusLine::showStatus(const QString &status) {
  setAccessibleName(status);
  setToolTip(status);
  setText(QFontMetrics(font()).elidedText(status, Qt::ElideRight, contentsRect().width()));
  // An empty line is nothing for a screen reader to stop at.
  setVisible(!status.isEmpty());
  if (status.isEmpty()) {
    announcing_.stop();
  } else {
    announcing_.start();
  }
}

bool StatusLine::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      if (announcing_.isActive()) announcing_.start();
      break;
    default:
      break;
  }
  return QLabel::eventFilter(watched, event);
}

}  // namespace tensival
