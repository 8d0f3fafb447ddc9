#pragma once
// The pictures of the flat screens under screen2d/ (start-up, loading and the
// exit prompt), drawn at 100 pixels a world unit, the size they take on a
// 1280x720 screen: a backdrop, the road strip and the car that drives on it,
// the frames of the loading wheel, the prompt's window and its two buttons.
namespace cs {

class Output;

constexpr int kSpinnerFrames = 8;

void WriteScreenPictures(Output& out);

}  // namespace cs
