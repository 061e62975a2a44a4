/*
 * Looks `key` up once, in Start, and leaves an object without a Text component alone.
 */
#include "helpers/GrownUpText.h"

#include "platform/core/Engine.h"
#include "platform/scene/ui/Text.h"
#include "platform/services/Texts.h"

ENG_REGISTER(GrownUpText, "GrownUpText")

void GrownUpText::Start() {
  if (auto* text = gameObject->GetComponent<eng::Text>()) text->text = eng::Engine::Current().texts.Get(key);
}
