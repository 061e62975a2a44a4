# The browser build (make web): the same game compiled with emscripten against SDL2 and its
# libraries built for WebAssembly by scripts/web/build-sdl, with the baked assets preloaded
# into the page's file system. No tests or benchmarks here; the browser test drives the page.
set(SAMOSA_WEB_PREFIX "" CACHE PATH "Where scripts/web/build-sdl installed the WebAssembly libraries")
set(SAMOSA_WEB_ASSETS "" CACHE PATH "Baked assets (scripts/web/bake-assets): scenes, settings, atlas pages, sounds")
if(NOT SAMOSA_WEB_PREFIX OR NOT SAMOSA_WEB_ASSETS)
  message(FATAL_ERROR "the browser build needs SAMOSA_WEB_PREFIX and SAMOSA_WEB_ASSETS (use make web)")
endif()

# Whole archive paths: -lSDL2_mixer and friends would name emscripten's own (downloading) ports.
set(_lib ${SAMOSA_WEB_PREFIX}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${SAMOSA_WEB_PREFIX}/include ${SAMOSA_WEB_PREFIX}/include/SDL2)
# No font library: the page draws its text from baked glyph pages.
target_link_libraries(PkgConfig::SDL2 INTERFACE ${_lib}/libSDL2_mixer.a ${_lib}/libSDL2_image.a ${_lib}/libSDL2.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${SAMOSA_WEB_PREFIX}/json-include)

# Scene loading reports broken files through exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/host/BrowserPage.cpp PROPERTIES COMPILE_OPTIONS -Wno-dollar-in-identifier-extension)
add_compile_definitions(SAMOSA_BAKED_TEXT="/gen")
add_compile_options(-Wno-deprecated-experimental-coroutine)
