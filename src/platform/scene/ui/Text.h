#pragma once
// UI text: a label (Andika) or a title (Quicksand bold with an outline).
#include <string>

#include "platform/scene/ui/Graphic.h"

namespace eng {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

class Text : public Graphic {
  ENG_COMPONENT(Text)
 public:
  std::string text;
  float fontSize = 48;  // design pixels
  bool title = false;   // title face with outline
  Color outlineColor{0.35f, 0.18f, 0.05f, 1};
  TextAlign align = TextAlign::Center;
  Vec2 box{400, 100};  // layout box, design pixels

  Vec2 LocalSize() const override { return {box.x / 100.0f, box.y / 100.0f}; }

  static void Reflect(TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("title", &Text::title);
    t.Field("outlineColor", &Text::outlineColor).Field("align", &Text::align).Field("box", &Text::box);
  }
};

}  // namespace eng
