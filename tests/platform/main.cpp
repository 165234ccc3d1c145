#include "core/resources/SVStringResourceMgr.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/fonts/SCFontConfiguration.h"
#include "platform/fonts/SCFontManager.h"
#include "support/SVBuildTreePaths.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>

int main(int argc, char** argv) {
    // Platform tests run under a real QApplication on the offscreen platform (ctest sets it;
    // so does this, for runs by hand and for test discovery at build time).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The project's fonts, read before Qt builds its font database, as at the program's start-up.
    // Their cache goes to a folder of the build's own; the caller's cache setting is put back.
    const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
    const bool hadCacheHome = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(sv::buildtree::TestCache()));
    const std::string fonts = sv::buildtree::SourceResources() + "/" + sv::platform::kFontConfigurationFile;
    const bool fontsLoaded = sv::platform::LoadFontConfiguration(fonts);
    if (hadCacheHome)
        qputenv("XDG_CACHE_HOME", cacheHome);
    else
        qunsetenv("XDG_CACHE_HOME");
    if (!fontsLoaded)
        return 2;
    QApplication app(argc, argv);
    // The font list (and so the font mapping) comes from Qt.
    sv::platform::InstallFontManager();
    // No test waits on a modal loop: a dialog nobody answers is rejected.
    SCModalPresenter::GetInstance(std::make_unique<SCAnsweringPresenter>());
    // The program's texts are read once, on first use: read them now, from the program's own
    // resources, so that no test that points the resources at a folder of its own decides what
    // every later test reads.
    SVStringResourceMgr::GetInstance();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
