/*
 * Drives entry fields inside a live window with keys, clicks, drops, pastes and accessibility
 * calls, then checks the resulting text and where the focus went. Tests mostly build a fresh
 * FieldsWindow and show it active before touching the focus, since Qt gives the keyboard focus
 * only to a widget of the active window. Exits filters the tracker's fieldLeft signal down to one
 * field, so it has to exist before the moves it counts. The measurement tests install IsDigits on
 * a field; without that rule the same field acts as a formula piece, whose spaces count.
 */
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>

#include "WidgetTesting.h"
#include "ui/EntryField.h"
#include "ui/FieldAccessible.h"
#include "ui/FocusTracker.h"

using tensival::EntryField;
using tensival::FocusTracker;

namespace {

// A measurement's rule as a window hands it to its fields.
bool IsDigits(const QString &text) {
  // An empty text passes, because all_of is true of an empty range, so a field under this rule can
  // still be emptied. Only ASCII digits count, whereas QChar::isDigit would also accept digits of
  // other scripts. "540" passes; "54O" fails at the letter and "15.5" at the point.
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

// A window of fields, with a hidden, a disabled and a click-only one among
// them that navigation must skip.
class FieldsWindow : public QWidget {
 public:
  // Fields are created in the order navigation is expected to follow, and with three of them out
  // of reach the keys go first, second, third and round again. Each field's text is its own name,
  // so a test can tell from the selected text which field was selected whole.
  FieldsWindow() {
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(new QMenuBar(this));
    menuBar()->addMenu(QStringLiteral("&Menu"))->addAction(QStringLiteral("&Commande"));
    for (const char *name : {"first", "hidden", "second", "disabled", "clickOnly", "third"}) {
      auto *field = new EntryField(this);
      field->setObjectName(name);
      field->setText(QString::fromLatin1(name));
      layout->addWidget(field);
    }
    // A child hidden explicitly stays hidden when its window is shown, so this holds although it
    // comes before the window appears.
    field("hidden")->hide();
    field("disabled")->setEnabled(false);
    // ClickFocus lacks the TabFocus bit: a mouse can still reach the field, the keyboard must not.
    field("clickOnly")->setFocusPolicy(Qt::ClickFocus);
    // Parented to the window, which deletes it; the pointer kept here is only for the tests to
    // reach it.
    tracker_ = new FocusTracker(this);
  }

  // Gives null for a name that is not in the constructor's list, and the tests use the result
  // unchecked, so a misspelt name crashes the test instead of failing it.
  EntryField *field(const char *name) { return findChild<EntryField *>(name); }
  QMenuBar *menuBar() { return findChild<QMenuBar *>(); }
  FocusTracker *tracker() { return tracker_; }

 private:
  FocusTracker *tracker_ = nullptr;
};

// Counts the times the focus left `field`, as its window's tracker says.
class Exits {
 public:
  // The spy records from here on, so what happened before construction is not counted. The window
  // must outlive this object's use, as the field pointer is only compared and never owned.
  Exits(FieldsWindow &window, EntryField *field)
      : spy_(window.tracker(), &FocusTracker::fieldLeft), field_(field) {}

  qsizetype count() const {
    // The tracker signals for whichever field was left, so the total number of signals would be
    // too high; each record's first argument is the field, and only those equal to field_ count.
    return std::ranges::count_if(spy_, [this](const QList<QVariant> &arguments) {
      return arguments.first().value<EntryField *>() == field_;
    });
  }

 private:
  QSignalSpy spy_;
  EntryField *field_;
};

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data exists. The windows are locals, so no text or focus passes from one test to the next; the
// clipboard is shared, which is why a test that pastes fills it first.
class TestEntryField : public QObject {
  Q_OBJECT

 private slots:
  void navigation_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("landsOn");
    // The first Return goes from "first" over "hidden" to "second", the next over "disabled" and
    // "clickOnly" to "third", so the one row covers the three kinds of field to skip.
    QTest::newRow("Return moves on, skipping hidden, disabled and click-only controls")
        << "first" << QList<int>{Qt::Key_Return, Qt::Key_Return} << "third";
    QTest::newRow("keypad Enter") << "first" << QList<int>{Qt::Key_Enter} << "second";
    QTest::newRow("Down moves on") << "second" << QList<int>{Qt::Key_Down} << "third";
    QTest::newRow("Up moves back") << "third" << QList<int>{Qt::Key_Up} << "second";
    QTest::newRow("Enter from the last field wraps to the first")
        << "third" << QList<int>{Qt::Key_Return} << "first";
    QTest::newRow("Up from the first wraps to the last")
        << "first" << QList<int>{Qt::Key_Up} << "third";
    QTest::newRow("Tab as in a plain field") << "first" << QList<int>{Qt::Key_Tab} << "second";
  }

  void navigation() {
    QFETCH(QString, start);
    QFETCH(QList<int>, keys);
    QFETCH(QString, landsOn);
    FieldsWindow window;
    QVERIFY(showActive(window));
    // The bytes made by toLatin1 live until the end of this statement, long enough for the lookup;
    // a pointer to them kept in a variable would dangle.
    window.field(start.toLatin1().constData())->setFocus();
    for (int key : keys) press(Qt::Key(key));
    QCOMPARE(focused()->objectName(), landsOn);
  }

  void enterAndArrowsChangeNoText() {
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *first = window.field("first");
    first->setFocus();
    press(Qt::Key_End);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Up, Qt::Key_Down}) {
      // The key before has moved the focus away, so each round starts by bringing it back.
      first->setFocus();
      // Position 5 is the end of "first", and setting it drops any selection, so a character
      // wrongly typed by the key would be added there and show in the final comparison.
      first->setCursorPosition(5);
      press(key, Qt::ShiftModifier);  // modifiers are ignored
      QVERIFY(!first->hasFocus());
    }
    QCOMPARE(first->text(), "first");
  }

  void editingKeysBehaveAsInAPlainField() {
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *second = window.field("second");
    second->setFocus();
    second->setText("abc");
    second->setCursorPosition(3);
    // Traced: Home puts the cursor at 0 and X gives "Xabc"; End goes to 4, Left to 3, and Y lands
    // before the c, giving "XabYc". Left and Right, Home and End must therefore stay with the
    // field, unlike Up and Down.
    press(Qt::Key_Home);
    QTest::keyClicks(second, "X");
    press(Qt::Key_End);
    press(Qt::Key_Left);
    QTest::keyClicks(second, "Y");
    QCOMPARE(second->text(), "XabYc");
  }

  void paste_data() {
    QTest::addColumn<QString>("copied");
    QTest::addColumn<bool>("trims");
    QTest::addColumn<QString>("how");  // Ctrl+V or the context menu's "Coller"
    QTest::addColumn<QString>("result");
    QTest::newRow("a spreadsheet cell into a measurement") << "540\r\n"
                                                           << true << "Ctrl+V"
                                                           << "540";
    QTest::newRow("spaces around a measurement") << " 540 " << true << "Ctrl+V"
                                                 << "540";
    QTest::newRow("several lines: the first") << "540\n600\n"
                                              << true << "menu"
                                              << "540";
    // No rule is set for this row, so only the line end goes: the spaces on both sides of ")+"
    // belong to the formula text.
    QTest::newRow("a formula piece keeps its spaces, not its line end") << " )+ \r\n"
                                                                        << false << "Ctrl+V"
                                                                        << " )+ ";
    // Taking simply the first line would paste nothing here, as the text before the first CR LF is
    // empty.
    QTest::newRow("a cell with a line end before it: the first line not blank") << "\r\n540\r\n"
                                                                                << true << "Ctrl+V"
                                                                                << "540";
  }

  // A paste keeps its first line that is not blank, as the platform's
  // single-line fields keep their first line; a measurement field drops the
  // white space around it.
  void paste() {
    QFETCH(QString, copied);
    QFETCH(bool, trims);
    QFETCH(QString, how);
    QFETCH(QString, result);
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *field = window.field("first");
    // The rule is what turns trimming on; the rows without it expect their spaces back.
    if (trims) field->setMeasurementRule(IsDigits);
    field->setFocus();
    // Emptied so that the result is the pasted text alone, without the field's name.
    field->clear();
    QGuiApplication::clipboard()->setText(copied);
    if (how == "Ctrl+V") {
      press(Qt::Key_V, Qt::ControlModifier);
    } else {
      // Armed before the event is sent, so the callback runs from the event loop once the menu is
      // up, whether sending the event blocks until the menu closes or returns at once. A failed
      // QVERIFY in here leaves only the lambda; the text comparison at the end still fails the
      // test.
      QTimer::singleShot(0, [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // Qt's object name for the action is used because the caption changes with the language.
        menu->findChild<QAction *>("edit-paste")->trigger();
        menu->close();
      });
      QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              field->mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(field, &event);
      // Waits with the event loop running, which lets the timer fire if the menu did not block,
      // and makes sure the paste is done before the text is read.
      QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(field->text(), result);
  }

  void drop_data() {
    QTest::addColumn<bool>("measurement");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("atStart");   // else after the text
    QTest::addColumn<QString>("after");  // the field's text; unchanged when refused
    QTest::newRow("digits into an empty measurement") << true << ""
                                                      << "540" << false << "540";
    QTest::newRow("digits after digits") << true << "54"
                                         << "0" << false << "540";
    // Dropping "5" before "40" gives "540"; had the drop position been ignored, the result would
    // be "405".
    QTest::newRow("digits before digits") << true << "40"
                                          << "5" << true << "540";
    QTest::newRow("a cell with spaces and CR LF around it") << true << ""
                                                            << " \r\n 540 \r\n600\r\n"
                                                            << false << "540";
    QTest::newRow("digits and a line feed") << true << ""
                                            << "541\n"
                                            << false << "541";
    QTest::newRow("letters: refused") << true << ""
                                      << "abc" << false << "";
    QTest::newRow("a letter O for a zero: refused") << true << ""
                                                    << "54O" << false << "";
    QTest::newRow("a letter after a measurement: refused") << true << "540"
                                                           << "x" << false << "540";
    // Judged on the whole text the drop would leave, "150+100", not just on whether the field was
    // valid before.
    QTest::newRow("an operation after a measurement: refused") << true << "15"
                                                               << "0+100" << false << "15";
    // The dropped "1" is a digit, but the field would still hold a point afterwards, so the drop
    // is refused and the old text stays for the user to correct.
    QTest::newRow("into a measurement that is not digits: refused") << true << "15.5"
                                                                    << "1" << false << "15.5";
    // With no line that is not blank there is nothing to insert, and the drop must be refused
    // rather than accepted without effect.
    QTest::newRow("blank: refused") << true << "540"
                                    << " \r\n"
                                    << false << "540";
    QTest::newRow("a formula piece keeps its spaces, not its line end") << false << ")"
                                                                        << " +2 \r\n"
                                                                        << false << ") +2 ";
  }

  // A drop does not move the focus, so no exit check sees it: a measurement
  // takes only a drop that leaves it digits only; a drop is taken as a paste.
  void drop() {
    QFETCH(bool, measurement);
    QFETCH(QString, before);
    QFETCH(QString, dropped);
    QFETCH(bool, atStart);
    QFETCH(QString, after);
    FieldsWindow window;
    QVERIFY(showActive(window));
    window.field("first")->setFocus();
    EntryField *target = window.field("second");
    if (measurement) target->setMeasurementRule(IsDigits);
    target->setText(before);
    // One pixel from the left edge falls before the text; two pixels from the right edge lies
    // beyond these short texts, so the drop goes after the last character.
    const QPoint at(atStart ? 1 : target->width() - 2, target->height() / 2);
    const DropOutcome outcome = dropText(target, dropped, at);
    // Refusal is read from the row itself, which works only while no accepted drop leaves the text
    // as it was; a new row must keep to that.
    const bool refused = after == before;
    // A refused drop must be turned down already while it hovers, not just when released, so that
    // the source does not take it for delivered.
    QCOMPARE(outcome.offered, !refused);
    QCOMPARE(outcome.taken, !refused);
    QCOMPARE(target->text(), after);
    QVERIFY(window.field("first")->hasFocus());
  }

  void assistiveEdit_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("how");  // paste, insert at 1, replace all, value
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");  // unchanged when refused
    // Fixes the column order and the types once: a bare literal streamed into a row would not have
    // the QString type the columns declare.
    const auto row = [](const char *name, QString before, QString how, QString text,
                        QString after) { QTest::newRow(name) << before << how << text << after; };
    row("a paste of a cell: its first line", "", "paste", "540\n15", "540");
    row("a paste with spaces around", "", "paste", " 540 ", "540");
    row("a paste after a line end", "", "paste", "\r\n540\r\n", "540");
    row("a paste of letters: refused", "", "paste", "abc", "");
    // Inserting "4" at position 1 of "50" gives "540", so the digits on both sides have to
    // survive.
    row("an insertion into digits", "50", "insert at 1", "4", "540");
    row("an insertion of a letter: refused", "50", "insert at 1", "O", "50");
    row("new contents: a cell", "15", "replace all", " 540\r\n600", "540");
    row("new contents: nothing empties", "540", "replace all", "", "");
    // Blank contents count as empty here, because replacing everything with nothing is a valid way
    // to clear a measurement; a blank drop, by contrast, is refused.
    row("new contents: blank empties", "540", "replace all", " \n", "");
    row("new value: a cell", "15", "value", "20\n", "20");
    row("new value with a letter O: refused", "15", "value", "2O", "15");
  }

  // A screen reader or a dictation tool edits a measurement through its
  // accessible interface, not the keyboard: what it puts there follows the
  // rule a paste follows, and, as with a drop, which moves no focus either,
  // a measurement takes only digits.
  void assistiveEdit() {
    QFETCH(QString, before);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, after);
    FieldsWindow window;
    QVERIFY(showActive(window));
    window.field("first")->setFocus();
    EntryField *measurement = window.field("second");
    measurement->setMeasurementRule(IsDigits);
    measurement->setText(before);
    // Qt keeps the interface in its own cache and owns it, so the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(measurement);
    QVERIFY(accessible->state().editable);
    QVERIFY(!accessible->state().readOnly);
    QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();
    QVERIFY(editable);
    if (how == "paste") {
      // AT-SPI's paste inserts the clipboard's text through this interface.
      QGuiApplication::clipboard()->setText(text);
      editable->insertText(0, QGuiApplication::clipboard()->text());
    } else if (how == "insert at 1") {
      editable->insertText(1, text);
    } else if (how == "replace all") {
      // The end offset is exclusive, so 0 to the length covers the whole old text; the interface
      // takes int, hence the cast from qsizetype.
      editable->replaceText(0, static_cast<int>(before.size()), text);
    } else {
      accessible->setText(QAccessible::Value, text);
    }
    QCOMPARE(measurement->text(), after);
    // Read back through the accessible side too, so that a screen reader is shown to get the same
    // text as the screen.
    QCOMPARE(accessible->text(QAccessible::Value), after);
    QVERIFY(window.field("first")->hasFocus());
  }

  // Read-only, a measurement offers assistive technology no way to change
  // it; editable again, it follows the paste rule again.
  void assistiveEditFollowsReadOnly() {
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *measurement = window.field("second");
    measurement->setMeasurementRule(IsDigits);
    measurement->setText("15");
    tensival::SetFieldReadOnly(measurement, true);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(measurement);
    QVERIFY(accessible->state().readOnly);
    QCOMPARE(accessible->editableTextInterface(), nullptr);
    // Setting the value does not go through the editable text interface, so the null above does
    // not cover it and it is tried separately.
    accessible->setText(QAccessible::Value, "20");
    QCOMPARE(measurement->text(), "15");
    tensival::SetFieldReadOnly(measurement, false);
    // Asked for again after the switch, so the test does not depend on the earlier pointer still
    // being valid.
    accessible = QAccessible::queryAccessibleInterface(measurement);
    QVERIFY(accessible->editableTextInterface());
    // The space and the line feed are dropped and "0" goes in after "15", giving "150".
    accessible->editableTextInterface()->insertText(2, " 0\n");
    QCOMPARE(measurement->text(), "150");
  }

  void readOnlyFieldTakesNoDropAndNoPaste() {
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *field = window.field("first");
    field->setReadOnly(true);
    const DropOutcome outcome = dropText(field, QStringLiteral("9"), QPoint(2, 5));
    QVERIFY(!outcome.offered && !outcome.taken);
    field->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    press(Qt::Key_V, Qt::ControlModifier);
    // Selecting everything first gives the cut and the typed 9 the most to destroy: either one
    // getting through would lose the word "first".
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    type("9");
    QCOMPARE(field->text(), "first");
  }

  // Moving to a field to start over checks nothing on the way, however the
  // field being left was reached; later exits are checked again.
  void focusAfreshLeavesWithoutAnExit() {
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *first = window.field("first");
    EntryField *third = window.field("third");
    // Focused before the counters exist, so that only the move made by focusAfresh can be counted.
    third->setFocus();
    Exits thirdExits(window, third);
    Exits firstExits(window, first);
    window.tracker()->focusAfresh(first);
    QVERIFY(first->hasFocus());
    QCOMPARE(first->selectedText(), "first");
    QCOMPARE(thirdExits.count(), 0);
    // No focus moves this time, so nothing uses up a skipped exit; if the skip were left pending,
    // the Return below would go unchecked and the count would stay 0.
    window.tracker()->focusAfresh(first);  // already there: its own exit still comes
    press(Qt::Key_Return);
    QCOMPARE(firstExits.count(), 1);
  }

  void typedSpaceStaysInAMeasurement() {
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *field = window.field("first");
    field->setMeasurementRule(IsDigits);
    field->setFocus();
    // The typed text replaces the field's name. Trimming belongs to pastes and drops; typed spaces
    // stay and are left to the check made on leaving the field.
    field->selectAll();
    type(" 540 ");
    QCOMPARE(field->text(), " 540 ");
  }

  // With no parent window there is neither a tracker nor another field to go to; the keys must
  // change neither the text nor the focus, and must not crash.
  void fieldWithoutWindowSwallowsEnter() {
    EntryField alone;
    alone.setText("42");
    QVERIFY(showActive(alone));
    QTest::keyClick(&alone, Qt::Key_Return);
    QTest::keyClick(&alone, Qt::Key_Down);
    QCOMPARE(alone.text(), "42");
    QVERIFY(alone.hasFocus());
  }

  void altWithACharacter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");
    QTest::newRow("Alt+T types nothing") << int(Qt::Key_T) << "t" << int(Qt::AltModifier) << "540";
    QTest::newRow("Alt+Shift+5 types nothing")
        << int(Qt::Key_5) << "%" << int(Qt::AltModifier | Qt::ShiftModifier) << "540";
    // Windows reports AltGr as Ctrl and Alt together, so a test for Alt alone must let this pair
    // through or characters such as the euro sign could not be typed.
    QTest::newRow("AltGr as Windows reports it (Ctrl+Alt) types")
        << int(Qt::Key_E) << "€" << int(Qt::ControlModifier | Qt::AltModifier) << "540€";
    QTest::newRow("a plain letter types") << int(Qt::Key_T) << "t" << 0 << "540t";
  }

  void altWithACharacter() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *first = window.field("first");
    first->setFocus();
    // Setting the text leaves the cursor at its end, so a character that does get typed follows
    // "540".
    first->setText("540");
    // The text is given explicitly along with the modifiers, so the event carries a character even
    // with Alt held, which is the case that must be ignored.
    QTest::sendKeyEvent(QTest::Press, first, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QTest::sendKeyEvent(QTest::Release, first, Qt::Key(key), text,
                        Qt::KeyboardModifiers(modifiers));
    QCOMPARE(first->text(), result);
  }

  void visitOfTheMenuBar_data() {
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("then a click on another field: the exit") << false;
    QTest::newRow("back to the field (Escape, Alt again): no exit until Enter") << true;
  }

  // Going to the menu bar must not count as leaving the field, yet the exit may not be lost: it
  // comes when another field takes the focus. Both rows therefore end with exactly one exit,
  // neither none nor two.
  void visitOfTheMenuBar() {
    QFETCH(bool, comesBack);
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *first = window.field("first");
    Exits exits(window, first);
    first->setFocus();
    // Alt lends the focus to the menu bar, as styles that walk it do.
    window.menuBar()->setFocus(Qt::MenuBarFocusReason);
    QCOMPARE(exits.count(), 0);
    if (comesBack) {
      // Coming back to the same field settles the visit without an exit; the Return that follows
      // is an ordinary one and gives the single exit expected.
      first->setFocus(Qt::MenuBarFocusReason);
      QCOMPARE(exits.count(), 0);
      press(Qt::Key_Return);
    } else {
      QTest::mouseClick(window.field("third"), Qt::LeftButton);
      QVERIFY(window.field("third")->hasFocus());
    }
    QCOMPARE(exits.count(), 1);
  }

  void hasNoLengthLimit() {
    EntryField field;
    // QLineEdit stops at 32767 characters by default, so 100,000 would come back cut short if that
    // limit still applied.
    const QString text(100'000, u'7');
    field.setText(text);
    QCOMPARE(field.text(), text);
  }

  void exitFiresOnlyForAnotherControlOfTheWindow() {
    // The test needs a window to become active again after another one took over, so it is skipped
    // where that cannot be had.
    SKIP_UNLESS_WINDOWS_COME_BACK();
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *first = window.field("first");
    Exits exits(window, first);

    first->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(exits.count(), 1);

    first->setFocus();
    QTest::mouseClick(window.field("third"), Qt::LeftButton);
    QVERIFY(window.field("third")->hasFocus());
    // The count adds up over the test: 1 after Return, 2 after this click, and still 2 once the
    // other window has come and gone.
    QCOMPARE(exits.count(), 2);

    first->setFocus();
    // Another window whose field takes the focus, as the user's next program.
    QLineEdit other;
    other.setFocus();
    QVERIFY(showActive(other));
    QVERIFY(other.hasFocus());
    QCOMPARE(exits.count(), 2);  // the window lost the focus: no exit
    QVERIFY(showActive(window));
    QVERIFY(first->hasFocus());
    // Getting the focus back with the window is not an exit either, so the field is checked only
    // when the user really moves on.
    QCOMPARE(exits.count(), 2);
  }

  void handlerThatTakesTheFocusBackKeepsIt() {
    FieldsWindow window;
    QVERIFY(showActive(window));
    EntryField *first = window.field("first");
    EntryField *second = window.field("second");
    Exits secondExits(window, second);
    // Stands in for a window that refuses a value and keeps the user in the field. Passing the
    // field as context ends the connection with it.
    connect(window.tracker(), &FocusTracker::fieldLeft, first, [first](EntryField *left) {
      if (left == first) first->setFocus();
    });
    first->setFocus();
    press(Qt::Key_Return);
    QVERIFY(first->hasFocus());
    // A second attempt, with another key, shows that the refusal holds each time and not just
    // once.
    press(Qt::Key_Down);
    QVERIFY(first->hasFocus());
    // The field skipped over never had the focus, so it has nothing to check.
    QCOMPARE(secondExits.count(), 0);
  }

  void keyboardSelectsTheWholeTextAndAClickDoesNot() {
    FieldsWindow window;
    QVERIFY(showActive(window));
    window.field("first")->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(window.field("second")->selectedText(), "second");
    press(Qt::Key_Up);
    QCOMPARE(window.field("first")->selectedText(), "first");
    press(Qt::Key_Tab);
    QCOMPARE(window.field("second")->selectedText(), "second");
    // A click puts the cursor where the user pointed; selecting the whole text would make the next
    // key wipe the value the user meant to correct.
    QTest::mouseClick(window.field("third"), Qt::LeftButton, {}, QPoint(2, 5));
    QVERIFY(window.field("third")->hasFocus());
    QCOMPARE(window.field("third")->selectedText(), QString());
  }

  void firstActivationSelectsButReturningDoesNot() {
    SKIP_UNLESS_WINDOWS_COME_BACK();
    FieldsWindow window;
    // Set before the window is shown, so the field receives the focus through the activation
    // itself.
    window.field("second")->setFocus();
    QVERIFY(showActive(window));
    QCOMPARE(window.field("second")->selectedText(), "second");
    // Cleared so that a selection made anew on the return would be noticed; without this the old
    // one could not be told from it.
    window.field("second")->deselect();
    // Another window whose field takes the focus, as the user's next program.
    QLineEdit other;
    other.setFocus();
    QVERIFY(showActive(other));
    QVERIFY(other.hasFocus());
    QVERIFY(showActive(window));
    QVERIFY(window.field("second")->hasFocus());
    QCOMPARE(window.field("second")->selectedText(), QString());
  }
};

// The class is declared with Q_OBJECT in a .cpp, so its moc output has to be included here, after
// the class, or the program does not link.
QTEST_MAIN(TestEntryField)
#include "tst_entryfield.moc"
