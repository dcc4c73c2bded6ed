// The fault tests paint boards offscreen and share files with other programs: one Qt application for
// the pictures, and cheap keys for the back-office files that every test makes.
#include "reliability/support/CheapKeys.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavorin::test::useCheapKeyDerivation();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
