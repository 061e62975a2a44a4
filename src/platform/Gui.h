#pragma once
// Immediate-mode GUI: labels and buttons in pixel rectangles (origin top left), drawn on top
// of the scene. Each pass records draw commands for the renderer.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace eng {

class Engine;

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class GuiAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct GuiStyle {
  GuiAnchor alignment = GuiAnchor::UpperLeft;
  int fontSize = 0;  // 0: the default size
  Color textColor{1, 1, 1, 1};
};

struct GuiCommand {
  enum Kind { Label, Button } kind;
  GuiRect rect;
  std::string text;
  GuiStyle style;
};

class Gui {
 public:
  // Static calls in the usual engine form; they act on the running engine's GUI.
  static void Label(GuiRect r, const std::string& text);
  static void Label(GuiRect r, const std::string& text, const GuiStyle& style);
  /// Draws a button; true in the pass in which it was tapped.
  static bool Button(GuiRect r, const std::string& text);
  static GuiStyle& ButtonStyle();
  static GuiStyle& LabelStyle();

  void BeginPass(Engine& engine);
  const std::vector<GuiCommand>& Commands() const { return commands_; }

 private:
  std::vector<GuiCommand> commands_;
  GuiStyle button_{GuiAnchor::MiddleCenter, 0, {1, 1, 1, 1}};
  GuiStyle label_{GuiAnchor::UpperLeft, 0, {1, 1, 1, 1}};
  bool tapped_ = false;
  float tapX_ = 0, tapY_ = 0;
};

}  // namespace eng
