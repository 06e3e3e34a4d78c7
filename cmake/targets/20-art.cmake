# The game's pictures, painted by tools/art at build time and embedded into the core.
add_executable(vulmek_art
  tools/art/art_main.cpp tools/art/cube_art.cpp tools/art/cube_geometry.cpp
  tools/art/background_art.cpp tools/art/logo_art.cpp tools/art/paint.cpp
  platform/bitmap.cpp display/sprites.cpp resources/packed_picture.cpp)
target_include_directories(vulmek_art PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(vulmek_art PRIVATE Qt6::Gui)

set(art_source ${CMAKE_BINARY_DIR}/generated/art_pictures.cpp)
set(art_png_dir ${CMAKE_BINARY_DIR}/art)
add_custom_command(
  OUTPUT ${art_source}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated ${art_png_dir}
  COMMAND vulmek_art ${art_source} ${art_png_dir}
  DEPENDS vulmek_art
  COMMENT "Painting the sprite sheet, the well background and the title logo")
target_sources(vulmek_core PRIVATE ${art_source})

# The block transfers are the program's only per-pixel loops: let the compiler vectorise them.
set_source_files_properties(platform/bitmap.cpp TARGET_DIRECTORY vulmek_core
  PROPERTIES COMPILE_OPTIONS "-O3")
