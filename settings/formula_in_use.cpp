#include "settings/formula_in_use.h"

#include <utility>

#include "settings/policy_watch.h"

namespace tensival {
namespace {

std::vector<std::string> Failures(const FormulaInForce& reading) {
  std::vector<std::string> failures;
  for (const SettingsError& error : reading.errors) failures.emplace_back(error.what());
  return failures;
}

}  // namespace

FormulaInUse::FormulaInUse(FormulaLayers layers, const std::vector<std::string>& policy_files,
                           QObject* parent)
    : QObject(parent), layers_(std::move(layers)) {
  // Armed before the first reading: a policy fixed while its failure is
  // being told is read again.
  QStringList files;
  for (const std::string& file : policy_files) files.append(QString::fromStdString(file));
  connect(new PolicyWatch(files, this), &PolicyWatch::changed, this, &FormulaInUse::Reload);
  reading_ = LoadFormulaInForce(layers_);
  pieces_ = reading_.pieces;
}

void FormulaInUse::Reload() {
  // A slot of changed() may run an event loop of its own, in which the watch
  // may call again: that reading waits until this one is applied whole.
  if (reloading_) {
    reloadAgain_ = true;
    return;
  }
  reloading_ = true;
  do {
    reloadAgain_ = false;
    Apply(LoadFormulaInForce(layers_), false);
  } while (reloadAgain_);
  reloading_ = false;
}

void FormulaInUse::Apply(FormulaInForce reading, bool replace) {
  const bool new_formula = reading.pieces != reading_.pieces || reading.origin != reading_.origin;
  const bool new_failures = Failures(reading) != Failures(reading_);
  const FormulaPieces pieces_before = pieces_;
  const FormulaOrigin origin_before = origin();
  reading_ = std::move(reading);
  // Whatever else changed (a recommended formula under the user's own, a
  // rewrite of the same file), an edit not saved stays.
  if (replace || new_formula) {
    pieces_ = reading_.pieces;
    edited_ = false;
  }
  if (pieces_ != pieces_before || origin() != origin_before) emit changed();
  if (new_failures && !reading_.errors.empty()) emit failuresFound();
}

bool FormulaInUse::UseEdit(const FormulaPieces& pieces) {
  if (reading_.origin == FormulaOrigin::kMandatory) return false;
  if (pieces == pieces_) return true;
  pieces_ = pieces;
  edited_ = pieces_ != reading_.pieces;
  emit changed();
  return true;
}

bool FormulaInUse::Save(const FormulaPieces& pieces) {
  // The organisation may have fixed the formula since it was last read.
  Reload();
  if (reading_.origin == FormulaOrigin::kMandatory) return false;
  layers_.own->Save(pieces);
  Apply(LoadFormulaInForce(layers_), true);
  return true;
}

}  // namespace tensival
