#pragma once
// The game's icon for desktops and launchers: the car symbol of the car
// button on a green rounded tile, drawn afresh at each size it is installed at.
namespace cs {

class Output;

// Writes hicolor/NxN/apps/curbside.png for each of the usual sizes.
void WriteAppIcons(Output& out);

}  // namespace cs
