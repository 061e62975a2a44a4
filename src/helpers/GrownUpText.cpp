#include "helpers/GrownUpText.h"

#include "platform/Engine.h"
#include "platform/Texts.h"
#include "platform/ui/Text.h"

ENG_REGISTER(GrownUpText, "GrownUpText")

void GrownUpText::Start() {
  if (auto* text = gameObject->GetComponent<eng::Text>()) text->text = eng::Engine::Current().texts.Get(key);
}
