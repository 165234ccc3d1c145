#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/navigator/SVNavigatorDelegate.h"

#include <QPointer>

#include <memory>
#include <string>

class SCNavDynamicPanel;
class SCNavigatorViewController;

// The tabbed navigator's delegate in the Qt navigator: it keeps the panel of the current tab and
// forwards the navigator's requests to the view controller. While no script is in front it
// hides the window and brings it back afterwards, only when it hid it (or when the window was
// hidden when the delegate was made).
class SCNavigatorDelegate : public sv::navigator::v2::SVNavigatorDelegate, public SVObserver {
public:
    // The notifications the view controller follows.
    static constexpr const char* kObserved[] = {"Select ScriptNote", "Clear Selection", "Split View Changed",
                                                "document opened"};

    explicit SCNavigatorDelegate(SCNavigatorViewController& controller);
    ~SCNavigatorDelegate() override;

    SVDynamic* GetCurrentDynamic() override;
    void InitializePanels(sv::navigator::v2::SVNavigator& navigator) override;
    // Hands the words to the current table, whichever it is; a table that did not rebuild itself
    // is updated.
    void FilterCurrentTable(const std::vector<std::string>& words) override;
    void HideForNoScript() override;
    void RestoreAfterNoScript() override;
    // A new panel of the panel's type (an unknown type gets the scenes panel) becomes current.
    void ChangePanel(const sv::navigator::v2::SVNavigatorPanel& panel) override;
    void Notify(const SVNotification& notification) override;

    SCNavDynamicPanel* GetCurrentPanel() const { return mPanel.get(); }
    // The view controller goes: the panel (whose table draws in its views) goes first.
    void Detach();
    // A new panel of the type for the table id (the scenes tab's panel for an unknown type).
    static std::shared_ptr<SCNavDynamicPanel> MakePanel(const std::string& type, const class SVUUID& id);

private:
    QPointer<SCNavigatorViewController> mController;
    std::shared_ptr<SCNavDynamicPanel> mPanel;
    bool mReopen = false;
};
