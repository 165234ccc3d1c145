#pragma once

#include <memory>

// A preference store in memory that can be made unwritable, as the platform's store is when the
// settings folder cannot be written: while locked, every write and removal throws SVException
// ("Unable to save the preferences") and changes nothing, and reads go on. It takes the place of
// the preferences factory for one test and leaves a fresh in-memory store behind. Values written
// before Lock stay readable.
class SVUnwritablePreferences {
public:
    struct Shared;

    SVUnwritablePreferences();
    ~SVUnwritablePreferences();
    SVUnwritablePreferences(const SVUnwritablePreferences&) = delete;
    SVUnwritablePreferences& operator=(const SVUnwritablePreferences&) = delete;

    void Lock();
    void Unlock();
    // The writes refused so far.
    int GetRefusedWrites() const;

private:
    std::shared_ptr<Shared> mState;
};
