# Music and effects for the real program.
file(GLOB sdl_sound_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp)
add_library(vulmek_sdl_sound STATIC ${sdl_sound_sources})
target_link_libraries(vulmek_sdl_sound PUBLIC vulmek_core SDL2_mixer::SDL2_mixer SDL2::SDL2)
