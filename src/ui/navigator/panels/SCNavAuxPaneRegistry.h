#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

class SCNavPanelController;

// The panes the navigator shows under a tab's table, by auxiliary kind: 1 the tag settings, 2 the
// cast list, 3 the inclusivity chart (the characters pane), 4 the current script note (the
// script-notes tabs). The bottom panes register their loaders here; a kind without a loader gives
// no pane.
class SCNavAuxPaneRegistry {
public:
    enum Kind : int { kNone = 0, kTagSettings = 1, kCastList = 2, kInclusivityChart = 3, kScriptNotes = 4 };
    using Loader = std::function<std::shared_ptr<SCNavPanelController>()>;

    // The process-wide registry, made on first use (main thread only).
    static SCNavAuxPaneRegistry& Get();

    // Replaces the kind's loader; an empty loader removes it.
    void Register(int kind, Loader loader);
    bool Has(int kind) const { return mLoaders.contains(kind); }
    // A new pane of the kind; null without a loader.
    std::shared_ptr<SCNavPanelController> Make(int kind) const;

    // The pane a tab of the panel type gets when it is loaded, for the tab's stored kind: the
    // characters pane, the tag settings, the notes pane; a scenes tab the cast list when its kind
    // is 2, else the tag settings; kNone for any other type.
    static int PaneForPanel(const std::string& panelType, int storedKind);

    // Installs a loader for its scope and puts the one before back at the end.
    class Scoped {
    public:
        Scoped(int kind, Loader loader);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        int mKind;
        Loader mBefore;
    };

private:
    std::map<int, Loader> mLoaders;
};
