#pragma once

// Long work (imports, exports, reports, statistics) done one step at a time, so that the user
// interface stays alive and progress can be shown. The runner asks each taker for its total,
// then calls DoStepGuarded until it answers false.
class SVIncrementalActionTaker {
public:
    SVIncrementalActionTaker() = default;
    SVIncrementalActionTaker(const SVIncrementalActionTaker&) = delete;
    SVIncrementalActionTaker& operator=(const SVIncrementalActionTaker&) = delete;
    virtual ~SVIncrementalActionTaker() = default;

    virtual void Begin() {}
    // Does one step, advances the progress counter, and answers whether more steps remain.
    virtual bool DoStep(int& progress) = 0;
    // What the progress counter reaches when all is done.
    virtual int GetTotal() = 0;
    // Called when the work is cancelled.
    virtual void End() = 0;

    // The runner's entry: false without stepping once cancelled; true without stepping when a
    // step is already running (the call came back in from inside DoStep, through a nested event
    // loop); else one DoStep and its answer.
    bool DoStepGuarded(int& progress);
    int GetTotalSteps() { return GetTotal(); }
    bool IsCancelled() const { return mCancelled; }
    // Cancelling calls End, once per call.
    void SetCancelled(bool cancelled);

private:
    bool mCancelled = false;
    unsigned mStepDepth = 0;
};
