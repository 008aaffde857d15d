#include "settings/tests/store_contract.h"

#include <optional>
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
  std::string long_piece = "+";
  while (long_piece.size() < 300) long_piece += "1.5+";
  for (const FormulaPieces& saved :
       {DefaultFormula, FormulaPieces{"", long_piece, ""}, FormulaPieces{"(", ")*2+", "+1"}}) {
    store().Save(saved);
    const LoadedFormula loaded = store().Load();
    EXPECT_EQ(loaded.pieces, saved);
    EXPECT_EQ(ErrorOf(loaded), "");
  }
  EXPECT_TRUE(fixture().KeyExists());
}

// No formula with a letter beyond ASCII can be used, yet the letter comes
// back whole, as the message that refuses it shows.
TEST_P(StoreContract, LettersBeyondAsciiComeBackWhole) {
  for (const std::string letter : {"é", "œ"}) {
    store().Save({"((", letter + "+", "*1"});
    const LoadedFormula loaded = store().Load();
    EXPECT_PRED2(StartsWith, ErrorOf(loaded), "Formule illisible pour 'Calc1'");
    EXPECT_TRUE(ErrorOf(loaded).ends_with(" : une parenthèse est fermée par « " + letter +
                                          " » : fermez-la par « ) »."))
        << ErrorOf(loaded);
  }
}

// Never the pieces read so far: half a formula is not the user's.
TEST_P(StoreContract, ValueThatCannotBeReadIsReportedAndTheBuiltInFormulaUsed) {
  store().Save({"1*(", ")+", "+3"});
  fixture().DamageValue("Calc1");
  const LoadedFormula loaded = store().Load();
  EXPECT_PRED2(StartsWith, ErrorOf(loaded), "Type de données incorrect pour 'Calc1'");
  EXPECT_EQ(loaded.pieces, DefaultFormula);
}

// A fault of the whole file or key names no value.
TEST_P(StoreContract, SaveThatCanWriteNothingNamesNoValue) {
  fixture().BlockSaving();
  const std::string error = ErrorOf([&] { store().Save({"1*(", ")+", "+3"}); });
  EXPECT_PRED2(StartsWith, error, "Echec à la définition des données");
  EXPECT_EQ(error.find("pour '"), std::string::npos) << error;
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
// wrong pressures: it is reported, naming the piece, and not used.
TEST_P(StoredValuesContract, FormulaNotReadToTheEndIsReportedAndNotUsed) {
  fixture().PutString("Calc0", "0.045*(554-");
  fixture().PutString("Calc1", ")");
  const LoadedFormula loaded = store().Load();
  EXPECT_PRED2(StartsWith, ErrorOf(loaded), "Formule illisible pour 'Calc1' dans ");
  EXPECT_NE(ErrorOf(loaded).find(" : la formule s'arrête à la tonomètrie"), std::string::npos)
      << ErrorOf(loaded);
  EXPECT_EQ(loaded.pieces, DefaultFormula);
}

TEST_P(StoredValuesContract, MissingOrEmptyValuesLoadAsEmptyPieces) {
  fixture().PutString("Calc0", "2*(");
  fixture().PutString("Calc1", ")+");
  EXPECT_EQ(store().Load().pieces, (FormulaPieces{"2*(", ")+", ""}));

  fixture().PutOtherType("Calc0", false);
  fixture().PutString("Calc1", "+");
  fixture().PutString("Calc2", std::string_view("+1\0+2", 5));
  const LoadedFormula loaded = store().Load();
  EXPECT_EQ(loaded.pieces, (FormulaPieces{"", "+", "+1"}))
      << "empty data reads as empty, text ends at NUL";
  EXPECT_EQ(ErrorOf(loaded), "");
}

// Formulas read to the end whose numbers are not the ones written, or that
// give no number: each is reported, naming the piece, and not used.
TEST_P(StoredValuesContract, FormulaThatCannotBeUsedIsReportedAndNotUsed) {
  struct Stored {
    std::optional<std::string> calc0, calc1, calc2;  // nothing: not stored
    std::string error;                               // how the message begins and ends
  };
  const std::string joined =
      "il manque une opération (+ - * /) entre la pachymétrie et la tonomètrie : elles se "
      "liraient comme un seul nombre.";
  const std::string no_number =
      "la formule ne donne pas de nombre : vérifiez qu'aucune opération n'est incomplète.";
  for (const Stored& stored : {
           Stored{"0.045*(554-", std::nullopt, "", "Calc1|" + joined},
           Stored{"0.045*(554-", "", "", "Calc1|" + joined},
           Stored{"", "", "", "Calc1|" + joined},
           Stored{"0.045*(554-", ")+", std::string("+\0\0", 3), "Calc2|" + no_number},
           Stored{"0.0.45*(554-", ")+", "",
                  "Calc0|le nombre « 0.0.45 » a deux points décimaux : n'en gardez qu'un."},
           Stored{"0.045*(554-", ")+", ".5",
                  "Calc2|il manque une opération (+ - * /) entre la tonomètrie et « .5 » : ils se "
                  "liraient comme un seul nombre."},
           // The characters the editor refuses, though the evaluator reads on.
           Stored{"0.045*(554-", ",+", "",
                  "Calc1|caractère , interdit: Utilisez . comme séparateur décimal"},
           Stored{"0.045*(554-", ":+", "", "Calc1|caractère : interdit: Utilisez / pour diviser"},
           Stored{"0.045*(554-", "x+", "", "Calc1|caractère x interdit: Utilisez * pour multiplier"},
           Stored{"0.045*(554-", ")+(((0)", "",
                  "Calc1|une parenthèse n'est pas fermée avant la tonomètrie : fermez-la par « ) » "
                  "ou retirez-la."},
           Stored{"0.045*(554-", ")+", "/0",
                  "Calc2|pour 540 µm et 15 mm Hg, la formule ne donne pas de nombre : division "
                  "par zéro en virgule flottante."},
       }) {
    for (std::size_t i = 0; i < kFormulaValueNames.size(); ++i) {
      const std::optional<std::string>& value = i == 0   ? stored.calc0
                                                : i == 1 ? stored.calc1
                                                         : stored.calc2;
      if (value) {
        fixture().PutString(kFormulaValueNames[i], *value);
      } else {
        fixture().RemoveValue(kFormulaValueNames[i]);
      }
    }
    const LoadedFormula loaded = store().Load();
    const std::string name = stored.error.substr(0, 5);
    const std::string reason = stored.error.substr(6);
    EXPECT_PRED2(StartsWith, ErrorOf(loaded), "Formule illisible pour '" + name + "' dans ");
    EXPECT_TRUE(ErrorOf(loaded).ends_with(" : " + reason)) << ErrorOf(loaded);
    EXPECT_EQ(loaded.pieces, DefaultFormula);
  }
}

}  // namespace
}  // namespace tensival
