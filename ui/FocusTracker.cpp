#include "ui/FocusTracker.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QMenuBar>
#include <utility>

#include "ui/EntryField.h"

namespace tensival {

FocusTracker::FocusTracker(QWidget *window) : QObject(window), window_(window) {
  setObjectName(QStringLiteral("focusTracker"));
  for (EntryField *field : window->findChildren<EntryField *>()) {
    if (field->window() != window) continue;  // a dialog's, which is a window of its own
    fields_.insert(field, FieldState{});
    field->installEventFilter(this);
    // A selection of another text means nothing.
    connect(field, &QLineEdit::textChanged, this,
            [this, field] { fields_[field].lentSelection.reset(); });
    connect(field, &QObject::destroyed, this, [this, field] { fields_.remove(field); });
  }
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget *, QWidget *now) { followLentFocus(now); });
}

bool FocusTracker::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
  auto *field = static_cast<EntryField *>(watched);
  const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
  const bool lending = event->type() == QEvent::FocusOut &&
                       (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason);
  // Before QLineEdit drops the selection for the menu bar.
  if (lending) {
    fields_[field].lentSelection =
        Selection{field->selectionStart(), field->selectionLength(), field->cursorPosition()};
  }
  // The field handles the event first, as it would without the tracker: a
  // handler that takes the focus back must find the field done with it.
  static_cast<QObject *>(field)->event(event);
  if (event->type() == QEvent::FocusIn) {
    focusIn(field, reason);
  } else {
    focusOut(field, reason);
  }
  return true;
}

void FocusTracker::focusIn(EntryField *field, Qt::FocusReason reason) {
  FieldState &state = fields_[field];
  state.entered = true;
  state.lent = false;
  const std::optional<Selection> lent = std::exchange(state.lentSelection, std::nullopt);
  if (lent && (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason ||
               reason == Qt::ActiveWindowFocusReason)) {
    if (lent->length <= 0) {
      field->setCursorPosition(lent->cursor);
    } else if (lent->cursor == lent->start) {
      field->setSelection(lent->start + lent->length, -lent->length);
    } else {
      field->setSelection(lent->start, lent->length);
    }
    return;
  }
  // Typing after Enter or Tab replaces the content; a click places the
  // cursor; coming back to the window (after a dialog, another program)
  // leaves the selection alone, except the very first time the window takes
  // the focus.
  bool select = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason;
  if (reason == Qt::ActiveWindowFocusReason && !activated_) select = true;
  activated_ = true;
  if (select) field->selectAll();
}

void FocusTracker::focusOut(EntryField *field, Qt::FocusReason reason) {
  FieldState &state = fields_[field];
  // The menu bar borrows the focus while Alt walks it, and a menu while it
  // is open: that is not leaving the field yet.
  if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason) {
    state.lent = state.lent || state.entered;
    return;
  }
  // Qt has already made the new widget the focus widget. A field that never
  // really had the focus (one that an exit handler skipped over by taking the
  // focus back) has nothing to check.
  const QWidget *next = QApplication::focusWidget();
  const bool entered = std::exchange(state.entered, false);
  if (entered && next != nullptr && next != field && next->window() == window_) {
    emit fieldLeft(field);
    announceFocusTakenBack(next);
  }
}

void FocusTracker::announceFocusTakenBack(const QWidget *next) {
  // A handler that took the focus elsewhere (back into a refused field) did
  // so while Qt was still giving it to `next`, and Qt announces `next` to
  // assistive technology once that is done: a screen reader would read the
  // next field while the keyboard types into the refused one. Announced
  // again once all that is over, the field the keyboard is in is read, with
  // the mark that says why.
  QWidget *now = QApplication::focusWidget();
  if (now == nullptr || now == next) return;
  QMetaObject::invokeMethod(
      now,
      [now] {
        if (!now->hasFocus()) return;
        QAccessibleEvent focused(now, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
      },
      Qt::QueuedConnection);
}

void FocusTracker::followLentFocus(QWidget *now) {
  // Leaving the window, or walking the menu bar, decides nothing yet; coming
  // back to the field that lent the focus is handled as it gets it.
  if (now == nullptr || now->window() != window_ || qobject_cast<QMenuBar *>(now) != nullptr) {
    return;
  }
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    if (!it->lent || it.key() == now) continue;
    it->lent = false;
    it->lentSelection.reset();
    it->entered = false;
    emit fieldLeft(it.key());
    announceFocusTakenBack(now);
  }
}

void FocusTracker::focusAfresh(EntryField *field) {
  for (auto it = fields_.begin(); it != fields_.end(); ++it) {
    it->lentSelection.reset();
    if (it.key() == field) continue;
    it->entered = false;
    it->lent = false;
  }
  field->setFocus(Qt::OtherFocusReason);
  field->selectAll();
}

}  // namespace tensival
