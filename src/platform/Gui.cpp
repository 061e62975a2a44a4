/*
 * Labels and buttons append draw commands as they are called, and a button compares its rectangle
 * with the tap that BeginPass read for the whole pass.
 */
#include "platform/Gui.h"

#include "platform/Engine.h"

namespace eng {

// Has to run before the pass's labels and buttons: it drops the previous commands and refreshes
// the tap.
void Gui::BeginPass(Engine& engine) {
  commands_.clear();
  // A tap is a release of the pointer; GUI rectangles count from the top left.
  tapped_ = engine.input.PointerReleased();
  tapX_ = engine.input.Pointer().x;
  // With a screen 600 high, a pointer at y 580 becomes 20.
  tapY_ = static_cast<float>(engine.screenHeight) - engine.input.Pointer().y;
}

void Gui::Label(GuiRect r, const std::string& text) { Label(r, text, LabelStyle()); }

void Gui::Label(GuiRect r, const std::string& text, const GuiStyle& style) {
  Engine::Current().gui->commands_.push_back({GuiCommand::Label, r, text, style});
}

bool Gui::Button(GuiRect r, const std::string& text) {
  Gui& g = *Engine::Current().gui;
  g.commands_.push_back({GuiCommand::Button, r, text, g.button_});
  return g.tapped_ && g.tapX_ >= r.x && g.tapX_ <= r.x + r.width && g.tapY_ >= r.y && g.tapY_ <= r.y + r.height;
}

GuiStyle& Gui::ButtonStyle() { return Engine::Current().gui->button_; }
GuiStyle& Gui::LabelStyle() { return Engine::Current().gui->label_; }

}  // namespace eng
