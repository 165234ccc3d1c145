#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/services/display/SVWindowState.h"
#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>
#include <string>

// The core's view of a document window. The platform's windows implement it; SVNullWindow is
// the window of a document that has none. Every window gets a number from a process-wide counter,
// one more than the window constructed before it.
//
// As a stream object a window stores its placement: Write writes GetWindowState as an object,
// Read reads one and applies it.
class SVWindow : public SVStreamObject {
public:
    SVWindow();
    SVWindow(const SVWindow&) = delete;
    SVWindow& operator=(const SVWindow&) = delete;
    ~SVWindow() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    virtual SVGenericRect<int> GetFrame() const = 0;
    // Moves and resizes the window and redraws it.
    virtual void SetFrame(const SVGenericRect<int>& frame) = 0;
    virtual SVGenericRect<int> GetRestoreFrame() const = 0;
    // Shows the window and brings it forward.
    virtual void Show() = 0;
    // Takes the window off the screen without closing it.
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    // Empty when the window has none.
    virtual std::string GetTitle() const = 0;

    // The current frame, show state and visibility.
    virtual SVWindowState GetWindowState() const;
    // SVWindowState::kMinimized when minimised, kMaximized when maximised, else kNormal.
    virtual std::int32_t GetShowState() const = 0;
    // kNormal restores a minimised or maximised window, kMinimized minimises one that is not,
    // kMaximized maximises one; other values do nothing.
    virtual void SetShowState(std::int32_t state) = 0;
    // A set state moves the window to its frame, then takes its show state; an unset one changes
    // nothing.
    virtual void ApplyWindowState(const SVWindowState& state);
    virtual SVWindowState GetDefaultWindowState() const;

    std::int32_t GetNumber() const { return mNumber; }

private:
    std::int32_t mNumber;
};

// The window of a document without one: no frame, never visible, show state unset, so that a
// state taken from it is never applied.
class SVNullWindow : public SVWindow {
public:
    SVGenericRect<int> GetFrame() const override { return {}; }
    void SetFrame(const SVGenericRect<int>&) override {}
    SVGenericRect<int> GetRestoreFrame() const override { return {}; }
    void Show() override {}
    void Hide() override {}
    bool IsVisible() const override { return false; }
    std::string GetTitle() const override { return {}; }
    SVWindowState GetWindowState() const override { return {}; }
    std::int32_t GetShowState() const override { return SVWindowState::kUnset; }
    void SetShowState(std::int32_t) override {}
};
