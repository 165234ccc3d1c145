#pragma once

#include "ui/toolbar/SCToolbarItem.h"

#include <QString>

class QMenu;
class QToolButton;

// A toolbar item that is a pop-up button: a tool button that opens its menu. Its menu form (what
// the toolbar's overflow shows for it) is the item's own action titled with its label, whose menu
// holds a copy of every pop-up item in order; each copy runs the item's action when the item has
// one (the handler named by its "scrivoraAction" property) and keeps its own otherwise. Items of
// the pop-up and of the menu form that name a handler run through the road; the menu form is
// validated by the road when it opens (unless the kind of item says otherwise), the pop-up as each
// kind of item says.
class SCDropDownToolbarItem : public SCToolbarItem {
    Q_OBJECT
public:
    SCDropDownToolbarItem(SCCommandRoad& road, const QString& label, QObject* parent = nullptr);
    ~SCDropDownToolbarItem() override;

    QToolButton* GetPopUpButton() const { return mButton; }
    QMenu* GetPopUpMenu() const { return mPopUp; }
    // The menu of the item's menu form (rebuilt by SetUp).
    QMenu* GetMenuForm() const;

    // Once the pop-up holds its items: the button's accessible name becomes the item's tool tip
    // and the menu form is made.
    virtual void SetUp();

    // Nothing beyond what the road validates in the pop-up's items.
    void Validate() override {}

protected:
    // Makes the menu form's menu over the copies.
    void SetMenuForm(QMenu* menuForm);
    // The menu form is about to show: the road validates its copies.
    virtual void MenuFormWillOpen(QMenu& menuForm);
    // A copy was chosen: the road runs it when it names a handler.
    virtual void MenuFormItemChosen(QAction& copy);

private:
    QToolButton* mButton;
    QMenu* mPopUp;
};
