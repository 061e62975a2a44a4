// Compiled like game code by the test Layers.GameCodeCannotIncludeSdl, which passes only when
// this file fails to build with the message of cmake/NoSdl.cmake.
#include <SDL2/SDL.h>

int GameIncludesSdl() { return SDL_INIT_VIDEO; }
