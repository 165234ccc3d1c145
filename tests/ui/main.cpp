#include "core/resources/SVStringResourceMgr.h"
#include "galley/GalleyTestFonts.h"
#include "platform/SCAnsweringPresenter.h"
#include "ui/app/launch/SCScrivoraApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The application's documents are tested under the program's own Qt application on the
    // offscreen platform (ctest sets it; so does this, for runs by hand and for test discovery at
    // build time).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // One device pixel to the unit unless a test asks for more (QT_SCALE_FACTOR).
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The project's fonts before the application: Qt reads the font configuration once, when the
    // first widget needs a font, and a test that shows one before a fixture loads the fonts would
    // otherwise leave every later test (and every PDF it prints) with stand-in fonts.
    GalleyTestFonts::Load();
    SCScrivoraApplication app(argc, argv);
    // No test waits on a modal loop: a dialog nobody answers is rejected.
    SCModalPresenter::GetInstance(std::make_unique<SCAnsweringPresenter>());
    // The program's texts are read once, on first use: read them now, from the program's own
    // resources, so that no test that points the resources at a folder of its own decides what
    // every later test reads.
    SVStringResourceMgr::GetInstance();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
