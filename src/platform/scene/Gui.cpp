/*
 * Records labels and buttons as commands and works out button clicks from one press and its
 * release. ClaimPress tests the press against the recorded buttons, BeginPass then clears them and
 * notes a release, and Button compares both points with its rectangle.
 */
#include "platform/scene/Gui.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace eng {

namespace {
// GUI rectangles count from the top left, the pointer from the bottom left.
void ToGui(const Engine& engine, Vec2 screen, float& x, float& y) {
  x = screen.x;
  // On a screen 1080 high, a pointer y of 1000 becomes 80 from the top.
  y = static_cast<float>(engine.screenHeight) - screen.y;
}

bool Inside(const GuiRect& r, float x, float y) {
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}
}  // namespace

bool Gui::ClaimPress(const Engine& engine) {
  ToGui(engine, engine.input.PressPosition(), pressX_, pressY_);
  // The commands still hold the last pass: this frame's pass has not run yet.
  claimed_ = false;
  for (const GuiCommand& c : commands_)
    if (c.kind == GuiCommand::Button && Inside(c.rect, pressX_, pressY_)) claimed_ = true;
  return claimed_;
}

void Gui::BeginPass(Engine& engine) {
  commands_.clear();
  // Must read claimed_ before the next line clears it, or no release would reach a button.
  released_ = claimed_ && engine.input.PointerReleased();
  if (engine.input.PointerReleased()) claimed_ = false;
  ToGui(engine, engine.input.Pointer(), releaseX_, releaseY_);
}

void Gui::Label(GuiRect r, const std::string& text) { Label(r, text, LabelStyle()); }

void Gui::Label(GuiRect r, const std::string& text, const GuiStyle& style) {
  Engine::Current().gui->commands_.push_back({GuiCommand::Label, r, text, style});
}

bool Gui::Button(GuiRect r, const std::string& text) {
  Gui& g = *Engine::Current().gui;
  // The style is copied into the command, so later changes to ButtonStyle affect later buttons
  // only.
  g.commands_.push_back({GuiCommand::Button, r, text, g.button_});
  return g.released_ && Inside(r, g.pressX_, g.pressY_) && Inside(r, g.releaseX_, g.releaseY_);
}

GuiStyle& Gui::ButtonStyle() { return Engine::Current().gui->button_; }
GuiStyle& Gui::LabelStyle() { return Engine::Current().gui->label_; }

}  // namespace eng
