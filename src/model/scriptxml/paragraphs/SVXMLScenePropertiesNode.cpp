/*
 * Stores a scene's properties as a SceneProperties element and reads them back onto the heading's
 * paragraph run. Rich text parts pass through a temporary galley text, so the common paragraph
 * writer and reader handle them. Their identifiers derive from the heading's identifier and a part
 * name, which keeps them stable between saves. The reader needs the heading's paragraph run before
 * it can set anything, and it moves one shared position through the XML, so each step must leave
 * that position where the next one expects it.
 */
#include "model/scriptxml/paragraphs/SVXMLScenePropertiesNode.h"

#include "core/kernel/SVDerivedUUID.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVNamedColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/boards/SVSubordinateTo.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <cstdio>
#include <string>

namespace {

// The rich text's paragraphs under the current element. The text is made for the save, so its
// paragraphs' identifiers are made from the scene's and the name of the part: each save writes
// the same ones.
void WriteSceneRichText(SVXML& xml, const SVAttributedString& string, const SVUUID& scene, const std::string& part)
{
    SVGalleyText text;
    text.SetAttributedText(string);
    SVXMLText writer(xml, text, nullptr);
    // The base must be set before the paragraphs are saved. The part name keeps the summary and
    // the title of one scene from sharing a base.
    writer.SetMadeIDBase(SVDerivedUUID(scene, part));
    writer.SaveParagraphs();
}

// The identifier of the scene's heading paragraph; a fixed one for a scene without.
SVUUID SceneIdentifier(const SVScene& scene)
{
    static const SVUUID kNoHeading("4f0c2d0e-6b1a-4c55-9d53-3c1f8a7e2b90");
    const SVSPText* text = scene.GetScriptText();
    if (!text)
        return kNoHeading;
    const SVParagraphDesc heading = text->GetParagraphDesc(SVRangeSpec(scene.GetOffset()));
    // A nil identifier counts as none, so the scenes without a usable one share the fixed value.
    return heading.IsIdentifierValid() && !heading.GetIdentifier().is_nil() ? heading.GetIdentifier() : kNoHeading;
}

// The rich text of the current element's paragraphs.
SVAttributedString ReadSceneRichText(SVXML& xml)
{
    SVGalleyText text;
    // The paragraphs are read from the element the XML stands on, so the caller must have moved
    // there first.
    SVXMLText(xml, text, nullptr).ReadCurrent();
    return text.GetAttributedString(SVRangeSpec(0, text.GetTextSize()), 0);
}

std::string SubordinateTypeName(std::int32_t type)
{
    if (type == SVSubordinateTo::kStructurePoint)
        return "StructurePoint";
    if (type == SVSubordinateTo::kPageGoal)
        return "PageGoal";
    // Other types have no name here, and the reader turns an unknown or empty name into kNone.
    return {};
}

} // namespace

void SVXMLScenePropertiesNode::Write(const SVScene& scene)
{
    SVXMLNewNode node(mXML, "SceneProperties");
    // The reader below takes neither Page nor Length back; it uses Title and Color.
    node.SetAttribute("Page", scene.GetPageNumberString());
    node.SetAttribute("Length", scene.GetLengthText());
    node.SetAttribute("Title", scene.GetTitle());
    // No colour means no attribute, which the reader turns back into NoColor.
    const SVColor color = scene.GetColor().GetColor();
    if (!(color == SVColor::NoColor()))
        node.SetAttribute("Color", SVXMLColorToString(color));

    const SVUUID sceneID = SceneIdentifier(scene);
    const SVAttributedString summary = scene.GetSummary();
    if (!summary.IsEmpty()) {
        SVXMLNewNode holder(mXML, "Summary");
        WriteSceneRichText(mXML, summary, sceneID, "Summary");
    }
    {
        // The scene's cast is derived from its text, so a speaking character is stored only for
        // the beat the writer gave it; the characters added as not speaking are stored all. The
        // cast is built first: whether something happened to build it before the save must not
        // change the file.
        SVXMLNewNode beats(mXML, "SceneArcBeats");
        const SVSPParagraphRun* run = scene.GetProperties();
        if (run && !run->IsCastListBuilt()) {
            scene.RebuildCastList();
            // The run is fetched again after the rebuild, so the loop works on the properties as
            // they stand now.
            run = scene.GetProperties();
        }
        if (run) {
            for (const SVCastMember& member : run->GetCastListRef()) {
                // A speaking member without beat text is skipped and one with text is written; a
                // member that does not speak is written even when its text is empty.
                if (member.IsSpeaking() && member.GetDisplayText().IsEmpty())
                    continue;
                SVXMLNewNode beat(mXML, "CharacterArcBeat");
                beat.SetAttribute("Name", member.GetName());
                // The name is part of the identifier base, so the beats of two characters in one
                // scene get different bases.
                WriteSceneRichText(mXML, member.GetDisplayText(), sceneID, "CharacterArcBeat " + member.GetName());
            }
        }
    }
    const SVSubordinateTo link = scene.GetSubordinateTo();
    if (link.GetType() != SVSubordinateTo::kNone) {
        SVXMLNewNode subordinate(mXML, "SubordinateTo");
        subordinate.SetAttribute("Type", SubordinateTypeName(link.GetType()));
        char number[64];
        // Three decimals, the precision the reader rounds to: 2.5 is written as "2.500" and read
        // as 2.5.
        std::snprintf(number, sizeof number, "%.3f", link.GetNumber());
        subordinate.SetAttribute("Number", std::string(number));
        subordinate.SetAttribute("Order", link.GetOrder());
    }
    const SVAttributedString title = scene.GetAttributedTitle();
    if (!title.IsEmpty()) {
        SVXMLNewNode holder(mXML, "AttributedTitle");
        WriteSceneRichText(mXML, title, sceneID, "AttributedTitle");
    }
}

SVXMLScenePropertiesNodeReader::SVXMLScenePropertiesNodeReader(SVSPXMLText& owner, SVXML& xml)
    : SVXMLNodeReader(owner, xml), mScriptOwner(owner)
{
}

void SVXMLScenePropertiesNodeReader::ReadNode()
{
    SVSPText& text = mScriptOwner.GetScriptText();
    // The properties live on the paragraph run, so without one nothing is read.
    if (!mScriptOwner.GetOrCreateReadParagraphRun())
        return;
    const SVScene scene(&text, mScriptOwner.GetReadParagraphStart());
    SVXML& xml = GetXML();

    {
        // The read node stands on the child only within its block. Each block has to close before
        // the next attribute is read, because Color and Title belong to the parent element.
        const SVXMLReadNode summary(xml, "Summary");
        if (summary.Exists())
            scene.SetSummary(ReadSceneRichText(xml));
    }
    const std::string colorText = xml.GetAttribute("Color");
    SVColor color = SVColor::NoColor();
    if (SVXMLIsColorString(colorText))
        color = SVColor::ConvertLegacyColor(SVXMLStringToColor(colorText));
    // A colour text that parses to no colour at all stands for none.
    if (!color.IsValid())
        color = SVColor::NoColor();
    scene.SetColor(SVNamedColor(color, std::string()));
    // The plain title is set first, then a non-empty attributed title, so a scene with only the
    // Title attribute still gets its title.
    scene.SetTitle(xml.GetAttribute("Title"));
    {
        const SVXMLReadNode attributed(xml, "AttributedTitle");
        if (attributed.Exists()) {
            const SVAttributedString title = ReadSceneRichText(xml);
            if (!title.IsEmpty())
                scene.SetAttributedTitle(title);
        }
    }
    SVCastList cast;
    {
        const SVXMLReadNode beats(xml, "SceneArcBeats");
        if (beats.Exists() && xml.MoveToChild("CharacterArcBeat")) {
            const int sortOption = text.GetScript() ? text.GetScript()->GetCastListSortOption() : 0;
            do {
                const std::string name = xml.GetAttribute("Name");
                SVAttributedString beat{std::string()};
                // A beat holds either Paragraph children or bare text. The move to the child is
                // only a probe: the position must return to the beat before its paragraphs are
                // read.
                if (xml.MoveToChild("Paragraph")) {
                    xml.MoveToParent();
                    beat = ReadSceneRichText(xml);
                } else {
                    beat = SVAttributedString(xml.GetText());
                }
                // A beat without a name is dropped, as it belongs to no character.
                if (!name.empty())
                    cast.AddName(name, beat, false, sortOption);
            } while (xml.MoveToNextSibling("CharacterArcBeat"));
            // Undoes the move to the first beat, which the loop leaves on the last one; it is
            // reached only when that move succeeded.
            xml.MoveToParent();
        }
    }
    // The cast is set even when no beat was found, and is then an empty list.
    scene.SetCastList(cast);
    SVSubordinateTo link;
    {
        const SVXMLReadNode subordinate(xml, "SubordinateTo");
        if (subordinate.Exists()) {
            const std::string type = xml.GetAttribute("Type");
            link.SetType(type == "StructurePoint" ? SVSubordinateTo::kStructurePoint
                         : type == "PageGoal"     ? SVSubordinateTo::kPageGoal
                                                  : SVSubordinateTo::kNone);
            link.SetNumber(sv::ParseRoundedFloat(xml.GetAttribute("Number"), 3));
            link.SetOrder(SVXMLReadIntOr(xml.GetAttribute("Order")));
        }
    }
    // Without a SubordinateTo element the scene receives a default link.
    scene.SetSubordinateTo(link);
}
