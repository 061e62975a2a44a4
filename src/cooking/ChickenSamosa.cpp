/*
 * Hands the chicken filling's rule values to the MixingStep constructor; the class adds no
 * behaviour of its own beyond that choice.
 */
#include "cooking/ChickenSamosa.h"

#include "cooking/DragandDropChicken.h"

ENG_REGISTER(ChickenSamosa, "ChickenSamosa")

namespace {
const MixingRules kRules{.offerLog = "Kar",
                         .dropMixValue = 9,
                         .endWithoutFryingRunsFryComplete = true,
                         .fryCompleteHidesLoader = false,
                         .relayType = &DragandDropChicken::StaticType};
}  // namespace

ChickenSamosa::ChickenSamosa() : MixingStep(kRules) {}
