/*
 * Loads and saves the tag part of a script document, moving it between XML elements and the
 * script's tag manager. The manager is the shared state: categories go in first, definitions are
 * looked up against them, and tags against the definitions, so the three parts must be read in
 * that order. Reading runs through one helper that walks same-named children and tells "none
 * there" from "stopped". Writing builds the same nesting with node objects whose lifetimes open
 * and close the elements.
 */
#include "model/scriptxml/textdata/SVXMLTagDataNode.h"

#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/script/SVScript.h"
#include "model/tags/SVTagManager.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Text that is no identifier gives a new one.
SVUUID TagDataIdentifier(std::string_view text) {
    // Because each failed parse generates a fresh identifier, a caller that needs the value twice
    // has to keep the first result.
    SVUUID id = SVUUID::Nil();
    return SVUUID::FromString(text, id) ? id : SVUUID::Generate();
}

// A colour of "#" and twelve hexadecimal digits, of either case.
bool TagDataColor(std::string_view text, SVColor& color) {
    // The length test comes first: "#" plus twelve digits is 13 characters, so a short form such
    // as "#FF0000" is refused. The output may be written even when the answer is false, so callers
    // use it after true only.
    if (text.size() != 13 || !SVXMLIsColorString(text))
        return false;
    color = SVXMLStringToColor(text);
    return color.IsValid();
}

// The display style a "TagCategory" gives: its colours and style words, nothing else.
SVFontDesc TagDataCategoryStyle(SVXML& xml) {
    SVFontDesc style;
    // Starts with nothing marked as given, so an attribute that is missing or unreadable leaves
    // its property unset rather than at a default.
    style.SetAllValid(false);
    SVColor color;
    if (TagDataColor(xml.GetAttribute("Color"), color))
        style.SetTextColor(color);
    if (TagDataColor(xml.GetAttribute("Background"), color))
        style.SetBackgroundColor(color);
    const std::string words = xml.GetAttribute("Style");
    if (!words.empty()) {
        const std::uint64_t bits = SVXMLStringToStyle(words);
        if (bits > 0)
            style.SetStyle(bits);
        // The bits that were read also serve as the mask of valid styles, so a style not named in
        // the words counts as not given, not as switched off. Words that yield no bits leave the
        // mask empty.
        style.SetValidStyles(bits);
    }
    return style;
}

// A tag number of 1 to 65535; 0 for anything else.
int TagDataNumber(std::string_view text) {
    // Unreadable text falls back to 0, which doubles as the refusal value: "12" gives 12, while
    // "abc" and "70000" both give 0.
    const std::int32_t number = SVXMLReadIntOr(text, 0);
    return SVTagManager::IsValidTagNumber(number) ? number : 0;
}

// Three answers let each caller decide what no children means: the main lists require kAll, while
// links accept kNone as well.
enum class TagDataRead { kNone, kStopped, kAll };

// Calls read with the cursor on each child of the current node with the name, in order, while it
// answers true: kNone when there is no such child, kStopped when read answered false.
template <class Read>
TagDataRead TagDataReadEach(SVXML& xml, std::string_view name, const Read& read) {
    // Stays alive for the whole loop, since it is what brings the cursor back to the parent after
    // the siblings have been walked.
    const SVXMLReadNode first(xml, name);
    if (!first.Exists())
        return TagDataRead::kNone;
    do {
        // The callback must leave the cursor on the child it was given, because the step to the
        // next sibling starts there. Nested calls of this helper keep to that.
        if (!read())
            return TagDataRead::kStopped;
    } while (xml.MoveToNextSibling(name));
    return TagDataRead::kAll;
}

} // namespace

bool SVXMLTagDataNode::Read() {
    // Stays false when "TagData" is missing. A document with categories but no "TagDefinitions"
    // also ends false, with its categories loaded and its tags not looked at.
    bool read = false;
    {
        const SVXMLReadNode data(mXML, "TagData");
        if (data.Exists())
            read = ReadCategories() && ReadDefinitions() && ReadTags();
    }
    // Runs after the block above has closed, so the cursor is already back on the parent.
    mScript.GetTagManager()->FinishLoading();
    return read;
}

bool SVXMLTagDataNode::ReadCategories() {
    const SVXMLReadNode categories(mXML, "TagCategories");
    SVTagManager& manager = *mScript.GetTagManager();
    // The callback answers true for each category, so the result is false just when the element or
    // its "TagCategory" children are missing.
    return categories.Exists() && TagDataReadEach(mXML, "TagCategory", [&] {
               // A refused category (no name, or the name of another) is skipped.
               manager.AddTagCategory(mXML.GetAttribute("Name"), TagDataIdentifier(mXML.GetAttribute("Id")),
                                      TagDataCategoryStyle(mXML), SVXMLReadIntOr(mXML.GetAttribute("Number"), 0));
               return true;
           }) == TagDataRead::kAll;
}

bool SVXMLTagDataNode::ReadDefinitions() {
    const SVXMLReadNode definitions(mXML, "TagDefinitions");
    SVTagManager& manager = *mScript.GetTagManager();
    return definitions.Exists() && TagDataReadEach(mXML, "TagDefinition", [&] {
               // An unreadable "CatId" becomes a new identifier that no category carries, so the
               // lookup below drops the definition.
               const SVUUID category = TagDataIdentifier(mXML.GetAttribute("CatId"));
               // A definition of no category is dropped, and reading goes on.
               if (!manager.FindTagCategory(category))
                   return true;
               // Kept in a local because the links below must name the same definition, even when
               // "Id" was missing and the identifier has just been generated.
               const SVUUID id = TagDataIdentifier(mXML.GetAttribute("Id"));
               // The definition is added before its links, which refer to it by identifier. Having
               // no "LinkedTo" is fine; a refused link ends the whole part.
               return manager.AddTagDefinition(mXML.GetAttribute("Label"), id, category,
                                               SVXMLReadIntOr(mXML.GetAttribute("Number"), 0)) &&
                      TagDataReadEach(mXML, "LinkedTo", [&] {
                          return manager.AddDefinitionLink(id, TagDataIdentifier(mXML.GetText()));
                      }) != TagDataRead::kStopped;
           }) == TagDataRead::kAll;
}

bool SVXMLTagDataNode::ReadTags() {
    const SVXMLReadNode tags(mXML, "Tags");
    SVTagManager& manager = *mScript.GetTagManager();
    return tags.Exists() && TagDataReadEach(mXML, "Tag", [&] {
               const int number = TagDataNumber(mXML.GetAttribute("Number"));
               // A tag needs a valid number and at least one "DefId"; lacking either, it stops the
               // part. A tag whose identifiers are all unknown still counts as read, but adds
               // nothing.
               return number != 0 && TagDataReadEach(mXML, "DefId", [&] {
                                         // Parsed directly rather than through TagDataIdentifier:
                                         // here a bad identifier is to be skipped, not replaced by
                                         // a new one.
                                         SVUUID id = SVUUID::Nil();
                                         // Identifiers that name no definition are skipped.
                                         if (!SVUUID::FromString(mXML.GetText(), id) || !manager.FindTagDefinition(id))
                                             return true;
                                         // The cast loses nothing, as TagDataNumber has limited
                                         // the number to 1 to 65535.
                                         return manager.AddTag(static_cast<std::uint16_t>(number), id, false);
                                     }) == TagDataRead::kAll;
           }) == TagDataRead::kAll;
}

void SVXMLTagDataNode::Write() {
    // Must be a named local: it keeps "TagData" open until the three parts have been written
    // inside it.
    const SVXMLNewNode data(mXML, "TagData");
    WriteCategories();
    WriteDefinitions();
    WriteTags();
}

void SVXMLTagDataNode::WriteCategories() {
    const SVTagManager& manager = *mScript.GetTagManager();
    // An empty list writes no element at all, which ReadCategories later reports as false.
    if (manager.GetTagCategories().empty())
        return;
    const SVXMLNewNode categories(mXML, "TagCategories");
    for (const auto& [id, category] : manager.GetTagCategories()) {
        SVXMLNewNode node(mXML, "TagCategory");
        node.SetAttribute("Id", id.ToString());
        node.SetAttribute("Name", category.GetName());
        node.SetAttribute("Number", category.GetSortNumber());
        // The style goes onto the "TagCategory" element still open in node; a category without a
        // display style gets no such attributes.
        if (const SVFontDesc* style = category.GetDisplayStyle())
            SVXMLFontAttributes(mXML).Write(*style, nullptr, true, true);
    }
}

void SVXMLTagDataNode::WriteDefinitions() {
    const SVTagManager& manager = *mScript.GetTagManager();
    if (manager.GetTagDefinitions().empty())
        return;
    const SVXMLNewNode definitions(mXML, "TagDefinitions");
    for (const auto& [id, definition] : manager.GetTagDefinitions()) {
        SVXMLNewNode node(mXML, "TagDefinition");
        node.SetAttribute("Id", id.ToString());
        node.SetAttribute("CatId", definition.GetCategory().ToString());
        node.SetAttribute("Number", definition.GetSortNumber());
        node.SetAttribute("Label", definition.GetText());
        // Each link gets its own element from a temporary, which closes at the end of the
        // statement, so the links become siblings.
        for (const SVUUID& linked : definition.GetLinks())
            SVXMLNewNode(mXML, "LinkedTo").AddText(linked.ToString());
    }
}

void SVXMLTagDataNode::WriteTags() {
    SVTagManager& manager = *mScript.GetTagManager();
    // Comes before the emptiness test, so that a list left empty by the removal writes no "Tags".
    // It changes the manager, which is why the reference here is not const.
    manager.RemoveUnusedTagInstances();
    if (manager.GetTagInstances().empty())
        return;
    const SVXMLNewNode tags(mXML, "Tags");
    for (const auto& [number, definitions] : manager.GetTagInstances()) {
        SVXMLNewNode node(mXML, "Tag");
        node.SetAttribute("Number", static_cast<std::int32_t>(number));
        for (const SVUUID& id : definitions)
            SVXMLNewNode(mXML, "DefId").AddText(id.ToString());
    }
}
