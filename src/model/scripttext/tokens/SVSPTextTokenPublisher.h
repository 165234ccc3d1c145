#pragma once

#include "core/geometry/SVGenericRange.h"

#include <functional>

class SVGalleyText;
class SVSPTextCommandDelegate;

// The script text as its edit tokens and its command delegate see it: the publisher of every
// token of the script text. The script text implements it.
class SVSPTextTokenPublisher {
public:
    SVSPTextTokenPublisher() = default;
    SVSPTextTokenPublisher(const SVSPTextTokenPublisher&) = delete;
    SVSPTextTokenPublisher& operator=(const SVSPTextTokenPublisher&) = delete;
    virtual ~SVSPTextTokenPublisher() = default;

    // The active command delegate: the text's own, another one a collaboration session
    // installed, or null while the document reader has detached it.
    virtual SVSPTextCommandDelegate* GetCommandDelegate() const = 0;
    // The text itself.
    virtual SVGalleyText& GetPublisherText() = 0;
    virtual const SVGalleyText& GetPublisherText() const = 0;
    // False while the script that owns the text is still loading; true without a script.
    virtual bool IsScriptLoaded() const = 0;
    // Whether the text is in one of the display states that keep no typewriter line.
    virtual bool IsTypewriterLineSuppressed() const = 0;
    // Whether the dual dialogue in the range lies entirely inside a tracked change.
    virtual bool IsEntirelyTrackedDD(const SVGenericRange<int>& range) const = 0;
    // Sets or clears the auto-scroll mark of the text's engine record.
    virtual void SetAutoScrollMark(bool on) = 0;
    // Keeps the callback (replacing an earlier one) and runs it when the mouse is used in the
    // text.
    virtual void SetMouseUseCallback(std::function<void()> callback) = 0;
};
