#include "ui/Messages.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>

#include "ui/Translation.h"

namespace tensival {

namespace {

const QString kTitle = QStringLiteral("Tensival");

}  // namespace

QString ErrorReportText(const QString &message) {
  if (!message.isEmpty() && message.back() > QChar(u'.')) return message + u'.';
  return message;
}

void Messages::inform(const QString &message) { show({QMessageBox::NoIcon, message}); }

void Messages::reportError(const QString &text) { show({QMessageBox::Critical, text}); }

void Messages::reportError(const std::exception &error) {
  const auto *message = dynamic_cast<const UserError *>(&error);
  reportError(ErrorReportText(message != nullptr ? Translated(message->text())
                                                 : QString::fromUtf8(error.what())));
}

bool Messages::isOpenOrWaiting(const Box &box) const {
  return std::ranges::any_of(boxes_, [&box](const Box &other) {
    return other.icon == box.icon && other.text == box.text;
  });
}

void Messages::show(Box box) {
  if (isOpenOrWaiting(box)) return;
  boxes_.push_back(std::move(box));
  // The box open runs its own event loop, in which this one came: it is
  // shown by the loop below once that box is answered.
  if (boxes_.size() > 1) return;
  // Given back to the window the first box interrupted, with the focus
  // where it was, as not every window system does.
  const QPointer<QWidget> active = QApplication::activeWindow();
  while (!boxes_.empty()) {
    const Box &open = boxes_.front();
    // A window not shown yet would place the box oddly: the screen centres
    // it instead, as it does every plain message.
    QWidget *over = open.icon == QMessageBox::Critical && window_->isVisible() ? window_ : nullptr;
    QMessageBox dialog(open.icon, kTitle, open.text, QMessageBox::Ok, over);
    dialog.setObjectName(open.icon == QMessageBox::Critical ? "errorReport" : "message");
    dialog.exec();
    boxes_.pop_front();
  }
  if (active != nullptr) active->activateWindow();
}

}  // namespace tensival
