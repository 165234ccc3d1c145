#pragma once

// Header only: the model and user-interface tests of printing include it.
#include "core/services/print/SVFormatAssistantFactory.h"

// A check before printing that counts its runs and answers as told.
class SVCountingPrePrintCheck : public SVPrePrintCheck {
public:
    SVCountingPrePrintCheck(int& runs, bool answer) : mRuns(runs), mAnswer(answer) {}
    bool Run(SVTextInterface&) override { return ++mRuns, mAnswer; }

private:
    int& mRuns;
    bool mAnswer;
};
