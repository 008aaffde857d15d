// The yardstick for what the program does behind its window: the same
// window, built and drawn by the same code, with the formula's caption as
// it shows at a first start, and nothing behind it (no formula layers,
// settings, translations, focus handling, hints or accessibility of its
// own).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "calc/correction.h"
#include "first_paint.h"
#include "ui/MainWindowView.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  const tensival::MainWindowView view = tensival::BuildMainWindowView(window);
  tensival::ShowFormulaCaption(
      view.formulaCaption,
      QString::fromStdString(tensival::French(tensival::FormulaCaption(tensival::DefaultFormula))));
  QuitAfterFirstPaint quit(window, argc, argv);
  window.show();
  return QApplication::exec();
}
