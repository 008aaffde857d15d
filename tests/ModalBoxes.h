// Answers the message boxes that a test's actions open: records each box's
// title, text and icon, then clicks its OK button, so the modal loop returns.
#ifndef TENSIVAL_TESTS_MODALBOXES_H_
#define TENSIVAL_TESTS_MODALBOXES_H_

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

class ModalBoxes : public QObject {
 public:
  struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon;
  };

  ModalBoxes() {
    connect(&timer_, &QTimer::timeout, this, &ModalBoxes::Answer);
    timer_.start(5);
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
    box->button(QMessageBox::Ok)->click();
  }

  QTimer timer_;
  QPointer<QMessageBox> answered_;
  QList<Box> boxes_;
};

#endif  // TENSIVAL_TESTS_MODALBOXES_H_
