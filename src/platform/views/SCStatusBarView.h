#pragma once

#include <QStatusBar>

class QAction;
class QMenu;

// What shows and hides the status items when the writer changes the choice.
class SCStatusBarViewDelegate {
public:
    SCStatusBarViewDelegate() = default;
    SCStatusBarViewDelegate(const SCStatusBarViewDelegate&) = delete;
    SCStatusBarViewDelegate& operator=(const SCStatusBarViewDelegate&) = delete;
    virtual ~SCStatusBarViewDelegate() = default;

    virtual void UpdateStatusBar() = 0;
};

// The status bar at the foot of a script window (the window's QStatusBar). Its context menu lets the writer choose which
// status items show: "Page Number", "Scene Number", "Document Status", "Focus Mode",
// "Appearance", "Zoom Slider", "Sprint Timer" and "Zoom", each stored as a boolean preference under its item's key
// ("page.number" …), shown when never stored. Choosing an item flips and stores it, then has the
// delegate update the status bar at once. There is no dictation here, so no "Dictation" item; the
// sprint timer's button is the sprint dialog's (ui/productivity). A secondary click anywhere on the bar
// that no item of it takes opens the menu.
class SCStatusBarView : public QStatusBar {
    Q_OBJECT
public:
    explicit SCStatusBarView(QWidget* parent = nullptr);

    // Not owned.
    SCStatusBarViewDelegate* GetDelegate() const { return mDelegate; }
    void SetDelegate(SCStatusBarViewDelegate* delegate) { mDelegate = delegate; }

    // The choice menu, built anew with each item's state from the preferences.
    QMenu* GetMenu() const { return mMenu; }
    void RebuildMenu();
    // An item of the menu: the title, the preference key as its object name, checked from the
    // preference (true when not stored).
    QAction* MenuItemWithTitle(const QString& title, const char* key);
    // Checks the item from its preference.
    void ValidateMenuItem(QAction* item) const;
    // Flips the item, stores the new state under its key, updates the delegate.
    void SaveOptions(QAction* item);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* mMenu;
    SCStatusBarViewDelegate* mDelegate = nullptr;
};
