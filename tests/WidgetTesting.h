// What the window tests share: keys go where the focus is, as a user's do.
#ifndef TENSIVAL_TESTS_WIDGETTESTING_H_
#define TENSIVAL_TESTS_WIDGETTESTING_H_

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QtTest>

inline QWidget *focused() { return QApplication::focusWidget(); }

inline void type(const QString &text) { QTest::keyClicks(focused(), text); }

inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(focused(), key, modifiers);
}

// Delivers what a window left for once the focus change under way is over
// (a result's number, a line read aloud), as the event loop does before
// the user can see or hear anything.
inline void settle() { QCoreApplication::sendPostedEvents(); }

// Whether `label` shows the whole of its text, an "&" marking a letter: on
// its one line, or, word-wrapped, in as many lines as its height holds.
inline bool showsWholeText(const QLabel &label) {
  const QString text = QString(label.text()).remove(u'&');
  const QFontMetrics metrics(label.font());
  const QRect area = label.contentsRect();
  if (!label.wordWrap()) return metrics.horizontalAdvance(text) <= area.width();
  const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), 0), Qt::TextWordWrap, text);
  return needed.width() <= area.width() && needed.height() <= area.height();
}

// Shows `window` and makes it the active window; returns whether it became so.
inline bool showActive(QWidget &window) {
  window.show();
  window.activateWindow();
  return QTest::qWaitFor([&window] { return window.isActiveWindow(); });
}

// What became of text dragged from another program over a widget.
struct DropOutcome {
  bool offered;  // the widget showed, as the pointer moved over it, that it takes the text
  bool taken;    // the widget took the text when it was dropped
};

// Drags `text` from another program over `target` and drops it at `at`, in
// the target's coordinates: the focus stays where it was, as with a real drop.
inline DropOutcome dropText(QWidget *target, const QString &text, QPoint at) {
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // Sent even when refused above: the drop itself must be refused as well.
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return {enter.isAccepted(), drop.isAccepted()};
}

// Whether the platform gives the activation back to a window that lost it to
// another. Qt's minimal platform, which the tests use under Wine, does not:
// tests of a window coming back skip there and run everywhere else.
inline bool windowsComeBack() {
  static const bool comeBack = [] {
    QWidget first;
    QWidget second;
    return showActive(first) && showActive(second) && showActive(first);
  }();
  return comeBack;
}

#define SKIP_UNLESS_WINDOWS_COME_BACK()                                                 \
  do {                                                                                  \
    if (!windowsComeBack()) QSKIP("this platform gives no window its activation back"); \
  } while (false)

#endif  // TENSIVAL_TESTS_WIDGETTESTING_H_
