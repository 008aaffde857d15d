#include "settings/tests/store_contract.h"

#include <string>

namespace tensival {
namespace {

TEST_P(StoreContract, NoStoredFormulaGivesTheBuiltInOneAndWritesNothing) {
  const LoadedFormula loaded = store().Load();
  EXPECT_EQ(loaded.pieces, DefaultFormula);
  EXPECT_EQ(ErrorOf(loaded), "");
  EXPECT_FALSE(fixture().KeyExists());
}

TEST_P(StoreContract, SavedPiecesLoadBackUnchanged) {
  std::string long_piece;
  while (long_piece.size() < 300) long_piece += "+1.5";
  // Letters beyond ASCII are read whole only where each of their bytes closes
  // a group, as here.
  for (const FormulaPieces& saved :
       {DefaultFormula, FormulaPieces{"", long_piece, ""}, FormulaPieces{"((", "é+", "*1"},
        FormulaPieces{"((", "œ+", ""}}) {
    store().Save(saved);
    const LoadedFormula loaded = store().Load();
    EXPECT_EQ(loaded.pieces, saved);
    EXPECT_EQ(ErrorOf(loaded), "");
  }
  EXPECT_TRUE(fixture().KeyExists());
}

// Never the pieces read so far: half a formula is not the user's.
TEST_P(StoreContract, ValueThatCannotBeReadIsReportedAndTheBuiltInFormulaUsed) {
  store().Save({"1*(", ")+", "+3"});
  fixture().DamageValue("Calc1");
  const LoadedFormula loaded = store().Load();
  EXPECT_PRED2(StartsWith, ErrorOf(loaded), "Type de données incorrect pour 'Calc1'");
  EXPECT_EQ(loaded.pieces, DefaultFormula);
}

TEST_P(StoreContract, SaveThatCanWriteNothingFailsAtCalc0) {
  fixture().BlockSaving();
  EXPECT_PRED2(StartsWith, ErrorOf([&] {
                 store().Save({"1*(", ")+", "+3"});
               }),
               "Echec à la définition des données pour 'Calc0'");
  EXPECT_EQ(store().Load().pieces, DefaultFormula);
}

// As IT resets it: the key or file stays, its values are deleted.
TEST_P(StoredValuesContract, NoneOfTheValuesIsNoFormula) {
  store().Save({"1*(", ")+", "+1"});
  fixture().PutString("Other", "1");
  for (const std::string_view name : kFormulaValueNames) fixture().RemoveValue(name);
  const LoadedFormula loaded = store().Load();
  EXPECT_EQ(loaded.pieces, DefaultFormula);
  EXPECT_EQ(ErrorOf(loaded), "");
}

// A formula the evaluator does not read to the end would give plausible,
// wrong pressures: it is reported, naming the piece, and not used. One that
// it reads whole is used as it is, even with characters the editor refuses.
TEST_P(StoredValuesContract, FormulaNotReadToTheEndIsReportedAndNotUsed) {
  fixture().PutString("Calc0", "0.045*(554-");
  fixture().PutString("Calc1", ")");
  const LoadedFormula loaded = store().Load();
  EXPECT_PRED2(StartsWith, ErrorOf(loaded), "Formule illisible pour 'Calc1' dans ");
  EXPECT_NE(ErrorOf(loaded).find(" : la formule s'arrête à la tonomètrie"), std::string::npos)
      << ErrorOf(loaded);
  EXPECT_EQ(loaded.pieces, DefaultFormula);

  fixture().PutString("Calc1", ")+");
  fixture().PutString("Calc2", "*(1,");  // read whole: the comma closes the group
  EXPECT_EQ(store().Load().pieces, (FormulaPieces{"0.045*(554-", ")+", "*(1,"}));
  EXPECT_EQ(ErrorOf(store().Load()), "");
}

TEST_P(StoredValuesContract, MissingOrEmptyValuesLoadAsEmptyPieces) {
  fixture().PutString("Calc0", "2*(");
  EXPECT_EQ(store().Load().pieces, (FormulaPieces{"2*(", "", ""}));

  fixture().PutOtherType("Calc0", false);
  fixture().PutString("Calc2", std::string_view("+1\0+2", 5));
  const LoadedFormula loaded = store().Load();
  EXPECT_EQ(loaded.pieces, (FormulaPieces{"", "", "+1"}))
      << "empty data reads as empty, text ends at NUL";
  EXPECT_EQ(ErrorOf(loaded), "");
}

}  // namespace
}  // namespace tensival
