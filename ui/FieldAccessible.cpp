#include "ui/FieldAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/EntryField.h"

namespace tensival {

namespace {

QAccessibleInterface *FieldFactory(const QString &, QObject *object) {
  auto *field = qobject_cast<QLineEdit *>(object);
  if (field == nullptr) return nullptr;
  const auto *entry = qobject_cast<EntryField *>(field);
  if (field->isReadOnly() || (entry != nullptr && entry->holdsMeasurement())) {
    return new FieldAccessible(field);
  }
  return nullptr;
}

// The part of `field` where its text is drawn, as QLineEdit lays it out.
QRect TextArea(const QLineEdit &field) {
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
  constexpr int kLineEditMargin = 2;  // QLineEdit's own, on either side
  return field.style()
      ->subElementRect(QStyle::SE_LineEditContents, &option, &field)
      .marginsRemoved(field.textMargins())
      .adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

}  // namespace

FieldAccessible::FieldAccessible(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit *FieldAccessible::field() const { return static_cast<QLineEdit *>(widget()); }

bool FieldAccessible::editable() const { return !field()->isReadOnly(); }

void *FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
  if (type == QAccessible::EditableTextInterface && editable()) {
    return static_cast<QAccessibleEditableTextInterface *>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State FieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = !editable();
  state.editable = editable();
  state.selectableText = true;
  return state;
}

QString FieldAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return field()->text();
  return QAccessibleWidget::text(kind);
}

void FieldAccessible::setText(QAccessible::Text kind, const QString &text) {
  // A new value (Windows' UI Automation sets one) replaces the whole text.
  if (kind == QAccessible::Value) replaceText(0, characterCount(), text);
}

void FieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
  if (selectionIndex != 0 || !field()->hasSelectedText()) return;
  *startOffset = field()->selectionStart();
  *endOffset = field()->selectionEnd();
}

int FieldAccessible::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

void FieldAccessible::addSelection(int startOffset, int endOffset) {
  // A line edit holds one selection: a new one replaces it.
  setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) field()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const { return field()->cursorPosition(); }

void FieldAccessible::setCursorPosition(int position) { field()->setCursorPosition(position); }

QString FieldAccessible::text(int startOffset, int endOffset) const {
  return field()->text().mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const { return static_cast<int>(field()->text().size()); }

QRect FieldAccessible::characterRect(int offset) const {
  const QString text = field()->text();
  if (offset < 0 || offset >= text.size()) return {};
  // Results and measurements are short and never scrolled: each character
  // stands at the width of the text before it.
  const QFontMetrics metrics(field()->font());
  const QRect area = TextArea(*field());
  const QRect character(area.left() + metrics.horizontalAdvance(text.left(offset)),
                        area.top() + (area.height() - metrics.height()) / 2,
                        metrics.horizontalAdvance(text.at(offset)), metrics.height());
  return character.translated(field()->mapToGlobal(QPoint(0, 0)));
}

int FieldAccessible::offsetAtPoint(const QPoint &point) const {
  return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
  // Moving the cursor over the substring brings it into view.
  field()->setCursorPosition(endIndex);
  field()->setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int, int *startOffset, int *endOffset) const {
  // One run of text without attributes of its own.
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void FieldAccessible::insertText(int offset, const QString &text) {
  // AT-SPI's paste reads the clipboard and inserts its text here.
  replaceText(offset, offset, text);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString &text) {
  if (!editable()) return;
  if (auto *entry = qobject_cast<EntryField *>(field())) {
    entry->replaceAsPasted(startOffset, endOffset, text);
  }
}

void SetFieldReadOnly(QLineEdit *field, bool readOnly) {
  field->setReadOnly(readOnly);
  RenewFieldAccessible(field);
}

void RenewFieldAccessible(QLineEdit *field) {
  QAccessible::installFactory(FieldFactory);
  // Qt makes a field's interface as soon as the field announces a change,
  // its text or read-only state among them, whether or not a client
  // listens: the one made before goes, and the next request makes the
  // interface for the field as it is now.
  QAccessible::deleteAccessibleInterface(
      QAccessible::uniqueId(QAccessible::queryAccessibleInterface(field)));
}

}  // namespace tensival
