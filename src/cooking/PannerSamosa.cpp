/*
 * Binds the shared mixing step to its own rules; relayType stores the address of StaticType, so
 * nothing is looked up until it is called.
 */
#include "cooking/PannerSamosa.h"

#include "cooking/DragandDropPanner.h"

ENG_REGISTER(PannerSamosa, "PannerSamosa")

namespace {
const MixingRules kRules{.offerLog = nullptr,
                         .dropMixValue = 9,
                         .endWithoutFryingRunsFryComplete = true,
                         .fryCompleteHidesLoader = false,
                         .relayType = &DragandDropPanner::StaticType};
}  // namespace

PannerSamosa::PannerSamosa() : MixingStep(kRules) {}
