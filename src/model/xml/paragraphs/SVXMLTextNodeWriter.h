#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/xml/paragraphs/SVXMLNodeWriter.h"

#include <string>

// The base of the writers of a "Text" run: the run's character format as font attributes,
// compared with a reference format (only what differs from it is written), and its characters as
// the element's text.
class SVXMLTextNodeWriter : public SVXMLNodeWriter {
public:
    SVXMLTextNodeWriter(const SVGenericRange<int>& range, SVXML& xml) : SVXMLNodeWriter(xml, "Text"), mRange(range) {}

    // The attributes, then the text.
    void Write() override;
    virtual void WriteAttributes();
    virtual void WriteText();
    virtual const SVGenericRange<int>& GetRange() const { return mRange; }
    virtual SVFontDesc GetFont() const = 0;
    // A format that defines nothing.
    virtual SVFontDesc GetReferenceFont() const { return SVFontDesc(); }
    virtual bool ShouldWriteTextColor(const SVFontDesc& format) const;
    virtual bool ShouldWriteBackgroundColor(const SVFontDesc& format) const;
    virtual std::string GetText() const = 0;

private:
    SVGenericRange<int> mRange;
};
