#pragma once

#include "core/geometry/SVGenericPoint.h"

class SVDisplayPane;
class SVSPDocument;
class SVTextDisplay;

// A view of a window's panel, as the window layer holds it: the platform view of a pane (the
// script, rich-text, text, scene and Plotwall views derive their platform forms from it). The
// first three operations belong to every view; the rest have the answers of a view without the
// feature. Main thread only.
class SVView {
public:
    // The panel types of a split window.
    static constexpr int kScriptPanel = 1;
    static constexpr int kOutlinePanel = 2;
    static constexpr int kCardsPanel = 3;
    static constexpr int kPlotwallPanel = 4;
    static constexpr char kPaneActivated[] = "Pane Activated";

    SVView() = default;
    SVView(const SVView&) = delete;
    SVView& operator=(const SVView&) = delete;
    virtual ~SVView() = default;

    virtual int GetPanelType() const = 0;
    // The pane the view shows; null when it has none.
    virtual SVDisplayPane* GetPane() const = 0;
    // Redraws the view.
    virtual void Refresh() = 0;
    // The scroll origin of a view that keeps its own (the Plotwall); {0, 0} here, and setting it
    // does nothing.
    virtual SVGenericPoint<int> GetScrollOrigin() const { return {0, 0}; }
    virtual void SetScrollOrigin(const SVGenericPoint<int>&) {}

    // Makes the view the focus of its window unless it has it already. When the focus moved to
    // it, "Pane Activated" is posted with the view's pane as sender; false when the window
    // refused the focus.
    bool Focus();
    // Whether the view has the focus of its window.
    virtual bool IsFocused() const { return false; }
    virtual void ResignFocus() {}
    virtual void ShowHideRuler(bool) {}
    // Takes the scroll position of another view of the same window where both show the script.
    virtual void MatchScrollPosition(SVView&) {}
    virtual void NotifyScrolled() {}
    // The text pane of a text view; null for other views.
    virtual SVTextDisplay* GetTextPane() const { return nullptr; }
    virtual void RegisterNotifications() {}
    virtual bool IsRichTextView() const { return false; }
    // The document of a script view; null for other views.
    virtual SVSPDocument* GetCoreDocument() const { return nullptr; }
    // The ruler of a rich-text view redraws; nothing for other views.
    virtual void RefreshRuler() {}

    virtual bool IsVisible() const { return true; }
    virtual void Hide() {}

    // The view mode of the view's pane; -1 without a pane.
    int GetPaneViewMode() const;
    // Hands the mode to the view's pane; nothing without one.
    void SetPaneViewMode(int mode);

protected:
    // Asks the window to give the view the focus; false when it refuses. None in the base.
    virtual bool TakeFocus() { return false; }
};
