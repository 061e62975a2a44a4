#include "ads/RecipeFinished.h"

#include "platform/services/Ads.h"
#include "platform/core/Engine.h"

ENG_REGISTER(RecipeFinished, "RecipeFinished")

void RecipeFinished::Start() { eng::Engine::Current().Ads().Cap().RecipeFinished(); }
