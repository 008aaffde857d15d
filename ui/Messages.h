// The program's two message boxes: the plain message of a refused entry, and
// the report of an error that ends an action.
#ifndef TENSIVAL_UI_MESSAGES_H_
#define TENSIVAL_UI_MESSAGES_H_

#include <QString>
#include <exception>

class QWidget;

namespace tensival {

// Shows `message` modally in a box titled "Tensival", with no icon and one OK
// button, centred on the screen.
// Example: ShowMessage(" Caractère : interdit: Utilisez / pour diviser").
void ShowMessage(const QString &message);

// Returns `message` with "." appended when its last character sorts after
// ".", as an error report writes it; "" stays "".
// Example: ErrorReportText("Division par zéro") == "Division par zéro.", but
//     ErrorReportText("... pour 'Calc1'") is unchanged.
QString ErrorReportText(const QString &message);

// Shows `text` as an error report modally over `parent`: a box titled
// "Tensival" with the critical icon and one OK button. The program goes on.
// Example: ShowErrorReport(this, "Le rapport n'a pas pu être copié.").
void ShowErrorReport(QWidget *parent, const QString &text);

// Shows the error report of `error`: its message, in the user's language
// when it is a UserError, as ErrorReportText writes it.
void ShowErrorReport(QWidget *parent, const std::exception &error);

// Runs `action` and reports any exception it throws with ShowErrorReport,
// so that an error ends the action but never the program. Returns whether
// `action` completed.
// Example: ReportingErrors(this, [&] { store.Save(pieces); });
template <class Action>
bool ReportingErrors(QWidget *parent, Action &&action) {
  try {
    action();
    return true;
  } catch (const std::exception &error) {
    ShowErrorReport(parent, error);
    return false;
  }
}

}  // namespace tensival

#endif  // TENSIVAL_UI_MESSAGES_H_
