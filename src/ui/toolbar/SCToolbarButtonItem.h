#pragma once

#include "ui/toolbar/SCToolbarItem.h"

#include <QString>

#include <string>

class QAction;
class QToolButton;

// A toolbar item whose control is a plain button for one command (its tag, and the action that
// runs it), validated like a menu item: enabled exactly when the responder that implements the
// action answers the item's validation with true, disabled when nobody implements it. The
// button and the item's menu form (its entry where the toolbar shows text only or overflows)
// are one QAction, so they are enabled, disabled and set on or off together. A click runs the
// action through the road, validated again first.
class SCToolbarButtonItem : public SCToolbarItem {
    Q_OBJECT
public:
    SCToolbarButtonItem(SCCommandRoad& road, int tag, std::string action, const QString& label,
                        QObject* parent = nullptr);
    ~SCToolbarButtonItem() override;

    void Validate() override;

    QToolButton* GetButton() const { return mButton; }
    // The menu form: the label, the action and the tag, as a menu's item.
    QAction* GetMenuFormItem() const { return mMenuForm; }
    int GetTag() const { return mTag; }

private:
    int mTag;
    std::string mAction;
    QToolButton* mButton;
    QAction* mMenuForm;
};
