/*
 * Loads and saves the tag categories, definitions and tag instances of a script through its tag
 * manager. Read goes through the three parts in the order of their dependence, since definitions
 * look up categories and tags look up definitions. An element that cannot be used is logged and
 * passed over, and the part then reports itself incomplete. Definitions that repeat another's text
 * leave an alias behind, which connects ReadDefinitions with ReadTags. Write produces the same
 * three parts but leaves out empty ones and tag numbers the text no longer uses.
 */
#include "model/scriptxml/tags/SVXMLTagDataNode.h"

#include "core/kernel/SVUUID.h"
#include "core/services/logs/SVLogStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/tags/SVTagManager.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

// Text that is no identifier gives a new one.
SVUUID TagDataIdentifier(std::string_view text) {
    // FromString fills id through the reference and answers whether the text could be read.
    SVUUID id = SVUUID::Nil();
    return SVUUID::FromString(text, id) ? id : SVUUID::Generate();
}

// A colour of "#" and twelve hexadecimal digits, of either case.
bool TagDataColor(std::string_view text, SVColor& color) {
    // The length allows "#" plus twelve digits only, so another colour form is refused even if
    // SVXMLIsColorString accepts it.
    if (text.size() != 13 || !SVXMLIsColorString(text))
        return false;
    color = SVXMLStringToColor(text);
    return color.IsValid();
}

// The display style a "TagCategory" gives: its colours and style words, nothing else.
SVFontDesc TagDataCategoryStyle(SVXML& xml) {
    SVFontDesc style;
    // Everything starts as not valid, so the style states just what the attributes below supply.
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
        // The mask equals the bits that were set: styles the words name are stated, and the others
        // stay unstated instead of being turned off.
        style.SetValidStyles(bits);
    }
    return style;
}

// A tag number of 1 to 65535; 0 for anything else.
int TagDataNumber(std::string_view text) {
    // Text that is no number also ends as 0, which ReadTags takes to mean no usable number.
    const std::int32_t number = SVXMLReadIntOr(text, 0);
    return SVTagManager::IsValidTagNumber(number) ? number : 0;
}

void TagDataSkipped(const std::string& what) {
    SVLogStream::Log("tag data: skipped " + what);
}

enum class TagDataRead { kNone, kStopped, kAll };

// Calls read with the cursor on each child of the current node with the name, in order, while it
// answers true: kNone when there is no such child, kStopped when read answered false.
template <class Read>
TagDataRead TagDataReadEach(SVXML& xml, std::string_view name, const Read& read) {
    // Stays alive through the loop and takes the cursor back when the function returns.
    const SVXMLReadNode first(xml, name);
    if (!first.Exists())
        return TagDataRead::kNone;
    // The cursor is already on the first match, so the callback runs before the first move. The
    // callback must leave the cursor on the element it was given, or the next sibling would be
    // sought from the wrong place.
    do {
        if (!read())
            return TagDataRead::kStopped;
    } while (xml.MoveToNextSibling(name));
    return TagDataRead::kAll;
}

} // namespace

bool SVXMLTagDataNode::Read() {
    bool read = false;
    // Aliases belong to one read; old ones would send this read's tags to definitions of an
    // earlier one.
    mDefinitionAliases.clear();
    {
        const SVXMLReadNode data(mXML, "TagData");
        if (data.Exists()) {
            // Each part is read whatever the one before held: a tag lost here would be lost for
            // good at the next save, since its text keeps only the number.
            const bool categories = ReadCategories();
            const bool definitions = ReadDefinitions();
            const bool tags = ReadTags();
            // The results are joined only here, because && between the calls themselves would skip
            // the later parts after the first false.
            read = categories && definitions && tags;
        }
    }
    mScript.GetTagManager()->FinishLoading();
    return read;
}

bool SVXMLTagDataNode::ReadCategories() {
    const SVXMLReadNode categories(mXML, "TagCategories");
    SVTagManager& manager = *mScript.GetTagManager();
    bool complete = true;
    // The children are looked for only when the part exists; otherwise the search would run on the
    // parent element. The callback answers true on every path, so a result other than kAll means
    // that there was no child.
    const bool present = categories.Exists() && TagDataReadEach(mXML, "TagCategory", [&] {
                             const std::string name = mXML.GetAttribute("Name");
                             // An unreadable identifier is replaced by a new one, so the category
                             // itself can still be added.
                             const SVUUID id = TagDataIdentifier(mXML.GetAttribute("Id"));
                             const SVFontDesc style = TagDataCategoryStyle(mXML);
                             const std::int32_t number = SVXMLReadIntOr(mXML.GetAttribute("Number"), 0);
                             if (manager.AddTagCategory(name, id, style, number))
                                 return true;
                             // A name another category has: the category keeps its definitions
                             // under a name of its own.
                             if (!manager.FindTagCategory(id) &&
                                 manager.AddTagCategoryWithUniqueName(SVTagCategory(name, id, style, number)) &&
                                 manager.FindTagCategory(id)) {
                                 // Reached when only the name stood in the way: the identifier was
                                 // free before the second attempt, and the last look-up confirms
                                 // that it now leads to a category, so definitions can find it.
                                 TagDataSkipped("the name \"" + name + "\" of category " + id.ToString() +
                                                ", which another category has");
                             } else {
                                 // The identifier was already in use, or the second attempt gave
                                 // no category under it.
                                 TagDataSkipped("category " + id.ToString() + " \"" + name + "\"");
                             }
                             // Set for a renamed category too, since the result no longer matches
                             // the file.
                             complete = false;
                             return true;
                         }) == TagDataRead::kAll;
    return present && complete;
}

bool SVXMLTagDataNode::ReadDefinitions() {
    const SVXMLReadNode definitions(mXML, "TagDefinitions");
    SVTagManager& manager = *mScript.GetTagManager();
    bool complete = true;
    const bool present =
        definitions.Exists() && TagDataReadEach(mXML, "TagDefinition", [&] {
            // An unreadable "CatId" becomes a freshly generated identifier, which leads to no
            // category, so the definition is dropped by the test below.
            const SVUUID category = TagDataIdentifier(mXML.GetAttribute("CatId"));
            const SVUUID id = TagDataIdentifier(mXML.GetAttribute("Id"));
            const std::string label = mXML.GetAttribute("Label");
            if (!manager.FindTagCategory(category)) {
                TagDataSkipped("definition " + id.ToString() + " of no category");
                complete = false;
                return true;
            }
            if (!manager.AddTagDefinition(label, id, category, SVXMLReadIntOr(mXML.GetAttribute("Number"), 0))) {
                complete = false;
                // Looks for the definition that already has this text in the category. If "Knife"
                // was read under A and comes again under B, B is recorded as an alias of A, and
                // tags naming B will get A. No alias is made when B is itself a known definition,
                // as its tags would be diverted.
                const SVUUID same = manager.FindTagDefinitionIdByText(label, category, id);
                if (!same.is_nil() && !manager.FindTagDefinition(id)) {
                    // The same thing twice in one category: its tags go to the one read first.
                    mDefinitionAliases[id] = same;
                    TagDataSkipped("definition " + id.ToString() + " \"" + label + "\", the same as " +
                                   same.ToString());
                } else {
                    TagDataSkipped("definition " + id.ToString() + " \"" + label + "\"");
                }
                return true;
            }
            // Reached only for a definition that was added, so a refused one brings no links. The
            // result is ignored because a definition without links is complete.
            TagDataReadEach(mXML, "LinkedTo", [&] {
                const std::string linked = mXML.GetText();
                // Unreadable link text turns into a new identifier here, so the log shows the text
                // and not that identifier.
                if (!manager.AddDefinitionLink(id, TagDataIdentifier(linked))) {
                    TagDataSkipped("link of definition " + id.ToString() + " to " + linked);
                    complete = false;
                }
                return true;
            });
            return true;
        }) == TagDataRead::kAll;
    return present && complete;
}

// One look-up is enough: an alias points to a definition the manager had found, and identifiers
// the manager knows get no alias, so aliases do not form chains.
SVUUID SVXMLTagDataNode::ReadDefinitionId(const SVUUID& id) const {
    const auto alias = mDefinitionAliases.find(id);
    return alias == mDefinitionAliases.end() ? id : alias->second;
}

bool SVXMLTagDataNode::ReadTags() {
    const SVXMLReadNode tags(mXML, "Tags");
    SVTagManager& manager = *mScript.GetTagManager();
    bool complete = true;
    const bool present = tags.Exists() && TagDataReadEach(mXML, "Tag", [&] {
                             const std::string text = mXML.GetAttribute("Number");
                             // The text is kept beside the number so that the log can show what
                             // the file really held.
                             const int number = TagDataNumber(text);
                             if (number == 0) {
                                 TagDataSkipped("tag numbered \"" + text + "\"");
                                 complete = false;
                                 return true;
                             }
                             // One accepted definition is enough to keep the tag. Unknown
                             // identifiers among several do not make the part incomplete as long
                             // as one is taken.
                             bool any = false;
                             TagDataReadEach(mXML, "DefId", [&] {
                                 SVUUID id = SVUUID::Nil();
                                 // Identifiers that name no definition are skipped.
                                 if (!SVUUID::FromString(mXML.GetText(), id))
                                     return true;
                                 // Must come before the look-up, because an aliased identifier is
                                 // not itself in the manager.
                                 id = ReadDefinitionId(id);
                                 if (!manager.FindTagDefinition(id))
                                     return true;
                                 // The cast loses nothing, as TagDataNumber has already limited
                                 // the number to 1 to 65535.
                                 if (manager.AddTag(static_cast<std::uint16_t>(number), id, false))
                                     any = true;
                                 else
                                     TagDataSkipped("definition " + id.ToString() + " of tag " + text);
                                 return true;
                             });
                             // Also covers a tag without a "DefId" child, for which the callback
                             // never ran.
                             if (!any) {
                                 TagDataSkipped("tag " + text + ", which names no definition");
                                 complete = false;
                             }
                             return true;
                         }) == TagDataRead::kAll;
    return present && complete;
}

void SVXMLTagDataNode::Write() {
    // Stays open while the three parts are written, which puts them below it. The element is
    // written even when all parts are left out, and Read answers false for such a file, so false
    // alone does not mean that the data is damaged.
    const SVXMLNewNode data(mXML, "TagData");
    WriteCategories();
    WriteDefinitions();
    WriteTags();
}

void SVXMLTagDataNode::WriteCategories() {
    const SVTagManager& manager = *mScript.GetTagManager();
    // No empty "TagCategories" is written; ReadCategories treats a missing part and an empty one
    // alike.
    if (manager.GetTagCategories().empty())
        return;
    const SVXMLNewNode categories(mXML, "TagCategories");
    for (const auto& [id, category] : manager.GetTagCategories()) {
        SVXMLNewNode node(mXML, "TagCategory");
        node.SetAttribute("Id", id.ToString());
        node.SetAttribute("Name", category.GetName());
        node.SetAttribute("Number", category.GetSortNumber());
        // The style becomes attributes of the category's own element, where TagDataCategoryStyle
        // looks for them; a category without a style gets none.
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
        // Open until the end of the pass, so each "LinkedTo" lands inside its definition. Those
        // are temporaries that close at the end of their own statement, which makes them siblings.
        SVXMLNewNode node(mXML, "TagDefinition");
        node.SetAttribute("Id", id.ToString());
        node.SetAttribute("CatId", definition.GetCategory().ToString());
        node.SetAttribute("Number", definition.GetSortNumber());
        node.SetAttribute("Label", definition.GetText());
        for (const SVUUID& linked : definition.GetLinks())
            SVXMLNewNode(mXML, "LinkedTo").AddText(linked.ToString());
    }
}

void SVXMLTagDataNode::WriteTags() {
    const SVTagManager& manager = *mScript.GetTagManager();
    if (manager.GetTagInstances().empty())
        return;
    // One walk over the text (its dual-dialogue columns included) for the numbers it carries.
    const std::set<std::uint16_t> used = mScript.GetTagNumsInRange(SVDocumentRangeSpec());
    // Filled at the first number in use, so no "Tags" element appears when the text carries none
    // of them. Being declared outside the loop, it closes after the last "Tag".
    std::optional<SVXMLNewNode> tags;
    for (const auto& [number, definitions] : manager.GetTagInstances()) {
        // With instances 3, 4 and 7 and a text that carries 3 and 7, tag 4 is passed over and two
        // elements are written.
        if (used.count(number) == 0)
            continue;
        if (!tags)
            tags.emplace(mXML, "Tags");
        // Made after "Tags" is open, since a new element goes below the current one.
        SVXMLNewNode node(mXML, "Tag");
        node.SetAttribute("Number", static_cast<std::int32_t>(number));
        for (const SVUUID& id : definitions)
            SVXMLNewNode(mXML, "DefId").AddText(id.ToString());
    }
}
