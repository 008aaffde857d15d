#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "settings/formula_in_use.h"
#include "settings/tests/memory_store.h"

#if !defined(Q_OS_WIN)
#include "settings/file_store.h"
#endif

using tensival::DefaultFormula;
using tensival::FormulaInUse;
using tensival::FormulaLayers;
using tensival::FormulaOrigin;
using tensival::FormulaPieces;
using tensival::MemoryFormulaStore;

Q_DECLARE_METATYPE(FormulaPieces)

namespace {

const FormulaPieces kOwn{"3*(", ")+", ""};
const FormulaPieces kPolicy{"2*(", ")+", ""};
const FormulaPieces kEdit{"1*(", ")+", "+5"};
// Not read to the end: a layer that holds it cannot be used.
const FormulaPieces kBroken{"2*(", ")", ""};

}  // namespace

// The formula in use: what the layers give, or the user's edit not saved,
// announced once per change, read again when the policy changes.
class TestFormulaInUse : public QObject {
  Q_OBJECT

 private slots:
  // Each row: the layers' formula changes, then the formula in use is
  // either the new one or the user's edit.
  void newReadingReplacesAnEditOnlyWhenTheLayersGiveAnotherFormula_data() {
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<bool>("policyChanges");
    QTest::addColumn<FormulaPieces>("expected");
    QTest::addColumn<int>("origin");
    QTest::newRow("recommended under the own, changed")
        << false << true << kEdit << int(FormulaOrigin::kOwn);
    QTest::newRow("mandatory arrives") << true << true << kPolicy << int(FormulaOrigin::kMandatory);
    QTest::newRow("nothing changed") << true << false << kEdit << int(FormulaOrigin::kOwn);
  }

  void newReadingReplacesAnEditOnlyWhenTheLayersGiveAnotherFormula() {
    QFETCH(bool, mandatory);
    QFETCH(bool, policyChanges);
    QFETCH(FormulaPieces, expected);
    QFETCH(int, origin);
    MemoryFormulaStore own(kOwn);
    MemoryFormulaStore policy;
    FormulaInUse formula(mandatory ? FormulaLayers({&policy}, own, {})
                                   : FormulaLayers({}, own, {&policy}));
    QSignalSpy changed(&formula, &FormulaInUse::changed);
    QVERIFY(formula.UseEdit(kEdit));
    QCOMPARE(formula.origin(), FormulaOrigin::kOwn);
    QCOMPARE(changed.count(), 1);
    if (policyChanges) policy.Save(kPolicy);
    formula.Reload();
    QCOMPARE(formula.pieces(), expected);
    QCOMPARE(int(formula.origin()), origin);
    QCOMPARE(changed.count(), expected == kEdit ? 1 : 2);
    QCOMPARE(own.stored(), kOwn);
  }

  void mandatoryFormulaTakesNoEditAndNoSave() {
    MemoryFormulaStore own(kOwn);
    MemoryFormulaStore policy(kPolicy);
    FormulaInUse formula(FormulaLayers({&policy}, own, {}));
    QSignalSpy changed(&formula, &FormulaInUse::changed);
    QVERIFY(!formula.UseEdit(kEdit));
    QVERIFY(!formula.Save(kEdit));
    QCOMPARE(formula.pieces(), kPolicy);
    QCOMPARE(own.stored(), kOwn);
    QCOMPARE(changed.count(), 0);
    // Withdrawn: the user's own formula, and a save is the user's again.
    policy.Remove();
    QVERIFY(formula.Save(kEdit));
    QCOMPARE(own.stored(), kEdit);
    QCOMPARE(formula.pieces(), kEdit);
    QCOMPARE(formula.origin(), FormulaOrigin::kOwn);
  }

  // A save that fails leaves the formula in use as it was.
  void failedSaveChangesNothing() {
    MemoryFormulaStore own(kOwn);
    own.FailSaveAt("Calc1");
    FormulaInUse formula(own);
    QVERIFY(formula.UseEdit(kEdit));
    QVERIFY_THROWS_EXCEPTION(tensival::SettingsError, formula.Save(DefaultFormula));
    QCOMPARE(formula.pieces(), kEdit);
    QCOMPARE(own.stored(), kOwn);
  }

  // Failures are announced when they are other than the last reading's:
  // not again at each rewrite of a broken file, but again once it was
  // mended and broke anew.
  void failuresAreAnnouncedOncePerChange() {
    MemoryFormulaStore own;
    MemoryFormulaStore policy(kBroken);
    FormulaInUse formula(FormulaLayers({&policy}, own, {}));
    QCOMPARE(formula.reading().errors.size(), std::size_t{1});
    QCOMPARE(formula.origin(), FormulaOrigin::kBuiltIn);
    QSignalSpy found(&formula, &FormulaInUse::failuresFound);
    formula.Reload();
    QCOMPARE(found.count(), 0);
    policy.Save(kPolicy);
    formula.Reload();
    QCOMPARE(formula.pieces(), kPolicy);
    QVERIFY(formula.reading().errors.empty());
    policy.Save(kBroken);
    formula.Reload();
    QCOMPARE(found.count(), 1);
    QCOMPARE(formula.pieces(), DefaultFormula);
  }

  // A slot that reads again while the formula in use is being changed (as
  // a message box's event loop lets the watch do) gets the layers' last
  // word, never an older one after it.
  void readingFromASlotEndsOnTheLayersAsTheyStand() {
    MemoryFormulaStore own;
    MemoryFormulaStore policy;
    FormulaInUse formula(FormulaLayers({&policy}, own, {}));
    int writes = 0;
    connect(&formula, &FormulaInUse::changed, this, [&] {
      if (++writes < 5) {
        policy.Save({std::to_string(writes) + "*(", ")+", ""});
        formula.Reload();
      }
    });
    policy.Save(kPolicy);
    formula.Reload();
    QCOMPARE(formula.pieces(), (FormulaPieces{"4*(", ")+", ""}));
    QCOMPARE(writes, 5);
  }

  // The watch is armed from the start, before any failure is told: a
  // policy file mended at once is read.
  void policyFileChangeIsReadWithoutAsking() {
#if defined(Q_OS_WIN)
    QSKIP("Windows announces a change of policy; no file is watched");
#else
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Tensival"));
    const QString path = dir.path() + "/Tensival/managed.json";
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"Calc0\": ");
    broken.close();
    tensival::FileFormulaStore policy(dir.path(), std::chrono::seconds(0),
                                      QStringLiteral("managed.json"));
    MemoryFormulaStore own(kOwn);
    FormulaInUse formula(FormulaLayers({&policy}, own, {}), {path.toStdString()});
    QCOMPARE(formula.pieces(), kOwn);
    QCOMPARE(formula.reading().errors.size(), std::size_t{1});
    policy.Save(kPolicy);
    QTRY_COMPARE(formula.pieces(), kPolicy);
    QCOMPARE(formula.origin(), FormulaOrigin::kMandatory);
#endif
  }
};

QTEST_GUILESS_MAIN(TestFormulaInUse)
#include "tst_formulainuse.moc"
