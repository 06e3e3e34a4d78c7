# Tests on a private Xvfb, typing through XTEST: the game's own executable (signals, console)
# and the Qt backend on the xcb platform (held keys under load). They skip without Xvfb.
find_package(X11 REQUIRED COMPONENTS Xtst)
file(GLOB xvfb_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/xvfb/*.cpp)
add_executable(xvfb_tests ${xvfb_test_sources} ${CMAKE_SOURCE_DIR}/tests/private_x_server.cpp)
target_link_libraries(xvfb_tests PRIVATE vulmek_qt Qt6::Test GTest::gtest X11::X11 X11::Xtst)
target_compile_definitions(xvfb_tests PRIVATE
  VULMEK_EXECUTABLE="$<TARGET_FILE:vulmek>" VULMEK_SOUND_DIR="${VULMEK_RUNTIME_DIR}")
add_dependencies(xvfb_tests vulmek vulmek_sound sound_files)

include(GoogleTest)
# The held-key tests load every core on purpose: nothing else of this run goes with them.
gtest_discover_tests(xvfb_tests TEST_FILTER "HeldSpaceOnXvfb.*"
  PROPERTIES RUN_SERIAL TRUE DISCOVERY_TIMEOUT 60)
gtest_discover_tests(xvfb_tests TEST_FILTER "-HeldSpaceOnXvfb.*" DISCOVERY_TIMEOUT 60)
