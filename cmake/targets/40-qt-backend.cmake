# The real program's backend: Qt widgets, QTimer, message boxes, and the loader of the sound
# module (the backend links no audio library).
find_package(X11 REQUIRED)
find_package(Fontconfig REQUIRED)
file(GLOB qt_backend_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/qt/*.cpp)
add_library(vulmek_qt STATIC ${qt_backend_sources})
target_link_libraries(vulmek_qt PUBLIC vulmek_core vulmek_sound_loader Qt6::Widgets X11::X11
  Fontconfig::Fontconfig)
