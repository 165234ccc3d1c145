/*
 * Carries a script text's notes between the document's XML and the note managers, and reads the
 * older list of note types. Reading parses every note into a temporary list first, then registers
 * the notes in a second step, because a reply can only be judged once all the notes are known.
 * Notes inside dual dialogues are registered like the others, then also placed in a column, and
 * their runs are marked. Writing relies on that mark: it takes the unmarked runs first, then
 * visits the dual dialogues for the rest. The version-6 class changes only how the table settings
 * are stored.
 */
#include "model/scriptxml/notes/SVXMLScriptNoteNode.h"

#include "core/services/documents/SVWriter.h"
#include "core/services/tables/SVDefaultTableColumns.h"
#include "core/strings/SVDateTime.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVNoteMarker.h"
#include "model/notes/SVSPScrapNoteScrapItem.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scriptxml/navigator/SVXMLTableColumnSettingsNode.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Returns the cursor to the parent, also when an exception passes.
class NotesLeaveGuard {
public:
    // Build this only after a MoveToChild that succeeded: the destructor moves up unconditionally,
    // so a guard made after a failed move would leave the cursor one level too high.
    explicit NotesLeaveGuard(SVXML& xml) : mXML(xml) {}
    ~NotesLeaveGuard() { mXML.MoveToParent(); }
    NotesLeaveGuard(const NotesLeaveGuard&) = delete;
    NotesLeaveGuard& operator=(const NotesLeaveGuard&) = delete;

private:
    SVXML& mXML;
};

// Gives null when the text's script is not an SVScript or there is none; callers then leave the
// table settings alone.
SVScript* NotesScript(SVSPText& text) {
    return dynamic_cast<SVScript*>(text.GetScript());
}

// Falls back to the present time when the text gives no ordinary date. The fallback is cut to
// whole seconds, so 10:15:30.75 becomes 10:15:30.
SVScriptNote::Time NoteTime(const std::string& text) {
    const SVScriptNote::Time time = sv::ParseDateTime(text);
    if (time.is_not_a_date_time() || time.is_special()) {
        const SVScriptNote::Time now = SVScriptNote::Now();
        return SVScriptNote::Time(now.date(), boost::posix_time::seconds(now.time_of_day().total_seconds()));
    }
    return time;
}

// A new note whose body has the styles of the model's (empty) body; when they cannot be copied,
// the body is given the elements' styles as the model was.
std::shared_ptr<SVScriptNote> NewStyledNote(const SVScriptNoteMgr& manager, int id, const SVScriptNote& model,
                                            const SVElementList& elements) {
    auto note = std::make_shared<SVScriptNote>(id);
    if (note->GetBody()->CopyStylesOf(*model.GetBody()))
        return note;
    // The note tried above is dropped, so nothing a failed copy left in its body carries over.
    note = manager.NewScriptNote(id);
    note->GetBody()->ApplyElements(elements);
    return note;
}

// A note text's quotes made straight: the reading of every note body ends with it.
void StraightenNoteBody(SVGalleyText& body) {
    body.StraightenQuotes(SVRangeSpec(0, body.GetTextSize()));
}

// A note read, waiting to be registered once every note of the node is known.
struct ReadNote {
    std::shared_ptr<SVScriptNote> note;
    SVUUID refID;
    // Nil for a note that answers no other; Read uses this to tell notes from replies.
    SVUUID parentID;
    std::string title;
    SVGenericRange<int> range;
    // Set only when the attribute is present, so an empty subrange such as 3 to 3 still counts as
    // one.
    std::optional<SVGenericRange<int>> subrange;
    SVColor color;
    std::string type;
    SVWriter writer;
    SVScriptNote::Time created;
    SVScriptNote::Time modified;
    // The date texts are kept as read beside the parsed times: the manager gets the times, a dual
    // dialogue's item gets the texts, and WriteNote writes an item's texts without formatting them
    // again.
    std::string createdText;
    std::string modifiedText;
};

// Inside the text, or the mark of a note without a place.
bool NoteRangeInside(const SVGenericRange<int>& range, int size) {
    if (SVScriptNoteRun::IsUnanchoredRange(range))
        return true;
    // The end is exclusive and may equal the size: in a text of 10 characters, 8 to 10 and 10 to
    // 10 pass, 8 to 11 does not.
    return range.start >= 0 && range.end >= range.start && range.end <= size;
}

} // namespace

void SVXMLScriptNoteDefinitionsNode::Read() {
    std::vector<SVNoteMarker>& definitions = mManager.GetNoteDefinitions();
    definitions.clear();
    if (!mXML.MoveToChild("ScriptNoteDefinitions")) {
        definitions.emplace_back();
        return;
    }
    const NotesLeaveGuard leave(mXML);
    // ReadItem fills the same list for each child. The "Active" attribute is read afterwards, so
    // the cursor has to be back on the collection's node by then.
    ReadCollection("ScriptNoteDefinition");
    if (definitions.empty())
        definitions.emplace_back();
    // "Active" names an ID, not a position: with IDs 4, 7 and 9, an active 7 gives index 1. An ID
    // that matches nothing leaves the first definition current.
    const int active = mXML.GetAttributeInt("Active");
    int index = 0;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        if (definitions[i].GetID() == active) {
            index = static_cast<int>(i);
            break;
        }
    }
    mManager.SetCurrentDefinitionIndex(index);
}

void SVXMLScriptNoteDefinitionsNode::ReadItem() {
    const int id = mXML.GetAttributeInt("ID");
    if (id < 0)
        return;
    SVNoteMarker definition(mXML.GetAttribute("Name"));
    definition.SetID(id);
    // Only the first byte is the marker. The cast keeps bytes above 127 positive where char is
    // signed: 0xA7 gives 167, not -89.
    if (const std::string marker = mXML.GetAttribute("Marker"); !marker.empty())
        definition.SetMarker(static_cast<unsigned char>(marker[0]));
    definition.SetColor(SVXMLStringToColor(mXML.GetAttribute("Color")));
    std::vector<SVNoteMarker>& definitions = mManager.GetNoteDefinitions();
    // Replacing in place keeps IDs unique and the order stable: IDs 1, 2, 1 leave two definitions,
    // the first holding the data read last.
    const auto same = std::find_if(definitions.begin(), definitions.end(),
                                   [&](const SVNoteMarker& other) { return other.GetID() == id; });
    if (same != definitions.end())
        *same = definition;
    else
        definitions.push_back(definition);
}

namespace sv::xml::v5 {

void SVXMLScriptNoteNode::ReadTableSettings() {
    SVScript* script = NotesScript(mText);
    if (!script)
        return;
    if (!v5::SVXMLTableColumnSettingsNode(mXML, *script, sv::tables::kScriptNotesTableKey).ReadAll())
        SetDefaultTableSettings();
}

void SVXMLScriptNoteNode::WriteTableSettings() {
    if (SVScript* script = NotesScript(mText))
        v5::SVXMLTableColumnSettingsNode(mXML, *script).WriteNode(sv::tables::kScriptNotesTableKey);
}

// Every call stores the default columns as a record under a newly generated identity.
void SVXMLScriptNoteNode::SetDefaultTableSettings() {
    SVScript* script = NotesScript(mText);
    if (!script)
        return;
    SVTableSettings record;
    record.mTableKey = sv::tables::kScriptNotesTableKey;
    record.mColumns = sv::tables::ScriptNotesTableDefaultColumns();
    script->SetTableSettings(SVUUID::Generate(), std::move(record));
}

// Without an item, dates and writer come from the note. With one, as for notes in dual dialogue
// columns, they come from the item; identity, name, colour, type and body still come from the
// note.
void SVXMLScriptNoteNode::WriteNote(const SVScriptNote& note, const SVGenericRange<int>& range,
                                    const std::optional<SVGenericRange<int>>& subrange,
                                    const SVSPScrapNoteScrapItem* item) {
    SVXMLNewNode node(mXML, "ScriptNote");
    node.SetAttribute("Id", note.GetID());
    node.SetAttribute("RefId", note.GetRefID().ToString());
    // Left out for a note that answers none; Read takes the missing attribute as a nil parent.
    if (note.HasParent())
        node.SetAttribute("ParentNoteId", note.GetParentID().ToString());
    node.SetAttribute("Name", note.GetName());
    node.SetAttribute("Range", SVXMLPairToString({range.start, range.end}));
    if (subrange)
        node.SetAttribute("Subrange", SVXMLPairToString({subrange->start, subrange->end}));
    node.SetAttribute("Color", SVXMLColorToString(note.GetColor()));
    node.SetAttribute("Type", note.GetType());
    node.SetAttribute("DateTime", item ? item->GetCreatedText() : sv::ToISOString(note.GetCreated()));
    node.SetAttribute("DateModified", item ? item->GetModifiedText() : sv::ToISOString(note.GetModified()));
    const SVWriter& writer = item ? item->GetWriter() : note.GetWriter();
    node.SetAttribute("WriterID", writer.GetID());
    node.SetAttribute("WriterName", writer.GetName());
    if (SVGalleyText* body = note.GetBody()) {
        // Body paragraphs without identifiers get ones made from the note's, the same at every save.
        SVXMLText writer(mXML, *body, &mText.GetElementList());
        // The base has to be set before SaveParagraphs for this save to use it.
        writer.SetMadeIDBase(note.GetRefID());
        writer.SaveParagraphs();
    }
}

void SVXMLScriptNoteNode::Write() {
    SVXMLNewNode notes(mXML, "ScriptNotes");
    // Written before the managers are checked, so a text without them still keeps its column
    // settings.
    WriteTableSettings();
    const std::shared_ptr<SVScriptNoteMgr> manager = mText.GetScriptNoteMgr();
    const std::shared_ptr<SVScriptNoteRunsMgr> runs = mText.GetScriptNoteRunsMgr();
    if (!manager || !runs)
        return;
    for (const SVScriptNoteRunsMgr::RunPtr& run : runs->GetRuns()) {
        // These notes are written by the visit of the dual dialogues below, with their "Subrange";
        // without this test they would be saved twice.
        if (run->IsInDualDialogue())
            continue;
        const std::shared_ptr<SVScriptNote> note = manager->GetScriptNote(run->GetNoteID());
        if (!note)
            continue;
        WriteNote(*note, run->GetRange(), std::nullopt, nullptr);
        for (const std::shared_ptr<SVScriptNote>& reply : manager->GetReplies(note->GetRefID()))
            WriteNote(*reply, run->GetRange(), std::nullopt, nullptr);
    }
    // The offset is the dual dialogue's own position in the script text and becomes both ends of
    // "Range".
    mText.VisitEmbeddedRefs(0, {0, mText.GetTextSize()}, [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() != kEmbeddedDualDialogue)
            return;
        const std::unique_ptr<SVEmbeddedDualDialogue> dual = SVEmbeddedDualDialogue::At(mText, offset);
        if (!dual)
            return;
        // Text length of the columns already visited, so that one subrange counts through all
        // columns. With columns of 20 and 15 characters, a note at 4 with length 3 in the second
        // is written as 24 to 27. It starts again at 0 for each dual dialogue.
        int before = 0;
        dual->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText* column, SVEmbeddedDualDialoguePartition) {
            for (const SVSPScrapText::NoteItem& entry : scrap.GetScriptNotes()) {
                const auto* item = dynamic_cast<const SVSPScrapNoteScrapItem*>(entry.get());
                if (!item)
                    continue;
                const SVGenericRange<int> sub{item->GetStartOffset() + before,
                                              item->GetStartOffset() + item->GetLength() + before};
                // The object's record keeps no note identity: the manager's note of the ID has it.
                const std::shared_ptr<SVScriptNote> held = manager->GetScriptNote(item->GetNote().GetID());
                const SVScriptNote& note = held ? *held : item->GetNote();
                WriteNote(note, {offset, offset}, sub, item);
                // The replies travel with the note they answer.
                for (const std::shared_ptr<SVScriptNote>& reply : manager->GetReplies(note.GetRefID()))
                    WriteNote(*reply, {offset, offset}, sub, item);
            }
            // Added only after the column's own notes are written, since their offsets need the
            // length of the earlier columns alone. A missing column counts as 0, as it does in
            // PlaceInDualDialogue.
            before += column ? column->GetTextSize() : 0;
            return kVisitorContinue;
        });
    });
}

// Reverses the column counting of Write. The subrange is a copy, lowered column by column until it
// is relative to the one that takes it.
bool SVXMLScriptNoteNode::PlaceInDualDialogue(const std::shared_ptr<SVScriptNote>& note, int at,
                                              SVGenericRange<int> subrange, const std::string& created,
                                              const std::string& modified) {
    // The bounds are tested first so that GetEmbeddedRef is asked only about a character inside
    // the text.
    if (at < 0 || at >= mText.GetTextSize() || mText.GetEmbeddedRef(at).GetKind() != kEmbeddedDualDialogue)
        return false;
    const std::unique_ptr<SVEmbeddedDualDialogue> dual = SVEmbeddedDualDialogue::At(mText, at);
    if (!dual)
        return false;
    bool placed = false;
    dual->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText* column, SVEmbeddedDualDialoguePartition) {
        const int length = column ? column->GetTextSize() : 0;
        // With a first column of 20 characters, 24 to 27 becomes 4 to 7 and the search goes on in
        // the next column.
        if (subrange.start > length) {
            subrange.start -= length;
            subrange.end -= length;
            return kVisitorContinue;
        }
        // A subrange that starts in this column but runs past its end is refused, not split or
        // shortened, and no later column is tried.
        if (subrange.start < 0 || subrange.end < subrange.start || subrange.end > length)
            return kVisitorStop;
        // The writer comes from the note itself; Read registers the note, together with its
        // writer, before calling this.
        scrap.AddScriptNote(std::make_shared<SVSPScrapNoteScrapItem>(note, 0, subrange.start,
                                                                     subrange.end - subrange.start, created, modified,
                                                                     note->GetWriter()));
        placed = true;
        return kVisitorStop;
    });
    // The item was added through the temporary dual dialogue object, which is written back only
    // when a column took the note.
    if (placed)
        dual->WriteToRecord();
    return placed;
}

// Works in three steps: parse each note with its body, collect the identities of the notes that
// are not replies, then register and place. The cursor is no longer needed after the first step.
void SVXMLScriptNoteNode::Read() {
    if (!mXML.MoveToChild("ScriptNotes")) {
        // A virtual call: version 5 stores the default columns here, version 6 does nothing.
        SetDefaultTableSettings();
        return;
    }
    const NotesLeaveGuard leaveNotes(mXML);
    ReadTableSettings();
    const std::shared_ptr<SVScriptNoteMgr> manager = mText.GetScriptNoteMgr();
    if (!manager || !mXML.MoveToChild("ScriptNote"))
        return;
    std::vector<ReadNote> read;
    // Every body read starts with the script's element styles: they are defined once, in a model
    // body, and copied into each new body.
    const std::shared_ptr<SVScriptNote> model = manager->NewScriptNote(-1);
    // The model only lends its styles: it never enters the list of notes read, so it is not
    // registered.
    model->GetBody()->ApplyElements(mText.GetElementList());
    {
        // One guard serves the whole loop, because sibling nodes share a parent. Its scope closes
        // before registration starts.
        const NotesLeaveGuard leaveNote(mXML);
        do {
            ReadNote entry;
            entry.note = NewStyledNote(*manager, mXML.GetAttributeInt("Id"), *model, mText.GetElementList());
            // A missing or unreadable "RefId" ends with a generated identity, so the note can
            // still be registered.
            entry.refID = SVUUID::Generate();
            if (const std::string ref = mXML.GetAttribute("RefId"); !ref.empty() && !SVUUID::FromString(ref, entry.refID))
                entry.refID = SVUUID::Generate();
            entry.parentID = SVUUID::Nil();
            // An unreadable parent gets a generated identity, not nil. No note read matches it, so
            // the entry is later treated as a reply whose note never came.
            if (const std::string parent = mXML.GetAttribute("ParentNoteId");
                !parent.empty() && !SVUUID::FromString(parent, entry.parentID))
                entry.parentID = SVUUID::Generate();
            entry.title = mXML.GetAttribute("Name");
            const SVXMLIntPair range = SVXMLStringToPair(mXML.GetAttribute("Range"));
            entry.range = {range.first, range.second, false};
            if (mXML.HasAttribute("Subrange")) {
                const SVXMLIntPair sub = SVXMLStringToPair(mXML.GetAttribute("Subrange"));
                entry.subrange = SVGenericRange<int>{sub.first, sub.second, false};
            }
            entry.color = SVXMLStringToColor(mXML.GetAttribute("Color"));
            entry.type = mXML.GetAttribute("Type");
            entry.createdText = mXML.GetAttribute("DateTime");
            entry.modifiedText = mXML.GetAttribute("DateModified");
            entry.created = NoteTime(entry.createdText);
            entry.modified = NoteTime(entry.modifiedText);
            entry.writer = SVWriter(mXML.GetAttribute("WriterName"), SVColor::NoColor(), mXML.GetAttribute("WriterID"));
            SVGalleyText& body = *entry.note->GetBody();
            SVXMLText reader(mXML, body, &mText.GetElementList());
            if (mXML.MoveToChild("Paragraph")) {
                // Made only when a paragraph was found, so a note with an empty body does not move
                // the cursor up too far.
                const NotesLeaveGuard leaveParagraph(mXML);
                do {
                    reader.CreateReader()->ReadNode();
                } while (mXML.MoveToNextSibling("Paragraph"));
            }
            StraightenNoteBody(body);
            read.push_back(std::move(entry));
        } while (mXML.MoveToNextSibling("ScriptNote"));
    }
    // Notes first, so that a reply finds whether its note came.
    std::map<SVUUID, bool> arrived;
    // Only entries without a parent count as arrived. A reply that names another reply as its
    // parent therefore becomes a note of its own.
    for (const ReadNote& entry : read)
        if (entry.parentID.is_nil())
            arrived[entry.refID] = true;
    const int size = mText.GetTextSize();
    const std::shared_ptr<SVScriptNoteRunsMgr> runs = mText.GetScriptNoteRunsMgr();
    for (ReadNote& entry : read) {
        SVUUID parent = entry.parentID;
        // A reply whose note never came would be lost at the next save: it becomes a note.
        if (!parent.is_nil() && arrived.count(parent) == 0)
            parent = SVUUID::Nil();
        // Tested after the parent is settled, so a reply turned into a note must pass too. In a
        // text of 100 characters, a note at 90 to 120 is skipped; a remaining reply is not tested.
        if (parent.is_nil() && !NoteRangeInside(entry.range, size))
            continue;
        if (!parent.is_nil() && entry.subrange) {
            // A reply of a note in a dual dialogue is a reply only.
            manager->RegisterScriptNote(entry.note, entry.range, entry.refID, entry.title, entry.color, entry.type,
                                        entry.writer, entry.created, entry.modified, true, parent);
            continue;
        }
        // The returned ID is the one to use from here on, as it may differ from the "Id" in the
        // document.
        const int id = manager->RegisterScriptNote(entry.note, entry.range, entry.refID, entry.title, entry.color,
                                                   entry.type, entry.writer, entry.created, entry.modified, true,
                                                   parent);
        // Only a note with a subrange goes on to a column, and only when there is a runs manager
        // whose run can be marked.
        if (!parent.is_nil() || !entry.subrange || !runs)
            continue;
        // When no column takes the note, its run stays unmarked and the next Write saves it as an
        // ordinary note of the script text.
        if (PlaceInDualDialogue(entry.note, entry.range.start, *entry.subrange, entry.createdText,
                                entry.modifiedText)) {
            // The mark makes the first loop of Write pass over this run, leaving the note to the
            // visit of the dual dialogues.
            if (const SVScriptNoteRunsMgr::RunPtr run = runs->GetRun(id))
                run->SetInDualDialogue(true);
        }
    }
}

} // namespace sv::xml::v5

namespace sv::xml::v6 {

// Reached from the version-5 Read through the virtual call. The result of ReadAll is not used, so
// no default columns are set when it finds nothing.
void SVXMLScriptNoteNode::ReadTableSettings() {
    if (SVScript* script = NotesScript(mText))
        v6::SVXMLTableColumnSettingsNode(mXML, *script, sv::tables::kScriptNotesTableKey).ReadAll();
}

// Called by the version-5 Write, which is shared: the notes themselves are written alike in both
// versions.
void SVXMLScriptNoteNode::WriteTableSettings() {
    if (SVScript* script = NotesScript(mText))
        v6::SVXMLTableColumnSettingsNode(mXML, *script).WriteNode(sv::tables::kScriptNotesTableKey);
}

} // namespace sv::xml::v6
