/*
 * Answers a pane's questions about its window from public fields and keeps counts or lists of the
 * requests tests look at, so a pane can run without a real window. A test sets the fields before
 * it drives the pane and reads the counters afterwards; nothing resets them between steps.
 */
#pragma once

#include "model/textpanes/SVGalleyTextViewHost.h"

#include <string>
#include <utility>
#include <vector>

// A view for a text pane that records what the pane asked of it; the window state and the
// answers are the test's to set.
class RecordingViewHost : public SVGalleyTextViewHost {
public:
    SVPaintSurface GetPaintSurface() override { return SVPaintSurface(); }
    SVGenericRect<double> GetBounds() const override { return bounds; }
    bool LockFocusIfCanDraw() override
    {
        // A failed lock also clears the flag. Locks don't nest: one unlock ends any number of
        // them.
        focusView = canDraw;
        return canDraw;
    }
    void UnlockFocus() override { focusView = false; }
    bool IsFocusView() const override { return focusView; }
    void LockDisplay() override { ++displayLocks; }
    void SetNeedsDisplay() override { ++needsDisplay; }
    void Display() override { ++displays; }
    void EnableInteraction() override {}
    void DisableInteraction() override {}
    bool HasWindow() const override { return window; }
    // One flag answers for both having a window and its being visible, so a hidden window can't be
    // set up here.
    bool IsWindowVisible() const override { return window; }
    bool IsKeyWindow() const override { return keyWindow; }
    bool IsFirstResponder() const override { return firstResponder; }
    // Later questions about focus get the new state, which lets a test see that a click took the
    // focus.
    void MakeKeyAndFirstResponder() override { firstResponder = keyWindow = true; }
    bool IsApplicationActive() const override { return applicationActive; }
    void ScriptDidScroll() override { ++scrollNotices; }
    bool UpdatePlacards() override { return true; }
    void UpdateRulerViewsIfFullScreen() override {}
    void RedrawStatusBar() override { ++statusBarRedraws; }
    void HideCursorUntilMouseMoves() override {}
    bool PerformAppCommand(int commandID, bool onlyIfEnabled) override
    {
        // Recorded before the answer is given, so a command answered with false is in the list
        // too.
        appCommands.emplace_back(commandID, onlyIfEnabled);
        return appCommandAnswer;
    }
    // The comma counts the request first and then yields true.
    bool FocusToolbar() override { return ++toolbarFocus, true; }
    void ShowLinksForParagraphRun(const SVAbstractParagraphRun*) override {}
    void AccessibilityNotifyTextChanged() override {}
    void ShowContextMenu(SCGalleyTextPP&, const SVGenericPoint<int>& where) override { menus.push_back(where); }
    void LogDiagnostic(const std::string& message) override { log.push_back(message); }

    SVGenericRect<double> bounds{0, 0, 800, 600};
    bool canDraw = true;
    bool focusView = false;
    bool window = true;
    bool keyWindow = true;
    bool firstResponder = true;
    bool applicationActive = true;
    bool appCommandAnswer = true;
    int displayLocks = 0;
    int needsDisplay = 0;
    int displays = 0;
    int scrollNotices = 0;
    int toolbarFocus = 0;
    int statusBarRedraws = 0;
    std::vector<std::pair<int, bool>> appCommands;
    std::vector<SVGenericPoint<int>> menus;
    std::vector<std::string> log;
};
