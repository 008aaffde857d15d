#include "ui/ReportClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "calc/user_text.h"

namespace tensival {

void ReportClipboard::Copy(const QString &report) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->setText(report);
  copied_ = report;
  if (clipboard->text() != report) {
    throw UserError(Translatable("tensival::MainWindow",
                                 "Le rapport n'a pas pu être copié dans le presse-papiers"));
  }
}

void ReportClipboard::Withdraw() {
  if (copied_.isEmpty()) return;
  // A clipboard manager takes the clipboard over right after a copy, with
  // the same text: the text tells our report, not the owner.
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (clipboard->text() == copied_) clipboard->clear();
  copied_.clear();
}

}  // namespace tensival
