// TFormule, the formula editor: the three pieces of the formula around the
// words "pachymétrie" and "tonomètrie", checked as they are left, restored
// to the built-in formula on request, and stored when confirmed.
#ifndef TENSIVAL_UI_UNIT2_H_
#define TENSIVAL_UI_UNIT2_H_

#include <QDialog>

#include "calc/correction.h"

class QPushButton;
class TEnterEdit;
namespace tensival {
class FormulaStore;
}

class TFormule : public QDialog {
  Q_OBJECT

 public:
  // Builds the editor hidden, its fields holding `pieces`, the formula in
  // use, so that opening and closing it unchanged changes nothing;
  // "&Valider" saves to `store`, which must outlive it. The main window gives
  // it the program's icon.
  explicit TFormule(tensival::FormulaStore &store, const tensival::FormulaPieces &pieces,
                    QWidget *parent = nullptr);

  // The three fields as they stand, whether or not they were stored.
  tensival::FormulaPieces pieces() const;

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
  // Leaving the piece before the pachymetry: refuses a forbidden character.
  void Edit1Exit();
  // Leaving the piece between the measurements: refuses a forbidden character.
  void Edit2Exit();
  // Leaving the piece after the tonometry: refuses a forbidden character.
  void Edit3Exit();
  // "&Restaurer": puts the built-in pieces back in the fields.
  void Button2Click();
  // "&Valider": checks and saves the pieces, then closes the editor.
  void Button1Click();

  // Puts `pieces` in the three fields.
  void showPieces(const tensival::FormulaPieces &pieces);
  // Shows the message for a piece holding a forbidden character, then
  // clears the field and gives it the focus back. Returns whether it did.
  bool RefusePiece(TEnterEdit *field);
  // Shows where the evaluator stops reading the formula of the three fields,
  // when it does not read it to the end, and gives the focus to the piece to
  // correct. Returns whether it did.
  bool RefuseUnreadableFormula();

  tensival::FormulaStore &store_;
  TEnterEdit *Edit1 = nullptr;
  TEnterEdit *Edit2 = nullptr;
  TEnterEdit *Edit3 = nullptr;
  QPushButton *Button2 = nullptr;
  QPushButton *Button1 = nullptr;
};

#endif  // TENSIVAL_UI_UNIT2_H_
