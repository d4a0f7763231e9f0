#include <QCoreApplication>

#include <gtest/gtest.h>

// The server is watched from Qt's event loop, which needs the application.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
