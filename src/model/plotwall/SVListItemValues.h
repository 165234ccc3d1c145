#pragma once

#include "core/services/attributes/SVAttributeValue.h"

#include <functional>
#include <memory>
#include <string>

class SVListItem;
class SVSPScrapText;

// The value holders of the list items' two object attributes, built here:
//   shared_ptr<SVSPScrapText>  "Content": the scrap text the installed content maker makes (the
//                              script-text layer installs the maker of an empty scrap text in
//                              Arial 12); null while none is installed
//   shared_ptr<SVListItem>     "Principal": empty
// Neither has a text form: ToString and FromString throw std::domain_error "NOT IMPLEMENTED".
template <>
SVAttributeValue<std::shared_ptr<SVSPScrapText>>::SVAttributeValue();
template <>
std::string SVAttributeValue<std::shared_ptr<SVSPScrapText>>::ToString() const;
template <>
void SVAttributeValue<std::shared_ptr<SVSPScrapText>>::FromString(const std::string& text);
template <>
SVAttributeValue<std::shared_ptr<SVListItem>>::SVAttributeValue();
template <>
std::string SVAttributeValue<std::shared_ptr<SVListItem>>::ToString() const;
template <>
void SVAttributeValue<std::shared_ptr<SVListItem>>::FromString(const std::string& text);

extern template class SVAttributeValue<std::shared_ptr<SVSPScrapText>>;
extern template class SVAttributeValue<std::shared_ptr<SVListItem>>;

namespace sv::attributes {

// Makes the default "Content" of a new list item.
using ContentMaker = std::function<std::shared_ptr<SVSPScrapText>()>;

// Installs the maker (an empty one removes it). Main thread, at start-up.
void SetContentMaker(ContentMaker maker);

} // namespace sv::attributes
