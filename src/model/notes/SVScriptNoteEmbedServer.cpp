/*
 * Registers, for embedded notes, a reader that turns an engine record into a note object and a
 * server that decodes the record again at each draw and so keeps no state.
 */
#include "model/notes/SVScriptNoteEmbedServer.h"

#include "model/galleytext/embeds/FreeEmbeddedData.h"
#include "model/notes/SVScriptNoteEmbeddedRef.h"

#include <memory>

void SVScriptNoteEmbedServer::Draw(SVSPText& text, int, gal_embed_rec& record, SVGraphics& graphics,
                                   const SVGenericRect<int>& rect, const draw_points&)
{
    // The text is passed as owner so that Draw can find the note's colour through its note
    // manager.
    SVScriptNoteEmbeddedRef note(nullptr, &text);
    note.ReadRecord(record);
    note.Draw(graphics, rect);
}

bool SVScriptNoteEmbedServer::HandleMouseEvent(SVSPText&, gal_embed_rec&, const gal_embed_click&, short)
{
    return false;
}

SVGenericDimension<int> SVScriptNoteEmbedServer::GetSize(SVSPText& text, gal_embed_rec&)
{
    return SVScriptNoteEmbeddedRef(&text).GetSize(nullptr);
}

void SVScriptNoteEmbedServer::WillDispose(SVSPText&, gal_embed_rec& record) { FreeEmbeddedData(&record); }

void InstallEmbeddedNoteObjects()
{
    SVEmbeddedRef::SetKindReader(kEmbeddedScriptNote, [](memory_ref record) -> std::unique_ptr<SVEmbeddedRef> {
        // No text is at hand here, so the object has no owner: it writes its own text and takes
        // white as its colour.
        return std::make_unique<SVScriptNoteEmbeddedRef>(record, nullptr);
    });
    SVEmbeddedSVSPTextMsgHandler::SetKindServer(kEmbeddedScriptNote, std::make_shared<SVScriptNoteEmbedServer>());
}

void RemoveEmbeddedNoteObjects()
{
    SVEmbeddedRef::SetKindReader(kEmbeddedScriptNote, nullptr);
    SVEmbeddedSVSPTextMsgHandler::SetKindServer(kEmbeddedScriptNote, nullptr);
}
