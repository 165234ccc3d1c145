#include "AgentDump.h"

#include "model/ScriptBuilder.h"
#include "model/collab/scripttext/CollabTextDump.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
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
#include <sstream>
#include <vector>

namespace {

std::string ColourText(const SVColor& colour)
{
    return std::to_string(colour.GetRed()) + "," + std::to_string(colour.GetGreen()) + "," +
           std::to_string(colour.GetBlue());
}

// The Arcway makes its scene cards and its script lane itself from the script, anew with ids of
// its own whenever a copy reads the script, and lays the cards out from its own copy's
// pagination when that has run: they are compared by what they are, not by id or place. Its
// script-location marker shows where this writer's caret is, a view of its own.
bool IsDerived(std::uint8_t kind, SVListItemType type) { return kind == 0 && type == SVListItemType::Scene; }
bool IsOwnView(SVListItemType type) { return type == SVListItemType::ScriptLocation; }

// The boards, each item by id (the stacking order and the selection are each writer's own
// view): its rectangle, colour and list-item values; the Arcway's lanes in order.
void DumpBoards(const SVScript& script, std::ostringstream& out)
{
    namespace a = sv::attributes;
    for (const auto& [kind, board] : script.GetBoards()) {
        out << "board " << int{kind} << " " << board->GetID().ToString() << " snap " << board->IsSnapToGrid() << "\n";
        std::list<SVUUID> ids = board->GetItemIDs();
        ids.sort();
        std::vector<std::string> derived;
        for (const SVUUID& id : ids) {
            const std::shared_ptr<SVItem> shown = board->FindItem(id);
            const std::shared_ptr<SVListItem> item = board->FindListItem(id);
            if (!shown || !item)
                continue;
            const SVGenericRect<int> rect = shown->GetRect();
            if (IsOwnView(item->GetType()))
                continue;
            if (IsDerived(kind, item->GetType())) {
                derived.push_back(" derived type " + std::to_string(static_cast<int>(item->GetType())) + "\n");
                continue;
            }
            out << " item " << id.ToString() << " type " << static_cast<int>(item->GetType()) << " at " << rect.x << ","
                << rect.y << " " << rect.width << "x" << rect.height << " colour " << ColourText(shown->GetBackgroundColor());
            if (const auto* title = item->FindAttribute(a::Title))
                out << " title " << title->GetValue();
            if (const auto* goal = item->FindAttribute(a::PageGoal))
                out << " goal " << goal->GetValue();
            if (const auto* content = item->FindAttribute(a::Content); content && content->GetValue())
                if (SVGalleyText* body = content->GetValue()->GetText())
                    out << " body " << body->GetText(SVRangeSpec(0, body->GetTextSize()), 0, 0, 0, 0);
            out << "\n";
        }
        std::sort(derived.begin(), derived.end());
        for (const std::string& line : derived)
            out << line;
        if (const auto* arcway = dynamic_cast<const SVArcwayDisplayBoard*>(board.get()))
            for (const SVArcwayLaneInfo& lane : arcway->GetLanes())
                out << " lane " << (lane.isScriptLane ? std::string("script") : lane.id.ToString()) << " " << lane.styleID
                    << " " << lane.level << " " << lane.name << " " << lane.title << "\n";
    }
}

} // namespace

std::vector<int> AgentDualDialogues(const SVSPText& text)
{
    std::vector<int> offsets;
    // An object takes two characters, which both answer it.
    for (int at = 0; at < text.GetTextSize(); ++at)
        if (text.GetEmbeddedRef(at).GetKind() == kEmbeddedDualDialogue) {
            offsets.push_back(at);
            ++at;
        }
    return offsets;
}

std::string AgentDump(SVSPText& text)
{
    std::ostringstream out;
    DumpParagraphs(text, out);
    const SVChangeTracker* tracker = text.GetChangeTracker();
    // The dual dialogues: the one open for editing, and each closed one's two columns.
    if (text.IsDualDialogueInEdit()) {
        const SVGenericRange<int> open = text.GetDualDialogueInEdit().range;
        out << "dual in edit " << open.start << "-" << open.end << "\n";
    }
    for (const int offset : AgentDualDialogues(text)) {
        out << "dual at " << offset;
        const std::unique_ptr<SVEmbeddedRef> object = SVEmbeddedRef::FromRecord(text.GetEmbeddedRef(offset).GetRecord());
        if (const auto* dual = dynamic_cast<const SVEmbeddedDualDialogue*>(object.get()))
            for (SVGalleyText* column : {dual->GetLeftText(), dual->GetRightText()})
                if (column)
                    out << " | " << column->GetText(SVRangeSpec(0, column->GetTextSize()), 0, 0, 0, 0);
        out << "\n";
    }
    if (const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr())
        for (const auto& [id, note] : notes->GetNoteMap())
            out << "note " << id << " " << note->GetName() << " by " << note->GetWriter().GetID() << " at "
                << notes->GetAnchorStart(id) << "\n";
    if (const auto* script = dynamic_cast<const SVScript*>(text.GetScript()))
        DumpBoards(*script, out);
    if (tracker)
        for (const SVWriter& listed : tracker->GetWriterManager().GetWriters())
            out << "writer " << listed.GetID() << "\n";
    return out.str();
}
