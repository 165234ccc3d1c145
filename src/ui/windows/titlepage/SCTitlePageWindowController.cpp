/*
 * Builds the title-page window, puts itself behind it as next responder and answers the menu
 * commands that arrive there. An action runs through the handlers added in the constructor, while
 * an item's enabled and checked state comes from UpdateCommand. Both depend on the editor given to
 * SetMacTitlePage: without it undo, redo, printing and the header sheet report false. One table of
 * ids decides both which items are disabled and which actions are claimed.
 */
#include "ui/windows/titlepage/SCTitlePageWindowController.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/documents/SVDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/printing/SVTextDocumentPrinter.h"
#include "platform/documents/SCDocument.h"
#include "platform/undo/SCUndoManager.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/windows/SCRTWindowController.h"
#include "ui/windows/titlepage/SCTitlePageDlg.h"
#include "ui/windows/titlepage/SCTitlePageWindow.h"

#include <algorithm>
#include <array>

namespace {

// UpdateCommand and DisabledActions both read this table, so an id added here has its item
// disabled and its menu action claimed as well. UpdateCommand tests it first, so an id that also
// stood in the enabled table would stay disabled.
constexpr std::array kDisabledCommands{3,    6,    7,    8,    18,   1000, 1001, 1005, 1101,
                                       1204, 1205, 1211, 1313, 1500, 1655, 2402, 2700, 2701};
constexpr std::array kEnabledCommands{5, 9, 1301, 5013};
constexpr int kAppearanceCommand = SCRTWindowController::kAppearanceCommand;
constexpr char kAppearanceAction[] = "changeAppearance";

template <class Table>
bool IsIn(const Table& table, int id) {
    // A linear search, so the tables need not be sorted.
    return std::find(table.begin(), table.end(), id) != table.end();
}

// The actions of the menu rows of the disabled commands; the text view's own commands
// (performCommand) and the rows that place a sub-menu are not the window's to take.
std::vector<std::string> DisabledActions() {
    std::vector<std::string> actions;
    for (const sv::ui::menus::MenuRow& row : sv::ui::menus::MenuRows()) {
        // The null test must come before the string view below is built, because building one from
        // a null pointer is undefined.
        if (!row.action || !IsIn(kDisabledCommands, row.id))
            continue;
        const std::string_view action(row.action);
        // kPerformCommand is shared by many commands; claiming it here would catch the text view's
        // commands along with the disabled ones.
        if (action.empty() || action == sv::ui::menus::kPerformCommand)
            continue;
        actions.emplace_back(action);
    }
    return actions;
}

SCTitlePageWindowController::HeaderSheetOpener& InstalledHeaderSheetOpener() {
    // One opener serves all controllers. As a local static it is built on first use, so it can be
    // installed whatever the order in which other statics are initialised.
    static SCTitlePageWindowController::HeaderSheetOpener opener;
    return opener;
}

} // namespace

void SCTitlePageWindowController::SetHeaderSheetOpener(HeaderSheetOpener opener) {
    InstalledHeaderSheetOpener() = std::move(opener);
}

SCTitlePageWindowController::SCTitlePageWindowController(SCDocument& document)
    : mDocument(document), mDisabledActions(DisabledActions()) {
    UseHandledFlag();
    auto* window = new SCTitlePageWindow();
    window->setObjectName(QStringLiteral("TitlePageWindow"));
    // Qt must not delete the window when it closes, since the controller still refers to it then.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->SetTextView(MakeTextViewPlace(*window));
    window->resize(kDefaultWidth, kDefaultHeight);
    // The window now holds a plain pointer to this controller, which the destructor has to take
    // back.
    window->SetNextResponder(this);
    SetWindow(window);

    // Returns false when there is no editor or its history is empty, so the action does not count
    // as done; Redo below works the same way.
    AddAction(SCScrivoraDocumentWindow::kUndoAction, [this](SVCommandUIObject&) {
        if (!mMacTitlePage || !mMacTitlePage->GetUndoMgr()->CanUndo())
            return false;
        mMacTitlePage->DoUndo();
        return true;
    });
    AddAction(SCScrivoraDocumentWindow::kRedoAction, [this](SVCommandUIObject&) {
        if (!mMacTitlePage || !mMacTitlePage->GetUndoMgr()->CanRedo())
            return false;
        mMacTitlePage->DoRedo();
        return true;
    });
    AddAction(kSaveAction, [this](SVCommandUIObject&) { return SaveDocument(); });
    AddAction(kPrintAction, [this](SVCommandUIObject&) { return PrintTitlePage(); });
    AddAction(kHeaderAndFooterAction, [this](SVCommandUIObject&) { return OpenHeaderSheet(); });
    AddAction(kCloseAction, [this](SVCommandUIObject&) {
        Close();
        return true;
    });
    // The appearance items share one command id, so the title of the chosen item is what tells the
    // modes apart.
    AddAction(kAppearanceAction, [](SVCommandUIObject& item) {
        ChangeAppearance(QString::fromStdString(item.GetTitle()));
        return true;
    });
}

// Clears the window's link back to this controller, so that a window still alive at this point
// does not pass actions to a destroyed object.
SCTitlePageWindowController::~SCTitlePageWindowController() {
    if (SCScrivoraDocumentWindow* window = GetMainWindow())
        window->SetNextResponder(nullptr);
}

SCTitlePageWindow* SCTitlePageWindowController::GetTitlePageWindow() const {
    return qobject_cast<SCTitlePageWindow*>(GetMainWindow());
}

QWidget* SCTitlePageWindowController::GetTextView() const {
    SCTitlePageWindow* window = GetTitlePageWindow();
    return window ? window->GetTextView() : nullptr;
}

// The bridge wraps the editor's undo manager without owning it. The editor declares that manager
// before its controller, so the controller, and the bridge with it, is destroyed first. Passing
// null drops both the editor and the bridge.
void SCTitlePageWindowController::SetMacTitlePage(SCTitlePageDlg* titlePage) {
    mMacTitlePage = titlePage;
    mFmUndoMgr = titlePage ? std::make_unique<SCUndoManager>(titlePage->GetUndoMgr()) : nullptr;
}

SCDocumentWindow* SCTitlePageWindowController::GetMacDocumentWindow() const { return mMacTitlePage; }

bool SCTitlePageWindowController::PrintTitlePage() {
    if (!mMacTitlePage)
        return false;
    SVDocument* core = mDocument.GetDocument();
    if (!core)
        return false;
    // The printer gets the title page's text instead of the script's, which keeps the job to the
    // title page; the core document supplies the print spec.
    SVTextDocumentPrinter printer(core->GetPrintSpec(), core, mMacTitlePage->GetTitlePageText(), kJobName);
    if (!printer.Setup())
        return false;
    // DoPrint returns nothing used here, so the outcome is asked for afterwards.
    printer.DoPrint();
    return printer.Printed();
}

bool SCTitlePageWindowController::SaveDocument() { return mDocument.Save(); }

bool SCTitlePageWindowController::OpenHeaderSheet() {
    const HeaderSheetOpener& opener = InstalledHeaderSheetOpener();
    if (!mMacTitlePage || !opener)
        return false;
    opener(GetMainWindow(), mDocument.GetDocument(), *mMacTitlePage->GetTitlePageText());
    return true;
}

// Claims the disabled actions although no handler is added for them here. Without this, the search
// for a responder would go on past this window and could reach one that runs them on the script.
bool SCTitlePageWindowController::RespondsToAction(std::string_view action) const {
    if (SCResponder::RespondsToAction(action))
        return true;
    return std::find(mDisabledActions.begin(), mDisabledActions.end(), action) != mDisabledActions.end();
}

void SCTitlePageWindowController::UpdateCommand(SVCommandUIObject& item) {
    const int id = item.GetCommandID();
    // Handled is assumed first and withdrawn only in the last branch. For example, id 18 is
    // disabled and id 5 enabled without asking the editor, while an id in neither table, other
    // than the appearance one, goes to the editor and counts as unhandled if the editor declines
    // it or is absent.
    SetCommandHandled(true);
    if (IsIn(kDisabledCommands, id)) {
        item.SetEnabled(false);
        item.SetState(0);
    } else if (IsIn(kEnabledCommands, id)) {
        item.SetEnabled(true);
        item.SetState(0);
    } else if (id == kAppearanceCommand) {
        item.SetEnabled(true);
        item.SetState(SCRTWindowController::CheckAppearanceMode(item) ? 1 : 0);
    } else if (!mMacTitlePage || !mMacTitlePage->UpdateCommandUI(item)) {
        SetCommandHandled(false);
    }
}

void SCTitlePageWindowController::WindowWillClose() {
    SCDocumentWindowController::WindowWillClose();
    // The handler may let the editor go, and the editor owns this controller, so the call comes
    // last and no member is used after it.
    if (mCloseHandler)
        mCloseHandler();
}
