#pragma once

#include "model/find/SVFindDialog.h"

#include <memory>

class SCFindController;
class SCFindReplacePage;
class SCGotoPage;
class SCNSWindow;

// The application's find window: the floating "Find" window (its frame kept under "Find") with
// its controller, and the models of its Find and Go To tabs over that controller. It holds no
// search state; every operation goes to the window, the controller or a tab's model.
class SCFindDialog : public SVFindDialog {
public:
    SCFindDialog();
    // The Go To tab's model, the Find tab's, then the window go.
    ~SCFindDialog() override;

    // Brings the window forward as the active window with the result line emptied and the find
    // buttons set for the front pane; kind 0 the Find tab (its find field focused), 1 the Go To
    // tab as it was, 2 to 8 the Go To tab with the go-to kind; any other kind changes no tab.
    void Show(int kind) override;
    void Hide() override;
    bool IsVisible() const override;
    SVGenericRect<int> GetFrame() const override;
    std::string GetFindText() const override;
    void SetFindText(const std::string& text) override;
    void SetupFindReplace() override;
    SVFindReplaceDialog* GetFindReplaceDialog() override;
    SVGotoDialog* GetGotoDialog() override;

    SCNSWindow& GetWindow() const;
    SCFindController& GetController() const { return *mController; }

private:
    std::unique_ptr<SCFindController> mController;
    std::unique_ptr<SCFindReplacePage> mFindPage;
    std::unique_ptr<SCGotoPage> mGotoPage;
};
