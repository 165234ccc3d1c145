#pragma once

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/find/SVFindReplace.h"
#include "model/textpanes/TestTextPane.h"

#include <memory>

class SVDocument;
class SVGalleyText;
class SVScript;

// A display manager for find tests whose front window shows one test pane over the text (and,
// when given, the document), that pane active; installed while it lives. The test may give the
// front script, another active pane, or a front window without a text pane.
class FindTestDisplay {
public:
    explicit FindTestDisplay(SVGalleyText& text, SVDocument* document = nullptr) : pane(text)
    {
        auto manager = std::make_unique<Manager>(pane, document);
        mManager = manager.get();
        SVDisplayMgr::GetInstance(std::move(manager));
    }
    ~FindTestDisplay() { SVDisplayMgr::Reset(); }
    FindTestDisplay(const FindTestDisplay&) = delete;
    FindTestDisplay& operator=(const FindTestDisplay&) = delete;

    void Select(int start, int end) { pane.SetSelection(SVRangeSpec(start, end), false); }
    // A caret at the offset, and the walker re-anchored on it.
    void Restart(SVFindReplace& walker, int caret)
    {
        Select(caret, caret);
        walker.Reset();
    }
    SVGenericRange<int> Selection() const { return pane.GetStoredRange(); }
    void SetFrontScript(SVScript* script) { mManager->script = script; }
    // The active pane of the front window; null: none.
    void SetActivePane(SVDisplayPane* active) { mManager->active = active; }
    // A front window that shows the Plotwall or the index cards, not the text pane.
    void SetShowsTextPane(bool shows) { mManager->showsText = shows; }

    TestTextPane pane;

private:
    class Manager : public SVDisplayMgr {
    public:
        Manager(SVTextDisplay& pane, SVDocument* document) : active(&pane), mPane(pane), mDocument(document) {}
        SVScriptInterface* GetCurrentScript() override { return nullptr; }
        bool HasFrontTextDisplay() const override { return showsText; }
        SVTextDisplay* GetFrontTextDisplay() override { return &mPane; }
        SVDocument* GetFrontDocument() override { return mDocument; }
        SVScript* GetFrontScript() override { return script; }
        SVDisplayPane* GetActivePane() override { return active; }

        SVScript* script = nullptr;
        SVDisplayPane* active;
        bool showsText = true;

    private:
        SVTextDisplay& mPane;
        SVDocument* mDocument;
    };
    Manager* mManager;
};
