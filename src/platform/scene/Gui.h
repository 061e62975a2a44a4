#pragma once
// Immediate-mode GUI: labels and buttons in pixel rectangles (origin top left), drawn on top
// of the scene. Each pass records draw commands for the renderer.
//
// Buttons: a button fires in the pass in which a press that went down inside it is released
// inside it. Pointer events are dispatched (frame step 1) before the GUI pass (step 6), so a
// press is claimed against the buttons of the last pass: a pointer that went down on one of
// them belongs to the GUI until it is lifted, and the scene under the button hears nothing.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class Engine;

struct GuiRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum class GuiAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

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
  /// Draws a button; true in the pass in which a press that went down inside it was released
  /// inside it.
  static bool Button(GuiRect r, const std::string& text);
  static GuiStyle& ButtonStyle();
  static GuiStyle& LabelStyle();

  /// Step 1, when the pointer goes down: true when it went down on a button of the last pass,
  /// so the press is the GUI's and the event system must not dispatch it.
  bool ClaimPress(const Engine& engine);
  /// Step 6: starts a pass (clears the last pass's commands).
  void BeginPass(Engine& engine);
  const std::vector<GuiCommand>& Commands() const { return commands_; }

 private:
  std::vector<GuiCommand> commands_;
  GuiStyle button_{GuiAnchor::MiddleCenter, 0, {1, 1, 1, 1}};
  GuiStyle label_{GuiAnchor::UpperLeft, 0, {1, 1, 1, 1}};
  bool claimed_ = false;   // the pointer went down on a button and is the GUI's until lifted
  bool released_ = false;  // this pass: a claimed press was lifted
  float pressX_ = 0, pressY_ = 0, releaseX_ = 0, releaseY_ = 0;  // GUI pixels
};

}  // namespace eng
