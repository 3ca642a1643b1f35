#pragma once
// State shared by the satellite windows' models: where a window stands and
// whether it shows, and the value of a skinned slider.
#include <QtGlobal>

namespace bw {

// A satellite window as the program moves it. Positions are twips on the
// screen (15 twips a pixel).
struct WindowState {
  bool visible = false;
  bool minimized = false;
  int leftTwips = 0;
  int topTwips = 0;
  bool topmost = false;
  // Bumped each time the program repaints the window and brings it to the front.
  quint64 raised = 0;

  void moveTo(int left, int top) {
    leftTwips = left;
    topTwips = top;
  }
  void bringToFront() { ++raised; }
};

inline constexpr int kTwipsPerPixel = 15;

// The value of a skinned slider: whole numbers from `min` to `max`; a value
// outside them, or one given while the user holds the thumb, is ignored.
struct SliderModel {
  int min = 0;
  int max = 100;
  int value = 0;
  bool held = false;  // the user holds the thumb
  bool visible = true;

  bool setValue(int v) {
    if (held || v < min || v > max) return false;
    value = v;
    return true;
  }
  // The value the user left the thumb at: taken even while the thumb is held
  // (held only keeps the program's own writes, the clock's, away).
  bool takeUserValue(int v) {
    if (v < min || v > max) return false;
    value = v;
    return true;
  }
};

}  // namespace bw
