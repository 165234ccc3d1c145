#pragma once

#include <QObject>

#include <functional>

class QColor;
class QWidget;
class SCNSNavigatorWindow;
class SCNSTextView;
class SCNSWindowNoContextMenuDelegate;
class SCDynamicTableView;

// The navigator window's delegate: its minimum size (350 by 358), its field editor without a
// context menu, and its rules. A close request while a table cell is being edited ends that edit
// (its text is dropped), gives the focus to the table and keeps the window open; any other close
// asks the window's controller. Losing the active state takes the focus off every control, which
// ends any edit in the window. A colour picked for the navigator goes to its bottom pane.
class SCNSNavigatorDelegate : public QObject {
    Q_OBJECT
public:
    using ShouldClose = std::function<bool()>;
    static constexpr int kMinimumWidth = 350;
    static constexpr int kMinimumHeight = 358;

    // A child of the window; the controller's rule decides the closes the delegate lets through.
    SCNSNavigatorDelegate(SCNSNavigatorWindow& window, ShouldClose controllerRule);
    ~SCNSNavigatorDelegate() override;

    bool WindowShouldClose();
    void WindowDidResignKey();
    // Sends the colour to the navigator's bottom pane ("SVColorMessage").
    void ChangeColor(const QColor& colour);
    SCNSTextView* WindowWillReturnFieldEditor(QObject* object) const;
    // The table view whose cell editor holds the focus in the window; null when none.
    SCDynamicTableView* EditingTable() const;

private:
    SCNSNavigatorWindow& mWindow;
    ShouldClose mControllerRule;
    SCNSWindowNoContextMenuDelegate* mNoContextMenu;
};
