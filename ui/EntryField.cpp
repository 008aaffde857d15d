#include "ui/EntryField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <utility>

#include "ui/FieldAccessible.h"

namespace tensival {

EntryField::EntryField(QWidget *parent) : QLineEdit(parent) {
  setMaxLength(std::numeric_limits<int>::max());
}

void EntryField::setMeasurementRule(MeasurementRule rule) {
  measurementRule_ = std::move(rule);
  // Assistive technology's edits of a measurement follow the paste rule.
  RenewFieldAccessible(this);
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
  insert(asPasted(QGuiApplication::clipboard()->text(mode)));
}

QString EntryField::asPasted(const QString &text) const {
  // A spreadsheet cell comes with its line end, on Windows sometimes with
  // one before it too, and a field holds one line.
  static const QRegularExpression kLineEnd(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
  const QStringList lines = text.split(kLineEnd);
  const auto line = std::ranges::find_if(
      lines, [](const QString &candidate) { return !candidate.trimmed().isEmpty(); });
  if (line == lines.end()) return QString();
  return measurementRule_ ? line->trimmed() : *line;
}

bool EntryField::replaceAsPasted(int start, int end, const QString &text) {
  const std::optional<QString> taken = takenText(text, start, end);
  if (!taken) return false;
  if (taken->isEmpty() && start == end) return true;
  // As a paste over a selection: one step to undo, and the text's change
  // announced to the window as an edit.
  setSelection(start, end - start);
  insert(*taken);
  return true;
}

std::optional<QString> EntryField::takenText(const QString &text, int start, int end) const {
  if (isReadOnly() || start < 0 || start > end || end > this->text().size()) return std::nullopt;
  const QString pasted = asPasted(text);
  if (measurementRule_ && !pasted.isEmpty() &&
      !measurementRule_(QString(this->text()).replace(start, end - start, pasted))) {
    return std::nullopt;
  }
  return pasted;
}

std::optional<QString> EntryField::droppedText(const QDropEvent &event) {
  if (!event.mimeData()->hasText()) return std::nullopt;
  const int at = cursorPositionAt(event.position().toPoint());
  const std::optional<QString> text = takenText(event.mimeData()->text(), at, at);
  if (!text || text->isEmpty()) return std::nullopt;
  return text;
}

// Refused as the pointer comes and moves, so that the pointer shows it is.
void EntryField::dragEnterEvent(QDragEnterEvent *event) {
  if (!droppedText(*event)) return event->ignore();
  QLineEdit::dragEnterEvent(event);
}

void EntryField::dragMoveEvent(QDragMoveEvent *event) {
  if (!droppedText(*event)) return event->ignore();
  QLineEdit::dragMoveEvent(event);
}

void EntryField::dropEvent(QDropEvent *event) {
  const std::optional<QString> text = droppedText(*event);
  if (!text) {
    event->ignore();
    return;
  }
  // QLineEdit places and selects the dropped text; it is handed the text as
  // a paste inserts it.
  QMimeData pasted;
  pasted.setText(*text);
  QDropEvent asPaste(event->position(), event->possibleActions(), &pasted, event->buttons(),
                     event->modifiers());
  asPaste.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&asPaste);
  event->setDropAction(asPaste.dropAction());
  event->setAccepted(asPaste.isAccepted());
}

}  // namespace tensival
