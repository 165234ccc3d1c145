#pragma once

#include "core/services/print/SVPrintAreaInfo.h"

#include <gtest/gtest.h>

// The text engine of the test executable: started on first use, once, as the program starts it
// (with the project's fonts), and shut down after the last test, when no text object may be
// left. Tests that make engine documents derive their fixture from GalleyEngineFixture, or call
// Ensure first. After a test that handed the engine accessor values of its own, or shut the
// engine down, the next Ensure hands back (or starts again) the executable's engine.
class GalleyEngineTestStartUp {
public:
    static void Ensure();
};

class GalleyEngineFixture : public ::testing::Test {
protected:
    // Before the members of a derived fixture, which may be texts. The print paper is process-wide
    // and a text's page size sets it: each test starts from the platform's paper again.
    GalleyEngineFixture()
    {
        GalleyEngineTestStartUp::Ensure();
        SVPrintAreaInfo().ForgetPaperRect();
    }
};
