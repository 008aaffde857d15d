// EntryField, the text field of every window: a line edit that the user walks
// with Enter and the arrow keys, that pastes a spreadsheet cell as its value
// and refuses a drop its rule refuses. When the focus leaves it is the
// window's FocusTracker's to tell.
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
  void setMeasurementRule(MeasurementRule rule);

  // True when the field holds a measurement (setMeasurementRule).
  bool holdsMeasurement() const { return static_cast<bool>(measurementRule_); }

  // Puts `text` in place of the characters from `start` to `end` as a paste
  // puts it, for assistive technology that edits the field without the
  // keyboard, and returns whether it did: text that is blank once pasted
  // deletes them. Such an edit moves no focus, so no exit check sees it:
  // like a drop, a measurement takes it only when its rule accepts the text
  // the field then holds; a deletion is always taken. Fails, changing
  // nothing, on a read-only field or a range outside the text.
  // Example: over "15", replaceAsPasted(0, 2, " 540\r\n600") leaves "540";
  //     replaceAsPasted(0, 2, "2O") returns false.
  bool replaceAsPasted(int start, int end, const QString &text);

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

 private:
  // Inserts the text of the clipboard's `mode` as a paste.
  void pasteFrom(QClipboard::Mode mode);
  // Returns `text` as a paste or a drop inserts it: its first line that is
  // not blank, trimmed in a measurement.
  QString asPasted(const QString &text) const;
  // Returns `text` as a paste puts it in place of the characters from
  // `start` to `end`, or nothing when the field does not take it there.
  std::optional<QString> takenText(const QString &text, int start, int end) const;
  // Returns the text that `event` would drop, as pasted, or nothing when the
  // field does not take it.
  std::optional<QString> droppedText(const QDropEvent &event);

  // Empty unless the field holds a measurement.
  MeasurementRule measurementRule_;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_ENTRYFIELD_H_
