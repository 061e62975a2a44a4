/*
 * Binds the shared mixing step to one fixed rule set, which must outlive the component because
 * MixingStep keeps only a reference.
 */
#include "cooking/NewMixingManager.h"

ENG_REGISTER(NewMixingManager, "NewMixingManager")

namespace {
const MixingRules kRules{.offerLog = nullptr,
                         .dropMixValue = 1,
                         .endWithoutFryingRunsFryComplete = false,
                         .fryCompleteHidesLoader = true,
                         .relayType = nullptr};
}  // namespace

NewMixingManager::NewMixingManager() : MixingStep(kRules) {}
