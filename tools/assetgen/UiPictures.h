#pragma once
// The pictures of the screens under ui/ (and the banner strip), drawn at twice
// the size they take on a 1280x720 screen so they stay crisp on dense phones.
//
// Nine-slice borders (the same on all four sides): buttons 160x160 with 56,
// panels 160x160 with 56, the progress bar 96x64 with 26. Inside the borders
// these pictures are one flat colour per row and column, so stretching the
// middle never smears a gradient or a corner.
#include "Image.h"

namespace cs {

class Output;

namespace ui {
constexpr int kButtonSize = 160;
constexpr int kButtonBorder = 56;
constexpr int kPanelSize = 160;
constexpr int kPanelBorder = 56;
}  // namespace ui

void WriteUiPictures(Output& out);

// The car symbol on a 128x128 grid, shared by the car button and the app icon.
Field CarShape();

}  // namespace cs
