#pragma once

#include "model/boards/LinkBase.h"

#include <memory>

class SVListItem;
class SVSPParagraphDataOwner;

namespace sv::link {

// A link of a script paragraph to one list item of the script's boards: the item's id and the
// script text whose script owns the boards, held weakly.
template <class Item>
class SPLink : public LinkBase {
public:
    SPLink(const SVUUID& id, std::weak_ptr<SVSPParagraphDataOwner> text) : LinkBase(id), mText(std::move(text)) {}
    ~SPLink() override = default;
    SPLink(const SPLink&) = default;
    SPLink& operator=(const SPLink&) = default;

    // The linked item when the text still lives and belongs to a script; otherwise null.
    virtual Item* Resolve() const;

    const std::weak_ptr<SVSPParagraphDataOwner>& GetText() const { return mText; }

private:
    std::weak_ptr<SVSPParagraphDataOwner> mText;
};

template <>
SVListItem* SPLink<SVListItem>::Resolve() const;

extern template class SPLink<SVListItem>;

} // namespace sv::link
