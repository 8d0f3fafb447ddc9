#pragma once
// Tileable ground textures of the parking lot under textures/: asphalt,
// concrete, a painted kerb, grass and worn line paint.
namespace cs {

class Output;

void WriteGroundTextures(Output& out);

}  // namespace cs
