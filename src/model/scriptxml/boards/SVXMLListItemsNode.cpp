/*
 * Carries beats and peer links to and from "ListItems". Write goes through the script's stores and
 * emits beats and structure points alike as "Beat", links as "PeerLink". Read creates each item in
 * the script and then fills its attributes, for a beat through ReadContent, ReadBeat and
 * ReadBeatRelationNode, the last of which settles the page goal. Attributes go through ValueOf and
 * Store, so one the item does not have gives a fallback on writing and is passed over on reading.
 * The methods rely on mXML's current node, which the node objects move.
 */
#include "model/scriptxml/boards/SVXMLListItemsNode.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVSubscriberList.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/characters/SVXMLChildWalk.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <cmath>
#include <cstdio>
#include <list>
#include <memory>

namespace a = sv::attributes;

namespace {

// Reading multiplies "Number" and "Length" by this: a length of 0.5 becomes 4 eighths.
constexpr double kEighthsPerPage = 8.0;

std::string ThreeDecimals(double value)
{
    // Three decimals hold any eighth exactly (0.125, 0.375). A value that is not finite is written
    // as -1.000.
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", std::isfinite(value) ? value : -1.0);
    return text;
}

// A number of the file, rounded to three decimals; 0 when it is none or not finite.
double ReadThreeDecimals(const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value))
        return 0.0;
    return std::round(value * 1000.0) / 1000.0;
}

std::string SubordinateName(std::int32_t type)
{
    // 2 and 4 share "Beat", and SubordinateType gives 2 for it, so the file does not tell them
    // apart.
    switch (type) {
    case 0: return "Navigator";
    case 1: return "PageGoal";
    case 2:
    case 4: return "Beat";
    case 3: return "Scene";
    default: return "";
    }
}

std::int32_t SubordinateType(const std::string& name)
{
    if (name == "Navigator")
        return 0;
    if (name == "PageGoal")
        return 1;
    if (name == "Beat" || name == "StructurePoint")
        return 2;
    if (name == "Scene")
        return 3;
    return -1;
}

template <class V>
V ValueOf(const SVListItem& item, const SVAttributeKey<V>& key, const V& fallback)
{
    // The value is returned as a copy; a change to it reaches the item only through Store, as with
    // the link's ends in Read.
    const SVAttributeValue<V>* held = item.FindAttribute(key);
    return held ? held->GetValue() : fallback;
}

template <class V>
void Store(SVListItem& item, const SVAttributeKey<V>& key, const V& value)
{
    // Changes only an attribute the item already has; it adds none and reports nothing when the
    // key is missing.
    if (SVAttributeValue<V>* held = item.FindAttribute(key))
        held->SetValue(value);
}

} // namespace

void SVXMLListItemsNode::Write()
{
    // A script with nothing to store writes no element, as files without boards have none.
    bool any = false;
    // Counted over the three written types only, so a script whose only items are of another type
    // gets no empty "ListItems".
    for (const SVListItemType type : {SVListItemType::Beat, SVListItemType::StructurePoint, SVListItemType::PeerLink})
        if (const std::shared_ptr<SVSubscriberList> list = mScript.GetListByType(type))
            any = any || list->GetCount() != 0;
    if (!any)
        return;
    const SVXMLNewNode node(mXML, "ListItems");
    for (const SVListItemType type : mScript.GetListTypes()) {
        const std::shared_ptr<SVSubscriberList> list = mScript.GetListByType(type);
        if (!list)
            continue;
        for (const SVUUID& id : list->GetIDs()) {
            const std::shared_ptr<SVListItem> item = list->FindItem(id);
            if (!item)
                continue;
            // Structure points are beats to the file, as they read back.
            if (type == SVListItemType::Beat || type == SVListItemType::StructurePoint)
                WriteBeat(*item);
            else if (type == SVListItemType::PeerLink)
                WritePeerLink(*item);
        }
    }
}

void SVXMLListItemsNode::WriteBeat(const SVListItem& item)
{
    SVXMLNewNode node(mXML, "ListItem");
    node.SetAttribute("Id", item.GetID().ToString());
    node.SetAttribute("Title", ValueOf(item, a::Title, std::string()));
    node.SetAttribute("Type", "Beat");
    const SVColor colour = ValueOf(item, a::Color, SVColor::NoColor());
    // Left out without a colour; Read takes a missing "Color" as NoColor, so nothing is lost.
    if (colour != SVColor::NoColor())
        node.SetAttribute("Color", SVXMLColorToString(colour));
    const SVSubordinateTo& link = item.GetSubordinateTo();
    // This block ends before the content is written, which keeps "Content" beside "SubordinateTo"
    // rather than inside it.
    if (link.GetType() != SVSubordinateTo::kNone) {
        SVXMLNewNode subordinate(mXML, "SubordinateTo");
        subordinate.SetAttribute("Type", SubordinateName(link.GetType()));
        subordinate.SetAttribute("Number", ThreeDecimals(ValueOf(item, a::PageGoal, -1.0)));
        subordinate.SetAttribute("Order", link.GetOrder());
        subordinate.SetAttribute("Length", ThreeDecimals(ValueOf(item, a::GoalLength, 0.5)));
        // The element is stored by name, and reading finds it again by name. A style of 0 or
        // below, or one no element has, leaves "Level" out.
        const int style = ValueOf(item, a::StyleID, 0);
        if (const SVElement* element = style > 0 ? mScript.GetElementList().FindElement(SVStyleSheetID(style)) : nullptr)
            subordinate.SetAttribute("Level", element->GetName());
    }
    const std::shared_ptr<SVSPScrapText> content = ValueOf(item, a::Content, std::shared_ptr<SVSPScrapText>());
    if (SVGalleyText* text = content ? content->GetText() : nullptr) {
        SVXMLText writer(mXML, *text, nullptr);
        // The same paragraph ids at every save.
        writer.SetMadeIDBase(item.GetID());
        // Most beats hold no text: its one empty paragraph goes straight in.
        writer.SetWritingEmptyTextDirectly(mWritingEmptyContentDirectly);
        writer.Write("Content", {});
    }
}

void SVXMLListItemsNode::WritePeerLink(const SVListItem& item)
{
    SVXMLNewNode node(mXML, "ListItem");
    node.SetAttribute("Id", item.GetID().ToString());
    node.SetAttribute("Type", "PeerLink");
    const SVColor colour = ValueOf(item, a::Color, SVColor::NoColor());
    if (colour != SVColor::NoColor())
        node.SetAttribute("Color", SVXMLColorToString(colour));
    // The first id is the start and the last the end, in the order Read appends them; a list of
    // one id gives both.
    const std::list<SVUUID> ends = ValueOf(item, a::PeerLinks, std::list<SVUUID>());
    node.SetAttribute("StartPoint", ends.empty() ? std::string() : ends.front().ToString());
    node.SetAttribute("EndPoint", ends.empty() ? std::string() : ends.back().ToString());
    const std::string front = ValueOf(item, a::FrontCap, std::string());
    const std::string end = ValueOf(item, a::EndCap, std::string());
    node.SetAttribute("FrontCap", front.empty() ? a::kCapNone : front);
    node.SetAttribute("EndCap", end.empty() ? a::kCapNone : end);
}

void SVXMLListItemsNode::Read()
{
    bool structures = false;
    {
        // Ends before PostDocModified is called below, so that call is made outside the quiet
        // scope.
        const SVNotificationScope quiet;
        if (!sv::xml::ForEachChildIn(mXML, "ListItems", "ListItem", [&] {
                SVUUID id;
                if (!SVUUID::FromString(mXML.GetAttribute("Id"), id, true))
                    id = SVUUID::Generate();
                const std::string typeText = mXML.GetAttribute("Type");
                SVListItemType type = SVListItemType::None;
                if (typeText == "Beat" || typeText == "Structure")
                    type = SVListItemType::Beat;
                else if (typeText == "Scene")
                    type = SVListItemType::Scene;
                else if (typeText == "PeerLink")
                    type = SVListItemType::PeerLink;
                else
                    return;
                // Noted before the duplicate check, so an older structure point whose id is taken
                // still marks the document modified.
                structures = structures || typeText == "Structure";
                SVListItemType known = SVListItemType::None;
                if (mScript.GetListItem(id, known))
                    return;
                // Both ends are checked before the item is created, so a bad link leaves nothing
                // half made in the script.
                SVUUID start;
                SVUUID end;
                if (type == SVListItemType::PeerLink &&
                    (!SVUUID::FromString(mXML.GetAttribute("StartPoint"), start) ||
                     !SVUUID::FromString(mXML.GetAttribute("EndPoint"), end)))
                    return;
                // A beat's text is read first, so that the beat is made holding it.
                std::shared_ptr<SVSPScrapText> content = type != SVListItemType::PeerLink ? ReadContent() : nullptr;
                const std::shared_ptr<SVListItem> item = mScript.CreateListItemWithID(type, id, content);
                if (!item)
                    return;
                const std::string colourText = mXML.GetAttribute("Color");
                const SVColor colour = !colourText.empty() && SVXMLIsColorString(colourText)
                                           ? SVXMLStringToColor(colourText)
                                           : SVColor::NoColor();
                Store(*item, a::Color, colour);
                if (type != SVListItemType::PeerLink) {
                    ReadBeat(*item, typeText, std::move(content));
                    return;
                }
                // Start goes in before end, because WritePeerLink takes the front and back of this
                // list.
                std::list<SVUUID> ends = ValueOf(*item, a::PeerLinks, std::list<SVUUID>());
                ends.push_back(start);
                ends.push_back(end);
                Store(*item, a::PeerLinks, ends);
                const std::string front = mXML.GetAttribute("FrontCap");
                const std::string back = mXML.GetAttribute("EndCap");
                Store(*item, a::FrontCap, front.empty() ? a::kCapNone : front);
                Store(*item, a::EndCap, back.empty() ? a::kCapNone : back);
            }))
            return;
    }
    if (structures)
        mScript.PostDocModified();
}

std::shared_ptr<SVSPScrapText> SVXMLListItemsNode::ReadContent()
{
    // The font name is set before the text is read, over the range the new text has at that point.
    // A beat without "Content" still gets a scrap, holding this text as it stands.
    auto text = std::make_shared<SVGalleyText>();
    text->SetFontDesc(SVFontDesc::OnlyName("Arial"), SVRangeSpec(0, text->GetTextSize()), false);
    SVXMLText reader(mXML, *text, nullptr);
    reader.ReadChild("Content");
    auto scrap = std::make_shared<SVSPScrapText>();
    scrap->SetText(std::move(text));
    return scrap;
}

void SVXMLListItemsNode::ReadBeat(SVListItem& item, const std::string& typeText, std::shared_ptr<SVSPScrapText> content)
{
    // The goal is reset before the relation is read, which may replace it; reset afterwards, it
    // would wipe the goal just read. The page values below do not come from the file and start as
    // -1 and empty.
    Store(item, a::PageGoal, -1.0);
    Store(item, a::Title, mXML.GetAttribute("Title"));
    ReadBeatRelationNode(item, typeText);
    // Stored through its holder all the same, so that the change is told (or held) as before.
    Store(item, a::Content, std::move(content));
    Store(item, a::IsSelected, false);
    Store(item, a::Page, -1.0);
    Store(item, a::PageString, std::string());
}

void SVXMLListItemsNode::ReadBeatRelationNode(SVListItem& item, const std::string& typeText)
{
    // From here mXML stands on "SubordinateTo", so "Type" below is the relation's; the item's own
    // type comes in as typeText.
    const SVXMLReadNode node(mXML, "SubordinateTo");
    if (!node.Exists())
        return;
    const std::int32_t type = SubordinateType(mXML.GetAttribute("Type"));
    const double number = ReadThreeDecimals(mXML.GetAttribute("Number"));
    double length = ReadThreeDecimals(mXML.GetAttribute("Length"));
    // A length under one eighth, which includes a missing one read as 0, becomes half a page.
    if (length < 0.125)
        length = 0.5;
    std::string level = mXML.GetAttribute("Level");
    // Without a level the item's type in the file picks the element: an older structure point
    // takes "Outline 1", a beat "Outline 2", a scene none.
    if (level.empty())
        level = typeText == "Structure" ? "Outline 1" : typeText == "Beat" ? "Outline 2" : "";
    const SVElement* element = level.empty() ? nullptr : mScript.GetElementList().FindElement(level);
    if (type != SVSubordinateTo::kPageGoal)
        return;
    // "Number" 12.5 and "Length" 0.25 become 100 and 2 eighths. A negative result of the call
    // below means the script did not set the goal; then the item is set here.
    const double goal = number * kEighthsPerPage;
    const double eighths = length * kEighthsPerPage;
    if (mScript.SetListItemPageGoal(item.GetID(), &eighths, element, goal) >= 0.0)
        return;
    // No Arcway took it: the item keeps the goal itself, as the Arcway would have set it.
    const SVElementList& elements = mScript.GetElementList();
    // The outline element stands in when none was found or it has no paragraph spec, then the
    // default element. If that has none either, the goal is still set but style and level stay as
    // they are.
    if (!element || !element->GetParagraphSpec())
        element = elements.GetOutlineElement();
    if (!element || !element->GetParagraphSpec())
        element = elements.GetDefaultElement();
    item.SetPageGoal(goal, &eighths);
    if (const SVParagraphSpec* spec = element ? element->GetParagraphSpec() : nullptr) {
        Store(item, a::StyleID, static_cast<int>(spec->GetStyleSheetID().GetParagraphStyleID()));
        Store(item, a::Level, element->GetOutlineLevel());
    }
}
