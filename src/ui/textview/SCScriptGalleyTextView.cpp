/*
 * Adds the script commands, menu validation, screen reader texts and spoken commands to the
 * general text view. Named actions lead to methods that run an SVScriptPaneCommandHandler on the
 * display pane through RunTextAction. The pane and the text are looked up by cast at each use, and
 * the code copes with a text that is missing or not a script. Taking the focus queues the script
 * for spelling and makes this view the one that places the cuewise list.
 */
#include "ui/textview/SCScriptGalleyTextView.h"

#include "core/services/app/SVApp.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVPlatformDocument.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/services/commands/SVCommand.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "model/script/SVScript.h"
#include "model/speech/SVSpeechToTextCommandFactory.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/pages/SVParagraphDataMgr.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/textcommands/SVScriptPaneCommandHandler.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "platform/graphics/SCCocoaPaintSurface.h"
#include "platform/graphics/SCScreenGeometry.h"
#include "ui/exchange/SCFileCombiner.h"
#include "ui/textview/SCGalleyTextViewController.h"

#include <QKeyEvent>

#include <algorithm>

namespace range = sv::textinterface::range;

namespace {

// The application's veto of the command that stands for a family of colour and size items.
bool IsVetoed(int commandID)
{
    // With no application there is no veto.
    SVApp* app = SVApp::GetInstance();
    return app && app->IsCommandBlocked(commandID);
}

// The colour and size items follow the veto of their family's first command; 0 for the others.
int VetoFamily(int commandID)
{
    // The item 50103, for example, answers 50101 and so is disabled whenever 50101 is blocked. An
    // answer of 0 means that no veto is asked for.
    switch (commandID) {
    case 50101:
    case 50103:
        return 50101;
    case 50061:
    case 50062:
        return 50061;
    case 50012:
    case 1800:
        return 50012;
    default:
        return 0;
    }
}

// The validator of the front document, when its platform document validates commands.
SCCommandValidator* FrontDocumentValidator()
{
    SVApp* app = SVApp::GetInstance();
    SVDocument* document = app ? app->GetActiveDocument() : nullptr;
    // The cast gives null both for a missing platform document and for one that does not validate,
    // so callers test only the result.
    return document ? dynamic_cast<SCCommandValidator*>(document->GetPlatformDocument()) : nullptr;
}

} // namespace

namespace {

SCScriptGalleyTextView::CreationHook& CreationHookSlot()
{
    // A static inside the function is made on first use, so a hook can be set even during the
    // start-up of other static objects.
    static SCScriptGalleyTextView::CreationHook hook;
    return hook;
}

} // namespace

void SCScriptGalleyTextView::SetCreationHook(CreationHook hook)
{
    // Replaces the earlier hook and affects only views made afterwards; an empty hook turns the
    // call off.
    CreationHookSlot() = std::move(hook);
}

SCScriptGalleyTextView::SCScriptGalleyTextView(QWidget* parent) : SCGalleyTextView(parent)
{
    // The pane is made here because a virtual call from the base constructor would not reach this
    // class's CreateDisplayPaneImp. The hook runs last, when the script actions are already added.
    CreateDisplayPane();
    AddScriptActions();
    if (const CreationHook& hook = CreationHookSlot())
        hook(*this);
}

std::unique_ptr<SCGalleyTextPP> SCScriptGalleyTextView::CreateDisplayPaneImp()
{
    return std::make_unique<SCScriptDisplay>(GetHost());
}

SCScriptDisplay* SCScriptGalleyTextView::GetScriptDisplayPane() const
{
    // Null while there is no pane, or when the pane is of another kind.
    return dynamic_cast<SCScriptDisplay*>(GetDisplayPane());
}

SVSPText* SCScriptGalleyTextView::GetScriptText() const
{
    return dynamic_cast<SVSPText*>(GetGalleyText());
}

int SCScriptGalleyTextView::GetCurrentElementType() const
{
    SVSPText* text = GetScriptText();
    if (!text)
        return 0;
    // The start of the selection decides, so a selection across several elements answers the type
    // of its first.
    return text->GetElementTypeAt(SVRangeSpec(text->GetRange(range::SELECTION).start));
}

void SCScriptGalleyTextView::AddScriptActions()
{
    // Wraps a method without a result as an action that answers true, even when the method found
    // nothing to do.
    const auto add = [this](const char* name, void (SCScriptGalleyTextView::*run)()) {
        AddAction(name, [this, run](SVCommandUIObject&) {
            (this->*run)();
            return true;
        });
    };
    add("addBookmark", &SCScriptGalleyTextView::AddBookmark);
    add("nextBookmark", &SCScriptGalleyTextView::NextBookmark);
    add("previousBookmark", &SCScriptGalleyTextView::PreviousBookmark);
    add("editBookmarks", &SCScriptGalleyTextView::EditBookmarks);
    add("selectScene", &SCScriptGalleyTextView::SelectScene);
    add("moresAndContinueds", &SCScriptGalleyTextView::MoresAndContinueds);
    AddAction("combineFiles", [](SVCommandUIObject&) {
        CombineFiles();
        return true;
    });
    // Unlike the actions above, this one passes on the command's own answer.
    AddAction("insertNonSpeakingCharacter:", [this](SVCommandUIObject&) { return RunPaneCommand(1211); });
    AddAction("bookmarkSegmentedControlPressed", [this](SVCommandUIObject& segment) {
        BookmarkSegmentPressed(segment.GetCommandID());
        return true;
    });
}

// ---- script commands ----

void SCScriptGalleyTextView::AddBookmark()
{
    // The handler is a temporary built when the action runs, so it works on the pane of that
    // moment. The other bookmark and scene commands follow the same pattern.
    RunTextAction("Add bookmark", [this] { SVScriptPaneCommandHandler(GetDisplayPane()).AddBookmark(); });
}

void SCScriptGalleyTextView::NextBookmark()
{
    RunTextAction("Next bookmark", [this] { SVScriptPaneCommandHandler(GetDisplayPane()).NextBookmark(); });
}

void SCScriptGalleyTextView::PreviousBookmark()
{
    RunTextAction("Previous bookmark", [this] { SVScriptPaneCommandHandler(GetDisplayPane()).PreviousBookmark(); });
}

void SCScriptGalleyTextView::EditBookmarks()
{
    RunTextAction("Edit bookmarks", [this] { SVScriptPaneCommandHandler(GetDisplayPane()).EditBookmarks(); });
}

void SCScriptGalleyTextView::BookmarkSegmentPressed(int tag)
{
    // The tag is the pressed segment's command ID; any other value does nothing.
    if (tag == kAddBookmarkCommand)
        AddBookmark();
    else if (tag == kNextBookmarkCommand)
        NextBookmark();
    else if (tag == kPreviousBookmarkCommand)
        PreviousBookmark();
}

void SCScriptGalleyTextView::SelectScene()
{
    RunTextAction("Select scene", [this] { SVScriptPaneCommandHandler(GetDisplayPane()).SelectScene(); });
}

void SCScriptGalleyTextView::MoresAndContinueds()
{
    RunTextAction("MORE and CONT'D", [this] { SVScriptPaneCommandHandler(GetDisplayPane()).MoresAndContinueds(); });
}

// ---- events ----

bool SCScriptGalleyTextView::PreProcessKeyDown(const QKeyEvent& event)
{
    // A key other than Escape never reaches the handler. Without a handler, or when it declines,
    // the answer is false.
    return event.key() == Qt::Key_Escape && mEscapeHandler && mEscapeHandler(*this, event);
}

void SCScriptGalleyTextView::mousePressEvent(QMouseEvent* event)
{
    // An open list is cancelled before the base class acts on the press, so the click is not
    // handled with the list still up.
    if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance(); cuewise && cuewise->IsListVisible())
        cuewise->Cancel();
    SCGalleyTextView::mousePressEvent(event);
}

void SCScriptGalleyTextView::focusInEvent(QFocusEvent* event)
{
    // Runs at every focus gain, so the whole script is queued again each time and the mapper
    // passes to this view.
    SCGalleyTextView::focusInEvent(event);
    QueueWholeScriptForSpelling();
    InstallCuewiseScreenMapper();
}

void SCScriptGalleyTextView::InstallCuewiseScreenMapper()
{
    // Only this implementation takes a mapper. If it is not there yet, nothing is installed until
    // the view next gains the focus.
    auto* cuewise = dynamic_cast<SVCuewiseMgrImp*>(SVCuewiseMgr::GetExisting());
    if (!cuewise)
        return;
    // The view that took the focus last places the list for its own text; points of any other
    // text, or once the view is gone, stay as they are.
    const QPointer<SCScriptGalleyTextView> self(this);
    // The manager keeps this function and may outlive the view; the QPointer turns null with the
    // widget, where a captured this would dangle.
    cuewise->SetScreenMapper([self](SVSPText& text, const SVGenericPoint<int>& point) {
        if (!self || self->GetScriptText() != &text)
            return point;
        // On a primary screen 1080 high, a point answered at y 300 becomes 780; x is unchanged.
        const SVGenericPoint<int> screen = SCCocoaPaintSurface(self.data()).LocalToScreen(point);
        // The surface answers the core's screen points (y upward); the list window's are Qt's.
        return SVGenericPoint<int>{screen.x, static_cast<int>(sv::platform::PrimaryScreenHeight()) - screen.y};
    });
}

void SCScriptGalleyTextView::QueueWholeScriptForSpelling()
{
    SCScriptDisplay* pane = GetScriptDisplayPane();
    SVSPText* text = GetScriptText();
    if (pane && text)
        pane->QueueRange(text->GetRange(range::DOCUMENT));
}

// ---- validation ----

void SCScriptGalleyTextView::UpdateCommand(SVCommandUIObject& item)
{
    // Each case settles its item and returns. Only IDs outside the switch go on to the family veto
    // and then to the base class.
    const int id = item.GetCommandID();
    SVSPText* text = GetScriptText();
    // False without a text as well, which is why the cases below also test the text itself.
    const bool secure = text && text->IsReadOnly();
    switch (id) {
    case kSelectSceneCommand: {
        const SVGenericRange<int> whole = text ? text->GetRange(range::DOCUMENT) : SVGenericRange<int>();
        // An empty script, whose range starts and ends at the same offset, has no scene to select.
        item.SetEnabled(text && !secure && whole.end > whole.start);
        return;
    }
    case kMoresAndContinuedsCommand:
    case kEditBookmarksCommand:
        item.SetEnabled(text && !secure);
        return;
    // These stay enabled even without a script text or on a read-only one.
    case kCombineFilesCommand:
    case kNamesDatabaseCommand:
    case kAddBookmarkCommand:
    case kBookmarksMenuCommand:
    case kNextBookmarkCommand:
    case kPreviousBookmarkCommand:
        item.SetEnabled(true);
        return;
    case kScriptNotesCommand:
        // The front document decides here, and it need not be the one this view shows.
        if (SCCommandValidator* document = FrontDocumentValidator())
            document->UpdateCommand(item);
        else
            item.SetEnabled(false);
        return;
    case kOutlineEditorCommand:
        if (auto* application = dynamic_cast<SCCommandValidator*>(SVApp::GetInstance()))
            application->UpdateCommand(item);
        else
            item.SetEnabled(false);
        return;
    case SCGalleyTextViewController::kToggleRulerCommand:
    case SCGalleyTextViewController::kToggleAltsCommand:
        if (SCGalleyTextViewController* controller = GetController())
            controller->UpdateCommand(item);
        else
            item.SetEnabled(false);
        return;
    default:
        break;
    }
    // The veto can only disable: an item whose family is not blocked still goes to the base class,
    // which has the final word.
    if (const int family = VetoFamily(id); family != 0 && IsVetoed(family)) {
        item.SetEnabled(false);
        return;
    }
    SCGalleyTextView::UpdateCommand(item);
}

// ---- what a screen reader hears besides the text ----

std::string SCScriptGalleyTextView::AccessibilityAdditionalText(const SVGenericRange<int>& range) const
{
    SVSPText* text = GetScriptText();
    // The element type is taken at the selection, but the run below is found at the start of the
    // given range.
    if (!text || text->GetElementTypeAt(sv::textinterface::range::SELECTION) != SVElement::kCharacter)
        return {};
    SVSPParagraphDataMgr* runs = text->GetScriptParagraphDataMgr();
    const SVSPParagraphRun* run = runs ? runs->FindRun(SVPositionSpec(range.start)) : nullptr;
    const SVMoreContinued* settings = text->GetMoreContinued();
    if (!run || !run->IsContinued() || !settings)
        return {};
    const std::string continued = sv::StripAccents(settings->GetText(SVMoreContinued::kDialogueTop));
    // The usual mark is spoken as a word, with a leading blank to part it from the text before it.
    // Any other wording is passed on as set, without its accents.
    return continued == "(CONT'D)" ? " Continued" : continued;
}

std::string SCScriptGalleyTextView::AccessibilityPreTextDescription(const SVGenericRange<int>& range,
                                                                    int previousOffset) const
{
    SVSPText* text = GetScriptText();
    if (!text)
        return {};
    const SVElement element = text->GetElementAt(SVRangeSpec(range.start));
    if (element.GetClassType() == SVElement::kInvalid)
        return {};
    const SVGenericRange<int> paragraph = text->GetParagraphRange(range.start);
    // An offset of -1 means there is no earlier position. Otherwise the element is named only on
    // entering another paragraph, so reading on line by line does not repeat it.
    if (previousOffset != -1 && text->GetParagraphRange(previousOffset).start == paragraph.start)
        return {};
    const SVGenericRange<int> line = text->GetLineRange(range.start);
    // For a line from 100 to 130 the range 100 to 129 qualifies, as a reader may leave out the
    // line's last character. A range of a word or a single character within a longer line gets no
    // description.
    const bool lineWithoutItsLast = line.start == range.start && range.end + 1 == line.end;
    const bool wholeParagraph = paragraph.start == range.start && paragraph.end == range.end;
    if (!lineWithoutItsLast && !wholeParagraph)
        return {};
    return element.GetDisplayName() + " Element ";
}

std::string SCScriptGalleyTextView::AccessibilityPageNumber(const SVGenericRange<int>& range, int previousOffset) const
{
    SVSPText* text = GetScriptText();
    if (!text)
        return {};
    // A range that runs backwards is looked up at offset 1 instead of its start.
    const int at = range.end < range.start ? 1 : range.start;
    // A negative previous offset counts as 0. With -1, a range on the first page therefore says
    // nothing, while one on a page labelled 2 gives "Page 2".
    const std::string before = text->GetPageLabelAt(SVPositionSpec(std::max(previousOffset, 0)), 0);
    const std::string now = text->GetPageLabelAt(SVPositionSpec(at), 0);
    return before == now ? std::string() : "Page " + now;
}

// ---- spoken commands ----

bool SCScriptGalleyTextView::ProcessSpokenText(const std::string& phrase, const std::string& sentence)
{
    SVSPText* text = GetScriptText();
    auto* script = text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr;
    const SVSpeechToTextCommandFactory::Holder& factory = SVSpeechToTextCommandFactory::GetInstance();
    // A sentence of a single UTF-16 unit is never tried as a command. The sentence serves only for
    // this test; the command is made from the phrase.
    if (!script || !factory || sv::UTF16Length(sentence) == 1)
        return false;
    // The command is destroyed on return, so nothing may hold on to it after Execute. False means
    // that no command matched or that it did not succeed.
    const std::unique_ptr<SVCommandImp> command = factory->MakeCommand(phrase, *script, *this);
    return command && command->Execute();
}
