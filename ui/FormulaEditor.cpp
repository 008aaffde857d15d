#include "ui/FormulaEditor.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "calc/formula_check.h"
#include "settings/formula_in_use.h"
#include "settings/formula_store.h"
#include "ui/Controls.h"
#include "ui/EntryField.h"
#include "ui/FieldAccessible.h"
#include "ui/FocusTracker.h"
#include "ui/Messages.h"
#include "ui/Translation.h"

namespace tensival {

namespace {

using enum ControlSpec::Kind;

// The editor's client area as designed, without the organisation's line.
constexpr QSize kDesignedSize(353, 82);
// The width of the lines under the buttons, within the designed margins.
constexpr int kBelowButtonsWidth = kDesignedSize.width() - 32;

// The editor as designed: the three pieces around the two measurements'
// names, then its buttons, in the order of Tab.
constexpr ControlSpec kControls[] = {
    {kField,
     "pieceBeforePachymetry",
     {16, 16, 65, 21},
     "",
     QT_TRANSLATE_NOOP("tensival::FormulaEditor", "Formule, avant la pachymétrie")},
    {kLabel,
     "pachymetryWord",
     {88, 20, 57, 13},
     QT_TRANSLATE_NOOP("tensival::FormulaEditor", "pachymétrie")},
    {kField,
     "pieceBetweenMeasurements",
     {152, 16, 65, 21},
     "",
     QT_TRANSLATE_NOOP("tensival::FormulaEditor",
                       "Formule, entre la pachymétrie et la tonomètrie")},
    {kLabel,
     "tonometryWord",
     {224, 20, 49, 13},
     QT_TRANSLATE_NOOP("tensival::FormulaEditor", "tonomètrie")},
    {kField,
     "pieceAfterTonometry",
     {280, 16, 65, 21},
     "",
     QT_TRANSLATE_NOOP("tensival::FormulaEditor", "Formule, après la tonomètrie")},
    // "&Valider" first, so that Enter after the last piece keeps what was
    // typed rather than putting the built-in formula over it.
    {kButton,
     "saveButton",
     {96, 48, 75, 25},
     QT_TRANSLATE_NOOP("tensival::FormulaEditor", "&Valider")},
    {kButton,
     "restoreButton",
     {184, 48, 75, 25},
     QT_TRANSLATE_NOOP("tensival::FormulaEditor", "&Restaurer")},
};

}  // namespace

FormulaEditor::FormulaEditor(FormulaInUse &formula, Messages &messages, QWidget *parent)
    : QDialog(parent), formula_(formula), messages_(messages) {
  setObjectName(QStringLiteral("formulaEditor"));
  setWindowTitle(tr("Formule de calcul"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  // The controls keep their designed places; a window made smaller than
  // them scrolls.
  const QFont font = WindowFont();
  auto *client = new QWidget;
  client_ = client;
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(kDesignedSize);
  client->setFont(font);
  auto *scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidget(client);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  resize(client->size());

  AddControls(client, kControls, font, metaObject()->className());
  // Below the buttons, shown only when the organisation sets the formula.
  policyNote_ = new QLabel(client);
  policyNote_->setObjectName(QStringLiteral("policyNote"));
  policyNote_->setGeometry(16, kDesignedSize.height(), kBelowButtonsWidth, 13);
  policyNote_->hide();
  replacedNote_ = new QLabel(client);
  replacedNote_->setObjectName(QStringLiteral("replacedNote"));
  replacedNote_->setTextFormat(Qt::PlainText);
  replacedNote_->setWordWrap(true);
  replacedNote_->hide();
  preview_ = new QLabel(client);
  preview_->setObjectName(QStringLiteral("formulaPreview"));
  preview_->setTextFormat(Qt::PlainText);
  preview_->setWordWrap(true);
  // A screen reader names it, and reads what it says as its description.
  preview_->setAccessibleName(tr("Ce que donne la formule"));
  pieceBeforePachymetry_ = Control<EntryField>(client, "pieceBeforePachymetry");
  pieceBetweenMeasurements_ = Control<EntryField>(client, "pieceBetweenMeasurements");
  pieceAfterTonometry_ = Control<EntryField>(client, "pieceAfterTonometry");
  restoreButton_ = Control<QPushButton>(client, "restoreButton");
  saveButton_ = Control<QPushButton>(client, "saveButton");

  connect(new FocusTracker(this), &FocusTracker::fieldLeft, this, &FormulaEditor::refusePiece);
  for (QPushButton *button : {restoreButton_, saveButton_}) button->installEventFilter(this);
  connect(restoreButton_, &QPushButton::clicked, this, &FormulaEditor::restoreBuiltInFormula);
  connect(saveButton_, &QPushButton::clicked, this, &FormulaEditor::saveFormula);
  auto *helpKey = new QShortcut(QKeySequence::HelpContents, this);
  helpKey->setObjectName(QStringLiteral("helpKey"));
  connect(helpKey, &QShortcut::activated, this, &FormulaEditor::helpRequested);
  for (EntryField *field : pieceFields()) {
    // Typed in, a piece is the user's: the organisation's line no longer
    // speaks for it.
    connect(field, &QLineEdit::textEdited, this, &FormulaEditor::showNote);
    connect(field, &QLineEdit::textChanged, this, &FormulaEditor::showPreview);
  }
  connect(&formula_, &FormulaInUse::changed, this, &FormulaEditor::followFormula);
  pieceBeforePachymetry_->setFocus();
  startEditing();
}

QString FormulaEditor::mandatoryNote() { return tr("Formule fixée par votre organisation."); }

void FormulaEditor::startEditing() {
  for (EntryField *field : pieceFields()) field->setModified(false);
  editReplaced_ = false;
  followFormula();
}

bool FormulaEditor::isMandatory() const { return formula_.origin() == FormulaOrigin::kMandatory; }

void FormulaEditor::followFormula() {
  // All three pieces, typed in or not: pieces kept beside another
  // formula's would show a formula that nobody set, and under a mandatory
  // one could neither be changed nor let the editor close.
  const FormulaPieces &inUse = formula_.pieces();
  const std::array<EntryField *, 3> fields = pieceFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const QString piece = QString::fromStdString(Piece(inUse, i));
    // A field already holding its piece keeps its cursor and selection.
    if (fields[i]->text() != piece) {
      editReplaced_ = editReplaced_ || fields[i]->isModified();
      fields[i]->setText(piece);
    }
    fields[i]->setModified(false);
  }
  const bool mandatory = isMandatory();
  for (EntryField *field : fields) SetFieldReadOnly(field, mandatory);
  saveButton_->setEnabled(!mandatory);
  restoreButton_->setEnabled(!mandatory);
  showNote();
  showPreview();
}

void FormulaEditor::showNote() {
  QString note;
  if (isMandatory()) {
    note = mandatoryNote();
  } else if (formula_.origin() == FormulaOrigin::kRecommended && !isEdited()) {
    note = tr("Formule recommandée par votre organisation.");
  }
  const QString replaced =
      editReplaced_ ? tr("La formule a changé : ce que vous aviez saisi sans le valider a été "
                         "remplacé.")
                    : QString();
  // Unchanged, the editor keeps the size the user may have given it.
  if (note == policyNote_->text() && replaced == replacedNote_->text()) return;
  policyNote_->setText(note);
  policyNote_->setVisible(!note.isEmpty());
  replacedNote_->setText(replaced);
  replacedNote_->setVisible(!replaced.isEmpty());
  // Screen readers read them with the editor's title.
  QStringList notes{note, replaced};
  notes.removeAll(QString());
  setAccessibleDescription(notes.join(u'\n'));
  fitClient(true);
}

void FormulaEditor::showPreview() {
  const QString preview = Translated(FormulaPreview(pieces()));
  if (preview == preview_->text()) return;
  preview_->setText(preview);
  preview_->setAccessibleDescription(preview);
  fitClient(false);
}

void FormulaEditor::fitClient(bool always) {
  const bool fitted = size() == client_->size();
  int bottom = kDesignedSize.height();
  if (!policyNote_->text().isEmpty()) bottom += 18;
  if (!replacedNote_->text().isEmpty()) {
    replacedNote_->setGeometry(16, bottom, kBelowButtonsWidth,
                               replacedNote_->heightForWidth(kBelowButtonsWidth));
    bottom += replacedNote_->height() + 5;
  }
  preview_->setGeometry(16, bottom, kBelowButtonsWidth,
                        preview_->heightForWidth(kBelowButtonsWidth));
  client_->setFixedSize(kDesignedSize.width(), bottom + preview_->height() + 8);
  if (always || fitted) resize(client_->size());
}

FormulaPieces FormulaEditor::pieces() const {
  return {pieceBeforePachymetry_->text().toStdString(),
          pieceBetweenMeasurements_->text().toStdString(),
          pieceAfterTonometry_->text().toStdString()};
}

bool FormulaEditor::isEdited() const {
  return std::ranges::any_of(pieceFields(),
                             [](const EntryField *field) { return field->isModified(); });
}

std::array<EntryField *, 3> FormulaEditor::pieceFields() const {
  return {pieceBeforePachymetry_, pieceBetweenMeasurements_, pieceAfterTonometry_};
}

bool FormulaEditor::eventFilter(QObject *watched, QEvent *event) {
  // The press gave the button the focus, which made the field being left
  // check its piece; a refused piece took the focus back, and the user, told
  // the piece is wrong, must not have the click go through.
  const bool press =
      event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (press && (watched == saveButton_ || watched == restoreButton_)) {
    return !static_cast<QWidget *>(watched)->hasFocus();
  }
  return QDialog::eventFilter(watched, event);
}

void FormulaEditor::closeEvent(QCloseEvent *event) {
  // The fields become the formula of the run however the editor closes: a
  // piece still being typed must pass the same check as one left by Enter.
  // The organisation's formula is no one's to change here: it always closes.
  auto *field = qobject_cast<EntryField *>(focusWidget());
  if (!isMandatory() && ((field != nullptr && refusePiece(field)) || refuseUnusableFormula())) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void FormulaEditor::keyPressEvent(QKeyEvent *event) {
  // There is no cancel button: Escape leaves the editor open, as it would
  // drop what was typed, unless nothing can be typed.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    if (isMandatory()) reject();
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

void FormulaEditor::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Not every window system hands the keyboard to a new dialog by itself;
  // ask once the window is really on screen.
  QMetaObject::invokeMethod(this, &QWidget::activateWindow, Qt::QueuedConnection);
}

void FormulaEditor::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  // Qt centres a dialog on every showing unless the program placed it; the
  // user (or the window manager) may have, so the next showing keeps the
  // place where it was left.
  setAttribute(Qt::WA_Moved);
}

bool FormulaEditor::refusePiece(EntryField *field) {
  const std::optional<UserText> message = CheckFormulaPiece(field->text().toStdString());
  if (!message) return false;
  messages_.inform(Translated(*message));
  field->clear();
  field->setFocus();
  return true;
}

bool FormulaEditor::refuseUnusableFormula() {
  // A formula whose numbers are not the ones written, or that gives no
  // number, would give plausible, wrong pressures without a word.
  std::optional<FormulaRefusal> refusal;
  if (!messages_.reportingErrors([this, &refusal] { refusal = CheckFormula(pieces()); })) {
    return true;
  }
  if (!refusal) return false;
  messages_.inform(Translated(refusal->message));
  pieceFields().at(refusal->piece)->setFocus();
  return true;
}

void FormulaEditor::restoreBuiltInFormula() {
  const std::array<EntryField *, 3> fields = pieceFields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i]->setText(QString::fromStdString(Piece(DefaultFormula, i)));
    // Asked for: the built-in pieces stay whatever the organisation changes.
    fields[i]->setModified(true);
  }
  showNote();
}

void FormulaEditor::saveFormula() {
  // Alt+V clicks without the focus leaving the field, so no exit check ran:
  // check every piece here, lest a broken formula be stored.
  for (EntryField *field : pieceFields()) {
    if (refusePiece(field)) return;
  }
  if (refuseUnusableFormula()) return;
  bool saved = false;
  if (!messages_.reportingErrors([this, &saved] { saved = formula_.Save(pieces()); })) return;
  // The organisation may have fixed the formula since the editor opened.
  if (!saved) {
    messages_.inform(mandatoryNote());
    return;
  }
  for (EntryField *field : pieceFields()) field->setModified(false);
  accept();
}

}  // namespace tensival
