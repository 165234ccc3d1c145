/*
 * Keeps the navigator window's table and bottom pane in step with the active script pane. Show
 * builds the window, fills it and then registers for notifications; Notify sorts these by name and
 * saves, reattaches or reloads the bottom pane. The flag mEditing, set and cleared by the
 * text-editing notifications, decides whether Refresh stores the edits before it reloads. Hide
 * takes the registrations back, while the static methods let other code read stored settings,
 * filter the table or announce script changes.
 */
#include "model/navigator/SVNavigatorWindow.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/documents/SVSPDocument.h"
#include "model/navigator/SVFloatingPaletteImp.h"
#include "model/navigator/SVNavigatorFront.h"
#include "model/navigator/SVNavBottomPaneController.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamic.h"
#include "model/tables/SVDynamicTable.h"
#include "model/textpanes/SVScriptScenePane.h"
#include "model/textpanes/SVTextDisplay.h"

#include <algorithm>

namespace {

constexpr char kDocumentOpened[] = "document opened";
constexpr char kDocumentClosed[] = "document closed";
constexpr char kScenePropertiesChanged[] = "scene properties changed";
constexpr char kSelectScriptNote[] = "Select ScriptNote";
constexpr char kPaneDeactivated[] = "Pane Deactivated";
constexpr char kPaneActivated[] = "Pane Activated";
constexpr char kActiveDocumentChanged[] = "Active Document Changed";
constexpr char kDocumentWindowActivated[] = "document window activated";
constexpr char kDocumentBeingSaved[] = "document is being saved";
constexpr char kUndoOccurred[] = "Undo Occurred";
constexpr char kScriptNoteDataUpdated[] = "Script Note Data Updated";
constexpr char kAllScriptNoteDataUpdated[] = "All Script Note Data Updated";
constexpr char kBufferedScriptChanged[] = "Buffered Script Changed Message";
constexpr char kBufferedSelectionChange[] = "Buffered Selection Change Message";
constexpr char kBufferedSelectedSceneChanged[] = "Buffered Selected Scene Changed Message";
constexpr char kBufferedTextChanged[] = "Buffered Text Changed Message";
constexpr char kBufferedRefreshNavigator[] = "Buffered Refresh Navigator Message";
constexpr char kTextBeginEditing[] = "Text begin editing";
constexpr char kTextFinishedEditing[] = "Text finished editing";
constexpr char kEditSaveDisabled[] = "Edit Save Disabled";
constexpr char kEditSaveEnabled[] = "Edit Save Enabled";
constexpr char kTagModeChanged[] = "Tag Mode Changed";
constexpr char kBoardItemSelectionChanged[] = "Board Item Selection Changed";
constexpr char kSceneColorChanged[] = "Scene Color Changed";
constexpr char kScriptChanged[] = "Script Changed";
constexpr char kWillReplacePanel[] = "Navigator Will Replace Panel";
constexpr char kDidReplacePanel[] = "Navigator Did Replace Panel";
constexpr char kLoseFocus[] = "Edit Lose Focus";
constexpr char kEscapeKeyPressed[] = "Edit Escape Key Pressed";
constexpr char kTabKeyReceived[] = "Tab Key Received";
constexpr char kTagsTab[] = "Tags";

using sv::navigator::Displays;

SVScript* ActiveScript()
{
    return sv::navigator::FrontScript();
}

// The active display pane when it is a script pane.
SVScriptPaneInterface* ActiveScriptPane()
{
    return sv::navigator::ActivePaneAs<SVScriptPaneInterface>();
}

// Null for a null sender and for one that is not a script pane, such as a document. Notify hands
// that null on to the bottom pane, which must accept it.
SVScriptPaneInterface* PaneOf(SVSubject* sender)
{
    return dynamic_cast<SVScriptPaneInterface*>(sender);
}

// The front script's visible text is drawn again.
void RedrawFrontText()
{
    SVDisplayMgr* displays = Displays();
    if (!displays || !displays->GetFrontScript())
        return;
    if (SVTextDisplay* text = displays->GetScriptTextDisplay())
        text->Refresh();
}

} // namespace

SVNavigatorWindow::SVNavMessageHandler::SVNavMessageHandler(SVNavigatorWindow* window)
    : SVMessageHandler({kLoseFocus, kEscapeKeyPressed, kTabKeyReceived}), mWindow(window)
{
}

// Losing the focus saves what is pending, Escape hides the window and Tab passes on whether Shift
// was held. The handler keeps a plain pointer to its window and must not be called after the
// window is gone.
void SVNavigatorWindow::SVNavMessageHandler::HandleMessage(const SVMessage& message)
{
    const std::string name = message.GetName();
    if (name == kLoseFocus) {
        if (SVNavBottomPaneController* pane = mWindow->GetBottomPane())
            pane->SavePending();
    } else if (name == kEscapeKeyPressed) {
        mWindow->Hide();
    } else if (name == kTabKeyReceived) {
        if (const auto* tab = dynamic_cast<const SVTabKeyMessage*>(&message))
            mWindow->HandleTabKey(tab->IsShiftDown());
    }
}

SVNavigatorWindow::SVNavigatorWindow()
{
    SVNotificationCenter::GetInstance().AddObserver(this, kDocumentOpened, nullptr,
                                                    [this](const SVNotification&) { OnDocumentOpened(); });
}

SVNavigatorWindow::~SVNavigatorWindow()
{
    ClearRegistrations();
}

void SVNavigatorWindow::ClearRegistrations()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

void SVNavigatorWindow::OnDocumentOpened()
{
    SVDisplayMgr* displays = Displays();
    if (!displays)
        return;
    SVTextDisplay* text = displays->GetFrontTextDisplay();
    // A front document without a text display goes ahead at once. In the other cases a script pane
    // has to be active, so opening something else leaves the window as it is.
    const bool documentWithoutText = !text && displays->GetFrontDocument();
    if (!documentWithoutText && !displays->IsScriptPaneActive())
        return;
    if (WasVisible())
        Show();
    else
        Hide();
}

// The splitter and the open tab are written under the keys that ReadSplitterPosition and
// ReadOpenTab read, so the two sides must change together.
void SVNavigatorWindow::SaveState()
{
    SVFloatingPalette::SaveVisible();
    SVPreferences preferences;
    preferences.SetIntAsData(kSplitterKey, GetSplitterPosition());
    preferences.SetString(kOpenTabKey, mOpenTab);
}

// Does nothing without an active script pane, not even hide a window already shown.
void SVNavigatorWindow::Show()
{
    if (!HasNavigator() || !ActiveScriptPane())
        return;
    // A visible window that already has a table is only refreshed: building and registering are
    // skipped. For a new one the order is build, show, fill, register, so its table and bottom
    // pane are loaded before the first notification reaches it.
    const bool prepared = IsVisible() && GetCurrentDynamic();
    if (!prepared)
        CreatePaletteImp();
    mEditing = false;
    SVFloatingPalette::Show();
    RefreshCurrentTable();
    if (!prepared)
        Register();
    DidShow();
}

void SVNavigatorWindow::RefreshCurrentTable()
{
    SVDynamic* dynamic = GetCurrentDynamic();
    if (!dynamic)
        return;
    // The pane has to move to the active pane's scene before it reloads, or it would load the data
    // of the scene it showed before.
    if (SVNavBottomPaneController* pane = GetBottomPane()) {
        pane->UpdateFromActivePane();
        pane->RefreshData();
    }
    // No real selection message exists at this point, so an empty notification goes along and the
    // table has only the active pane to work from.
    dynamic->SelectionChanged(ActiveScriptPane(), SVNotification());
    DidReplacePanel();
}

void SVNavigatorWindow::Hide()
{
    SVFloatingPalette::Hide();
    // Takes back just the names Register listed, so nothing happens here before the first
    // Register. The registration for closed documents is not in the list, but Notify ignores it
    // while the window is hidden.
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const std::string& name : mObservedNames)
        centre.RemoveObserver(this, name);
}

void SVNavigatorWindow::Register(SVNavBottomPaneController* bottomPane)
{
    // Clearing first keeps a repeated call from registering the window twice for one name. Without
    // a navigator the window is left cleared.
    ClearRegistrations();
    if (!HasNavigator())
        return;
    mMessageHandler = std::make_shared<SVNavMessageHandler>(this);
    // Filled once and shared with Hide, so that what is added here is also what is removed there.
    // A notification newly handled in Notify needs its name in this list to arrive.
    if (mObservedNames.empty())
        mObservedNames = {kScenePropertiesChanged,
                          kSelectScriptNote,
                          kPaneDeactivated,
                          kPaneActivated,
                          kActiveDocumentChanged,
                          kDocumentWindowActivated,
                          kDocumentBeingSaved,
                          kUndoOccurred,
                          kScriptNoteDataUpdated,
                          kAllScriptNoteDataUpdated,
                          kBufferedScriptChanged,
                          kBufferedSelectionChange,
                          kBufferedSelectedSceneChanged,
                          kBufferedTextChanged,
                          kBufferedRefreshNavigator,
                          kTextBeginEditing,
                          kTextFinishedEditing,
                          kEditSaveDisabled,
                          kEditSaveEnabled,
                          kTagModeChanged,
                          kBoardItemSelectionChanged};
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const std::string& name : mObservedNames)
        centre.AddObserver(this, name);
    centre.AddObserver(this, kDocumentClosed);
    // The pane gets a plain pointer; mMessageHandler owns the handler and has to keep it for as
    // long as the pane may call it.
    if (bottomPane)
        bottomPane->RegisterMessageHandler(mMessageHandler.get());
}

void SVNavigatorWindow::Refresh()
{
    // Edits in progress are stored before the reload, which would otherwise put the stored data in
    // their place.
    if (SVNavBottomPaneController* pane = GetBottomPane()) {
        if (mEditing)
            pane->SaveEverything();
        pane->RefreshData();
    }
    DidRefresh();
}

bool SVNavigatorWindow::IsKey() const
{
    const SVFloatingPaletteImp* imp = GetImp();
    return imp && imp->IsKey();
}

// A hidden window ignores every notification, which is why Show reloads the table and the bottom
// pane itself instead of trusting what they last held.
void SVNavigatorWindow::Notify(const SVNotification& notification)
{
    if (!HasNavigator() || !IsVisible())
        return;
    const std::string name = notification.GetName();
    SVSubject* sender = notification.GetSender();
    SVScript* script = ActiveScript();
    SVNavBottomPaneController* pane = GetBottomPane();

    if (name == kBufferedScriptChanged || name == kBufferedTextChanged || name == kScenePropertiesChanged ||
        name == kTagModeChanged || name == kSceneColorChanged) {
        // Changes count when they come from the front script or from a script text object. Any
        // other sender leads only to DidRefresh, and the bottom pane with its edits is left alone;
        // with no front script that holds for every sender.
        const bool fromScript = script && (sender == static_cast<SVSubject*>(script) ||
                                           dynamic_cast<SVSPText*>(sender) != nullptr);
        if (!fromScript) {
            DidRefresh();
            return;
        }
        if (pane && (name == kBufferedScriptChanged || name == kBufferedTextChanged)) {
            // What is being edited belongs to the scene shown now: it is stored before the pane
            // moves to the scene of the new selection.
            if (mEditing)
                pane->SaveEverything();
            pane->UpdateFromActivePane();
            pane->RefreshData();
            DidRefresh();
            return;
        }
        Refresh();
    } else if (name == kBufferedSelectionChange || name == kBufferedSelectedSceneChanged ||
               name == kSelectScriptNote) {
        SVDisplayMgr* displays = Displays();
        SVDisplayPane* active = displays ? displays->GetActivePane() : nullptr;
        // Only the active pane's own selection is followed. A selection change in a background
        // pane would otherwise move the bottom pane and the table to a scene the user is not
        // looking at.
        if (!active || sender != static_cast<SVSubject*>(active) || !PaneOf(active))
            return;
        if (pane) {
            if (mEditing)
                pane->SaveEverything();
            pane->UpdateFromActivePane();
            pane->RefreshData();
        }
        if (SVDynamic* dynamic = GetCurrentDynamic())
            dynamic->SelectionChanged(PaneOf(active), notification);
    } else if (name == kPaneDeactivated) {
        // Matters only while the navigator is the key window; the edits are then saved for the
        // pane that was left, which is the sender and no longer the active one.
        if (!IsKey())
            return;
        if (pane)
            pane->SaveForPane(PaneOf(sender));
        // Cleared before Refresh so that Refresh reloads without saving again, as the edits were
        // stored for the old pane just above.
        mEditing = false;
        Refresh();
    } else if (name == kDocumentWindowActivated) {
        if (pane) {
            // Saving has to come before attaching, while the bottom pane still belongs to the pane
            // the edits were made for.
            pane->SaveEverything();
            pane->AttachToPane(PaneOf(sender));
        }
        Refresh();
    } else if (name == kPaneActivated || name == kActiveDocumentChanged) {
        // A sender that is not a script pane detaches the bottom pane, since PaneOf then gives
        // null. With mEditing cleared, Refresh goes straight to loading the data.
        if (pane)
            pane->AttachToPane(PaneOf(sender));
        mEditing = false;
        Refresh();
    } else if (name == kUndoOccurred || name == kBufferedRefreshNavigator || name == kScriptNoteDataUpdated ||
               name == kAllScriptNoteDataUpdated || name == kBoardItemSelectionChanged) {
        Refresh();
    } else if (name == kDocumentBeingSaved) {
        if (pane && IsKey())
            pane->SaveEverything();
    } else if (name == kDocumentClosed) {
        // Detached so that the bottom pane keeps no link to a pane of the closed document. No
        // reload follows here.
        if (pane)
            pane->AttachToPane(nullptr);
        mEditing = false;
    } else if (name == kTextBeginEditing) {
        mEditing = true;
    } else if (name == kTextFinishedEditing) {
        mEditing = false;
    } else if (name == kEditSaveDisabled || name == kEditSaveEnabled) {
        // The flag describes the front script, so a message from the script of another document
        // must not change it.
        if (script && sender == static_cast<SVSubject*>(script))
            mEditSaveEnabled = name == kEditSaveEnabled;
    }
}

// Tests mOpenTab before the switch, and DidReplacePanel tests it again afterwards. If mOpenTab
// changes between the two calls, going from "Tags" to "Scenes" redraws the script text here and
// going back redraws it there.
void SVNavigatorWindow::WillReplacePanel()
{
    if (mOpenTab == kTagsTab)
        RedrawFrontText();
    SVNotificationCenter::GetInstance().PostNotification(kWillReplacePanel);
}

void SVNavigatorWindow::DidReplacePanel()
{
    // Posted before the redraw, so observers called during the post have reacted by the time the
    // text is drawn again.
    SVNotificationCenter::GetInstance().PostNotification(kDidReplacePanel);
    if (mOpenTab == kTagsTab)
        RedrawFrontText();
}

int SVNavigatorWindow::ReadSplitterPosition()
{
    // The caller gets -1 when the read leaves the value untouched, and must treat it as no stored
    // position.
    std::int32_t position = -1;
    SVPreferences().GetIntFromData(kSplitterKey, position);
    return position;
}

std::string SVNavigatorWindow::ReadOpenTab()
{
    std::string tab = "Scenes";
    SVPreferences().GetString(kOpenTabKey, tab);
    return tab;
}

void SVNavigatorWindow::PostClearSceneSelection(SVSubject* sender)
{
    // Index -1 means no scene, as in GetCurrentSceneIndex. The message lives on the stack and the
    // notification refers to it by address, so an observer must copy what it wants to keep beyond
    // the call.
    const SVSelectSceneMessage message(-1);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, sender));
}

void SVNavigatorWindow::FilterCurrentTable(const std::string& text)
{
    SVDynamic* dynamic = GetCurrentDynamic();
    const std::shared_ptr<SVDynamicTable> table = dynamic ? dynamic->GetTable() : nullptr;
    if (!table)
        return;
    // Empty text becomes an empty list, not a list with one empty word. Other text is passed
    // unescaped as a single word, so "INT DAY" is one filter and not two.
    table->SetFilter(text.empty() ? std::vector<std::string>() : std::vector<std::string>{text});
}

// Answers -1 when the active pane is not a scene pane, has no script or has no valid scene
// selected, so test the result before using it as an index.
int SVNavigatorWindow::GetCurrentSceneIndex()
{
    auto* pane = dynamic_cast<SVScriptScenePane*>(ActiveScriptPane());
    SVScript* script = pane ? pane->GetSceneScript() : nullptr;
    if (!script)
        return -1;
    const SVScene scene = pane->GetSelectedScene();
    return scene.IsValid() ? script->FindSceneIndex(scene) : -1;
}

void SVNavigatorWindow::NotifyScriptChanged(SVScript& script)
{
    if (!HasNavigator())
        return;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The two notifications carry different senders: the script's text first, then the script
    // itself. Notify compares the second sender with the front script, so the window reloads its
    // bottom pane only when the changed script is in front.
    centre.PostNotification(kScriptChanged, script.GetText());
    centre.PostNotification(kScenePropertiesChanged, &script);
}

void SVNavigatorWindow::RedrawScriptText(SVScript& script)
{
    SVDisplayMgr* displays = Displays();
    SVScript* front = displays ? displays->GetFrontScript() : nullptr;
    // Goes on only when a script other than the front one was changed; with the front script
    // itself, or with none in front, nothing is redrawn here.
    if (!front || front == &script)
        return;
    if (SVTextDisplay* text = displays->GetFrontTextDisplay())
        text->Refresh();
    // The search does not stop at the first match, so each open document that shows this script is
    // redrawn. Documents of other kinds fail the cast and are skipped, as are those without a text
    // display.
    for (SVDocument* document : SVDocument::GetDocuments()) {
        auto* scriptDocument = dynamic_cast<SVSPDocument*>(document);
        if (!scriptDocument || scriptDocument->GetScript() != &script)
            continue;
        if (SVTextDisplay* text = displays->GetTextDisplayForDocument(document))
            text->Refresh();
    }
}
