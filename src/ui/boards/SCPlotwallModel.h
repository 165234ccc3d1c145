#pragma once

#include "ui/textview/SCView.h"

#include <memory>

class SCPlotwallPane;
class SCPlotwallViewController;
class SVScript;

// The panel view of a script window that shows the Plotwall (panel type 4): it owns the Plotwall
// view controller, whose view is its widget, and the pane the window's pane machinery talks to
// (made over the board's script when the board exists). Destroying it destroys the pane, then
// the controller. Main thread only.
class SCPlotwallModel : public SCView {
public:
    explicit SCPlotwallModel(std::unique_ptr<SCPlotwallViewController> controller);
    ~SCPlotwallModel() override;

    int GetPanelType() const override;
    SVDisplayPane* GetPane() const override;
    SCPlotwallPane* GetPlotwallPane() const { return mPane.get(); }
    SCPlotwallViewController& GetController() const { return *mController; }
    QObject* GetPanelController() const override;
    // The board view's scroll origin.
    SVGenericPoint<int> GetScrollOrigin() const override;
    void SetScrollOrigin(const SVGenericPoint<int>& origin) override;
    // The focus widget of the window is the controller's view or inside it.
    bool IsFocused() const override;
    void ResignFocus() override;

protected:
    bool TakeFocus() override;

private:
    std::unique_ptr<SCPlotwallViewController> mController;
    std::shared_ptr<SCPlotwallPane> mPane;
};

namespace sv::ui {
// Makes script windows show the Plotwall as their panel type 4.
void InstallPlotwallPanel();
} // namespace sv::ui
