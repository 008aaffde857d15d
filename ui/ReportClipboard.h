// The report of the last calculation on the clipboard, until it no longer
// holds: results that are discarded take their report with them, and their
// text with the primary selection where a result was selected.
#ifndef TENSIVAL_UI_REPORTCLIPBOARD_H_
#define TENSIVAL_UI_REPORTCLIPBOARD_H_

#include <QString>

class QMimeData;

namespace tensival {

class ReportClipboard {
 public:
  // Returns the clipboard's data for `report`: its text, and the marks that
  // keep patient data out of clipboard histories, cloud clipboards and
  // clipboard monitors ("x-kde-passwordManagerHint" reading "secret";
  // on Windows the formats ExcludeClipboardContentFromMonitorProcessing,
  // and CanIncludeInClipboardHistory and CanUploadToCloudClipboard holding
  // the DWORD 0). The caller owns it.
  // Example: ReportData("...")->data("x-kde-passwordManagerHint") == "secret".
  static QMimeData *ReportData(const QString &report);

  // Puts `report` on the clipboard as ReportData gives it, replacing what
  // the clipboard held. Throws UserError when the clipboard does not hold it
  // afterwards (another program took it back at once), so that the previous
  // patient's report is never left to be pasted into this patient's record.
  // Example: Copy("Pachymétrie Odt: 540\r\n..."), then the clipboard's text
  //     is that report.
  void Copy(const QString &report);

  // Remembers `text`, just selected in a result, which the primary selection
  // holds where the platform has one (X11).
  void ResultSelected(const QString &text);

  // Takes the text last selected in a result off the primary selection
  // while the program still serves it there; anything selected since, here
  // or in another program, stays.
  // Example: ResultSelected("17.9"), then WithdrawSelection(): a middle
  //     click pastes nothing.
  void WithdrawSelection();

  // Takes the report last copied off the clipboard while the clipboard still
  // holds that very report, whoever serves it; anything copied since, here
  // or in another program, stays. Does nothing when no report was copied
  // since the last withdrawal. Returns whether one was: the clipboard no
  // longer holds it either way.
  // Example: Copy(report); Withdraw() is true, and the clipboard is empty;
  //     Withdraw() again is false.
  bool Withdraw();

 private:
  QString copied_;
  QString selectedResult_;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_REPORTCLIPBOARD_H_
