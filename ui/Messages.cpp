#include "ui/Messages.h"

#include <QApplication>
#include <QMessageBox>

#include "ui/Translation.h"

namespace tensival {

namespace {

const QString kTitle = QStringLiteral("Tensival");

void ShowBox(QWidget *parent, QMessageBox::Icon icon, const QString &text) {
  // A window not shown yet (an error while it is being created) would place
  // the box oddly: the screen centres it instead.
  QMessageBox box(icon, kTitle, text, QMessageBox::Ok,
                  parent != nullptr && parent->isVisible() ? parent : nullptr);
  box.setObjectName(icon == QMessageBox::Critical ? "errorReport" : "message");
  QWidget *active = QApplication::activeWindow();
  box.exec();
  // Give the keyboard back to the window the box interrupted, with the focus
  // where it was, as not every window system does.
  if (active != nullptr) active->activateWindow();
}

}  // namespace

void ShowMessage(const QString &message) { ShowBox(nullptr, QMessageBox::NoIcon, message); }

QString ErrorReportText(const QString &message) {
  if (!message.isEmpty() && message.back() > QChar(u'.')) return message + u'.';
  return message;
}

void ShowErrorReport(QWidget *parent, const QString &text) {
  ShowBox(parent, QMessageBox::Critical, text);
}

void ShowErrorReport(QWidget *parent, const std::exception &error) {
  const auto *message = dynamic_cast<const UserError *>(&error);
  ShowErrorReport(parent, ErrorReportText(message != nullptr ? Translated(message->text())
                                                             : QString::fromUtf8(error.what())));
}

}  // namespace tensival
