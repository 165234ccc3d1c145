#pragma once

// The autosave manager of the application object. While it is suspended (an autosave
// suspension scope is alive) it starts no autosave.
class SVAutoSaveMgr {
public:
    SVAutoSaveMgr() = default;
    SVAutoSaveMgr(const SVAutoSaveMgr&) = delete;
    SVAutoSaveMgr& operator=(const SVAutoSaveMgr&) = delete;
    virtual ~SVAutoSaveMgr() = default;

    void SetSuspended(bool suspended) { mSuspended = suspended; }
    bool IsSuspended() const { return mSuspended; }

private:
    bool mSuspended = false;
};
