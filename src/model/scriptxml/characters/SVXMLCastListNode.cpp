/*
 * Maps the script's numeric cast order, 0, 1 or 2, to the option texts of "CastList" and back, and
 * carries the custom list of names beside it. The names are read and written whatever option is
 * chosen.
 */
#include "model/scriptxml/characters/SVXMLCastListNode.h"

#include "model/script/SVScript.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/collections/SVXMLStringVectorCollectionReader.h"

#include <string>
#include <vector>

namespace {

// These texts are the file's format: Write emits them and Read compares the last two whole, so a
// changed letter there makes stored options read as 0.
constexpr char kAlphabetical[] = "Alphabetical";
constexpr char kOrderOfAppearance[] = "Order of appearance in each scene";
constexpr char kCustomOrder[] = "Custom order";

} // namespace

void SVXMLCastListNode::Read()
{
    SVXMLReadNode node(mXML, "CastList");
    if (!node.Exists())
        return;
    const std::string option = node.GetAttribute("SortOption");
    mScript.SetCastListSortOption(option == kCustomOrder ? 2 : option == kOrderOfAppearance ? 1 : 0);
    std::vector<std::string> names;
    const SVXMLReadNode order(mXML, "CustomOrder");
    if (order.Exists()) {
        SVXMLStringVectorCollectionReader reader(mXML);
        reader.ReadCollection("Character");
        names = reader.GetStrings();
    }
    // Set even when no names were read, which empties the script's earlier order.
    mScript.SetCustomCastOrder(std::move(names));
}

void SVXMLCastListNode::Write()
{
    SVXMLNewNode node(mXML, "CastList");
    const int option = mScript.GetCastListSortOption();
    node.SetAttribute("SortOption", option == 2 ? kCustomOrder : option == 1 ? kOrderOfAppearance : kAlphabetical);
    const SVXMLNewNode order(mXML, "CustomOrder");
    for (const std::string& name : mScript.GetCustomCastOrder()) {
        SVXMLNewNode character(mXML, "Character");
        character.AddText(name);
    }
}
