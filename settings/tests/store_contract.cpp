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
  while (long_piece.size() < 300) long_piece += "é*(554-à)+ü/";
  for (const FormulaPieces& saved :
       {DefaultFormula, FormulaPieces{"", long_piece, ""}, FormulaPieces{"(", "œ", "+1"}}) {
    store().Save(saved);
    const LoadedFormula loaded = store().Load();
    EXPECT_EQ(loaded.pieces, saved);
    EXPECT_EQ(ErrorOf(loaded), "");
  }
  EXPECT_TRUE(fixture().KeyExists());
}

TEST_P(StoreContract, ValueThatCannotBeReadStopsTheLoadAtIt) {
  store().Save({"1*(", ")+", "+3"});
  fixture().DamageValue("Calc1");
  const LoadedFormula loaded = store().Load();
  EXPECT_PRED2(StartsWith, ErrorOf(loaded), "Type de données incorrect pour 'Calc1'");
  EXPECT_EQ(loaded.pieces, (FormulaPieces{"1*(", "", ""}));
}

TEST_P(StoreContract, SaveThatCanWriteNothingFailsAtCalc0) {
  fixture().BlockSaving();
  EXPECT_PRED2(StartsWith, ErrorOf([&] {
                 store().Save({"1*(", ")+", "+3"});
               }),
               "Echec à la définition des données pour 'Calc0'");
  EXPECT_EQ(store().Load().pieces, DefaultFormula);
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
