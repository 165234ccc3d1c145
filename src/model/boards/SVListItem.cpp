/*
 * Holds the typed attributes of one list item and the display items made for it on boards, and
 * tells those boards when a value changes. A changed value goes through ValueDelegate to
 * ValueChanging, which registers the item as an observer on first need; the post then reaches
 * Notify, which sends one update message per linked board. GetAttribute and HasAttribute go
 * through ResolveOwner, so an item with a principal answers with the principal's values. Page
 * goals enter in eighths of a page and are stored in pages.
 */
#include "model/boards/SVListItem.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVValueBase.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/text/colors/SVColor.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayItemFactory.h"
#include "model/boards/SVItem.h"

#include <chrono>
#include <cmath>
#include <list>
#include <stdexcept>
#include <vector>

namespace {

// Eighths of a page per page.
constexpr unsigned kEighthsPerPage = 8;

// A page value as it may enter: finite and within the cap, else unset (-1).
// A goal or length in eighths of a page: valid up to kMaxPages pages.
double CheckedEighths(double value)
{
    // A finite negative value passes unchanged, so callers test for less than 0 and not for -1;
    // NaN and the infinities become -1.
    return std::isfinite(value) && value <= SVListItem::kMaxPages * kEighthsPerPage ? value : -1.0;
}

// The value rounded to the nearest eighth, halves up, as whole eighths: the integer quotient by 8
// plus the remainder in eighths.
double RoundedEighths(double value)
{
    static const float kSixteenth = 1.0F / static_cast<float>(kEighthsPerPage + kEighthsPerPage);
    // The cast cuts toward zero, so this rounds correctly only from 0 up, which the callers check
    // first. For 2.3: 2.3 + 0.0625 = 2.3625, times 8 is 18.9, cut to 18; 18 / 8 = 2 and 18 % 8 =
    // 2, giving 2.25.
    const auto eighths = static_cast<std::int32_t>((value + kSixteenth) * kEighthsPerPage);
    return static_cast<double>(eighths / static_cast<std::int32_t>(kEighthsPerPage))
           + static_cast<double>(eighths % static_cast<std::int32_t>(kEighthsPerPage)) / kEighthsPerPage;
}

std::int64_t NowNanoseconds()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 1000;
}

} // namespace

// Posts a change of one of the item's values as the default delegate does, after the item has
// made sure it hears the post when a board is to be told.
class SVListItem::ValueDelegate final : public SVValueBaseDelegate {
public:
    explicit ValueDelegate(SVListItem& item) : mItem(item) {}
    void ValueChanged(SVValueBase* value) override
    {
        mItem.ValueChanging();
        SVValueBaseDelegate::ValueChanged(value);
    }

private:
    SVListItem& mItem;
};

SVListItem::SVListItem(SVListItemType type, const SVUUID& id) : SVListItem(type, id, nullptr) {}

SVListItem::SVListItem(SVListItemType type, const SVUUID& id, std::shared_ptr<SVSPScrapText> content)
    : mType(type), mID(id), mCreationTime(NowNanoseconds()), mValueDelegate(std::make_shared<ValueDelegate>(*this))
{
    // The starting values go in before the delegates are set, so filling them does not call the
    // item's own delegate. The values are handed it as a weak pointer; mValueDelegate keeps it
    // alive.
    AddTypeAttributes(std::move(content));
    for (const auto& [key, value] : GetAttributes())
        value->SetDelegate(std::weak_ptr<SVValueBaseDelegate>(mValueDelegate));
}

SVListItem::SVListItem(SVListItemType type) : SVListItem(type, SVUUID::Generate()) {}

SVListItem::~SVListItem()
{
    // A holder someone else still keeps goes on posting its changes.
    for (const auto& [key, value] : GetAttributes())
        value->SetDelegate(SVValueBase::GetDefaultDelegate());
    // The center was given this as a plain pointer, so the registrations have to go before the
    // item does.
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

void SVListItem::AddContent(std::shared_ptr<SVSPScrapText> content)
{
    if (content)
        AddAttribute(sv::attributes::Content, std::move(content));
    else
        AddAttribute(sv::attributes::Content);
}

void SVListItem::AddTypeAttributes(std::shared_ptr<SVSPScrapText> content)
{
    namespace a = sv::attributes;
    // The keys go in in one order whatever the content, so the map's order is the same too.
    switch (mType) {
    case SVListItemType::Beat:
    case SVListItemType::StructurePoint:
        AddAttribute(a::Title);
        AddContent(std::move(content));
        AddAttributes(a::PageGoal, a::Color, a::StyleID, a::Paragraphs, a::Page, a::PageEnd, a::IsSelected,
                      a::PageString, a::LinkedContent, a::GoalLength, a::Level);
        Init(a::StyleID, 0);
        Init(a::Level, 1);
        break;
    case SVListItemType::Outline:
    case SVListItemType::Scene:
        AddAttributes(a::Color, a::SceneIndex, a::Title, a::Summary);
        AddContent(std::move(content));
        AddAttribute(a::Page);
        break;
    case SVListItemType::Proxy:
        AddAttribute(a::Principal);
        break;
    case SVListItemType::ScriptLocation:
        AddAttribute(a::PageGoal);
        break;
    case SVListItemType::PeerLink:
        AddAttributes(a::PeerLinks, a::Color, a::FrontCap, a::EndCap);
        Init(a::FrontCap, a::kCapNone);
        Init(a::EndCap, a::kCapNone);
        break;
    case SVListItemType::None:
    default:
        break;
    }
}

void SVListItem::ObserveValues()
{
    // Registration happens once, for the values present at that time. RemoveLinkedItem does not
    // undo it, even when the last board leaves.
    if (mObserving)
        return;
    mObserving = true;
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    for (const auto& [key, value] : GetAttributes())
        center.AddObserver(this, kAttributeValueChangeNotification, value.get());
}

void SVListItem::ValueChanging()
{
    // Without a board to tell, the item's Notify would do nothing.
    if (!mObserving && !mLinkedItems.empty())
        ObserveValues();
}

void SVListItem::SetID(const std::string& text)
{
    if (!SVUUID::FromString(text, mID))
        mID = SVUUID::Generate();
}

const SVListItem& SVListItem::ResolveOwner(const SVKeyBase& key) const
{
    // The Principal key is answered by the item itself; following the link would return the
    // principal's own principal instead.
    if (&key == &sv::attributes::Principal || key.GetName() == sv::attributes::Principal.GetName())
        return *this;
    const SVListItem* owner = this;
    // The cap ends the walk even if the links formed a ring; the item reached last then answers.
    for (int depth = 0; depth < kMaxPrincipalDepth; ++depth) {
        const auto* holder = owner->FindOwnAttribute(sv::attributes::Principal);
        if (!holder || !holder->value)
            break;
        owner = holder->value.get();
    }
    return *owner;
}

bool SVListItem::HasAttribute(const SVKeyBase& key) const
{
    return GetAttribute(key) != nullptr;
}

std::shared_ptr<SVValueBase> SVListItem::GetAttribute(const SVKeyBase& key) const
{
    return ResolveOwner(key).FindOwnAttributeByName(key.GetName());
}

std::shared_ptr<SVListItem> SVListItem::GetPrincipal() const
{
    const auto* holder = FindOwnAttribute(sv::attributes::Principal);
    return holder ? holder->value : nullptr;
}

bool SVListItem::SetPrincipal(const std::shared_ptr<SVListItem>& principal)
{
    auto* holder = FindOwnAttribute(sv::attributes::Principal);
    if (!holder)
        return false;
    // Walks up from the new principal before storing it. If A's principal is B, then
    // B.SetPrincipal(A) steps from A to B, meets this and is refused. A chain of more than
    // kMaxPrincipalDepth items is refused too, since ResolveOwner would stop short of its end.
    // Null skips the walk and clears the link.
    const SVListItem* step = principal.get();
    for (int depth = 0; step; ++depth) {
        if (step == this || depth >= kMaxPrincipalDepth)
            return false;
        const auto* next = step->FindOwnAttribute(sv::attributes::Principal);
        step = next ? next->value.get() : nullptr;
    }
    holder->SetValue(principal);
    return true;
}

void SVListItem::SetColor(const SVColor& color)
{
    Set(sv::attributes::Color, color);
}

void SVListItem::SetSubordinate(std::int32_t type, std::int32_t order, double number)
{
    mSubordinateTo = SVSubordinateTo(type, order, number);
}

// The argument and the result are in eighths of a page, the stored PageGoal in pages: 20.3 is
// rounded to 20.25, which is returned, and stored as 2.53125. A goal that is refused or negative
// clears the old one, and goalLength is then ignored.
double SVListItem::SetPageGoal(double pageGoal, const double* goalLength)
{
    pageGoal = CheckedEighths(pageGoal);
    if (pageGoal < 0.0) {
        ClearPageGoal();
        return -1.0;
    }
    const double rounded = RoundedEighths(pageGoal);
    mSubordinateTo = SVSubordinateTo(SVSubordinateTo::kPageGoal, 0, rounded);
    Set(sv::attributes::PageGoal, rounded / kEighthsPerPage);
    if (SVAttributeValue<double>* length = FindAttribute(sv::attributes::GoalLength)) {
        if (goalLength) {
            const double checked = CheckedEighths(*goalLength);
            length->SetValue(checked < 0.0 ? -1.0 : RoundedEighths(checked) / kEighthsPerPage);
        } else {
            length->SetValue(length->value);
        }
    }
    return rounded;
}

void SVListItem::ClearPageGoal()
{
    namespace a = sv::attributes;
    // A subordination of another type did not come from a page goal, so it is left alone.
    if (mSubordinateTo.GetType() == SVSubordinateTo::kPageGoal)
        mSubordinateTo = SVSubordinateTo();
    Set(a::PageGoal, -1.0);
    Set(a::GoalLength, 0.5);
    Set(a::Page, -1.0);
    Set(a::PageString, std::string());
    Set(a::Paragraphs, std::list<SVUUID>());
}

std::shared_ptr<SVItem> SVListItem::GetOrCreateLinkedItem(const SVUUID& boardID, SVItemType kind, SVDisplayBoard* board)
{
    // An item already linked is returned whatever kind is asked for; at most its board is changed.
    if (const auto found = mLinkedItems.find(boardID); found != mLinkedItems.end()) {
        if (board)
            found->second->SetBoard(board);
        return found->second;
    }
    SVDisplayItemFactory* factory = board ? board->GetItemFactory() : nullptr;
    std::shared_ptr<SVItem> item = factory ? factory->MakeItem(kind) : nullptr;
    // A non-null item proves that factory and board are non-null, which the unguarded uses below
    // rely on. The throw comes before anything is linked, so a failed call leaves the list item as
    // it was.
    if (!item)
        throw std::domain_error("DEPRECATED");
    mLinkedItems.emplace(boardID, item);
    // Shown during a post, the item may have to hear that very post (registrations made during
    // a post hear it at its end).
    if (!mObserving && SVNotificationCenter::GetInstance().IsDispatching())
        ObserveValues();
    // The list item shares ownership of the display item, which points back without a hold, so the
    // list item has to outlive any use of that pointer. It is set before FinishItem so that the
    // factory sees a connected item.
    item->SetListItem(this);
    item->SetBoard(board);
    factory->FinishItem(*item, *board);
    return item;
}

std::vector<SVUUID> SVListItem::GetLinkedIds() const
{
    std::vector<SVUUID> ids;
    ids.reserve(mLinkedItems.size());
    for (const auto& [id, item] : mLinkedItems)
        ids.push_back(id);
    return ids;
}

std::shared_ptr<SVItem> SVListItem::FindLinkedItem(const SVUUID& boardID) const
{
    const auto found = mLinkedItems.find(boardID);
    return found == mLinkedItems.end() ? nullptr : found->second;
}

void SVListItem::RemoveLinkedItem(const SVUUID& boardID)
{
    mLinkedItems.erase(boardID);
}

void SVListItem::Notify(const SVNotification&)
{
    // The boards are copied first: a board may add or drop items of this list item while it is
    // told.
    std::vector<SVUUID> boards;
    boards.reserve(mLinkedItems.size());
    for (const auto& [boardID, item] : mLinkedItems)
        boards.push_back(boardID);
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    // A board whose item is removed during the loop is still sent its message, and one added
    // meanwhile is not. The message is a local, valid only until Dispatch returns.
    for (const SVUUID& boardID : boards) {
        const SVDidUpdateItem message(mID, boardID);
        center.Dispatch(SVNotification(&message, nullptr));
    }
}
