# Start-up time and peak memory of the game against a bare Qt Widgets window built alike.
add_executable(bare_window bench/startup/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)
add_executable(startup_bench bench/startup/startup_bench.cpp)
add_dependencies(startup_bench vulmek vulmek_sound bare_window)
