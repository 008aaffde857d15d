// For start-up benchmarks: ends the event loop once a window has been shown
// and painted for the first time, unless the probe was started with
// --hold: then the window stays until it is ended, to be looked at.
#ifndef TENSIVAL_APP_BENCH_FIRST_PAINT_H_
#define TENSIVAL_APP_BENCH_FIRST_PAINT_H_

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <string_view>

class QuitAfterFirstPaint : public QObject {
 public:
  // Watches `window`, which must outlive this object, unless the program's
  // arguments (`argc`, `argv`) hold "--hold".
  QuitAfterFirstPaint(QWidget &window, int argc, char *argv[]) : QObject(&window) {
    for (int i = 1; i < argc; ++i) {
      if (std::string_view(argv[i]) == "--hold") return;
    }
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Quit on the next turn of the loop, once the painting is on screen.
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }
};

#endif  // TENSIVAL_APP_BENCH_FIRST_PAINT_H_
