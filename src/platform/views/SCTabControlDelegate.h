#pragma once

#include <string>

class QObject;
class SCTabControl;
class SVUUID;

// What a tab control tells its owner; a tab is named by the UUID made from its identifier.
class SCTabControlDelegate {
public:
    virtual ~SCTabControlDelegate() = default;

    // The tab was given a new title.
    virtual void DidSetTitle(SCTabControl& control, const std::string& title, const SVUUID& tab) = 0;
    // The tab was clicked.
    virtual void DidSelectTab(SCTabControl& control, const SVUUID& tab) = 0;
    // The tab's close mark was clicked; selectIndex is the tab to select afterwards, or -1 to
    // keep the selection. The owner removes the tab.
    virtual void DidRemoveTab(SCTabControl& control, const SVUUID& tab, int selectIndex) = 0;
    // Makes a tab; its index, or -1 when none was made.
    virtual int AddTab(SCTabControl& control, QObject* sender) = 0;
    // The writer dragged a tab to another place; the control's tabs are in their new order.
    virtual void DidMoveTabs(SCTabControl& /*control*/) {}
};
