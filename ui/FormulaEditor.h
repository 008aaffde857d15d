// The formula editor: the three pieces of the formula around the
// words "pachymétrie" and "tonomètrie", checked as they are left, restored
// to the built-in formula on request, and stored when confirmed.
#ifndef TENSIVAL_UI_FORMULAEDITOR_H_
#define TENSIVAL_UI_FORMULAEDITOR_H_

#include <QDialog>
#include <array>

#include "calc/correction.h"

class QLabel;
class QPushButton;

namespace tensival {

class EntryField;
class FormulaInUse;
class Messages;

class FormulaEditor : public QDialog {
  Q_OBJECT

 public:
  // Builds the editor hidden, on `formula`, the formula in use, which must
  // outlive it: while the editor is open a change of it shows in all three
  // pieces, and a line says so when it replaces what the user typed and did
  // not store. The pieces are read-only, "&Valider" and "&Restaurer"
  // unavailable, while the organisation's formula is mandatory. "&Valider"
  // saves to the user's own store. Its messages go through `messages`, which
  // must outlive it. The main window gives it the program's icon.
  FormulaEditor(FormulaInUse &formula, Messages &messages, QWidget *parent = nullptr);

  // Before the editor is shown: its pieces show the formula in use, none of
  // them typed in yet, so that closing the editor unchanged changes
  // nothing. Read-only pieces can still be read, selected and copied. A line
  // says when the organisation set the formula shown, or recommends it.
  void startEditing();

  // The three fields as they stand, whether or not they were stored.
  FormulaPieces pieces() const;

  // Whether the user changed a piece since startEditing(), by typing,
  // pasting, or "&Restaurer", and did not store it since.
  // Example: false after startEditing(), true after typing "+1" in a piece.
  bool isEdited() const;

  // The line of the organisation's mandatory formula.
  static QString mandatoryNote();

 signals:
  // F1 was pressed in the editor.
  void helpRequested();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  // The close box, Alt+F4 and the system menu check the field being left,
  // as leaving it for another control would; a refused piece keeps the
  // editor open. Under a mandatory formula nothing is checked: it closes.
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

 private:
  // "&Restaurer": puts the built-in pieces back in the fields.
  void restoreBuiltInFormula();
  // "&Valider": checks and saves the pieces, then closes the editor.
  void saveFormula();
  // The formula in use changed, or its origin: the pieces show it, and the
  // read-only state and the notes follow.
  void followFormula();
  // Whether the organisation's mandatory formula is in force.
  bool isMandatory() const;
  // The lines under the buttons: who set the formula shown, if not the
  // user, and whether it replaced what the user typed.
  void showNote();
  // Under the buttons and that line: what the pieces as they stand give the
  // typical eyes, or why they cannot be used (see FormulaPreview).
  void showPreview();
  // Gives the client area the height of what it shows under the buttons.
  // The editor follows it when `always`, or when it had the client's size,
  // so that it keeps a size the user gave it while the pieces are typed.
  void fitClient(bool always);
  // The three piece fields, in order.
  std::array<EntryField *, 3> pieceFields() const;
  // Leaving a piece, and before the formula is used: shows the message for a
  // piece holding a forbidden character, then clears the field and gives it
  // the focus back. Returns whether it did.
  bool refusePiece(EntryField *field);
  // Shows why the formula of the three fields cannot be used, when it
  // cannot (see CheckFormula), and gives the focus to the piece to correct.
  // Returns whether it did.
  bool refuseUnusableFormula();

  FormulaInUse &formula_;
  Messages &messages_;
  // Since the editor was opened, a change of the formula in use replaced
  // what the user had typed.
  bool editReplaced_ = false;
  QWidget *client_ = nullptr;
  QLabel *policyNote_ = nullptr;
  QLabel *replacedNote_ = nullptr;
  QLabel *preview_ = nullptr;
  EntryField *pieceBeforePachymetry_ = nullptr;
  EntryField *pieceBetweenMeasurements_ = nullptr;
  EntryField *pieceAfterTonometry_ = nullptr;
  QPushButton *restoreButton_ = nullptr;
  QPushButton *saveButton_ = nullptr;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_FORMULAEDITOR_H_
