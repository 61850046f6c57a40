// What the sdl backend keeps for its tests to read back.
#pragma once

struct SDL_Window;

namespace host::sdl {

// The window the backend shows the game in; null while none is open.
SDL_Window* Window();

}  // namespace host::sdl
