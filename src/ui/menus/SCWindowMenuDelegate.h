#pragma once

#include <QObject>

class QMenu;

// The Window menu's list of open windows: at every opening, after the menu's own items, a
// separator and one checkable item per shown document window (a top-level main window, or another
// top-level window that set the kListedProperty property to true), titled
// as the window (without its edited mark), the active one checked; choosing one brings that window
// to the front and makes it active. The items are no commands: the road leaves them alone.
class SCWindowMenuDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr char kListedProperty[] = "scrivoraListedInWindowMenu";

    explicit SCWindowMenuDelegate(QMenu* menu);

    // Rebuilds the list now (the menu's opening does it).
    void Rebuild();

private:
    QMenu* mMenu;
};
