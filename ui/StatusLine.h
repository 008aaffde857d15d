// StatusLine: a line of a window that says what just happened (the hints of
// the field the clinician is in, what became of the report), which a screen
// reader reads aloud as it changes, without the focus moving to it.
#ifndef TENSIVAL_UI_STATUSLINE_H_
#define TENSIVAL_UI_STATUSLINE_H_

#include <QLabel>

namespace tensival {

class StatusLine : public QLabel {
  Q_OBJECT

 public:
  // Builds the line, hidden and empty. Assistive technology sees it as a
  // notification named by its whole text.
  explicit StatusLine(QWidget *parent = nullptr);

  // Shows `status` on one line, cut with "…" where it does not fit, whole in
  // the tooltip and for a screen reader, which reads it aloud once the focus
  // change under way, if any, is over; "" hides the line and says nothing.
  // Showing the same text again reads it again.
  // Example: line->showStatus("Compte rendu copié dans le presse-papiers à 14:05").
  void showStatus(const QString &status);

  // Returns the whole text shown, "" while hidden.
  QString status() const { return accessibleName(); }

 protected:
  bool event(QEvent *event) override;

 private:
  // Tells a screen reader the line as it now stands.
  void announce();

  bool announcing_ = false;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_STATUSLINE_H_
