/*
 * Ties a multi-page text to one script: the owner supplies elements, tracked deletions and MORE
 * and CONT'D settings, and the text keeps its offset-bound records in step with edits.
 * InsertDelete moves locked pages, deletions, notes and the dual dialogue in edit, while
 * OffsetsShifted queues outline updates and tells the script. A command delegate grants the tokens
 * under which text is deleted and selections are announced. A second view has mLinkedUnder set and
 * leaves script-wide bookkeeping to that root text. Delayed redraws come through two time
 * handlers, the text itself and the header and footer handler.
 */
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextAltSnapshot.h"

#include "model/macros/SVMacroParser.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVMonotonicClock.h"
#include "core/services/events/SVMouseListener.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoMgrDelegate.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/pages/SVMultiPageHooks.h"
#include "model/galleytext/text/SVGalleyTextHooks.h"
#include "model/galleytext/text/SVAbstractParagraphRun.h"
#include "model/galleytext/text/SVGalleyTextDelegate.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/pagination/breaks/ScriptPageBreakHooks.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"
#include "model/scripttext/SVHeaderFooterTimeHandler.h"
#include "model/scripttext/undo/SVSPRevisionMgrDelegate.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/SVSPTextFormatSteps.h"
#include "model/scripttext/SVSPTextNoteHooks.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <list>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

// The engine's style slots of the tracked-addition and tracked-deletion numbers.
constexpr int kTrackedAdditionSlot = 31;
constexpr int kTrackedDeletionSlot = 32;
constexpr char kScriptChanged[] = "Script Changed";
constexpr char kSelectionChanged[] = "Selection Changed";
constexpr char kThemeChanged[] = "Theme changed";
constexpr char kBoardItemSelectionChanged[] = "Board Item Selection Changed";
constexpr char kSPTextPrintColoredText[] = "Print Colored Text";
// Start of a range that stands for none: paired with an end of 0 it lies far past the end, so a
// test such as start >= end turns it away.
constexpr int kUnsetRangeStart = 0x7fffffff;
// Screen units per inch of the scale the script text shows; the engine's unit is the point.
constexpr double kScreenUnitsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

// Rounds to the nearest whole number, halves away from zero. Scales survive the trip to the engine
// and back this way: 1000 becomes 1333, and 1333 * 72 / 96 = 999.75 becomes 1000 again, where
// cutting off would give 999.
int SPTextRoundScale(double value)
{
    return static_cast<int>(std::lround(value));
}

// The mouse listener that runs the command delegate's callback when the mouse is used in the text.
class SPTextMouseUse : public SVMouseListener {
public:
    explicit SPTextMouseUse(std::function<void()>& callback) : mCallback(callback) {}
    bool MouseDown(const SVMouseEvent&) override
    {
        if (mCallback)
            mCallback();
        return false;
    }

private:
    // A reference to the text's own member, so a callback set later is reached through the same
    // listener. The member must still exist whenever the mouse is used.
    std::function<void()>& mCallback;
};

} // namespace

namespace {

// One source shared by the program, built on first use, so it can be set from other start-up code
// whatever the order of static initialization.
SVElementVisitors::ColumnSource& DefaultDualDialogueColumnSource()
{
    static SVElementVisitors::ColumnSource columns;
    return columns;
}

} // namespace

// The constructor reads this source, so it has to be set before the texts that need to reach dual
// dialogue columns are built.
void SVSPText::SetDefaultDualDialogueColumns(SVElementVisitors::ColumnSource columns)
{
    DefaultDualDialogueColumnSource() = std::move(columns);
}

SVSPText::SVSPText(SVSPTextOwner* owner, std::uint64_t options, SVHeaderMgr::Defaults bands)
    : SVMultiPageText(nullptr, static_cast<std::int64_t>(options), nullptr, bands), mOwner(owner), mColumns(DefaultDualDialogueColumnSource())
{
    // GetElementList and other methods use mOwner without a test, so a null owner is refused here,
    // before this constructor has registered any observer.
    if (!mOwner)
        throw std::invalid_argument("A script text is made for its script.");
    mLocalCommandDelegate = std::make_unique<SVSPTextCommandDelegate>(*this);
    mCommandDelegate = mLocalCommandDelegate.get();
    // Each push goes to the front, so the list ends up as item box, scrap tags, text and then the
    // inherited types. Swapping the pushes would change which type comes first.
    std::list<std::string> types = GetTypeList();
    types.remove(kDeclinedType);
    types.push_front(kTextType);
    types.push_front(kScrapTagsType);
    types.push_front(kItemBoxType);
    SetTypeList(types);

    mParagraphDataMgr = std::make_shared<SVSPParagraphDataMgr>(this);
    mParagraphDataMgr->SetOwner(this);
    SetParagraphDataMgr(mParagraphDataMgr);

    mRevisionMgr = std::make_shared<SVRevisionMgr>();
    mRevisionDelegate = std::make_shared<SVSPRevisionMgrDelegate>(*this);
    mRevisionMgr->SetDelegate(mRevisionDelegate);
    mLockedPageMgr = std::make_unique<SVLockedPageMgr>(*this);
    mLockedPageMgr->SetOwner(this);
    SetSnapshotPart(SVSPTextAltSnapshot::kKey, std::make_shared<SVSPTextAltSnapshot>(mAltManager));
    mHeaderFooterTimer = std::make_unique<SVHeaderFooterTimeHandler>(*this);
    // Puts 1333 into the engine, which is 1000 * 96 / 72, unless the text already reads as 1000.
    SetScale(1000);
    SetFormatSteps(std::make_unique<SVSPTextFormatSteps>(*this));

    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, kSelectionChanged, this);
    // The text of a script without document lives within one read or write: no script change
    // names it or its script, and no theme or board selection changes while it lives.
    if (!mOwner->IsWithoutDocument()) {
        // A script change can name either the script or this text as its subject, so both are
        // observed.
        centre.AddObserver(this, kScriptChanged, mOwner->GetOwnerSubject());
        centre.AddObserver(this, kScriptChanged, this);
        centre.AddObserver(this, kThemeChanged);
        centre.AddObserver(this, kBoardItemSelectionChanged);
    }
    sv::breaks::InstallScriptPageBreakHooks(GetGalleyRef(), *this);
    std::unique_ptr<SVEmbeddedRefMsgHandler> embedded = std::make_unique<SVEmbeddedSVSPTextMsgHandler>();
    SetEmbeddedMsgHandler(embedded);
}

SVSPText::~SVSPText()
{
    // The hooks hear of the end first, while the members of the text are still intact.
    if (mNoteHooks)
        mNoteHooks->TextWillBeDestroyed();
    SVMacroParser::GetInstance().ReleaseMacros(&mMacros);
    // The format steps were built on a reference to this text, so they go before the text's
    // members do.
    SetFormatSteps(nullptr);
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
    // A delayed revision redraw may still be queued for this text; it has to leave the queue
    // before the object is gone.
    SVTimeHandler::Unregister(this);
    mHeaderFooterTimer.reset();
    // A second view must not keep reaching this text's revisions and locked pages.
    if (auto* linked = dynamic_cast<SVSPText*>(GetLinkedText().get())) {
        // The back pointer is cleared only when it names this text, so a view that hangs under
        // another text keeps its link.
        if (linked->mLinkedUnder == this)
            linked->mLinkedUnder = nullptr;
        // SyncLinkedText gives the manager a raw pointer to the other view's manager, which must
        // not stay behind.
        mRevisionMgr->SetLinkedManager(nullptr);
    }
    if (mCommandDelegate) {
        // A destructor may not let an exception out, as that would end the program, so a failing
        // delegate is only logged.
        try {
            mCommandDelegate->TextWillBeDestroyed(this);
        } catch (const std::exception& e) {
            std::cerr << "Command delegate failed on the text's destruction: " << e.what() << std::endl;
        } catch (...) {
            std::cerr << "Command delegate failed on the text's destruction" << std::endl;
        }
    }
}

void SVSPText::SetScriptNotes(std::shared_ptr<SVScriptNoteMgr> manager, std::shared_ptr<SVScriptNoteRunsMgr> runs,
                              SVSPTextNoteHooks* hooks)
{
    mScriptNoteMgr = std::move(manager);
    mScriptNoteRunsMgr = std::move(runs);
    mNoteHooks = hooks;
}

void SVSPText::DeleteScriptNotesInRange(const SVGenericRange<int>& range)
{
    if (mNoteHooks)
        mNoteHooks->DeleteOrphanScriptNotes(range);
}

void SVSPText::DeleteOrphanScriptNotes(const SVRangeSpec& range)
{
    DeleteScriptNotesInRange(GetRange(range));
}

SVMoreContinued* SVSPText::GetMoreContinued() const
{
    return mOwner->GetMoreContinued();
}

SVTextProcessor* SVSPText::GetAutoContinuedsProcessor() const
{
    return mOwner->GetAutoContinuedsProcessor();
}

// Copying from another wrapper is refused with an exception. SyncLinkedText brings content across
// by writing this text to bytes and reading them into the other view.
void SVSPText::CopyFrom(const SVGalleyWrapper&)
{
    throw SVAssert(__LINE__, "Common/SVSPText");
}

// ---- the token publisher ----

bool SVSPText::AcquireToken(SVBaseToken& token)
{
    // With no command delegate there is nobody to grant a token, so the request is refused.
    return mCommandDelegate && mCommandDelegate->RequestToken(this, &token);
}

void SVSPText::ReleaseToken(SVBaseToken& token)
{
    if (mCommandDelegate)
        mCommandDelegate->ReleaseToken(this, &token);
}

// Gives 10 units of space in front of the dual dialogue in edit and 0 elsewhere. With the range 40
// to 60, offset 40 gets 10 and offset 41 gets 0; an unset or empty range gives 0 everywhere.
int SVSPText::GetDualDialogueSpaceBefore(const int& offset) const
{
    constexpr int kInEditSpace = 10;
    const SVGenericRange<int>& range = mDDInEdit.range;
    if (range.start == 0x7fffffff || range.start >= range.end)
        return 0;
    return offset == range.start ? kInEditSpace : 0;
}

bool SVSPText::IsScriptLoaded() const
{
    return !mOwner || mOwner->IsScriptLoaded();
}

bool SVSPText::IsEntirelyTrackedDD(const SVGenericRange<int>& range) const
{
    return IsEntirelyTrackedDD(range, nullptr);
}

// Tells whether a range of at most two characters holds a dual dialogue whose two columns are each
// one tracked change from start to end. The optional style receives the left column's change; it
// can be written to even when the answer is false, so it should be read only after true.
bool SVSPText::IsEntirelyTrackedDD(const SVGenericRange<int>& range, style_info* style) const
{
    const int start = std::min(range.start, range.end);
    const int end = std::max(range.start, range.end);
    // A longer range holds more than the object itself, and without a column source the columns
    // cannot be looked at.
    if (end - start > 2 || !mColumns)
        return false;
    style_info local{};
    style_info& change = style ? *style : local;
    bool tracked = false;
    // The visit is const, but the column source takes the text as mutable.
    SVSPText& self = const_cast<SVSPText&>(*this);
    VisitEmbeddedRefs(1, SVGenericRange<int>(start, end), [&](SVEmbeddedRef& object, int offset) {
        // Once a tracked dual dialogue is found, later objects are passed over so that they cannot
        // overwrite its style.
        if (tracked || object.GetKind() != kEmbeddedDualDialogue)
            return;
        // Anything but two existing columns counts as not tracked.
        const std::vector<SVGalleyText*> columns = mColumns(self, offset);
        if (columns.size() != 2 || !columns[0] || !columns[1])
            return;
        // Both change numbers are cleared first, so a caller's old values cannot pass for a found
        // change.
        change.styles[kTrackedAdditionSlot] = 0;
        change.styles[kTrackedDeletionSlot] = 0;
        bool both = true;
        for (SVGalleyText* column : columns) {
            style_info found{};
            const SVGenericRange<int> whole(0, column->GetTextSize());
            // The tracked change at the first character is widened as far as it goes and compared
            // with the whole column. With a left column of 30 characters tracked from 0 to 30 and
            // a right one of 20 tracked from 0 to 12, the right column fails and the answer is
            // false.
            const SVGenericRange<int> widened = column->ExpandTrackedRange(SVGenericRange<int>(0, 1), &found);
            both = both && whole.start == widened.start && whole.end == widened.end;
            // The left column's change is the object's.
            if (column == columns[0])
                change = found;
        }
        tracked = both;
    });
    return tracked;
}

void SVSPText::SetMouseUseCallback(std::function<void()> callback)
{
    // Read before the assignment: a listener is installed only when no callback was set until now,
    // and a replacement needs none.
    const bool install = !mMouseUseCallback;
    mMouseUseCallback = std::move(callback);
    if (install)
        SetMouseListener(std::make_shared<SPTextMouseUse>(mMouseUseCallback));
}

void SVSPText::SetDisplayState(int which, bool on)
{
    // A number outside the table is ignored, negative ones included.
    if (which >= 0 && which < static_cast<int>(mDisplayStates.size()))
        mDisplayStates[static_cast<std::size_t>(which)] = on;
}

// ---- element walks ----

void SVSPText::VisitElements(int direction, const SVGenericRange<int>& range,
                             const SVElementVisitors::ElementVisitor& visitor) const
{
    // GetElementList returns a reference, so the walks get a real list from here and their case
    // for a missing list does not arise.
    SVElementVisitors::VisitElements(*this, &GetElementList(), direction, range, visitor);
}

void SVSPText::VisitElementParagraphs(int direction, const SVGenericRange<int>& range,
                                      const SVElementVisitors::ElementVisitor& visitor) const
{
    SVElementVisitors::VisitElementParagraphs(*this, &GetElementList(), direction, range, visitor);
}

void SVSPText::VisitElementRanges(int direction, const SVElement& element, const SVGenericRange<int>& range,
                                  const SVElementVisitors::ElementVisitor& visitor) const
{
    SVElementVisitors::VisitElementRanges(*this, &GetElementList(), direction, element, range, visitor);
}

// Not const like the other walks, because the visitor receives the texts on its path as mutable.
void SVSPText::VisitNestedElementParagraphs(int direction, const SVGenericRange<int>& range,
                                            const SVElementVisitors::NestedVisitor& visitor, bool clip)
{
    SVElementVisitors::VisitNestedElementParagraphs(*this, &GetElementList(), direction, range, visitor, clip,
                                                    mColumns);
}

void SVSPText::ScheduleOutlineUpdates(int offset)
{
    // Nothing is queued while the script is loading or while the text has a delegate, which
    // includes one that OffsetsShifted has just installed. The link scope drawer also stays in
    // those cases.
    if (!IsScriptLoaded() || GetDelegate())
        return;
    if (mParagraphDataMgr && mListItemSync)
        SVElementVisitors::ScheduleOutlineUpdates(*this, &GetElementList(), *mParagraphDataMgr, offset,
                                                  [this](const SVUUID& id) { ScheduleListItemSync(id); });
    // Draw paints no link scope after this until a drawer is set again.
    mLinkScopeDrawer = nullptr;
}

SVElementList& SVSPText::GetElementList() const
{
    return mOwner->GetElementList();
}

// Null when the style sheet at the range belongs to no element, so callers have to test the
// result. The element is the script's own, not a copy.
SVElement* SVSPText::GetElementPtrAt(const SVRangeSpec& range) const
{
    return GetElementList().FindElement(GetStyleSheetID(range));
}

SVElement* SVSPText::GetParagraphElementAt(int offset) const
{
    // The element is found by the paragraph style alone, which the paragraph's format gives.
    return GetElementList().FindElement(SVStyleSheetID(0, GetParagraphStyleIDAt(offset), true));
}

// Returns a copy, or the default element where the style has none, so changing the result does not
// change the script's element list.
SVElement SVSPText::GetElementAt(const SVRangeSpec& range) const
{
    const SVElement* element = GetElementPtrAt(range);
    return element ? *element : SVElement::GetDefault();
}

int SVSPText::GetElementTypeAt(const SVRangeSpec& range) const
{
    // A range without an element answers 0, and so does GetEffectiveElementTypeAt.
    const SVElement* element = GetElementPtrAt(range);
    return element ? element->GetClassType() : 0;
}

int SVSPText::GetEffectiveElementTypeAt(const SVRangeSpec& range) const
{
    const SVElement* element = GetElementPtrAt(range);
    return element ? element->GetEffectiveClassType() : 0;
}

void SVSPText::ApplyElementByType(int type, const SVRangeSpec& range, bool silent, bool keepBreakChars)
{
    const SVElement* element = GetElementList().FindElement(static_cast<SVElement::ClassType>(type));
    mOwner->ApplyElement(element, range, silent, keepBreakChars, false, false);
}

void SVSPText::WillScroll()
{
    if (mCommandDelegate)
        mCommandDelegate->ResetRememberedPair();
}

void SVSPText::CloseDDsInEdit()
{
    CloseDDsInEdit(true, false);
}

// A second view asks the text it is linked under, so both views answer from the root's locked
// pages. InsertDelete moves page starts in the root only, which leaves the second view's own
// manager out of date.
SVLockedPageMgr& SVSPText::GetLockedPageMgr() const
{
    return mLinkedUnder ? mLinkedUnder->GetLockedPageMgr() : *mLockedPageMgr;
}

bool SVSPText::HasLockedPages() const
{
    return GetLockedPageMgr().HasLockedPages();
}

// Takes the higher of two levels: that of the revision marks on the text and that of the tracked
// deletions. Deleted characters are gone and carry no mark, so the deletions have to be asked
// separately.
int SVSPText::GetRevisionLevelInRange(const SVGenericRange<int>& range) const
{
    int level = mRevisionMgr->GetHighestRevisionIndexInRange(const_cast<SVSPText&>(*this), range);
    if (const SVDeletionMgr* deletions = mOwner->GetDeletionMgr())
        level = std::max(level, deletions->GetLastDeletion(*mRevisionMgr, range));
    return level;
}

int SVSPText::GetRevisionID(int listIndex) const
{
    return mRevisionMgr->GetRevisionID(listIndex);
}

int SVSPText::GetRevisionIndexOfID(int id) const
{
    return mRevisionMgr->IndexOfRevisionID(id);
}

// A page counts as inserted when its label starts with digits and goes on with something else: 12A
// is one, while 12 and A12 are not. Without locked pages the answer is false.
bool SVSPText::IsInsertedPage(int pageIndex) const
{
    if (!HasLockedPages())
        return false;
    const std::string label = GetPageLabel(pageIndex, 0);
    std::size_t digits = 0;
    while (digits < label.size() && label[digits] >= '0' && label[digits] <= '9')
        ++digits;
    return digits > 0 && digits < label.size();
}

void SVSPText::PopRescanDDInEditRange()
{
    // The bottom entry stays, so the stack always has a current value even after one pop too many.
    if (mRescan.size() > 1)
        mRescan.pop_back();
}

void SVSPText::PopCloseDDsInEditAllowed()
{
    // Here too the last entry is kept as the standing value.
    if (mCloseAllowed.size() > 1)
        mCloseAllowed.pop_back();
}

int SVSPText::GetPageIndex(const std::string& label) const
{
    if (HasLockedPages()) {
        // Only a label that a page carries names a page: -1 otherwise, as without locked pages
        // (the manager's search answers the nearest page, and the page count would name a page
        // past the last).
        const int start = GetLockedPageMgr().FindPageByLabel(label);
        if (start < 0)
            return -1;
        // The label is read back from the page found, since the page at that start may carry a
        // different one.
        const int index = GetPageIndexAt(SVPositionSpec(start), 0);
        return GetPageLabel(index, 0) == label ? index : -1;
    }
    // The label is a number and nothing else; a number followed by text (an inserted page such as
    // "12A") names no plain page.
    const char* first = label.data();
    const char* last = label.data() + label.size();
    // from_chars skips no blanks itself, so leading ones are passed over here; trailing ones make
    // the label fail.
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // An empty label and a number too large for 64 bits both come back as errors, and 12A stops at
    // the A, short of the end.
    if (error != std::errc() || end != last)
        return -1;
    // With a starting page of 0, label 5 gives index 4. Label 0 would give -1 and is held at 0,
    // the first page.
    const std::int64_t index = std::max<std::int64_t>(0, number - GetHeaderMgr().GetStartingPage() - 1);
    // The index is capped before it is narrowed to int; a huge number would otherwise wrap round
    // and might name an existing page.
    if (!HasPage(static_cast<int>(std::min<std::int64_t>(index, INT32_MAX))))
        return -1;
    return static_cast<int>(index);
}

SVListItem* SVSPText::FindListItem(const SVUUID& id) const
{
    return mOwner->FindBoardListItem(id);
}

const SVElement* SVSPText::GetParagraphElement(int offset) const
{
    return GetElementPtrAt(SVRangeSpec(offset));
}

int SVSPText::GetCastListSortOption() const
{
    return mOwner->GetCastListSortOption();
}

void SVSPText::Notify(const SVNotification& notification)
{
    const std::string& name = notification.GetName();
    if (name == kSelectionChanged) {
        AnnounceSelection();
    } else if (name == kScriptChanged) {
        mScriptChanged = true;
        mNeedsRedisplay = true;
        InvalidateRect(GetCharRect(GetPageRect()));
        CalculateStructureRuns();
    } else if (name == kThemeChanged) {
        ApplyColors();
    }
}

void SVSPText::AnnounceSelection()
{
    const SVGenericRange<int> selection = GetSelectionRange();
    sv::sptext::SelectionToken token(this, "SelectionChanged", true, selection);
    // When the token is refused the whole step is dropped: the delegate is not told and no dual
    // dialogue is closed.
    if (!token.TryAcquire())
        return;
    if (mCommandDelegate)
        mCommandDelegate->SelectionChanged(this);
    // Comes after the delegate's notice, which therefore still finds the dual dialogue in edit as
    // it was.
    CloseDDsInEdit(false, false);
}

void SVSPText::SetActive(bool active)
{
    // The base switches first, so the delegate is called when the text has already changed state.
    SVMultiPageText::SetActive(active);
    if (!mCommandDelegate)
        return;
    if (active)
        mCommandDelegate->TextActivated(this);
    else
        mCommandDelegate->TextDeactivated(this);
}

void SVSPText::Idle()
{
    SVMultiPageText::Idle();
    // Only acquired, so that a collaboration delegate learns the selection.
    const SVGenericRange<int> selection = GetSelectionRange();
    sv::sptext::SelectionToken token(this, "SelectionChanged", true, selection);
    token.TryAcquire();
}

void SVSPText::Draw(SVGraphics& graphics)
{
    // Each pass finds the caret's line afresh: the line hook sets the box again when it draws it.
    if (mCommandDelegate)
        mCommandDelegate->SetCaretLineBox({0, 0, 0, 0});
    SVMultiPageText::Draw(graphics);
    // Drawn after the base pass, so the link scope lies on top of the text.
    if (mLinkScopeDrawer)
        mLinkScopeDrawer(graphics, GetVisibleRect());
}

// ---- insertion and deletion ----

void SVSPText::OffsetsShifted(int offset, int amount, int extra)
{
    if (!mLinkedUnder) {
        // The text emptied, or a selection reaching the text's end: the next edit consults a
        // fresh delegate whose run test takes only free runs wholly inside the range. The text
        // keeps it until the next edit (the text itself holds a delegate weakly only).
        const bool emptied = amount < 0 && GetTextSize() == 0;
        mTextDelegate.reset();
        if (emptied || GetSelectionRange().flag) {
            mTextDelegate = std::make_shared<SVGalleyTextDelegate>(
                nullptr,
                [](const SVAbstractParagraphRun& run, int, const SVGenericRange<int>& range) {
                    // For the range 10 to 20, a free run from 12 to 20 passes and one from 8 to 15
                    // does not, as it starts outside. A run whose state flag is set fails wherever
                    // it lies.
                    const SVGenericRange<int>& own = run.GetRange();
                    return !run.GetStateFlag() && own.start >= range.start && own.end <= range.end;
                },
                nullptr);
            SetDelegate(mTextDelegate);
        }
    }
    ScheduleOutlineUpdates(offset);
    // A second view repeats the root text's edits: the script hears of each edit once.
    if (!mLinkedUnder)
        mOwner->TextWillShift(offset, amount);
    SVMultiPageText::OffsetsShifted(offset, amount, extra);
}

// Moves each record that is kept by offset along with an edit: a positive amount is an insertion
// at the offset, a negative one a removal. A record left out here would point at the wrong
// characters after the edit.
void SVSPText::InsertDelete(int offset, int amount)
{
    if (amount == 0)
        return;
    NoteInsertionForIdentities(offset, amount);
    // The locked pages and the tracked deletions are the script's, moved by the root text only.
    if (!mLinkedUnder)
        mLockedPageMgr->ShiftPageStarts(amount, offset);
    // Null for a second view, which skips both the shift and the recording of a new deletion
    // below.
    SVDeletionMgr* deletions = mLinkedUnder ? nullptr : mOwner->GetDeletionMgr();
    if (deletions)
        deletions->ShiftDeletions(amount, offset);
    if (mNoteHooks)
        mNoteHooks->TextShifted(offset, amount);
    // Done before the delegate hears of the edit, so that it finds the range of the dual dialogue
    // already moved.
    UpdateDDInEditRange(offset, amount);
    if (mCommandDelegate)
        mCommandDelegate->TextChanged(this, offset, amount);
    if (mRevisionMgr->GetRevisionMode()) {
        // Recorded after the earlier deletions were shifted; the other way round, the new one
        // would be moved by its own edit.
        if (amount < 0 && deletions)
            deletions->AddDeletion(mRevisionMgr->GetActiveRevision().GetID(), offset);
        // Compares the marks at two places: 5 characters inserted at 100 compare 100 with 105, and
        // 5 removed there compare 100 with 95, held at 0 near the start. The pending flag lets a
        // burst of edits share one timer, until DoTimeTask clears it.
        if (RevisionMarksDiffer(offset, std::max(offset + amount, 0)) && !mRevisionRedrawPending) {
            mRevisionRedrawPending = true;
            const auto due = SVMonotonicClock::GetNow() + std::chrono::microseconds(kRevisionRedrawDelayMicroseconds);
            SVTimeHandler::SetTime(this, SVHeaderFooterTimeHandler::TicksAtOrAfter(due));
        }
    }
    mFirstBreakOffset = -1;
}

// Compares the user field of the style run at each of the two offsets. An empty text has the mark
// 0 everywhere, so nothing differs in it.
bool SVSPText::RevisionMarksDiffer(int a, int b) const
{
    const auto markAt = [this](int offset) -> int {
        const int size = GetTextSize();
        if (size == 0)
            return 0;
        // An offset at or past the end reads the last character: in a text of 50 characters,
        // offset 50 looks at character 49.
        const int at = std::clamp(offset, 0, size - 1);
        SVStyleWalker walker(const_cast<SVSPText&>(*this), SVRangeSpec(at, at + 1));
        const SVStyleRun* run = walker.Next();
        return run ? run->GetUserField() : 0;
    };
    return markAt(a) != markAt(b);
}

SVSPText::DualDialogueInEdit SVSPText::GetDualDialogueInEdit() const
{
    if (!HasDDInEdit())
        return DualDialogueInEdit{};
    return mDDInEdit;
}

void SVSPText::SetDualDialogueInEdit(const SVGenericRange<int>& range)
{
    DualDialogueInEdit record;
    record.range = range;
    record.flag = range.flag;
    record.state = 0;
    record.owner = this;
    SetDDInEdit(record);
}

// With an offset, answers whether it lies in the dual dialogue in edit, both ends included, and
// moves it to the start. For the range 40 to 60, offset 60 becomes 40, while 61 gives false and
// stays unchanged. Null only asks whether there is one.
bool SVSPText::IsDualDialogueInEdit(int* offset) const
{
    if (!HasDDInEdit() || mDDInEdit.range.start >= mDDInEdit.range.end)
        return false;
    if (!offset)
        return true;
    if (*offset < mDDInEdit.range.start || *offset > mDDInEdit.range.end)
        return false;
    *offset = mDDInEdit.range.start;
    return true;
}

// Chooses the engine's line hook by where the dual dialogue in edit now stands. Needs a current
// range, so it is called after the range has been updated.
void SVSPText::ReinstallLineAdjuster()
{
    if (!HasDDInEdit() || !GetGalleyRef())
        return;
    const int start = mDDInEdit.range.start;
    const int page = GetPageIndexAt(SVPositionSpec(start), 0);
    if (page < 0 || !HasPage(page))
        return;
    // Only a dual dialogue that is the very first thing on its page takes the multi-page hook;
    // anywhere else the plain text hook serves.
    const bool startsPage = GetRange(SVPageRangeSpec(page)).start == start;
    gal_hook_table hooks{};
    // The whole table is read first and one entry replaced, so the engine's other hooks stay as
    // they are.
    gal_get_hooks(GetGalleyRef(), &hooks);
    const gal_adjust_line_hook wanted =
        startsPage ? &SVMultiPageHooks::DualDialogueLineAdjuster : &SVGalleyTextHooks::LineAdjuster;
    if (hooks.adjust_line == wanted)
        return;
    hooks.adjust_line = wanted;
    gal_set_hooks(GetGalleyRef(), &hooks, false);
}

// Keeps the range of the dual dialogue in edit right after an edit of delta characters at
// position. An edit before it moves it, one behind it leaves it alone, and a removal that covers
// it drops it. An edit that touches it either shifts the range or, when rescanning is on, has the
// speaker blocks searched again.
void SVSPText::UpdateDDInEditRange(int position, int delta)
{
    if (!HasDDInEdit())
        return;
    const int a = mDDInEdit.range.start;
    const int b = mDDInEdit.range.end;
    const int length = delta < 0 ? -delta : delta;
    // For the range 40 to 60, inserting 5 at 30 gives 45 to 65 and removing 5 there gives 35 to
    // 55. Inserting 5 at 36 reaches 41, so it goes on to the cases below.
    if (position + length < a) {
        // Before the range: both ends move.
        mDDInEdit.range.start += delta;
        mDDInEdit.range.end += delta;
        return;
    }
    // An edit exactly at the end still counts as touching the range: position 60 goes on, 61 does
    // not.
    if (position > b)
        return;
    // For the range 40 to 60, removing 30 characters at 35 reaches 65 and so covers both ends.
    if (delta < 0 && position <= a && position + length >= b) {
        // The removal took the whole range.
        mDDInEdit = DualDialogueInEdit{};
        return;
    }
    if (!IsRescanDDInEditRange()) {
        mDDInEdit.range = SVSPTextCommandDelegate::ShiftRange(mDDInEdit.range, position, delta);
        return;
    }
    // The change touches the range: the two speaker blocks are searched again from where it now
    // starts.
    const int start = a < position ? a : (delta < 0 ? position : a + delta);
    const SpeakerBlocks blocks = FindSpeakerBlocks(start);
    // A dual dialogue needs two speakers; when either block is gone, the record is cleared.
    if (!blocks.hasFirst || !blocks.hasSecond) {
        mDDInEdit = DualDialogueInEdit{};
        return;
    }
    int end = blocks.second.end;
    // The last character of the second block is left out, so a block ending at 61 gives an end of
    // 60. An empty block, or one that ends with the text, keeps its end.
    if (!blocks.secondEmpty && end < GetTextSize())
        end -= 1;
    mDDInEdit.range = SVGenericRange<int>(blocks.first.start, end, false);
    mDDInEdit.flag = false;
    // The new start may have come to the top of a page or left it, which decides the line hook.
    ReinstallLineAdjuster();
}

// Closes the dual dialogues in edit under another caret exit mode and then restores the delegate's
// former mode. Without a delegate there is no mode to set, and they are simply closed.
int SVSPText::CloseDDsInEditWithMode(std::uint8_t mode)
{
    SVSPTextCommandDelegate* delegate = GetCommandDelegate();
    if (!delegate)
        return CloseDDsInEdit(false, false);
    const std::uint8_t saved = delegate->SetCaretExitMode(mode);
    // The destructor runs after CloseDDsInEdit has returned and also when it throws, so the
    // temporary mode cannot stick.
    struct Restore {
        SVSPTextCommandDelegate* delegate;
        std::uint8_t mode;
        ~Restore() { delegate->SetCaretExitMode(mode); }
    } restore{delegate, saved};
    return CloseDDsInEdit(false, false);
}

bool SVSPText::IsDualDialogueAt(int offset, bool alsoBefore) const
{
    if (GetEmbeddedRef(offset).GetKind() == kEmbeddedDualDialogue)
        return true;
    if (!alsoBefore)
        return false;
    // A dual dialogue takes two characters, so one that ends at the offset starts two before it:
    // offset 12 also finds the object at 10. Offsets up to 2 look at 0 and not at a negative
    // place.
    const int before = offset <= 2 ? 0 : offset - 2;
    return GetEmbeddedRef(before).GetKind() == kEmbeddedDualDialogue;
}

bool SVSPText::CanEditDualDialogueAt(int offset)
{
    // Without a delegate editing is allowed, whereas AcquireToken refuses in the same case.
    return !mCommandDelegate || mCommandDelegate->CanEditDualDialogueAt(this, offset);
}

void SVSPText::SetExpandedDualDialogues(std::vector<SVDualDialogueObject> objects)
{
    mDDExpansion.objects = std::move(objects);
    // One fresh mark for each object, so the two vectors keep the same length and an index fits
    // both.
    mDDExpansion.marks.assign(mDDExpansion.objects.size(), DualDialogueMarks());
    mDDExpansion.outstanding = !mDDExpansion.objects.empty();
    mDDExpansion.suspendedTracker = false;
}

int SVSPText::DeleteText(const SVRangeSpec& range, short writer)
{
    // Resolved once, so the range the token is asked for is exactly the range that gets deleted.
    const SVGenericRange<int> resolved = GetRange(range);
    sv::sptext::RangeToken token(this, "DeleteText", true, resolved);
    // 0 is the answer when the token is refused, and the text is then untouched.
    if (!token.TryAcquire())
        return 0;
    // Without a writer the base credits a tracked deletion to the current writer.
    return SVMultiPageText::DeleteText(SVRangeSpec(resolved.start, resolved.end), writer);
}

// Records where a paste goes before the text changes. The snapshot methods below compare these
// saved offsets with one another, not with the text as it stands later.
void SVSPText::TakePasteSnapshot()
{
    auto snapshot = std::make_unique<PasteSnapshot>();
    const SVGenericRange<int> selection = GetSelectionRange();
    // A selection made backwards can have its start behind its end; the snapshot stores the
    // smaller offset first.
    snapshot->selection = SVGenericRange<int>(std::min(selection.start, selection.end),
                                              std::max(selection.start, selection.end), selection.flag);
    // The paragraph is that of the selection's start, even when the selection runs on into further
    // paragraphs.
    snapshot->paragraph = GetRange(SVParagraphRangeSpec(0, SVRangeSpec(snapshot->selection.start)));
    snapshot->elementType = GetElementTypeAt(SVRangeSpec(snapshot->selection.start));
    mPasteSnapshot = std::move(snapshot);
}

SVGenericRange<int> SVSPText::GetSnapshotParagraphRange() const
{
    return mPasteSnapshot ? mPasteSnapshot->paragraph : SVGenericRange<int>(kUnsetRangeStart, 0, false);
}

SVGenericRange<int> SVSPText::GetSnapshotSelectionRange() const
{
    return mPasteSnapshot ? mPasteSnapshot->selection : SVGenericRange<int>(kUnsetRangeStart, 0, false);
}

// With the saved paragraph 100 to 140, a selection from 100 to 110 answers true here and false in
// SnapshotEndsAtParagraphEnd. Without a snapshot, this and the two tests below answer false.
bool SVSPText::SnapshotStartsAtParagraphStart() const
{
    return mPasteSnapshot && mPasteSnapshot->selection.start == mPasteSnapshot->paragraph.start;
}

bool SVSPText::SnapshotEndsAtParagraphEnd() const
{
    return mPasteSnapshot && mPasteSnapshot->selection.end == mPasteSnapshot->paragraph.end;
}

// With the paragraph 100 to 140, a selection from 110 to 120 answers true and one from 100 to 120
// false.
bool SVSPText::SnapshotIsInsideParagraph() const
{
    return mPasteSnapshot && mPasteSnapshot->selection.start != mPasteSnapshot->paragraph.start &&
           mPasteSnapshot->selection.end != mPasteSnapshot->paragraph.end;
}

// ---- change notices and timers ----

void SVSPText::ChangeNotice(int kind, bool flag)
{
    // Tests the bits 1 and 4, so kinds such as 1, 4 and 5 start the timer.
    if ((kind & 5) != 0)
        mHeaderFooterTimer->Start();
    SVMultiPageText::ChangeNotice(kind, flag);
    if ((kind & 1) != 0)
        GiveInsertedParagraphsIdentities();
    // Here the kind must be exactly 1: kind 5 starts the timer and gives identities above, but
    // goes no further. Applying an element can bring a new notice back into this method, and
    // mApplyingEndElement ends that second call before it applies the element again.
    if (kind != 1 || mApplyingEndElement || mLinkedUnder || GetElementList().IsEmpty())
        return;
    // The element of the last paragraph, as GetElementPtrAt at the end finds it: elements are
    // found by their paragraph sheet alone. (The largest offset, clamped into the text, is its
    // end.)
    if (GetElementList().FindElement(SVStyleSheetID(0, GetParagraphStyleIDAt(INT_MAX), true)))
        return;
    const SVRangeSpec end(GetTextSize());
    // The last paragraph lost its element (its style matches none): it becomes General.
    mApplyingEndElement = true;
    // The flag has to be cleared on a failure as well; left set, it would switch this repair off
    // for the rest of the text's life.
    try {
        ApplyElementByType(SVElement::kGeneral, end, false, true);
    } catch (...) {
        mApplyingEndElement = false;
        throw;
    }
    mApplyingEndElement = false;
}

void SVSPText::RefreshPendingHeaderFooterTimes()
{
    // The time fields are drawn from the clock each time a header or footer is drawn: the pending
    // pages are redrawn.
    if (mPendingHeaderPage < 0 && mPendingFooterPage < 0)
        return;
    mPendingHeaderPage = -1;
    mPendingFooterPage = -1;
    // -1 drops the remembered height, so GetMoreContinuedLineHeight measures the marks again at
    // its next call.
    mMoreContinuedLineHeight = -1;
    InvalidateView();
}

// The delayed redraw that InsertDelete asked for. Clearing the flag lets the next edit with
// differing marks set the timer again.
void SVSPText::DoTimeTask()
{
    mRevisionRedrawPending = false;
    InvalidateView();
}

// ---- scale ----

int SVSPText::GetScale() const
{
    return SPTextRoundScale(GetEngineScale() * kPointsPerInch / kScreenUnitsPerInch);
}

// Takes thousandths of the shown scale, where 1000 is full size, and gives the engine 96 / 72 of
// it: 1500 becomes 2000. An unchanged scale returns early and redraws nothing.
void SVSPText::SetScale(int thousandths)
{
    if (thousandths == GetScale())
        return;
    // Always 1333, whatever scale is asked for; the argument reaches only the text's own engine
    // scale.
    GetHeaderMgr().SetScale(SPTextRoundScale(1000.0 * kScreenUnitsPerInch / kPointsPerInch));
    SetEngineScale(SPTextRoundScale(thousandths * kScreenUnitsPerInch / kPointsPerInch));
    // The revision drawing looks its revision up again.
    mRevisionCaches[2] = -1;
    InvalidateView();
}

int SVSPText::GetEngineScale() const
{
    return SVMultiPageText::GetScale();
}

void SVSPText::SetEngineScale(int thousandths)
{
    SVMultiPageText::SetScale(thousandths);
}

// ---- page geometry with MORE and CONT'D ----

int SVSPText::GetMoreContinuedLineHeight() const
{
    // Measured once and then kept, with a negative value meaning not yet measured. When there are
    // no settings, 0 is returned without being kept, so settings that arrive later still get
    // measured.
    if (mMoreContinuedLineHeight >= 0)
        return mMoreContinuedLineHeight;
    const SVMoreContinued* settings = GetMoreContinued();
    if (!settings)
        return 0;
    // Measured by the text engine in a scratch text of the marks' font: the height of its one
    // line, not the text's bounds, which stand taller than one line.
    SVGalleyText scratch;
    scratch.SetText("(MORE)", sv::textinterface::range::DOCUMENT, false, false);
    scratch.SetFontDesc(SVFontDesc(settings->GetFont()), sv::textinterface::range::DOCUMENT, false);
    // Held at 0 or more, since a negative height would read as not yet measured.
    mMoreContinuedLineHeight = std::max(0, scratch.GetLineRect(SVPositionSpec(0)).height);
    return mMoreContinuedLineHeight;
}

// Splits the room at the top and bottom into the header or footer and one extra line for the
// marks. A hidden header or footer counts as 0, and the extra lines exist only in a paginated text
// outside speed view.
SVSPText::HeaderFooterExtents SVSPText::GetHeaderFooterExtents() const
{
    HeaderFooterExtents extents;
    const auto [header, footer] = GetHeaderFooterHeights();
    extents.header = IsHeaderShown() ? header : 0;
    extents.footer = IsFooterShown() ? footer : 0;
    const SVMoreContinued* settings = GetMoreContinued();
    if (!settings || !IsPaginated() || IsSpeedView())
        return extents;
    const bool top = settings->GetFlag(SVMoreContinued::kDialogueTop) || settings->GetFlag(SVMoreContinued::kSceneTop);
    const bool bottom =
        settings->GetFlag(SVMoreContinued::kDialogueBottom) || settings->GetFlag(SVMoreContinued::kSceneBottom);
    // The line is measured only when some mark is switched on. With marks at the bottom only and a
    // line of 12, the extras are 0 and 12.
    if (top || bottom) {
        const int line = GetMoreContinuedLineHeight();
        extents.topExtra = top ? line : 0;
        extents.bottomExtra = bottom ? line : 0;
    }
    return extents;
}

int SVSPText::GetTopMarginExtent() const
{
    const HeaderFooterExtents extents = GetHeaderFooterExtents();
    // The set margin holds until the header needs more: with a margin of 72, a header of 30, an
    // extra line of 12 and a header margin of 36, the result is 78.
    return std::max(GetTopMargin(), extents.header + extents.topExtra + GetHeaderMargin());
}

int SVSPText::GetBottomMarginExtent() const
{
    const HeaderFooterExtents extents = GetHeaderFooterExtents();
    return std::max(GetBottomMargin(), extents.footer + extents.bottomExtra + GetFooterMargin());
}

// Gives top and bottom from one reading of the extents. The sums repeat those of
// GetTopMarginExtent and GetBottomMarginExtent and have to be changed together with them.
std::pair<int, int> SVSPText::GetMarginExtents() const
{
    const HeaderFooterExtents extents = GetHeaderFooterExtents();
    return {std::max(GetTopMargin(), extents.header + extents.topExtra + GetHeaderMargin()),
            std::max(GetBottomMargin(), extents.footer + extents.bottomExtra + GetFooterMargin())};
}

bool SVSPText::ShouldPrintColoredText() const
{
    bool colored = false;
    SVPreferences().GetBool(kSPTextPrintColoredText, colored);
    return colored;
}

// ---- the linked second view ----

void SVSPText::CreateLinkedText()
{
    auto linked = std::make_shared<SVSPText>(mOwner, 0);
    linked->SetTopMargin(GetStoredTopMargin());
    linked->SetBottomMargin(GetStoredBottomMargin());
    linked->SetHeaderMargin(GetStoredHeaderMargin());
    linked->SetFooterMargin(GetStoredFooterMargin());
    // Linking brings the other header manager level (texts and settings); the link is not kept.
    GetHeaderMgr().SetLinkedManager(&linked->GetHeaderMgr());
    GetHeaderMgr().SetLinkedManager(nullptr);
    linked->ApplyElements(GetElementList());
    // From here on the second view uses this text's locked pages and leaves page starts, tracked
    // deletions and edit notices to it.
    linked->SetLinkedUnder(this);
    SetLinkedText(linked);
    linked->SetPageRect(ComputePageRect());
}

// Replaces the second view's content with this text's by writing it to memory and reading it back
// there. Does nothing when there is no second view.
void SVSPText::SyncLinkedText()
{
    auto* linked = dynamic_cast<SVSPText*>(GetLinkedText().get());
    if (!linked)
        return;
    SVMemObject bytes(0, 256);
    {
        // The output stream ends with its block, before the bytes are read.
        SVOStream out(bytes);
        Write(out);
    }
    SVIStream in(bytes);
    linked->Read(in);
    mRevisionMgr->SetLinkedManager(linked->mRevisionMgr.get());
    linked->SetLinkedUnder(this);
    // Margins and page rectangle are set after the read, so this text's present values win over
    // whatever the read has put there.
    linked->SetTopMargin(GetStoredTopMargin());
    linked->SetBottomMargin(GetStoredBottomMargin());
    linked->SetHeaderMargin(GetStoredHeaderMargin());
    linked->SetFooterMargin(GetStoredFooterMargin());
    linked->SetPageRect(ComputePageRect());
}

void SVSPText::UnlinkText()
{
    // The links are undone while the second view still exists; the base lets go of it only
    // afterwards.
    if (auto* linked = dynamic_cast<SVSPText*>(GetLinkedText().get())) {
        if (linked->mLinkedUnder == this)
            linked->SetLinkedUnder(nullptr);
        mRevisionMgr->SetLinkedManager(nullptr);
        GetHeaderMgr().SetLinkedManager(nullptr);
    }
    SVMultiPageText::ReleaseLinkedText();
}

std::unique_ptr<SVSPLinkObserver> SVSPText::MakeLinkObserver(SVSPParagraphRun& run, const SVUUID& itemID)
{
    return mOwner->MakeLinkObserver(run, itemID);
}
