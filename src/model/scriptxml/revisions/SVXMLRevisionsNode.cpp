/*
 * Turns a revision manager's sets and display settings into XML and back. Reading first rebuilds
 * the list of sets through a collection reader, then takes the settings from the attributes of the
 * enclosing node, since the active set can be looked up only once the list is there. Values that
 * are missing or unreadable fall back to defaults, so a damaged attribute does not stop the rest
 * from loading.
 */
#include "model/scriptxml/revisions/SVXMLRevisionsNode.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVMeasurement.h"
#include "core/text/colors/SVColor.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/collections/SVXMLCollectionReader.h"

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr std::int32_t kDefaultMarkLocation = 558;
// In points; the bound keeps the rounded result well inside the range of std::int32_t.
constexpr double kLongestLocation = 1e6;

// The position of a word is the number of its SVRevisionsShown value: Write indexes the table with
// the value and Read casts the position back. Reordering the words would change what saved files
// mean.
constexpr std::array<const char*, 5> kRevisionsShownWords{"Active", "Last", "All", "LastFull", "None"};

// The page colour a set's name gives: the first named page colour, after White, whose name
// occurs in the lower-cased set name; White when none does.
SVColor RevisionPageColorOfName(std::string name) {
    sv::ToLower(name);
    const std::vector<SVRevisionObject::PageColor>& colors = SVRevisionObject::GetPageColors();
    // Entry 0 is the fallback returned at the end, so the search starts at 1. Table order decides
    // when a name contains several colour words. The table must hold at least one entry.
    for (std::size_t i = 1; i < colors.size(); ++i) {
        std::string word = colors[i].first;
        sv::ToLower(word);
        if (name.find(word) != std::string::npos)
            return colors[i].second;
    }
    return colors.front().second;
}

// Reads each "Revision" into a new set appended to the manager, which it empties first. Sets
// without an ID that revised text can be stamped with (1..65535), or with an ID read before,
// are skipped.
class SVXMLRevisionDefinitionCollectionNodeReader : public SVXMLCollectionReader {
public:
    SVXMLRevisionDefinitionCollectionNodeReader(SVXML& xml, SVRevisionMgr& revisions)
        : SVXMLCollectionReader(xml), mRevisions(revisions), mVersion(SVXMLGetDocumentVersion(xml)) {
        mRevisions.GetRevisions().clear();
    }

    void ReadItem() override {
        const std::int32_t id = mXML.GetAttributeInt("ID");
        // The lookup sees the sets appended so far, so when two share an ID the first one in the
        // file wins.
        if (!SVRevisionObject::IsValidID(id) || mRevisions.IndexOfRevisionID(id) >= 0)
            return;
        SVRevisionObject set;
        set.SetID(id);
        // The name is settled before the page colour, because the colour may be derived from it.
        std::string name = mXML.GetAttribute("Name");
        if (name.empty())
            name = "Revision";
        set.SetName(name);

        const std::string pageColor = mXML.GetAttribute("PageColor");
        // Being a readable colour is not enough: it must also be one of the known page colours,
        // otherwise the set's name decides.
        if (SVXMLIsColorString(pageColor) && SVRevisionObject::IsPageColor(SVXMLStringToColor(pageColor)))
            set.SetPageColor(SVXMLStringToColor(pageColor));
        else
            set.SetPageColor(RevisionPageColorOfName(name));

        // Write omits this attribute for a set with no colour of its own, so its absence leaves
        // the new set's initial colour, while an unreadable value gets a fixed colour.
        if (mXML.HasAttribute("Color")) {
            const std::string color = mXML.GetAttribute("Color");
            if (!SVXMLIsColorString(color)) {
                set.SetColor(SVColor(0xEBEB, 0x6262, 0x7B7B));
            } else {
                const SVColor read = SVXMLStringToColor(color);
                // Older documents wrote black for "no colour of its own".
                set.SetColor(mVersion <= 5 && read == SVColor::Black() ? SVColor::NoColor() : read);
            }
        }
        set.SetStyle(static_cast<std::int32_t>(SVXMLStringToStyle(mXML.GetAttribute("Style"))));
        std::string mark = mXML.GetAttribute("Mark");
        set.SetMark(mark.empty() ? std::string("*") : std::move(mark));
        set.SetFullRevision(SVXMLStringToBool(mXML.GetAttribute("FullRevision"), false));
        mRevisions.GetRevisions().push_back(std::move(set));
    }

private:
    SVRevisionMgr& mRevisions;
    std::int32_t mVersion;
};

} // namespace

std::int32_t SVXMLRevisionsNode::ParseLocation(std::string_view text) {
    const SVMeasurement length(text, SVMeasurement::kInches);
    const double points = length.GetPoints();
    // The finite check is needed beside the range checks, since NaN compares false with both
    // bounds and would reach lround. For example, "1.5" is read as inches and gives 108.
    if (!length.IsValid() || !std::isfinite(points) || points < 0 || points > kLongestLocation)
        return kDefaultMarkLocation;
    return static_cast<std::int32_t>(std::lround(points));
}

void SVXMLRevisionsNode::Write() {
    SVXMLNewNode node(mXML, "Revisions");
    node.SetAttribute("RevisionMode", SVXMLBoolToString(mRevisions.GetRevisionMode()));
    node.SetAttribute("ShowPageColor", SVXMLBoolToString(mRevisions.GetShowPageColor()));
    // The ID is stored, not the list index, so the choice still fits if Read skips some sets and
    // the indexes shift.
    node.SetAttribute("ActiveSet", mRevisions.GetRevisionID(mRevisions.GetActiveRevisionIndex()));
    // Points become inches with two decimals, which is fine enough for whole points to come back:
    // 100 / 72 is written as 1.39, which reads as 100.08 and rounds to 100.
    node.SetAttribute("Location", SVXMLFormatFixed(2, mRevisions.GetLocation() / 72.0));
    const auto shown = static_cast<std::int32_t>(mRevisions.GetRevisionsShown());
    // A value outside 1..4 is written as "Active", which also keeps the index inside the table.
    node.SetAttribute("RevisionsShown", kRevisionsShownWords[shown >= 1 && shown <= 4 ? shown : 0]);
    for (const SVRevisionObject& set : mRevisions.GetRevisions()) {
        SVXMLNewNode item(mXML, "Revision");
        item.SetAttribute("ID", set.GetID());
        item.SetAttribute("Name", set.GetName());
        item.SetAttribute("PageColor", SVXMLColorToString(set.GetPageColor()));
        if (set.GetColor() != SVColor::NoColor())
            item.SetAttribute("Color", SVXMLColorToString(set.GetColor()));
        item.SetAttribute("Style", SVXMLStyleToString(static_cast<std::uint32_t>(set.GetStyle())));
        item.SetAttribute("Mark", set.GetMark());
        item.SetAttribute("FullRevision", SVXMLBoolToString(set.IsFullRevision()));
    }
}

void SVXMLRevisionsNode::Read() {
    SVXMLReadNode node(mXML, "Revisions");
    if (!node.Exists())
        return;
    SVXMLRevisionDefinitionCollectionNodeReader(mXML, mRevisions).ReadCollection("Revision");

    const std::string shownText = node.GetAttribute("RevisionsShown");
    // An unknown or missing word leaves 0, "Active".
    std::int32_t shown = 0;
    for (std::size_t i = 0; i < kRevisionsShownWords.size(); ++i) {
        if (shownText == kRevisionsShownWords[i])
            shown = static_cast<std::int32_t>(i);
    }
    mRevisions.SetRevisionsShown(static_cast<SVRevisionsShown>(shown));
    const bool revisionMode = SVXMLStringToBool(node.GetAttribute("RevisionMode"), false);
    mRevisions.SetRevisionMode(revisionMode);
    // Without a readable value of its own, showing page colours follows the revision mode just
    // read.
    mRevisions.SetShowPageColor(SVXMLStringToBool(node.GetAttribute("ShowPageColor"), revisionMode));
    // An ID that matches none of the sets read selects the first position.
    const int index = mRevisions.IndexOfRevisionID(mXML.GetAttributeInt("ActiveSet"));
    mRevisions.SetActiveRevisionIndex(index < 0 ? 0 : index);
    mRevisions.SetLocation(ParseLocation(node.GetAttribute("Location")));
}
