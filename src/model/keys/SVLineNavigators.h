#pragma once

#include "core/services/events/SVEvent.h"
#include "model/keys/SVTextNavigatorImp.h"

// Caret to the start of the display line holding the selection start, then out of hidden text.
class SVLineStartNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

// Caret to the end of the display line of the selection (before the last character of a line
// that wrapped in a word).
class SVLineEndNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

// Extends the selection to the start of the display line of its moving end.
class SVStartOfLineSelectionExtender : public SVTextNavigatorImp {
public:
    SVStartOfLineSelectionExtender(SVTextPane* pane, const SVKeyEvent& event) : SVTextNavigatorImp(pane), mEvent(event) {}
    bool HandleKey() override;

private:
    SVKeyEvent mEvent;
};

// Extends the selection to the end of the display line of its moving end, without the line's
// trailing white space.
class SVEndOfLineSelectionExtender : public SVTextNavigatorImp {
public:
    SVEndOfLineSelectionExtender(SVTextPane* pane, const SVKeyEvent& event) : SVTextNavigatorImp(pane), mEvent(event) {}
    bool HandleKey() override;

private:
    SVKeyEvent mEvent;
};
