#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVObserver.h"

#include <cstdint>
#include <string>

// A progress display (in practice the platform's progress dialog). Every live one follows the
// "Start Progress", "Increment Progress" and "Stop Progress" messages from any sender: it is
// registered for them from construction to destruction. Long operations may also drive one
// directly, starting it with StartWithCaption.
class SVProgressInterface : public SVObserver {
public:
    SVProgressInterface();
    ~SVProgressInterface() override;
    SVProgressInterface(const SVProgressInterface&) = delete;
    SVProgressInterface& operator=(const SVProgressInterface&) = delete;

    // Turns the three progress messages into calls on this display; other names, and messages
    // of the wrong class under the start or increment names, do nothing.
    void Notify(const SVNotification& notification) override;

    // Start with the range (determinate), then SetCaption with the caption.
    void StartWithCaption(const std::string& caption, const SVGenericRange<std::uint32_t>& range);

    virtual void Start(const SVGenericRange<std::uint32_t>& range, bool indeterminate) = 0;
    virtual void Increment(std::int32_t amount) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetValue(std::uint32_t value) = 0;
    // Completes the bar: SetValue(100).
    virtual void Stop();

    // Whether the writer asked the display to stop the work; a display without Cancel never does.
    virtual bool IsCancelled() const { return false; }
    // Called by long work on the main thread between two of its steps: a display the writer can
    // cancel draws itself and takes the writer's input here. Nothing by default.
    virtual void TakeInput() {}
};
