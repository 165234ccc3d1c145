#include "model/scriptxml/paragraphs/SVSPXMLText.h"

#include "model/scriptxml/paragraphs/SVXMLAltIdsReader.h"
#include "model/scriptxml/paragraphs/SVXMLLinksNode.h"
#include "model/scriptxml/paragraphs/SVXMLSPEmbeddedRefNodeReader.h"
#include "model/scriptxml/paragraphs/SVXMLSPParagraphNodeReader.h"
#include "model/scriptxml/paragraphs/SVXMLSPParagraphNodeWriter.h"
#include "model/scriptxml/paragraphs/SVXMLSPTextNodeReader.h"
#include "model/scriptxml/paragraphs/SVXMLScenePropertiesNode.h"
#include "model/scriptxml/paragraphs/SVXMLTemporaryFormats.h"
#include "model/scriptxml/paragraphs/SVXMLTrackedChangeAttributes.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVTextAppendedFormats.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLElementName.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <string>
#include <string_view>

namespace {

SVSPXMLText::UserDataReader& SPXMLUserDataReader()
{
    static SVSPXMLText::UserDataReader reader;
    return reader;
}

} // namespace

struct SVSPXMLText::PlainRunFont {
    PlainRunFont(const SVElement* of, const SVFontSpec& from) : element(of), spec(from), font(from)
    {
        sv::xmltracked::ApplyMarks(sv::xmltracked::Marks{}, font);
    }

    // Whether the font was made from this element and font.
    bool IsFor(const SVElement* of, const SVFontSpec& from) const
    {
        return element == of && spec == from && spec.GetAutocorrectTypo() == from.GetAutocorrectTypo();
    }

    const SVElement* element;
    SVFontSpec spec;
    SVFontDesc font;
};

SVSPXMLText::SVSPXMLText(SVXML& xml, SVSPText& text, SVScript& script)
    : SVXMLText(xml, text, nullptr), mScriptText(text), mScript(script)
{
}

SVSPXMLText::SVSPXMLText(SVXML& xml, SVSPText& text, SVScript& script, const SVSPXMLText& outer)
    : SVXMLText(xml, text, nullptr), mScriptText(text), mScript(script), mOuter(&outer), mMarkups(&outer.GetMarkups()),
      mObjectFormats(&outer.GetObjectAppendedFormats()),
      mSharingObjectFormats(outer.IsSharingObjectFormats()), mKeepingObjectScripts(outer.IsKeepingObjectScripts()),
      mSharingObjectRunFonts(outer.IsSharingObjectRunFonts())
{
    // The objects of one depth are read over one kept script in turn, whose elements stay where
    // they are: the fonts found for them serve the next object's runs.
    if (mSharingObjectRunFonts)
        mPlainRunFonts = &outer.mObjectPlainRunFonts;
    if (mSharingObjectFormats)
        SetSharedAppendedFormats(mObjectFormats);
    SetGivingFirstRunTyping(outer.IsGivingFirstRunTyping());
}

SVSPXMLText::~SVSPXMLText() = default;

SVGalleyText& SVSPXMLText::GetAnchorText() const
{
    if (mOuter)
        return mOuter->GetAnchorText();
    return mScriptText;
}

SVTextAppendedFormatsKept& SVSPXMLText::GetObjectAppendedFormats() const
{
    if (mObjectFormats)
        return *mObjectFormats;
    if (!mOwnObjectFormats)
        mOwnObjectFormats = std::make_unique<SVTextAppendedFormatsKept>();
    return *mOwnObjectFormats;
}

SVXMLTemporaryFormats& SVSPXMLText::GetTemporaryFormats()
{
    if (!mTemporaryFormats)
        mTemporaryFormats = std::make_unique<SVXMLTemporaryFormats>();
    mTemporaryFormats->SetKeepingScripts(mKeepingObjectScripts);
    return *mTemporaryFormats;
}

void SVSPXMLText::SetUserDataReader(UserDataReader reader)
{
    SPXMLUserDataReader() = std::move(reader);
}

const SVSPXMLText::UserDataReader& SVSPXMLText::GetUserDataReader()
{
    return SPXMLUserDataReader();
}

const SVFontDesc* SVSPXMLText::GetPlainRunFont()
{
    // Looked up once for each paragraph (SetReadElement starts the next): no element changes
    // while a paragraph's runs are read, and the store the font lies in changes only as this
    // list, or one read after it, finds fonts.
    if (!mPlainRunFontFound) {
        mPlainRunFont = FindPlainRunFont();
        mPlainRunFontFound = true;
    }
    return mPlainRunFont;
}

const SVFontDesc* SVSPXMLText::FindPlainRunFont()
{
    // The element test of the runs' readers: the default element's runs start from the default
    // description.
    const SVElement* element = mReadElement;
    if (!mSharingRunFonts || !element || *element == SVElement::GetDefault())
        return nullptr;
    const SVFontSpec& spec = element->GetFontSpec();
    // One font for each element met, as paragraphs of a few elements take turns; an element
    // whose font changed since gets its font again.
    for (std::unique_ptr<PlainRunFont>& kept : *mPlainRunFonts) {
        if (kept->element != element)
            continue;
        if (!kept->IsFor(element, spec))
            kept = std::make_unique<PlainRunFont>(element, spec);
        return &kept->font;
    }
    return &mPlainRunFonts->emplace_back(std::make_unique<PlainRunFont>(element, spec))->font;
}

SVTrackChangeMarkups& SVSPXMLText::GetMarkups() const
{
    return mMarkups ? *mMarkups : mScript.GetTrackChangeMarkups();
}

SVChangeTracker* SVSPXMLText::GetChangeTracker() const
{
    return mScriptText.GetChangeTracker();
}

int SVSPXMLText::GetReadParagraphStart() const
{
    return SVParagraphRangeSpec::ParagraphAt(&mScriptText, mScriptText.GetTextSize(), 0).start;
}

SVSPParagraphRun* SVSPXMLText::GetOrCreateReadParagraphRun()
{
    SVSPParagraphDataMgr* manager = mScriptText.GetScriptParagraphDataMgr();
    if (!manager)
        return nullptr;
    return SVScriptUtils::GetOrCreateParagraphRun(*manager, SVPositionSpec(GetReadParagraphStart())).first;
}

std::unique_ptr<SVXMLNodeReader> SVSPXMLText::CreateReader()
{
    SVXML& xml = GetXML();
    const SVXMLElementName element(xml);
    const std::string_view name = element.Get();
    if (name == "Text")
        return std::make_unique<SVXMLSPTextNodeReader>(*this, xml);
    if (name == "Paragraph") {
        FlushHeldParagraph();
        return std::make_unique<SVXMLSPParagraphNodeReader>(*this, xml);
    }
    if (name == "Alts" || name == "SceneProperties" || name == "Tabstops" || name == "Links" || name == "Link") {
        // These find their paragraph in the text.
        FlushHeldParagraph();
        if (name == "Alts")
            return std::make_unique<SVXMLAltIdsReader>(*this, xml);
        if (name == "SceneProperties")
            return std::make_unique<SVXMLScenePropertiesNodeReader>(*this, xml);
        if (name == "Links")
            return std::make_unique<SVXMLLinksNodeReader>(*this, xml);
        if (name == "Link")
            return std::make_unique<SVXMLLinkNodeReader>(*this, xml);
        return std::make_unique<SVNullXMLNodeReader>(*this, xml);
    }
    if (name == "ScriptNote") {
        // The older in-paragraph note, read by the notes' own reader where one is registered.
        if (std::unique_ptr<SVXMLNodeReader> reader = CreateRegisteredReader(name))
            return reader;
    }
    if (name == "DualDialogue") {
        FlushHeldParagraph();
        return std::make_unique<SVXMLDualDialogueReader>(*this, xml);
    }
    if (name == "OmittedScene") {
        FlushHeldParagraph();
        return std::make_unique<SVXMLOmittedSceneReader>(*this, xml);
    }
    return SVXMLText::CreateReader();
}

std::unique_ptr<SVXMLParagraphNodeWriter> SVSPXMLText::CreateWriter(const SVGenericRange<int>& paragraph)
{
    if (std::unique_ptr<SVXMLParagraphNodeWriter> writer = CreateRegisteredWriter(GetXML().GetNodeName(), paragraph))
        return writer;
    return std::make_unique<SVXMLSPParagraphNodeWriter>(*this, paragraph);
}
