#pragma once
// Which SDL renderer a window gets. A GPU draws our frames for almost nothing; SDL's OpenGL
// renderer on a machine without one runs on a CPU rasteriser (Mesa's llvmpipe and the like),
// which costs many times what our software renderer does, and loads a whole GL stack. So an
// accelerated renderer whose GL driver turns out to be such a rasteriser is dropped for the
// software renderer, with one log line. SDL_RENDER_DRIVER, when set, is taken as meant:
// "software" or "opengl" forces either.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

/// True when `glRenderer` (the GL_RENDERER text) names a rasteriser that runs on the CPU.
bool IsCpuRasteriser(const std::string& glRenderer);

/// The window's renderer as described above; nullptr (SDL_GetError says why) when none can
/// be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace eng
