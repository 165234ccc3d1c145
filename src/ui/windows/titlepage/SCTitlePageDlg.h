#pragma once

#include "core/services/notify/SVObserver.h"
#include "core/services/undo/SVUndoCmdHandler.h"
#include "core/services/undo/SVUndoMgr.h"
#include "model/galleytext/text/SVGalleyTextInterfaces.h"
#include "ui/windows/SCSinglePanelWindow.h"

#include <memory>
#include <string>

class SCTitlePageWindowController;
class SVRTText;

// The title-page editor: the window object of a script's title page, a free rich text that the
// script document keeps and that outlives the editor. It owns its window's controller and the
// title page's own undo history, so that edits of the title page are undone there and never in
// the script. While it lives it is the title page's undo owner and text listener.
//
// Made, it lays a rich-text view of the title page into its window, titles the window "Title Page
// - " and the document's name, and shows itself: the window decorations (as-you-type spelling)
// join, the view takes the focus, the window comes forward and "document window activated" is
// posted with it as sender. Typing marks the script document modified ("Text Changed" of the
// title page) and, for a change of content, the window shows its edited mark.
//
// It goes when its window closes (the document lets it go) or with its document: it unregisters,
// stops being the title page's undo owner and listener, undoes its decorations, and its window
// goes with the controller. Main thread only.
class SCTitlePageDlg : public SCSinglePanelWindow,
                       public SVTextListener,
                       public SVUndoCmdHandler,
                       public SVObserver {
public:
    static constexpr char kTitlePrefix[] = "Title Page - ";

    // Shows itself over the controller's window for the document and its title page text.
    SCTitlePageDlg(std::unique_ptr<SCTitlePageWindowController> controller, SCDocument& document,
                   std::shared_ptr<SVRTText> titlePage);
    ~SCTitlePageDlg() override;
    SCTitlePageDlg(const SCTitlePageDlg&) = delete;
    SCTitlePageDlg& operator=(const SCTitlePageDlg&) = delete;

    // Becomes the title page's undo owner and listener, decorates the window, gives the view the
    // focus, shows the window and announces it as the active document window.
    void Show() override;
    // Shows the window and makes it the active window again.
    void BringForward();

    SCTitlePageWindowController& GetWindowController() const { return *mController; }
    const std::shared_ptr<SVRTText>& GetTitlePageText() const { return mTitlePage; }
    SVMultiPageText* GetText() const override;
    std::shared_ptr<SVMultiPageText> GetSharedText() const override;

    // ---- the title page's undo ----
    SVTextInterface* GetTextInterface() override;
    std::shared_ptr<SVTextInterface> GetSharedTextInterface() override;
    SVUndoMgr* GetUndoMgr() override { return &mUndoMgr; }

    // A change of content marks the platform document changed and shows the edited mark.
    void TextChanged(const SVTextEvent& event) override;
    // "Text Changed" marks the script document modified; the other two refresh Undo and Redo.
    void Notify(const SVNotification& notification) override;

private:
    // The title page's view in the window's text-view place, its frame the default one.
    void MakeView();

    std::shared_ptr<SVRTText> mTitlePage;
    SVUndoMgr mUndoMgr;
    std::unique_ptr<SCTitlePageWindowController> mController;
};
