#include "ads/RecipeFinished.h"

#include "platform/Ads.h"
#include "platform/Engine.h"

ENG_REGISTER(RecipeFinished, "RecipeFinished")

void RecipeFinished::Start() { eng::Engine::Current().Ads().Cap().RecipeFinished(); }
