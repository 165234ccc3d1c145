#pragma once

#include "ui/navigator/SCNSNavigatorWindow.h"

#include <memory>

class QHBoxLayout;
class QToolButton;
class QTreeView;
class QVBoxLayout;
class SCBackgroundAuxView;
class SCCollapsibleSearchField;
class SCCollapsibleSplitView;
class SCNSNavigatorDelegate;
class SCNavigatorContent;
class SCTabSearchField;
class SCThemeObserver;
class SCZoomView;

namespace sv::navigator::v2 {
class SVNavigator;
}

// The navigator window with its chrome, built in code: the row of the tab strip and the two
// search fields, the row of tool buttons (on its white wash) with the zoom control, and the two
// collapsible splits: the table beside its column options, above the auxiliary pane, which keeps
// at least 130 pixels whenever it is shown. The content (SCNavigatorContent) puts its tab strip,
// its table and its auxiliary pane into the slots below and connects the tool buttons it serves.
//
// Always on top follows "NavigatorWindow.topmost" (false when absent). The frame is stored as the
// window's geometry under "NSWindow Frame Navigator" whenever it hides and put back when the
// window is made; without one, the window first stands at the right edge of the screen beside the
// front document window. Closing the window hides the navigator.
class SCNavigatorWindowController : public SCNSNavigatorWindow {
    Q_OBJECT
public:
    static constexpr char kTopmostKey[] = "NavigatorWindow.topmost";
    static constexpr char kFrameKey[] = "NSWindow Frame Navigator";
    static constexpr int kBottomPaneMinimum = 130;

    // The tags of the tool buttons (the "tag" property, SCNSWindow::SetTag).
    enum ToolTag : int {
        kInclusivityChartTag = 1,
        kTagSettingsTag = 2,
        kInsertScriptNoteTag = 3,
        kDeleteScriptNoteTag = 4,
        kTabFilterTag = 5,
        kScriptNotePaneTag = 6,
        kCastListTag = 7,
        kAuxiliaryActionTag = 8,
        kContextMenuTag = 9,
        kTextWrapTag = 10,
        kTabOptionsTag = 11,
        kAlwaysOnTopTag = 12,
    };

    // The window's widgets, for the content to fill and to serve.
    struct Outlets {
        QWidget* mainStackView = nullptr;
        QHBoxLayout* tabStripSlot = nullptr;
        SCCollapsibleSearchField* searchField = nullptr;
        SCTabSearchField* tabSearchField = nullptr;
        SCBackgroundAuxView* auxStackView = nullptr;
        QToolButton* tabFilterButton = nullptr;
        QToolButton* inclusivityChartButton = nullptr;
        QToolButton* tagButton = nullptr;
        QToolButton* insertScriptNoteButton = nullptr;
        QToolButton* deleteScriptNoteButton = nullptr;
        QToolButton* castListButton = nullptr;
        QToolButton* scriptNotePaneButton = nullptr;
        // The auxiliary action: tag mode on the tags tab, CSV export on the scenes and characters
        // tabs (SCNavigatorButtons configures it); the context button opens the reports menu.
        QToolButton* auxiliaryActionButton = nullptr;
        QToolButton* contextMenuButton = nullptr;
        QToolButton* textWrapButton = nullptr;
        QToolButton* tabOptionsButton = nullptr;
        QToolButton* alwaysOnTopButton = nullptr;
        SCZoomView* zoomView = nullptr;
        SCCollapsibleSplitView* contentSplitView = nullptr;
        SCCollapsibleSplitView* tableSplitView = nullptr;
        QTreeView* tableOptionsView = nullptr;
        QWidget* auxPlaceHolderView = nullptr;
    };

    SCNavigatorWindowController();
    ~SCNavigatorWindowController() override;

    const Outlets& GetOutlets() const { return mOutlets; }
    SCNSNavigatorDelegate& GetWindowDelegate() const { return *mWindowDelegate; }

    // The content controller, kept by the window (destroyed before its widgets); its search
    // fields and zoom control report to it.
    void SetContent(std::unique_ptr<SCNavigatorContent> content);
    SCNavigatorContent* GetContent() const { return mContent.get(); }
    // The navigator whose filters the search fields set.
    void SetNavigator(sv::navigator::v2::SVNavigator* navigator);

    // ---- the content's slots ----
    void SetTabStrip(QWidget* strip);
    // The table pane beside the column options; null puts the empty pane back. The pane it
    // replaces loses its parent (its panel still owns it).
    void SetTablePane(QWidget* pane);
    QWidget* GetTablePane() const;
    // Shows the view under the table, the divider at 0.6 of the height.
    void ShowAuxPane(QWidget* view);
    // Puts the empty pane back (when a view was shown) and folds the pane away; whether a view
    // was shown.
    bool ClearAuxPane();
    bool HasAuxPane() const;

    // ---- chrome ----
    void SetAlwaysOnTop(bool on);
    bool IsAlwaysOnTop() const { return mAlwaysOnTop; }
    static bool ReadTopmost();
    // The palette reads its preferences again after it was shown.
    void UpdateFromPrefs();
    // The dark palette under a colour theme that is not the day theme, else the application's.
    void RefreshTheme();
    // The first placement: the stored frame, else beside the front document window.
    void ConstrainToScreen();
    // Stores the geometry under "NSWindow Frame Navigator".
    void SaveFrame() const;
    // Puts the stored geometry back; false when none is stored or it does not read.
    bool RestoreFrame();
    // After the window was shown: no control has the focus.
    void DidShowWindow();
    // The window's close: the navigator hides (its visibility stored) and the window may close.
    bool WindowShouldClose();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildChrome();
    QToolButton* AddToolButton(int tag, const QString& name, const QString& text);

    Outlets mOutlets;
    SCNSNavigatorDelegate* mWindowDelegate = nullptr;
    QVBoxLayout* mTableSlot = nullptr;
    QVBoxLayout* mAuxSlot = nullptr;
    QWidget* mEmptyTablePane = nullptr;
    QPointer<QWidget> mTablePane;
    QPointer<QWidget> mAuxView;
    std::unique_ptr<SCThemeObserver> mThemeObserver;
    std::unique_ptr<SCNavigatorContent> mContent;
    bool mAlwaysOnTop = false;
};
