#include "ui/EntryField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <limits>

namespace tensival {

namespace {

// Set on a window once it has taken the focus the first time.
constexpr char kActivatedProperty[] = "tensivalActivated";

}  // namespace

EntryField::EntryField(QWidget *parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget *, QWidget *now) { followLentFocus(now); });
}

void EntryField::keyPressEvent(QKeyEvent *event) {
  if (event->matches(QKeySequence::Paste)) {
    pasteFrom(QClipboard::Clipboard);
    event->accept();
    return;
  }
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
      break;
  }
#ifndef Q_OS_MACOS
  // Alt with a letter is a command, as in the platform's plain fields: a
  // stray letter would spoil a measurement or a formula. AltGr, which
  // Windows reports as Ctrl+Alt, still types; macOS types with Option.
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
      !event->text().isEmpty() && event->text().front().isPrint()) {
    event->ignore();
    return;
  }
#endif
  QLineEdit::keyPressEvent(event);
}

void EntryField::focusInEvent(QFocusEvent *event) {
  QLineEdit::focusInEvent(event);
  hasEntered_ = true;
  lent_ = false;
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

void EntryField::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  // The menu bar borrows the focus while Alt walks it, and a menu while it
  // is open: that is not leaving the field yet.
  if (event->reason() == Qt::MenuBarFocusReason || event->reason() == Qt::PopupFocusReason) {
    lent_ = lent_ || hasEntered_;
    return;
  }
  // Qt has already made the new widget the focus widget. A field that never
  // really had the focus (one that an exit handler skipped over by taking the
  // focus back) has nothing to check.
  const QWidget *next = QApplication::focusWidget();
  const bool entered = hasEntered_;
  hasEntered_ = false;
  if (entered && next != nullptr && next != this && next->window() == window()) emit exited();
}

void EntryField::followLentFocus(QWidget *now) {
  // Leaving the window, or walking the menu bar, decides nothing yet; coming
  // back to this field is handled as it gets the focus.
  if (!lent_ || now == nullptr || now == this || now->window() != window() ||
      qobject_cast<QMenuBar *>(now) != nullptr) {
    return;
  }
  lent_ = false;
  hasEntered_ = false;
  emit exited();
}

void EntryField::contextMenuEvent(QContextMenuEvent *event) {
  // The menu's "Coller" pastes as Ctrl+V does.
  QMenu *menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Qt names the command only by its text, translated as the menu shows it.
  // Held apart so that lupdate leaves Qt's own text to Qt's translations.
  static constexpr const char *kQtPasteText = "&Paste";
  const QString pasteText = QCoreApplication::translate("QLineEdit", kQtPasteText);
  for (QAction *paste : menu->actions()) {
    if (paste->text().section(u'\t', 0, 0) != pasteText) continue;
    paste->setObjectName(QStringLiteral("edit-paste"));
    disconnect(paste, nullptr, this, nullptr);
    connect(paste, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
  }
  menu->popup(event->globalPos());
}

void EntryField::mouseReleaseEvent(QMouseEvent *event) {
  // The middle button pastes the selection where the system has one.
  if (event->button() == Qt::MiddleButton && !isReadOnly() &&
      QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    pasteFrom(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void EntryField::pasteFrom(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  // A spreadsheet cell comes with its line end, and a field holds one line.
  QString text = QGuiApplication::clipboard()->text(mode);
  const qsizetype lineEnd =
      text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
  if (lineEnd >= 0) text.truncate(lineEnd);
  if (trimsPastes_) text = text.trimmed();
  insert(text);
}

}  // namespace tensival
