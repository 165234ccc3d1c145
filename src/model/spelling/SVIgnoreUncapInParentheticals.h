#pragma once

#include "model/spelling/SVIgnoreUncapPolicy.h"

class SVSPText;

// Excuses capitalisation findings inside Parenthetical paragraphs of a script text ("(beat)").
class SVIgnoreUncapInParentheticals : public SVIgnoreUncapPolicy {
public:
    explicit SVIgnoreUncapInParentheticals(SVSPText* text) : mText(text) {}
    bool IsExempt(const int& start) override;

private:
    SVSPText* mText; // not owned
};
