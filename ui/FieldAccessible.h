// What assistive technology sees of the fields that hold what the report
// records: a computed result, read-only, and a measurement, whose edits
// follow the rule a paste follows.
#ifndef TENSIVAL_UI_FIELDACCESSIBLE_H_
#define TENSIVAL_UI_FIELDACCESSIBLE_H_

#include <QAccessibleWidget>

class QLineEdit;

namespace tensival {

// A read-only line edit or a measurement field, as a screen reader or a
// dictation tool reaches it. Both offer their text, selection and
// description. A read-only field says so in its states and offers no
// editable-text interface: Qt's own interface for line edits offers editing
// to any client, read-only or not. A measurement offers one whose edits
// (an insertion, a replacement, a paste, a new value) take the text as a
// paste or a drop into the field takes it (EntryField::replaceAsPasted):
// Qt's own inserts a client's paste untouched, line breaks and all.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit FieldAccessible(QLineEdit *field);

  void *interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text kind, const QString &text) override;

  void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint &point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int *startOffset, int *endOffset) const override;

  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString &text) override;
  void replaceText(int startOffset, int endOffset, const QString &text) override;

 private:
  QLineEdit *field() const;
  // True when a client may edit the field.
  bool editable() const;
};

// Makes `field` read-only, or editable again, for the keyboard, the mouse
// and assistive technology alike: read-only, it is reached through a
// FieldAccessible; editable, through the interface of its kind.
// Example: SetFieldReadOnly(rightResult, true); then
//     QAccessible::queryAccessibleInterface(rightResult)->editableTextInterface() == nullptr.
void SetFieldReadOnly(QLineEdit *field, bool readOnly);

// Makes assistive technology reach `field` as it now is: the interface made
// for it before (a field read-only then, or not yet holding a measurement)
// goes, and the next request makes the one of its kind.
// Example: after field->setMeasurementRule(rule), RenewFieldAccessible(field)
//     makes QAccessible::queryAccessibleInterface(field) a FieldAccessible.
void RenewFieldAccessible(QLineEdit *field);

}  // namespace tensival

#endif  // TENSIVAL_UI_FIELDACCESSIBLE_H_
