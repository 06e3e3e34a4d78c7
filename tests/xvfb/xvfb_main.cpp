// The tests on a private X server. Started with --held-key-child, the program instead runs
// the game on the X display it is given and types on it (see held_key_test.cpp).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstring>

int RunHeldKeyChild(int argc, char** argv, const char* mode);  // held_key_test.cpp

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--held-key-child") == 0) {
        return RunHeldKeyChild(argc, argv, argv[2]);
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
