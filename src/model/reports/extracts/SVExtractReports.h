#pragma once

// The reports that quote the script (the character, script-note and script reports) made by the
// report factory for their kinds.
class SVExtractReports {
public:
    // Sets the factory's makers of the three kinds; done once at launch (and by tests).
    static void Register();
};
