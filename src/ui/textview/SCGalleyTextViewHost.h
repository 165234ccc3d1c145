#pragma once

#include "model/textpanes/SVGalleyTextViewHost.h"

#include <QPointer>

class SCGalleyTextView;

// The text pane's road to its Qt view: plain C++ over a guarded pointer, so that a pane that
// outlives its widget answers like a pane without a view (no surface, no focus, nothing drawn).
class SCGalleyTextViewHost : public SVGalleyTextViewHost {
public:
    explicit SCGalleyTextViewHost(SCGalleyTextView* view);

    // The view while it lives.
    SCGalleyTextView* GetTextView() const { return mView; }

    SVPaintSurface GetPaintSurface() override;
    SVGenericRect<double> GetBounds() const override;
    bool LockFocusIfCanDraw() override;
    void UnlockFocus() override;
    bool IsFocusView() const override;
    void LockDisplay() override;
    void SetNeedsDisplay() override;
    void Display() override;
    void EnableInteraction() override;
    void DisableInteraction() override;
    bool HasWindow() const override;
    bool IsWindowVisible() const override;
    bool IsKeyWindow() const override;
    bool IsFirstResponder() const override;
    void MakeKeyAndFirstResponder() override;
    bool IsApplicationActive() const override;
    void ScriptDidScroll() override;
    bool UpdatePlacards() override;
    void UpdateRulerViewsIfFullScreen() override;
    void RedrawStatusBar() override;
    void HideCursorUntilMouseMoves() override;
    bool PerformAppCommand(int commandID, bool onlyIfEnabled) override;
    bool FocusToolbar() override;
    // The item-box popover of linked board items is not shown yet: nothing.
    void ShowLinksForParagraphRun(const SVAbstractParagraphRun* run) override;
    void AccessibilityNotifyTextChanged() override;
    void ShowContextMenu(SCGalleyTextPP& pane, const SVGenericPoint<int>& where) override;
    void LogDiagnostic(const std::string& message) override;

private:
    QPointer<SCGalleyTextView> mView;
};
