/*
 * Writes one script paragraph: its element and format, the marks of the break before it, the
 * fields of its paragraph run and its content. The constructor looks up the element from the
 * paragraph's style sheet, and the format comparison, the text writers and the scene heading test
 * all use that one result. WriteAttributes handles everything that sits on the paragraph itself,
 * while WriteContent puts the script's links and alternates around the content the base class
 * writes. Text runs and embedded objects go to writers made by the two Create methods. What is
 * left out here must be something the paragraph reader restores by itself.
 */
#include "model/scriptxml/paragraphs/SVXMLSPParagraphNodeWriter.h"

#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLLinksNode.h"
#include "model/scriptxml/paragraphs/SVXMLSPEmbeddedRefNodeWriter.h"
#include "model/scriptxml/paragraphs/SVXMLSPTextNodeWriter.h"
#include "model/scriptxml/paragraphs/SVXMLScenePropertiesNode.h"
#include "model/scriptxml/paragraphs/SVXMLTrackedChangeAttributes.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The element of the paragraph's style sheets, as SVSPText::GetElementPtrAt finds it at the start.
const SVElement& SPParagraphElement(const SVSPText& text, const SVStyleSheetID& sheet)
{
    // A sheet that belongs to no element gives the default element, so mElement is never null and
    // is used below without a test.
    const SVElement* element = text.GetElementList().FindElement(sheet);
    return element ? *element : SVElement::GetDefault();
}

} // namespace

SVXMLSPParagraphNodeWriter::SVXMLSPParagraphNodeWriter(SVSPXMLText& owner, const SVGenericRange<int>& range)
    : SVXMLParagraphNodeWriter(range, owner.GetXML()), mOwner(owner)
{
    mElement = &SPParagraphElement(owner.GetScriptText(), GetParagraphFormats().sheet);
}

SVGalleyText& SVXMLSPParagraphNodeWriter::GetText()
{
    return mOwner.GetScriptText();
}

SVAbstractParagraphRun* SVXMLSPParagraphNodeWriter::GetParagraphRun()
{
    // The optional tells "not looked up yet" from "looked up, no run": a paragraph without a run
    // stores a null pointer and is not searched for again.
    if (!mParagraphRun) {
        const std::shared_ptr<SVAbstractParagraphDataMgr> manager = GetText().GetParagraphDataMgr();
        mParagraphRun = manager ? manager->FindParagraphRunAt(GetRange().start) : nullptr;
    }
    return *mParagraphRun;
}

SVSPParagraphRun* SVXMLSPParagraphNodeWriter::GetScriptRun()
{
    // The cast gives null both for a missing run and for a run of another type, so callers must
    // test the result.
    return dynamic_cast<SVSPParagraphRun*>(GetParagraphRun());
}

std::unique_ptr<SVXMLNodeWriter> SVXMLSPParagraphNodeWriter::CreateTextWriter(const SVGenericRange<int>& run)
{
    return std::make_unique<SVXMLSPTextNodeWriter>(mOwner, Clip(run), *mElement);
}

std::unique_ptr<SVXMLNodeWriter> SVXMLSPParagraphNodeWriter::CreateEmbeddedWriter(const SVGenericRange<int>& run,
                                                                                  int kind, memory_ref embedRecord)
{
    // Only these two kinds hold script paragraphs and need the owner; other kinds keep the common
    // writer.
    if (kind == kEmbeddedDualDialogue)
        return std::make_unique<SVXMLDualDialogueWriter>(mOwner, embedRecord);
    if (kind == kEmbeddedOmittedScene)
        return std::make_unique<SVXMLOmittedSceneWriter>(mOwner, embedRecord);
    return SVXMLParagraphNodeWriter::CreateEmbeddedWriter(run, kind, embedRecord);
}

void SVXMLSPParagraphNodeWriter::WriteAttributes()
{
    SVSPText& text = mOwner.GetScriptText();
    SVXML& xml = GetXML();
    const int start = GetRange().start;
    // Elements keep their space before in lines.
    SVParagraphDesc desc = GetParagraphDesc();
    if (desc.IsSpaceBeforeValid())
        desc.SetSpaceBefore(GetParagraphFormats().spaceBeforeLines);
    // Identity differs from paragraph to paragraph, so it is cleared on both sides of the
    // comparison; otherwise a paragraph with its element's exact format could count as different.
    // The identifier is written separately below.
    desc.SetIdentifierValid(false);
    bool sameAsElement = false;
    if (const SVParagraphSpec* spec = mElement->GetParagraphSpec()) {
        SVParagraphDesc reference(*spec);
        reference.SetIdentifierValid(false);
        // A Summary read without attributes takes the indent of the element before it: only
        // with that indent may its attributes be left out.
        if (mElement->GetClassType() == SVElement::kOutlineBody) {
            // With an element indent of 0 and an automatic indent of 36, a Summary at 36 may omit
            // its attributes. One at 0 must write them, or reading would move it to 36. When there
            // is no automatic indent, the element's own stays in the reference.
            if (const std::optional<std::int32_t> indent = SVScriptUtils::GetAutoLeftIndent(text, start))
                reference.SetLeftIndent(*indent);
        }
        // An element without a paragraph spec never gets here, so the flag stays false and the
        // attributes are written in full.
        sameAsElement = desc == reference;
    }
    if (sameAsElement)
        xml.SetAttribute("Type", mElement->GetName());
    else
        WriteParagraphAttributes(mElement->GetName());

    // The marks of the break before the paragraph (none to write while no writer is listed) and
    // its revision (a break reads without one).
    if (start > 0) {
        // The break is the single character before the paragraph: for a start of 120 it is the
        // range 119 to 120. The first paragraph has none.
        const SVFontDesc breakFormat = text.GetFontDesc(SVRangeSpec(start - 1, start));
        const SVChangeTracker* tracker = mOwner.GetChangeTracker();
        if (tracker && sv::xmltracked::CanWriteMarks(*tracker))
            sv::xmltracked::WriteMarks(xml, breakFormat, mOwner.GetMarkups(), *tracker);
        if (breakFormat.IsCustomStyleValid() && breakFormat.GetCustomStyle() > 0)
            xml.SetAttribute("RevisionID", breakFormat.GetCustomStyle());
    }

    SVSPParagraphRun* run = GetScriptRun();
    if (run) {
        // Empty fields are left out, and the reader takes a missing attribute as an empty field.
        if (!run->GetNumber().empty())
            xml.SetAttribute("Number", run->GetNumber());
        if (!run->GetBookmark().empty())
            xml.SetAttribute("Bookmark", run->GetBookmark());
        if (!run->GetLabel().empty())
            xml.SetAttribute("Label", run->GetLabel());
        const SVColor& color = run->GetColor();
        if (color.IsValid() && !(color == SVColor::NoColor()))
            xml.SetAttribute("Color", SVXMLColorToString(color));
    }
    const SVParagraphDesc own = GetParagraphDesc();
    // The description is fetched again because desc has lost its identifier. A paragraph without
    // one gets a new identifier for the output; the text itself is not changed here.
    const SVUUID id = own.IsIdentifierValid() ? own.GetIdentifier() : SVUUID::Generate();
    xml.SetAttribute("id", id.ToString());

    if (mElement->GetClassType() == SVElement::kSceneHeading)
        SVXMLScenePropertiesNode(xml, text).Write(SVScene(&text, start));
}

void SVXMLSPParagraphNodeWriter::WriteContent()
{
    SVSPParagraphRun* run = GetScriptRun();
    // Either list alone is enough for the links node, which comes before the text.
    if (run && (!run->GetLinks().empty() || !run->GetStoredLinks().empty()))
        SVXMLLinksNodeWriter(GetXML(), *run).Write();
    SVXMLParagraphNodeWriter::WriteContent();
    if (!run)
        return;
    // Ids 4 and 7 give an Alts element with two AltId children holding "4" and "7", in the order
    // of the run's list, and Current carries the run's current index.
    const std::vector<std::int32_t> ids = run->GetAltIds();
    if (ids.empty())
        return;
    SVXMLNewNode alts(GetXML(), "Alts");
    alts.SetAttribute("Current", std::int32_t{run->GetCurrentAltIndex()});
    for (const std::int32_t id : ids) {
        SVXMLNewNode altID(GetXML(), "AltId");
        altID.AddText(std::to_string(id));
    }
}
