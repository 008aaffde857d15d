#include <QAccessible>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <optional>

#include "FormulaCommand.h"
#include "ModalBoxes.h"
#include "WidgetTesting.h"
#include "settings/formula_in_use.h"
#include "settings/tests/memory_store.h"
#include "ui/Controls.h"
#include "ui/EntryField.h"
#include "ui/FormulaEditor.h"
#include "ui/MainWindow.h"
#include "ui/Translation.h"

#if defined(Q_OS_WIN)
#include "settings/windows_text.h"
#endif

using tensival::ContrastRatio;
using tensival::DefaultFormula;
using tensival::EntryField;
using tensival::FormulaEditor;
using tensival::FormulaInUse;
using tensival::FormulaLayers;
using tensival::FormulaPieces;
using tensival::InstallTranslations;
using tensival::MainWindow;
using tensival::MemoryFormulaStore;
#if defined(Q_OS_WIN)
using tensival::SystemMessage;
using tensival::Translated;
#endif

namespace {

// A change the user makes to the window, with real keys and the mouse.
using Change = std::function<void()>;

// The hint texts are compared word for word with what the window shows, and
// helpPageQuotesEveryHintAndTheFormulaAsRead looks for them in the help page, so a change of
// wording concerns all three places.
const QString kPachymetryHint = QStringLiteral(
    "Pachymétrie inhabituelle (hors de 450 à 650 µm) : vérifiez la mesure ; la correction y est "
    "peu fiable.");
const QString kTonometryHint =
    QStringLiteral("Tonométrie inhabituelle (hors de 5 à 60 mm Hg) : vérifiez la mesure.");
const QString kMissingHint =
    QStringLiteral("Mesure manquante : le résultat ne peut pas être calculé.");
const QString kNoNumberHint = QStringLiteral(
    "La formule ne donne pas de nombre : vérifiez qu'aucune opération n'est incomplète.");
const QString kImpossibleHint =
    QStringLiteral("Résultat impossible : vérifiez les mesures et la formule.");
const QString kImprobableHint =
    QStringLiteral("Tension calculée improbable (plus de 80 mm Hg) : vérifiez la formule.");
const QString kLargeCorrectionHint = QStringLiteral(
    "Correction inhabituelle (plus de 10 mm Hg d'écart avec la tonométrie) : vérifiez la formule "
    "et les mesures.");

// What the built-in formula gives for 540, 600, 15 and 20. Right eye: 0.045*(554-540)+15 = 15.63,
// written 15.6. Left eye: 0.045*(554-600)+20 = 17.93, written 17.9. Lines end in CR LF, the last
// one included.
const QString kReport = QStringLiteral(
    "Pachymétrie Odt: 540\r\ntonométrie Odt: 15\r\nTension réelle Odt: 15.6\r\n"
    "Pachymétrie Ogche: 600\r\ntonométrie Ogche: 20\r\nTension réelle Ogche: 17.9\r\n");

// Receives the URLs the window asks the desktop to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  // setUrlHandler finds this method by its name, given as a string, so it has to stay a slot
  // taking a QUrl.
  void open(const QUrl &url) { opened << url; }
};

// What a field showed, and what notifications a screen reader was told, as
// the focus reached the field: what the screen reader was told before.
class FocusArrival : public QObject {
  Q_OBJECT

 public:
  FocusArrival(QLineEdit *field, const QList<QWidget *> &notifications)
      : field_(field), notifications_(notifications) {
    field->installEventFilter(this);
  }

  QString text = QStringLiteral("(the focus never came)");
  QStringList told;

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::FocusIn) {
      text = field_->text();
      for (const QWidget *notification : notifications_) {
        if (!notification->accessibleName().isEmpty()) told << notification->accessibleName();
      }
    }
    return false;
  }

 private:
  QLineEdit *field_;
  QList<QWidget *> notifications_;
};

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(FormulaPieces)
Q_DECLARE_METATYPE(std::function<void(const QString &)>)

class TestMainWindow : public QObject {
  Q_OBJECT

 private:
  static EntryField *field(MainWindow &window, const char *name) {
    return window.findChild<EntryField *>(name);
  }

  // Returns where `field` writes its text, in its own coordinates.
  static QRect textArea(QLineEdit *field) {
    // Rebuilds the style option by hand, since QLineEdit's own initStyleOption is protected. The
    // style's contents rectangle is then reduced by the field's text margins and by the line
    // edit's inner margin.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
    const int lineEditMargin = 2;  // QLineEdit's own, on either side
    return field->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, field)
        .marginsRemoved(field->textMargins())
        .adjusted(lineEditMargin, 0, -lineEditMargin, 0);
  }

  // Types the four measurements, each followed by Enter, and lets what
  // the window does once the focus moved happen.
  static void typeMeasurements(const QStringList &texts) {
    for (const QString &text : texts) {
      type(text);
      press(Qt::Key_Return);
    }
    settle();
  }

  // Clicks `field`, as a user moves to it with the mouse.
  static void clickInto(EntryField *field) {
    // Four pixels from the left edge and halfway down, which is inside the field. A plain click
    // also drops the selection, so callers select the text again when they need it.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    QVERIFY(field->hasFocus());
  }

  // Runs the command of `field`'s context menu whose text is Qt's `qtText`.
  static void contextMenuCommand(EntryField *field, const char *qtText) {
    // Queued before the event is sent, so it acts on the menu whether showing the menu blocks or
    // returns at once; in the second case the wait at the end lets the timer run.
    QTimer::singleShot(0, [qtText] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      QVERIFY(menu);
      for (QAction *action : menu->actions()) {
        // A menu text may carry its shortcut after a tab, as in "&Undo", tab, "Ctrl+Z"; the part
        // before the tab is compared. tr makes the match work with a translated menu too.
        if (action->text().section(u'\t', 0, 0) == QLineEdit::tr(qtText)) action->trigger();
      }
      menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &event);
    // Waits until the popup is gone, so that the caller's next key reaches the field and not the
    // menu.
    QTRY_VERIFY(!QApplication::activePopupWidget());
  }

  // The test's fresh window on the built-in formula, shown and active; a
  // test of another formula builds its own.
  MainWindow &shownWindow() {
    QTest::qVerify(showActive(*window_), "showActive(*window_)", "", __FILE__, __LINE__);
    return *window_;
  }

  // Whether the window shows no result and no warning mark.
  static bool showsNoResult(MainWindow &window) {
    // An eye counts as empty when its text, its mark and its accessible description are all
    // withdrawn. isVisible is false for a child of a hidden window, so the window must be shown
    // for the mark to mean anything.
    for (const char *name : {"rightResult", "leftResult"}) {
      if (!field(window, name)->text().isEmpty()) return false;
      if (window.findChild<QToolButton *>(QString(name) + "Hint")->isVisible()) return false;
      if (!field(window, name)->accessibleDescription().isEmpty()) return false;
    }
    return true;
  }

 private slots:
  void init() {
    QGuiApplication::clipboard()->setText(QStringLiteral("rapport précédent"));
    unexpectedBoxes_.emplace();
    // What the last test left goes first, the window before what it follows.
    window_.reset();
    inUse_.reset();
    store_.emplace();
    inUse_.emplace(*store_);
    window_.emplace(*inUse_);
  }

  void cleanup() {
    window_.reset();
    QVERIFY2(unexpectedBoxes_->texts().isEmpty(), unexpectedBoxes_->report());
  }

  void startsWithTheBuiltInFormulaWhenNoneIsStored() {
    MainWindow &window = shownWindow();
    QCOMPARE(window.findChild<QLabel *>("formulaCaption")->text(),
             "Toc réelle=0.045*(554-pachymétrie)+tonomètrie");
    for (const char *name :
         {"rightPachymetry", "leftPachymetry", "rightTonometry", "leftTonometry"})
      QCOMPARE(field(window, name)->text(), "0");
    QCOMPARE(field(window, "rightResult")->text(), QString());
    QCOMPARE(field(window, "leftResult")->text(), QString());
    QCOMPARE(focused(), field(window, "rightPachymetry"));
    QCOMPARE(field(window, "rightPachymetry")->selectedText(), "0");
  }

  void startsWithTheStoredFormula() {
    MemoryFormulaStore store({"0.045*(554-", ")+", "+1"});
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QCOMPARE(inUse.pieces(), (FormulaPieces{"0.045*(554-", ")+", "+1"}));
    QLabel *caption = window.findChild<QLabel *>("formulaCaption");
    QCOMPARE(caption->text(), "Toc réelle=0.045*(554-pachymétrie)+tonomètrie+1");
    // The accessible name is checked apart from the text, because a screen reader must hear the
    // stored formula and not the built-in one.
    QCOMPARE(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name),
             caption->text());
  }

  // A formula too long for the caption's place shows its beginning, where
  // a centred caption would show its middle.
  void longCaptionShowsItsBeginning() {
    QString tail;
    // Adds 100,000 characters that leave the value unchanged, far more than the caption can show.
    for (int i = 0; i < 50000; ++i) tail += "+0";
    MemoryFormulaStore store({"0.045*(554-", ")+", tail.toStdString()});
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    QLabel *caption = window.findChild<QLabel *>("formulaCaption");
    // Whatever is cut on the screen, the accessible name holds the formula to its end.
    QCOMPARE(caption->accessibleName(), "Toc réelle=0.045*(554-pachymétrie)+tonomètrie" + tail);
    // A reference label with the beginning only, given the caption's font, colours and size, so
    // that the two can be compared as pictures.
    QLabel beginning(QStringLiteral("Toc réelle=0.045*(554-"));
    beginning.setFont(caption->font());
    beginning.setPalette(caption->palette());
    beginning.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    beginning.setFixedSize(caption->size());
    // Both pictures are converted to one format, since images of different formats may not compare
    // equal for the same pixels.
    const QImage shown = caption->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = beginning.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Only the width of the beginning is compared: to the right of it the caption goes on with the
    // formula and the reference is blank. The next check makes sure that this width lies within
    // the caption.
    const int compared = caption->fontMetrics().horizontalAdvance(beginning.text());
    QVERIFY(compared < caption->width());
    QCOMPARE(shown.copy(0, 0, compared, shown.height()),
             expected.copy(0, 0, compared, expected.height()));
  }

  void walkThrough_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
  }

  void walkThrough() {
    QFETCH(int, key);
    MainWindow &window = shownWindow();
    QStringList walked;
    for (const char *text : {"540", "600", "15", "20"}) {
      walked << focused()->objectName();
      type(text);
      press(Qt::Key(key));
    }
    settle();
    walked << focused()->objectName();
    QCOMPARE(walked, (QStringList{"rightPachymetry", "leftPachymetry", "rightTonometry",
                                  "leftTonometry", "rightResult"}));
    QCOMPARE(field(window, "rightResult")->text(), "15.6");
    QCOMPARE(field(window, "leftResult")->text(), "17.9");
    QCOMPARE(QGuiApplication::clipboard()->text(), kReport);
  }

  // A line says what became of the report: copied, at what time, then
  // withdrawn once a field changes; a screen reader hears each change.
  void copyStatusSaysWhatTheClipboardHolds() {
    MainWindow &window = shownWindow();
    auto *status = window.findChild<QLabel *>("copyStatus");
    QCOMPARE(status->text(), QString());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(status);
    const QTime before = QTime::currentTime();
    typeMeasurements({"540", "600", "15", "20"});
    const QTime after = QTime::currentTime();
    const QString copied = "Compte rendu copié dans le presse-papiers à ";
    QVERIFY2(status->text().startsWith(copied), qPrintable(status->text()));
    const QString time = status->text().mid(copied.size());
    QVERIFY2(time == before.toString("HH:mm") || time == after.toString("HH:mm"), qPrintable(time));
    QCOMPARE(accessible->text(QAccessible::Name), status->text());
    QVERIFY(status->isVisible());
    QVERIFY(showsWholeText(*status));
    press(Qt::Key_Up);  // into the left tonometry
    type("1");
    QCOMPARE(status->text(), "Compte rendu retiré du presse-papiers");
    QCOMPARE(accessible->text(QAccessible::Name), status->text());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
  }

  // Leaving the last field, a screen reader must be told of the focus
  // reaching the right result first: told of a new text in the field before,
  // it takes the field as reached and never says its name; and it stops
  // speaking as the focus moves, cutting off what it was told before. So the
  // result is empty as the focus arrives, and nothing is announced yet; the
  // number comes once the focus change is over, and each line's
  // announcement, a hidden notification named by the line, after it.
  void resultAndLinesComeAfterTheFocus() {
    MainWindow &window = shownWindow();
    QList<QLabel *> lines;
    QList<QWidget *> announcements;
    for (const char *name : {"hintLine", "copyStatus"}) {
      lines << window.findChild<QLabel *>(name);
      announcements << lines.last()->findChild<QWidget *>("announcement");
      QCOMPARE(QAccessible::queryAccessibleInterface(announcements.last())->role(),
               QAccessible::Notification);
    }
    EntryField *result = field(window, "rightResult");
    const FocusArrival arrival(result, announcements);
    for (const char *text : {"300", "600", "15", "20"}) {
      type(text);
      press(Qt::Key_Return);
    }
    QCOMPARE(focused(), result);
    QCOMPARE(arrival.text, QString());
    QCOMPARE(arrival.told, QStringList());
    settle();
    QCOMPARE(result->text(), "26.4");
    QCOMPARE(result->selectedText(), "26.4");
    for (int i = 0; i < lines.size(); ++i) {
      QVERIFY(lines[i]->isVisible());
      QTRY_COMPARE(announcements[i]->accessibleName(), lines[i]->accessibleName());
      QVERIFY(announcements[i]->isHidden());
    }
  }

  // After another program took the clipboard, the menu command copies the
  // report of the fields as they stand again, with the checks of leaving
  // the last field.
  void copyCommandCopiesTheReportAgain() {
    MainWindow &window = shownWindow();
    typeMeasurements({"540", "600", "15", "20"});
    QGuiApplication::clipboard()->setText(QStringLiteral("autre programme"));
    window.findChild<QAction *>("copyReportAction")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), kReport);
    field(window, "leftTonometry")->setText(QStringLiteral("2x"));
    window.findChild<QAction *>("copyReportAction")->trigger();
    QCOMPARE(field(window, "leftTonometry")->text(), "0");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
  }

  // The window opens where it was closed, from a file of its own; a place
  // on no screen any more gives the centre.
  void windowOpensWhereItWasClosed() {
    const QTemporaryDir folder;
    const QString place = folder.filePath("window.ini");
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    const QPoint centred = MainWindow(inUse).geometry().topLeft();
    QPoint left;
    {
      MainWindow window(inUse, QString(), place);
      QCOMPARE(window.geometry().topLeft(), centred);
      QVERIFY(showActive(window));
      left = window.geometry().topLeft() + QPoint(37, 23);
      window.move(window.pos() + QPoint(37, 23));
      QTRY_COMPARE(window.geometry().topLeft(), left);
      window.close();
    }
    QCOMPARE(MainWindow(inUse, QString(), place).geometry().topLeft(), left);
    QSettings(place, QSettings::IniFormat).setValue("window/position", QPoint(-30000, -30000));
    QCOMPARE(MainWindow(inUse, QString(), place).geometry().topLeft(), centred);
  }

  void changeAfterACalculationDiscardsTheResults_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("left");  // what the clipboard holds afterwards
    const auto rightPachymetry = [this] { return field(*window_, "rightPachymetry"); };
    const auto leftPachymetry = [this] { return field(*window_, "leftPachymetry"); };
    QTest::newRow("a digit typed into the right tonometry") << Change([this] {
      press(Qt::Key_Tab, Qt::ShiftModifier);
      press(Qt::Key_Tab, Qt::ShiftModifier);
      press(Qt::Key_A, Qt::ControlModifier);
      type("9");
      QCOMPARE(field(*window_, "rightTonometry")->text(), "9");
    }) << QString();
    QTest::newRow("the next patient's refused left tonometry") << Change([this] {
      press(Qt::Key_Return);
      press(Qt::Key_Return);
      typeMeasurements({"560", "610", "16", "21.5"});
      QCOMPARE(field(*window_, "leftTonometry")->text(), "0");
    }) << QString();
    // What the clipboard holds, the report itself: the paste takes it away
    // all the same, and nothing but the withdrawal can.
    QTest::newRow("a paste") << Change([rightPachymetry] {
      clickInto(rightPachymetry());
      press(Qt::Key_End);
      press(Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(rightPachymetry()->text(), "5400Pachymétrie Odt: 5400");
    }) << QString();
    // What the user cut since is not the report, and stays.
    QTest::newRow("a cut") << Change([leftPachymetry] {
      clickInto(leftPachymetry());
      press(Qt::Key_A, Qt::ControlModifier);
      press(Qt::Key_X, Qt::ControlModifier);
      QCOMPARE(leftPachymetry()->text(), QString());
    }) << "6000";
    QTest::newRow("undo") << Change([leftPachymetry] {
      clickInto(leftPachymetry());
      press(Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(leftPachymetry()->text(), "0");  // the text before "6000" was typed
    }) << QString();
    QTest::newRow("Delete") << Change([leftPachymetry] {
      clickInto(leftPachymetry());
      press(Qt::Key_A, Qt::ControlModifier);
      press(Qt::Key_Delete);
      QCOMPARE(leftPachymetry()->text(), QString());
    }) << QString();
    QTest::newRow("undo from the context menu") << Change([leftPachymetry] {
      clickInto(leftPachymetry());
      contextMenuCommand(leftPachymetry(), "&Undo");
      QCOMPARE(leftPachymetry()->text(), "0");
    }) << QString();
    QTest::newRow("a drop into a field without the focus") << Change([rightPachymetry] {
      EntryField *target = rightPachymetry();
      const QPoint end(target->width() - 2, target->height() / 2);
      QVERIFY(dropText(target, QStringLiteral("0"), end).taken);
      QCOMPARE(target->text(), "54000");
    }) << QString();
    QTest::newRow("a new patient")
        << Change([this] { window_->findChild<QAction *>("newPatientAction")->trigger(); })
        << QString();
    QTest::newRow("another formula saved") << Change([this] {
      withEditor(*window_, [](FormulaEditor &editor) {
        editor.findChild<EntryField *>("pieceAfterTonometry")->setText(QStringLiteral("+10"));
        editor.findChild<QPushButton *>("saveButton")->click();
      });
      QCOMPARE(inUse_->pieces().after_tonometry, "+10");
    }) << QString();
  }

  // Results shown beside measurements they were not computed from would be
  // wrong numbers: any change empties them, and withdraws their report.
  void changeAfterACalculationDiscardsTheResults() {
    QFETCH(Change, change);
    QFETCH(QString, left);
    MainWindow &window = shownWindow();
    // A digit too many on both eyes, so that both marks show.
    typeMeasurements({"5400", "6000", "15", "20"});
    QCOMPARE(field(window, "rightResult")->text(), "-203.1");
    QVERIFY(window.findChild<QToolButton *>("leftResultHint")->isVisible());
    QClipboard *clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard->text().startsWith("Pachymétrie Odt: 5400\r\n"));
    change();
    QVERIFY(showsNoResult(window));
    // The report is gone, whoever serves the clipboard: a clipboard manager
    // that takes it over is tried end to end, under X11 and Wayland.
    QCOMPARE(clipboard->text(), left);
  }

  // Opening the editor only to look changes no formula, so no result.
  void editorClosedUnchangedKeepsTheResults() {
    MainWindow &window = shownWindow();
    typeMeasurements({"540", "600", "15", "20"});
    withEditor(window, [](FormulaEditor &editor) { editor.close(); });
    QCOMPARE(field(window, "rightResult")->text(), "15.6");
    QCOMPARE(field(window, "leftResult")->text(), "17.9");
    QCOMPARE(QGuiApplication::clipboard()->text(), kReport);
  }

  void calculationRefusesAnyMeasurementNotDigits_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("right pachymetry") << "rightPachymetry";
    QTest::newRow("left pachymetry") << "leftPachymetry";
    QTest::newRow("right tonometry") << "rightTonometry";
  }

  // However a measurement came to hold more than digits without its field
  // being left, the calculation does not hand it to the evaluator.
  void calculationRefusesAnyMeasurementNotDigits() {
    QFETCH(QString, name);
    MainWindow &window = shownWindow();
    typeMeasurements({"540", "600", "15"});
    EntryField *unchecked = field(window, name.toLatin1().constData());
    unchecked->setText(QStringLiteral("54)*0+(0"));
    type("20");
    press(Qt::Key_Return);
    QCOMPARE(unchecked->text(), "0");
    QCOMPARE(focused(), unchecked);
    QCOMPARE(unchecked->selectedText(), "0");
    QVERIFY(showsNoResult(window));
    QCOMPARE(QGuiApplication::clipboard()->text(), "rapport précédent");
  }

  void resultFieldTakesNoInput_data() {
    QTest::addColumn<Change>("input");
    QTest::addColumn<bool>("reportKept");  // on the clipboard afterwards
    QTest::newRow("digits typed") << Change([] { type("99"); }) << true;
    QTest::newRow("a letter typed") << Change([] { type("c"); }) << true;
    QTest::newRow("Backspace") << Change([] { press(Qt::Key_Backspace); }) << true;
    QTest::newRow("Delete") << Change([] { press(Qt::Key_Delete); }) << true;
    QTest::newRow("Ctrl+X") << Change([] { press(Qt::Key_X, Qt::ControlModifier); }) << true;
    QTest::newRow("Ctrl+V") << Change([] {
      QGuiApplication::clipboard()->setText(QStringLiteral("99"));
      press(Qt::Key_V, Qt::ControlModifier);
    }) << false;
    QTest::newRow("a drop") << Change([this] {
      QVERIFY(!dropText(field(*window_, "leftResult"), QStringLiteral("99"), QPoint(4, 10)).taken);
    }) << true;
  }

  // The walk-through leaves the focus in the right result, its text
  // selected: the next patient's first digits typed without looking change
  // nothing there.
  void resultFieldTakesNoInput() {
    QFETCH(Change, input);
    QFETCH(bool, reportKept);
    MainWindow &window = shownWindow();
    typeMeasurements({"540", "600", "15", "20"});
    EntryField *result = field(window, "rightResult");
    QCOMPARE(focused(), result);
    QCOMPARE(result->selectedText(), "15.6");
    input();
    QCOMPARE(result->text(), "15.6");
    QCOMPARE(field(window, "leftResult")->text(), "17.9");
    if (reportKept) QCOMPARE(QGuiApplication::clipboard()->text(), kReport);
  }

  // Read-only, a result is still a field to reach, select, copy and read.
  void resultFieldCanBeCopiedAndRead() {
    MainWindow &window = shownWindow();
    typeMeasurements({"540", "600", "15", "20"});
    press(Qt::Key_Return);
    EntryField *result = field(window, "leftResult");
    QCOMPARE(focused(), result);
    QCOMPARE(result->selectedText(), "17.9");
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "17.9");
    QVERIFY(result->font().bold());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(result);
    QCOMPARE(accessible->textInterface()->text(0, 4), "17.9");
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().focusable);
    press(Qt::Key_Return);
    QCOMPARE(focused(), field(window, "rightPachymetry"));
  }

  void newPatientStartsOver_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ctrl+N") << true;
    QTest::newRow("the menu command") << false;
  }

  // From the left tonometry just typed, without computing anything on the
  // way: the first field, ready for typing over, and no mark of the last
  // patient's refused entry, though its field already held "0".
  void newPatientStartsOver() {
    QFETCH(bool, byKey);
    MainWindow &window = shownWindow();
    typeMeasurements({"540", "600", "15", "20"});
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    typeMeasurements({"5600", "6x0"});
    QCOMPARE(field(window, "leftPachymetry")->text(), "0");
    QVERIFY(window.findChild<QToolButton *>("leftPachymetryHint")->isVisible());
    press(Qt::Key_Return);
    typeMeasurements({"16"});
    type("21");
    if (byKey) {
      press(Qt::Key_N, Qt::ControlModifier);
    } else {
      window.findChild<QAction *>("newPatientAction")->trigger();
    }
    for (const char *name :
         {"rightPachymetry", "leftPachymetry", "rightTonometry", "leftTonometry"})
      QCOMPARE(field(window, name)->text(), "0");
    QVERIFY(showsNoResult(window));
    QVERIFY(!window.findChild<QToolButton *>("leftPachymetryHint")->isVisible());
    QCOMPARE(field(window, "leftPachymetry")->accessibleDescription(), "en micromètres");
    QCOMPARE(focused(), field(window, "rightPachymetry"));
    QCOMPARE(field(window, "rightPachymetry")->selectedText(), "0");
    type("560");
    QCOMPARE(field(window, "rightPachymetry")->text(), "560");
  }

  void emptyMeasurementGivesNoResult_data() {
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QStringList>("measurements");  // in the order of Enter
    QTest::addColumn<QString>("report");
    // The right eye lacks its pachymetry and has an empty result line; the left eye is computed as
    // usual: 0.045*(554-600)+20 = 17.93, so 17.9.
    QTest::newRow("built-in formula, no right pachymetry")
        << QStringList{"0.045*(554-", ")+", ""} << QStringList{"", "600", "15", "20"}
        << "Pachymétrie Odt: \r\ntonométrie Odt: 15\r\nTension réelle Odt: \r\n"
           "Pachymétrie Ogche: 600\r\ntonométrie Ogche: 20\r\nTension réelle Ogche: 17.9\r\n";
    // The right formula would read "0.045*(554-540)++1" and give 1.6.
    QTest::newRow("a formula that reads on, no right tonometry")
        << QStringList{"0.045*(554-", ")+", "+1"} << QStringList{"540", "600", "", "20"}
        << "Pachymétrie Odt: 540\r\ntonométrie Odt: \r\nTension réelle Odt: \r\n"
           "Pachymétrie Ogche: 600\r\ntonométrie Ogche: 20\r\nTension réelle Ogche: 18.9\r\n";
  }

  // An eye without both measurements gets no result, only the hint; the
  // report is copied all the same, so that one eye can be recorded.
  void emptyMeasurementGivesNoResult() {
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, measurements);
    QFETCH(QString, report);
    MemoryFormulaStore store(
        {pieces[0].toStdString(), pieces[1].toStdString(), pieces[2].toStdString()});
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    for (const QString &text : measurements) {
      // type with an empty text presses no key and would leave the "0". Backspace erases it, as it
      // is selected on arrival.
      if (text.isEmpty()) press(Qt::Key_Backspace);
      type(text);
      press(Qt::Key_Return);
    }
    QCOMPARE(field(window, "rightResult")->text(), QString());
    QCOMPARE(field(window, "rightResult")->accessibleDescription(), kMissingHint);
    QVERIFY(window.findChild<QToolButton *>("rightResultHint")->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), report);
  }

  void leavingTheLeftTonometryTwiceComputesTwice() {
    shownWindow();
    typeMeasurements({"540", "600", "15", "20"});
    QSignalSpy copies(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    QCOMPARE(copies.count(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), kReport);
  }

  void refusedMeasurement_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");  // Enters before the field is reached
    QTest::addColumn<QString>("typed");
    QTest::newRow("right pachymetry negative") << "rightPachymetry" << 0 << "-3";
    QTest::newRow("left pachymetry letters") << "leftPachymetry" << 1 << "abc";
    QTest::newRow("right tonometry decimal") << "rightTonometry" << 2 << "15.5";
    QTest::newRow("left tonometry letters") << "leftTonometry" << 3 << "abc";
    QTest::newRow("left tonometry space") << "leftTonometry" << 3 << " 12";
    QTest::newRow("AltGr's @ after the digits") << "leftPachymetry" << 1 << "540@";
    QTest::newRow("the keypad's decimal point") << "rightPachymetry" << 0 << "540.5";
  }

  void refusedMeasurement() {
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(QString, typed);
    MainWindow &window = shownWindow();
    for (int i = 0; i < position; ++i) press(Qt::Key_Return);
    type(typed);
    press(Qt::Key_Return);
    EntryField *refused = field(window, name.toLatin1().constData());
    QCOMPARE(refused->text(), "0");
    QCOMPARE(focused(), refused);
    QCOMPARE(refused->selectedText(), "0");
    QCOMPARE(field(window, "rightResult")->text(), QString());
    QCOMPARE(field(window, "leftResult")->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), "rapport précédent");
    // Said without a box: the mark beside the field, read by a screen reader,
    // until the field changes again.
    auto *mark = window.findChild<QToolButton *>(name + "Hint");
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->toolTip(), "Chiffres uniquement");
    QCOMPARE(refused->accessibleDescription(), "Chiffres uniquement");
    auto *line = window.findChild<QLabel *>("hintLine");
    QCOMPARE(line->text(), "Chiffres uniquement");
    type("5");
    QVERIFY(!mark->isVisible());
    QCOMPARE(line->text(), QString());
    QCOMPARE(refused->accessibleDescription(),
             name.contains("Pachymetry") ? "en micromètres" : "en millimètres de mercure");
  }

  void digitsOfOtherScriptsAreTheirDigits_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");  // the field's text on leaving it
    QTest::newRow("fullwidth") << "５４０"
                               << "540";
    QTest::newRow("Arabic-Indic") << "٥٤٠"
                                  << "540";
    QTest::newRow("a zero-width space inside") << "5\u200B40"
                                               << "540";
    QTest::newRow("a word joiner and fullwidth") << "５\u2060４０"
                                                 << "540";
    // A superscript, as a dead key composes it, is no decimal digit.
    QTest::newRow("superscript five") << "⁵40"
                                      << "0";
  }

  // Pasted from another program, digits of another script are the
  // measurement they write; invisible characters are no part of it.
  void digitsOfOtherScriptsAreTheirDigits() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    MainWindow &window = shownWindow();
    QGuiApplication::clipboard()->setText(pasted);
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Return);
    QCOMPARE(field(window, "rightPachymetry")->text(), kept);
    QCOMPARE(window.findChild<QToolButton *>("rightPachymetryHint")->isVisible(), kept == "0");
    if (kept == "0") return;
    typeMeasurements({"600", "15", "20"});
    QCOMPARE(QGuiApplication::clipboard()->text(), kReport);
  }

  void refusedMeasurementIsCaughtAfterAVisitOfTheMenuBar() {
    MainWindow &window = shownWindow();
    typeMeasurements({"540", "600"});
    type("15,5");
    window.menuBar()->setFocus(Qt::MenuBarFocusReason);  // Alt pressed and released
    QTest::mouseClick(field(window, "leftTonometry"), Qt::LeftButton);
    QCOMPARE(field(window, "rightTonometry")->text(), "0");
    QTRY_COMPARE(focused(), field(window, "rightTonometry"));
  }

  void selectionKeptAcrossALoanOfTheFocus_data() {
    QTest::addColumn<Change>("loan");
    // A menu and the editor are windows of their own: the main window must
    // get its activation back when they close.
    QTest::addColumn<bool>("windowComesBack");
    // Alt lends the focus to the menu bar, on styles that walk it so, and
    // Alt again gives it back.
    QTest::newRow("the menu bar, Alt then Alt") << Change([this] {
      window_->menuBar()->setFocus(Qt::MenuBarFocusReason);
      field(*window_, "rightPachymetry")->setFocus(Qt::MenuBarFocusReason);
    }) << false;
    QTest::newRow("a menu by its letter, then Escape twice") << Change([this] {
      press(Qt::Key_M, Qt::AltModifier);
      QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
      // Some styles leave the menu bar walked by the keyboard, holding no
      // focus widget of its own; others give the field its focus back at once.
      QTest::keyClick(focused() != nullptr ? focused() : window_->menuBar(), Qt::Key_Escape);
    }) << true;
    for (const bool saved : {true, false}) {
      QTest::newRow(saved ? "the formula editor from the menu, closed by Valider"
                          : "the formula editor from the menu, closed by its close box")
          << Change([this, saved] {
               auto *editor = window_->formulaEditor();
               QTimer::singleShot(0, editor, [editor, saved] {
                 QTRY_VERIFY(editor->isActiveWindow());
                 if (saved) {
                   editor->findChild<QPushButton *>("saveButton")->click();
                 } else {
                   editor->close();
                 }
               });
               press(Qt::Key_M, Qt::AltModifier);
               QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
               QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
               QVERIFY(!editor->isVisible());
             })
          << true;
    }
  }

  // After the next patient the first field holds "0" selected, so that
  // typing replaces it; a look at the menus or at the formula between keeps
  // it so.
  void selectionKeptAcrossALoanOfTheFocus() {
    QFETCH(Change, loan);
    QFETCH(bool, windowComesBack);
    if (windowComesBack) SKIP_UNLESS_WINDOWS_COME_BACK();
    MainWindow &window = shownWindow();
    press(Qt::Key_N, Qt::ControlModifier);
    EntryField *pachymetry = field(window, "rightPachymetry");
    QCOMPARE(pachymetry->selectedText(), "0");
    loan();
    QTRY_COMPARE(focused(), pachymetry);
    QCOMPARE(pachymetry->selectedText(), "0");
    type("540");
    QCOMPARE(pachymetry->text(), "540");
  }

  void windowLosingTheFocusComputesNothing() {
    SKIP_UNLESS_WINDOWS_COME_BACK();
    MainWindow &window = shownWindow();
    typeMeasurements({"540", "600", "15"});
    type("20");
    QMenu *menu = window.menuBar()->actions().first()->menu();
    menu->popup(window.pos());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->hide();
    // Alt lends the focus to the menu bar, on styles that walk it so.
    window.menuBar()->setFocus(Qt::MenuBarFocusReason);
    field(window, "leftTonometry")->setFocus(Qt::MenuBarFocusReason);
    // Another window whose field takes the focus, as the user's next program.
    QLineEdit other;
    other.setFocus();
    QVERIFY(showActive(other));
    QVERIFY(other.hasFocus());
    QVERIFY(showActive(window));
    QCOMPARE(focused(), field(window, "leftTonometry"));
    QCOMPARE(field(window, "leftResult")->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), "rapport précédent");
  }

  void faultEndsTheCalculationAtItsEye_data() {
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QStringList>("measurements");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("right");  // the right result afterwards
    // Formulas that fault only for measurements far from the typical ones.
    QTest::newRow("right eye: nothing changes")
        << QStringList{"1/(", "-700)*0+", ""} << QStringList{"700", "600", "15", "20"}
        << "Division par zéro en virgule flottante."
        << "";
    // Right eye: (84-30)/(30-25) = 54/5 = 10.8. Left eye: (30-30)/(25-25) = 0/0, an invalid
    // operation and not a division by zero, hence the other message.
    QTest::newRow("left eye: the right result stays")
        << QStringList{"(", "-30)/(", "-25)"} << QStringList{"84", "30", "30", "25"}
        << "Opération en virgule flottante incorrecte."
        << "10.8";
  }

  void faultEndsTheCalculationAtItsEye() {
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, measurements);
    QFETCH(QString, message);
    QFETCH(QString, right);
    MemoryFormulaStore store(
        {pieces[0].toStdString(), pieces[1].toStdString(), pieces[2].toStdString()});
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    // In place before the typing, since the last Enter starts the calculation and the fault's box
    // opens during it.
    ModalBoxes boxes;
    typeMeasurements(measurements);
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.shown().first().icon, QMessageBox::Critical);
    QCOMPARE(boxes.shown().first().title, "Tensival");
    // The right eye is computed first. A fault there leaves both results empty; a fault on the
    // left eye keeps the right result already shown.
    QCOMPARE(field(window, "rightResult")->text(), right);
    QCOMPARE(field(window, "leftResult")->text(), QString());
    // A fault on either eye stops the calculation before the report is copied.
    QCOMPARE(QGuiApplication::clipboard()->text(), "rapport précédent");
  }

  void hintsFlagTheEyeWhoseNumbersLookWrong_data() {
    QTest::addColumn<QStringList>("measurements");
    QTest::addColumn<QStringList>("results");  // right, left
    QTest::addColumn<QStringList>("hints");    // right, left
    QTest::addColumn<QStringList>("inputs");   // the measurements' own, in the order of Tab
    QTest::newRow("usual values") << QStringList{"540", "600", "15", "20"}
                                  << QStringList{"15.6", "17.9"} << QStringList{"", ""}
                                  << QStringList{"", "", "", ""};
    QTest::newRow("a digit too many, a tonometry ten times")
        << QStringList{"5400", "600", "15", "150"} << QStringList{"-203.1", "147.9"}
        << QStringList{kPachymetryHint + "\n" + kImpossibleHint + "\n" + kLargeCorrectionHint,
                       kTonometryHint + "\n" + kImprobableHint}
        << QStringList{kPachymetryHint, "", "", kTonometryHint};
    // The left fields left at their "0": no eye is measured so.
    QTest::newRow("the right eye only")
        << QStringList{"540", "0", "15", "0"} << QStringList{"15.6", ""}
        << QStringList{"", kMissingHint} << QStringList{"", "", "", ""};
  }

  // Each field shows its hints: a result its eye's, a measurement its own,
  // with a mark that covers none of its text, a tooltip, and the description
  // a screen reader reads; the hint line under the formula shows those of
  // the field the focus is in, or else of the first field that has any.
  void hintsFlagTheEyeWhoseNumbersLookWrong() {
    QFETCH(QStringList, measurements);
    QFETCH(QStringList, results);
    QFETCH(QStringList, hints);
    QFETCH(QStringList, inputs);
    MainWindow &window = shownWindow();
    typeMeasurements(measurements);
    const QList<QLabel *> labels = window.findChildren<QLabel *>();
    for (int eye = 0; eye < 2; ++eye) {
      const char *name = eye == 0 ? "rightResult" : "leftResult";
      EntryField *result = field(window, name);
      QCOMPARE(result->text(), results[eye]);
      QCOMPARE(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Description),
               hints[eye]);
      QCOMPARE(result->toolTip(), hints[eye]);
      auto *mark = window.findChild<QToolButton *>(QString(name) + "Hint");
      QVERIFY(mark);
      QCOMPARE(mark->isVisible(), !hints[eye].isEmpty());
      if (!mark->isVisible()) continue;
      QCOMPARE(mark->toolTip(), hints[eye]);
      QVERIFY(!mark->icon().isNull());
      const QRect text = textArea(result);
      QVERIFY2(QFontMetrics(result->font()).horizontalAdvance(result->text()) <= text.width(),
               qPrintable(result->text()));
      QVERIFY(!mark->geometry().intersects(text.translated(result->pos())));
      for (const QLabel *label : labels) {
        QVERIFY2(!mark->geometry().intersects(label->geometry()), qPrintable(label->objectName()));
      }
    }
    const char *const names[] = {"rightPachymetry", "leftPachymetry", "rightTonometry",
                                 "leftTonometry"};
    for (int i = 0; i < 4; ++i) {
      const QString description = i < 2 ? "en micromètres" : "en millimètres de mercure";
      QCOMPARE(field(window, names[i])->accessibleDescription(),
               inputs[i].isEmpty() ? description : inputs[i]);
      auto *mark = window.findChild<QToolButton *>(QString(names[i]) + "Hint");
      QCOMPARE(mark->isVisible(), !inputs[i].isEmpty());
      for (const QLabel *label : labels) {
        QVERIFY2(!mark->isVisible() || !mark->geometry().intersects(label->geometry()),
                 qPrintable(label->objectName()));
      }
    }
    // The focus is in the right result after the walk-through.
    auto *line = window.findChild<QLabel *>("hintLine");
    const QString shown = QString(hints[0].isEmpty() ? hints[1] : hints[0]).replace("\n", " — ");
    QCOMPARE(line->accessibleName(), shown);
    QCOMPARE(line->toolTip(), shown);
    QVERIFY(showsWholeText(*line) || line->text().endsWith(u'…'));
    QCOMPARE(line->isVisible(), !shown.isEmpty());
    const QStringList report = QGuiApplication::clipboard()->text().split("\r\n");
    QCOMPARE(report[2], "Tension réelle Odt: " + results[0]);
    QCOMPARE(report[5], "Tension réelle Ogche: " + results[1]);
  }

  // A fault on the left eye leaves the right eye's new result and hints; the
  // left eye shows no result and no hint rather than the previous patient's.
  void faultLeavesNoEarlierResultOrHint() {
    // Divides by zero for a left pachymetry of 700 only; otherwise the
    // tonometry.
    MemoryFormulaStore store({"1/(", "-700)*0+", ""});
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    // Right eye: 1/(540-700)*0+15 = 15. Left eye: 1/(7000-700)*0+20 = 20, with the pachymetry hint
    // because 7000 is over 650.
    typeMeasurements({"540", "7000", "15", "20"});
    QCOMPARE(field(window, "leftResult")->text(), "20.0");
    QCOMPARE(field(window, "leftResult")->accessibleDescription(), kPachymetryHint);

    ModalBoxes boxes;
    for (const char *name : {"rightPachymetry", "leftPachymetry"}) {
      field(window, name)->setFocus();
      field(window, name)->selectAll();
      // Compares the characters and not the pointers. The right eye then gives 1/(5400-700)*0+15 =
      // 15, and the left one divides by 700-700 = 0.
      type(name == QLatin1String("rightPachymetry") ? "5400" : "700");
    }
    // The calculation starts on leaving the left tonometry, so the focus is put there for Enter
    // although its "20" stays.
    field(window, "leftTonometry")->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(boxes.texts(), QStringList{"Division par zéro en virgule flottante."});
    QCOMPARE(field(window, "rightResult")->text(), "15.0");
    QCOMPARE(field(window, "rightResult")->accessibleDescription(), kPachymetryHint);
    QVERIFY(window.findChild<QToolButton *>("rightResultHint")->isVisible());
    QCOMPARE(field(window, "leftResult")->text(), QString());
    QCOMPARE(field(window, "leftResult")->accessibleDescription(), QString());
    QVERIFY(!window.findChild<QToolButton *>("leftResultHint")->isVisible());
  }

  // Assistive technology reads a result, its selection and its hints, and
  // may select it, but has no way to change it: the field would show a
  // pressure that the report on the clipboard does not carry.
  // A change of the organisation's formula while the program runs: one
  // that replaces the formula in use takes the results and their report
  // away; one under the user's own formula changes nothing.
  void policyChangeReplacingTheFormulaDiscardsTheResults_data() {
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("a mandatory formula arrives") << true << true;
    QTest::newRow("a recommended one, under the user's own") << false << false;
  }

  void policyChangeReplacingTheFormulaDiscardsTheResults() {
    QFETCH(bool, mandatory);
    QFETCH(bool, replaces);
    MemoryFormulaStore policy;
    // The user's own formula is really saved, although equal to the built-in one: this is what
    // lets it win over a recommended formula.
    MemoryFormulaStore own(tensival::DefaultFormula);
    // The first argument holds the stores that win over the user's own formula, the last one those
    // that are asked after it.
    FormulaInUse inUse(mandatory ? FormulaLayers({&policy}, own, {})
                                 : FormulaLayers({}, own, {&policy}));
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    typeMeasurements({"540", "600", "15", "20"});
    // Reading the same layers again must leave results and report alone; only a different formula
    // takes them away.
    inUse.Reload();  // nothing changed yet
    QCOMPARE(field(window, "rightResult")->text(), "15.6");
    // Gives 1*(540)*0+15+1 = 16 for the right eye, so a result of 15.6 left standing would belong
    // to another formula.
    const FormulaPieces arriving{"1*(", ")*0+", "+1"};
    policy.Save(arriving);
    inUse.Reload();
    QCOMPARE(inUse.pieces(), replaces ? arriving : tensival::DefaultFormula);
    QCOMPARE(showsNoResult(window), replaces);
    QCOMPARE(QGuiApplication::clipboard()->text() == kReport, !replaces);
    // "*0" occurs in the arriving formula's caption and not in the built-in one's, where "*" is
    // followed by "(".
    QCOMPARE(window.findChild<QLabel *>("formulaCaption")->text().contains("*0"), replaces);
  }

  // Policy files written while a failure is being told (a file written in
  // two steps, fixed by IT while the box is up, or broken and mended again
  // and again): each reading is used at once, one box is open at a time, and
  // when it closes the formula in use is the one the layers give then.
  void readingWhileAFailureIsToldIsUsed_data() {
    QTest::addColumn<bool>("atStartUp");
    QTest::addColumn<bool>("endsMended");
    QTest::newRow("start-up box, mended") << true << true;
    QTest::newRow("start-up box, mended then broken again") << true << false;
    QTest::newRow("box of a live change, mended") << false << true;
  }

  void readingWhileAFailureIsToldIsUsed() {
    QFETCH(bool, atStartUp);
    QFETCH(bool, endsMended);
    const FormulaPieces broken{"5*", ")", ""};
    const FormulaPieces mended{"5*", "+", ""};
    MemoryFormulaStore own(DefaultFormula);
    MemoryFormulaStore policy;
    if (atStartUp) policy.Save(broken);
    FormulaInUse inUse(FormulaLayers({&policy}, own, {}));
    QStringList captionsWhileOpen;
    QLabel *caption = nullptr;
    ModalBoxes boxes([&] {
      for (int write = 0; write < 3; ++write) {
        policy.Save(mended);
        inUse.Reload();
        captionsWhileOpen << caption->text();
        policy.Save(broken);
        inUse.Reload();
      }
      if (endsMended) policy.Save(mended);
      inUse.Reload();
    });
    MainWindow window(inUse);
    caption = window.findChild<QLabel *>("formulaCaption");
    window.show();
    if (!atStartUp) {
      policy.Save(broken);
      inUse.Reload();
    }
    // The box, and any after it, run inside the wait.
    QTRY_COMPARE(boxes.texts().size(), 1);
    QCOMPARE(captionsWhileOpen, QStringList(3, "Toc réelle=5*pachymétrie+tonomètrie"));
    QCOMPARE(inUse.pieces(), endsMended ? mended : DefaultFormula);
    QCOMPARE(caption->text(), endsMended ? "Toc réelle=5*pachymétrie+tonomètrie"
                                         : "Toc réelle=0.045*(554-pachymétrie)+tonomètrie");
  }

  // A failure of the organisation's formula found while another box is
  // open is told once that box is answered, never in a box over it.
  void failureWhileABoxIsOpenIsToldAfterIt_data() {
    QTest::addColumn<bool>("inEditor");
    QTest::newRow("a calculation fault") << false;
    QTest::newRow("the editor's refusal to close") << true;
  }

  void failureWhileABoxIsOpenIsToldAfterIt() {
    QFETCH(bool, inEditor);
    const FormulaPieces own{"1/(541-", ")+", ""};
    MemoryFormulaStore ownStore(own);
    MemoryFormulaStore policy;
    FormulaInUse inUse(FormulaLayers({&policy}, ownStore, {}));
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    qsizetype mostOpen = 0;
    ModalBoxes boxes([&] {
      if (!policy.stored()) {
        policy.Save({"5*", ")", ""});
        inUse.Reload();
      }
      // The failure is told from the event loop, which the box runs.
      QCoreApplication::processEvents();
      const QWidgetList windows = QApplication::topLevelWidgets();
      mostOpen = std::max(mostOpen, std::ranges::count_if(windows, [](QWidget *widget) {
                            return qobject_cast<QMessageBox *>(widget) && widget->isVisible();
                          }));
    });
    if (inEditor) {
      withEditor(window, [&](FormulaEditor &editor) {
        type("((");
        editor.close();
        QVERIFY(editor.isVisible());
        QCOMPARE(boxes.texts().size(), 2);
        editor.findChild<EntryField *>("pieceBeforePachymetry")
            ->setText(QString::fromStdString(own.before_pachymetry));
      });
    } else {
      typeMeasurements({"541", "600", "15", "20"});
    }
    QTRY_COMPARE(boxes.texts().size(), 2);
    QCOMPARE(boxes.shown()[0].icon == QMessageBox::NoIcon, inEditor);
    QCOMPARE(boxes.shown()[1].icon, QMessageBox::Critical);
    QVERIFY2(boxes.texts()[1].contains("Tensival utilise à la place la formule que vous avez "
                                       "enregistrée."),
             qPrintable(boxes.texts()[1]));
    QCOMPARE(mostOpen, 1);
  }

  void resultsAreReadOnlyForAssistiveTechnology() {
    MainWindow &window = shownWindow();
    typeMeasurements({"540", "600", "15", "20"});
    for (const char *name : {"rightResult", "leftResult"}) {
      EntryField *result = field(window, name);
      QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(result);
      QVERIFY(accessible->state().readOnly);
      QVERIFY(!accessible->state().editable);
      QVERIFY(accessible->state().focusable);
      QCOMPARE(accessible->editableTextInterface(), nullptr);
      QCOMPARE(accessible->text(QAccessible::Value), result->text());
      QAccessibleTextInterface *text = accessible->textInterface();
      QVERIFY(text);
      QCOMPARE(text->characterCount(), 4);
      QCOMPARE(text->text(0, 4), result->text());
      text->setSelection(0, 1, 3);
      QCOMPARE(result->selectedText(), result->text().mid(1, 2));
      int start = 0;
      int end = 0;
      text->selection(0, &start, &end);
      QCOMPARE(std::pair(start, end), std::pair(1, 3));
      QCOMPARE(text->offsetAtPoint(result->mapToGlobal(QPoint(1, result->height() / 2))), 0);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), kReport);
  }

  // The help page quotes each hint as the window shows it, so that its bands
  // and sources describe the ones in use.
  void helpPageQuotesEveryHintAndTheFormulaAsRead() {
#if defined(Q_OS_WIN)
    QSKIP("the help is compiled on Windows; its pages are compared with their source elsewhere");
#endif
    QFile page(tensival::HelpLauncher::helpPath());
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    // simplified turns each run of spaces and line breaks into one space, so a hint wrapped over
    // several lines of the page is still found.
    const QString text = QString::fromUtf8(page.readAll()).simplified();
    for (const QString &hint : {kPachymetryHint, kTonometryHint, kMissingHint, kNoNumberHint,
                                kImpossibleHint, kImprobableHint, kLargeCorrectionHint}) {
      QVERIFY2(text.contains("« " + hint + " »"), qPrintable(hint));
    }
    // Written as the program reads it, so that a formula copied from the page
    // works in the editor.
    QVERIFY(text.contains("0.045*(554-pachymétrie)+tonomètrie"));
  }

  void storedFormulaThatCannotBeUsedIsReportedAtStartUp_data() {
    QTest::addColumn<FormulaPieces>("stored");
    QTest::addColumn<bool>("wrongType");  // "Calc1" read as another type
    QTest::addColumn<QString>("message");
    QTest::newRow("a value of another type")
        << DefaultFormula << true << "Type de données incorrect pour 'Calc1'";
    QTest::newRow("a formula not read to the end")
        << FormulaPieces{"0.045*(554-", ")", ""} << false
        << "Formule illisible pour 'Calc1' : la formule s'arrête à la tonomètrie : "
           "écrivez une opération (+ - * /) avant elle.";
  }

  // Never the pieces read so far, and never a formula that would give
  // plausible, wrong pressures: the built-in one, said so.
  void storedFormulaThatCannotBeUsedIsReportedAtStartUp() {
    QFETCH(FormulaPieces, stored);
    QFETCH(bool, wrongType);
    QFETCH(QString, message);
    MemoryFormulaStore store(stored);
    if (wrongType) store.FailLoadAt("Calc1", tensival::SettingsError::Kind::kWrongType);
    ModalBoxes boxes;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    // Not before the window it is about is on screen, to be seen behind it.
    QVERIFY(boxes.texts().isEmpty());
    window.show();
    QTRY_COMPARE(boxes.texts(),
                 QStringList{message + "\nTensival utilise la formule d'origine jusqu'à sa "
                                       "fermeture ; la formule enregistrée reste telle quelle "
                                       "tant qu'aucune autre n'est validée."});
    QCOMPARE(boxes.shown().first().icon, QMessageBox::Critical);
    QCOMPARE(inUse.pieces(), tensival::DefaultFormula);
    QCOMPARE(window.findChild<QLabel *>("formulaCaption")->text(),
             "Toc réelle=0.045*(554-pachymétrie)+tonomètrie");
  }

  void reportThatDidNotReachTheClipboardIsReported() {
    MainWindow &window = shownWindow();
    ModalBoxes boxes;
    // Another program takes the clipboard back at once.
    QClipboard *clipboard = QGuiApplication::clipboard();
    bool taken = false;
    connect(clipboard, &QClipboard::dataChanged, this, [&] {
      if (!std::exchange(taken, true)) clipboard->setText(QStringLiteral("autre programme"));
    });
    typeMeasurements({"540", "600", "15", "20"});
    QCOMPARE(boxes.texts(),
             QStringList{"Le rapport n'a pas pu être copié dans le presse-papiers."});
    QCOMPARE(field(window, "rightResult")->text(), "15.6");
    QCOMPARE(field(window, "leftResult")->text(), "17.9");
    disconnect(clipboard, nullptr, this, nullptr);
  }

  void helpOpensOnlyARegularHelpPage_data() {
    // What is made at the help page's path, given it.
    using Place = std::function<void(const QString &)>;
    QTest::addColumn<Place>("present");
    QTest::addColumn<Change>("command");
    QTest::addColumn<bool>("opens");
    const Place nothing = [](const QString &) {};
    const Place aFolder = [](const QString &path) { QVERIFY(QDir().mkdir(path)); };
    const Place aFile = [](const QString &path) {
      QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    };
    const Change menu = [this] { window_->findChild<QAction *>("helpAction")->trigger(); };
    const Change f1 = [] { press(Qt::Key_F1); };
    const Change f1InTheEditor = [this] {
      auto *editor = window_->formulaEditor();
      QVERIFY(showActive(*editor));
      press(Qt::Key_F1);
      editor->close();
    };
    QTest::newRow("no help page") << nothing << menu << false;
    QTest::newRow("no help page, by F1") << nothing << f1 << false;
    QTest::newRow("a folder of that name") << aFolder << menu << false;
    QTest::newRow("the help page, by the menu") << aFile << menu << true;
    QTest::newRow("the help page, by F1") << aFile << f1 << true;
    QTest::newRow("the help page, by F1 in the editor") << aFile << f1InTheEditor << true;
  }

  // Help that is not there says so, with the path where it was looked for.
  void helpOpensOnlyARegularHelpPage() {
    using Place = std::function<void(const QString &)>;
    QFETCH(Place, present);
    QFETCH(Change, command);
    QFETCH(bool, opens);
    const QTemporaryDir folder;
    const QString path = folder.filePath("index.html");
    present(path);
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    const auto unsetHandler = qScopeGuard([] { QDesktopServices::unsetUrlHandler("file"); });
    // The fixture's window, on this help page.
    window_.reset();
    window_.emplace(*inUse_, path);
    QVERIFY(showActive(*window_));
    ModalBoxes boxes;
    command();
    QCOMPARE(recorder.opened, opens ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    const QStringList missing{"L'aide est introuvable : " + QDir::toNativeSeparators(path)};
    QCOMPARE(boxes.texts(), opens ? QStringList{} : missing);
  }

  void helpPageThatCannotBeOpenedIsReported_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("systemReason");
    // The offscreen platform opens nothing. Windows knows a program for a
    // web page, so it has no reason to give, and elsewhere none is asked.
    QTest::newRow("a web page") << "index.html" << QString();
#if defined(Q_OS_WIN)
    QTest::newRow("a kind of file no program opens")
        << "aide.tensival-inconnu" << Translated(SystemMessage(ERROR_NO_ASSOCIATION));
#endif
  }

  void helpPageThatCannotBeOpenedIsReported() {
    QFETCH(QString, page);
    QFETCH(QString, systemReason);
    const QTemporaryDir folder;
    const QString path = folder.filePath(page);
    // The file has to exist; otherwise the message about missing help would come instead of the
    // one tested here.
    QVERIFY(QFile(path).open(QIODevice::WriteOnly));
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse, path);
    QVERIFY(showActive(window));
    ModalBoxes boxes;
    window.findChild<QAction *>("helpAction")->trigger();
    const QString cannot = "L'aide n'a pas pu être ouverte : " + QDir::toNativeSeparators(path);
    // The system's reason follows on a line of its own when there is one, and no empty line is
    // left when there is none.
    QCOMPARE(boxes.texts(),
             QStringList{systemReason.isEmpty() ? cannot : cannot + "\nWindows : " + systemReason});
  }

  void underlinedLettersMoveNothing() {
    MainWindow &window = shownWindow();
    field(window, "leftPachymetry")->setFocus();
    for (Qt::Key letter : {Qt::Key_D, Qt::Key_G, Qt::Key_P, Qt::Key_T}) {
      QTest::keyClick(focused(), letter, Qt::AltModifier);
      QCOMPARE(focused(), field(window, "leftPachymetry"));
    }
  }

  // What a screen reader reads: names without the "&" of underlined letters,
  // and for each measurement its unit in words; the results name theirs, and
  // describe only hints.
  void screenReadersReadNamesAndUnits() {
    MainWindow &window = shownWindow();
    QStringList names;
    for (QLabel *label : window.findChildren<QLabel *>()) {
      names << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
    }
    for (QMenu *menu : window.findChildren<QMenu *>()) {
      QAccessibleInterface *menuInterface = QAccessible::queryAccessibleInterface(menu);
      for (int i = 0; i < menuInterface->childCount(); ++i) {
        names << menuInterface->child(i)->text(QAccessible::Name);
      }
    }
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window.menuBar());
    for (int i = 0; i < bar->childCount(); ++i) names << bar->child(i)->text(QAccessible::Name);
    QVERIFY(names.contains("Droite") && names.contains("Menu") && names.contains("Aide"));
    for (const QString &name : names) QVERIFY2(!name.contains(u'&'), qPrintable(name));

    const QList<std::pair<const char *, QString>> descriptions{
        {"rightPachymetry", "en micromètres"},
        {"leftPachymetry", "en micromètres"},
        {"rightTonometry", "en millimètres de mercure"},
        {"leftTonometry", "en millimètres de mercure"},
        {"rightResult", ""},
        {"leftResult", ""}};
    QCOMPARE(field(window, "leftResult")->accessibleName(),
             "Tension réelle calculée, œil gauche, en millimètres de mercure");
    for (const auto &[name, expected] : descriptions) {
      QCOMPARE(QAccessible::queryAccessibleInterface(field(window, name))
                   ->text(QAccessible::Description),
               expected);
    }
  }

  void closeItemClosesTheWindow() {
    MainWindow &window = shownWindow();
    window.findChild<QAction *>("closeAction")->trigger();
    QVERIFY(!window.isVisible());
  }

  void layoutAsDesigned() {
    MainWindow &window = shownWindow();
    QCOMPARE(window.centralWidget()->size(), QSize(320, 233));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(field(window, "leftTonometry")->geometry(), QRect(200, 72, 57, 21));
    QVERIFY(field(window, "rightPachymetry")->font().bold());

    QStringList menus;
    for (QAction *item : window.menuBar()->actions()) {
      menus << item->text();
      for (QAction *sub : item->menu()->actions()) menus << "  " + sub->text();
    }
    QCOMPARE(menus, (QStringList{"&Menu", "  &Nouveau patient", "  Co&pier le compte rendu",
                                 "  Modifier la formule de &calcul", "  ", "  &Fermer", "&?",
                                 "  &Aide", "  &A propos"}));
    for (const auto &[name, keys] :
         {std::pair{"newPatientAction", QKeySequence(Qt::CTRL | Qt::Key_N)},
          std::pair{"copyReportAction", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
          std::pair{"closeAction", QKeySequence(QKeySequence::Quit)},
          std::pair{"helpAction", QKeySequence(Qt::Key_F1)}}) {
      QCOMPARE(window.findChild<QAction *>(name)->shortcut(), keys);
    }
    for (const char *name : {"rightPachymetry", "leftPachymetry", "rightTonometry", "leftTonometry",
                             "rightResult", "leftResult"}) {
      QVERIFY2(!field(window, name)->accessibleName().isEmpty(), name);
    }
    const QList<QAction *> about = window.findChild<QMenu *>("aboutMenu")->actions();
    QCOMPARE(about.size(), 1);
    QVERIFY(about.first()->text().startsWith("Tensival " TENSIVAL_VERSION " — "));
    for (int size : {16, 32, 48}) {
      QVERIFY(!window.windowIcon().pixmap(size).isNull());
      QCOMPARE(window.windowIcon().actualSize(QSize(size, size)), QSize(size, size));
    }
  }

  // The window icon's raw pixels are the PNGs' the desktop shows, size by
  // size: drawn again together, they cannot drift apart.
  void windowIconIsTheDrawnOne() {
    const QIcon icon = tensival::ApplicationIcon();
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    for (const QSize &size : icon.availableSizes()) {
      const QString png =
          QStringLiteral(TENSIVAL_SOURCE_DIR "/app/icons/tensival-%1.png").arg(size.width());
      // Both sides are converted to the same format, so that the comparison is about pixels and
      // not about how they are stored.
      const QImage drawn = QImage(png).convertToFormat(QImage::Format_ARGB32_Premultiplied);
      // An image that could not be read is null; reported here with its path, it is not mistaken
      // for a difference in drawing.
      QVERIFY2(!drawn.isNull(), qPrintable(png));
      QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
               drawn);
    }
  }

  // Last: the translation stays installed for the rest of the run.
  void qtOwnTextsAreFrench() {
    QVERIFY(InstallTranslations(*QCoreApplication::instance(), QStringLiteral("fr")));
    MainWindow &window = *window_;
    std::unique_ptr<QMenu> menu(field(window, "rightPachymetry")->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) texts << action->text().section(u'\t', 0, 0);
    QVERIFY2(texts.contains("&Annuler") && texts.contains("Co&uper") && texts.contains("Co&ller"),
             qPrintable(texts.join(", ")));
  }

  void redCaptionsCanBeRead_data() {
    QTest::addColumn<QColor>("background");
    QTest::newRow("light palette") << QColor(0xef, 0xef, 0xef);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("dark palette") << QColor(0x32, 0x32, 0x32);
    QTest::newRow("black") << QColor(Qt::black);
  }

  // Small text needs a contrast of 4.5:1; the captions stay red.
  void redCaptionsCanBeRead() {
    QFETCH(QColor, background);
    const QPalette saved = QApplication::palette();
    // The palette belongs to the whole application, so it is put back on leaving, also after a
    // failed check.
    const auto restore = qScopeGuard([&saved] { QApplication::setPalette(saved); });
    QPalette palette = saved;
    palette.setColor(QPalette::Window, background);
    // Set before the window is built, so the captions choose their red for this background.
    QApplication::setPalette(palette);
    // Built under that palette.
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    for (const char *name : {"formulaCaption", "formulaHeading"}) {
      const QLabel *label = window.findChild<QLabel *>(name);
      const QColor text = label->palette().color(QPalette::WindowText);
      // From here to the end of the loop body this name hides the MainWindow; the lookup above
      // still uses the window itself.
      const QColor window = label->palette().color(QPalette::Window);
      // Makes sure that the caption really stands on the tested background before the contrast is
      // judged.
      QCOMPARE(window, background);
      QVERIFY2(ContrastRatio(text, window) >= 4.5, qPrintable(text.name()));
      // Hue 0 is pure red. The limits on saturation and value below keep out a grey, near-white or
      // near-black text, which could reach the contrast without looking red.
      QCOMPARE(text.hsvHue(), 0);
      QVERIFY2(text.hsvSaturationF() > 0.5 && text.valueF() > 0.5, qPrintable(text.name()));
    }
  }

  // The editor's line of the organisation's formula included, shown by a
  // mandatory formula and by a recommended one.
  void everyLabelShowsItsWholeText_data() {
    QTest::addColumn<bool>("mandatory");
    QTest::newRow("mandatory") << true;
    QTest::newRow("recommended") << false;
  }

  void everyLabelShowsItsWholeText() {
    QFETCH(bool, mandatory);
    // The policy holds the built-in formula and the user's own store is empty, so the
    // organisation's formula is the one in use in both rows.
    MemoryFormulaStore policy(DefaultFormula);
    MemoryFormulaStore own;
    FormulaInUse inUse(mandatory ? FormulaLayers({&policy}, own, {})
                                 : FormulaLayers({}, own, {&policy}));
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    FormulaEditor *editor = window.formulaEditor();
    // The editor has not been shown, so isVisible would be false for its labels; isVisibleTo tells
    // whether the note would appear with it.
    QVERIFY(window.findChild<QLabel *>("policyNote")->isVisibleTo(editor));
    // The editor is a child of the main window, so its labels are found and checked here as well.
    for (const QLabel *label : window.findChildren<QLabel *>()) {
      // Labels hidden inside their own window are passed over, since their text is not on show.
      if (!label->isVisibleTo(label->window())) continue;
      QVERIFY2(showsWholeText(*label), qPrintable(label->objectName() + ": " + label->text()));
      // The room inside the label may be one pixel less than the font's height, and no more.
      QVERIFY2(QFontMetrics(label->font()).height() <= label->contentsRect().height() + 1,
               qPrintable(label->objectName() + " is too low for its font"));
      // A label's geometry is given in its parent's coordinates, so it is compared with the
      // parent's own rectangle.
      QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
               qPrintable(label->objectName() + " leaves the window"));
    }
  }

 private:
  std::optional<UnexpectedBoxes> unexpectedBoxes_;
  // Each test's fresh window, on the built-in formula in memory.
  std::optional<MemoryFormulaStore> store_;
  std::optional<FormulaInUse> inUse_;
  std::optional<MainWindow> window_;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
