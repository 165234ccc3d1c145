#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVPaintSurface.h"

#include <string>

class SVAbstractParagraphRun;
class SCGalleyTextPP;

// What a text pane asks of the view that shows it and of that view's window and controller: the
// paint surface and the drawing focus, redraws, the focus of the window, placards and scroll
// notices, the cursor, application commands, the toolbar, the links of a paragraph run and the
// context menu. The platform's text view implements it. Main thread only.
class SVGalleyTextViewHost {
public:
    SVGalleyTextViewHost() = default;
    SVGalleyTextViewHost(const SVGalleyTextViewHost&) = delete;
    SVGalleyTextViewHost& operator=(const SVGalleyTextViewHost&) = delete;
    virtual ~SVGalleyTextViewHost() = default;

    virtual SVPaintSurface GetPaintSurface() = 0;
    // The view's bounds in view units.
    virtual SVGenericRect<double> GetBounds() const = 0;

    // Drawing focus: locks it when the view can draw now (false when it cannot); unlocks it.
    virtual bool LockFocusIfCanDraw() = 0;
    virtual void UnlockFocus() = 0;
    // Whether the view holds the drawing focus now.
    virtual bool IsFocusView() const = 0;
    // The display lock of a key typed into the view; the view releases it itself.
    virtual void LockDisplay() = 0;

    // Marks the view for redisplay; redraws it at once.
    virtual void SetNeedsDisplay() = 0;
    virtual void Display() = 0;
    virtual void EnableInteraction() = 0;
    virtual void DisableInteraction() = 0;

    // Window state: whether the view has a window, that window is shown, is the application's key
    // window, and the view is its first responder.
    virtual bool HasWindow() const = 0;
    virtual bool IsWindowVisible() const = 0;
    virtual bool IsKeyWindow() const = 0;
    virtual bool IsFirstResponder() const = 0;
    // Brings the window to the front as key window and makes the view its first responder.
    virtual void MakeKeyAndFirstResponder() = 0;
    virtual bool IsApplicationActive() const = 0;

    // The controller: the pane scrolled; the placards follow the pane (false when the window has
    // none to update).
    virtual void ScriptDidScroll() = 0;
    virtual bool UpdatePlacards() = 0;
    // In a full-screen window the controller lays its ruler and the view out again; the status
    // bar redraws.
    virtual void UpdateRulerViewsIfFullScreen() = 0;
    virtual void RedrawStatusBar() = 0;

    virtual void HideCursorUntilMouseMoves() = 0;
    // Runs an application command by id (only when it is enabled, with the flag); its answer.
    virtual bool PerformAppCommand(int commandID, bool onlyIfEnabled) = 0;
    // The view of the window's first toolbar item takes the focus; false when there is none.
    virtual bool FocusToolbar() = 0;
    virtual void ShowLinksForParagraphRun(const SVAbstractParagraphRun* run) = 0;
    virtual void AccessibilityNotifyTextChanged() = 0;
    // Shows the pane's context menu at a point of the view.
    virtual void ShowContextMenu(SCGalleyTextPP& pane, const SVGenericPoint<int>& where) = 0;
    // A line in the diagnostic log.
    virtual void LogDiagnostic(const std::string& message) = 0;
};
