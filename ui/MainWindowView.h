// The main window's look, with nothing behind it: its controls at their
// designed places, the red captions, the menus and the icon. MainWindow
// builds itself on it, and the start-up benchmark draws it alone to tell
// what the window costs from what the program does behind it.
#ifndef TENSIVAL_UI_MAINWINDOWVIEW_H_
#define TENSIVAL_UI_MAINWINDOWVIEW_H_

class QAction;
class QLabel;
class QMainWindow;
class QString;
class QWidget;

namespace tensival {

class StatusLine;

// What the program wires to the look.
struct MainWindowView {
  QWidget *client;
  QLabel *formulaCaption;
  StatusLine *hintLine;
  StatusLine *copyStatus;
  QAction *newPatient;
  QAction *copyReport;
  QAction *editFormula;
  QAction *close;
  QAction *help;
};

// Builds the look into `window`: its title, icon and frame, the client area
// with every control as designed (the measurements at "0", the first one
// focused with its "0" selected, the results read-only, the lines under the
// formula hidden) and the menus with their shortcuts, none connected to
// anything. Texts are in French unless a translation is installed.
// Example: BuildMainWindowView(window).formulaCaption is the empty caption.
MainWindowView BuildMainWindowView(QMainWindow &window);

// Shows `caption` on the formula's `label`: centred when it fits, else its
// beginning, cut with "…"; a screen reader reads it whole.
// Example: ShowFormulaCaption(view.formulaCaption, "Toc réelle=...").
void ShowFormulaCaption(QLabel *label, const QString &caption);

}  // namespace tensival

#endif  // TENSIVAL_UI_MAINWINDOWVIEW_H_
