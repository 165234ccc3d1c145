#pragma once

#include "model/windows/SVSPWindow.h"
#include "ui/windows/SCDocumentWindow.h"

#include <memory>

class SCScriptWindowController;
class SCSplitView;
class SVSPText;

// The window object of a script document: the split view made over its controller's panel area
// with the document's script text in the default layout of the text's view mode (one script
// panel: page view for a text in page view, speed view for one in speed view or without pages,
// else normal view). The script text stands for the window in the display modes. What the window
// shows is what its active panel shows; what it follows of the script and its split view comes
// from its model half.
class SCSPWindow : public SCDocumentWindow, public SVSPWindow {
public:
    // The panel mode of the default layout for a text in the view mode.
    static int DefaultPanelMode(SVMultiPageText& text);

    SCSPWindow(SCScriptWindowController& controller, SCDocument& document, std::shared_ptr<SVSPText> text);
    // Retires, undoes the decorations, then the split view and its panels go.
    ~SCSPWindow() override;

    // The window object of a script document with its controller (which it owns), its window
    // and its split view; null when the document has no script.
    static std::unique_ptr<SCWindow> MakeWindow(SCDocument& document);

    SVSPText* GetSPText() const { return mText.get(); }
    SCSplitView* GetMacSplitView() const { return mSplitView.get(); }
    SVSplitView* GetSplitView() const override;

    SCGalleyTextPP* GetTextPane() const override;
    // The text panes of both panels.
    std::vector<SCGalleyTextPP*> GetTextPanes() const override;
    SVTextDisplay* GetTextDisplay() const override;
    SVView* GetActiveView() const override;
    SVMultiPageText* GetText() const override;
    std::shared_ptr<SVMultiPageText> GetSharedText() const override;

    SVSPDocument* GetSPDocument() const override;
    void SetSplitViewState(const SVSplitViewState& state) override;

protected:
    // The controller lets go of the panels, then the split view and its panels go.
    void ReleasePanels();

private:
    std::shared_ptr<SVSPText> mText;
    std::unique_ptr<SCSplitView> mSplitView;
};
