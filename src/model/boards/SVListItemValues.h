#pragma once

#include "core/services/attributes/SVAttributeValue.h"

#include <memory>
#include <string>

class SVListItem;
class SVSPScrapText;

// The value holders of the list items' two object attributes:
//   shared_ptr<SVSPScrapText>  "Content": a new script scrap holding a new text in Arial 12; its
//                              text form is the plain text of the scrap's text, and reading a
//                              text form changes nothing. Built in model/scrap, where the scrap
//                              is known.
//   shared_ptr<SVListItem>     "Principal": empty; no text form: ToString and FromString throw
//                              std::domain_error "NOT IMPLEMENTED". Built here.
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
