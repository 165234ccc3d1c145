#pragma once

#include "platform/commands/SCSelfValidatingToolbarItem.h"

#include <QWidgetAction>

#include <string_view>

class QWidget;
class SCCommandRoad;
class SVCommandUIObject;
class SVSplitView;

// The base of the document toolbar's items that are controls of their own (pop-ups, segments,
// the highlighter): the toolbar's QAction of the control, which the command road's coalesced pass
// asks to validate itself. The item runs its commands through the road: validated again at the
// click (the application's veto first), then performed by the responder that implements them.
// Main thread only.
class SCToolbarItem : public QWidgetAction, public SCSelfValidatingToolbarItem {
    Q_OBJECT
public:
    // The control becomes the item's widget (owned by the item until a toolbar shows it).
    SCToolbarItem(SCCommandRoad& road, QWidget* control, QObject* parent = nullptr);
    ~SCToolbarItem() override;

    SCCommandRoad& GetRoad() const { return mRoad; }
    QWidget* GetControl() const { return defaultWidget(); }
    // Whether the control is in a window that is shown: items of a hidden or absent window leave
    // their controls as they are.
    bool IsInVisibleWindow() const;
    // The focus widget of the control's window; null without one.
    QWidget* GetFirstResponder() const;
    // The split view of the control's window, else the display manager's front split view; null
    // when there is none.
    SVSplitView* GetSplitView() const;

    // Whether the application vetoes the command (true without an application).
    static bool IsVetoed(int commandID);

protected:
    // Validates the item for the action and, when it is enabled, runs the action with it; false
    // when refused or nobody implements the action.
    bool Perform(SVCommandUIObject& item, std::string_view action) const;

private:
    SCCommandRoad& mRoad;
};
