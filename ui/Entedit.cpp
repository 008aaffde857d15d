#include "ui/Entedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <limits>

namespace {

// Set on a window once it has taken the focus the first time.
constexpr char kActivatedProperty[] = "tensivalActivated";

}  // namespace

TEnterEdit::TEnterEdit(QWidget *parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
}

void TEnterEdit::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // A field that is a window of its own has nowhere to go.
      if (!isWindow()) focusNextPrevChild(event->key() != Qt::Key_Up);
      event->accept();
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

void TEnterEdit::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  hasEntered_ = true;
  // Typing after Enter or Tab replaces the content; a click places the
  // cursor; coming back to the window leaves the selection alone, except the
  // very first time the window takes the focus.
  bool select = event->reason() == Qt::TabFocusReason ||
                event->reason() == Qt::BacktabFocusReason ||
                event->reason() == Qt::ShortcutFocusReason;
  if (event->reason() == Qt::ActiveWindowFocusReason &&
      !window()->property(kActivatedProperty).toBool()) {
    select = true;
  }
  window()->setProperty(kActivatedProperty, true);
  if (select) selectAll();
}

void TEnterEdit::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  // Qt has already made the new widget the focus widget. A field that never
  // really had the focus (one that an exit handler skipped over by taking the
  // focus back) has nothing to check. The menu bar borrows the focus while
  // Alt walks it, and that is not leaving the field either.
  const QWidget *next = QApplication::focusWidget();
  const bool entered = hasEntered_;
  hasEntered_ = false;
  if (entered && event->reason() != Qt::MenuBarFocusReason && next != nullptr && next != this &&
      next->window() == window()) {
    emit exited();
  }
}
