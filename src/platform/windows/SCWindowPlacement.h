#pragma once

#include "core/geometry/SVGenericRect.h"

#include <QObject>
#include <QRect>

#include <string>

class QWidget;

// Where windows stand: a window's frame in the core's bottom-left screen co-ordinates, through
// the one flip of SCScreenGeometry, kept on the screen when it is set; centring; and the frame
// autosave of tool windows. A frame is the window's own geometry, without the decorations that
// the window manager adds once it is shown, so that a frame read and set again stays where it was
// whether the window was on screen or not.
namespace sv::platform {

// The window's frame in the core's screen co-ordinates, truncated.
SVGenericRect<int> GetWindowFrame(const QWidget& window);
// Moves and resizes the window to the frame (core co-ordinates), kept on the available area of
// the screen it lies most on (see KeepOnArea).
void SetWindowFrame(QWidget& window, const SVGenericRect<int>& frame);
// Sets the window's frame from Qt co-ordinates, kept on the available area the same way.
void PlaceWindowFrame(QWidget& window, const QRect& frame);
// The frame moved, and shrunk where it is larger, so that it lies inside the area; an empty area
// leaves it as it is.
QRect KeepOnArea(const QRect& frame, const QRect& area);
// The available area (screen less panels) of the screen the frame covers most, the primary
// screen's when it covers none; empty without screens.
QRect AvailableAreaFor(const QRect& frame);
// Centres the window on the available area of its screen.
void CentreWindow(QWidget& window);
// Keeps the window, decorations included, inside the available area of its screen from now on:
// whenever it is shown or resized, a window larger than the area (its minimum size too) is made
// to fit and moved onto it. The window owns what watches it.
void KeepWholeOnScreen(QWidget& window);

} // namespace sv::platform

// Stores a window's frame in the preferences under "Window Frame " and a name whenever the
// window is hidden or closed, and puts a stored frame back (kept on the screen) when made, so
// that a tool window reopens where the writer left it.
class SCFrameAutosave : public QObject {
public:
    SCFrameAutosave(QWidget& window, const std::string& name);

    // Puts the stored frame back; false when none is stored.
    bool Restore();
    void Save();
    std::string GetKey() const { return kKeyPrefix + mName; }

    static constexpr const char* kKeyPrefix = "Window Frame ";

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& mWindow;
    std::string mName;
};
