#pragma once

#include "model/xml/SVXML.h"

#include <string>
#include <string_view>

// The current element's name for a reader that tells elements apart by it: a view into the tree
// where the tree hands one out (SVXML::GetElementNameView), else a copy of GetNodeName. Empty for
// a node that is no element. Lives while the tree stays as it is.
class SVXMLElementName {
public:
    explicit SVXMLElementName(SVXML& xml) {
        if (!xml.GetElementNameView(mName) && xml.GetNodeType() == SVXML::kElementNode) {
            mCopy = xml.GetNodeName();
            mName = mCopy;
        }
    }
    SVXMLElementName(const SVXMLElementName&) = delete;
    SVXMLElementName& operator=(const SVXMLElementName&) = delete;

    std::string_view Get() const { return mName; }

private:
    std::string mCopy;
    std::string_view mName;
};
