/*
 * Passes this component's Start on to the ad service's frequency cap.
 */
#include "ads/RecipeFinished.h"

#include "platform/core/Engine.h"
#include "platform/services/Ads.h"

ENG_REGISTER(RecipeFinished, "RecipeFinished")

void RecipeFinished::Start() { eng::Engine::Current().Ads().Cap().RecipeFinished(); }
