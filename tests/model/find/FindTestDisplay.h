#pragma once

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/find/SVFindReplace.h"
#include "model/textpanes/TestTextPane.h"

#include <memory>

class SVDocument;
class SVGalleyText;

// A display manager for find tests whose front window shows one test pane over the text (and,
// when given, the document); installed while it lives.
class FindTestDisplay {
public:
    explicit FindTestDisplay(SVGalleyText& text, SVDocument* document = nullptr) : pane(text)
    {
        auto manager = std::make_unique<Manager>(pane, document);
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

    TestTextPane pane;

private:
    class Manager : public SVDisplayMgr {
    public:
        Manager(SVTextDisplay& pane, SVDocument* document) : mPane(pane), mDocument(document) {}
        SVScriptInterface* GetCurrentScript() override { return nullptr; }
        bool HasFrontTextDisplay() const override { return true; }
        SVTextDisplay* GetFrontTextDisplay() override { return &mPane; }
        SVDocument* GetFrontDocument() override { return mDocument; }

    private:
        SVTextDisplay& mPane;
        SVDocument* mDocument;
    };
};
