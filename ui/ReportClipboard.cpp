#include "ui/ReportClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "calc/user_text.h"

namespace tensival {

QMimeData *ReportClipboard::ReportData(const QString &report) {
  auto *data = new QMimeData;
  data->setText(report);
  // The report is patient data: clipboard managers keep a history (some put
  // their last entry back once the clipboard is emptied, which would bring
  // the previous patient's report back), and Windows may send its history
  // to the user's other devices. These marks are what password managers set
  // so that none of them keeps a copy.
#if defined(Q_OS_WIN)
  const QByteArray dwordZero(4, '\0');
  // Qt registers a format of another name than its own under that very
  // name.
  for (const char *format : {"ExcludeClipboardContentFromMonitorProcessing",
                             "CanIncludeInClipboardHistory", "CanUploadToCloudClipboard"}) {
    data->setData(QLatin1String(format), dwordZero);
  }
#else
  data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
#endif
  return data;
}

void ReportClipboard::Copy(const QString &report) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  clipboard->setMimeData(ReportData(report));
  copied_ = report;
  if (clipboard->text() != report) {
    throw UserError(Translatable("tensival::MainWindow",
                                 "Le rapport n'a pas pu être copié dans le presse-papiers"));
  }
}

void ReportClipboard::ResultSelected(const QString &text) {
  if (!text.isEmpty()) selectedResult_ = text;
}

bool ReportClipboard::Withdraw() {
  if (copied_.isEmpty()) return false;
  QClipboard *clipboard = QGuiApplication::clipboard();
  // A clipboard manager takes the clipboard over right after a copy, with
  // the same text: the text tells our report, not the owner.
  if (clipboard->text() == copied_) clipboard->clear();
  copied_.clear();
  return true;
}

void ReportClipboard::WithdrawSelection() {
  QClipboard *clipboard = QGuiApplication::clipboard();
  // A middle click would paste a discarded result into the record. The
  // selection is ours only while the program serves it: once another
  // program selected something, it is not ours to take.
  if (!selectedResult_.isEmpty() && clipboard->supportsSelection() && clipboard->ownsSelection() &&
      clipboard->text(QClipboard::Selection) == selectedResult_) {
    clipboard->clear(QClipboard::Selection);
  }
  selectedResult_.clear();
}

}  // namespace tensival
