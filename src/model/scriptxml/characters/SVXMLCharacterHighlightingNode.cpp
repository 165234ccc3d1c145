/*
 * Exchanges the script's character highlights with "CharacterHighlighting". Read gathers the
 * entries in a list of its own and hands it to the script in one call at the end, while Write asks
 * the script for its list and emits it in the order given.
 */
#include "model/scriptxml/characters/SVXMLCharacterHighlightingNode.h"

#include "core/text/colors/SVColor.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/characters/SVXMLChildWalk.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"

#include <string>
#include <unordered_set>

namespace {

// A colour text that names a colour, else white.
SVColor ReadColour(const std::string& text)
{
    // Two checks are made: a text may have the form of a colour and still give InvalidColor. Both
    // failures end in white.
    if (!SVXMLIsColorString(text))
        return SVColor::White();
    const SVColor colour = SVColor::FromHexString(text);
    return colour == SVColor::InvalidColor() ? SVColor::White() : colour;
}

} // namespace

void SVXMLCharacterHighlightingNode::Read()
{
    const SVXMLReadNode node(mXML, "CharacterHighlighting");
    if (!node.Exists())
        return;
    SVCharacterHighlightList list;
    std::unordered_set<std::string> names;
    sv::xml::ForEachChild(mXML, "Character", [&] {
        const std::string name = mXML.GetAttribute("Name");
        // insert gives false for a name already seen, so of two "ANNA" entries the first one's
        // colour and visibility count; "Anna" is a separate name.
        if (name.empty() || !names.insert(name).second)
            return;
        const SVColor colour = ReadColour(mXML.GetAttribute("Color"));
        list.Append(name, SVXMLStringToBool(mXML.GetAttribute("Visible"), false), colour);
    });
    mScript.SetCharacterHighlights(list);
}

void SVXMLCharacterHighlightingNode::Write()
{
    const SVXMLNewNode node(mXML, "CharacterHighlighting");
    const SVCharacterHighlightList highlights = mScript.GetCharacterHighlights();
    for (const CharacterHighlightInfo& entry : highlights.GetEntries()) {
        SVXMLNewNode character(mXML, "Character");
        character.SetAttribute("Name", entry.name);
        character.SetAttribute("Color", SVXMLColorToString(entry.colour));
        character.SetAttribute("Visible", SVXMLBoolToString(entry.visible));
    }
}
