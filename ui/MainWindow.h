// The main window: the two eyes' measurements, the corrected pressures, the
// formula caption and the menu. Leaving the left tonometry
// field computes both eyes and copies the report to the clipboard; any
// change of a measurement or of the formula in use empties the results
// again.
#ifndef TENSIVAL_UI_MAINWINDOW_H_
#define TENSIVAL_UI_MAINWINDOW_H_

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <array>

#include "calc/examination.h"
#include "ui/HelpLauncher.h"
#include "ui/Messages.h"
#include "ui/ReportClipboard.h"

class QLabel;

namespace tensival {

class EntryField;
class FocusTracker;
class FormulaEditor;
class FormulaInUse;
class HintMark;
class StatusLine;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window on `formula`, the formula in use, which must outlive
  // it and which the window and its formula editor follow: a change of it
  // shows in the caption and empties the results. The layers that could not
  // be used are reported, with the formula used instead, once the window is
  // first shown, and again at each later reading that finds other failures.
  // The help command opens `helpPage`, and says so when there is none. The
  // window opens where it was closed last, as kept in `placeFile` (an INI
  // file; none: centred, and nothing kept), or centred when that is on no
  // screen.
  explicit MainWindow(FormulaInUse &formula, const QString &helpPage = HelpLauncher::helpPath(),
                      const QString &placeFile = QString(), QWidget *parent = nullptr);

  ~MainWindow() override;

  // Returns the formula editor, hidden until the formula command shows it,
  // built the first time it is asked for: most runs never open it, and its
  // start-up would delay the window's first paint. Never null.
  // Example: mainWindow.formulaEditor()->pieces() is the formula in use.
  FormulaEditor *formulaEditor();

 protected:
  void showEvent(QShowEvent *event) override;
  // Keeps the window's place for the next start.
  void closeEvent(QCloseEvent *event) override;

 private:
  // The formula in use changed: the caption shows it and results of the
  // former formula go.
  void followFormula();
  // The caption under the results: the formula in use.
  void showFormulaCaption();
  // Reports the layers of the last reading that could not be used, if any,
  // with the formula used instead. Returns whether there were any.
  bool reportFailures();
  // Leaving the left tonometry, the last measurement: the calculation of both
  // eyes and the report.
  void computeBothEyes();
  // "&Nouveau patient": the measurements as at start-up, no results, and the
  // focus in the first field.
  void startNewPatient();
  // The formula command: shows the editor, then uses what the user typed in
  // it, unless a mandatory formula is in force by then.
  void editFormula();

  // Leaving a measurement field, and the calculation before it computes:
  // writes the field as the measurement it stands for (see
  // MeasurementDigits); puts "0" back into a field that holds anything else,
  // selected and focused for retyping, its mark saying "digits only".
  // Returns whether it refused.
  bool refuseUnlessDigits(EntryField *field);
  // The four measurement fields, in the order of Tab.
  std::array<EntryField *, 4> measurements() const;
  // Shows `examination`: each eye's result, the hints on each field, and
  // its report on the clipboard, or none there when it has none, with the
  // line that says so; a fault that stopped it is then reported.
  void showExamination(Examination examination);
  // A field and what its mark and the hint line say of it.
  struct FieldHints {
    EntryField *field;
    QString hints;
  };
  // Each field's hints, in the order of Tab: a refused entry's, or what the
  // examination shown says of the field.
  std::array<FieldHints, 6> fieldHints() const;
  // Writes each eye's result as the examination shown gives it; a result
  // with the focus is selected, unless a mouse button is down, ready to be
  // copied as when it is reached with the keyboard.
  void showResults();
  // The marks of every field, and the hint line, as fieldHints() gives them.
  void showHints();
  // The hint line: the hints of the field with the focus, or else of the
  // first field that has some.
  void showHintLine();
  // Where the window opens: see the constructor.
  void placeWindow();
  // The results no longer follow from the fields as they stand: both go, and
  // their report with them.
  void discardResults();

  FormulaInUse &formula_;
  // Declared before what shows messages through it.
  Messages messages_{this};
  const HelpLauncher help_;
  ReportClipboard report_;
  bool shownBefore_ = false;
  EntryField *rightPachymetry_ = nullptr;
  EntryField *leftPachymetry_ = nullptr;
  EntryField *rightTonometry_ = nullptr;
  EntryField *leftTonometry_ = nullptr;
  EntryField *rightResult_ = nullptr;
  EntryField *leftResult_ = nullptr;
  HintMark *rightResultHint_ = nullptr;
  HintMark *leftResultHint_ = nullptr;
  // The examination the window shows.
  Examination examination_;
  // The measurements refused since they last changed.
  QSet<const EntryField *> refused_;
  // Each measurement's mark: a refused entry, or a measurement out of its
  // usual band.
  QHash<const EntryField *, HintMark *> inputMarks_;
  QLabel *formulaCaption_ = nullptr;
  StatusLine *hintLine_ = nullptr;
  StatusLine *copyStatus_ = nullptr;
  const QString placeFile_;
  FormulaEditor *formulaEditor_ = nullptr;
  FocusTracker *focusTracker_ = nullptr;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_MAINWINDOW_H_
