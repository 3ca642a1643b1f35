#pragma once
// Window positions are twips, 15 to a pixel, and may be negative (a window
// partly off the left or top of the screen); nothing clamps them.
#include "windowstate.h"

#include <cmath>

namespace bw {

// The nearest pixel (a whole number of twips never lies halfway between two).
inline int twipsToPixels(int twips) { return int(std::lround(double(twips) / kTwipsPerPixel)); }
inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace bw
