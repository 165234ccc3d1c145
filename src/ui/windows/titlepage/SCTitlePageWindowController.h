#pragma once

#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"
#include "ui/windows/SCDocumentWindowController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class SCDocument;
class SCTitlePageDlg;
class SVDocument;
class SVMultiPageText;
class SCTitlePageWindow;
class SCUndoManager;

// The controller of the title-page editor's window (an SCTitlePageWindow with the place of its
// text view in the middle and the status bar below). It knows its window object, the editor
// (SCTitlePageDlg, not owned: the editor owns the controller), and bridges the editor's own undo
// history to the window's Edit menu (SCUndoManager). Closing the window asks the script's
// document to let the editor go (SetCloseHandler).
//
// Its actions: Undo and Redo in the editor's history (never the script's); Save saves the script
// document that keeps the title page; Print prints the title page alone (the document's print
// spec, the print dialog, then the title page's pages under an empty job name); Close closes this
// window only. Validation of the items that reach it: the items of ids 3, 6, 7, 8, 18, 1000, 1001,
// 1005, 1101, 1204, 1205, 1211, 1313, 1500, 1655, 2402, 2700 and 2701 (Save As, Revert, Save a
// Copy, Share Script, Page Layout, Paragraph Numbers, Show Script Notes, the writing sprint...)
// are disabled, and it takes their actions so that nothing after it runs them for the script;
// Save, Print, Header and Footer and Insert Image (5, 9, 1301, 5013) are enabled; the appearance
// items (50510) are enabled and checked as the rich-text window checks them; Undo and Redo follow
// the editor's history. Header and Footer opens the header and footer sheet on this window for the
// title page, with the script's document to mark modified, through the opener the printing layer
// installs (nothing without one). Main thread only.
class SCTitlePageWindowController : public SCDocumentWindowController, public SCResponder, public SCCommandValidator {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 900;
    static constexpr char kSaveAction[] = "saveDocument";
    static constexpr char kPrintAction[] = "printDocument";
    static constexpr char kCloseAction[] = "close";
    static constexpr char kJobName[] = "";
    static constexpr char kHeaderAndFooterAction[] = "headerAndFooter";

    // Opens the header and footer sheet in title-page mode on the window, for the title page's
    // text and the document it marks modified.
    using HeaderSheetOpener = std::function<void(QWidget* window, SVDocument* document, SVMultiPageText& titlePage)>;
    // Installed by the printing layer at launch; an empty one removes it.
    static void SetHeaderSheetOpener(HeaderSheetOpener opener);

    // With its window (not shown yet) for the script's platform document.
    explicit SCTitlePageWindowController(SCDocument& document);
    ~SCTitlePageWindowController() override;

    SCTitlePageWindow* GetTitlePageWindow() const;
    // The place of the text view in the window.
    QWidget* GetTextView() const;

    // The editor; its undo history is bridged from then on.
    void SetMacTitlePage(SCTitlePageDlg* titlePage);
    SCTitlePageDlg* GetMacTitlePage() const { return mMacTitlePage; }
    SCDocumentWindow* GetMacDocumentWindow() const override;
    SCUndoManager* WindowWillReturnUndoManager() const { return mFmUndoMgr.get(); }
    SCDocument& GetDocument() const { return mDocument; }

    // What the window's close asks for once it began (the document drops the editor).
    void SetCloseHandler(std::function<void()> handler) { mCloseHandler = std::move(handler); }

    // Prints the title page alone; false when the dialog was cancelled or a page failed.
    bool PrintTitlePage();
    // The platform document's save; false when nothing was written.
    bool SaveDocument();
    // The header and footer sheet of the title page; false without the editor or an opener.
    bool OpenHeaderSheet();

    bool RespondsToAction(std::string_view action) const override;
    void UpdateCommand(SVCommandUIObject& item) override;

protected:
    void WindowWillClose() override;

private:
    SCDocument& mDocument;
    SCTitlePageDlg* mMacTitlePage = nullptr;
    std::unique_ptr<SCUndoManager> mFmUndoMgr;
    std::function<void()> mCloseHandler;
    // The actions of the menu items this window disables.
    std::vector<std::string> mDisabledActions;
};
