// HintMark: the warning mark of a result field whose eye has plausibility
// hints. It sits on the field's top-right corner rather than in its text, so
// that every character of a result stays in sight, and its shape, not a
// colour, is the warning.
#ifndef TENSIVAL_UI_HINTMARK_H_
#define TENSIVAL_UI_HINTMARK_H_

#include <QToolButton>

class QLineEdit;

namespace tensival {

class HintMark : public QToolButton {
  Q_OBJECT

 public:
  // Builds the hidden mark of `field`, in the field's parent, named after the
  // field with "Hint" ("rightResultHint" for "rightResult"), and keeps the field's text
  // clear of it.
  explicit HintMark(QLineEdit *field);

  // Shows `hints`, one per line, as the mark's tooltip and the field's, and
  // as what a screen reader reads of the field; "" hides the mark, clears
  // the tooltips and gives the field back the description it had.
  // Example: setHints("Mesure manquante : le résultat ne peut pas être
  //     calculé.") shows the mark.
  void setHints(const QString &hints);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QLineEdit *field_;
  // What a screen reader reads of the field without hints ("en micromètres").
  QString fieldDescription_;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_HINTMARK_H_
