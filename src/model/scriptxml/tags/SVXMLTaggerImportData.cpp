/*
 * Tagger data passes through two phases: reading gathers plain numbered records from XML, and
 * Apply later turns their numbers into the tag manager's identifiers. ReadKeptUserData drives the
 * first phase, taking document data from kept fragments or the file tree and then walking the
 * paragraph runs. Apply fills two number-to-identifier maps as it goes, so categories have to come
 * before elements, and elements before links and instances. A record whose number has no map entry
 * is dropped without stopping the rest.
 */
#include "model/scriptxml/tags/SVXMLTaggerImportData.h"

#include "core/services/logs/SVLogStream.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVAbstractParagraphRun.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/tags/SVTagManager.h"
#include "model/xml/SVXML.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

int TaggerInt(std::string_view text)
{
    return SVXMLReadIntOr(text, -1);
}

// A channel of one byte spread over sixteen bits, so that 255 is full.
int TaggerChannel(std::string_view text)
{
    // Clamping comes before scaling: 128 gives 32896, 300 gives 65535, and an absent channel, read
    // as -1, gives 0.
    return std::clamp(TaggerInt(text), 0, 255) * 257;
}

// Packs the styles into one number, for example bold and underline into 5. Just the exact text "1"
// sets a bit; any other text, such as "true", leaves it clear.
int TaggerStyleBits(SVXML& xml)
{
    int bits = 0;
    if (xml.GetAttribute("bold") == "1")
        bits |= 1;
    if (xml.GetAttribute("italic") == "1")
        bits |= 2;
    if (xml.GetAttribute("underline") == "1")
        bits |= 4;
    return bits;
}

std::string TaggerTrimmed(std::string text)
{
    sv::Trim(text, sv::kTrimSet);
    return text;
}

// Calls read with the cursor on each element of the name below the child list of the current
// node, in order; the cursor ends where it was.
template <class Read>
void TaggerEachIn(SVXML& xml, std::string_view list, std::string_view name, const Read& read)
{
    const SVXMLReadNode parent(xml, list);
    if (!parent.Exists())
        return;
    const SVXMLReadNode first(xml, name);
    if (!first.Exists())
        return;
    // The callback has to leave the cursor on the element it was given, because the search for the
    // next sibling starts there.
    do {
        read();
    } while (xml.MoveToNextSibling(name));
}

// Each kept fragment of the collection with the cursor on its element of the name.
template <class Read>
bool TaggerEachFragment(SVUserDataCollection* data, std::string_view name, const Read& read)
{
    auto* collection = dynamic_cast<SVXMLUserDataCollection*>(data);
    if (!collection)
        return false;
    bool any = false;
    for (const SVXMLUserDataCollection::Fragment& fragment : *collection) {
        const SVXMLNodeHandle kept = fragment->GetCurrentNode();
        fragment->SetCurrentNode(fragment->GetRootNode());
        if (fragment->MoveToChild(name)) {
            do {
                // The call stands left of the || so that it runs for each element; the other way
                // round, the first success would leave later elements unread and their data in
                // place.
                any = read(*fragment) || any;
            } while (fragment->MoveToNextSibling(name));
        }
        fragment->SetCurrentNode(kept);
    }
    return any;
}

} // namespace

// Returns true once a tagger node was found and removed, even if it held no usable record, because
// the user data has changed by then.
bool SVXMLTaggerImportData::ReadKeptUserData(SVTagManager& manager, SVXML& file, SVUserDataCollection* documentData,
                                             SVGalleyText& text)
{
    // Null when the manager holds no import data or data of another type. A new object is then
    // owned by made until the end, and data points to whichever is in use, so a run that finds
    // nothing leaves the manager's import data as it was.
    SVXMLTaggerImportData* data = dynamic_cast<SVXMLTaggerImportData*>(manager.GetTaggerImportData());
    std::unique_ptr<SVXMLTaggerImportData> made;
    if (!data) {
        made = std::make_unique<SVXMLTaggerImportData>();
        data = made.get();
    }
    bool any = false;
    // The type of the collection decides the source, not its content: an XML collection without
    // tagger data does not fall back to the file.
    if (dynamic_cast<SVXMLUserDataCollection*>(documentData)) {
        any = TaggerEachFragment(documentData, "UserDocumentData",
                                 [&](SVXML& xml) { return data->ReadDocumentData(xml); });
    } else {
        const SVXMLNodeHandle kept = file.GetCurrentNode();
        file.SetCurrentNode(file.GetRootNode());
        if (file.MoveToChild("UserDocumentData")) {
            do {
                any = data->ReadDocumentData(file) || any;
            } while (file.MoveToNextSibling("UserDocumentData"));
        }
        file.SetCurrentNode(kept);
    }
    if (const std::shared_ptr<SVAbstractParagraphDataMgr> paragraphs = text.GetParagraphDataMgr()) {
        for (SVAbstractParagraphRun* run : paragraphs->GetParagraphRunsInRange({0, text.GetTextSize()})) {
            const SVGenericRange<int> range = run->GetRange();
            any = TaggerEachFragment(run->GetUserData().get(), "UserParagraphData", [&](SVXML& xml) {
                      return data->ReadParagraphData(xml, range.start, range.end);
                  }) ||
                  any;
        }
    }
    if (!any)
        return false;
    if (made)
        manager.SetTaggerImportData(std::move(made));
    manager.NotifyDocModified();
    return true;
}

bool SVXMLTaggerImportData::ReadDocumentData(SVXML& xml)
{
    {
        // The inner scope ends the read node before the removal, so the cursor is back on the
        // parent, where RemoveChild looks for the child.
        const SVXMLReadNode data(xml, "TaggerDocumentData");
        if (!data.Exists())
            return false;
        ReadCategoryList(xml);
        ReadElementList(xml);
    }
    xml.RemoveChild("TaggerDocumentData");
    return true;
}

void SVXMLTaggerImportData::ReadCategoryList(SVXML& xml)
{
    TaggerEachIn(xml, "CategoryList", "Category", [&] {
        Category category;
        category.text = xml.GetAttribute("Text");
        category.number = TaggerInt(xml.GetAttribute("ID"));
        category.sortOrder = TaggerInt(xml.GetAttribute("SortOrder"));
        {
            // The block returns the cursor to the category before TextStyle is looked up; without
            // it, that search would start inside TextColor.
            const SVXMLReadNode color(xml, "TextColor");
            if (color.Exists())
                category.color = SVColor(TaggerChannel(xml.GetAttribute("red")), TaggerChannel(xml.GetAttribute("green")),
                                         TaggerChannel(xml.GetAttribute("blue")));
        }
        const SVXMLReadNode style(xml, "TextStyle");
        if (style.Exists())
            category.styleBits = TaggerStyleBits(xml);
        mCategories.push_back(std::move(category));
    });
}

void SVXMLTaggerImportData::ReadElementList(SVXML& xml)
{
    TaggerEachIn(xml, "ElementList", "Element", [&] {
        Element element;
        element.text = xml.GetAttribute("Text");
        element.number = TaggerInt(xml.GetAttribute("ElementID"));
        element.category = TaggerInt(xml.GetAttribute("Category"));
        mElements.push_back(element);
        // A link is kept as two bare numbers, since the linked element may come later in the list
        // and has no identifier until Apply.
        TaggerEachIn(xml, "Links", "Link", [&] { mLinks.push_back({element.number, TaggerInt(xml.GetText())}); });
    });
}

bool SVXMLTaggerImportData::ReadParagraphData(SVXML& xml, int start, int end)
{
    {
        const SVXMLReadNode data(xml, "TaggerParagraphData");
        if (!data.Exists())
            return false;
    }
    const std::int64_t length = std::max(0, end - start);
    TaggerEachIn(xml, "TaggerParagraphData", "TaggerElementInstance", [&] {
        const std::int64_t offset = TaggerInt(xml.GetAttribute("Offset"));
        std::int64_t count = TaggerInt(xml.GetAttribute("Length"));
        const int element = TaggerInt(xml.GetAttribute("ElementID"));
        // Tested before the offset check, so an instance of length 0 covers the paragraph whatever
        // its offset says, even when that is missing.
        if (count == 0) {
            mInstances.push_back({element, start, start + static_cast<int>(length)});
            return;
        }
        // Offsets from the file are taken only inside the paragraph, in 64 bits.
        if (offset < 0 || offset > length || count < 0) {
            SVLogStream::Log("tagger data: skipped an element instance at offset " + std::to_string(offset) +
                             ", length " + std::to_string(count) + " in a paragraph of " + std::to_string(length));
            return;
        }
        // In the paragraph [100, 120), offset 15 with length 10 is cut to 5 and gives the range
        // 115 to 120. An offset equal to the paragraph's length passes the check but yields an
        // empty range, which Apply leaves out.
        count = std::min(count, length - offset);
        mInstances.push_back({element, start + static_cast<int>(offset), start + static_cast<int>(offset + count)});
    });
    xml.RemoveChild("TaggerParagraphData");
    return true;
}

// When a number occurs twice, the later entry that succeeds replaces the earlier one in its map,
// and whatever refers to the number follows it.
void SVXMLTaggerImportData::Apply(SVTagManager& manager)
{
    for (const Category& category : mCategories) {
        const std::string name = TaggerTrimmed(category.text);
        const SVTagCategory* same = manager.FindTagCategoryByName(name, true);
        if (!same) {
            SVFontDesc style;
            // Validity is cleared first and then set just for the style bits in use: bits 5 state
            // bold and underline and say nothing about italic.
            style.SetAllValid(false);
            style.SetTextColor(category.color);
            style.SetStyle(static_cast<std::uint64_t>(category.styleBits));
            style.SetValidStyles(static_cast<std::uint64_t>(category.styleBits));
            const SVUUID id = SVUUID::Generate();
            if (manager.AddTagCategory(category.text, id, style, 0)) {
                mCategoryMap[category.number] = id;
                continue;
            }
            // Refused: a name that is empty once trimmed names no category, and its elements
            // are not taken.
            SVLogStream::Log("tagger data: skipped category " + std::to_string(category.number) + " \"" +
                             category.text + "\"");
            continue;
        }
        // If the file's category 3 is "Props" and the manager already has "props", elements of
        // category 3 go into that one.
        mCategoryMap[category.number] = same->GetIdentifier();
    }
    for (const Element& element : mElements) {
        const auto category = mCategoryMap.find(element.category);
        // The category was refused or not listed, so the element stays out of the map, and its
        // links and instances fall away with it.
        if (category == mCategoryMap.end())
            continue;
        const SVTagDefinition* same = manager.FindTagDefinitionByText(category->second, element.text, true);
        const SVUUID id = same ? same->GetIdentifier() : manager.CreateTagDefinition(element.text, category->second);
        if (!id.is_nil())
            mElementMap[element.number] = id;
    }
    for (const Link& link : mLinks) {
        const auto first = mElementMap.find(link.element);
        const auto second = mElementMap.find(link.linked);
        if (first != mElementMap.end() && second != mElementMap.end())
            manager.AddDefinitionLink(first->second, second->second);
    }
    for (const Instance& instance : mInstances) {
        const auto definition = mElementMap.find(instance.element);
        if (definition != mElementMap.end() && instance.end > instance.start)
            manager.AddTag(definition->second, SVGenericRange<int>{instance.start, instance.end}, false);
    }
}
