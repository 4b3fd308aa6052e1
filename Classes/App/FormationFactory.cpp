/*
 * Owns the saved formations and hands them out by type number. Every valid lookup compares the
 * current `LS` prefix with the one of the last read and reloads all formations when they differ.
 * The `FormationLS` objects survive a reload and only their contents change.
 */
#include "App/FormationFactory.h"

#include "App/LS.h"
#include "engine/base/ProcessReset.h"

namespace {
FormationFactory* g_factory = nullptr;
}

FormationFactory* FormationFactory::getInstance() {
  if (g_factory == nullptr) g_factory = new FormationFactory();
  return g_factory;
}

void FormationFactory::destroyInstance() {
  // This frees the formations too, so pointers from `getFormationLS` end here.
  delete g_factory;
  g_factory = nullptr;
}

FormationFactory::FormationFactory() {
  // The order must follow `enum_Formation_Type`, whose values index the array: 4 gives
  // "PVPFormation".
  static const char* const kKeys[] = {"LevelFormation", "TimerFormation", "TrainingFormation",
                                      "ExpeditionFormation", "PVPFormation"};
  for (size_t i = 0; i < formations_.size(); ++i) formations_[i] = std::make_unique<FormationLS>(kKeys[i]);
  readAll();
}

void FormationFactory::readAll() {
  readPrefix_ = LS::getInstance()->prefix;
  for (auto& formation : formations_) formation->read();
}

FormationLS* FormationFactory::getFormationLS(int type) {
  if (type < 0 || type >= static_cast<int>(formations_.size())) return nullptr;
  // A reload discards edits that were not saved, since `read` starts from a cleared list.
  if (LS::getInstance()->prefix != readPrefix_) readAll();  // another account logged in
  return formations_[type].get();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetFormationFactory("FormationFactory",
                                                             engine::ProcessReset::Stage::State,
                                                             [] { FormationFactory::destroyInstance(); });
}  // namespace
