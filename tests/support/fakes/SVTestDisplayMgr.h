#pragma once

// Header only: the test executables of the model include it.
#include "core/services/display/SVDisplayMgr.h"

#include <map>
#include <memory>

// A display manager whose front window the test describes: its document, script, split view and
// text pane, and which text pane and split view each open document shows. Installed for the life
// of a SVScopedTestDisplayMgr.
class SVTestDisplayMgr : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVTextDisplay* GetFrontTextDisplay() override { return frontTextDisplay; }
    SVDocument* GetFrontDocument() override { return frontDocument; }
    SVScript* GetFrontScript() override { return frontScript; }
    SVSplitView* GetFrontSplitView() override { return frontSplitView; }
    SVTextDisplay* GetTextDisplayForDocument(SVDocument* document) override
    {
        const auto found = textDisplays.find(document);
        return found == textDisplays.end() ? nullptr : found->second;
    }
    SVSplitView* GetSplitViewForDocument(SVDocument* document) override
    {
        const auto found = splitViews.find(document);
        return found == splitViews.end() ? nullptr : found->second;
    }

    SVDocument* frontDocument = nullptr;
    SVScript* frontScript = nullptr;
    SVSplitView* frontSplitView = nullptr;
    SVTextDisplay* frontTextDisplay = nullptr;
    std::map<SVDocument*, SVTextDisplay*> textDisplays;
    std::map<SVDocument*, SVSplitView*> splitViews;
};

// Installs a test display manager and removes it at the end of the scope.
class SVScopedTestDisplayMgr {
public:
    SVScopedTestDisplayMgr()
    {
        auto manager = std::make_unique<SVTestDisplayMgr>();
        mManager = manager.get();
        SVDisplayMgr::GetInstance(std::move(manager));
    }
    ~SVScopedTestDisplayMgr() { SVDisplayMgr::Reset(); }
    SVScopedTestDisplayMgr(const SVScopedTestDisplayMgr&) = delete;
    SVScopedTestDisplayMgr& operator=(const SVScopedTestDisplayMgr&) = delete;

    SVTestDisplayMgr* operator->() const { return mManager; }
    SVTestDisplayMgr& Get() const { return *mManager; }

private:
    SVTestDisplayMgr* mManager;
};
