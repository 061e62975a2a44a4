# Game code and the engine below render/ and host/ never see SDL. SDL's headers sit on the
# compiler's default path, so leaving its include folder out is not enough: these targets
# search a folder first whose SDL headers stop the build with a message saying so.
#   samosa_no_sdl(<target>)
set(SAMOSA_NO_SDL_DIR ${CMAKE_BINARY_DIR}/no-sdl)
set(_no_sdl_message "#error \"SDL is for the engine's render/ and host/ and for content/ only (see README, Layout)\"\n")
file(GLOB _sdl_headers /usr/include/SDL2/*.h)
foreach(_h ${_sdl_headers})
  get_filename_component(_n ${_h} NAME)
  if(NOT EXISTS ${SAMOSA_NO_SDL_DIR}/SDL2/${_n})
    file(WRITE ${SAMOSA_NO_SDL_DIR}/SDL2/${_n} ${_no_sdl_message})
    file(WRITE ${SAMOSA_NO_SDL_DIR}/${_n} ${_no_sdl_message})
  endif()
endforeach()

function(samosa_no_sdl target)
  target_include_directories(${target} BEFORE PRIVATE ${SAMOSA_NO_SDL_DIR})
endfunction()
