/*
 * Looks the list item up by id through the weakly held text on each call, so no item pointer is
 * stored.
 */
#include "model/runs/SVSPLink.h"

#include "model/runs/SVSPParagraphDataOwner.h"

namespace sv::link {

template <>
SVListItem* SPLink<SVListItem>::Resolve() const
{
    const std::shared_ptr<SVSPParagraphDataOwner> text = mText.lock();
    if (!text || !text->HasScript())
        return nullptr;
    return text->FindListItem(GetID());
}

template class SPLink<SVListItem>;

} // namespace sv::link
