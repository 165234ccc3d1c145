// Page goals of beats and structure points, through the Arcway, and the boards' ids.

#include "model/script/SVScript.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/SVListItem.h"
#include "model/boards/base/SVBoardTokens.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"

#include <list>
#include <memory>

namespace {

constexpr int kUndoPlaceOnPages = 1057;
constexpr double kEighthsPerPage = 8.0;

using PageGoalToken = SVSubscriberDelegateToken<SVDisplayBoard, const SVUUID&, const double&, const double&, const int&>;

} // namespace

double SVScript::SetListItemPageGoal(const SVUUID& itemID, const double* goalLength, const int* style, double page)
{
    const std::shared_ptr<SVDisplayBoard> arcway = GetBoard(0, 0);
    if (!arcway)
        return -1.0;
    const double length = goalLength ? *goalLength : kEighthsPerPage * 0.5;
    const SVElementList& elements = GetElementList();
    const SVElement* element = style ? elements.FindElement(SVStyleSheetID(*style)) : nullptr;
    if (!element)
        element = elements.GetOutlineElement();
    if (!element || !element->GetParagraphSpec())
        element = elements.GetDefaultElement();
    const SVParagraphSpec* spec = element ? element->GetParagraphSpec() : nullptr;
    const int chosen = spec ? spec->GetStyleSheetID().GetParagraphStyleID() : 0;
    PageGoalToken token(arcway.get(), "SetListItemPageGoal", sv::boards::kPublished, itemID, page, length, chosen);
    if (!token.TryAcquire())
        return -1.0;
    SVListStatus status = SVListStatus::NotFound;
    std::shared_ptr<SVListItem> item = Lists().GetListItemOfType(itemID, SVListItemType::Beat, status);
    if (!item)
        item = Lists().GetListItemOfType(itemID, SVListItemType::StructurePoint, status);
    if (!item)
        return -1.0;
    std::list<std::shared_ptr<SVListItem>> placed{item};
    arcway->NotifyUndoStep(kUndoPlaceOnPages, &placed);
    item->SetPageGoal(page, &length);
    if (SVAttributeValue<int>* held = item->FindAttribute(sv::attributes::StyleID))
        held->SetValue(chosen);
    if (spec)
        if (SVAttributeValue<int>* level = item->FindAttribute(sv::attributes::Level))
            level->SetValue(element->GetOutlineLevel());
    const double placedAt = item->GetSubordinateTo().GetType() == SVSubordinateTo::kPageGoal
                                ? item->GetSubordinateNumber()
                                : -1.0;
    if (placedAt > -1.0)
        PostBeatStatus(SVBeatAddedMessage(itemID));
    else
        PostBeatStatus(SVBeatRemovedMessage(itemID));
    return placedAt;
}

double SVScript::SetListItemPageGoal(const SVUUID& itemID, const double* goalLength, const SVElement* element,
                                     double page)
{
    if (!element)
        return SetListItemPageGoal(itemID, goalLength, static_cast<const int*>(nullptr), page);
    const SVParagraphSpec* spec = element->GetParagraphSpec();
    if (!spec)
        return -1.0;
    const int style = spec->GetStyleSheetID().GetParagraphStyleID();
    return SetListItemPageGoal(itemID, goalLength, &style, page);
}

double SVScript::GetListItemPage(const SVUUID& itemID) const
{
    double page = 0.0;
    for (const SVListItemType type : {SVListItemType::Beat, SVListItemType::StructurePoint}) {
        SVListStatus status = SVListStatus::NotFound;
        if (const std::shared_ptr<SVListItem> item = Lists().GetListItemOfType(itemID, type, status))
            page = item->GetSubordinateNumber();
    }
    return page;
}

bool SVScript::ReplaceBoardId(const std::shared_ptr<SVDisplayBoard>& board, const SVUUID& id)
{
    if (!board || id.is_nil())
        return false;
    if (board->GetSubscriberID() == id)
        return true;
    if (FindBoard(id) || GetList(id))
        return false;
    ReplaceListID(board->GetListType(), board->GetSubscriberID(), id);
    board->SetSubscriberID(id);
    return true;
}
