#include "ui/MainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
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
#include "ui/MeasurementText.h"
#include "ui/Translation.h"

namespace tensival {

namespace {

std::string Text(const EntryField *field) { return field->text().toStdString(); }

// What is wrong with each layer of `reading` that could not be used, as the
// report of failures says it.
QStringList FailureTexts(const FormulaInForce &reading) {
  QStringList failures;
  for (const SettingsError &error : reading.errors) {
    failures.append(ErrorReportText(Translated(error.text())));
  }
  return failures;
}

// The formula in red, as clinicians know it, in a red that can be read on
// the window's background, light or dark.
void MakeRed(QLabel *label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ReadableRed(palette.color(QPalette::Window)));
  label->setPalette(palette);
}

using enum ControlSpec::Kind;
constexpr const char *kMicrometres = QT_TRANSLATE_NOOP("tensival::MainWindow", "en micromètres");
constexpr const char *kMillimetres =
    QT_TRANSLATE_NOOP("tensival::MainWindow", "en millimètres de mercure");

// The window as designed. The fields come last, in the order of Tab, Enter
// and the arrows.
constexpr ControlSpec kControls[] = {
    {kBoldLabel,
     "rightHeading",
     {104, 8, 35, 13},
     QT_TRANSLATE_NOOP("tensival::MainWindow", "&Droite")},
    {kBoldLabel,
     "leftHeading",
     {192, 8, 45, 13},
     QT_TRANSLATE_NOOP("tensival::MainWindow", "&Gauche")},
    {kBoldLabel,
     "pachymetryHeading",
     {8, 35, 74, 13},
     QT_TRANSLATE_NOOP("tensival::MainWindow", "&Pachymétrie:")},
    {kLabel, "rightPachymetryUnit", {160, 35, 14, 13}, "µm"},
    {kLabel, "leftPachymetryUnit", {264, 35, 14, 13}, "µm"},
    {kBoldLabel,
     "tonometryHeading",
     {8, 75, 68, 13},
     QT_TRANSLATE_NOOP("tensival::MainWindow", "&Tonomètrie:")},
    {kLabel, "rightTonometryUnit", {160, 75, 33, 13}, "mm Hg"},
    {kLabel, "leftTonometryUnit", {264, 75, 33, 13}, "mm Hg"},
    {kBoldLabel,
     "resultHeading",
     {8, 123, 85, 13},
     QT_TRANSLATE_NOOP("tensival::MainWindow", "&Tension réelle:")},
    {kLabel, "rightResultUnit", {160, 123, 33, 13}, "mm Hg"},
    {kLabel, "leftResultUnit", {264, 123, 33, 13}, "mm Hg"},
    {kRule, "measurementsRule", {-1, 104, 343, 3}},
    {kRule, "resultsRule", {-8, 150, 343, 3}},
    {kLabel,
     "formulaHeading",
     {112, 160, 86, 13},
     QT_TRANSLATE_NOOP("tensival::MainWindow", "Formule de calcul:")},
    {kLabel, "formulaCaption", {0, 183, 320, 13}},
    {kBoldField,
     "rightPachymetry",
     {96, 32, 57, 21},
     "0",
     QT_TRANSLATE_NOOP("tensival::MainWindow", "Pachymétrie, œil droit"),
     kMicrometres},
    {kBoldField,
     "leftPachymetry",
     {200, 32, 57, 21},
     "0",
     QT_TRANSLATE_NOOP("tensival::MainWindow", "Pachymétrie, œil gauche"),
     kMicrometres},
    {kBoldField,
     "rightTonometry",
     {96, 72, 57, 21},
     "0",
     QT_TRANSLATE_NOOP("tensival::MainWindow", "Tonométrie, œil droit"),
     kMillimetres},
    {kBoldField,
     "leftTonometry",
     {200, 72, 57, 21},
     "0",
     QT_TRANSLATE_NOOP("tensival::MainWindow", "Tonométrie, œil gauche"),
     kMillimetres},
    {kBoldField,
     "rightResult",
     {96, 120, 57, 21},
     "",
     QT_TRANSLATE_NOOP("tensival::MainWindow",
                       "Tension réelle calculée, œil droit, en millimètres de mercure")},
    {kBoldField,
     "leftResult",
     {200, 120, 57, 21},
     "",
     QT_TRANSLATE_NOOP("tensival::MainWindow",
                       "Tension réelle calculée, œil gauche, en millimètres de mercure")},
};

}  // namespace

MainWindow::MainWindow(FormulaInUse &formula, const QString &helpPage, QWidget *parent)
    : QMainWindow(parent), formula_(formula), help_(helpPage, messages_) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QStringLiteral("Tensival"));
  setWindowIcon(ApplicationIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  auto *client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(320, 196);
  const QFont font = WindowFont();
  client->setFont(font);
  setCentralWidget(client);
  AddControls(client, kControls, font, metaObject()->className());
  const auto field = [client](const char *name) { return Control<EntryField>(client, name); };
  rightPachymetry_ = field("rightPachymetry");
  leftPachymetry_ = field("leftPachymetry");
  rightTonometry_ = field("rightTonometry");
  leftTonometry_ = field("leftTonometry");
  rightResult_ = field("rightResult");
  leftResult_ = field("leftResult");
  formulaCaption_ = Control<QLabel>(client, "formulaCaption");
  MakeRed(formulaCaption_);
  MakeRed(Control<QLabel>(client, "formulaHeading"));
  rightResultHint_ = new HintMark(rightResult_);
  leftResultHint_ = new HintMark(leftResult_);
  // The results are computed, never typed: a stray keystroke, or a screen
  // reader's or a dictation tool's edit, must not change a pressure on
  // screen that the report on the clipboard does not carry. They can still
  // be focused, selected and copied.
  SetFieldReadOnly(rightResult_, true);
  SetFieldReadOnly(leftResult_, true);
  for (EntryField *result : {rightResult_, leftResult_}) {
    connect(result, &QLineEdit::selectionChanged, this,
            [this, result] { report_.ResultSelected(result->selectedText()); });
  }

  for (EntryField *measurement : measurements()) {
    measurement->setMeasurementRule(
        [](const QString &text) { return MeasurementDigits(text).has_value(); });
    // Whatever changes the text (typing, a paste, a drop, undo, the context
    // menu, the program itself), results computed before no longer hold.
    connect(measurement, &QLineEdit::textChanged, this, &MainWindow::discardResults);
    // Why the field was reset, until the user types again.
    auto *refusal = new HintMark(measurement);
    refusalMarks_.insert(measurement, refusal);
    connect(measurement, &QLineEdit::textChanged, refusal, [refusal] { refusal->setHints({}); });
  }
  focusTracker_ = new FocusTracker(this);
  connect(focusTracker_, &FocusTracker::fieldLeft, this, [this](EntryField *field) {
    if (field == leftTonometry_) {
      computeBothEyes();
    } else if (field != rightResult_ && field != leftResult_) {
      refuseUnlessDigits(field);
    }
  });

  createMenu();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  rightPachymetry_->setFocus();
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QRect(QPoint(), sizeHint()).center());
  }
  showFormulaCaption();
  connect(&formula_, &FormulaInUse::changed, this, &MainWindow::followFormula);
  // Queued: the box's event loop must never run inside a reading, or
  // readings that come while it is open would wait for it to close.
  connect(&formula_, &FormulaInUse::failuresFound, this, &MainWindow::reportFailures,
          Qt::QueuedConnection);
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

void MainWindow::createMenu() {
  QMenu *edition = menuBar()->addMenu(tr("&Menu"));
  edition->setObjectName(QStringLiteral("mainMenu"));
  QAction *newPatient = edition->addAction(tr("&Nouveau patient"));
  newPatient->setObjectName(QStringLiteral("newPatientAction"));
  newPatient->setShortcut(QKeySequence::New);
  connect(newPatient, &QAction::triggered, this, &MainWindow::startNewPatient);
  QAction *formula = edition->addAction(tr("Modifier la formule de &calcul"));
  formula->setObjectName(QStringLiteral("editFormulaAction"));
  connect(formula, &QAction::triggered, this, &MainWindow::editFormula);
  edition->addSeparator()->setObjectName(QStringLiteral("menuSeparator"));
  QAction *close = edition->addAction(tr("&Fermer"));
  close->setObjectName(QStringLiteral("closeAction"));
  connect(close, &QAction::triggered, this, &MainWindow::close);

  QMenu *help = menuBar()->addMenu(QStringLiteral("&?"));
  help->setObjectName(QStringLiteral("helpMenu"));
  QAction *helpFile = help->addAction(tr("&Aide"));
  helpFile->setObjectName(QStringLiteral("helpAction"));
  connect(helpFile, &QAction::triggered, this, [this] { help_.open(); });
  auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
  helpKey->setObjectName(QStringLiteral("helpKey"));
  connect(helpKey, &QShortcut::activated, this, [this] { help_.open(); });
  QMenu *about = help->addMenu(tr("&A propos"));
  about->setObjectName(QStringLiteral("aboutMenu"));
  about
      ->addAction(tr("Tensival %1 — correction de la tension oculaire par la pachymétrie")
                      .arg(QStringLiteral(TENSIVAL_VERSION)))
      ->setObjectName(QStringLiteral("credit"));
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
  const QString caption = Translated(FormulaCaption(formula_.pieces()));
  SetCaption(formulaCaption_, caption);
  // Centred, a formula too long for its place would show its middle: it
  // shows its beginning, cut with "…", and a screen reader reads it whole.
  const QFontMetrics metrics(formulaCaption_->font());
  const int width = formulaCaption_->contentsRect().width();
  const bool fits = metrics.size(Qt::TextShowMnemonic, caption).width() <= width;
  formulaCaption_->setAlignment((fits ? Qt::AlignHCenter : Qt::AlignLeading) | Qt::AlignTop);
  if (!fits) {
    formulaCaption_->setText(
        metrics.elidedText(caption, Qt::ElideRight, width, Qt::TextShowMnemonic));
  }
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
  // into it. The mark beside the field says why, to the eye and to a screen
  // reader.
  refusalMarks_.value(field)->setHints(tr("Chiffres uniquement"));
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

void MainWindow::showExamination(const Examination &examination) {
  // A middle click would paste a result no longer shown.
  report_.WithdrawSelection();
  for (auto [eye, field, mark] : {std::tuple{&examination.right, rightResult_, rightResultHint_},
                                  std::tuple{&examination.left, leftResult_, leftResultHint_}}) {
    field->setText(eye->corrected ? QString::fromStdString(eye->corrected->pressure) : QString());
    mark->setHints(eye->corrected ? Translated(eye->corrected->hints) : QString());
  }
  // Never the previous patient's report, ready to be pasted into this
  // patient's record.
  if (!examination.report) {
    report_.Withdraw();
  } else {
    messages_.reportingErrors(
        [this, &examination] { report_.Copy(Translated(*examination.report)); });
  }
  for (const EyeExamination *eye : {&examination.right, &examination.left}) {
    if (eye->fault) messages_.reportError(ErrorReportText(Translated(*eye->fault)));
  }
}

void MainWindow::startNewPatient() {
  for (EntryField *measurement : measurements()) measurement->setText(QStringLiteral("0"));
  // Fields already at "0" changed nothing, yet the results go all the same,
  // and so does the mark of a refusal, which was the last patient's.
  for (HintMark *refusal : std::as_const(refusalMarks_)) refusal->setHints({});
  discardResults();
  // Moving to the first field finishes nothing: the left tonometry, left
  // for it, must not compute the fields just reset.
  focusTracker_->focusAfresh(rightPachymetry_);
}

void MainWindow::discardResults() { showExamination({}); }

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
