#pragma once

#include "model/xml/paragraphs/SVXMLParagraphNodeWriter.h"

#include <optional>

class SVElement;
class SVSPParagraphRun;
class SVSPXMLText;

// The writer of a "Paragraph" of the script text: "Type" the paragraph's element, the paragraph
// attributes only when the format differs from the element's (space before compared in lines,
// the unit elements keep it in), the tracked-change marks of the break before the paragraph, the
// paragraph run's scene number, bookmark, label and colour, the identifier and, for a scene
// heading, the scene's properties as the first child. The content is the run's links, the
// "Text" runs (only what differs from the element's font), the user data, then the alternates.
class SVXMLSPParagraphNodeWriter : public SVXMLParagraphNodeWriter {
public:
    SVXMLSPParagraphNodeWriter(SVSPXMLText& owner, const SVGenericRange<int>& range);

    std::unique_ptr<SVXMLNodeWriter> CreateTextWriter(const SVGenericRange<int>& run) override;
    // Dual dialogues and omitted scenes as their elements, with the script paragraphs they hold.
    std::unique_ptr<SVXMLNodeWriter> CreateEmbeddedWriter(const SVGenericRange<int>& run, int kind,
                                                          memory_ref embedRecord) override;
    void WriteAttributes() override;
    SVGalleyText& GetText() override;
    void WriteContent() override;
    SVAbstractParagraphRun* GetParagraphRun() override;

private:
    SVSPParagraphRun* GetScriptRun();

    SVSPXMLText& mOwner;
    // The element at the paragraph's start (the default element when its style matches none).
    const SVElement* mElement = nullptr;
    // The paragraph run, looked up once.
    std::optional<SVAbstractParagraphRun*> mParagraphRun;
};
