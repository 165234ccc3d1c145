#pragma once

#include "model/xml/SVXMLNodeAccess.h"

#include <cstdint>
#include <string_view>

// Adds a child element under the current node and steps into it for the scope's life.
class SVXMLNewNode : public SVXMLNodeAccess {
public:
    SVXMLNewNode(SVXML& xml, std::string_view name);

    void AddText(std::string_view text);
    void SetAttribute(std::string_view name, std::string_view value);
    void SetAttribute(std::string_view name, std::int32_t value);
};
