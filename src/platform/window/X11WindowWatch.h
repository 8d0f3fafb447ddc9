#pragma once
// Notices when another program destroys the game's X11 window (xdotool
// windowclose, a session going away), which no close request announces.
// Xlib's default answer to the drawing calls that then fail is to print "X
// Error ... BadDrawable" and exit on the spot, losing the unsaved progress;
// with the watch the window counts as lost and the game ends normally.
// Does nothing where the window is not an X11 one.
#include <SDL.h>

namespace cs {

// Starts watching the window (installs the X error handler once).
void WatchX11Window(SDL_Window* window);
// True for the event that tells the watched window was destroyed.
bool IsX11WindowDestroyed(const SDL_Event& e);
// True once the window is destroyed or the server refused a drawing call on it.
bool X11WindowLost();
// After the window is closed, and before SDL's video ends: takes in the
// server's answers to the last calls while the watch still handles them
// (closing a window that is already gone fails too), and stops watching.
void EndX11WindowWatch();
// True when the watched window is an X11 one and no window manager runs (a
// bare X server, as Xvfb): nobody then acts on a full-screen request, and
// the game has to size its window itself.
bool X11WithoutWindowManager();

}  // namespace cs
