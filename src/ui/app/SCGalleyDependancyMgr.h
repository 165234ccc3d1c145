#pragma once

// Starts and stops the text engine for the application object: the start installs the engine's
// program procedures and platform callbacks once, the stop (at the application object's end,
// after every document is gone) releases the engine it started. A second start, a start while
// the engine already runs, or a stop without a start, does nothing.
class SCGalleyDependancyMgr {
public:
    SCGalleyDependancyMgr() = default;
    ~SCGalleyDependancyMgr() = default;
    SCGalleyDependancyMgr(const SCGalleyDependancyMgr&) = delete;
    SCGalleyDependancyMgr& operator=(const SCGalleyDependancyMgr&) = delete;

    void Start();
    void Stop();
    bool IsStarted() const { return mStarted; }

private:
    bool mStarted = false;
};
