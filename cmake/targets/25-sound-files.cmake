# The game's music and effects, made by our own generators and placed beside the executable.
add_executable(make_music tools/sound/make_music.cpp)
add_executable(make_effects tools/sound/make_effects.cpp)

set(VULMEK_MUSIC_FILE ${VULMEK_RUNTIME_DIR}/vulmek.mid)
set(VULMEK_EFFECT_FILES
  ${VULMEK_RUNTIME_DIR}/rotation.wav ${VULMEK_RUNTIME_DIR}/land_on1.wav
  ${VULMEK_RUNTIME_DIR}/land_on2.wav)

add_custom_command(OUTPUT ${VULMEK_MUSIC_FILE}
  COMMAND make_music ${VULMEK_MUSIC_FILE}
  DEPENDS make_music
  COMMENT "Composing vulmek.mid")
add_custom_command(OUTPUT ${VULMEK_EFFECT_FILES}
  COMMAND make_effects ${VULMEK_RUNTIME_DIR}
  DEPENDS make_effects
  COMMENT "Synthesising the wave effects")
add_custom_target(sound_files ALL DEPENDS ${VULMEK_MUSIC_FILE} ${VULMEK_EFFECT_FILES})

# The unit tests check the files; their target is declared after these files, hence deferred.
cmake_language(DEFER CALL add_dependencies unit_tests sound_files)
cmake_language(DEFER CALL target_compile_definitions unit_tests
  PRIVATE VULMEK_SOUND_DIR="${VULMEK_RUNTIME_DIR}")
