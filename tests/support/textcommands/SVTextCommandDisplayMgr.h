#pragma once

#include "core/services/display/SVDisplayMgr.h"

#include <memory>

// A display manager for the text command tests: it answers the front document, script, text
// pane and active pane the test gives it, null for what it was not given. Install it with
// SVScopedTextCommandDisplayMgr.
class SVTextCommandDisplayMgr : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVDisplayPane* GetActivePane() override { return activePane; }
    SVTextDisplay* GetFrontTextDisplay() override { return frontTextDisplay; }
    SVDocument* GetFrontDocument() override { return frontDocument; }
    SVScript* GetFrontScript() override { return frontScript; }
    SVTextDisplay* GetTextDisplayForDocument(SVDocument* document) override
    {
        return document && document == frontDocument ? frontTextDisplay : nullptr;
    }
    SVTextDisplay* GetScriptTextDisplay() override { return scriptTextDisplay; }

    SVDocument* frontDocument = nullptr;
    SVScript* frontScript = nullptr;
    SVTextDisplay* frontTextDisplay = nullptr;
    SVTextDisplay* scriptTextDisplay = nullptr;
    SVDisplayPane* activePane = nullptr;
};

// Makes a fresh test display manager the singleton while it lives, then resets the singleton.
class SVScopedTextCommandDisplayMgr {
public:
    SVScopedTextCommandDisplayMgr()
    {
        auto manager = std::make_unique<SVTextCommandDisplayMgr>();
        mManager = manager.get();
        SVDisplayMgr::GetInstance(std::move(manager));
    }
    ~SVScopedTextCommandDisplayMgr() { SVDisplayMgr::Reset(); }
    SVScopedTextCommandDisplayMgr(const SVScopedTextCommandDisplayMgr&) = delete;
    SVScopedTextCommandDisplayMgr& operator=(const SVScopedTextCommandDisplayMgr&) = delete;

    SVTextCommandDisplayMgr* operator->() const { return mManager; }

private:
    SVTextCommandDisplayMgr* mManager;
};
