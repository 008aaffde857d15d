#include "ui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTime>
#include <string>
#include <tuple>
#include <utility>

#include "settings/formula_in_use.h"
#include "ui/Controls.h"
#include "ui/EntryField.h"
#include "ui/FieldAccessible.h"
#include "ui/FocusTracker.h"
#include "ui/FormulaEditor.h"
#include "ui/HelpLauncher.h"
#include "ui/HintMark.h"
#include "ui/MainWindowView.h"
#include "ui/MeasurementText.h"
#include "ui/StatusLine.h"
#include "ui/Translation.h"

namespace tensival {

namespace {

std::string Text(const EntryField *field) { return field->text().toStdString(); }

// Where the window was left, in the file of its place.
const QString kPlaceKey = QStringLiteral("window/position");

// What is wrong with each layer of `reading` that could not be used, as the
// report of failures says it.
QStringList FailureTexts(const FormulaInForce &reading) {
  QStringList failures;
  for (const SettingsError &error : reading.errors) {
    failures.append(ErrorReportText(Translated(error.text())));
  }
  return failures;
}

}  // namespace

MainWindow::MainWindow(FormulaInUse &formula, const QString &helpPage, const QString &placeFile,
                       QWidget *parent)
    : QMainWindow(parent), formula_(formula), help_(helpPage, messages_), placeFile_(placeFile) {
  const MainWindowView view = BuildMainWindowView(*this);
  QWidget *client = view.client;
  const auto field = [client](const char *name) { return Control<EntryField>(client, name); };
  rightPachymetry_ = field("rightPachymetry");
  leftPachymetry_ = field("leftPachymetry");
  rightTonometry_ = field("rightTonometry");
  leftTonometry_ = field("leftTonometry");
  rightResult_ = field("rightResult");
  leftResult_ = field("leftResult");
  formulaCaption_ = view.formulaCaption;
  hintLine_ = view.hintLine;
  copyStatus_ = view.copyStatus;
  rightResultHint_ = new HintMark(rightResult_);
  leftResultHint_ = new HintMark(leftResult_);
  for (EntryField *result : {rightResult_, leftResult_}) {
    connect(result, &QLineEdit::selectionChanged, this,
            [this, result] { report_.ResultSelected(result->selectedText()); });
  }

  for (EntryField *measurement : measurements()) {
    measurement->setMeasurementRule(
        [](const QString &text) { return MeasurementDigits(text).has_value(); });
    inputMarks_.insert(measurement, new HintMark(measurement));
    // Whatever changes the text (typing, a paste, a drop, undo, the context
    // menu, the program itself), results computed before no longer hold,
    // and a refusal is no longer why the field holds what it holds.
    connect(measurement, &QLineEdit::textChanged, this, [this, measurement] {
      refused_.remove(measurement);
      discardResults();
    });
  }
  // The line shows the hints of the field the clinician is in.
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::showHintLine);
  focusTracker_ = new FocusTracker(this);
  connect(focusTracker_, &FocusTracker::fieldLeft, this, [this](EntryField *field) {
    if (field == leftTonometry_) {
      computeBothEyes();
    } else if (field != rightResult_ && field != leftResult_) {
      refuseUnlessDigits(field);
    }
  });

  connect(view.newPatient, &QAction::triggered, this, &MainWindow::startNewPatient);
  // The report of the fields as they stand, computed as leaving the last
  // field computes it: after another program took the clipboard, say.
  connect(view.copyReport, &QAction::triggered, this, &MainWindow::computeBothEyes);
  connect(view.editFormula, &QAction::triggered, this, &MainWindow::editFormula);
  connect(view.close, &QAction::triggered, this, &MainWindow::close);
  connect(view.help, &QAction::triggered, this, [this] { help_.open(); });
  placeWindow();
  showFormulaCaption();
  connect(&formula_, &FormulaInUse::changed, this, &MainWindow::followFormula);
  // Queued: the box's event loop must never run inside a reading, or
  // readings that come while it is open would wait for it to close.
  connect(&formula_, &FormulaInUse::failuresFound, this, &MainWindow::reportFailures,
          Qt::QueuedConnection);
}

MainWindow::~MainWindow() {
  // The focus moves as the widgets go, after this class's part is gone.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void MainWindow::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // The failures of the first reading, once the window they are about is
  // on screen to be seen behind the box; the watch is armed already, and a
  // policy mended while the box is open is used at once.
  if (!std::exchange(shownBefore_, true)) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The box took the keyboard as the clinician was about to type:
          // the first field is ready again, its "0" selected, as at
          // start-up, whatever the window system did with the focus.
          if (reportFailures()) focusTracker_->focusAfresh(rightPachymetry_);
        },
        Qt::QueuedConnection);
  }
}

bool MainWindow::reportFailures() {
  const FormulaInForce &inForce = formula_.reading();
  const QStringList failures = FailureTexts(inForce);
  if (failures.isEmpty()) return false;
  QString instead;
  switch (inForce.origin) {
    case FormulaOrigin::kMandatory:
      instead = tr("Tensival utilise à la place la formule fixée par votre organisation.");
      break;
    case FormulaOrigin::kOwn:
      instead = tr("Tensival utilise à la place la formule que vous avez enregistrée.");
      break;
    case FormulaOrigin::kRecommended:
      if (inForce.own_failed) {
        instead =
            tr("Tensival utilise la formule recommandée par votre organisation jusqu'à sa "
               "fermeture ; la formule enregistrée reste telle quelle tant qu'aucune autre "
               "n'est validée.");
      } else {
        instead = tr("Tensival utilise à la place la formule recommandée par votre organisation.");
      }
      break;
    case FormulaOrigin::kBuiltIn:
      if (inForce.own_failed) {
        instead =
            tr("Tensival utilise la formule d'origine jusqu'à sa fermeture ; la formule "
               "enregistrée reste telle quelle tant qu'aucune autre n'est validée.");
      } else {
        instead = tr("Tensival utilise à la place la formule d'origine.");
      }
      break;
  }
  messages_.reportError(failures.join(u'\n') + u'\n' + instead);
  return true;
}

void MainWindow::showFormulaCaption() {
  ShowFormulaCaption(formulaCaption_, Translated(FormulaCaption(formula_.pieces())));
}

void MainWindow::followFormula() {
  showFormulaCaption();
  // Results of another formula would stand beside this one's caption.
  discardResults();
}

std::array<EntryField *, 4> MainWindow::measurements() const {
  return {rightPachymetry_, leftPachymetry_, rightTonometry_, leftTonometry_};
}

bool MainWindow::refuseUnlessDigits(EntryField *field) {
  if (const std::optional<QString> digits = MeasurementDigits(field->text())) {
    if (*digits != field->text()) field->setText(*digits);
    return false;
  }
  field->setText(QStringLiteral("0"));
  field->setFocus();
  field->selectAll();
  // No box: the clinician typing without looking would type the next value
  // into it. The mark beside the field and the hint line say why, to the
  // eye and to a screen reader, until the field changes.
  refused_.insert(field);
  showHints();
  return true;
}

void MainWindow::computeBothEyes() {
  // Every measurement, not only the one left: the evaluator reads whatever
  // a field holds as part of the formula.
  for (EntryField *measurement : measurements()) {
    if (refuseUnlessDigits(measurement)) return;
  }
  showExamination(Examine(formula_.pieces(), Text(rightPachymetry_), Text(rightTonometry_),
                          Text(leftPachymetry_), Text(leftTonometry_)));
}

void MainWindow::showExamination(Examination examination) {
  examination_ = std::move(examination);
  // A middle click would paste a result no longer shown.
  report_.WithdrawSelection();
  // A screen reader told of a new text in the field the focus is moving
  // into, before it is told that the focus moved, takes the field as reached
  // already and never reads its name: a result the focus is in, or moving
  // into (leaving the last field does that), gets its number once the focus
  // change is over; until then no number stands there.
  const QWidget *focused = QApplication::focusWidget();
  if (focused == rightResult_ || focused == leftResult_) {
    rightResult_->clear();
    leftResult_->clear();
    QMetaObject::invokeMethod(this, &MainWindow::showResults, Qt::QueuedConnection);
  } else {
    showResults();
  }
  showHints();
  // Never the previous patient's report, ready to be pasted into this
  // patient's record; and the clinician is told what the clipboard holds.
  if (!examination_.report) {
    if (report_.Withdraw()) copyStatus_->showStatus(tr("Compte rendu retiré du presse-papiers"));
  } else if (messages_.reportingErrors(
                 [this] { report_.Copy(Translated(*examination_.report)); })) {
    //: %1 is the local time, as 14:05.
    copyStatus_->showStatus(tr("Compte rendu copié dans le presse-papiers à %1")
                                .arg(QTime::currentTime().toString(QStringLiteral("HH:mm"))));
  } else {
    copyStatus_->showStatus(QString());
  }
  for (const EyeExamination *eye : {&examination_.right, &examination_.left}) {
    if (eye->fault) messages_.reportError(ErrorReportText(Translated(*eye->fault)));
  }
}

void MainWindow::showResults() {
  for (auto [eye, field] :
       {std::pair{&examination_.right, rightResult_}, std::pair{&examination_.left, leftResult_}}) {
    const QString pressure =
        eye->corrected ? QString::fromStdString(eye->corrected->pressure) : QString();
    if (field->text() == pressure) continue;
    field->setText(pressure);
    if (field->hasFocus() && QGuiApplication::mouseButtons() == Qt::NoButton) field->selectAll();
  }
}

std::array<MainWindow::FieldHints, 6> MainWindow::fieldHints() const {
  const auto hints = [](const UserText &text) { return Translated(text); };
  const auto result = [&hints](const EyeExamination &eye) {
    return eye.corrected ? hints(eye.corrected->hints) : QString();
  };
  const auto measured = [this, &hints](EntryField *field, const UserText &text) {
    return FieldHints{field, refused_.contains(field) ? tr("Chiffres uniquement") : hints(text)};
  };
  return {measured(rightPachymetry_, examination_.right.pachymetry_hint),
          measured(leftPachymetry_, examination_.left.pachymetry_hint),
          measured(rightTonometry_, examination_.right.tonometry_hint),
          measured(leftTonometry_, examination_.left.tonometry_hint),
          FieldHints{rightResult_, result(examination_.right)},
          FieldHints{leftResult_, result(examination_.left)}};
}

void MainWindow::showHints() {
  for (const FieldHints &shown : fieldHints()) {
    HintMark *mark = shown.field == rightResult_  ? rightResultHint_
                     : shown.field == leftResult_ ? leftResultHint_
                                                  : inputMarks_.value(shown.field);
    mark->setHints(shown.hints);
  }
  showHintLine();
}

void MainWindow::showHintLine() {
  // The focused field's hints, or else the first field's that has some, so
  // that a hint on the eye the clinician is not in is not missed.
  const std::array<FieldHints, 6> all = fieldHints();
  QString hints;
  for (const FieldHints &shown : all) {
    if (shown.field->hasFocus() && !shown.hints.isEmpty()) hints = shown.hints;
  }
  for (const FieldHints &shown : all) {
    if (hints.isEmpty()) hints = shown.hints;
  }
  hints.replace(u'\n', QStringLiteral(" — "));
  // Hints already told are not told again at each move of the focus.
  if (hints != hintLine_->status()) hintLine_->showStatus(hints);
}

void MainWindow::startNewPatient() {
  for (EntryField *measurement : measurements()) measurement->setText(QStringLiteral("0"));
  // Fields already at "0" changed nothing, yet the results go all the same,
  // and so does the mark of a refusal, which was the last patient's.
  refused_.clear();
  discardResults();
  // Moving to the first field finishes nothing: the left tonometry, left
  // for it, must not compute the fields just reset.
  focusTracker_->focusAfresh(rightPachymetry_);
}

void MainWindow::discardResults() { showExamination({}); }

void MainWindow::placeWindow() {
  // Where the clinician left it, if that is still on a screen.
  if (!placeFile_.isEmpty()) {
    const QPoint place = QSettings(placeFile_, QSettings::IniFormat).value(kPlaceKey).toPoint();
    if (!place.isNull() && QGuiApplication::screenAt(place + QPoint(16, 16)) != nullptr) {
      // The place of the window's inside, not of its frame, which a window
      // system may not know before the window is shown.
      setGeometry(QRect(place, sizeHint()));
      return;
    }
  }
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QRect(QPoint(), sizeHint()).center());
  }
}

void MainWindow::closeEvent(QCloseEvent *event) {
  if (!placeFile_.isEmpty()) {
    QSettings settings(placeFile_, QSettings::IniFormat);
    settings.setValue(kPlaceKey, geometry().topLeft());
  }
  QMainWindow::closeEvent(event);
}

FormulaEditor *MainWindow::formulaEditor() {
  if (formulaEditor_ == nullptr) {
    formulaEditor_ = new FormulaEditor(formula_, messages_, this);
    connect(formulaEditor_, &FormulaEditor::helpRequested, this, [this] { help_.open(); });
    formulaEditor_->setWindowIcon(windowIcon());  // shared, not decoded twice
  }
  return formulaEditor_;
}

void MainWindow::editFormula() {
  // The organisation's formula as it stands now, whatever the watch saw.
  formula_.Reload();
  formulaEditor()->startEditing();
  formulaEditor_->exec();
  activateWindow();  // not every window system does it when the editor closes
  formula_.Reload();
  // However the editor closed, what the user typed in it becomes the formula
  // of this run, unless the organisation fixed one meanwhile; pieces not
  // typed follow the formula in force, and change nothing.
  if (formulaEditor_->isEdited()) formula_.UseEdit(formulaEditor_->pieces());
}

}  // namespace tensival
