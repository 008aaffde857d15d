// The formula editor: the three pieces of the formula around the
// words "pachymétrie" and "tonomètrie", checked as they are left, restored
// to the built-in formula on request, and stored when confirmed.
#ifndef TENSIVAL_UI_FORMULAEDITOR_H_
#define TENSIVAL_UI_FORMULAEDITOR_H_

#include <QDialog>

#include "calc/correction.h"

class QPushButton;

namespace tensival {

class EntryField;
class FormulaStore;

class FormulaEditor : public QDialog {
  Q_OBJECT

 public:
  // Builds the editor hidden, its fields holding `pieces`, the formula in
  // use, so that opening and closing it unchanged changes nothing;
  // "&Valider" saves to `store`, which must outlive it. The main window gives
  // it the program's icon.
  explicit FormulaEditor(FormulaStore &store, const FormulaPieces &pieces,
                         QWidget *parent = nullptr);

  // The three fields as they stand, whether or not they were stored.
  FormulaPieces pieces() const;

 signals:
  // F1 was pressed in the editor.
  void helpRequested();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  // The close box, Alt+F4 and the system menu check the field being left,
  // as leaving it for another control would; a refused piece keeps the
  // editor open.
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

 private:
  // "&Restaurer": puts the built-in pieces back in the fields.
  void restoreBuiltInFormula();
  // "&Valider": checks and saves the pieces, then closes the editor.
  void saveFormula();
  // Puts `pieces` in the three fields.
  void showPieces(const FormulaPieces &pieces);
  // Leaving a piece, and before the formula is used: shows the message for a
  // piece holding a forbidden character, then clears the field and gives it
  // the focus back. Returns whether it did.
  bool refusePiece(EntryField *field);
  // Shows why the formula of the three fields cannot be used, when it
  // cannot (see CheckFormula), and gives the focus to the piece to correct.
  // Returns whether it did.
  bool refuseUnusableFormula();

  FormulaStore &store_;
  EntryField *pieceBeforePachymetry_ = nullptr;
  EntryField *pieceBetweenMeasurements_ = nullptr;
  EntryField *pieceAfterTonometry_ = nullptr;
  QPushButton *restoreButton_ = nullptr;
  QPushButton *saveButton_ = nullptr;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_FORMULAEDITOR_H_
