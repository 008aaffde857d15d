#include "ui/MainWindowView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

#include "ui/Controls.h"
#include "ui/EntryField.h"
#include "ui/FieldAccessible.h"
#include "ui/StatusLine.h"

namespace tensival {

namespace {

// The translation of `text`, a text of the main window marked for lupdate.
QString Tr(const char *text) { return QCoreApplication::translate("tensival::MainWindow", text); }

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
    // One line each: the hints of a field, then what became of the report.
    {kStatusLine, "hintLine", {8, 201, 304, 13}},
    {kStatusLine, "copyStatus", {8, 217, 304, 13}},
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

// Adds to `menu` the command `text`, named `name`, on `keys`.
QAction *AddCommand(QMenu *menu, const char *name, const QString &text,
                    const QKeySequence &keys = {}) {
  QAction *action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(keys);
  return action;
}

}  // namespace

MainWindowView BuildMainWindowView(QMainWindow &window) {
  window.setObjectName(QStringLiteral("mainWindow"));
  window.setWindowTitle(QStringLiteral("Tensival"));
  window.setWindowIcon(ApplicationIcon());
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowCloseButtonHint);

  auto *client = new QWidget(&window);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(320, 233);
  const QFont font = WindowFont();
  client->setFont(font);
  window.setCentralWidget(client);
  AddControls(client, kControls, font, "tensival::MainWindow");
  MainWindowView view{};
  view.client = client;
  view.formulaCaption = Control<QLabel>(client, "formulaCaption");
  view.hintLine = Control<StatusLine>(client, "hintLine");
  view.copyStatus = Control<StatusLine>(client, "copyStatus");
  MakeRed(view.formulaCaption);
  MakeRed(Control<QLabel>(client, "formulaHeading"));
  // The results are computed, never typed: a stray keystroke, or a screen
  // reader's or a dictation tool's edit, must not change a pressure on
  // screen that the report on the clipboard does not carry. They can still
  // be focused, selected and copied.
  for (const char *result : {"rightResult", "leftResult"}) {
    SetFieldReadOnly(Control<EntryField>(client, result), true);
  }

  QMenu *edition =
      window.menuBar()->addMenu(Tr(QT_TRANSLATE_NOOP("tensival::MainWindow", "&Menu")));
  edition->setObjectName(QStringLiteral("mainMenu"));
  view.newPatient = AddCommand(edition, "newPatientAction",
                               Tr(QT_TRANSLATE_NOOP("tensival::MainWindow", "&Nouveau patient")),
                               QKeySequence::New);
  view.copyReport =
      AddCommand(edition, "copyReportAction",
                 Tr(QT_TRANSLATE_NOOP("tensival::MainWindow", "Co&pier le compte rendu")),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  view.editFormula =
      AddCommand(edition, "editFormulaAction",
                 Tr(QT_TRANSLATE_NOOP("tensival::MainWindow", "Modifier la formule de &calcul")));
  edition->addSeparator()->setObjectName(QStringLiteral("menuSeparator"));
  view.close =
      AddCommand(edition, "closeAction", Tr(QT_TRANSLATE_NOOP("tensival::MainWindow", "&Fermer")),
                 QKeySequence::Quit);
  QMenu *help = window.menuBar()->addMenu(QStringLiteral("&?"));
  help->setObjectName(QStringLiteral("helpMenu"));
  view.help = AddCommand(help, "helpAction", Tr(QT_TRANSLATE_NOOP("tensival::MainWindow", "&Aide")),
                         QKeySequence::HelpContents);
  QMenu *about = help->addMenu(Tr(QT_TRANSLATE_NOOP("tensival::MainWindow", "&A propos")));
  about->setObjectName(QStringLiteral("aboutMenu"));
  about
      ->addAction(Tr(QT_TRANSLATE_NOOP(
                         "tensival::MainWindow",
                         "Tensival %1 — correction de la tension oculaire par la pachymétrie"))
                      .arg(QStringLiteral(TENSIVAL_VERSION)))
      ->setObjectName(QStringLiteral("credit"));

  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  auto *first = Control<EntryField>(client, "rightPachymetry");
  first->setFocus();
  // Typing replaces it, as it does each time the field is entered.
  first->selectAll();
  return view;
}

void ShowFormulaCaption(QLabel *label, const QString &caption) {
  SetCaption(label, caption);
  // Centred, a formula too long for its place would show its middle: it
  // shows its beginning, cut with "…", and a screen reader reads it whole.
  const QFontMetrics metrics(label->font());
  const int width = label->contentsRect().width();
  const bool fits = metrics.size(Qt::TextShowMnemonic, caption).width() <= width;
  label->setAlignment((fits ? Qt::AlignHCenter : Qt::AlignLeading) | Qt::AlignTop);
  if (!fits)
    label->setText(metrics.elidedText(caption, Qt::ElideRight, width, Qt::TextShowMnemonic));
}

}  // namespace tensival
