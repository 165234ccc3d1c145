#pragma once

#include "model/textpanes/SVGalleyTextViewHost.h"

#include "core/kernel/SVUUID.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <set>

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
    // The board items linked to a script paragraph run, shown over the Plotwall: only while the
    // pointer is over the view, the text is a script text whose script has a Plotwall and a
    // shower is installed, which gets the view, the run's link marker in view coordinates and
    // the linked ids.
    void ShowLinksForParagraphRun(const SVAbstractParagraphRun* run) override;
    using LinksShower = std::function<void(SCGalleyTextView& view, const QRect& marker, const std::set<SVUUID>& ids)>;
    // The boards install it (the popover of the view's window).
    static void SetLinksShower(LinksShower shower);
    void AccessibilityNotifyTextChanged() override;
    void ShowContextMenu(SCGalleyTextPP& pane, const SVGenericPoint<int>& where) override;
    void LogDiagnostic(const std::string& message) override;

private:
    QPointer<SCGalleyTextView> mView;
};
