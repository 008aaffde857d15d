#include "settings/tests/store_contract.h"

#include <string>

namespace tensival {
namespace {

// Thrown `SettingsError`'s message, or "" when `action` throws nothing.
template <class Action>
std::string ErrorOf(Action action) {
  try {
    action();
  } catch (const SettingsError& error) {
    return error.what();
  }
  return {};
}

const FormulaPieces kEarlier{"earlier 0", "earlier 1", "earlier 2"};

TEST_P(StoreContract, MissingKeyGivesTheBuiltInFormulaAndWritesNothing) {
  FormulaPieces pieces = kEarlier;
  LoadFormula(store(), pieces);
  EXPECT_EQ(pieces, DefaultFormula);
  EXPECT_FALSE(fixture().KeyExists());
}

TEST_P(StoreContract, MissingValuesLoadAsEmptyPieces) {
  fixture().PutString("Calc0", "2*(");
  FormulaPieces pieces = kEarlier;
  LoadFormula(store(), pieces);
  EXPECT_EQ(pieces, (FormulaPieces{"2*(", "", ""}));

  fixture().PutOtherType("Calc0", false);
  fixture().PutString("Calc2", std::string_view("+1\0+2", 5));
  LoadFormula(store(), pieces);
  EXPECT_EQ(pieces, (FormulaPieces{"", "", "+1"})) << "empty data reads as empty, text ends at NUL";
}

TEST_P(StoreContract, SavedPiecesLoadBackUnchanged) {
  std::string long_piece;
  while (long_piece.size() < 300) long_piece += "é*(554-à)+ü/";
  for (const FormulaPieces& saved :
       {DefaultFormula, FormulaPieces{"", long_piece, ""}, FormulaPieces{"(", "œ", "+1"}}) {
    SaveFormula(store(), saved);
    FormulaPieces loaded = kEarlier;
    LoadFormula(store(), loaded);
    EXPECT_EQ(loaded, saved);
  }
}

TEST_P(StoreContract, SavingCreatesTheMissingKey) {
  ASSERT_FALSE(fixture().KeyExists());
  SaveFormula(store(), FormulaPieces{"1*(", ")+", "+2"});
  EXPECT_TRUE(fixture().KeyExists());
  FormulaPieces loaded;
  LoadFormula(store(), loaded);
  EXPECT_EQ(loaded, (FormulaPieces{"1*(", ")+", "+2"}));
}

TEST_P(StoreContract, ValueOfAnotherTypeStopsTheLoadAtThatValue) {
  fixture().PutString("Calc0", "1*(");
  fixture().PutOtherType("Calc1", true);
  fixture().PutString("Calc2", "+3");
  FormulaPieces pieces = kEarlier;
  EXPECT_EQ(ErrorOf([&] { LoadFormula(store(), pieces); }),
            "Type de données incorrect pour 'Calc1'");
  EXPECT_EQ(pieces, (FormulaPieces{"1*(", "earlier 1", "earlier 2"}));
}

TEST_P(StoreContract, SaveThatCannotCreateTheKeyFails) {
  fixture().BlockKey();
  EXPECT_EQ(ErrorOf([&] { SaveFormula(store(), DefaultFormula); }),
            "Echec à la définition des données pour 'Calc0'");
  FormulaPieces pieces = kEarlier;
  LoadFormula(store(), pieces);
  EXPECT_EQ(pieces, DefaultFormula);
}

}  // namespace
}  // namespace tensival
