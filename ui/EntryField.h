// EntryField, the text field of every window: a line edit that the user walks
// with Enter and the arrow keys, and that tells its window when the focus
// leaves it for another control of that window.
#ifndef TENSIVAL_UI_ENTRYFIELD_H_
#define TENSIVAL_UI_ENTRYFIELD_H_

#include <QClipboard>
#include <QLineEdit>
#include <functional>
#include <optional>
#include <utility>

namespace tensival {

class EntryField : public QLineEdit {
  Q_OBJECT

 public:
  // A field with no length limit.
  explicit EntryField(QWidget *parent = nullptr);

  // What a measurement's text must be: the window's rule for the field.
  using MeasurementRule = std::function<bool(const QString &text)>;

  // Makes the field hold a measurement whose text `rule` accepts. Text
  // pasted or dropped into a measurement loses the white space around it, as
  // a number copied from a spreadsheet cell or a document needs, and a drop
  // is taken only when `rule` accepts the text the field then holds: a drop
  // does not move the focus, so no exit check would see it. Into any field,
  // pasted and dropped text keeps only its first line that is not blank, as
  // a field holds one line.
  // Example: after setMeasurementRule(IsDigits), dropping "54O" changes
  //     nothing.
  void setMeasurementRule(MeasurementRule rule) { measurementRule_ = std::move(rule); }

  // Gives this field the focus with its whole text selected, as for a fresh
  // start, and has no field of the window emit exited() on the way: nothing
  // was finished in the field being left, so there is nothing to check.
  // Example: after a new patient, rightPachymetry->focusAfresh().
  void focusAfresh();

 signals:
  // The focus moved from this field to another control of its window, by
  // Enter, an arrow key, Tab or a mouse click, also after a visit of the menu
  // bar (Alt, or a menu opened and cancelled). Never emitted when the window
  // itself loses the focus (a message box, another program). A handler may
  // give the focus back to the field.
  void exited();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

 private:
  void followLentFocus(QWidget *now);
  // Inserts the text of the clipboard's `mode` as a paste.
  void pasteFrom(QClipboard::Mode mode);
  // Returns `text` as a paste or a drop inserts it: its first line that is
  // not blank, trimmed in a measurement.
  QString asPasted(const QString &text) const;
  // Returns the text that `event` would drop, as pasted, or nothing when the
  // field does not take it.
  std::optional<QString> droppedText(const QDropEvent &event);

  // A selection, and where the cursor stands in it or in the text.
  struct Selection {
    int start;
    int length;
    int cursor;
  };
  // Puts back `selection`, the cursor at the end it stood at.
  void restore(const Selection &selection);

  bool hasEntered_ = false;
  // The menu bar or a menu borrowed the focus: the control of the window that
  // takes it next decides whether the field was left.
  bool lent_ = false;
  // The selection when the focus was lent, which Qt drops; given back with
  // the focus, so that typing after a look at a menu or at the formula
  // replaces what was selected, as it would have before.
  std::optional<Selection> lentSelection_;
  // Empty unless the field holds a measurement.
  MeasurementRule measurementRule_;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_ENTRYFIELD_H_
