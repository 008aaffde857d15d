/*
 * Drives the formula editor through its main window with real focus, keys and clicks, and checks
 * what ends up in the fields, the store, the formula in use and the message boxes. Each test
 * builds a memory store, a FormulaInUse over it and a MainWindow over that, in this order, so that
 * each outlives what refers to it. Tests that look at the editor alone show it directly; those
 * that check what the run computes with afterwards go through withEditor and read FormulaInUse
 * once it returns. Table-driven tests take their rows from the matching _data slot. Around every
 * row, init and cleanup watch for message boxes that no test expected.
 */
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <optional>

#include "FormulaCommand.h"
#include "ModalBoxes.h"
#include "WidgetTesting.h"
#include "settings/formula_in_use.h"
#include "settings/tests/memory_store.h"
#include "ui/EntryField.h"
#include "ui/FormulaEditor.h"
#include "ui/MainWindow.h"

using tensival::DefaultFormula;
using tensival::EntryField;
using tensival::FormulaEditor;
using tensival::FormulaInUse;
using tensival::FormulaLayers;
using tensival::FormulaPieces;
using tensival::MainWindow;
using tensival::MemoryFormulaStore;

// QTest::addColumn and QFETCH carry these types through QVariant, which needs them declared as
// metatypes. The declarations have to stand at global scope, before the tests that use them.
Q_DECLARE_METATYPE(FormulaPieces)
Q_DECLARE_METATYPE(std::optional<FormulaPieces>)

namespace {

// The messages are compared whole, leading space included, so a change of wording in the editor
// has to be made here too. This one answers both x and X.
const QString kTimes = QStringLiteral(" Caractère x interdit: Utilisez * pour multiplier");
const QString kDivide = QStringLiteral(" Caractère : interdit: Utilisez / pour diviser");
const QString kComma = QStringLiteral(" Caractère , interdit: Utilisez . comme séparateur décimal");

}  // namespace

// Qt Test runs the private slots as tests, apart from init, cleanup and the _data slots, which it
// calls itself. The helpers sit in a plain private section so that they are not taken for tests.
class TestFormulaEditor : public QObject {
  Q_OBJECT

 private:
  // Finds a control by object name and type; without an explicit type it looks for an entry field,
  // which the pieces and the two result boxes are. Labels and buttons need their type spelled out,
  // or the lookup gives null.
  template <class Widget = EntryField>
  static Widget *child(QWidget &window, const char *name) {
    return window.findChild<Widget *>(name);
  }

  // The editor shown on its own, for what needs no formula command.
  static FormulaEditor &showEditor(MainWindow &window) {
    auto *editor = window.formulaEditor();
    // QVERIFY expands to a bare return on failure, which does not compile in a function returning
    // a reference. Calling qVerify directly still records the failure, but the test then goes on
    // to its next statement.
    QTest::qVerify(showActive(*editor), "showActive(*editor)", "", __FILE__, __LINE__);
    return *editor;
  }

 private slots:
  // Qt Test calls this before every test and every data row, and emplace destroys the previous
  // watcher, so messages from one row cannot count against the next.
  void init() { unexpectedBoxes_.emplace(); }

  // Runs after each row, including one that failed. A test that expects messages declares its own
  // ModalBoxes and checks them there; whatever the watcher still holds here fails the row, with
  // its report as the reason.
  void cleanup() { QVERIFY2(unexpectedBoxes_->texts().isEmpty(), unexpectedBoxes_->report()); }

  void opensWithTheFormulaInUseAndTheFocusInTheFirstPiece() {
    MemoryFormulaStore store({"1*(", ")-", "+2"});
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    QCOMPARE(editor.windowTitle(), "Formule de calcul");
    QCOMPARE(editor.pieces(), (FormulaPieces{"1*(", ")-", "+2"}));
    QCOMPARE(focused(), child(editor, "pieceBeforePachymetry"));
    // The first piece is selected as well as focused, so typing replaces it instead of adding to
    // it. Other tests rely on this when they type straight after the editor is shown.
    QCOMPARE(child(editor, "pieceBeforePachymetry")->selectedText(), "1*(");
  }

  // Opening the editor just to look, then closing it, changes nothing.
  void closingTheEditorUnchangedKeepsTheFormulaInUse() {
    const FormulaPieces stored{"0.045*(554-", ")+", "+1"};
    MemoryFormulaStore store(stored);
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    withEditor(window, [](FormulaEditor &editor) { editor.close(); });
    QCOMPARE(inUse.pieces(), stored);
    QLabel *caption = window.findChild<QLabel *>("formulaCaption");
    QCOMPARE(caption->text(), "Toc réelle=0.045*(554-pachymétrie)+tonomètrie+1");
    QCOMPARE(store.stored(), stored);
  }

  // The position and the focused field have to survive the closing of the editor, so the editor is
  // opened twice from the same main window.
  void reopensWhereItWasLeftWithTheFocusWhereItWas() {
    SKIP_UNLESS_WINDOWS_COME_BACK();
    if (QGuiApplication::platformName() == "minimal")
      QSKIP("the minimal platform places no window");
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    QPoint left;
    withEditor(window, [&left, &window](FormulaEditor &editor) {
      // Top-left corner that would put the editor's middle on the window's middle. The comparison
      // allows a distance of 40 because pos() counts the window frame while geometry() leaves it
      // out.
      const QPoint centred = window.geometry().center() - editor.rect().center();
      QVERIFY((editor.pos() - centred).manhattanLength() < 40);
      child(editor, "pieceBetweenMeasurements")->setFocus();
      editor.move(editor.pos() + QPoint(30, 20));
      // Read back after the move rather than computed, since the window system may place the
      // window a little away from where it was asked to go.
      left = editor.pos();
    });
    withEditor(window, [&left](FormulaEditor &editor) {
      QCOMPARE(editor.pos(), left);
      QCOMPARE(focused(), child(editor, "pieceBetweenMeasurements"));
    });
  }

  // One row per forbidden character and per field, with both cases of x. The rows with a comma or
  // a colon alone fix which message belongs to which character.
  void refusedPiece_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("comma before the pachymetry") << "pieceBeforePachymetry"
                                                 << "0,045*(554-" << kComma;
    QTest::newRow("x before the pachymetry") << "pieceBeforePachymetry"
                                             << "0.045x(554-" << kTimes;
    QTest::newRow("colon between the measurements") << "pieceBetweenMeasurements"
                                                    << ")/2:" << kDivide;
    QTest::newRow("X after the tonometry") << "pieceAfterTonometry"
                                           << "2X" << kTimes;
    // With several forbidden characters in one piece a single message is shown, and x wins over
    // the colon and the comma wherever it stands: here it comes last in the text.
    QTest::newRow("x before colon and comma") << "pieceAfterTonometry"
                                              << ",:x" << kTimes;
  }

  void refusedPiece() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    // The temporary Latin-1 copy lives until the end of this full expression, long enough for the
    // lookup, so the raw pointer must not be kept for later.
    EntryField *field = child(editor, name.toLatin1().constData());
    field->setFocus();
    field->selectAll();
    // Has to exist before Return is pressed: leaving the field is what raises the message, and a
    // modal box nobody answers would hold the test.
    ModalBoxes boxes;
    type(typed);
    press(Qt::Key_Return);
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.shown().first().title, "Tensival");
    QCOMPARE(boxes.shown().first().icon, QMessageBox::NoIcon);
    QCOMPARE(field->text(), QString());
    // Retried, because the focus may come back to the field only after the message box has gone
    // and events have been processed. The field is already empty by then, ready for a new piece.
    QTRY_COMPARE(focused(), field);
  }

  void acceptedPiecesPassWithoutAMessage() {
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    ModalBoxes boxes;
    // Leaving a field checks for the forbidden characters and nothing else, so letters that mean
    // nothing in a formula pass here. Whether the whole formula can be read is checked later, on
    // saving or closing.
    type("abc(");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    // Two presses of Return go from the first piece to the second, then to the third.
    QCOMPARE(focused(), child(editor, "pieceAfterTonometry"));
    QVERIFY(boxes.shown().isEmpty());
  }

  void restoreAfterEditsStoresNothing() {
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    // All three pieces are changed first, so the comparison with the built-in formula proves that
    // each field was put back, not just the one with the focus.
    type("2*(");
    press(Qt::Key_Return);
    type(")-");
    press(Qt::Key_Return);
    type("+1");
    QTest::mouseClick(child<QPushButton>(editor, "restoreButton"), Qt::LeftButton);
    QCOMPARE(editor.pieces(), DefaultFormula);
    QVERIFY(editor.isVisible());
    // The store began empty and stored() is still without a value: restoring fills the fields and
    // leaves saving to the other button.
    QVERIFY(!store.stored());
  }

  // Enter to confirm, as one does after typing: the piece typed is stored
  // and used, never replaced by the built-in formula.
  void enterTwiceAfterTheLastPieceStoresIt() {
    // The third piece starts as "+2" so that typing has something to replace. If Ctrl+A did not
    // select it, the field would end up holding both texts and the comparison with "+3" would
    // fail.
    MemoryFormulaStore store({"0.045*(554-", ")+", "+2"});
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    withEditor(window, [](FormulaEditor &editor) {
      child(editor, "pieceAfterTonometry")->setFocus();
      press(Qt::Key_A, Qt::ControlModifier);
      type("+3");
      press(Qt::Key_Return);
      // The first Return leaves the last piece for the save button; the second presses that
      // button. Were the focus to land on the restore button, the same two keys would wipe out
      // what was typed.
      QCOMPARE(focused(), child<QPushButton>(editor, "saveButton"));
      press(Qt::Key_Return);
      QVERIFY(!editor.isVisible());
    });
    QCOMPARE(store.stored(), (FormulaPieces{"0.045*(554-", ")+", "+3"}));
    QCOMPARE(inUse.pieces().after_tonometry, "+3");
  }

  // The order of Tab and Enter follows what the eye sees: the pieces, then
  // the buttons from left to right, then round to the first piece.
  void tabOrderFollowsThePlaces() {
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    QStringList walked;
    // Five stops and six steps: the name is noted before each Tab, so the sixth note shows that
    // the walk has come back to the first piece.
    for (int i = 0; i < 6; ++i) {
      walked << focused()->objectName();
      press(Qt::Key_Tab);
    }
    QCOMPARE(walked, (QStringList{"pieceBeforePachymetry", "pieceBetweenMeasurements",
                                  "pieceAfterTonometry", "saveButton", "restoreButton",
                                  "pieceBeforePachymetry"}));
    QVERIFY(child<QPushButton>(editor, "saveButton")->x() <
            child<QPushButton>(editor, "restoreButton")->x());
  }

  // Here the pieces can be typed in, so Escape is ignored and cannot throw away an unfinished
  // formula. The policy tests below cover the read-only editor, which Escape does close.
  void escapeLeavesTheEditorOpen() {
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    press(Qt::Key_Escape);
    QVERIFY(editor.isVisible());
  }

  void saveStoresAndTheNextCalculationUsesIt() {
    SKIP_UNLESS_WINDOWS_COME_BACK();
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    withEditor(window, [](FormulaEditor &editor) {
      child(editor, "pieceAfterTonometry")->setFocus();
      // The third piece of the built-in formula is empty, so typing simply fills it and nothing
      // needs selecting first.
      type("+1");
      press(Qt::Key_Tab);
      QCOMPARE(focused(), child<QPushButton>(editor, "saveButton"));
      press(Qt::Key_Space);
      QVERIFY(!editor.isVisible());
    });
    QCOMPARE(store.stored(), (FormulaPieces{"0.045*(554-", ")+", "+1"}));
    QVERIFY(window.findChild<QLabel *>("formulaCaption")->text().endsWith("tonomètrie+1"));
    // Keys go to the active window, so the measurements can be typed only once the main window has
    // become active again after the editor closed.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Both pachymetries come first, right then left, followed by both tonometries. Right eye:
    // 0.045*(554-540)+15+1 = 16.63, shown as 16.6. Left eye: 0.045*(554-600)+20+1 = 18.93, shown
    // as 18.9.
    for (const char *text : {"540", "600", "15", "20"}) {
      type(text);
      press(Qt::Key_Return);
    }
    settle();
    QCOMPARE(child(window, "rightResult")->text(), "16.6");
    QCOMPARE(child(window, "leftResult")->text(), "18.9");
  }

  void enterOnSaveStores() {
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    withEditor(window, [](FormulaEditor &editor) {
      // Up walks the Tab order backwards and wraps: from the first piece to the restore button,
      // then to the save button.
      press(Qt::Key_Up);
      press(Qt::Key_Up);
      QCOMPARE(focused(), child<QPushButton>(editor, "saveButton"));
      press(Qt::Key_Return);
      QVERIFY(!editor.isVisible());
    });
    // Saving untouched fields still writes: a store that held nothing now holds the built-in
    // formula explicitly.
    QCOMPARE(store.stored(), DefaultFormula);
  }

  // "&Restaurer" then the close box: the built-in formula for this run only.
  void closeBoxAppliesTheFieldsForThisRunOnly() {
    const FormulaPieces stored{"2*(", ")-", "+1"};
    MemoryFormulaStore store(stored);
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    withEditor(window, [](FormulaEditor &editor) {
      QTest::mouseClick(child<QPushButton>(editor, "restoreButton"), Qt::LeftButton);
      editor.close();
    });
    // Closing applies the fields to the run although they were not saved, which is why the formula
    // in use and the store differ from here on.
    QCOMPARE(inUse.pieces(), DefaultFormula);
    QLabel *caption = window.findChild<QLabel *>("formulaCaption");
    QCOMPARE(caption->text(), "Toc réelle=0.045*(554-pachymétrie)+tonomètrie");
    // The accessible name has to follow the caption when the formula changes, or a screen reader
    // would go on reading out the earlier formula.
    QCOMPARE(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name),
             caption->text());
    QCOMPARE(store.stored(), stored);
    // A second FormulaInUse over the same store stands for the next start of the program: it reads
    // the saved formula again, not the one applied by closing.
    QCOMPARE(FormulaInUse(store).pieces(), stored);
  }

  // The refused piece has to be one with a forbidden character, since the check under test is the
  // one made on leaving a field. The accepted "1*(" also gives a readable formula with the other
  // two pieces, so nothing else stops the closing.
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
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    ModalBoxes boxes;
    withEditor(window, [&](FormulaEditor &editor) {
      child(editor, "pieceBeforePachymetry")->selectAll();
      type(typed);
      editor.close();
      QCOMPARE(editor.isVisible(), !closes);
      // Leaves the lambda only. In the accepted row the editor is gone and there is nothing more
      // to type into.
      if (closes) return;
      QCOMPARE(child(editor, "pieceBeforePachymetry")->text(), QString());
      // The editor's own focus: not every platform gives the activation back
      // to a window after a message box.
      QCOMPARE(editor.focusWidget(), child(editor, "pieceBeforePachymetry"));
      // Sent straight to the field, because keys aimed at the active window might miss it if the
      // activation has not come back. The new piece makes the formula 2*(pachymétrie)+tonomètrie,
      // which can be applied.
      QTest::keyClicks(child(editor, "pieceBeforePachymetry"), "2*(");
    });
    QCOMPARE(boxes.texts(), messages);
    // What counts is the piece in the field when the editor finally closed: "1*(" in the accepted
    // row, and in the refused row the "2*(" typed after the message, not the refused text.
    QCOMPARE(inUse.pieces().before_pachymetry, closes ? typed.toStdString() : "2*(");
    QVERIFY(!store.stored());
  }

  // Each row breaks the formula in a different way and names the piece that must get the focus. No
  // piece holds x, a colon or a comma, so the check made on leaving a field stays silent and the
  // one message comes from the check of the whole formula.
  void unusableFormulaIsRefused_data() {
    QTest::addColumn<QStringList>("typed");  // the three pieces
    QTest::addColumn<QString>("close");      // "Valider" or the close box
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString advice =
        QStringLiteral(" » : écrivez les opérations avec + - * / et le point décimal.");
    QTest::newRow("typographic minus")
        << QStringList{"0.045*(554−", ")+", ""} << "Valider"
        << "La formule s'arrête au caractère « −" + advice << "pieceBeforePachymetry";
    QTest::newRow("times sign, by the close box")
        << QStringList{"(554-", ")×0.045+", ""} << "close box"
        << "La formule s'arrête au caractère « ×" + advice << "pieceBetweenMeasurements";
    // Without an operation after the bracket, the formula for 540 and 15 would read
    // 0.045*(554-540)15, and the evaluator would stop before the tonometry.
    QTest::newRow("forgotten operator")
        << QStringList{"0.045*(554-", ")", ""} << "Valider"
        << "La formule s'arrête à la tonomètrie : écrivez une opération (+ - * /) avant elle."
        << "pieceBetweenMeasurements";
    // The bracket of the first piece is already closed by the second, so this one closes nothing.
    // Reading would end there and the factor 1.1 would silently have no effect.
    QTest::newRow("a third piece that would be ignored")
        << QStringList{"0.045*(554-", ")+", ")*1.1"} << "Valider"
        << "La formule s'arrête au caractère « )" + advice << "pieceAfterTonometry";
    QTest::newRow("a number with two points")
        << QStringList{"0.0.45*(554-", ")+", ""} << "Valider"
        << "Le nombre « 0.0.45 » a deux points décimaux : n'en gardez qu'un."
        << "pieceBeforePachymetry";
    // For a tonometry of 15 the text would run together as 15.5, a number that can be read but
    // that nobody wrote.
    QTest::newRow("a piece joined to the tonometry, by the close box")
        << QStringList{"0.045*(554-", ")+", ".5"} << "close box"
        << "Il manque une opération (+ - * /) entre la tonomètrie et « .5 » : ils se liraient "
           "comme un seul nombre."
        << "pieceAfterTonometry";
    // With nothing between the measurements, 540 and 15 would run together as 54015 inside the
    // bracket.
    QTest::newRow("an empty second piece")
        << QStringList{"0.045*(554-", "", ""} << "Valider"
        << "Il manque une opération (+ - * /) entre la pachymétrie et la tonomètrie : elles se "
           "liraient comme un seul nombre."
        << "pieceBetweenMeasurements";
    // The text is read to its end, but the last + has nothing to add, so no number comes out. The
    // focus goes to the piece with the incomplete operation.
    QTest::newRow("no number")
        << QStringList{"0.045*(554-", ")+", "+"} << "Valider"
        << "La formule ne donne pas de nombre : vérifiez qu'aucune opération n'est incomplète."
        << "pieceAfterTonometry";
  }

  // A formula the evaluator would not read to the end, whose numbers are not
  // the ones written, or that gives no number gives plausible, wrong
  // pressures or none: it is neither stored nor used.
  void unusableFormulaIsRefused() {
    QFETCH(QStringList, typed);
    QFETCH(QString, close);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    ModalBoxes boxes;
    withEditor(window, [&](FormulaEditor &editor) {
      // Qt Test types only ASCII: the other characters are inserted as a
      // paste would.
      for (const char *name :
           {"pieceBeforePachymetry", "pieceBetweenMeasurements", "pieceAfterTonometry"}) {
        child(editor, name)->setFocus();
        child(editor, name)->selectAll();
        // insert() replaces the selection, so an empty string clears the field, as the rows with
        // an empty piece need. takeFirst() uses up this row's own copy of the list, one piece per
        // field.
        child(editor, name)->insert(typed.takeFirst());
      }
      if (close == "Valider") {
        QTest::mouseClick(child<QPushButton>(editor, "saveButton"), Qt::LeftButton);
      } else {
        editor.close();
      }
      QVERIFY(editor.isVisible());
      // Asks the editor for its own focus widget, which holds even when the window is not active
      // after the message box.
      QCOMPARE(editor.focusWidget(), child(editor, focus.toLatin1().constData()));
      child<QPushButton>(editor, "restoreButton")
          ->click();  // whether or not the editor is active yet
    });
    // Exactly one message: moving through the fields raised none, and the restored formula lets
    // the editor close at the end without another.
    QCOMPARE(boxes.texts(), QStringList{message});
    QVERIFY(!store.stored());
    // The run began with the built-in formula, and the restore click at the end of the lambda puts
    // the same one in the fields, so any other value means that the refused formula got through.
    QCOMPARE(inUse.pieces(), DefaultFormula);
  }

  void altVWithARefusedPieceStoresNothing() {
    SKIP_UNLESS_WINDOWS_COME_BACK();
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    ModalBoxes boxes;
    withEditor(window, [](FormulaEditor &editor) {
      child(editor, "pieceAfterTonometry")->setFocus();
      type("2x");
      // The shortcut of "&Valider" reaches the button without a mouse click or Tab, while the
      // field still has the focus. The piece must be checked on this way too, before anything is
      // saved.
      press(Qt::Key_V, Qt::AltModifier);
      QTRY_VERIFY(child(editor, "pieceAfterTonometry")->text().isEmpty());
      QTRY_COMPARE(focused(), child(editor, "pieceAfterTonometry"));
      QVERIFY(editor.isVisible());
    });
    // One message, not two: the shortcut both leaves the field and asks for a save, and the
    // refusal must not be reported for each.
    QCOMPARE(boxes.texts(), QStringList{kTimes});
    QVERIFY(!store.stored());
  }

  void clickWhileLeavingARefusedPieceIsLost_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Valider") << "saveButton";
    QTest::newRow("Restaurer") << "restoreButton";
  }

  void clickWhileLeavingARefusedPieceIsLost() {
    QFETCH(QString, button);
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    // Differs from the built-in first piece on purpose. If the click on the restore button went
    // through in spite of the refusal, this text would change.
    child(editor, "pieceBeforePachymetry")->setText("1*(");
    child(editor, "pieceBetweenMeasurements")->setFocus();
    child(editor, "pieceBetweenMeasurements")->clear();
    type("3:4");
    ModalBoxes boxes;
    // The press takes the focus from the field, whose check raises the message and calls the focus
    // back. The button must not act on that same click, or a formula with the piece just cleared
    // could be saved or restored.
    QTest::mouseClick(child<QPushButton>(editor, button.toLatin1().constData()), Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{kDivide});
    QCOMPARE(child(editor, "pieceBetweenMeasurements")->text(), QString());
    QTRY_COMPARE(focused(), child(editor, "pieceBetweenMeasurements"));
    QCOMPARE(child(editor, "pieceBeforePachymetry")->text(), "1*(");  // not restored
    QVERIFY(editor.isVisible());
    QVERIFY(!store.stored());
  }

  void clickWithAnAcceptedPieceGoesThrough() {
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    child(editor, "pieceBetweenMeasurements")->setFocus();
    child(editor, "pieceBetweenMeasurements")->clear();
    type(")-");
    QTest::mouseClick(child<QPushButton>(editor, "saveButton"), Qt::LeftButton);
    QVERIFY(!editor.isVisible());
    // One click both leaves the field and saves, so the piece typed just before it is in what was
    // stored.
    QCOMPARE(store.stored(), (FormulaPieces{"0.045*(554-", ")-", ""}));
  }

  void storeErrorIsReportedAndTheEditorStaysOpen() {
    MemoryFormulaStore store;
    // Makes the save fail at this name, which the message then quotes. The box has the critical
    // icon, unlike the one for a refused piece, which has none.
    store.FailSaveAt("Calc0");
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    ModalBoxes boxes;
    QTest::mouseClick(child<QPushButton>(editor, "saveButton"), Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{"Echec à la définition des données pour 'Calc0'"});
    QCOMPARE(boxes.shown().first().icon, QMessageBox::Critical);
    QVERIFY(editor.isVisible());
  }

  // Read, not changed: no typing, no button, no assistive technology's
  // edit, and the mandatory formula stays the run's however the editor
  // closes.
  void mandatoryFormulaIsShownReadOnly() {
    const FormulaPieces mandatory{"1*(", ")+", "+1"};
    MemoryFormulaStore policy(mandatory);
    MemoryFormulaStore own({"2*(", ")+", "+2"});
    // The first list holds the mandatory formulas, then comes the user's own store, then the list
    // of recommended ones. The two stores hold different formulas, so the comparison below shows
    // that the mandatory one wins.
    FormulaInUse inUse(FormulaLayers({&policy}, own, {}));
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    QCOMPARE(inUse.pieces(), mandatory);
    withEditor(window, [&mandatory](FormulaEditor &editor) {
      QCOMPARE(editor.pieces(), mandatory);
      QCOMPARE(child<QLabel>(editor, "policyNote")->text(),
               "Formule fixée par votre organisation.");
      QVERIFY(child<QLabel>(editor, "policyNote")->isVisible());
      QCOMPARE(editor.accessibleDescription(), "Formule fixée par votre organisation.");
      QVERIFY(!child<QPushButton>(editor, "saveButton")->isEnabled());
      QVERIFY(!child<QPushButton>(editor, "restoreButton")->isEnabled());
      for (const char *name :
           {"pieceBeforePachymetry", "pieceBetweenMeasurements", "pieceAfterTonometry"}) {
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(child(editor, name));
        // Both flags are checked, since a screen reader may go by either one. The missing
        // editable-text interface below then leaves assistive technology no means of changing the
        // piece.
        QVERIFY2(accessible->state().readOnly && !accessible->state().editable, name);
        QCOMPARE(accessible->editableTextInterface(), nullptr);
      }
      QCOMPARE(focused(), child(editor, "pieceBeforePachymetry"));
      type("9");
      press(Qt::Key_Delete);
      QTest::mouseClick(child<QPushButton>(editor, "saveButton"), Qt::LeftButton);
      QTest::mouseClick(child<QPushButton>(editor, "restoreButton"), Qt::LeftButton);
      QCOMPARE(editor.pieces(), mandatory);
      // Puts a text in the field that differs from the mandatory formula, to show that closing
      // does not apply the fields of a read-only editor.
      child(editor, "pieceAfterTonometry")->setText("+5");  // not by the user
      editor.close();
    });
    QCOMPARE(inUse.pieces(), mandatory);
    QCOMPARE(own.stored(), (FormulaPieces{"2*(", ")+", "+2"}));
  }

  // Shown, as the default the user may keep or change; saving makes the
  // user's own formula, and "&Restaurer" still gives the built-in one.
  void recommendedFormulaIsTheDefaultUntilTheUserSavesOne() {
    const FormulaPieces recommended{"1*(", ")+", "+1"};
    MemoryFormulaStore policy(recommended);
    MemoryFormulaStore own;
    // The user's store is empty here; a formula in it would take precedence over the recommended
    // one.
    FormulaInUse inUse(FormulaLayers({}, own, {&policy}));
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    QCOMPARE(inUse.pieces(), recommended);
    withEditor(window, [&recommended](FormulaEditor &editor) {
      QCOMPARE(editor.pieces(), recommended);
      QCOMPARE(child<QLabel>(editor, "policyNote")->text(),
               "Formule recommandée par votre organisation.");
      QVERIFY(child<QPushButton>(editor, "saveButton")->isEnabled());
      // Restoring goes to the built-in formula, not back to the organisation's recommendation.
      // Saving then makes it the user's own, which overrides the recommendation from then on.
      QTest::mouseClick(child<QPushButton>(editor, "restoreButton"), Qt::LeftButton);
      QCOMPARE(editor.pieces(), DefaultFormula);
      QTest::mouseClick(child<QPushButton>(editor, "saveButton"), Qt::LeftButton);
    });
    QCOMPARE(own.stored(), DefaultFormula);
    QCOMPARE(inUse.pieces(), DefaultFormula);
    // The second opening shows the note gone, because the formula now comes from the user's store.
    withEditor(window, [](FormulaEditor &editor) {
      QVERIFY(child<QLabel>(editor, "policyNote")->isHidden());
      QCOMPARE(editor.accessibleDescription(), QString());
      editor.close();
    });
  }

  // The organisation's formula changes while the editor is open: all three
  // pieces show the formula in force, a line says when that replaced what
  // the user typed, the read-only state and the note follow its origin, and
  // closing the editor never brings back a formula no longer in force; only
  // "&Valider" writes the store. Escape closes the editor only where
  // nothing can be typed.
  void editorFollowsAPolicyChangeWhileOpen_data() {
    // The last two columns give what the run must use and what the user's store must hold at the
    // end. They differ when a mandatory formula overrides the user's own, which stays stored
    // underneath.
    QTest::addColumn<QString>("change");  // what the organisation does
    QTest::addColumn<QString>("typed");   // typed over the last piece first
    QTest::addColumn<bool>("save");       // "&Valider", else the close box
    QTest::addColumn<FormulaPieces>("inUse");
    QTest::addColumn<std::optional<FormulaPieces>>("stored");
    const FormulaPieces own{"3*", "+", ""};
    const FormulaPieces policy{"2*", "+", ""};
    QTest::newRow("mandatory withdrawn, closed") << "withdraw"
                                                 << "" << false << own << std::optional(own);
    QTest::newRow("mandatory withdrawn, saved") << "withdraw"
                                                << "" << true << own << std::optional(own);
    QTest::newRow("mandatory arrives, untouched") << "mandatory"
                                                  << "" << false << policy << std::optional(own);
    QTest::newRow("mandatory arrives, typed in") << "mandatory"
                                                 << "+1" << false << policy << std::optional(own);
    QTest::newRow("recommended changes, untouched")
        << "recommend"
        << "" << false << policy << std::optional<FormulaPieces>();
    QTest::newRow("recommended changes, typed in, closed")
        << "recommend"
        << "+1" << false << policy << std::optional<FormulaPieces>();
    // Saving after the replacement stores the organisation's formula as the user's own, since that
    // is what the fields hold by then; the "+1" typed earlier is gone.
    QTest::newRow("recommended changes, typed in, saved")
        << "recommend"
        << "+1" << true << policy << std::optional(policy);
  }

  void editorFollowsAPolicyChangeWhileOpen() {
    QFETCH(QString, change);
    QFETCH(QString, typed);
    QFETCH(bool, save);
    QFETCH(FormulaPieces, inUse);
    QFETCH(std::optional<FormulaPieces>, stored);
    const FormulaPieces policyFormula{"2*", "+", ""};
    MemoryFormulaStore own;
    // The user's store stays empty in the recommended rows, since a formula of the user's own
    // would hide the recommendation and the change would not show.
    if (change != "recommend") own.Save({"3*", "+", ""});
    MemoryFormulaStore policy;
    if (change == "withdraw") policy.Save(policyFormula);
    if (change == "recommend") policy.Save({"1*", "+", ""});
    FormulaInUse formula(change == "recommend" ? FormulaLayers({}, own, {&policy})
                                               : FormulaLayers({&policy}, own, {}));
    MainWindow window(formula);
    QVERIFY(showActive(window));
    withEditor(window, [&](FormulaEditor &editor) {
      if (!typed.isEmpty()) {
        child(editor, "pieceAfterTonometry")->setFocus();
        type(typed);
      }
      if (change == "withdraw") {
        policy.Remove();
      } else {
        policy.Save(policyFormula);
      }
      // The layers refer to the stores, so changing the policy store is not enough: Reload reads
      // them again, and the open editor follows at once.
      formula.Reload();
      const bool mandatory = change == "mandatory";
      QCOMPARE(editor.pieces(), inUse);
      // Text put in by the reload does not count as an edit. Otherwise closing the editor could
      // apply it as though the user had typed it.
      QVERIFY(!editor.isEdited());
      QCOMPARE(child(editor, "pieceBeforePachymetry")->isReadOnly(), mandatory);
      QCOMPARE(child<QPushButton>(editor, "saveButton")->isEnabled(), !mandatory);
      QCOMPARE(child<QLabel>(editor, "policyNote")->isVisible(), change != "withdraw");
      QCOMPARE(child<QLabel>(editor, "replacedNote")->isVisible(), !typed.isEmpty());
      if (!typed.isEmpty()) {
        QCOMPARE(child<QLabel>(editor, "replacedNote")->text(),
                 "La formule a changé : ce que vous aviez saisi sans le valider a été remplacé.");
        // Checks the end only, because the description can also carry the note about the
        // organisation, which comes first.
        QVERIFY(
            editor.accessibleDescription().endsWith(child<QLabel>(editor, "replacedNote")->text()));
      }
      press(Qt::Key_Escape);
      // Escape closes the editor in the mandatory rows, where it has become read-only, and leaves
      // it open in the others.
      QCOMPARE(editor.isVisible(), !mandatory);
      if (save) {
        QTest::mouseClick(child<QPushButton>(editor, "saveButton"), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
      } else {
        // In the mandatory rows Escape has already closed the editor; this closes it in the other
        // rows that do not save.
        editor.close();
      }
    });
    QCOMPARE(formula.pieces(), inUse);
    QCOMPARE(own.stored(), stored);
    QCOMPARE(
        window.findChild<QLabel *>("formulaCaption")->text(),
        QString::fromStdString("Toc réelle=" + inUse.before_pachymetry + "pachymétrie" +
                               inUse.between_measurements + "tonomètrie" + inUse.after_tonometry));
    // Opened again, the editor credits the organisation only with its own
    // formula, never with the user's edit.
    withEditor(window, [&](FormulaEditor &editor) {
      QCOMPARE(editor.pieces(), inUse);
      // In the saved recommended row the fields hold the same text as the recommendation, yet the
      // note is hidden: it goes by where the formula comes from, not by what it says.
      QCOMPARE(child<QLabel>(editor, "policyNote")->isVisible(),
               change == "mandatory" || (change == "recommend" && !save));
      QVERIFY(child<QLabel>(editor, "replacedNote")->isHidden());
      editor.close();
    });
    QCOMPARE(formula.pieces(), inUse);
  }

  // The organisation fixed the formula while the editor was open: the save
  // is refused with the editor's line, and the run takes the new formula.
  void saveIsRefusedOnceAMandatoryFormulaArrives() {
    MemoryFormulaStore policy;
    MemoryFormulaStore own;
    FormulaInUse inUse(FormulaLayers({&policy}, own, {}));
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    withEditor(window, [&policy](FormulaEditor &editor) {
      QVERIFY(child<QPushButton>(editor, "saveButton")->isEnabled());
      child(editor, "pieceAfterTonometry")->setText("+2");
      // No Reload follows, so the editor still looks editable and its save button is enabled. The
      // refusal therefore has to come from a fresh look at the policy when saving.
      policy.Save({"1*(", ")+", "+1"});
      ModalBoxes boxes;
      QTest::mouseClick(child<QPushButton>(editor, "saveButton"), Qt::LeftButton);
      QCOMPARE(boxes.texts(), QStringList{"Formule fixée par votre organisation."});
      QVERIFY(editor.isVisible());
      editor.close();
    });
    QVERIFY(!own.stored());
    // The "+2" left in the field is not applied on closing, and the run takes up the mandatory
    // formula without a separate reload.
    QCOMPARE(inUse.pieces(), (FormulaPieces{"1*(", ")+", "+1"}));
    withEditor(window, [](FormulaEditor &editor) {
      QVERIFY(!child<QPushButton>(editor, "saveButton")->isEnabled());
      editor.close();
    });
  }

  // What the user typed, not finished, when the organisation's formula
  // arrives: it goes, said so, and the editor then closes however it is
  // closed, without a check; the run computes by the organisation's formula
  // (the walk-through is the end-to-end check's).
  void editorUnderAnArrivingMandatoryFormulaAlwaysCloses_data() {
    QTest::addColumn<bool>("byEscape");  // else the close box
    QTest::newRow("the close box") << false;
    QTest::newRow("Escape") << true;
  }

  void editorUnderAnArrivingMandatoryFormulaAlwaysCloses() {
    QFETCH(bool, byEscape);
    const FormulaPieces mandatory{"1*", "+", ""};
    MemoryFormulaStore policy;
    MemoryFormulaStore own;
    FormulaInUse inUse(FormulaLayers({&policy}, own, {}));
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    withEditor(window, [&](FormulaEditor &editor) {
      // The same text as the built-in first piece, yet typing it counts as an edit, so the note
      // about replaced text must appear.
      type("0.045*(554-");  // over the first piece, as it was
      policy.Save(mandatory);
      // Reload makes the editor read-only with the unfinished typing already replaced, so nothing
      // is left to check that could hold it open.
      inUse.Reload();
      QCOMPARE(editor.pieces(), mandatory);
      QVERIFY(child<QLabel>(editor, "replacedNote")->isVisible());
      if (byEscape) {
        press(Qt::Key_Escape);
      } else {
        editor.close();
      }
      QVERIFY(!editor.isVisible());
    });
    QCOMPARE(inUse.pieces(), mandatory);
    QCOMPARE(window.findChild<QLabel *>("formulaCaption")->text(),
             "Toc réelle=1*pachymétrie+tonomètrie");
  }

  // Each row gives the whole text of the preview, line breaks included, for the two example eyes.
  // Where the user types, the text replaces or fills one piece and is not saved.
  void preview_data() {
    QTest::addColumn<bool>("mandatory");  // else the user's own
    QTest::addColumn<FormulaPieces>("formula");
    QTest::addColumn<QString>("piece");  // the field typed into, over its text
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("preview");
    const QString limits = QStringLiteral(
        "Tension calculée improbable (plus de 80 mm Hg) : vérifiez la formule.\n"
        "Correction inhabituelle (plus de 10 mm Hg d'écart avec la tonométrie) : vérifiez la "
        "formule et les mesures.");
    // 0.045*(554-540)+15 = 15.63 and 0.045*(554-600)+20 = 17.93, each shown with one decimal.
    QTest::newRow("the formula in use")
        << false << DefaultFormula << ""
        << ""
        << "Pour 540 µm et 15 mm Hg : 15.6 mm Hg\nPour 600 µm et 20 mm Hg : 17.9 mm Hg";
    QTest::newRow("a piece typed") << false << DefaultFormula << "pieceAfterTonometry"
                                   << "+1"
                                   << "Pour 540 µm et 15 mm Hg : 16.6 mm Hg\n"
                                      "Pour 600 µm et 20 mm Hg : 18.9 mm Hg";
    // The pieces add the two measurements: 540+15 = 555 and 600+20 = 620. Both exceed 80, and both
    // are more than 10 away from the tonometry, so each eye gets both warnings.
    QTest::newRow("an implausible value, read-only")
        << true << FormulaPieces{"", "+", ""} << ""
        << ""
        << "Pour 540 µm et 15 mm Hg : 555.0 mm Hg\n" + limits +
               "\nPour 600 µm et 20 mm Hg : 620.0 mm Hg\n" + limits;
    // The fault for the first eye is the whole preview; no line follows for the second.
    QTest::newRow("a fault for a typical eye")
        << false << DefaultFormula << "pieceAfterTonometry"
        << "/0"
        << "Pour 540 µm et 15 mm Hg, la formule ne donne pas de nombre : division par zéro en "
           "virgule flottante.";
    // The fault lies in the writing of the formula rather than in an eye's numbers, so no eye is
    // mentioned. The space would be dropped and the text read as +23.
    QTest::newRow("a space in a number")
        << false << DefaultFormula << "pieceAfterTonometry"
        << "+2 3"
        << "Une espace coupe le nombre « 2 3 », qui se lirait 23 : retirez-la, ou écrivez une "
           "opération (+ - * /) entre les deux nombres.";
  }

  // Under the pieces, what the formula gives the typical eyes, as they are
  // typed, for the eye and for a screen reader; Valider still decides.
  void preview() {
    QFETCH(bool, mandatory);
    QFETCH(FormulaPieces, formula);
    QFETCH(QString, piece);
    QFETCH(QString, typed);
    QFETCH(QString, preview);
    MemoryFormulaStore policy(formula);
    MemoryFormulaStore own(formula);
    // Both stores hold the row's formula, and the layers decide its origin: mandatory, hence
    // read-only, or the user's own, hence editable.
    FormulaInUse inUse(mandatory ? FormulaLayers({&policy}, own, {}) : FormulaLayers(own));
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    FormulaEditor &editor = showEditor(window);
    if (!piece.isEmpty()) {
      child(editor, piece.toLatin1().constData())->setFocus();
      type(typed);
    }
    auto *shown = child<QLabel>(editor, "formulaPreview");
    // The field still has the focus, so the preview has to follow the keys as they are typed,
    // without waiting for the piece to be left.
    QCOMPARE(shown->text(), preview);
    QCOMPARE(shown->accessibleDescription(), preview);
    QCOMPARE(shown->accessibleName(), "Ce que donne la formule");
    QVERIFY(shown->isVisible());
    QVERIFY(showsWholeText(*shown));
    // The longest preview, with two warnings for each eye, must lie within the client area, and
    // the next check makes sure the editor is tall enough to show that area without scrolling.
    QVERIFY(child<QWidget>(editor, "client")->rect().contains(shown->geometry()));
    QVERIFY(editor.height() >= child<QWidget>(editor, "client")->height());
  }

  void layoutAsDesigned() {
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    FormulaEditor &editor = showEditor(window);
    QCOMPARE(child(editor, "pieceBetweenMeasurements")->geometry(), QRect(152, 16, 65, 21));
    QCOMPARE(child<QPushButton>(editor, "saveButton")->text(), "&Valider");
    QCOMPARE(child<QPushButton>(editor, "saveButton")->geometry(), QRect(96, 48, 75, 25));
    QCOMPARE(child<QPushButton>(editor, "restoreButton")->text(), "&Restaurer");
    QCOMPARE(child<QPushButton>(editor, "restoreButton")->geometry(), QRect(184, 48, 75, 25));
    for (const char *name : {"saveButton", "restoreButton"}) {
      // In a dialog, a default or auto-default button is pressed by Enter typed in a field. Here
      // Enter has to move on from piece to piece instead.
      QVERIFY2(!child<QPushButton>(editor, name)->autoDefault(), name);
      QVERIFY2(!child<QPushButton>(editor, name)->isDefault(), name);
    }
    QVERIFY(!(editor.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!editor.windowIcon().pixmap(32).isNull());
    for (const QLabel *label : editor.findChildren<QLabel *>()) {
      QVERIFY2(showsWholeText(*label), qPrintable(label->text()));
    }
    // Smaller than the contents: the fields and buttons keep their fixed places, and a scroll bar
    // has to make them reachable. It is awaited, because the resize takes effect through events.
    editor.resize(120, 50);
    QTRY_VERIFY(editor.findChild<QScrollArea *>()->horizontalScrollBar()->isVisible());
  }

 private:
  // Optional so that init can build a new watcher for each row; it is empty until the first init
  // has run.
  std::optional<UnexpectedBoxes> unexpectedBoxes_;
};

// Supplies main() with the application object that the widgets need. The moc output is included
// below because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TestFormulaEditor)
#include "tst_formulaeditor.moc"
