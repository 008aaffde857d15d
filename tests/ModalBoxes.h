// Answers the message boxes that a test's actions open: records each box's
// title, text and icon, runs the test's steps for a box open if given, then
// clicks its OK button, so the modal loop returns.
// UnexpectedBoxes closes and records any box that opens while no ModalBoxes
// is there to answer it, so that a test fails instead of waiting forever.
#ifndef TENSIVAL_TESTS_MODALBOXES_H_
#define TENSIVAL_TESTS_MODALBOXES_H_

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <utility>

class ModalBoxes : public QObject {
 public:
  struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon;
  };

  // `whileOpen` runs inside the modal loop of each box, before it is
  // answered, as what happens while the user reads it.
  explicit ModalBoxes(std::function<void()> whileOpen = {}) : whileOpen_(std::move(whileOpen)) {
    ++answering();
    connect(&timer_, &QTimer::timeout, this, &ModalBoxes::Answer);
    timer_.start(5);
  }
  ~ModalBoxes() override { --answering(); }

  // How many ModalBoxes are answering boxes now.
  static int &answering() {
    static int count = 0;
    return count;
  }

  const QList<Box> &shown() const { return boxes_; }
  QStringList texts() const {
    QStringList texts;
    for (const Box &box : boxes_) texts << box.text;
    return texts;
  }

 private:
  void Answer() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || box == answered_) return;
    answered_ = box;
    boxes_.append({box->windowTitle(), box->text(), box->icon()});
    if (whileOpen_) whileOpen_();
    box->button(QMessageBox::Ok)->click();
  }

  std::function<void()> whileOpen_;
  QTimer timer_;
  QPointer<QMessageBox> answered_;
  QList<Box> boxes_;
};

// Set up in a test's init() and checked in its cleanup():
//   void init() { unexpectedBoxes_.emplace(); }
//   void cleanup() { QVERIFY2(unexpectedBoxes_->texts().isEmpty(), ...); }
class UnexpectedBoxes : public QObject {
 public:
  UnexpectedBoxes() { QApplication::instance()->installEventFilter(this); }

  // The texts of the boxes that opened with no ModalBoxes to answer them.
  const QStringList &texts() const { return texts_; }

  // texts() joined for a failure message.
  QByteArray report() const {
    return ("unexpected message box: " + texts_.join(QStringLiteral(" | "))).toUtf8();
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    auto *box = qobject_cast<QMessageBox *>(watched);
    if (box != nullptr && event->type() == QEvent::Show && ModalBoxes::answering() == 0) {
      texts_ << box->text();
      // Once its modal loop runs, so that the loop returns.
      QMetaObject::invokeMethod(
          box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QStringList texts_;
};

#endif  // TENSIVAL_TESTS_MODALBOXES_H_
