#pragma once

#include <memory>
#include <string_view>

class SVXML;
class SVXMLNewNode;

// The base of the writers of the elements of a paragraph list: construction adds the writer's
// element under the current node and enters it; Write fills it; when the writer (and every other
// holder of its cursor) is gone, the cursor is back on the parent.
class SVXMLNodeWriter {
public:
    SVXMLNodeWriter(SVXML& xml, std::string_view elementName);
    SVXMLNodeWriter(const SVXMLNodeWriter&) = delete;
    SVXMLNodeWriter& operator=(const SVXMLNodeWriter&) = delete;
    virtual ~SVXMLNodeWriter();

    virtual void Write() = 0;
    SVXML& GetXML() const { return mXML; }

protected:
    std::shared_ptr<SVXMLNewNode> mNode;

private:
    SVXML& mXML;
};
