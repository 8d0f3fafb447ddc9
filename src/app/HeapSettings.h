#pragma once
// malloc's settings for the game's process, set once at the start of main.

namespace cs {

// Blocks of 128 KiB and more get pages of their own, given back when freed.
// glibc otherwise raises that bound to the largest block freed so far, after
// which the GL driver's big short-lived buffers (pixels on their way to a
// texture, a shader compiler's tables) are carved from the heap and leave
// holes the heap keeps: about 1.5 MiB more at the peak of a level.
void KeepLargeBlocksOffTheHeap();

}  // namespace cs
