#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests assert on log records through LogCapture; the console stays quiet.
    eng::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
