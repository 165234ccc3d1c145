#pragma once

#include "core/services/notify/SVObserver.h"
#include "ui/toolbar/SCDropDownToolbarItem.h"

class SCChangeElementMenuDelegate;

// The element pop-up of a script window's toolbar: the elements of the front script (rebuilt
// by its Change Element delegate each time it opens), the pop-up showing the element of the
// paragraph at the selection. Its menu form is a menu of its own served by another Change Element
// delegate. It follows "Selection Changed" and "Element Changed" (the element shown) and
// "elements changed" (the pop-up rebuilt); its first validation builds the pop-up. While its
// window is hidden nothing changes.
class SCChangeElementToolbarItem : public SCDropDownToolbarItem, public SVObserver {
    Q_OBJECT
public:
    static constexpr char kSelectionChanged[] = "Selection Changed";
    static constexpr char kElementChanged[] = "Element Changed";
    static constexpr char kElementsChanged[] = "elements changed";

    explicit SCChangeElementToolbarItem(SCCommandRoad& road, QObject* parent = nullptr);
    ~SCChangeElementToolbarItem() override;

    SCChangeElementMenuDelegate* GetToolbarDelegate() const { return mToolbarDelegate; }

    void Validate() override;
    // Rebuilds the pop-up's elements.
    void BuildPopStatus();
    // Shows the element of the paragraph at the front script's selection.
    void UpdatePopStatus();
    // The element the pop-up shows; empty when none.
    QString GetSelectedTitle() const;

    void Notify(const SVNotification& notification) override;

protected:
    // The delegate fills the menu form and the road validates its elements.
    void MenuFormWillOpen(QMenu&) override {}

private:
    SCChangeElementMenuDelegate* mToolbarDelegate;
    SCChangeElementMenuDelegate* mMenuFormDelegate = nullptr;
    bool mBuildMenu = true;
};
