// The program's message boxes, all through one owner: the plain message of a
// refused entry, and the report of an error that ends an action. At most one
// box is open at any time: a message that comes while one is open is shown
// once it is answered, so that none is lost and none is hidden under
// another.
#ifndef TENSIVAL_UI_MESSAGES_H_
#define TENSIVAL_UI_MESSAGES_H_

#include <QMessageBox>
#include <QString>
#include <deque>
#include <exception>

class QWidget;

namespace tensival {

// Returns `message` with "." appended when its last character sorts after
// ".", as an error report writes it; "" stays "".
// Example: ErrorReportText("Division par zéro") == "Division par zéro.", but
//     ErrorReportText("... pour 'Calc1'") is unchanged.
QString ErrorReportText(const QString &message);

class Messages {
 public:
  // Error reports are shown over `window`, the main window, once it is on
  // screen; plain messages are centred on the screen.
  explicit Messages(QWidget *window) : window_(window) {}

  // Shows `message` modally in a box titled "Tensival", with no icon and one
  // OK button; returns once it and the messages that came meanwhile are
  // answered. While a box is open it returns at once, and `message` is
  // shown after that box, unless the same text is open or waiting already.
  // Example: messages.inform(" Caractère : interdit: Utilisez / pour diviser").
  void inform(const QString &message);

  // Shows `text` as an error report, as inform() does but with the critical
  // icon. The program goes on.
  // Example: messages.reportError("Le rapport n'a pas pu être copié.").
  void reportError(const QString &text);

  // Reports `error`: its message, in the user's language when it is a
  // UserError, as ErrorReportText writes it.
  void reportError(const std::exception &error);

  // Runs `action` and reports any exception it throws with reportError, so
  // that an error ends the action but never the program. Returns whether
  // `action` completed.
  // Example: messages.reportingErrors([&] { store.Save(pieces); });
  template <class Action>
  bool reportingErrors(Action &&action) {
    try {
      action();
      return true;
    } catch (const std::exception &error) {
      reportError(error);
      return false;
    }
  }

 private:
  struct Box {
    QMessageBox::Icon icon;
    QString text;
  };

  void show(Box box);
  bool isOpenOrWaiting(const Box &box) const;

  QWidget *const window_;
  // The box open, first, then those waiting for it to be answered.
  std::deque<Box> boxes_;
};

}  // namespace tensival

#endif  // TENSIVAL_UI_MESSAGES_H_
