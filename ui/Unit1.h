// Tsaisies, the main window: the two eyes' measurements, the corrected
// pressures, the formula caption and the menu. Leaving the left tonometry
// field computes both eyes and copies the report to the clipboard.
#ifndef TENSIVAL_UI_UNIT1_H_
#define TENSIVAL_UI_UNIT1_H_

#include <QMainWindow>

#include "calc/correction.h"

class QLabel;
class TEnterEdit;
class TFormule;

class Tsaisies : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and loads the stored formula; a load error is reported
  // and the window opens with the pieces read so far.
  explicit Tsaisies(QWidget *parent = nullptr);

  // The formula the next calculation uses.
  const tensival::FormulaPieces &currentFormula() const { return formula_; }

 private:
  void FormCreate();
  void pacdExit();
  void pacgExit();
  void tocdExit();
  void Button2Click();
  void Aide2Click();
  void Button1Click();
  void Modifierlaformuledecalcul1Click();

  void CreateMenu();
  // Puts "0" back into a field that holds anything but digits, selected and
  // focused for retyping. Returns whether it did.
  bool RefuseUnlessDigits(TEnterEdit *field);

  tensival::FormulaPieces formula_;
  TEnterEdit *pacd = nullptr;
  TEnterEdit *pacg = nullptr;
  TEnterEdit *tocd = nullptr;
  TEnterEdit *tocg = nullptr;
  TEnterEdit *tend = nullptr;
  TEnterEdit *teng = nullptr;
  QLabel *Label12 = nullptr;
  TFormule *Formule = nullptr;
};

#endif  // TENSIVAL_UI_UNIT1_H_
