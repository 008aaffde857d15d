// The report of the last calculation on the clipboard, until it no longer
// holds: results that are discarded take their report with them.
#ifndef TENSIVAL_UI_REPORTCLIPBOARD_H_
#define TENSIVAL_UI_REPORTCLIPBOARD_H_

#include <QString>

namespace tensival {

class ReportClipboard {
 public:
  // Puts `report` on the clipboard, replacing what it held. Throws UserError
  // when the clipboard does not hold it afterwards (another program took it
  // back at once), so that the previous patient's report is never left to
  // be pasted into this patient's record.
  // Example: Copy("Pachymétrie Odt: 540\r\n..."), then the clipboard's text
  //     is that report.
  void Copy(const QString &report);

  // Takes the report last copied off the clipboard while the clipboard still
  // holds that very report, whoever serves it; anything copied since, here
  // or in another program, stays. Does nothing when no report was copied
  // since the last withdrawal.
  // Example: Copy(report); Withdraw(); the clipboard is empty.
  void Withdraw();

 private:
  QString copied_;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_REPORTCLIPBOARD_H_
