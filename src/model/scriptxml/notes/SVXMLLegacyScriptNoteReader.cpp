/*
 * Turns old-style "ScriptNote" elements into notes registered with the script's note manager. The
 * note object exists from construction, ReadAttributes sets its fields, and Apply passes them to
 * AddScriptNote, which registers the note and queues a post-load action for its range. Two entry
 * points create readers: the factory that Register installs for notes among paragraphs, and
 * ReadUnanchoredScriptNotes for the separate list.
 */
#include "model/scriptxml/notes/SVXMLLegacyScriptNoteReader.h"

#include "core/services/documents/SVWriter.h"
#include "core/strings/SVDateTime.h"
#include "core/text/colors/SVColor.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVNoteMarker.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <algorithm>
#include <string>

namespace sv::xml::detail {

LegacyScriptNoteBody::LegacyScriptNoteBody(SVXML& xml, SVSPText& text)
    : mNote(std::make_shared<SVScriptNote>(-1)) {
    mNote->SetRefID(SVUUID::Generate());
    mNote->SetParentID(SVUUID::Nil());
    (void)text;
    mBody = std::make_unique<SVXMLText>(xml, *mNote->GetBody(), nullptr);
}

LegacyScriptNoteBody::~LegacyScriptNoteBody() = default;

} // namespace sv::xml::detail

SVXMLLegacyScriptNoteReader::SVXMLLegacyScriptNoteReader(SVXML& xml, SVSPText& text, bool anchored)
    : LegacyScriptNoteBody(xml, text), SVXMLNodeReader(*mBody, xml), mText(text), mAnchored(anchored) {
    if (mAnchored) {
        // The position is fixed at construction from the current selection, so later caret moves
        // do not affect it. Negative values are clamped: a selection start of -1 looks up the
        // paragraph at 0.
        const int caret = std::max(0, mText.GetSelectionRange().start);
        mParagraphStart = std::max(0, mText.GetParagraphRange(caret).start);
    }
}

SVXMLLegacyScriptNoteReader::~SVXMLLegacyScriptNoteReader() = default;

void SVXMLLegacyScriptNoteReader::ReadAttributes() {
    // Apply branches on the same version limit, so the two tests must change together.
    if (GetDocumentVersion() <= 1)
        return;
    SVXML& xml = GetXML();
    SVColor color = SVColor::ConvertLegacyColor(SVXMLStringToColor(xml.GetAttribute("Color")));
    // A colour that converts to the default-constructed value is stored as the explicit no-colour
    // value.
    if (color == SVColor())
        color = SVColor::NoColor();
    mNote->SetColorValue(color);
    mNote->SetTypeValue(xml.GetAttribute("Type"));
    mNote->SetName(xml.GetAttribute("Name"));
    const SVScriptNote::Time created = sv::ParseDateTime(xml.GetAttribute("DateTime"));
    const std::string modifiedText = xml.GetAttribute("DateModified");
    mNote->SetCreated(created);
    // A modification time that is not in ISO form falls back to the creation time, so a note
    // without DateModified counts as modified when it was created.
    mNote->SetModified(sv::IsISODateTime(modifiedText) ? sv::ParseDateTime(modifiedText) : created);
    if (const std::string id = xml.GetAttribute("WriterID"); !id.empty()) {
        const SVWriter& current = SVWriter::GetCurrentWriter();
        // The current writer is reused when the ids match; another writer is built from the stored
        // name without a colour. With an empty WriterID the note's writer is left alone.
        mNote->SetWriter(current.GetID() == id ? current
                                               : SVWriter(xml.GetAttribute("WriterName"), SVColor::NoColor(), id));
    }
}

void SVXMLLegacyScriptNoteReader::Apply() {
    if (GetDocumentVersion() <= 1) {
        // Anchored where it stands, as every later version anchors it; an unanchored one of such
        // a document is dropped.
        if (!mAnchored)
            return;
        std::string type;
        // The type is the name of definition 0, or empty when there is no manager or no such
        // definition.
        if (const std::shared_ptr<SVScriptNoteMgr> manager = mText.GetScriptNoteMgr())
            if (const SVNoteMarker* definition = manager->FindDefinition(0))
                type = definition->GetName();
        const SVScriptNote::Time now = SVScriptNote::Now();
        AddScriptNote({mParagraphStart, mParagraphStart, false}, SVColor(), "", type, SVWriter(), now, now);
        return;
    }
    const SVGenericRange<int> range = mAnchored ? SVGenericRange<int>{mParagraphStart, mParagraphStart, false}
                                                : SVGenericRange<int>{0, 0, false};
    // AddScriptNote hands mNote to the manager together with these values; the copy keeps the
    // arguments from referring into the note being registered.
    const SVScriptNote note = *mNote;
    AddScriptNote(range, note.GetColor(), note.GetName(), note.GetType(), note.GetWriter(), note.GetCreated(),
                  note.GetModified());
}

void SVXMLLegacyScriptNoteReader::AddScriptNote(const SVGenericRange<int>& range, const SVColor& color,
                                                const std::string& title, const std::string& type,
                                                const SVWriter& writer, const SVScriptNote::Time& created,
                                                const SVScriptNote::Time& modified) {
    auto* script = dynamic_cast<SVScript*>(mText.GetScript());
    const std::shared_ptr<SVScriptNoteMgr> manager = mText.GetScriptNoteMgr();
    if (!script || !manager)
        return;
    const int id = manager->RegisterScriptNote(mNote, SVScriptNoteMgr::kUnanchored, SVUUID::Generate(), title, color,
                                               type, writer, created, modified, mAnchored, SVUUID::Nil());
    // The weak pointer keeps the queued action from prolonging the runs manager's life; if the
    // manager or the run is gone by then, the action does nothing. The id in the action's name
    // tells the notes' actions apart.
    std::weak_ptr<SVScriptNoteRunsMgr> runs = mText.GetScriptNoteRunsMgr();
    script->AddPostLoadAction("00legacyScriptNote_" + std::to_string(id), [runs, id, range](SVScript&) {
        if (const std::shared_ptr<SVScriptNoteRunsMgr> alive = runs.lock())
            if (const SVScriptNoteRunsMgr::RunPtr run = alive->GetRun(id))
                run->SetRange(range);
    });
}

void SVXMLLegacyScriptNoteReader::Register() {
    SVXMLText::RegisterReader("ScriptNote", [](SVXMLText& owner, SVXML& xml) -> std::unique_ptr<SVXMLNodeReader> {
        // A note among an object's paragraphs is anchored where the object stands: the text the
        // object's paragraphs are read into goes with the read, with no load actions of its own.
        auto* text = dynamic_cast<SVSPText*>(&owner.GetAnchorText());
        if (!text)
            return nullptr;
        // Must come before the reader is built, because its constructor derives the paragraph
        // start from the text's current selection.
        owner.FlushHeldParagraph();
        return std::make_unique<SVXMLLegacyScriptNoteReader>(xml, *text, true);
    });
}

void SVXMLLegacyScriptNoteReader::Unregister() {
    SVXMLText::RegisterReader("ScriptNote", nullptr);
}

void ReadUnanchoredScriptNotes(SVXML& xml, SVSPText& text) {
    const SVXMLReadNode notes(xml, "UnanchoredScriptNotes");
    // The order of the tests matters: without the outer element, MoveToChild would search the
    // children of the wrong node.
    if (!notes.Exists() || !xml.MoveToChild("ScriptNote"))
        return;
    do {
        // The note is made in the reader's constructor, so every element needs a reader of its
        // own.
        SVXMLLegacyScriptNoteReader(xml, text, false).ReadNode();
    } while (xml.MoveToNextSibling("ScriptNote"));
    xml.MoveToParent();
}
