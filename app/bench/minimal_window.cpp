// The yardstick for the program's start-up: the least a Qt Widgets program
// does to show a window with a menu and a label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "first_paint.h"

int main(int argc, char *argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("&Menu"));
  window.setCentralWidget(new QLabel(QStringLiteral("Tensival")));
  QuitAfterFirstPaint quit(window, argc, argv);
  window.show();
  return QApplication::exec();
}
