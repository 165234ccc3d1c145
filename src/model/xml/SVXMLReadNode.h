#pragma once

#include "model/xml/SVXMLNodeAccess.h"

#include <cstdint>
#include <string>
#include <string_view>

// Steps into the first child of the current node with the name, when there is one, for the
// scope's life. A missing child moves nothing, now or at the end of the scope.
class SVXMLReadNode : public SVXMLNodeAccess {
public:
    SVXMLReadNode(SVXML& xml, std::string_view name);

    bool Exists() const { return mEntered; }
    std::string GetAttribute(std::string_view name);
    // Whether the element is there and carries the attribute, even with an empty value.
    bool HasAttribute(std::string_view name);
    std::string GetText();
    // The text read as "%d"; -1 when it is no number.
    std::int32_t GetTextInt();
};
