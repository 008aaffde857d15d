// Another program to drag text from, for the end-to-end checks: a small
// window titled "drag source" that starts dragging its text, with the copy
// action, as soon as the mouse button goes down in it, then prints what the
// target did with it ("copy", or "refused") and ends once the target has
// read the dropped text.
// Usage: drag_source TEXT

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace {

// The dragged text, which tells when a target reads it.
class DraggedText : public QMimeData {
 public:
  std::function<void()> onRead;

 protected:
  QVariant retrieveData(const QString &mimeType, QMetaType type) const override {
    if (onRead) onRead();
    return QMimeData::retrieveData(mimeType, type);
  }
};

class DragSource : public QWidget {
 public:
  explicit DragSource(const QString &text) : text_(text) {
    setWindowTitle(QStringLiteral("drag source"));
    resize(120, 60);
  }

 protected:
  void mousePressEvent(QMouseEvent *) override {
    auto *data = new DraggedText;
    data->setText(text_);
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    const Qt::DropAction action = drag->exec(Qt::CopyAction);
    std::puts(action == Qt::CopyAction ? "copy" : "refused");
    std::fflush(stdout);
    if (action != Qt::CopyAction) {
      QApplication::quit();
      return;
    }
    // On X the target reads a drop's text from the source after the drag
    // has ended here: the source must still be there to answer.
    data->onRead = [] { QTimer::singleShot(0, qApp, &QApplication::quit); };
    QTimer::singleShot(10'000, qApp, &QApplication::quit);
  }

 private:
  const QString text_;
};

}  // namespace

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: drag_source TEXT\n", stderr);
    return 2;
  }
  DragSource source(QString::fromLocal8Bit(argv[1]));
  source.show();
  return QApplication::exec();
}
