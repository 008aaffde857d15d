/*
 * Drives the formula editor by keyboard, mouse and close requests, and checks which pieces end up
 * in use and which are saved. A test builds a MemoryFormulaStore, then a Tsaisies window on it,
 * and either shows the editor alone through showEditor or opens it by the formula command through
 * withEditor, whose steps run while that command is still waiting. currentFormula gives the pieces
 * in use, stored the saved ones. init arms a watcher for message boxes that cleanup reads, so a
 * test that expects a box sets up its own ModalBoxes before the action that raises it.
 */
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <optional>

#include "ModalBoxes.h"
#include "WidgetTesting.h"
#include "settings/memory_store.h"
#include "ui/Entedit.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

using tensival::DefaultFormula;
using tensival::FormulaPieces;
using tensival::MemoryFormulaStore;

namespace {

// These three messages are compared whole with what the box shows, leading space included.
const QString kTimes = QStringLiteral(" Caractère x interdit: Utilisez * pour multiplier");
const QString kDivide = QStringLiteral(" Caractère : interdit: Utilisez / pour diviser");
const QString kComma = QStringLiteral(" Caractère , interdit: Utilisez . comme séparateur décimal");

}  // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each test or data
// row, and takes the rows from the slot of the same name ending in _data. Helpers stay in the
// plain private section, or they would be run as tests too.
class TestFormule : public QObject {
  Q_OBJECT

 private:
  // Finds a widget by type and object name. findChild gives null when either differs and callers
  // use the result directly, so the names given here must be the ones the window sets.
  template <class Widget = TEnterEdit>
  static Widget *child(QWidget &window, const char *name) {
    return window.findChild<Widget *>(name);
  }

  // Opens the editor with the main window's formula command and runs `steps`
  // inside it; an editor still open afterwards, also after a failed check,
  // is closed by its close box, so that the command returns.
  static void withEditor(Tsaisies &window, const std::function<void(TFormule &)> &steps) {
    auto *editor = window.findChild<TFormule *>("Formule");
    // Queued before the command is triggered, because the trigger returns only once the editor is
    // closed: the timer fires inside the editor's own event loop. `steps` can be captured by
    // reference since withEditor is still on the stack at that point.
    QTimer::singleShot(0, editor, [editor, &steps] {
      // A formula the editor refuses keeps it open: then it is dismissed
      // without its checks, so that the command returns.
      const auto closeEditor = qScopeGuard([editor] {
        if (editor->isVisible()) editor->close();
        if (editor->isVisible()) editor->reject();
      });
      // Keys go to the focused widget, which needs an active window. If the activation does not
      // come, this returns from the lambda alone, and the guard above still closes the editor.
      QTRY_VERIFY(editor->isActiveWindow());
      // A check that fails inside `steps` returns from `steps` only: the failure is recorded, and
      // the caller goes on with its own checks after withEditor.
      steps(*editor);
    });
    window.findChild<QAction *>("Modifierlaformuledecalcul1")->trigger();
  }

  // The editor shown on its own, for what needs no formula command.
  static TFormule &showEditor(Tsaisies &window) {
    auto *editor = window.findChild<TFormule *>("Formule");
    // QVERIFY contains a bare `return;`, which does not compile in a function returning a
    // reference. Calling qVerify directly records the failure and still hands back the editor.
    QTest::qVerify(showActive(*editor), "showActive(*editor)", "", __FILE__, __LINE__);
    return *editor;
  }

 private slots:
  // emplace destroys the watcher of the previous test or row, so that boxes are counted from zero.
  void init() { unexpectedBoxes_.emplace(); }

  void cleanup() { QVERIFY2(unexpectedBoxes_->texts().isEmpty(), unexpectedBoxes_->report()); }

  void opensWithTheFormulaInUseAndTheFocusInEdit1() {
    // The three pieces all differ from the built-in ones, so an editor filled with the default
    // formula would fail here.
    MemoryFormulaStore store({"1*(", ")-", "+2"});
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    QCOMPARE(editor.windowTitle(), "Formule de calcul");
    QCOMPARE(editor.pieces(), (FormulaPieces{"1*(", ")-", "+2"}));
    QCOMPARE(focused(), child(editor, "Edit1"));
    // The selection lets the first keys typed replace the piece instead of adding to it, which
    // other tests here rely on when they type straight after opening.
    QCOMPARE(child(editor, "Edit1")->selectedText(), "1*(");
  }

  // Opening the editor just to look, then closing it, changes nothing.
  void closingTheEditorUnchangedKeepsTheFormulaInUse() {
    const FormulaPieces stored{"0.045*(554-", ")+", "+1"};
    MemoryFormulaStore store(stored);
    Tsaisies window(store);
    QVERIFY(showActive(window));
    withEditor(window, [](TFormule &editor) { editor.close(); });
    QCOMPARE(window.currentFormula(), stored);
    QLabel *caption = window.findChild<QLabel *>("Label12");
    // The caption puts the two measurement names between the pieces: "0.045*(554-", pachymétrie,
    // ")+", tonomètrie, "+1".
    QCOMPARE(caption->text(), "Toc réelle=0.045*(554-pachymétrie)+tonomètrie+1");
    QCOMPARE(store.stored(), stored);
  }

  void reopensWhereItWasLeftWithTheFocusWhereItWas() {
    SKIP_UNLESS_WINDOWS_COME_BACK();
    if (QGuiApplication::platformName() == "minimal")
      QSKIP("the minimal platform places no window");
    MemoryFormulaStore store;
    Tsaisies window(store);
    QVERIFY(showActive(window));
    QPoint left;
    withEditor(window, [&left, &window](TFormule &editor) {
      // pos() includes the window frame and geometry() leaves it out, so the first placement is
      // compared with the centre within 40 pixels, horizontal and vertical distance added.
      const QPoint centred = window.geometry().center() - editor.rect().center();
      QVERIFY((editor.pos() - centred).manhattanLength() < 40);
      child(editor, "Edit2")->setFocus();
      editor.move(editor.pos() + QPoint(30, 20));
      // Read back instead of computed, since the window system may put the window somewhere other
      // than asked.
      left = editor.pos();
    });
    withEditor(window, [&left](TFormule &editor) {
      QCOMPARE(editor.pos(), left);
      QCOMPARE(focused(), child(editor, "Edit2"));
    });
  }

  void refusedPiece_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("comma in Edit1") << "Edit1"
                                    << "0,045*(554-" << kComma;
    QTest::newRow("x in Edit1") << "Edit1"
                                << "0.045x(554-" << kTimes;
    QTest::newRow("colon in Edit2") << "Edit2"
                                    << ")/2:" << kDivide;
    QTest::newRow("X in Edit3") << "Edit3"
                                << "2X" << kTimes;
    // Holds the three refused characters at once: one message is expected, the one for x, although
    // x comes last in the text.
    QTest::newRow("x before colon and comma") << "Edit3"
                                              << ",:x" << kTimes;
  }

  void refusedPiece() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    MemoryFormulaStore store;
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    // The byte array made by toLatin1 lives until the end of this statement, long enough for the
    // lookup to use its pointer.
    TEnterEdit *field = child(editor, name.toLatin1().constData());
    field->setFocus();
    field->selectAll();
    // Must exist before Enter is pressed, since leaving the field is what raises the message.
    ModalBoxes boxes;
    type(typed);
    press(Qt::Key_Return);
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.shown().first().title, "Tensival");
    QCOMPARE(boxes.shown().first().icon, QMessageBox::NoIcon);
    // A refused piece is emptied; the text it had before is not put back.
    QCOMPARE(field->text(), QString());
    QTRY_COMPARE(focused(), field);
  }

  void acceptedPiecesPassWithoutAMessage() {
    MemoryFormulaStore store;
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    ModalBoxes boxes;
    // Leaving a field looks for the refused characters only, so letters that form no formula pass
    // here. Whether the whole formula can be read is checked on saving or closing, as
    // unreadableFormulaIsRefused shows.
    type("abc(");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(focused(), child(editor, "Edit3"));
    QVERIFY(boxes.shown().isEmpty());
  }

  void restoreAfterEditsStoresNothing() {
    MemoryFormulaStore store;
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    type("2*(");
    press(Qt::Key_Return);
    type(")-");
    press(Qt::Key_Return);
    type("+1");
    // The button puts the built-in pieces back into the fields and leaves the editor open. Nothing
    // is saved by it, so the store is still empty.
    QTest::mouseClick(child<QPushButton>(editor, "Button2"), Qt::LeftButton);
    QCOMPARE(editor.pieces(), DefaultFormula);
    QVERIFY(editor.isVisible());
    QVERIFY(!store.stored());
  }

  void fourEntersFromEdit1ReachRestoreAndClickIt() {
    MemoryFormulaStore store;
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    // Makes the fields differ from the built-in formula; otherwise the last comparison would hold
    // even if the button were never clicked.
    child(editor, "Edit2")->setText("*3+");
    // Edit1 to Edit2, Edit2 to Edit3, Edit3 to Button2; the fourth Enter then clicks the button.
    for (int i = 0; i < 3; ++i) press(Qt::Key_Return);
    QCOMPARE(focused(), child<QPushButton>(editor, "Button2"));
    press(Qt::Key_Return);
    QCOMPARE(editor.pieces(), DefaultFormula);
  }

  void escapeLeavesTheEditorOpen() {
    MemoryFormulaStore store;
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    // A QDialog hides itself on Escape by default; the editor is expected not to.
    press(Qt::Key_Escape);
    QVERIFY(editor.isVisible());
  }

  void validateStoresAndTheNextCalculationUsesIt() {
    SKIP_UNLESS_WINDOWS_COME_BACK();
    MemoryFormulaStore store;
    Tsaisies window(store);
    QVERIFY(showActive(window));
    withEditor(window, [](TFormule &editor) {
      child(editor, "Edit3")->setFocus();
      // The built-in third piece is empty, so the field then holds exactly "+1".
      type("+1");
      press(Qt::Key_Tab);
      press(Qt::Key_Tab);
      QCOMPARE(focused(), child<QPushButton>(editor, "Button1"));
      press(Qt::Key_Space);
      QVERIFY(!editor.isVisible());
    });
    QCOMPARE(store.stored(), (FormulaPieces{"0.045*(554-", ")+", "+1"}));
    QVERIFY(window.findChild<QLabel *>("Label12")->text().endsWith("tonomètrie+1"));
    // The typing below goes to whatever has the focus, so the main window must be active again
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const char *text : {"540", "600", "15", "20"}) {
      type(text);
      press(Qt::Key_Return);
    }
    // Right eye: 0.045*(554-540)+15+1 = 16.63, shown as 16.6. Left eye: 0.045*(554-600)+20+1 =
    // 18.93, shown as 18.9.
    QCOMPARE(child(window, "tend")->text(), "16.6");
    QCOMPARE(child(window, "teng")->text(), "18.9");
  }

  void upFromEdit1LandsOnValidateWhereEnterStores() {
    MemoryFormulaStore store;
    Tsaisies window(store);
    QVERIFY(showActive(window));
    withEditor(window, [](TFormule &editor) {
      press(Qt::Key_Up);
      QCOMPARE(focused(), child<QPushButton>(editor, "Button1"));
      press(Qt::Key_Return);
      QVERIFY(!editor.isVisible());
    });
    // The store began empty, so this shows that validating writes the formula even when no piece
    // was changed.
    QCOMPARE(store.stored(), DefaultFormula);
  }

  // "&Restaurer" then the close box: the built-in formula for this run only.
  void closeBoxAppliesTheFieldsForThisRunOnly() {
    const FormulaPieces stored{"2*(", ")-", "+1"};
    MemoryFormulaStore store(stored);
    Tsaisies window(store);
    QVERIFY(showActive(window));
    withEditor(window, [](TFormule &editor) {
      QTest::mouseClick(child<QPushButton>(editor, "Button2"), Qt::LeftButton);
      editor.close();
    });
    QCOMPARE(window.currentFormula(), DefaultFormula);
    QLabel *caption = window.findChild<QLabel *>("Label12");
    QCOMPARE(caption->text(), "Toc réelle=0.045*(554-pachymétrie)+tonomètrie");
    QCOMPARE(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name),
             caption->text());
    QCOMPARE(store.stored(), stored);
    // A second window on the same store stands for the next run: it reads the saved formula, not
    // the one the first window was left with.
    Tsaisies restarted(store);
    QCOMPARE(restarted.currentFormula(), stored);
  }

  void closingChecksTheFieldBeingLeft_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("closes");
    QTest::newRow("refused: the editor stays open")
        << "0,045*(554-" << QStringList{kComma} << false;
    QTest::newRow("accepted: the editor closes") << "1*(" << QStringList{} << true;
  }

  // The close box, Alt+F4 and the system menu all ask the window to close;
  // the piece still being typed is checked as leaving its field would.
  void closingChecksTheFieldBeingLeft() {
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(bool, closes);
    MemoryFormulaStore store;
    Tsaisies window(store);
    QVERIFY(showActive(window));
    ModalBoxes boxes;
    withEditor(window, [&](TFormule &editor) {
      child(editor, "Edit1")->selectAll();
      type(typed);
      editor.close();
      // A refused piece makes the editor ignore the close request, so it must still be visible in
      // that row.
      QCOMPARE(editor.isVisible(), !closes);
      if (closes) return;
      QCOMPARE(child(editor, "Edit1")->text(), QString());
      // The editor's own focus: not every platform gives the activation back
      // to a window after a message box.
      QCOMPARE(editor.focusWidget(), child(editor, "Edit1"));
      // Gives the editor a piece it accepts, so that the close done by withEditor goes through.
      // This is why the first piece in use is "2*(" in the refused row and the typed "1*(" in the
      // other.
      child(editor, "Edit1")->setText("2*(");
    });
    QCOMPARE(boxes.texts(), messages);
    QCOMPARE(window.currentFormula().Calc0, closes ? typed.toStdString() : "2*(");
    QVERIFY(!store.stored());
  }

  void unreadableFormulaIsRefused_data() {
    QTest::addColumn<QStringList>("typed");  // Edit1, Edit2, Edit3
    QTest::addColumn<QString>("close");      // "Valider" or the close box
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString advice =
        QStringLiteral(" » : écrivez les opérations avec + - * / et le point décimal.");
    QTest::newRow("typographic minus")
        << QStringList{"0.045*(554−", ")+", ""} << "Valider"
        << "La formule s'arrête au caractère « −" + advice << "Edit1";
    QTest::newRow("times sign, by the close box")
        << QStringList{"(554-", ")×0.045+", ""} << "close box"
        << "La formule s'arrête au caractère « ×" + advice << "Edit2";
    // Reads 0.045*(554-540)15 with the usual numbers: no operator stands before the tonometry, so
    // the focus goes to Edit2, the piece just before it.
    QTest::newRow("forgotten operator")
        << QStringList{"0.045*(554-", ")", ""} << "Valider"
        << "La formule s'arrête à la tonomètrie : écrivez une opération (+ - * /) avant elle."
        << "Edit2";
    // The formula is complete after the tonometry, and the unmatched ")" ends the reading there,
    // so "*1.1" would have no effect on the result.
    QTest::newRow("a third piece that would be ignored")
        << QStringList{"0.045*(554-", ")+", ")*1.1"} << "Valider"
        << "La formule s'arrête au caractère « )" + advice << "Edit3";
  }

  // A formula the evaluator would not read to the end gives plausible,
  // wrong pressures: it is neither stored nor used.
  void unreadableFormulaIsRefused() {
    QFETCH(QStringList, typed);
    QFETCH(QString, close);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    MemoryFormulaStore store;
    Tsaisies window(store);
    QVERIFY(showActive(window));
    ModalBoxes boxes;
    withEditor(window, [&](TFormule &editor) {
      // Qt Test types only ASCII: the other characters are inserted as a
      // paste would.
      for (const char *name : {"Edit1", "Edit2", "Edit3"}) {
        child(editor, name)->setFocus();
        child(editor, name)->selectAll();
        // insert replaces the selection, also when the new text is empty. takeFirst uses the row's
        // list up in the order Edit1, Edit2, Edit3.
        child(editor, name)->insert(typed.takeFirst());
      }
      if (close == "Valider") {
        QTest::mouseClick(child<QPushButton>(editor, "Button1"), Qt::LeftButton);
      } else {
        editor.close();
      }
      QVERIFY(editor.isVisible());
      QCOMPARE(editor.focusWidget(), child(editor, focus.toLatin1().constData()));
      // Puts the built-in pieces back so that withEditor can close the editor; they are the
      // formula found in use at the end.
      child<QPushButton>(editor, "Button2")->click();  // whether or not the editor is active yet
    });
    QCOMPARE(boxes.texts(), QStringList{message});
    QVERIFY(!store.stored());
    QCOMPARE(window.currentFormula(), DefaultFormula);
  }

  void altVWithARefusedPieceStoresNothing() {
    SKIP_UNLESS_WINDOWS_COME_BACK();
    MemoryFormulaStore store;
    Tsaisies window(store);
    QVERIFY(showActive(window));
    ModalBoxes boxes;
    withEditor(window, [](TFormule &editor) {
      child(editor, "Edit3")->setFocus();
      type("2x");
      // Alt+V is the shortcut of "&Valider". It must not save before the piece being left has been
      // checked.
      press(Qt::Key_V, Qt::AltModifier);
      QTRY_VERIFY(child(editor, "Edit3")->text().isEmpty());
      QTRY_COMPARE(focused(), child(editor, "Edit3"));
      QVERIFY(editor.isVisible());
    });
    QCOMPARE(boxes.texts(), QStringList{kTimes});
    QVERIFY(!store.stored());
  }

  void clickWhileLeavingARefusedPieceIsLost_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Valider") << "Button1";
    QTest::newRow("Restaurer") << "Button2";
  }

  void clickWhileLeavingARefusedPieceIsLost() {
    QFETCH(QString, button);
    MemoryFormulaStore store;
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    // Differs from the built-in first piece, so a restore that went through in spite of the
    // refusal would show in this field.
    child(editor, "Edit1")->setText("1*(");
    child(editor, "Edit2")->setFocus();
    child(editor, "Edit2")->clear();
    type("3:4");
    ModalBoxes boxes;
    // Pressing the mouse on the button takes the focus from Edit2, which raises the message before
    // the click is complete.
    QTest::mouseClick(child<QPushButton>(editor, button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{kDivide});
    QCOMPARE(child(editor, "Edit2")->text(), QString());
    QTRY_COMPARE(focused(), child(editor, "Edit2"));
    QCOMPARE(child(editor, "Edit1")->text(), "1*(");  // not restored
    QVERIFY(editor.isVisible());
    QVERIFY(!store.stored());
  }

  void clickWithAnAcceptedPieceGoesThrough() {
    MemoryFormulaStore store;
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    child(editor, "Edit2")->setFocus();
    child(editor, "Edit2")->clear();
    type(")-");
    QTest::mouseClick(child<QPushButton>(editor, "Button1"), Qt::LeftButton);
    QVERIFY(!editor.isVisible());
    QCOMPARE(store.stored(), (FormulaPieces{"0.045*(554-", ")-", ""}));
  }

  void storeErrorIsReportedAndTheEditorStaysOpen() {
    MemoryFormulaStore store;
    // Makes the store fail when it saves Calc0; the message expected below names that value.
    store.FailSaveAt("Calc0");
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    ModalBoxes boxes;
    QTest::mouseClick(child<QPushButton>(editor, "Button1"), Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{"Echec à la définition des données pour 'Calc0'"});
    QCOMPARE(boxes.shown().first().icon, QMessageBox::Critical);
    QVERIFY(editor.isVisible());
  }

  void layoutAsDesigned() {
    MemoryFormulaStore store;
    Tsaisies window(store);
    TFormule &editor = showEditor(window);
    QCOMPARE(child(editor, "Edit2")->geometry(), QRect(152, 16, 65, 21));
    QCOMPARE(child<QPushButton>(editor, "Button1")->text(), "&Valider");
    QCOMPARE(child<QPushButton>(editor, "Button2")->text(), "&Restaurer");
    for (const char *name : {"Button1", "Button2"}) {
      // A default or auto-default button of a dialog is clicked by Enter typed in a field. Enter
      // must move from field to field here, so both properties are off.
      QVERIFY2(!child<QPushButton>(editor, name)->autoDefault(), name);
      QVERIFY2(!child<QPushButton>(editor, name)->isDefault(), name);
    }
    QVERIFY(!(editor.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!editor.windowIcon().pixmap(32).isNull());
    for (const QLabel *label : editor.findChildren<QLabel *>()) {
      QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
               qPrintable(label->text()));
    }
    // Narrower than the contents: Edit2 alone starts at x = 152, past a width of 120, so a
    // horizontal scroll bar has to appear.
    editor.resize(120, 50);
    QTRY_VERIFY(editor.findChild<QScrollArea *>()->horizontalScrollBar()->isVisible());
  }

 private:
  std::optional<UnexpectedBoxes> unexpectedBoxes_;
};

// Q_OBJECT on a class defined in a .cpp file needs the generated .moc file included after the
// class, as done below.
QTEST_MAIN(TestFormule)
#include "tst_formule.moc"
