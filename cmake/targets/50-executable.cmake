# The game's executable.
add_executable(vulmek shell/main.cpp)
target_link_libraries(vulmek PRIVATE vulmek_qt)
