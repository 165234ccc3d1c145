#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/text/SVParagraphFormats.h"
#include "model/xml/paragraphs/SVXMLNodeWriter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class SVAbstractParagraphRun;
class SVElementList;
class SVGalleyText;

// The base of the paragraph writers: one "Paragraph" per paragraph, with the paragraph's format
// as attributes ("Type" the name of the element whose style sheet it has) and one child per style
// run of the engine, so that a new "Text" starts wherever any field of the character format
// changes. The range is the paragraph's without its break.
//
// A run that holds an embedded object is written by the writer registered for the object's kind
// (pictures, with the images part of the format); an object of a kind without one is written as
// a "Text" run of its range.
class SVXMLParagraphNodeWriter : public SVXMLNodeWriter {
public:
    // The writer of the style run [range) holding an embedded object of that engine record.
    using EmbeddedWriterMaker = std::function<std::unique_ptr<SVXMLNodeWriter>(
        SVXMLParagraphNodeWriter& paragraph, const SVGenericRange<int>& range, memory_ref embedRecord)>;

    SVXMLParagraphNodeWriter(const SVGenericRange<int>& range, SVXML& xml)
        : SVXMLNodeWriter(xml, "Paragraph"), mRange(range) {}

    // The attributes, then the content.
    void Write() override;
    // The "Text" writer of the style run range (clipped to the paragraph).
    virtual std::unique_ptr<SVXMLNodeWriter> CreateTextWriter(const SVGenericRange<int>& run);
    virtual std::unique_ptr<SVXMLNodeWriter> CreateEmbeddedWriter(const SVGenericRange<int>& run, int kind,
                                                                  memory_ref embedRecord);
    // The paragraph's format, an identifier that is nil left out; read from the text once.
    virtual SVParagraphDesc GetParagraphDesc();
    // The paragraph's formats, read from the text once (the format as read, its nil identifier
    // kept).
    const SVParagraphFormats& GetParagraphFormats();
    virtual void WriteAttributes();
    virtual void WriteParagraphAttributes(const std::string& typeName);
    virtual SVGalleyText& GetText() = 0;
    virtual void WriteContent();
    virtual SVAbstractParagraphRun* GetParagraphRun() = 0;
    virtual const SVElementList* GetElementList() const { return nullptr; }

    const SVGenericRange<int>& GetRange() const { return mRange; }

    // Registers the writer of the embedded objects of a kind (main thread, at set-up).
    static void RegisterEmbeddedWriter(int kind, EmbeddedWriterMaker maker);

protected:
    // The run range clipped to the paragraph, flag off.
    SVGenericRange<int> Clip(const SVGenericRange<int>& run) const;

private:
    SVGenericRange<int> mRange;
    std::optional<SVParagraphFormats> mParagraphFormats;
    std::optional<SVParagraphDesc> mParagraphDesc;
};
