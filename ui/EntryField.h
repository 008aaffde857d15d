// EntryField, the text field of every window: a line edit that the user walks
// with Enter and the arrow keys, and that tells its window when the focus
// leaves it for another control of that window.
#ifndef TENSIVAL_UI_ENTRYFIELD_H_
#define TENSIVAL_UI_ENTRYFIELD_H_

#include <QClipboard>
#include <QLineEdit>

namespace tensival {

class EntryField : public QLineEdit {
  Q_OBJECT

 public:
  // A field with no length limit.
  explicit EntryField(QWidget *parent = nullptr);

  // Whether the white space around pasted text is dropped, as a measurement
  // copied from a spreadsheet cell or a document needs. Either way a paste
  // keeps only its first line, as the platform's single-line fields do.
  void setTrimsPastes(bool trims) { trimsPastes_ = trims; }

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

 private:
  void followLentFocus(QWidget *now);
  // Inserts the text of the clipboard's `mode` as a paste: its first line,
  // trimmed when the field trims pastes.
  void pasteFrom(QClipboard::Mode mode);

  bool hasEntered_ = false;
  // The menu bar or a menu borrowed the focus: the control of the window that
  // takes it next decides whether the field was left.
  bool lent_ = false;
  bool trimsPastes_ = false;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_ENTRYFIELD_H_
