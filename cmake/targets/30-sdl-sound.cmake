# Music and effects for the real program, in a module of their own that the program loads at
# run time: the audio libraries then load once the window is on the screen, not before main.
set(sdl_mixer_sources ${CMAKE_SOURCE_DIR}/platform/sdl/sdl_sound.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/song_slot.cpp)

# The General MIDI soundfonts of Debian's packages, best first: the sound looks for them, the
# soundfont of the tune is cut from the first one present, and its test compares the two.
set(VULMEK_DEBIAN_SOUNDFONTS
  /usr/share/sounds/sf3/default-GM.sf3 /usr/share/sounds/sf2/default-GM.sf2
  /usr/share/sounds/sf2/FluidR3_GM.sf2 /usr/share/sounds/sf3/MuseScore_General.sf3
  /usr/share/sounds/sf2/TimGM6mb.sf2)
list(JOIN VULMEK_DEBIAN_SOUNDFONTS ":" debian_soundfonts_text)
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/sdl/sdl_sound.cpp PROPERTIES COMPILE_DEFINITIONS "VULMEK_DEBIAN_SOUNDFONTS=\"${debian_soundfonts_text}\"")
add_library(vulmek_sound MODULE ${sdl_mixer_sources}
  ${CMAKE_SOURCE_DIR}/platform/sdl/sound_module_entry.cpp
  ${CMAKE_SOURCE_DIR}/platform/sdl/synth_settings.cpp)
target_include_directories(vulmek_sound PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(vulmek_sound PRIVATE SDL2_mixer::SDL2_mixer SDL2::SDL2 ${CMAKE_DL_LIBS})
# Only the entry, and the FluidSynth settings that stand in front of the library's, are seen
# from outside; the file lies beside the executable as the music does.
set_target_properties(vulmek_sound PROPERTIES PREFIX "" OUTPUT_NAME vulmek_sound SUFFIX ".so"
  LIBRARY_OUTPUT_DIRECTORY ${VULMEK_RUNTIME_DIR}
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_options(vulmek_sound PRIVATE -Wl,--no-undefined)

# The soundfont the module prefers: Debian's General MIDI one cut down to the presets the tune
# selects, beside the executable. Without one of Debian's soundfonts nothing is written, and the
# module looks for Debian's itself.
add_executable(subset_soundfont tools/sound/subset_soundfont.cpp)
set(VULMEK_SOUNDFONT_FILE ${VULMEK_RUNTIME_DIR}/vulmek.sf2)
add_custom_command(OUTPUT ${VULMEK_SOUNDFONT_FILE}
  COMMAND subset_soundfont ${VULMEK_MUSIC_FILE} ${VULMEK_SOUNDFONT_FILE}
    ${VULMEK_DEBIAN_SOUNDFONTS}
  DEPENDS subset_soundfont ${VULMEK_MUSIC_FILE}
  COMMENT "Cutting the soundfont down to the tune's instruments")
add_custom_target(soundfont_subset ALL DEPENDS ${VULMEK_SOUNDFONT_FILE})
add_dependencies(vulmek_sound soundfont_subset)

# The loader, linked into the program's backend: no SDL in it, only the names of the
# libraries the module needs, to load them one by one.
set(sound_libraries_source ${CMAKE_BINARY_DIR}/generated/sound_module_libraries.cpp)
add_custom_command(OUTPUT ${sound_libraries_source}
  COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:vulmek_sound> -DOUTPUT=${sound_libraries_source}
    -P ${CMAKE_SOURCE_DIR}/cmake/scripts/sound_module_libraries.cmake
  DEPENDS vulmek_sound ${CMAKE_SOURCE_DIR}/cmake/scripts/sound_module_libraries.cmake
  COMMENT "Listing the libraries of the sound module")
add_library(vulmek_sound_loader STATIC ${CMAKE_SOURCE_DIR}/platform/sdl/sound_module.cpp
  ${sound_libraries_source})
target_link_libraries(vulmek_sound_loader PUBLIC vulmek_core ${CMAKE_DL_LIBS})

# The same sound linked in, for the tests and benchmarks that drive the mixer directly.
add_library(vulmek_sdl_sound STATIC ${sdl_mixer_sources}
  ${CMAKE_SOURCE_DIR}/platform/sdl/sdl_sound_device.cpp)
target_link_libraries(vulmek_sdl_sound PUBLIC vulmek_sound_loader SDL2_mixer::SDL2_mixer
  SDL2::SDL2)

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

# The memory of the music played through the module, over a minute or more.
add_executable(music_memory bench/sdl/music_memory.cpp)
target_link_libraries(music_memory PRIVATE vulmek_sound_loader)
target_compile_definitions(music_memory PRIVATE VULMEK_SOUND_DIR="${VULMEK_RUNTIME_DIR}")
add_dependencies(music_memory sound_files vulmek_sound)

# The sound as the program loads it, from a test program that links no audio library either.
add_executable(sound_module_tests tests/sound_module/sound_module_test.cpp)
target_link_libraries(sound_module_tests PRIVATE vulmek_sound_loader GTest::gtest
  GTest::gtest_main)
target_compile_definitions(sound_module_tests PRIVATE VULMEK_SOUND_DIR="${VULMEK_RUNTIME_DIR}"
  VULMEK_DEBIAN_SOUNDFONTS="${debian_soundfonts_text}"
  VULMEK_EXECUTABLE="$<TARGET_FILE:vulmek>")
add_dependencies(sound_module_tests sound_files vulmek_sound vulmek)
gtest_discover_tests(sound_module_tests
  PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=disk"
  DISCOVERY_TIMEOUT 60)
