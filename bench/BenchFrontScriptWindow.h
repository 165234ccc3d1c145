#pragma once

// The 120-page script of bench/gen_svx in its window as the front window of a benchmark, with the
// window's menu bar built over a command road and the focus in its script panel.
#include "BenchCommandApp.h"
#include "BenchScriptWindow.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/fonts/SCFontManager.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/views/SCTextView.h"

#include <QMainWindow>
#include <QMenuBar>

#include <memory>
#include <stdexcept>
#include <string>

namespace bench_window {

// The front window is the benchmark's script window.
class FrontScriptWindow : public SVDisplayMgr {
public:
    explicit FrontScriptWindow(SCSPWindow& window) : mWindow(window) {}
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVDocument* GetFrontDocument() override { return mWindow.GetSPDocument(); }
    SVScript* GetFrontScript() override { return mWindow.GetSPDocument()->GetScript(); }
    SVTextDisplay* GetFrontTextDisplay() override { return mWindow.GetTextDisplay(); }
    bool HasFrontTextDisplay() const override { return true; }

protected:
    SCSPWindow& window() const { return mWindow; }

private:
    SCSPWindow& mWindow;
};

// The same, with the window's active panel's pane as the active pane.
class FrontScriptWindowAndPane final : public FrontScriptWindow {
public:
    using FrontScriptWindow::FrontScriptWindow;
    SVDisplayPane* GetActivePane() override
    {
        const SVSplitView* split = window().GetSplitView();
        const SVView* active = split ? split->GetActivePanel() : nullptr;
        return active ? active->GetPane() : nullptr;
    }
};

// The 120-page script's window as the front window, its menu bar built over the road and the focus
// in its script panel; no text view when the window did not open with that panel. The road must
// outlive it.
class FrontScriptWindowWithMenus {
public:
    explicit FrontScriptWindowWithMenus(SCCommandRoad& road) {
        SCSPDocument* document = bench_window::PlatformScript120Pages();
        mWindow = document ? bench_window::OpenWindow(*document) : nullptr;
        object = dynamic_cast<SCSPWindow*>(mWindow.get());
        auto* panel = object ? dynamic_cast<SCTextView*>(object->GetMacSplitView()->GetFirstPanel()) : nullptr;
        textView = panel ? panel->GetGalleyTextView() : nullptr;
        if (!textView)
            return;
        SVDisplayMgr::GetInstance(std::make_unique<FrontScriptWindow>(*object));
        sv::platform::InstallFontManager();
        shown = object->GetMainWindow();
        shown->setMenuBar(sv::ui::menus::BuildMenuBar(road, shown));
        if (!BenchShowActive(*shown))
            throw std::runtime_error("the window did not become active");
        textView->setFocus();
    }
    ~FrontScriptWindowWithMenus() {
        if (shown)
            shown->setMenuBar(nullptr);
        mWindow.reset();
        bench_window::Settle();
        SVDisplayMgr::Reset();
    }
    FrontScriptWindowWithMenus(const FrontScriptWindowWithMenus&) = delete;
    FrontScriptWindowWithMenus& operator=(const FrontScriptWindowWithMenus&) = delete;

    SCSPWindow* object = nullptr;
    SCGalleyTextView* textView = nullptr;
    QMainWindow* shown = nullptr;

private:
    std::unique_ptr<SCWindow> mWindow;
};

// Hunspell and MyThes over Debian's en_US dictionary and thesaurus as the spelling engine, the
// learned words in the file; answers whether both are there.
inline bool UseEnglishSpelling(const std::string& learnedWords) {
    SVHunspellSpellCheckEngine::Settings settings;
    settings.dictionaryFolders = {"/usr/share/hunspell"};
    settings.thesaurusFolders = {"/usr/share/mythes"};
    settings.userDictionary = learnedWords;
    SVAbstractSingleton<SVSpellCheckEngineImp>::GetInstance(std::make_unique<SVHunspellSpellCheckEngine>(settings));
    return GetSpellCheckEngine()->IsSpellCheckEngineAvailable() && GetSpellCheckEngine()->HasThesaurus();
}

} // namespace bench_window
