/*
 * Writes a script copy out as plain lines of text, so that two copies can be compared as strings,
 * and builds the documents such copies start from. Each dump function appends to the caller's
 * stream and keeps no state between calls, so every copy has to be dumped with the same calls in
 * the same order. What a copy numbers or arranges for itself is turned into an id, sorted or left
 * out, because otherwise equal copies would give different text.
 */
#include "model/collab/scripttext/CollabTextDump.h"

#include "model/ScriptBuilder.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace {

std::string DumpColourText(const SVColor& colour)
{
    return std::to_string(colour.GetRed()) + "," + std::to_string(colour.GetGreen()) + "," +
           std::to_string(colour.GetBlue());
}

// The Arcway makes its scene cards and its script lane itself from the script, anew with ids of
// its own whenever a copy reads the script, and lays the cards out from its own copy's
// pagination when that has run: across processes they are compared by what they are, not by id
// or place. Its script-location marker shows where this writer's caret is, a view of its own.
bool IsDerivedCard(std::uint8_t kind, SVListItemType type) { return kind == 0 && type == SVListItemType::Scene; }
bool IsOwnView(SVListItemType type) { return type == SVListItemType::ScriptLocation; }

} // namespace

std::unique_ptr<SVXMLDocument> ScriptFile(const std::vector<ScriptRow>& rows)
{
    // The document returned is parsed from the saved string, so it needs nothing of the local one,
    // which is destroyed on return, and holds just what saving and loading keep.
    SVSPDocument built;
    built.SetScript(ScriptBuilder(rows).ReleaseScript());
    return SVXMLDocumentFactory::GetInstance()->CreateFromString(
        SVXMLDocumentFactory::GetInstance()->CreateForDocument(built)->SaveToString());
}

std::shared_ptr<SVSPDocument> ScriptAsRead(const std::vector<ScriptRow>& rows)
{
    // Each call builds, saves and parses the rows anew, so two copies made from the same rows are
    // separate documents that can be edited apart.
    auto document = std::make_shared<SVSPDocument>();
    ScriptFile(rows)->Load(*document, std::string());
    return document;
}

void DumpParagraphs(SVSPText& text, std::ostream& out)
{
    const int size = text.GetTextSize();
    const SVChangeTracker* tracker = text.GetChangeTracker();
    // A tracked change carries a writer number that this copy's writer manager resolves. Printing
    // the id lets copies that number their writers differently still match. A number of 0, or a
    // text without a tracker, prints the number itself.
    const auto writerId = [tracker](int number) {
        return tracker && number > 0 ? tracker->GetWriterManager().GetWriter(number).GetID() : std::to_string(number);
    };
    // The bound includes size, so an empty text still gives one line, and so does an empty last
    // paragraph.
    for (int at = 0; at <= size;) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, at, 1);
        const SVElement* element = text.GetElementPtrAt(SVRangeSpec(paragraph.start));
        out << (element ? ScriptBuilder::Abbreviation(element->GetName()) : std::string("?")) << "|"
            << text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
        std::string marks;
        // Marks are made per character and counted from the paragraph's start, so an edit in one
        // paragraph does not shift the marks of the next. A character at offset 2 that was added
        // by writer number 1, whose id is w, and not deleted adds " 2+w-0".
        for (int c = paragraph.start; c < paragraph.end; ++c) {
            const SVFontDesc font = text.GetFontDesc(SVRangeSpec(c, c + 1));
            if (font.GetTrackedAdditionNumber() > 0 || font.GetTrackedDeletionNumber() > 0)
                marks += " " + std::to_string(c - paragraph.start) + "+" + writerId(font.GetTrackedAdditionNumber()) + "-" +
                         writerId(font.GetTrackedDeletionNumber());
        }
        if (!marks.empty())
            out << " [" << marks << " ]";
        if (SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr())
            if (SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(paragraph.start)); run && !run->GetAltIds().empty())
                out << " alts " << run->GetAltIds().size();
        out << "\n";
        if (paragraph.end >= size)
            break;
        // The end lies before the paragraph break, and one more steps over it: after a paragraph
        // spanning 0 to 2 the next lookup is at 3.
        at = paragraph.end + 1;
    }
}

void DumpNotes(SVSPText& text, std::ostream& out)
{
    // The anchor is asked of the manager, not of the note, so a note that sits at another position
    // in one copy shows up even when title and writer agree.
    if (const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr())
        for (const auto& [id, note] : notes->GetNoteMap())
            out << "note " << id << " " << note->GetName() << " by " << note->GetWriter().GetID() << " at "
                << notes->GetAnchorStart(id) << "\n";
}

void DumpBoards(const SVScript& script, std::ostream& out, bool acrossProcesses)
{
    namespace a = sv::attributes;
    for (const auto& [kind, board] : script.GetBoards()) {
        // The kind is a single byte; streamed without the widening to int it would come out as a
        // character.
        out << "board " << int{kind} << " " << board->GetID().ToString() << " snap " << board->IsSnapToGrid() << "\n";
        std::list<SVUUID> ids = board->GetItemIDs();
        ids.sort();
        std::vector<std::string> derived;
        for (const SVUUID& id : ids) {
            // One id names two objects: the shown item gives rectangle and colour, the list item
            // gives type and attributes. A line needs both, so an id lacking either is passed
            // over.
            const std::shared_ptr<SVItem> shown = board->FindItem(id);
            const std::shared_ptr<SVListItem> item = board->FindListItem(id);
            if (!shown || !item)
                continue;
            if (acrossProcesses && IsOwnView(item->GetType()))
                continue;
            // Derived cards are kept back from the id order, since their ids differ between copies
            // and would put their lines in different places. Their lines carry the type alone, so
            // three scene cards give three equal lines and the comparison comes down to how many
            // there are.
            if (acrossProcesses && IsDerivedCard(kind, item->GetType())) {
                derived.push_back(" derived type " + std::to_string(static_cast<int>(item->GetType())) + "\n");
                continue;
            }
            const SVGenericRect<int> rect = shown->GetRect();
            out << " item " << id.ToString() << " type " << static_cast<int>(item->GetType()) << " at " << rect.x << ","
                << rect.y << " " << rect.width << "x" << rect.height << " colour "
                << DumpColourText(shown->GetBackgroundColor());
            if (const auto* title = item->FindAttribute(a::Title))
                out << " title " << title->GetValue();
            if (const auto* goal = item->FindAttribute(a::PageGoal))
                out << " goal " << goal->GetValue();
            if (!acrossProcesses)
                if (const auto* length = item->FindAttribute(a::GoalLength))
                    out << " length " << length->GetValue();
            // A missing attribute, a null value and a value without text all leave the body out,
            // while a text that is merely empty still prints the label.
            if (const auto* content = item->FindAttribute(a::Content); content && content->GetValue())
                if (SVGalleyText* body = content->GetValue()->GetText())
                    out << " body " << body->GetText(SVRangeSpec(0, body->GetTextSize()), 0, 0, 0, 0);
            if (!acrossProcesses)
                out << " shows " << shown->GetShownAttributes().size();
            out << "\n";
        }
        std::sort(derived.begin(), derived.end());
        for (const std::string& line : derived)
            out << line;
        // Lanes are not sorted as the items are: their order is part of what is compared.
        if (const auto* arcway = dynamic_cast<const SVArcwayDisplayBoard*>(board.get()))
            for (const SVArcwayLaneInfo& lane : arcway->GetLanes())
                // Every copy makes its script lane itself, under an id of its own.
                out << " lane " << (lane.isScriptLane ? std::string("script") : lane.id.ToString()) << " "
                    << lane.styleID << " " << lane.level << " " << lane.name << " " << lane.title << "\n";
    }
}

void DumpWriters(SVSPText& text, std::ostream& out)
{
    if (const SVChangeTracker* tracker = text.GetChangeTracker())
        for (const SVWriter& listed : tracker->GetWriterManager().GetWriters())
            out << "writer " << listed.GetID() << "\n";
}
