#pragma once

#include "model/textpanes/SCGalleyTextPP.h"
#include "model/textpanes/SVHeaderRefresher.h"
#include "model/textpanes/SVScriptDisplay.h"

#include <functional>
#include <memory>

class SVPeriodicActionInvoker;
class SVTextPaneCommandFactory;

// The pane behind the script view: a text pane that knows the script's keys and scenes, switches
// the script's view mode and, in revision mode, arms a one-shot header refresh after text changes.
class SCScriptDisplay : public SCGalleyTextPP, public SVScriptDisplay {
public:
    // The command factory of a script pane for its text and the text's secure flag, which the
    // script commands install; without one the pane keeps the text pane's factory.
    using CommandFactoryMaker = std::function<std::unique_ptr<SVTextPaneCommandFactory>(SVSPText& text, bool secure)>;

    // A view's pane also follows "Text Changed" from anyone.
    explicit SCScriptDisplay(SVGalleyTextViewHost* view = nullptr);
    ~SCScriptDisplay() override;

    // Answers the maker installed before.
    static CommandFactoryMaker SetCommandFactoryMaker(CommandFactoryMaker maker);

    // The text pane's link, then the script's key handlers and the script's command factory.
    void Connect(const std::weak_ptr<SVGalleyText>& text) override;

    // Uncapitalised words inside parentheticals are not reported.
    SVIgnoreUncapPolicy* CreateIgnoreUncapPolicy() override;

    SVSPText* GetScriptText() const override;
    SVGenericRange<int> GetSelectionRange() const override { return GetStoredRange(); }
    SVScriptInterface* GetScript() override;

    // The view modes: 0 page view, 1 speed view, 2 normal view.
    int GetViewMode() const;
    // Switches to the mode (the first call always, later ones only to another mode), dismissing
    // the Cuewise list first; answers the mode now shown.
    int SetViewMode(int mode);
    int GetDisplayMode() const override { return GetViewMode(); }
    void SetDisplayMode(int mode) override { SetViewMode(mode); }

    // The text pane's refresh, then the full-screen ruler and the status bar.
    void Refresh() override;
    // Arms the header refresh in revision mode: one pending refresh however many changes.
    void TextDidChange() override;
    void SelectionDidChange(const SVGenericRange<int>&) override {}

    bool HasPendingHeaderRefresh() const { return static_cast<bool>(mPendingHeaderRefresh); }
    // The header refresher's tick: the pending refresh ends; its timer is released once the tick
    // has returned.
    void HeaderRefreshTicked();

protected:
    // A note's flag or a paragraph run's adornment under the press takes it.
    bool TakeControlClick(const SVMouseEvent& event) override;

private:
    void ReleaseTickedRefresh();

    std::shared_ptr<SVPeriodicActionInvoker> mPendingHeaderRefresh;
    bool mHeaderRefreshTicked = false;
    SVHeaderRefresher mHeaderRefresher{*this};
    // Lets a queued release find the pane, or find it gone.
    std::shared_ptr<SCScriptDisplay*> mLife = std::make_shared<SCScriptDisplay*>(this);
};
