#include "ui/Unit2.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "settings/formula_store.h"
#include "ui/Controls.h"
#include "ui/Entedit.h"
#include "ui/Messages.h"

using tensival::DefaultFormula;

namespace {

QPushButton *AddButton(QWidget *parent, const char *name, const QRect &geometry,
                       const QString &caption) {
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // No default button: Enter in a field moves on, and nothing is drawn as
  // the button Enter would press.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TFormule::TFormule(tensival::FormulaStore &store, const tensival::FormulaPieces &pieces,
                   QWidget *parent)
    : QDialog(parent), store_(store) {
  setObjectName(QStringLiteral("Formule"));
  setWindowTitle(QStringLiteral("Formule de calcul"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  // The controls keep their designed places; a window made smaller than
  // them scrolls.
  const QFont font = WindowFont();
  auto *client = new QWidget;
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(353, 82);
  client->setFont(font);
  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(client);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  resize(client->size());

  Edit1 = AddField(client, "Edit1", {16, 16, 65, 21}, font, QString(),
                   QStringLiteral("Formule, avant la pachymétrie"));
  AddLabel(client, "Label1", {88, 20, 57, 13}, QStringLiteral("pachymétrie"), font);
  Edit2 = AddField(client, "Edit2", {152, 16, 65, 21}, font, QString(),
                   QStringLiteral("Formule, entre la pachymétrie et la tonomètrie"));
  AddLabel(client, "Label2", {224, 20, 49, 13}, QStringLiteral("tonomètrie"), font);
  Edit3 = AddField(client, "Edit3", {280, 16, 65, 21}, font, QString(),
                   QStringLiteral("Formule, après la tonomètrie"));
  Button2 = AddButton(client, "Button2", {96, 48, 75, 25}, QStringLiteral("&Restaurer"));
  Button1 = AddButton(client, "Button1", {184, 48, 75, 25}, QStringLiteral("&Valider"));
  Button2->installEventFilter(this);
  Button1->installEventFilter(this);

  connect(Edit1, &TEnterEdit::exited, this, &TFormule::Edit1Exit);
  connect(Edit2, &TEnterEdit::exited, this, &TFormule::Edit2Exit);
  connect(Edit3, &TEnterEdit::exited, this, &TFormule::Edit3Exit);
  connect(Button2, &QPushButton::clicked, this, &TFormule::Button2Click);
  connect(Button1, &QPushButton::clicked, this, &TFormule::Button1Click);
  auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
  helpKey->setObjectName(QStringLiteral("helpKey"));
  connect(helpKey, &QShortcut::activated, this, &TFormule::helpRequested);
  showPieces(pieces);
  Edit1->setFocus();
}

tensival::FormulaPieces TFormule::pieces() const {
  return {Edit1->text().toStdString(), Edit2->text().toStdString(), Edit3->text().toStdString()};
}

bool TFormule::eventFilter(QObject *watched, QEvent *event) {
  // The press gave the button the focus, which made the field being left
  // check its piece; a refused piece took the focus back, and the user, told
  // the piece is wrong, must not have the click go through.
  const bool press =
      event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (press && (watched == Button1 || watched == Button2)) {
    return !static_cast<QWidget *>(watched)->hasFocus();
  }
  return QDialog::eventFilter(watched, event);
}

void TFormule::closeEvent(QCloseEvent *event) {
  // The fields become the formula of the run however the editor closes: a
  // piece still being typed must pass the same check as one left by Enter.
  auto *field = qobject_cast<TEnterEdit *>(focusWidget());
  if ((field != nullptr && RefusePiece(field)) || RefuseUnreadableFormula()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TFormule::keyPressEvent(QKeyEvent *event) {
  // There is no cancel button: Escape leaves the editor open.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  // No button is the default one, yet Enter on a focused button clicks it,
  // as Space does.
  auto *button = qobject_cast<QPushButton *>(focusWidget());
  if (button != nullptr && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();
    button->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TFormule::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Not every window system hands the keyboard to a new dialog by itself;
  // ask once the window is really on screen.
  QMetaObject::invokeMethod(this, &QWidget::activateWindow, Qt::QueuedConnection);
}

void TFormule::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  // Qt centres a dialog on every showing unless the program placed it; the
  // user (or the window manager) may have, so the next showing keeps the
  // place where it was left.
  setAttribute(Qt::WA_Moved);
}

bool TFormule::RefusePiece(TEnterEdit *field) {
  const std::optional<std::string> message =
      tensival::CheckFormulaPiece(field->text().toStdString());
  if (!message) return false;
  ShowMessage(QString::fromStdString(*message));
  field->clear();
  field->setFocus();
  return true;
}

bool TFormule::RefuseUnreadableFormula() {
  // The evaluator ignores what follows the first character it cannot read:
  // a formula it does not read to the end would give plausible, wrong
  // pressures without a word.
  std::optional<tensival::FormulaStop> stop;
  if (!ReportingErrors(this, [this, &stop] { stop = tensival::FindFormulaStop(pieces()); })) {
    return true;
  }
  if (!stop) return false;
  ShowMessage(QString::fromStdString(stop->message));
  const std::array<TEnterEdit *, 3> fields{Edit1, Edit2, Edit3};
  fields.at(stop->piece)->setFocus();
  return true;
}

void TFormule::Edit1Exit() { RefusePiece(Edit1); }

void TFormule::Edit2Exit() { RefusePiece(Edit2); }

void TFormule::Edit3Exit() { RefusePiece(Edit3); }

void TFormule::showPieces(const tensival::FormulaPieces &pieces) {
  Edit1->setText(QString::fromStdString(pieces.Calc0));
  Edit2->setText(QString::fromStdString(pieces.Calc1));
  Edit3->setText(QString::fromStdString(pieces.Calc2));
}

void TFormule::Button2Click() { showPieces(DefaultFormula); }

void TFormule::Button1Click() {
  // Alt+V clicks without the focus leaving the field, so no exit check ran:
  // check every piece here, lest a broken formula be stored.
  for (TEnterEdit *field : {Edit1, Edit2, Edit3}) {
    if (RefusePiece(field)) return;
  }
  if (RefuseUnreadableFormula()) return;
  if (ReportingErrors(this, [this] { store_.Save(pieces()); })) {
    accept();
  }
}
