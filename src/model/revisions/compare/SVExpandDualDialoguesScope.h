#pragma once

class SVSPText;

namespace sv::compare {

// Turns every dual dialogue of two texts into ordinary paragraphs for the scope, the first text
// then the second, and makes them again at its end in the same order; a failure to collapse one
// text does not keep the other from collapsing, and nothing escapes the destructor.
class SVExpandDualDialoguesScope {
public:
    SVExpandDualDialoguesScope(SVSPText* first, SVSPText* second);
    ~SVExpandDualDialoguesScope();
    SVExpandDualDialoguesScope(const SVExpandDualDialoguesScope&) = delete;
    SVExpandDualDialoguesScope& operator=(const SVExpandDualDialoguesScope&) = delete;

private:
    SVSPText* mFirst;
    SVSPText* mSecond;
};

} // namespace sv::compare
