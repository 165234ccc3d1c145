#pragma once

#include "support/scoped/SVTempHome.h"

#include <string>

// The autocorrect database of a fresh temporary home, opened for the test and closed after it.
class AutocorrectTestDatabase {
public:
    AutocorrectTestDatabase();
    ~AutocorrectTestDatabase();
    AutocorrectTestDatabase(const AutocorrectTestDatabase&) = delete;
    AutocorrectTestDatabase& operator=(const AutocorrectTestDatabase&) = delete;

    // Closes the manager and opens it again on the same file, as the next launch would.
    bool Relaunch();
    std::string Path() const;
    const SVTempHome& Home() const { return mHome; }

private:
    SVTempHome mHome;
};
