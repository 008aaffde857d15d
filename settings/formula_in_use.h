// The formula the program computes with, held in one place for the whole
// run: what the layers give (see formula_layers.h), or the user's edit not
// saved, and where it comes from. The windows follow it through changed()
// and never keep a copy: a change of the organisation's formula while the
// program runs reaches every window at once, before anything can open a
// message box.
#ifndef TENSIVAL_SETTINGS_FORMULA_IN_USE_H_
#define TENSIVAL_SETTINGS_FORMULA_IN_USE_H_

#include <QObject>
#include <string>
#include <vector>

#include "settings/formula_layers.h"

namespace tensival {

class FormulaInUse : public QObject {
  Q_OBJECT

 public:
  // Reads `layers`, whose stores must outlive it, and from now on watches
  // `policy_files` (the organisation's files, see OrganisationStores::files;
  // none on Windows, where the system's announcement is watched) and reads
  // the layers again when they change. Never throws: a layer that cannot be
  // used is in reading().errors.
  // Example: FormulaInUse(FormulaLayers(own_store)).pieces() is the user's
  // saved formula, or DefaultFormula on a new account.
  explicit FormulaInUse(FormulaLayers layers, const std::vector<std::string>& policy_files = {},
                        QObject* parent = nullptr);

  // Returns the formula the next calculation uses.
  const FormulaPieces& pieces() const { return pieces_; }

  // Returns where pieces() comes from: the layer that gave it, or kOwn for
  // the user's edit not saved.
  // Example: after UseEdit({"1*(", ")+", ""}) under a recommended formula,
  // origin() == FormulaOrigin::kOwn.
  FormulaOrigin origin() const { return edited_ ? FormulaOrigin::kOwn : reading_.origin; }

  // Returns what the layers gave when last read, with each layer that could
  // not be used.
  const FormulaInForce& reading() const { return reading_; }

  // Reads the layers again. When they give another formula or origin than
  // at the last reading, it becomes the formula in use, replacing an edit
  // not saved, and changed() is emitted; otherwise an edit not saved stays.
  // Failures other than the last reading's are announced by
  // failuresFound(). Re-entered from a slot, it reads again once the
  // reading under way is applied.
  void Reload();

  // Makes `pieces`, the user's edit, the formula of the run without saving
  // it, unless the organisation's mandatory formula is in force. Returns
  // whether `pieces` is in use; changed() is emitted when it was not
  // before.
  // Example: UseEdit({"1*(", ")+", ""}) is false under a mandatory formula.
  bool UseEdit(const FormulaPieces& pieces);

  // Stores `pieces` as the user's own formula, from the layers as they stand
  // now: nothing is written while the organisation's mandatory formula is in
  // force (returns false). Afterwards the layers' formula is in use. Throws
  // the store's SettingsError when the save fails, leaving the formula in use
  // as it was.
  // Example: Save({"1*(", ")+", ""}) then pieces() == {"1*(", ")+", ""}.
  bool Save(const FormulaPieces& pieces);

 signals:
  // pieces() or origin() changed.
  void changed();
  // The last reading found layers that could not be used, other than the
  // reading before it; reading() says which, and what is used instead.
  void failuresFound();

 private:
  // Makes `reading` the last reading, and its formula the one in use when
  // `replace` or when it gives another formula than the last one did.
  void Apply(FormulaInForce reading, bool replace);

  const FormulaLayers layers_;
  FormulaInForce reading_;
  FormulaPieces pieces_;
  bool edited_ = false;
  bool reloading_ = false;
  bool reloadAgain_ = false;
};

}  // namespace tensival

#endif  // TENSIVAL_SETTINGS_FORMULA_IN_USE_H_
