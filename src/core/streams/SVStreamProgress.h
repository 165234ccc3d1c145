#pragma once

#include <memory>
#include <string>

class SVProgressTracker;

// The progress of one stream: whether raw reads or writes report their position, the runs
// opened on it and its tracker, made on first use.
//
// Runs nest. The outermost begin starts the tracker and fixes where the run started; nested
// begins and ends only count, so progress stays on, and the display open, until the outermost
// end. An end without an open run switches progress off and changes nothing else. Positions are
// reported relative to the start of the outermost run, in the terms of its total.
class SVStreamProgress {
public:
    SVStreamProgress();
    // Ends the runs left open (a read or write cut short by an exception), so that no display
    // outlives its stream.
    ~SVStreamProgress();
    SVStreamProgress(const SVStreamProgress&) = delete;
    SVStreamProgress& operator=(const SVStreamProgress&) = delete;

    bool IsOn() const { return mOn; }
    // Reports without opening a run: the tracker shows nothing until one begins.
    void SwitchOn() { mOn = true; }

    void Begin(const std::string& title, int start, int total);
    void End();
    // Called by the stream only while progress is on.
    void Report(int position);

private:
    SVProgressTracker& Tracker();

    bool mOn = false;
    int mRuns = 0;
    std::unique_ptr<SVProgressTracker> mTracker;
};
