#pragma once

#include "core/geometry/SVGenericRect.h"

#include <memory>
#include <string>

class QWidget;
class SCFrameAutosave;

// A modeless tool window (the find and spelling dialogs, the navigator window, floating
// palettes) built in code and owned here, with the few operations such windows need: show, hide,
// frame, active state, and the text and enabled state of controls addressed by a tag (the
// integer property "tag" of a child widget, see SetTag). A palette is a Qt::Tool window that
// floats above its application's windows. The window's name is its frame autosave name: the
// frame is stored whenever the window is hidden or closed and put back when it is made again.
class SCNSWindow {
public:
    enum class Kind { kWindow, kPalette };

    static constexpr const char* kTagProperty = "tag";

    SCNSWindow(const std::string& name, std::unique_ptr<QWidget> window, Kind kind = Kind::kWindow);
    // Stores the frame and closes the window.
    virtual ~SCNSWindow();
    SCNSWindow(const SCNSWindow&) = delete;
    SCNSWindow& operator=(const SCNSWindow&) = delete;

    // Shows the window and makes it the active window.
    void Show();
    void Hide();
    bool IsVisible() const;
    // The frame the window was given before a stored one was put back, in Qt's top-left screen
    // co-ordinates.
    SVGenericRect<int> GetInitialFrame() const { return mInitialFrame; }
    // The frame in the core's bottom-left screen co-ordinates.
    SVGenericRect<int> GetFrame() const;
    void SetFrame(const SVGenericRect<int>& frame);
    QWidget* GetWindow() const { return mWindow.get(); }
    const std::string& GetName() const { return mName; }

    // The child control with the tag; null when none has it.
    QWidget* GetControl(int tag) const;
    void SetControlText(const std::string& text, int tag);
    // Empty when no control has the tag.
    std::string GetControlText(int tag) const;
    void EnableControl(int tag);
    void DisableControl(int tag);
    bool IsKey() const;
    void MakeKey();

    // Gives a control the tag that addresses it.
    static void SetTag(QWidget& control, int tag);

private:
    std::string mName;
    std::unique_ptr<QWidget> mWindow;
    SVGenericRect<int> mInitialFrame;
    SCFrameAutosave* mAutosave;
};
