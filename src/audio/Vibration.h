#pragma once
// A good drop is felt as well as heard: a short vibration where the device has one, while the
// player's vibration toggle is on (stored "Vibrate" of exactly 1, the default).

class Vibration {
 public:
  static constexpr int kGoodDropMs = 40;  // short enough to feel like a tap, not a buzz
  /// Vibrates for kGoodDropMs when the toggle is on; nothing when it is off.
  static void GoodDrop();
};
