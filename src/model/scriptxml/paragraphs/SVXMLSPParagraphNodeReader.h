#pragma once

#include "core/kernel/SVUUID.h"
#include "core/text/colors/SVColor.h"
#include "model/xml/paragraphs/SVXMLParagraphNodeReader.h"

#include <cstdint>
#include <string>

class SVElement;
class SVSPText;
class SVSPXMLText;

// The reader of a "Paragraph" of the script text. The element is the one "Type" names; a name
// the script lacks gives the Action element, except that in documents of version 5 and lower
// "Outline Body" gives "Summary" and "Outline 4" gives "Note" (the Action element again when
// those are missing too). The paragraph takes the element's style sheet, then the file's own
// paragraph attributes; its scene number, bookmark, label and colour go on its paragraph run, the
// tracked-change marks of "Paragraph" onto the break before it. After the children, the run's
// user data go to the tag reader, and a scene summary of an older document registers the one
// post-load step that turns such summaries into Summary paragraphs.
class SVXMLSPParagraphNodeReader : public SVXMLParagraphNodeReader {
public:
    SVXMLSPParagraphNodeReader(SVSPXMLText& owner, SVXML& xml);

    using SVXMLParagraphNodeReader::ReadAttributes;
    void ReadAttributes(SVXMLAttributeList& attributes) override;
    void ApplyParagraphFormat() override;
    SVGalleyText& GetText() override;
    void CreateParagraphRun() override;
    void ReadUserData() override;

    // The element the paragraph was given (after the attributes are read).
    const SVElement* GetElement() const { return mElement; }

private:
    void ApplyParagraphData();
    void ApplyBreakMarks();

    SVSPXMLText& mScriptOwner;
    SVSPText& mText;
    const SVElement* mElement = nullptr;
    std::string mNumber;
    std::string mBookmark;
    std::string mLabel;
    // The identifier "id" gives, when it is one and not nil.
    SVUUID mID = SVUUID::Nil();
    bool mHasID = false;
    SVColor mColor = SVColor::NoColor();
    // The revision of the break before the paragraph; 0 for none.
    std::int32_t mBreakRevision = 0;
};
