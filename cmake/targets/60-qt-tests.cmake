# Tests of the Qt backend's wiring: a real window on the offscreen platform, and a screenshot
# under a private Xvfb when one is installed. The test program itself chooses the offscreen
# platform, a private runtime folder and the dummy audio driver (see tests/qt/qt_main.cpp).
file(GLOB qt_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/qt/*.cpp)
add_executable(qt_tests ${qt_test_sources} ${CMAKE_SOURCE_DIR}/tests/private_x_server.cpp)
target_link_libraries(qt_tests PRIVATE vulmek_qt Qt6::Test GTest::gtest)

include(GoogleTest)
gtest_discover_tests(qt_tests
  PROPERTIES ENVIRONMENT "VULMEK_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
  DISCOVERY_TIMEOUT 60)

# The window sizes again at other screen densities, with Qt's own scaling off: Qt reads the
# dpi when the application starts, so each is a run of its own.
foreach(dpi 96 100 120 125 144)
  add_test(NAME WindowSizes.AtDpi${dpi} COMMAND qt_tests --gtest_filter=WindowSizes.*)
  set_tests_properties(WindowSizes.AtDpi${dpi} PROPERTIES ENVIRONMENT
    "QT_ENABLE_HIGHDPI_SCALING=0;QT_FONT_DPI=${dpi};VULMEK_EXPECT_DPI=${dpi};VULMEK_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
endforeach()

# The close-request tests play a window manager: they send their own X client messages.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(qt_tests PRIVATE PkgConfig::XCB)

# Start-up centres the window in the same twips at a dpi that is not a whole number of them.
add_test(NAME StartupOnXvfb.AtDpi100 COMMAND qt_tests --gtest_filter=StartupOnXvfb.*)
set_tests_properties(StartupOnXvfb.AtDpi100 PROPERTIES ENVIRONMENT
  "QT_ENABLE_HIGHDPI_SCALING=0;QT_FONT_DPI=100;VULMEK_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
