# Writes the shared libraries the sound module needs, as the loader of this machine resolves
# them, deepest first, into a C++ table: the program loads them one at a time before the module.
#   cmake -DMODULE=<vulmek_sound.so> -DOUTPUT=<file.cpp> -P sound_module_libraries.cmake
execute_process(COMMAND ldd ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
set(names)
if(NOT failed)
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    string(REGEX MATCH "^[^ ]+" name "${line}")
    # The kernel's and the loader's own objects are there already; SDL_mixer comes with the
    # module itself, so that the module's own FluidSynth settings come first for it.
    if(name AND NOT name MATCHES "linux-vdso|ld-linux|libSDL2_mixer" AND line MATCHES "=>")
      list(PREPEND names "${name}")
    endif()
  endforeach()
endif()
set(text "// Made by cmake/scripts/sound_module_libraries.cmake.\n")
string(APPEND text "#include \"platform/sdl/sound_module.h\"\n\n")
string(APPEND text "const std::vector<std::string>& SoundModuleLibraries() {\n")
string(APPEND text "    static const std::vector<std::string> names{\n")
foreach(name ${names})
  string(APPEND text "        \"${name}\",\n")
endforeach()
string(APPEND text "    };\n    return names;\n}\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
