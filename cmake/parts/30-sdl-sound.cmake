# Music and effects for the real program.
file(GLOB sdl_sound_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp)
add_library(vulmek_sdl_sound STATIC ${sdl_sound_sources})
target_link_libraries(vulmek_sdl_sound PUBLIC vulmek_core SDL2_mixer::SDL2_mixer SDL2::SDL2)

# The real playback, once, through SDL's disk audio driver: no sound card needed, and the
# written samples show whether anything sounded.
enable_testing()
include(GoogleTest)
file(GLOB sdl_sound_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/sdl/*.cpp)
add_executable(sdl_sound_tests ${sdl_sound_test_sources})
target_link_libraries(sdl_sound_tests PRIVATE vulmek_sdl_sound GTest::gtest GTest::gtest_main)
target_compile_definitions(sdl_sound_tests PRIVATE VULMEK_SOUND_DIR="${VULMEK_RUNTIME_DIR}")
add_dependencies(sdl_sound_tests sound_files)
gtest_discover_tests(sdl_sound_tests
  PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=disk"
  DISCOVERY_TIMEOUT 60)

# How long the music commands keep the window's thread waiting.
add_executable(sound_bench bench/sdl/sound_bench.cpp)
target_link_libraries(sound_bench PRIVATE vulmek_sdl_sound benchmark::benchmark)
target_compile_definitions(sound_bench PRIVATE VULMEK_SOUND_DIR="${VULMEK_RUNTIME_DIR}")
add_dependencies(sound_bench sound_files)

# Whether mixing keeps up with the buffers while music and effects play.
add_executable(mix_budget bench/sdl/mix_budget.cpp)
target_link_libraries(mix_budget PRIVATE vulmek_sdl_sound)
target_compile_definitions(mix_budget PRIVATE VULMEK_SOUND_DIR="${VULMEK_RUNTIME_DIR}")
add_dependencies(mix_budget sound_files)
