# The refresh of the real window, measured on the offscreen platform.
add_executable(qt_benchmarks ${CMAKE_SOURCE_DIR}/bench/qt/refresh_bench.cpp)
target_link_libraries(qt_benchmarks PRIVATE vulmek_qt Qt6::Test benchmark::benchmark)
