// StatusLine: a line of a window that says what just happened (the hints of
// the field the clinician is in, what became of the report), which a screen
// reader reads aloud as it changes, without the focus moving to it.
#ifndef TENSIVAL_UI_STATUSLINE_H_
#define TENSIVAL_UI_STATUSLINE_H_

#include <QLabel>
#include <QTimer>

namespace tensival {

class StatusLine : public QLabel {
  Q_OBJECT

 public:
  // Builds the line, hidden and empty.
  explicit StatusLine(QWidget *parent = nullptr);

  // Shows `status` on one line at once, cut with "…" where it does not fit,
  // whole in the tooltip and for a screen reader; "" hides the line. A
  // screen reader is told the line as it then stands, by a notification
  // that appears, once the keys and the mouse have rested for
  // kAnnouncementDelay. Showing the same text again tells it again.
  // Example: line->showStatus("Compte rendu copié dans le presse-papiers à 14:05").
  void showStatus(const QString &status);

  // Returns the whole text shown, "" while hidden.
  QString status() const { return accessibleName(); }

  // How long the keys and the mouse rest before a screen reader is told.
  // Orca falls behind a fast typist, and while more than 50 of the
  // program's events wait to be read, each focus change or selection makes
  // it drop those of objects other than the focused one: a notification
  // told while keys still come, or before Orca has caught up with them (up
  // to a second on a busy machine), would be dropped. Told after the focus
  // change under way, it is not cut off by it either.
  static constexpr int kAnnouncementDelay = 1000;  // milliseconds

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // The object a screen reader finds as the notification: hidden, so that
  // it never appears unless told to.
  QWidget *announcement_;
  QTimer announcing_;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_STATUSLINE_H_
