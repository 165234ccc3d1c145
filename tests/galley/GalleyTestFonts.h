#pragma once

// The project's fontconfig file (resources/fonts/scrivora-fonts.conf) made fontconfig's current
// configuration, once per test process, as the program does at start-up; its cache goes to a
// folder of the build's own and the caller's cache setting is put back. False when the file
// cannot be loaded.
class GalleyTestFonts {
public:
    static bool Load();
};
