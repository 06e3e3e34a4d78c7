# Tests of the Qt backend's wiring: a real window on the offscreen platform, and a screenshot
# under a private Xvfb when one is installed. The test program itself chooses the offscreen
# platform, a private runtime folder and the dummy audio driver (see tests/qt/qt_main.cpp).
file(GLOB qt_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/qt/*.cpp)
add_executable(qt_tests ${qt_test_sources})
target_link_libraries(qt_tests PRIVATE vulmek_qt Qt6::Test GTest::gtest)

include(GoogleTest)
gtest_discover_tests(qt_tests
  PROPERTIES ENVIRONMENT "VULMEK_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
  DISCOVERY_TIMEOUT 60)
