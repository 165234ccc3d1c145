#pragma once

#include "model/xml/SVXML.h"
#include "model/xml/SVXMLReadNode.h"

#include <string_view>

namespace sv::xml {

// Calls visit with the cursor on each child of the current node with the name, in document
// order; the cursor ends where it started, also when visit throws. False without such a child.
template <class Visit>
bool ForEachChild(SVXML& xml, std::string_view name, const Visit& visit)
{
    const SVXMLReadNode first(xml, name);
    if (!first.Exists())
        return false;
    do {
        visit();
    } while (xml.MoveToNextSibling(name));
    return true;
}

// ForEachChild over the children of the name in the first child called list (only the first).
template <class Visit>
bool ForEachChildIn(SVXML& xml, std::string_view list, std::string_view name, const Visit& visit)
{
    const SVXMLReadNode first(xml, list);
    return first.Exists() && ForEachChild(xml, name, visit);
}

} // namespace sv::xml
