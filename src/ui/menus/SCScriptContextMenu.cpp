/*
 * Turns a secondary click in a text pane into a menu of the commands that apply there, and runs
 * the one chosen. ShowScriptContextMenu settles the selection at once and queues Show, which
 * builds the entries from that selection, tracks them and hands the choice to Perform. An entry's
 * name and id decide its road: PerformOwnEntry is asked first, then the command registry, then the
 * pane. Ids given out while building are decoded while performing, so both sides must change
 * together. The pane is held by plain pointer; once mView is cleared it must not be touched.
 */
#include "ui/menus/SCScriptContextMenu.h"

#include "core/services/app/SVApp.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVContextMenu.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "model/commands/SVElementCommands.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/spelling/commands/SVInsertSynonymCommand.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/SVParagraphColorMenu.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCResponder.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QWidget>

#include <array>
#include <memory>
#include <initializer_list>
#include <utility>

namespace {

// What the text's hit test answers over plain text.
constexpr int kHitOverText = 2;
// The first element entry; element n (from 1) is the Change Element id plus n.
constexpr std::int32_t kFirstElementCommand = SCScriptContextMenu::kChangeElementCommand + 1;
// Synonym ids run from 1274 to 1283, one for each of the ten places; both ends are included.
constexpr std::int32_t kFirstSynonymCommand = SCScriptContextMenu::kSynonymsCommand + 1;
constexpr std::int32_t kLastSynonymCommand = SCScriptContextMenu::kSynonymsCommand + SCScriptContextMenu::kMaxSynonyms;

// Cut, Copy, Paste, Clear and Select All.
constexpr std::array<std::int32_t, 5> kClipboardCommands{12, 13, 14, 15, 16};

// Indexed by the command id less 1505, so 1505 is "cont'd" and 1509 is "v.o."; order and length
// must match the extension command range.
constexpr std::array<const char*, 5> kExtensionTitles{"cont'd", "O.S.", "o.s.", "V.O.", "v.o."};

// PerformOwnEntry reads the name to tell kinds of entries apart, so an entry that is not an
// ordinary command must not keep the default.
SVContextMenuItem::Ptr Entry(const std::string& title, std::int32_t id, const char* name = SCScriptContextMenu::kCommandName,
                             bool checked = false, SVContextMenuItem::List children = {}) {
    return std::make_shared<SVContextMenuItem>(title, id, true, checked, name, std::string(), std::move(children));
}

// The id 0 marks an entry that performs nothing: Perform returns on it at once.
SVContextMenuItem::Ptr SeparatorEntry() {
    return std::make_shared<SVContextMenuItem>(std::string("None"), 0, false, false, std::string(), std::string());
}

// A menu text without its access letters ("&&" is one ampersand).
std::string WithoutAccessLetters(const QString& text) {
    // An "&" is skipped and the character after it is kept, whatever it is: "&Undo" gives "Undo"
    // and "A && B" gives "A & B". An "&" at the very end is dropped.
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text[i] == QLatin1Char('&'))
            continue;
        plain.append(text[i]);
    }
    return plain.toStdString();
}

// Looks at the menu's direct items, not inside its sub-menus. Items that open a sub-menu are
// passed over because their ids may equal a command's, and items without data because they would
// read as id 0.
QAction* FindMenuItem(QMenu* menu, int commandID) {
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && !action->menu() && action->data().isValid() && action->data().toInt() == commandID)
            return action;
    }
    return nullptr;
}

// What validation of a pane command hears: only the enabled answer counts.
class PaneCommandUIObject : public SVCommandUIObjectImp {
public:
    explicit PaneCommandUIObject(int commandID) : mCommandID(commandID) {}
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return std::string(); }
    void SetEnabled(bool enabled) override { SetValidationAnswer(enabled); }
    void SetState(int) override {}
    int GetCommandID() const override { return mCommandID; }

private:
    int mCommandID;
};

// Tabs, returns and spaces are cut from both ends: " cat " has first 1 and last 3, which gives
// "cat". A selection of nothing but blanks gives an empty string, for which AppendSynonymItems
// adds nothing.
std::string TrimmedSelection(const SVTextInterface& text) {
    std::string word = text.GetText(SVSelectionRangeSpec(), 0, 0, 0, 0);
    const char* blanks = "\t\r ";
    const std::size_t first = word.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = word.find_last_not_of(blanks);
    return word.substr(first, last - first + 1);
}

SVScript* ScriptInFront() {
    const auto& displays = SVDisplayMgr::GetInstance();
    return displays ? displays->GetFrontScript() : nullptr;
}

} // namespace

SCScriptContextMenu::SCScriptContextMenu(const SVGenericPoint<int>& menuLocation,
                                         const SVGenericPoint<int>& clickLocation, SCGalleyTextPP& pane,
                                         QWidget& view)
    : mMenuLocation(menuLocation), mClickLocation(clickLocation), mPane(&pane), mView(&view) {}

// ---- the selection ----

void SCScriptContextMenu::PrepareSelection() {
    SVGalleyText* text = mPane->GetGalleyText();
    if (!text || text->IsReadOnly() || text->HitTest(mClickLocation) != kHitOverText)
        return;
    const int offset = text->GetOffsetAtViewPoint(mClickLocation);
    const SVRangeSpec caret(offset);
    // The paragraph's end before its mark, where a click past its last line lands.
    const int paragraphEnd = SVParagraphRangeSpec::ParagraphAt(text, offset, 1).end;
    // Taken before the selection changes, to compare with what the pane really selected
    // afterwards.
    const SVGenericRange<int> word = text->GetRange(SVWordRangeSpec(caret));
    if (offset == paragraphEnd)
        mPane->SetSelection(caret, true);
    else
        mPane->SetSelection(SVWordRangeSpec(caret), true);
    mPane->Refresh();
    // The selection is read back instead of assumed. When it is exactly the word, the menu stays
    // at the click; otherwise its height is adjusted to the line of the selection's start.
    const SVGenericRange<int> selection = text->GetRange(SVSelectionRangeSpec());
    if (selection.start == word.start && selection.end == word.end)
        return;
    // The menu comes up level with the middle of the caret's line.
    const SVPositionSpec start(selection.start);
    const SVGenericRect<int> where =
        selection.end > selection.start ? text->GetCharacterRect(1, 1, start) : text->GetCaretRect(start);
    // With menu and click both at y 100 and a line at y 80 of height 16, this takes off 100 - 80 -
    // 8 = 12 and leaves 88, the middle of the line. Any distance between menu and click is kept.
    mMenuLocation.y -= mClickLocation.y - where.y - where.height / 2;
}

// ---- showing ----

void SCScriptContextMenu::Show(const std::optional<SVGenericPoint<int>>& delta) {
    if (!mView)
        return;
    // Both points move together, so the menu keeps its place relative to the click.
    if (delta) {
        mMenuLocation.x += delta->x;
        mMenuLocation.y += delta->y;
        mClickLocation.x += delta->x;
        mClickLocation.y += delta->y;
    }
    if (SVTextInterface* text = mPane->GetText())
        text->InvalidateView();
    mPane->Refresh();
    // The entries are built just before tracking, so their validation and check marks describe the
    // text as the menu opens.
    TrackAndPerform(BuildItems());
}

SVContextMenuItem::List SCScriptContextMenu::BuildItems() {
    SVContextMenuItem::List items;
    SVTextInterface* text = mPane->GetText();
    if (!text)
        return items;
    AppendEditItems(items);
    const bool script = IsScriptText();
    if (auto* scriptText = dynamic_cast<SVSPText*>(text))
        SVScriptUtils::AppendParagraphColorMenuItems(*scriptText, items);
    items.push_back(SeparatorEntry());
    if (script) {
        AppendElementMenu(items);
        items.push_back(SeparatorEntry());
    }
    AppendInsertItems(items);
    // The static cast rests on IsScriptText having tested this same text with a dynamic cast;
    // without that flag the type stays 0.
    const int type = script ? static_cast<const SVSPText*>(text)->GetElementTypeAt(SVSelectionRangeSpec()) : 0;
    if (type == SVElement::kCharacter)
        AppendExtensionItems(items);
    // A cast list gets no spelling entries; text that is not a script does get them.
    if (type != SVElement::kCastList) {
        SVContextMenuItem::List spelling = mPane->BuildSpellingMenu(text);
        items.insert(items.end(), spelling.begin(), spelling.end());
    }
    // The word's synonyms are the thesaurus here: no item of its own opens another.
    AppendSynonymItems(items, TrimmedSelection(*text));
    return items;
}

void SCScriptContextMenu::AppendEditItems(SVContextMenuItem::List& items) const {
    bool undoOrRedo = false;
    for (const std::int32_t id : {kUndoCommand, kRedoCommand}) {
        if (const std::optional<std::string> title = EnabledTitle(sv::ui::menus::kEditMenu, id)) {
            items.push_back(Entry(*title, id));
            undoOrRedo = true;
        }
    }
    // Without an enabled Undo or Redo there is nothing above the clipboard items to part them
    // from.
    if (undoOrRedo)
        items.push_back(SeparatorEntry());
    for (const std::int32_t id : kClipboardCommands) {
        if (const std::optional<std::string> title = EnabledTitle(sv::ui::menus::kEditMenu, id))
            items.push_back(Entry(*title, id));
    }
}

void SCScriptContextMenu::AppendElementMenu(SVContextMenuItem::List& items) {
    SVScript* script = ScriptInFront();
    const SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return;
    // The element comes from the front script's own selection; without a front script, its text or
    // an element there, no element menu is added and mElementBound keeps its value.
    const SVElement* element = script->GetElementAt(SVSelectionRangeSpec());
    if (!element)
        return;
    const SVGenericRange<int> selection = text->GetRange(SVSelectionRangeSpec());
    // The paragraph without its mark: an end at the mark is still inside it.
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, selection.start, 1);
    // A selection that runs past its first paragraph leaves the name empty, so no element is
    // checked. With the paragraph ending at 25, a selection end of 25 still checks the element and
    // 26 does not.
    const std::string current = selection.end <= paragraph.end ? element->GetName() : std::string();
    const SVElementList& elements = script->GetElementList();
    SVContextMenuItem::List children;
    for (int index = 0; index < elements.GetCount(); ++index) {
        const std::string name = elements.GetElement(index)->GetName();
        // The id carries the place in the element list: index 0 becomes 52001 and index 2 becomes
        // 52003. PerformOwnEntry takes the same offset off again.
        children.push_back(Entry(name, kChangeElementCommand + index + 1, kCommandName, !current.empty() && name == current));
    }
    // One past the last offset in use: eight elements give 9, so ids 52001 to 52008 count as
    // elements. While it is still 0, no id does.
    mElementBound = elements.GetCount() + 1;
    items.push_back(Entry("Change Element To", kChangeElementCommand, kPopupName, false, std::move(children)));
}

void SCScriptContextMenu::AppendInsertItems(SVContextMenuItem::List& items) const {
    // The menu's title serves only as the sign that the command is enabled; the entry has its own
    // wording.
    if (EnabledTitle(sv::ui::menus::kScriptMenu, kInsertScriptNoteCommand))
        items.push_back(Entry("Insert ScriptNote", kInsertScriptNoteCommand));
    if (std::optional<std::string> title = EnabledTitle(sv::ui::menus::kScriptMenu, kInsertNonSpeakingCommand)) {
        // The Script menu's title already says what is inserted.
        const std::string prefix = "Insert ";
        // Taking the prefix off before it is added again keeps a title such as "Insert Note" from
        // becoming "Insert Insert Note", while a bare "Note" still gains it.
        if (title->starts_with(prefix))
            title->erase(0, prefix.size());
        items.push_back(Entry("Insert " + *title, kInsertNonSpeakingCommand));
    }
    if (EnabledTitle(sv::ui::menus::kEditMenu, kInsertImageCommand))
        items.push_back(Entry("Insert Image...", kInsertImageCommand));
}

void SCScriptContextMenu::AppendExtensionItems(SVContextMenuItem::List& items) const {
    bool separated = false;
    for (std::int32_t id = kFirstExtensionCommand; id <= kLastExtensionCommand; ++id) {
        if (!EnabledTitle(sv::ui::menus::kExtensionsMenu, id))
            continue;
        // The separator waits for the first enabled extension, so none is left behind when all are
        // disabled.
        if (!separated)
            items.push_back(SeparatorEntry());
        separated = true;
        items.push_back(Entry(kExtensionTitles[static_cast<std::size_t>(id - kFirstExtensionCommand)], id));
    }
}

void SCScriptContextMenu::AppendSynonymItems(SVContextMenuItem::List& items, std::string word) const {
    if (word.empty())
        return;
    std::string upper = word;
    sv::ToUpper(upper);
    // Records the case of the selected word, to give it to the synonyms. "CAT" is looked up as
    // "cat" and its synonyms are put in capitals; "Cat" is looked up as it stands and its synonyms
    // get title case; "cat" leaves them unchanged.
    const bool capitals = upper == word;
    if (capitals)
        sv::ToLower(word);
    std::string firstLowered = word;
    sv::ToLowerRange(firstLowered, 0, 1);
    const bool titled = firstLowered != word;
    const SVThesaurusResult meanings = SVSpellCheckEngine().GetSynonyms(word);
    if (meanings.empty())
        return;
    SVContextMenuItem::List synonyms;
    for (const SVThesaurusEntry& meaning : meanings) {
        for (const std::string& synonym : meaning.words[0]) {
            // This leaves the inner loop alone; later meanings stop here at their first synonym,
            // so the total stays at ten across all meanings.
            if (static_cast<int>(synonyms.size()) == kMaxSynonyms)
                break;
            std::string title = synonym;
            if (capitals)
                sv::ToUpper(title);
            else if (titled)
                sv::ToTitleCase(title, 1);
            // The id is taken from the size before the entry is added: the first synonym gets 1274
            // and the tenth 1283, the last id PerformOwnEntry accepts.
            synonyms.push_back(Entry(title, kSynonymsCommand + static_cast<std::int32_t>(synonyms.size()) + 1, kThesaurusName));
        }
    }
    items.push_back(SeparatorEntry());
    items.push_back(Entry("Synonyms", kSynonymsCommand, kPopupName, false, std::move(synonyms)));
}

std::optional<std::string> SCScriptContextMenu::EnabledTitle(int menuTag, int commandID) const {
    SCCommandRoad* road = GetRoad();
    QAction* item = FindMenuItem(sv::ui::menus::FindMenu(GetMenuBar(), menuTag), commandID);
    // Validation must come before the text is read, since a command's update can set the item's
    // title. A missing road or item is tested first and counts as disabled.
    if (!road || !item || !road->ValidateAction(item))
        return std::nullopt;
    return WithoutAccessLetters(item->text());
}

// ---- performing ----

void SCScriptContextMenu::TrackAndPerform(const SVContextMenuItem::List& items) {
    SVGenericPoint<int> at = mMenuLocation;
    if (mView) {
        // The platform menu places the point in the active window.
        QPoint point = mView->mapToGlobal(QPoint(at.x, at.y));
        // With no active window the point stays in global coordinates.
        if (QWidget* window = QApplication::activeWindow())
            point = window->mapFromGlobal(point);
        at = {point.x(), point.y()};
    }
    SVContextMenu menu;
    const SVContextMenuItem chosen = menu.Track(at, items);
    // A view closed while the menu was up took its pane with it.
    if (mView && chosen.IsValid())
        Perform(chosen);
}

void SCScriptContextMenu::Perform(const SVContextMenuItem& chosen) {
    const std::int32_t id = chosen.GetCommandID();
    // Own entries are tried before the registry, which might hold another command under the same
    // id.
    if (id == 0 || PerformOwnEntry(chosen))
        return;
    SCCommandRoad* road = GetRoad();
    if (road && road->GetRegistry().Find(id)) {
        road->PerformCommandWithID(id);
        return;
    }
    PerformPaneCommand(id);
}

// True means the entry was recognised, not that something ran: a blocked command or read-only text
// also answers true, so that Perform does not go on to try the id elsewhere.
bool SCScriptContextMenu::PerformOwnEntry(const SVContextMenuItem& chosen) {
    const std::int32_t id = chosen.GetCommandID();
    const std::string& name = chosen.GetName();
    // Colour entries are known by name alone, whatever their id, so this test precedes the id
    // ranges.
    if (name == kColorName) {
        auto* text = dynamic_cast<SVSPText*>(mPane->GetText());
        if (text && !text->IsReadOnly()) {
            SVScriptUtils::HandleParagraphColorCommand(*text, static_cast<unsigned int>(id));
            mPane->Refresh();
        }
        return true;
    }
    if (name == kThesaurusName && id >= kFirstSynonymCommand && id <= kLastSynonymCommand) {
        // The synonym takes the selection's place as one undo step, in the selection's format.
        auto* text = dynamic_cast<SVGalleyText*>(mPane->GetText());
        if (!IsBlocked(id) && text && !text->IsReadOnly()) {
            // The entry's title is the text inserted, so the case given to it when the menu was
            // built goes into the script.
            SVCommand(std::make_shared<SVInsertSynonymCommand>(text, chosen.GetTitle().GetText())).Execute();
            mPane->Refresh();
        }
        return true;
    }
    if (name != kCommandName)
        return false;
    if (id >= kFirstElementCommand && id < kChangeElementCommand + mElementBound) {
        SVScript* script = ScriptInFront();
        // The veto is asked for the Change Element command as a whole, not for the single
        // element's id. Blocked or read-only, the choice ends here.
        if (!script || IsBlocked(kChangeElementCommand) || mPane->GetText()->IsReadOnly())
            return true;
        mPane->Focus();
        mPane->LockFocus();
        // Id 52003 less 52001 gives index 2 in the element list. The focus lock taken before the
        // command has to be released after it.
        SVChangeCurrentElementCommand(script, id - kFirstElementCommand).Execute();
        mPane->UnlockFocus();
        mPane->Refresh();
        return true;
    }
    if (id >= kFirstExtensionCommand && id <= kLastExtensionCommand) {
        // The extension's action goes to whichever responder of the chain runs it.
        if (SCCommandRoad* road = GetRoad())
            road->PerformCommandWithID(id);
        return true;
    }
    return false;
}

bool SCScriptContextMenu::PerformPaneCommand(int commandID) {
    if (IsBlocked(commandID))
        return false;
    // Stands in for a menu item so that the pane's own validation has somewhere to leave its
    // answer; the command is executed only when that answer is yes.
    PaneCommandUIObject item(commandID);
    mPane->UpdateCommand(item);
    return item.GetValidationAnswer() && mPane->ExecuteCommand(commandID) != 0;
}

bool SCScriptContextMenu::IsBlocked(int commandID) const {
    SVApp* app = SVApp::GetInstance();
    // Without an application object every command counts as blocked.
    return !app || app->IsCommandBlocked(commandID);
}

bool SCScriptContextMenu::IsScriptText() const { return dynamic_cast<const SVSPText*>(mPane->GetText()) != nullptr; }

QMenuBar* SCScriptContextMenu::GetMenuBar() const {
    QWidget* window = mView ? mView->window() : nullptr;
    // Only a menu bar that is a direct child of the window is found, not one nested deeper. The
    // result is null when the view has gone or the window has no such bar.
    return window ? window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

SCCommandRoad* SCScriptContextMenu::GetRoad() const { return sv::ui::menus::GetMenuBarRoad(GetMenuBar()); }

namespace sv::ui::menus {

void ShowScriptContextMenu(SCGalleyTextPP& pane, QWidget& view, const QPoint& globalPoint) {
    const QPoint local = view.mapFromGlobal(globalPoint);
    const SVGenericPoint<int> at(local.x(), local.y());
    // Shared ownership lets the queued call keep the menu alive after this function returns; it is
    // freed when the call has run or been dropped.
    auto menu = std::make_shared<SCScriptContextMenu>(at, at, pane, view);
    menu->PrepareSelection();
    // Shown once the click's event (and the paint it may run in) is over; a view that closes
    // before drops the call.
    QMetaObject::invokeMethod(&view, [menu] { menu->Show(); }, Qt::QueuedConnection);
}

} // namespace sv::ui::menus
