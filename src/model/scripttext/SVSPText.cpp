#include "model/scripttext/SVSPText.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <list>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

constexpr char kScriptChanged[] = "Script Changed";

} // namespace

SVSPText::SVSPText(SVSPTextOwner* owner, std::uint64_t options)
    : SVMultiPageText(nullptr, static_cast<std::int64_t>(options), nullptr), mOwner(owner)
{
    if (!mOwner)
        throw std::invalid_argument("A script text is made for its script.");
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
    mLockedPageMgr = std::make_unique<SVLockedPageMgr>(*this);
    mLockedPageMgr->SetOwner(this);

    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, kScriptChanged, mOwner->GetOwnerSubject());
    centre.AddObserver(this, kScriptChanged, this);
}

SVSPText::~SVSPText()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
}

SVElementList& SVSPText::GetElementList() const
{
    return mOwner->GetElementList();
}

SVElement* SVSPText::GetElementPtrAt(const SVRangeSpec& range) const
{
    return GetElementList().FindElement(GetStyleSheetID(range));
}

SVElement SVSPText::GetElementAt(const SVRangeSpec& range) const
{
    const SVElement* element = GetElementPtrAt(range);
    return element ? *element : SVElement::GetDefault();
}

int SVSPText::GetElementTypeAt(const SVRangeSpec& range) const
{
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

void SVSPText::CloseDDsInEdit()
{
    // Opening a dual dialogue for editing in place comes with the dual-dialogue editing; until a
    // dual dialogue is in edit there is nothing to close.
    if (IsCloseDDsInEditAllowed() && HasDDInEdit())
        mDDInEdit = DualDialogueInEdit{};
}

SVLockedPageMgr& SVSPText::GetLockedPageMgr() const
{
    return mLinkedUnder ? mLinkedUnder->GetLockedPageMgr() : *mLockedPageMgr;
}

bool SVSPText::HasLockedPages() const
{
    return GetLockedPageMgr().HasLockedPages();
}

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

void SVSPText::PopCloseDDsInEditAllowed()
{
    if (mCloseAllowed.size() > 1)
        mCloseAllowed.pop_back();
}

int SVSPText::GetPageIndex(const std::string& label) const
{
    if (HasLockedPages()) {
        const int start = GetLockedPageMgr().FindPageByLabel(label);
        if (start < 0)
            return const_cast<SVSPText*>(this)->CountPages(0);
        return GetPageIndexAt(SVPositionSpec(start), 0);
    }
    // The label is a number and nothing else; a number followed by text (an inserted page such as
    // "12A") names no plain page.
    const char* first = label.data();
    const char* last = label.data() + label.size();
    while (first != last && (*first == ' ' || *first == '\t'))
        ++first;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    if (error != std::errc() || end != last)
        return -1;
    const std::int64_t index = std::max<std::int64_t>(0, number - GetHeaderMgr().GetStartingPage() - 1);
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
    if (notification.GetName() == kScriptChanged)
        mNeedsRedisplay = true;
}
