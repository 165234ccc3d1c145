#include <QApplication>
#include <gtest/gtest.h>
int main(int argc, char** argv) {
    // Platform tests run under a real QApplication on the offscreen platform (ctest sets it;
    // so does this, for runs by hand and for test discovery at build time).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
