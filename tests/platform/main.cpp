#include "platform/fonts/SCFontManager.h"

#include <QApplication>
#include <gtest/gtest.h>
int main(int argc, char** argv) {
    // Platform tests run under a real QApplication on the offscreen platform (ctest sets it;
    // so does this, for runs by hand and for test discovery at build time).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As at the program's start-up: the font list (and so the font mapping) comes from Qt.
    sv::platform::InstallFontManager();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
