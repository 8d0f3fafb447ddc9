#pragma once
// malloc's settings for the game's process, set once at the start of main
// (glibc only; other C libraries, the browser's among them, keep theirs).

namespace cs {

// Blocks of 128 KiB and more get pages of their own, given back when freed.
// glibc otherwise raises that bound to the largest block freed so far, after
// which the GL driver's big short-lived buffers (pixels on their way to a
// texture, a shader compiler's tables) are carved from the heap and leave
// holes the heap keeps: about 1.5 MiB more at the peak of a level.
//
// Fixing that bound also fixes glibc's trim bound at its 128 KiB default, and
// the driver's frame work swings the top of the heap by about 0.6 MiB every
// frame: 7 brk calls a frame, growing and trimming it. The heap therefore
// grows by 1 MiB more than asked each time and is trimmed only once 4 MiB at
// its top are free: no brk in a steady frame, for no measurable peak memory.
void TuneTheHeap();

}  // namespace cs
