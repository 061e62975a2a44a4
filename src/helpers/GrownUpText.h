#pragma once
// A label for grown-ups: its Text shows the grown-ups' text `key` in their language
// (platform/services/Texts.h), set when the object first shows.
#include <string>

#include "platform/core/Reflection.h"

class GrownUpText : public eng::Component {
  ENG_COMPONENT(GrownUpText)
 public:
  std::string key;

  void Start() override;

  static void Reflect(eng::TypeBuilder<GrownUpText>& t) { t.Field("key", &GrownUpText::key); }
};
