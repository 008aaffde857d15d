// Tsaisies, the main window: the two eyes' measurements, the corrected
// pressures, the formula caption and the menu. Leaving the left tonometry
// field computes both eyes and copies the report to the clipboard.
#ifndef TENSIVAL_UI_UNIT1_H_
#define TENSIVAL_UI_UNIT1_H_

#include <QMainWindow>
#include <string>

#include "calc/correction.h"

class HintMark;
class QLabel;
class TEnterEdit;
class TFormule;
namespace tensival {
class FormulaStore;
}

class Tsaisies : public QMainWindow {
  Q_OBJECT

 public:
  // Returns the help page installed with the program: "tensival.chm" beside
  // the executable on Windows, elsewhere the HTML page in the data folder,
  // reached from the executable's folder as the install folders lay it out
  // (the build tree is laid out alike).
  // Example: "/usr/bin/../share/tensival/help/index.html".
  static QString helpPath();

  // Builds the window and loads the formula from `store`, which must outlive
  // it and which the formula editor saves to; a stored formula that cannot
  // be used is reported and the window opens with the built-in one. The help command opens
  // `helpPage`, and says so when there is none.
  explicit Tsaisies(tensival::FormulaStore &store, const QString &helpPage = helpPath(),
                    QWidget *parent = nullptr);

  // The formula the next calculation uses.
  const tensival::FormulaPieces &currentFormula() const { return formula_; }

 private:
  // Start-up: loads the stored formula and shows it in the caption.
  void FormCreate();
  // Leaving the right pachymetry: refuses anything but digits.
  void pacdExit();
  // Leaving the left pachymetry: refuses anything but digits.
  void pacgExit();
  // Leaving the right tonometry: refuses anything but digits.
  void tocdExit();
  // Leaving the left tonometry: the calculation of both eyes and the report.
  void Button2Click();
  // "&Aide" and F1: opens the help.
  void Aide2Click();
  // "&Fermer": closes the window, which ends the program.
  void Button1Click();
  // The formula command: shows the editor, then uses its fields.
  void Modifierlaformuledecalcul1Click();

  void CreateMenu();
  // Puts "0" back into a field that holds anything but digits, selected and
  // focused for retyping. Returns whether it did.
  bool RefuseUnlessDigits(TEnterEdit *field);
  // Empties the result `field` and its `mark`.
  static void clearResult(TEnterEdit *field, HintMark *mark);
  // Shows in `field` the corrected pressure of the eye measured so, and on
  // `mark` the hints on its numbers.
  void showResult(TEnterEdit *field, HintMark *mark, const std::string &pachymetry,
                  const std::string &tonometry);

  tensival::FormulaStore &store_;
  const QString helpPage_;
  tensival::FormulaPieces formula_;
  TEnterEdit *pacd = nullptr;
  TEnterEdit *pacg = nullptr;
  TEnterEdit *tocd = nullptr;
  TEnterEdit *tocg = nullptr;
  TEnterEdit *tend = nullptr;
  TEnterEdit *teng = nullptr;
  HintMark *tendHint = nullptr;
  HintMark *tengHint = nullptr;
  QLabel *Label12 = nullptr;
  TFormule *Formule = nullptr;
};

#endif  // TENSIVAL_UI_UNIT1_H_
