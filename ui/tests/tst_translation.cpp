/*
 * Compares what the program shows in French and in English with a table of expected texts. Most
 * tests install a language on the application, build windows over in-memory formula stores and
 * drive them with key presses, clicks or direct calls. shownTexts collects the results in a map
 * under the table's keys, and the main test compares the map and the table in both directions.
 * Other tests cover the choice of language, messages built without a window, Qt's own texts, label
 * widths, the help page and menu letters. Installed translators belong to the whole application,
 * so they are removed after each test to keep one language from reaching the next.
 */
#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>
#include <QRegularExpression>
#include <QtTest>
#include <limits>
#include <string>

#include "ModalBoxes.h"
#include "WidgetTesting.h"
#include "calc/formula_check.h"
#include "calc/evaluator.h"
#include "calc/plausibility.h"
#include "settings/formula_in_use.h"
#include "settings/formula_store.h"
#include "settings/tests/memory_store.h"
#include "ui/EntryField.h"
#include "ui/FormulaEditor.h"
#include "ui/MainWindow.h"
#include "ui/Translation.h"

using tensival::DefaultFormula;
using tensival::EntryField;
using tensival::FormulaEditor;
using tensival::FormulaInUse;
using tensival::FormulaLayers;
using tensival::InstallTranslations;
using tensival::MainWindow;
using tensival::MemoryFormulaStore;
using tensival::ProgramLanguage;

namespace {

// Every text the windows show or give a screen reader, and every message
// they can show, as the program writes it in French, its own language, and
// in English. The French texts are the program's as they have always been.
struct Text {
  // The key that shownTexts files the text under: a widget's or action's object name, that name
  // followed by " name" or " description", or a phrase chosen in shownTexts such as "missing
  // hint". It has to match to the letter, because a key found on one side alone fails the test.
  std::string what;
  // UTF-8, like the English text, and decoded with fromUtf8 before it is compared. An "&" marks
  // the keyboard letter and is part of what is compared.
  std::string french;
  std::string english;
};

// A formula of the organisation's or of the user's that cannot be used.
const std::string kUnusable =
    "Formule illisible pour 'Calc1' : la formule s'arrête à la tonomètrie : écrivez une "
    "opération (+ - * /) avant elle.";
// This text and the French one stand before kTexts because its initialisers join them to other
// sentences: objects at namespace scope in one file are initialised in the order they are written.
const std::string kUnusableEnglish =
    "Unreadable formula for 'Calc1': the formula stops at the tonometry: write an operation "
    "(+ - * /) before it.";

// Adding a named label, button, menu or action to the main window or the formula editor calls for
// a row here. The figures come from the default formula: for 540 and 15, 0.045*(554-540)+15 =
// 15.63, shown as 15.6; for 600 and 20, 0.045*(554-600)+20 = 17.93, shown as 17.9. Both the
// preview and the report rely on them.
const Text kTexts[] = {
    {"mainWindow title", "Tensival", "Tensival"},
    {"rightHeading", "&Droite", "&Right"},
    {"leftHeading", "&Gauche", "&Left"},
    {"pachymetryHeading", "&Pachymétrie:", "&Pachymetry:"},
    {"tonometryHeading", "&Tonomètrie:", "&Tonometry:"},
    {"resultHeading", "&Tension réelle:", "&Corrected IOP:"},
    {"rightPachymetryUnit", "µm", "µm"},
    {"leftPachymetryUnit", "µm", "µm"},
    {"rightTonometryUnit", "mm Hg", "mm Hg"},
    {"leftTonometryUnit", "mm Hg", "mm Hg"},
    {"rightResultUnit", "mm Hg", "mm Hg"},
    {"leftResultUnit", "mm Hg", "mm Hg"},
    {"formulaHeading", "Formule de calcul:", "Formula in use:"},
    {"formulaCaption", "Toc réelle=0.045*(554-pachymétrie)+tonomètrie",
     "Corrected IOP=0.045*(554-pachymetry)+tonometry"},
    {"rightPachymetry name", "Pachymétrie, œil droit", "Pachymetry, right eye"},
    {"rightPachymetry description", "en micromètres", "in micrometres"},
    {"leftPachymetry name", "Pachymétrie, œil gauche", "Pachymetry, left eye"},
    {"leftPachymetry description", "en micromètres", "in micrometres"},
    {"rightTonometry name", "Tonométrie, œil droit", "Tonometry, right eye"},
    {"rightTonometry description", "en millimètres de mercure", "in millimetres of mercury"},
    {"leftTonometry name", "Tonométrie, œil gauche", "Tonometry, left eye"},
    {"leftTonometry description", "en millimètres de mercure", "in millimetres of mercury"},
    {"rightResult name", "Tension réelle calculée, œil droit, en millimètres de mercure",
     "Corrected pressure, right eye, in millimetres of mercury"},
    {"leftResult name", "Tension réelle calculée, œil gauche, en millimètres de mercure",
     "Corrected pressure, left eye, in millimetres of mercury"},
    {"rightResultHint name", "Avertissement", "Warning"},
    {"leftResultHint name", "Avertissement", "Warning"},
    {"rightPachymetryHint name", "Avertissement", "Warning"},
    {"leftPachymetryHint name", "Avertissement", "Warning"},
    {"rightTonometryHint name", "Avertissement", "Warning"},
    {"leftTonometryHint name", "Avertissement", "Warning"},
    {"mainMenu", "&Menu", "&Menu"},
    {"newPatientAction", "&Nouveau patient", "&New patient"},
    {"copyReportAction", "Co&pier le compte rendu", "Copy the &report"},
    {"copied status", "Compte rendu copié dans le presse-papiers à HH:MM",
     "Report copied to the clipboard at HH:MM"},
    {"withdrawn status", "Compte rendu retiré du presse-papiers",
     "Report withdrawn from the clipboard"},
    {"editFormulaAction", "Modifier la formule de &calcul", "Change the calculation &formula"},
    {"closeAction", "&Fermer", "&Close"},
    {"helpMenu", "&?", "&?"},
    {"helpAction", "&Aide", "&Help"},
    {"aboutMenu", "&A propos", "&About"},
    {"credit",
     "Tensival " TENSIVAL_VERSION " — correction de la tension oculaire par la pachymétrie",
     "Tensival " TENSIVAL_VERSION " — eye pressure corrected for corneal thickness"},
    {"formulaEditor title", "Formule de calcul", "Calculation formula"},
    {"formulaPreview", "Pour 540 µm et 15 mm Hg : 15.6 mm Hg\nPour 600 µm et 20 mm Hg : 17.9 mm Hg",
     "For 540 µm and 15 mm Hg: 15.6 mm Hg\nFor 600 µm and 20 mm Hg: 17.9 mm Hg"},
    {"formulaPreview name", "Ce que donne la formule", "What the formula gives"},
    {"pieceBeforePachymetry name", "Formule, avant la pachymétrie",
     "Formula, before the pachymetry"},
    {"pachymetryWord", "pachymétrie", "pachymetry"},
    {"pieceBetweenMeasurements name", "Formule, entre la pachymétrie et la tonomètrie",
     "Formula, between the pachymetry and the tonometry"},
    {"tonometryWord", "tonomètrie", "tonometry"},
    {"pieceAfterTonometry name", "Formule, après la tonomètrie", "Formula, after the tonometry"},
    {"restoreButton", "&Restaurer", "&Restore"},
    {"saveButton", "&Valider", "&Save"},
    {"report",
     "Pachymétrie Odt: 540\r\ntonométrie Odt: 15\r\nTension réelle Odt: 15.6\r\n"
     "Pachymétrie Ogche: 600\r\ntonométrie Ogche: 20\r\nTension réelle Ogche: 17.9\r\n",
     "Pachymetry RE: 540\r\nTonometry RE: 15\r\nCorrected IOP RE: 15.6\r\n"
     "Pachymetry LE: 600\r\nTonometry LE: 20\r\nCorrected IOP LE: 17.9\r\n"},
    {"right hints",
     "Pachymétrie inhabituelle (hors de 450 à 650 µm) : vérifiez la mesure ; la correction y est "
     "peu fiable.\nTonométrie inhabituelle (hors de 5 à 60 mm Hg) : vérifiez la mesure.\n"
     "Résultat impossible : vérifiez les mesures et la formule.\nCorrection inhabituelle (plus "
     "de 10 mm Hg d'écart avec la tonométrie) : vérifiez la formule et les mesures.",
     "Unusual pachymetry (outside 450 to 650 µm): check the measurement; the correction is "
     "unreliable there.\nUnusual tonometry (outside 5 to 60 mm Hg): check the measurement.\n"
     "Impossible result: check the measurements and the formula.\nUnusual correction (more than "
     "10 mm Hg from the tonometry): check the formula and the measurements."},
    {"left hints",
     "Tonométrie inhabituelle (hors de 5 à 60 mm Hg) : vérifiez la mesure.\nTension calculée "
     "improbable (plus de 80 mm Hg) : vérifiez la formule.",
     "Unusual tonometry (outside 5 to 60 mm Hg): check the measurement.\nImprobable corrected "
     "pressure (over 80 mm Hg): check the formula."},
    {"missing hint", "Mesure manquante : le résultat ne peut pas être calculé.",
     "Missing measurement: the result cannot be computed."},
    {"refused measurement", "Chiffres uniquement", "Digits only"},
    {"division by zero", "Division par zéro en virgule flottante.",
     "Floating-point division by zero."},
    {"refused piece", " Caractère x interdit: Utilisez * pour multiplier",
     "The character x is not allowed: use * to multiply"},
    {"unreadable formula",
     "La formule s'arrête au caractère « − » : écrivez les opérations avec + - * / et le point "
     "décimal.",
     "The formula stops at the character “−”: write the operations with + - * / and the decimal "
     "point."},
    {"store error", "Echec à la définition des données pour 'Calc0'",
     "Failed to write the data for 'Calc0'"},
    {"unusable stored formula",
     "Formule illisible pour 'Calc1' : la formule s'arrête à la tonomètrie : écrivez une "
     "opération (+ - * /) avant elle.\nTensival utilise la formule d'origine jusqu'à sa "
     "fermeture ; la formule enregistrée reste telle quelle tant qu'aucune autre n'est validée.",
     "Unreadable formula for 'Calc1': the formula stops at the tonometry: write an operation "
     "(+ - * /) before it.\nTensival uses the built-in formula until it is closed; the stored "
     "formula stays as it is until another one is saved."},
    {"help not found", "L'aide est introuvable : aide-absente.html",
     "The help cannot be found: aide-absente.html"},
    {"mandatory note", "Formule fixée par votre organisation.",
     "Formula set by your organisation."},
    {"recommended note", "Formule recommandée par votre organisation.",
     "Formula recommended by your organisation."},
    {"replaced note",
     "La formule a changé : ce que vous aviez saisi sans le valider a été remplacé.",
     "The formula has changed: what you had typed without saving it was replaced."},
    {"unusable policy, the user's own used",
     kUnusable + "\nTensival utilise à la place la formule que vous avez enregistrée.",
     kUnusableEnglish + "\nTensival uses the formula you saved instead."},
    {"unusable policy, another mandatory used",
     kUnusable + "\nTensival utilise à la place la formule fixée par votre organisation.",
     kUnusableEnglish + "\nTensival uses the formula set by your organisation instead."},
    {"unusable policy, the recommended used",
     kUnusable + "\nTensival utilise à la place la formule recommandée par votre organisation.",
     kUnusableEnglish + "\nTensival uses the formula recommended by your organisation instead."},
    {"unusable policy, the built-in used",
     kUnusable + "\nTensival utilise à la place la formule d'origine.",
     kUnusableEnglish + "\nTensival uses the built-in formula instead."},
    {"unusable own, the recommended used",
     kUnusable + "\n" + kUnusable +
         "\nTensival utilise la formule recommandée par votre organisation jusqu'à sa fermeture ; "
         "la formule enregistrée reste telle quelle tant qu'aucune autre n'est validée.",
     kUnusableEnglish + "\n" + kUnusableEnglish +
         "\nTensival uses the formula recommended by your organisation until it is closed; the "
         "stored formula stays as it is until another one is saved."},
};

// Removes every translation the application has, so that the next test
// starts from the program's own French.
void RemoveTranslations() {
  // Reaches the translators that are children of the application object. findChildren returns a
  // list of its own, so deleting a translator does not disturb the loop.
  for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

// The texts of `window`'s labels, buttons, fields' accessible names and
// descriptions, and menus, keyed as in kTexts.
void AddWidgetTexts(const QWidget &window, QMap<QString, QString> &texts) {
  // The search goes down through all levels of children, so fields nested in inner containers are
  // found as well. `window` itself is not among them, which is why shownTexts reads the window
  // titles separately.
  for (const QWidget *widget : window.findChildren<QWidget *>()) {
    const QString name = widget->objectName();
    // The object name is the key, so a widget takes part only if it has one. Names starting with
    // "qt_" belong to widgets that Qt creates inside its own controls.
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
      // A line shown only for the organisation's formula is empty without.
      if (!label->text().isEmpty()) texts[name] = label->text();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
      if (!button->text().isEmpty()) texts[name] = button->text();
    } else if (const auto *menu = qobject_cast<const QMenu *>(widget)) {
      texts[name] = menu->title();
    }
    // A label's name is its text without the "&", unless it has one of its own.
    const auto *label = qobject_cast<const QLabel *>(widget);
    // This runs for every kind of widget, not just for labels: an entry field has no branch above,
    // and its accessible name is the text a screen reader gives for it.
    if (!widget->accessibleName().isEmpty() &&
        (label == nullptr || widget->accessibleName() != QString(label->text()).remove(u'&'))) {
      texts[name + " name"] = widget->accessibleName();
    }
    if (qobject_cast<const EntryField *>(widget) != nullptr) {
      // The description of a result field carries the hints about the measurements, which depend
      // on what was computed. shownTexts reads those after each computation, under "right hints",
      // "left hints" and "missing hint". The fields for the measurements have a fixed description,
      // the unit in words.
      if (!widget->accessibleDescription().isEmpty() && !name.endsWith(QLatin1String("Result"))) {
        texts[name + " description"] = widget->accessibleDescription();
      }
    }
  }
  // Actions are not widgets, so the loop above does not meet them. Those without an object name
  // are passed over, such as the action Qt makes for each menu; the menu's title has already been
  // taken from the QMenu itself.
  for (const QAction *action : window.findChildren<QAction *>()) {
    if (!action->objectName().isEmpty() && !action->isSeparator()) {
      texts[action->objectName()] = action->text();
    }
  }
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and
// "_data" if there is one, with init before and cleanup after each run. The helpers are in a plain
// private section so that they are not taken for tests.
class TestTranslation : public QObject {
  Q_OBJECT

 private:
  // Computes both eyes of `window` from `measurements`, as leaving the last
  // field does.
  static void compute(MainWindow &window, const QStringList &measurements) {
    // Sets the order of `measurements`, which needs four entries: both pachymetries, then both
    // tonometries, right eye first. {"540", "600", "15", "20"} therefore gives 540 and 15 to the
    // right eye, and 600 and 20 to the left.
    const char *const names[] = {"rightPachymetry", "leftPachymetry", "rightTonometry",
                                 "leftTonometry"};
    for (int i = 0; i < 4; ++i) window.findChild<EntryField *>(names[i])->setText(measurements[i]);
    // The key press goes to the field that has the focus, so the last field must have it before
    // Return is pressed. This works only in an active window, and callers check showActive first.
    window.findChild<EntryField *>("leftTonometry")->setFocus();
    press(Qt::Key_Return);
  }

  // Returns the report of failures that the window on `formula` shows once
  // it is first shown, "" when none comes.
  static QString startUpReport(FormulaInUse &formula) {
    // Has to exist before the window is shown, or the message could come before anything is there
    // to record it.
    ModalBoxes boxes;
    MainWindow window(formula);
    window.show();
    // The report comes from the event loop after show() has returned, so the wait keeps events
    // running until a box has been recorded. If the wait times out, the empty string returned
    // differs from the expected text and the comparison fails.
    if (!QTest::qWaitFor([&boxes] { return !boxes.texts().isEmpty(); })) return {};
    return boxes.texts().value(0);
  }

  // Reads the hints where a screen reader finds them, in the field's accessible description.
  // `name` must be the object name of an existing field, since the result of findChild is used
  // directly.
  static QString resultDescription(MainWindow &window, const char *name) {
    return window.findChild<EntryField *>(name)->accessibleDescription();
  }

  // Returns what the program shows in the installed language, keyed as in
  // kTexts.
  static QMap<QString, QString> shownTexts() {
    // Each block below builds its own stores, formula and window and destroys them at its end, so
    // that a state set up for one message does not affect the next. An empty map means that a
    // window could not be made active: QVERIFY cannot be used in a function that returns a value,
    // so the caller checks for it.
    QMap<QString, QString> texts;
    {
      MemoryFormulaStore store;
      FormulaInUse inUse(store);
      // The second argument names a help page that does not exist. It is there for the "help not
      // found" message at the end of this block, which quotes it.
      MainWindow window(inUse, QStringLiteral("aide-absente.html"));
      texts[QStringLiteral("mainWindow title")] = window.windowTitle();
      AddWidgetTexts(window, texts);
      auto *editor = window.formulaEditor();
      texts[QStringLiteral("formulaEditor title")] = editor->windowTitle();
      AddWidgetTexts(*editor, texts);

      if (!showActive(window)) return {};
      // Computing also puts the report on the clipboard, which is where the next line reads it.
      // The copied status has to be read before a measurement is changed, because the change
      // replaces it.
      compute(window, {"540", "600", "15", "20"});
      texts[QStringLiteral("report")] = QGuiApplication::clipboard()->text();
      auto *status = window.findChild<QLabel *>("copyStatus");
      // The status ends with the time of the copy, different at each run. The pattern is tied to
      // the end of the text and puts HH:MM in place of the digits, as the table has it.
      texts[QStringLiteral("copied status")] =
          status->text().replace(QRegularExpression("\\d\\d:\\d\\d$"), "HH:MM");
      // Changing one measurement without computing again makes the copied report out of date, and
      // the status then says that it was withdrawn.
      window.findChild<EntryField *>("leftTonometry")->setText(QStringLiteral("21"));
      texts[QStringLiteral("withdrawn status")] = status->text();
      // Chosen to bring out as many hints as possible at once. Right eye: 0.045*(554-5400)+150 =
      // -68.07, with both measurements out of range, an impossible result and a correction of far
      // more than 10. Left eye: 0.045*(554-540)+150 = 150.63, with a usual pachymetry, an unusual
      // tonometry and a result over 80.
      compute(window, {"5400", "540", "150", "150"});
      texts[QStringLiteral("right hints")] = resultDescription(window, "rightResult");
      texts[QStringLiteral("left hints")] = resultDescription(window, "leftResult");
      compute(window, {"", "540", "15", "15"});
      texts[QStringLiteral("missing hint")] = resultDescription(window, "rightResult");
      // A letter in a measurement is explained in the description of the field that holds it, not
      // in that of the result.
      compute(window, {"54a", "540", "15", "15"});
      texts[QStringLiteral("refused measurement")] = resultDescription(window, "rightPachymetry");

      ModalBoxes boxes;
      window.findChild<QAction *>("helpAction")->trigger();
      texts[QStringLiteral("help not found")] = boxes.texts().value(0);
    }
    {
      // Reads as 1/(pachymetry-700)+tonometry. It gives a number for the editor's sample values,
      // 540 and 600, and fails only at 700, so the fault shows up during a computation instead of
      // when the formula is loaded.
      MemoryFormulaStore store({"1/(", "-700)+", ""});
      FormulaInUse inUse(store);
      MainWindow window(inUse);
      if (!showActive(window)) return {};
      ModalBoxes boxes;
      // The right eye divides by 700-700 = 0 and brings up the message. The left eye computes
      // normally: 1/(600-700)+20 = 19.99.
      compute(window, {"700", "600", "15", "20"});
      texts[QStringLiteral("division by zero")] = boxes.texts().value(0);
    }
    {
      // Without an operation after the parenthesis the formula reads
      // 0.045*(554-pachymetry)tonometry, so reading stops at the tonometry. The piece at fault is
      // the second one, the one the message calls 'Calc1'.
      MemoryFormulaStore store({"0.045*(554-", ")", ""});
      FormulaInUse inUse(store);
      texts[QStringLiteral("unusable stored formula")] = startUpReport(inUse);
    }
    {
      MemoryFormulaStore policy(DefaultFormula);
      MemoryFormulaStore own;
      // The same store is placed first among the mandatory layers, then among the recommended
      // ones. The formula is identical both times, so the note can differ only by the layer it
      // comes from.
      for (const bool mandatory : {true, false}) {
        FormulaInUse inUse(mandatory ? FormulaLayers({&policy}, own, {})
                                     : FormulaLayers({}, own, {&policy}));
        MainWindow window(inUse);
        texts[mandatory ? QStringLiteral("mandatory note") : QStringLiteral("recommended note")] =
            window.formulaEditor()->findChild<QLabel *>("policyNote")->text();
      }
    }
    {
      // A piece typed in, then another formula in force.
      MemoryFormulaStore policy;
      MemoryFormulaStore own;
      FormulaInUse inUse(FormulaLayers({&policy}, own, {}));
      MainWindow window(inUse);
      auto *piece = window.formulaEditor()->findChild<EntryField *>("pieceAfterTonometry");
      // setText on a line edit clears its modified flag, so the flag is set by hand to stand for a
      // piece the user typed. The note speaks of unsaved typing, so this has to come before the
      // reload.
      piece->setText(QStringLiteral("+1"));
      piece->setModified(true);
      policy.Save(DefaultFormula);
      // Makes `inUse` read its layers again, now that the policy has a formula saved in it. The
      // editor's piece is then replaced and the note filled in, without the window having been
      // shown.
      inUse.Reload();
      texts[QStringLiteral("replaced note")] =
          window.formulaEditor()->findChild<QLabel *>("replacedNote")->text();
    }
    {
      // Where the organisation's formula cannot be used, the message says
      // which one is used instead.
      MemoryFormulaStore unusable({"0.045*(554-", ")", ""});
      // `unusable` lacks the operation before the tonometry, `usable` holds the default formula
      // and `none` was given no formula. The cases put these three in different layers and keep
      // pointers to them, so the stores must outlive the loop below.
      MemoryFormulaStore usable(DefaultFormula);
      MemoryFormulaStore none;
      // Layers are written as mandatory stores, the user's own store, then recommended stores. In
      // the last case the same unusable store is both mandatory and the user's own, so its fault
      // is reported twice, and the expected text has the sentence twice.
      const struct {
        const char *what;
        FormulaLayers layers;
      } cases[] = {
          {"unusable policy, the user's own used", {{&unusable}, usable, {}}},
          {"unusable policy, another mandatory used", {{&unusable, &usable}, none, {}}},
          {"unusable policy, the recommended used", {{&unusable}, none, {&usable}}},
          {"unusable policy, the built-in used", {{&unusable}, none, {}}},
          {"unusable own, the recommended used", {{&unusable}, unusable, {&usable}}},
      };
      for (const auto &layersCase : cases) {
        FormulaInUse inUse(layersCase.layers);
        texts[QString::fromUtf8(layersCase.what)] = startUpReport(inUse);
      }
    }
    {
      MemoryFormulaStore store;
      // Makes saving the first piece fail, which is the third message expected in this block. The
      // two attempts before it are refused for what was typed.
      store.FailSaveAt("Calc0");
      FormulaInUse inUse(store);
      MainWindow window(inUse);
      auto *editor = window.formulaEditor();
      if (!showActive(*editor)) return {};
      ModalBoxes boxes;
      // Typed with the keyboard into the field that has the focus, hence the check that the editor
      // is active. Return then has the piece refused because of the "x".
      type(QStringLiteral("2x"));
      press(Qt::Key_Return);
      // The sign after 554 is the typographic minus, not the hyphen of the keyboard. The two look
      // alike, and the message has to name the character at which the formula stops.
      editor->findChild<EntryField *>("pieceBeforePachymetry")->setText(QStringLiteral("(554−"));
      editor->findChild<QAbstractButton *>("saveButton")->click();
      // The same piece with the plain hyphen is accepted, so this time saving goes as far as the
      // store, which refuses it.
      editor->findChild<EntryField *>("pieceBeforePachymetry")->setText(QStringLiteral("(554-"));
      editor->findChild<QAbstractButton *>("saveButton")->click();
      editor->reject();
      // The messages are told apart only by their order: the refused piece, the unreadable
      // formula, the store's error. With value(), a message that never came gives an empty text,
      // and the comparison fails instead of the access.
      const QStringList messages = boxes.texts();
      texts[QStringLiteral("refused piece")] = messages.value(0);
      texts[QStringLiteral("unreadable formula")] = messages.value(1);
      texts[QStringLiteral("store error")] = messages.value(2);
    }
    return texts;
  }

 private slots:
  // Makes a new recorder for each run, so that a box left over from one test is not blamed on the
  // next.
  void init() { unexpectedBoxes_.emplace(); }

  void cleanup() {
    // Done before the check, because a failing QVERIFY2 leaves the function at once and the
    // translators would then stay for the next test.
    RemoveTranslations();
    QVERIFY2(unexpectedBoxes_->texts().isEmpty(), unexpectedBoxes_->report());
  }

  // Each row lists the system's languages in order of preference. The first one with a translation
  // wins, whatever its region: {"de-DE", "en-GB", "fr-FR"} gives "en". When none has a
  // translation, as with "de-DE", "C" or an empty list, the program stays in French.
  void languageFollowsTheSystem_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("language");
    QTest::newRow("French") << QStringList{"fr-FR", "fr"} << "fr";
    QTest::newRow("French in Canada") << QStringList{"fr-CA"} << "fr";
    QTest::newRow("English") << QStringList{"en-US", "en"} << "en";
    QTest::newRow("English in Britain, no bare en") << QStringList{"en-GB", "en-Latn-GB"} << "en";
    QTest::newRow("a language without a translation") << QStringList{"de-DE"} << "fr";
    QTest::newRow("the first translated one") << QStringList{"de-DE", "en-GB", "fr-FR"} << "en";
    QTest::newRow("French before English") << QStringList{"fr-BE", "en-US"} << "fr";
    QTest::newRow("the C locale names no language") << QStringList{"C"} << "fr";
    QTest::newRow("C, then English") << QStringList{"C", "en"} << "en";
    QTest::newRow("nothing") << QStringList{} << "fr";
  }

  void languageFollowsTheSystem() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, language);
    QCOMPARE(ProgramLanguage(uiLanguages), language);
  }

  void everyTextInEachLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("French") << "fr";
    QTest::newRow("English") << "en";
  }

  // In French, the program's texts as they have always been, to the byte;
  // in English, no French left.
  void everyTextInEachLanguage() {
    QFETCH(QString, language);
    // Comes before any window is built, so that the windows take their texts in this language from
    // the start.
    InstallTranslations(*QCoreApplication::instance(), language);
    const QMap<QString, QString> shown = shownTexts();
    // Fails here with a clear cause if a window could not be made active; otherwise the failure
    // would look like a missing title.
    QVERIFY(!shown.isEmpty());
    QStringList expectedKeys;
    for (const Text &text : kTexts) {
      const QString expected = QString::fromUtf8(language == "fr" ? text.french : text.english);
      // For a key that was not shown, value() gives an empty string. No expected text is empty, so
      // a text that has disappeared fails here as well.
      QCOMPARE(shown.value(QString::fromUtf8(text.what)), expected);
      expectedKeys << QString::fromUtf8(text.what);
    }
    // Every text the windows show is in the table.
    for (const QString &key : shown.keys()) {
      QVERIFY2(expectedKeys.contains(key), qPrintable(key + ": " + shown.value(key)));
    }
  }

  // The messages of the evaluator and of the store, put together from
  // several texts, read as whole sentences in each language.
  void composedMessagesInEachLanguage_data() { everyTextInEachLanguage_data(); }

  // Builds the messages straight from the calculation and settings code, without a window. Each is
  // kept as a UserText, and Translated puts it into the installed language, including the parts
  // set inside it: a system error is passed on as it is with Verbatim, while a Translatable reason
  // changes with the language.
  void composedMessagesInEachLanguage() {
    using tensival::FormulaFault;
    using tensival::SettingsError;
    using tensival::Translatable;
    using tensival::UserText;
    using tensival::Verbatim;
    QFETCH(QString, language);
    InstallTranslations(*QCoreApplication::instance(), language);
    // Each formula must be one that its check refuses, because the result is used without testing
    // that there is one. For instance {"0.045*(554-", "", ""} puts the tonometry right behind the
    // pachymetry, so 540 and 15 would read as 54015. The result 0.6 for a tonometry of 15 is a
    // correction of 14.4, over the limit of 10, yet not an impossible result.
    const struct {
      UserText message;
      const char *french;
      const char *english;
    } messages[] = {
        {SettingsError(SettingsError::Kind::kWriteFailed, "", "/home/ana/Tensival.json",
                       Verbatim("No space left on device"))
             .text(),
         "Echec à la définition des données dans /home/ana/Tensival.json : No space left on "
         "device",
         "Failed to write the data in /home/ana/Tensival.json: No space left on device"},
        {SettingsError(SettingsError::Kind::kWriteFailed, "Calc1", "HKEY_CURRENT_USER\\Software",
                       Verbatim("Access denied"))
             .text(),
         "Echec à la définition des données pour 'Calc1' dans HKEY_CURRENT_USER\\Software : "
         "Access denied",
         "Failed to write the data for 'Calc1' in HKEY_CURRENT_USER\\Software: Access denied"},
        {SettingsError(SettingsError::Kind::kReadFailed, "", "/home/ana/Tensival.json",
                       Translatable("FileFormulaStore", "pas un objet JSON"))
             .text(),
         "Echec à l'obtention des données dans /home/ana/Tensival.json : pas un objet JSON",
         "Failed to read the data in /home/ana/Tensival.json: not a JSON object"},
        {SettingsError(SettingsError::Kind::kWrongType, "Calc2", "HKEY_CURRENT_USER\\Software")
             .text(),
         "Type de données incorrect pour 'Calc2' dans HKEY_CURRENT_USER\\Software",
         "Wrong data type for 'Calc2' in HKEY_CURRENT_USER\\Software"},
        {FormulaFault(FormulaFault::Kind::kInvalidOperation).text(),
         "Opération en virgule flottante incorrecte", "Invalid floating-point operation"},
        {FormulaFault(FormulaFault::Kind::kOverflow).text(), "Débordement en virgule flottante",
         "Floating-point overflow"},
        {FormulaFault(FormulaFault::Kind::kTooDeeplyNested).text(), "Formule trop imbriquée",
         "Formula nested too deeply"},
        {tensival::FindFormulaStop({"(2)", "+", ""})->message,
         "La formule s'arrête à la pachymétrie : écrivez une opération (+ - * /) avant elle.",
         "The formula stops at the pachymetry: write an operation (+ - * /) before it."},
        {tensival::FindFormulaStop({"0.045*(554-", ")+", "\t"})->message,
         "La formule s'arrête au caractère « tabulation » : écrivez les opérations avec + - * / "
         "et le point décimal.",
         "The formula stops at a tab: write the operations with + - * / and the decimal point."},
        {tensival::CheckFormula({"0.045*(554-", ")+", ".5"})->message,
         "Il manque une opération (+ - * /) entre la tonomètrie et « .5 » : ils se liraient "
         "comme un seul nombre.",
         "An operation (+ - * /) is missing between the tonometry and “.5”: they would be read as "
         "one number."},
        {tensival::CheckFormula({"0.045*(554-", "", ""})->message,
         "Il manque une opération (+ - * /) entre la pachymétrie et la tonomètrie : elles se "
         "liraient comme un seul nombre.",
         "An operation (+ - * /) is missing between the pachymetry and the tonometry: they would "
         "be read as one number."},
        {tensival::CheckFormula({"0.0.45*(554-", ")+", ""})->message,
         "Le nombre « 0.0.45 » a deux points décimaux : n'en gardez qu'un.",
         "The number “0.0.45” has two decimal points: keep only one."},
        {tensival::CheckFormula({"0.045*(554-", ")+", "+"})->message,
         "La formule ne donne pas de nombre : vérifiez qu'aucune opération n'est incomplète.",
         "The formula gives no number: check that no operation is left incomplete."},
        {tensival::PlausibilityHints({"540", "15", std::numeric_limits<double>::quiet_NaN()}),
         "La formule ne donne pas de nombre : vérifiez qu'aucune opération n'est incomplète.",
         "The formula gives no number: check that no operation is left incomplete."},
        {tensival::CheckFormula({"0.045*(554-", ")+(((0)", ""})->message,
         "Une parenthèse n'est pas fermée avant la tonomètrie : fermez-la par « ) » ou retirez-la.",
         "A parenthesis is not closed before the tonometry: close it with “)” or remove it."},
        {tensival::CheckFormula({"0.045*(554-", ")+", "+((1)5"})->message,
         "Une parenthèse est fermée par « 5 » : fermez-la par « ) ».",
         "A parenthesis is closed by “5”: close it with “)”."},
        {tensival::CheckFormula({"0.045*((554-", ")+", ""})->message,
         "Une parenthèse ouverte n'est jamais fermée : fermez-la par « ) » ou retirez-la.",
         "An opening parenthesis is never closed: close it with “)” or remove it."},
        {tensival::CheckFormula({"0.045*(554-", ")+", "+0.0000000000000001"})->message,
         "Le nombre « 0.0000000000000001 » a plus de 15 chiffres : le calcul ne le lirait pas tel "
         "qu'il est écrit.",
         "The number “0.0000000000000001” has more than 15 digits: the calculation would not read "
         "it as written."},
        {tensival::CheckFormula({"0.045*(554-", ")+", "/0"})->message,
         "Pour 540 µm et 15 mm Hg, la formule ne donne pas de nombre : division par zéro en "
         "virgule flottante.",
         "For 540 µm and 15 mm Hg the formula gives no number: floating-point division by zero."},
        {tensival::PlausibilityHints({"540", "15", 0.6}),
         "Correction inhabituelle (plus de 10 mm Hg d'écart avec la tonométrie) : vérifiez la "
         "formule et les mesures.",
         "Unusual correction (more than 10 mm Hg from the tonometry): check the formula and the "
         "measurements."},
        {tensival::ReadInOrder(
             "/home/ana/Tensival.json",
             [](std::string_view name) { return std::string(name == "Calc1" ? ",+" : ""); })
             .error->text(),
         "Formule illisible pour 'Calc1' dans /home/ana/Tensival.json : caractère , interdit: "
         "Utilisez . comme séparateur décimal",
         "Unreadable formula for 'Calc1' in /home/ana/Tensival.json: the character , is not "
         "allowed: use . as the decimal separator"},
        {*tensival::CheckFormulaPiece("0,045"),
         " Caractère , interdit: Utilisez . comme séparateur décimal",
         "The character , is not allowed: use . as the decimal separator"},
        {*tensival::CheckFormulaPiece("3:4"), " Caractère : interdit: Utilisez / pour diviser",
         "The character : is not allowed: use / to divide"},
    };
    for (const auto &message : messages) {
      // Compared to the byte, including the space that opens some French messages. A refused
      // character starts with a space and a capital when it stands alone, but with a small letter
      // and no extra space when it follows "Formule illisible".
      QCOMPARE(tensival::Translated(message.message),
               QString::fromUtf8(language == "fr" ? message.french : message.english));
    }
  }

  // Qt's own texts (a field's context menu) follow the program's language.
  void qtOwnTextsFollowTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("paste");
    QTest::newRow("French") << "fr"
                            << "Co&ller";
    QTest::newRow("English") << "en"
                             << "&Paste";
  }

  void qtOwnTextsFollowTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, paste);
    InstallTranslations(*QCoreApplication::instance(), language);
    EntryField field;
    // Qt leaves the menu to the caller to delete. Declared after the field, it is destroyed before
    // it.
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    // Qt may add the shortcut to the text after a tab, as in "&Paste" followed by Ctrl+V. Only the
    // part before the tab is translated text, so only that is kept.
    for (const QAction *action : menu->actions()) texts << action->text().section(u'\t', 0, 0);
    QVERIFY2(texts.contains(paste), qPrintable(texts.join(", ")));
  }

  // The English labels fit the widths designed for the French ones.
  void everyLabelShowsItsWholeTextInEnglish() {
    InstallTranslations(*QCoreApplication::instance(), QStringLiteral("en"));
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    QVERIFY(showActive(window));
    auto *editor = window.formulaEditor();
    // The editor is a window of its own with its own labels and buttons, so it is examined in the
    // same way as the main window.
    for (const QWidget *shown : {static_cast<QWidget *>(&window), static_cast<QWidget *>(editor)}) {
      for (const QLabel *label : shown->findChildren<QLabel *>()) {
        QVERIFY2(showsWholeText(*label), qPrintable(label->objectName() + ": " + label->text()));
      }
      for (const QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
        const QString text = QString(button->text()).remove(u'&');
        // The "&" is not drawn, so it is removed before measuring. The text must be more than 8
        // pixels narrower than the button: on a button 75 pixels wide, 66 passes and 67 fails.
        QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(text) < button->width() - 8,
                 qPrintable(button->objectName() + ": " + text));
      }
    }
  }

  // F1 opens the help page in the program's language, and the page quotes
  // the hints, the report and the menu's commands as the program writes them
  // in that language.
  void helpPageInEachLanguageQuotesItsTexts_data() { everyTextInEachLanguage_data(); }

  void helpPageInEachLanguageQuotesItsTexts() {
#if defined(Q_OS_WIN)
    QSKIP("the help is compiled on Windows; its pages are compared with their source elsewhere");
#endif
    QFETCH(QString, language);
    QFile page(tensival::HelpLauncher::helpPath(language));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QString html = QString::fromUtf8(page.readAll());
    // Checks that the page opened is the one in the language asked for, and not another that
    // happens to contain the same quotations.
    QVERIFY(html.contains(QStringLiteral("<html lang=\"%1\">").arg(language)));
    // Turns line breaks and runs of spaces into single spaces, so that a sentence wrapped over
    // several lines of the page is still found.
    const QString text = html.simplified();
    for (const Text &entry : kTexts) {
      const QString what = QString::fromUtf8(entry.what);
      // The menu's commands are named as the menu writes them.
      if (!QStringList{"right hints", "left hints", "missing hint", "report", "editFormulaAction",
                       "newPatientAction"}
               .contains(what))
        continue;
      const QString quoted =
          QString::fromUtf8(language == "fr" ? entry.french : entry.english).remove(u'&');
      // The page may present the hints separately, so each line is looked for by itself: "right
      // hints" gives four searches. Trimming removes the carriage return that ends each line of
      // the report, and the empty part after its last line break is skipped.
      for (const QString &line : quoted.split(u'\n', Qt::SkipEmptyParts)) {
        QVERIFY2(text.contains(line.trimmed()), qPrintable(line));
      }
    }
  }

  // Alt and a letter open each command of an English menu: no two share
  // one. (The French help menu has always had two on A.)
  void menuLettersAreDistinctInEnglish() {
    InstallTranslations(*QCoreApplication::instance(), QStringLiteral("en"));
    MemoryFormulaStore store;
    FormulaInUse inUse(store);
    MainWindow window(inUse);
    // Letters are compared within one menu at a time, so two different menus may use the same one.
    // Submenus are found too and are checked as menus in their own right.
    for (const QMenu *menu : window.menuBar()->findChildren<QMenu *>()) {
      if (menu->actions().size() < 2) continue;  // "&A propos" holds the credit alone
      QStringList letters;
      for (const QAction *action : menu->actions()) {
        if (action->isSeparator()) continue;
        // An entry that opens a submenu is known by that menu's title, which is where its letter
        // is marked.
        const QString text = action->menu() != nullptr ? action->menu()->title() : action->text();
        const qsizetype mark = text.indexOf(u'&');
        // Every command must have a letter: the "&" has to be there and must not be the last
        // character, or there would be nothing to compare.
        QVERIFY2(mark >= 0 && mark + 1 < text.size(), qPrintable(text));
        // Put in lower case because the keyboard makes no difference between "&Close" and a "&c"
        // inside a word.
        const QString letter = text.mid(mark + 1, 1).toLower();
        QVERIFY2(!letters.contains(letter),
                 qPrintable(menu->objectName() + " has two commands on " + letter));
        letters << letter;
      }
    }
  }

 private:
  // Optional so that init can build a new recorder for each run, with cleanup reading it at the
  // end of the same run. It is empty until the first init.
  std::optional<UnexpectedBoxes> unexpectedBoxes_;
};

// Creates the application object before running the tests; widgets, the clipboard and the
// translators all need it. The moc output is included below because the class with Q_OBJECT is
// defined in a source file, not in a header.
QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
