// TFormule, the formula editor: the three pieces of the formula around the
// words "pachymétrie" and "tonomètrie", checked as they are left, restored
// to the built-in formula on request, and stored when confirmed.
#ifndef TENSIVAL_UI_UNIT2_H_
#define TENSIVAL_UI_UNIT2_H_

#include <QDialog>

#include "calc/correction.h"

class QPushButton;
class TEnterEdit;

class TFormule : public QDialog {
  Q_OBJECT

 public:
  // Builds the editor hidden, its fields holding the built-in formula. The
  // main window gives it the program's icon.
  explicit TFormule(QWidget *parent = nullptr);

  // The three fields as they stand, whether or not they were stored.
  tensival::FormulaPieces pieces() const;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void Edit1Exit();
  void Edit2Exit();
  void Edit3Exit();
  void Button2Click();
  void Button1Click();

  // Shows the message for a piece holding a forbidden character, then
  // clears the field and gives it the focus back. Returns whether it did.
  bool RefusePiece(TEnterEdit *field);

  TEnterEdit *Edit1 = nullptr;
  TEnterEdit *Edit2 = nullptr;
  TEnterEdit *Edit3 = nullptr;
  QPushButton *Button2 = nullptr;
  QPushButton *Button1 = nullptr;
};

#endif  // TENSIVAL_UI_UNIT2_H_
