// FocusTracker: tells a window when the focus leaves one of its fields for
// another of its controls, the moment its checks and its calculation hang
// on, and gives each field the selection a user expects on the way in.
#ifndef TENSIVAL_UI_FOCUSTRACKER_H_
#define TENSIVAL_UI_FOCUSTRACKER_H_

#include <QHash>
#include <QObject>
#include <optional>

class QWidget;

namespace tensival {

class EntryField;

class FocusTracker : public QObject {
  Q_OBJECT

 public:
  // Follows the entry fields that `window` holds when it is made; belongs
  // to `window`.
  explicit FocusTracker(QWidget *window);

  // Gives `field` the focus with its whole text selected, as for a fresh
  // start, and reports no field left on the way: nothing was finished in the
  // field being left, so there is nothing to check.
  // Example: after a new patient, tracker->focusAfresh(rightPachymetry).
  void focusAfresh(EntryField *field);

 signals:
  // The focus moved from `field` to another control of the window, by
  // Enter, an arrow key, Tab or a mouse click, also after a visit of the
  // menu bar (Alt, or a menu opened and cancelled). Never emitted when the
  // window itself loses the focus (a dialog, a message box, another
  // program), nor for a field an earlier handler skipped over by taking the
  // focus back. A handler may give the focus back to the field.
  void fieldLeft(EntryField *field);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // A selection, and where the cursor stands in it or in the text.
  struct Selection {
    int start;
    int length;
    int cursor;
  };

  struct FieldState {
    // The field has had the focus since it last lost it to another control.
    bool entered = false;
    // The menu bar or a menu borrowed the focus from the field: the control
    // of the window that takes it next decides whether the field was left.
    bool lent = false;
    // The selection when the focus was lent, which Qt drops; given back with
    // the focus, so that typing after a look at a menu or at the formula
    // replaces what was selected, as it would have before.
    std::optional<Selection> lentSelection;
  };

  void focusIn(EntryField *field, Qt::FocusReason reason);
  void focusOut(EntryField *field, Qt::FocusReason reason);
  // The focus went to `now` while a field had lent it.
  void followLentFocus(QWidget *now);
  // After fieldLeft, as the focus went to `next`: tells assistive technology
  // again which widget has the focus, when a handler took it elsewhere.
  void announceFocusTakenBack(const QWidget *next);

  QWidget *window_;
  QHash<EntryField *, FieldState> fields_;
  // The window has had the focus once: the first time selects.
  bool activated_ = false;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_FOCUSTRACKER_H_
