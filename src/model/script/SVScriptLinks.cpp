/*
 * Ties paragraph runs to the list items of boards. The functions at the top remove, test and walk
 * the links a run holds, going through the text's paragraph data manager and doing nothing when
 * there is none. MakeLinkObserver builds a FromListItemSyncObserver for an item linked to another
 * script's text; its records listen to the item's attribute values and, on a change, look up the
 * paragraph again and either post a notification or repaint a line. FindSpeakerAt is a short form
 * of the search for the speaking character.
 */
#include "model/script/SVScriptLinks.h"

#include "core/graphics/SVPaintSurface.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVValueBase.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/boards/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <utility>
#include <vector>

namespace {

constexpr int kOutlineLevelLimit = 11;
constexpr char16_t kLinksParagraphReturn = 13;

SVSPParagraphDataMgr* LinksDataMgr(const SVScript& script)
{
    SVSPText* text = script.GetText();
    return text ? text->GetScriptParagraphDataMgr() : nullptr;
}

} // namespace

namespace SVScriptUtils {

// Removes every link of the run at the position, unless the text is itself linked under something.
// The shared pointer keeps the text alive while the removals run.
void UnlinkListItems(SVScript& script, int position, bool)
{
    const std::shared_ptr<SVSPText> text = script.GetSharedText();
    if (!text || text->GetLinkedUnder())
        return;
    SVSPParagraphDataMgr* manager = text->GetScriptParagraphDataMgr();
    SVSPParagraphRun* run = manager ? manager->FindRun(SVPositionSpec(position)) : nullptr;
    if (!run)
        return;
    // The removals change the link map: collect first, remove after the walk.
    std::vector<SVUUID> ids;
    for (const auto& [id, link] : run->GetLinks())
        ids.push_back(link.GetID());
    for (const SVUUID& id : ids)
        run->RemoveLink(id);
}

bool RunHasListItemLinks(const SVScript& script, int position)
{
    SVSPParagraphDataMgr* manager = LinksDataMgr(script);
    const SVSPParagraphRun* run = manager ? manager->FindRun(SVPositionSpec(position)) : nullptr;
    return run && !run->GetLinks().empty();
}

// Goes from the run at the position back to the start of the text and offers the visitor only
// items of a higher level than the last one it accepted. If it accepts all, levels 3, 2, 5, 11 met
// on the way back lead to calls for 3, 5 and 11, and the walk ends after that run because the
// limit is reached. A refused item leaves the level as it was.
void VisitOutlineAncestors(SVSPText& text, int position, const OutlineAncestorVisitor& visitor)
{
    SVSPParagraphDataMgr* manager = text.GetScriptParagraphDataMgr();
    if (!manager || !visitor)
        return;
    // [0, position] takes in a run that starts at the position (the manager's ranges leave their
    // end out), but not an empty run just after it.
    std::vector<SVSPParagraphRun*> runs = manager->GetRunsInRange(SVGenericRange<int>(0, position + 1));
    while (!runs.empty() && runs.back()->GetRange().start > position)
        runs.pop_back();
    int level = 1;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        for (auto& [id, link] : (*run)->GetLinks()) {
            SVListItem* item = link.Resolve();
            if (!item)
                continue;
            const SVAttributeValue<int>* levelValue = item->FindAttribute(sv::attributes::Level);
            if (!levelValue)
                continue;
            const int itemLevel = levelValue->GetValue();
            if (itemLevel > level && visitor(**run, itemLevel, kOutlineLevelLimit, *item))
                level = itemLevel;
        }
        if (level >= kOutlineLevelLimit)
            return;
    }
}

// An unknown style sheet counts as level 1, not 0; MakeLinkObserver relies on this to turn down
// everything up to 1.
int GetOutlineLevelOfStyleSheet(const SVScript& script, const SVStyleSheetID& id)
{
    const SVElement* element = script.GetElementList().FindElement(id);
    const SVParagraphSpec* spec = element ? element->GetParagraphSpec() : nullptr;
    return spec ? spec->GetOutlineLevel() : 1;
}

// Answers a range only when the structure is not empty and starts exactly at this paragraph; a
// position inside a larger structure that began earlier gives nullopt.
std::optional<SVGenericRange<int>> FindStructureRange(SVSPText& text, int position)
{
    const int start = SVParagraphRangeSpec::ParagraphAt(&text, position, 0).start;
    const SVGenericRange<int> range = text.GetRange(SVElementRangeSpec(start));
    if (range.IsEmpty() || range.start != start)
        return std::nullopt;
    return range;
}

// Null unless the link belongs to the item, still resolves, and the run starts a structure. The
// list then holds that one range.
std::unique_ptr<LinkScopeList> BuildLinkScopeList(const SVSPParagraphRun& run, SVSPText& text, const SVUUID& itemID,
                                                  const sv::link::SPLink<SVListItem>& link)
{
    const SVListItem* item = link.GetID() == itemID ? link.Resolve() : nullptr;
    if (!item)
        return nullptr;
    const std::optional<SVGenericRange<int>> range = FindStructureRange(text, run.GetRange().start);
    if (!range)
        return nullptr;
    return std::make_unique<LinkScopeList>(LinkScopeList{*range});
}

SVUUID GetOutlineItemId(const SVScript&, int, const SVElement*)
{
    return SVUUID::Nil();
}

// One observed attribute value of the item: registered while the record lives.
class FromListItemSyncObserver::Record : public SVAttributeValueChangeNotificationHandlerBase {
public:
    Record(const SVUUID& paragraph, std::weak_ptr<SVSPText> text, SVSubject* value, Callback callback)
        : mParagraph(paragraph), mText(std::move(text)), mCallback(std::move(callback))
    {
        Register(value);
    }
    ~Record() override { Unregister(); }
    // The registration belongs to this very object and is undone in its destructor, so it must not
    // be copied.
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    void Notify(const SVNotification& notification) override;

private:
    // The paragraph's identifier is kept rather than an offset, since edits made after
    // registration move offsets.
    SVUUID mParagraph;
    std::weak_ptr<SVSPText> mText;
    Callback mCallback;
};

// Finds the run whose paragraph carries the identifier by visiting the runs from the start of the
// text; returning false from the visitor ends the visit. If the text or the paragraph is gone, the
// change is ignored.
void FromListItemSyncObserver::Record::Notify(const SVNotification& notification)
{
    const std::shared_ptr<SVSPText> text = mText.lock();
    SVSPParagraphDataMgr* runs = text ? text->GetScriptParagraphDataMgr() : nullptr;
    if (!runs)
        return;
    SVGenericRange<int> range;
    bool found = false;
    runs->VisitRuns(SVGenericRange<int>(0, text->GetTextSize()), [&](SVSPParagraphRun& run) {
        const int start = run.GetRange().start;
        if (text->GetParagraphDesc(SVRangeSpec(start, start)).GetIdentifier() != mParagraph)
            return true;
        range = run.GetRange();
        found = true;
        return false;
    });
    if (!found)
        return;
    // The callback gets the range without its paragraph return: a run from 20 to 31 with the
    // return at 30 is passed as 20 to 30.
    if (!range.IsEmpty() && text->GetCharacter(range.end - 1) == kLinksParagraphReturn)
        --range.end;
    if (mCallback)
        mCallback(notification, *text, range);
    else
        text->GetPaintSurface().InvalidateRect(text->GetLineRect(SVPositionSpec(range.start)));
}

// Without a run, a living text with a script, or the item, no records are made and the observer
// stays idle. An attribute the item lacks is simply not observed.
FromListItemSyncObserver::FromListItemSyncObserver(const SVSPParagraphRun* run, std::weak_ptr<SVSPText> text,
                                                   const SVUUID& itemID)
{
    mRecords.max_load_factor(1.0f);
    const std::shared_ptr<SVSPText> locked = text.lock();
    SVListItem* item = run && locked && locked->GetScript() ? locked->FindListItem(itemID) : nullptr;
    if (!item)
        return;
    const int start = run->GetRange().start;
    const SVUUID paragraph = locked->GetParagraphDesc(SVRangeSpec(start, start)).GetIdentifier();
    if (SVAttributeValue<SVColor>* color = item->FindAttribute(sv::attributes::Color)) {
        SVSubject* script = locked->GetScript()->GetOwnerSubject();
        mRecords.emplace("Color", std::make_unique<Record>(paragraph, text, color,
                                                           [script](const SVNotification&, SVSPText&, const SVGenericRange<int>&) {
                                                               SVNotificationCenter::GetInstance().PostNotification(
                                                                   "Script Changed", script);
                                                           }));
    }
    // The empty callback makes Notify repaint the line at the paragraph's start, whereas a colour
    // change is announced for the whole script.
    if (SVAttributeValue<bool>* selected = item->FindAttribute(sv::attributes::IsSelected))
        mRecords.emplace("IsSelected", std::make_unique<Record>(paragraph, text, selected, Callback()));
}

// Defined here because destroying the records needs the complete Record type. Each record
// unregisters itself as it goes.
FromListItemSyncObserver::~FromListItemSyncObserver() = default;

} // namespace SVScriptUtils

// Gives an observer only when the item's linked text is alive and has a script, and the item's
// style has an outline level above 1 in this script; otherwise null. The observer watches for this
// script's text, not for the linked one.
std::unique_ptr<SVSPLinkObserver> SVScript::MakeLinkObserver(SVSPParagraphRun& run, const SVUUID& itemID)
{
    const std::shared_ptr<SVListItem> item = FindListItem(itemID);
    if (!item || !mText)
        return nullptr;
    const SVAttributeValue<std::weak_ptr<SVSPText>>* linked = item->FindAttribute(sv::attributes::LinkedContent);
    const std::shared_ptr<SVSPText> linkedText = linked ? linked->GetValue().lock() : nullptr;
    if (!linkedText || !linkedText->GetScript())
        return nullptr;
    const SVAttributeValue<int>* style = item->FindAttribute(sv::attributes::StyleID);
    if (!style || SVScriptUtils::GetOutlineLevelOfStyleSheet(*this, SVStyleSheetID(style->GetValue())) <= 1)
        return nullptr;
    return std::make_unique<SVScriptUtils::FromListItemSyncObserver>(&run, mText, itemID);
}

// Answers the start of the cue and its cleaned name. The crossed flags are dropped, so a cue
// before an action or a scene heading still counts as the speaker.
int SVScript::FindSpeakerAt(std::string& name, int position) const
{
    bool crossedAction = false;
    bool crossedSceneHeading = false;
    return FindSpeakingCharacter(name, SVPositionSpec(position), crossedAction, crossedSceneHeading, true);
}
