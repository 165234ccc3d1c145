#pragma once

#include <gtest/gtest.h>

// The text engine of the test executable: started on first use, once, as the program starts it
// (with the project's fonts), and shut down after the last test, when no text object may be
// left. Tests that make engine documents derive their fixture from GalleyEngineFixture, or call
// Ensure first. A test that hands the engine accessor values of its own puts these back with
// Ensure when it is done.
class GalleyEngineTestStartUp {
public:
    static void Ensure();
};

class GalleyEngineFixture : public ::testing::Test {
protected:
    // Before the members of a derived fixture, which may be texts.
    GalleyEngineFixture() { GalleyEngineTestStartUp::Ensure(); }
};
