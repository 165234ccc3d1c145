/*
 * Routes the callbacks for objects embedded in a script text to the server installed for their
 * kind, and to the base handler when there is none. The servers sit in one static table, so
 * installing or removing one affects every script text at once. Drawing, sizing and mouse events
 * look the server up by the object's kind, while double-click set-up and right clicks ask for the
 * dual dialogues' server whatever lies under the point. Disposal also goes by kind, except that
 * script notes are freed here.
 */
#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"

#include "model/galleytext/embeds/FreeEmbeddedData.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

namespace {

// The table is built on the first call, so a server can be installed even during static
// initialisation. Nothing here locks it.
std::map<int, std::shared_ptr<SVSPTextEmbedServer>>& Servers()
{
    static std::map<int, std::shared_ptr<SVSPTextEmbedServer>> servers;
    return servers;
}

// The server of the kind when the text is a script text.
SVSPTextEmbedServer* ServerFor(int kind, SVGalleyText& text, SVSPText*& script)
{
    // The cast gives null for any other kind of text, and then no server is returned either.
    // Callers may therefore dereference the script whenever the returned server is not null.
    script = dynamic_cast<SVSPText*>(&text);
    return script ? SVEmbeddedSVSPTextMsgHandler::GetKindServer(kind) : nullptr;
}

} // namespace

int SVSPTextEmbedServer::ClickedObjectOffset(const gal_embed_click& click)
{
    // The 64-bit offset is clamped before it is narrowed: -5 becomes 0 and 3000000000 becomes
    // 2147483647 instead of wrapping to a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(click.object_offset, 0, INT_MAX));
}

SVSPTextEmbedServer::DblClickFunction SVSPTextEmbedServer::MakeDblClickFunction(SVSPText&, const SVGenericPoint<int>&,
                                                                                int)
{
    return nullptr;
}

std::optional<SVGenericPoint<int>> SVSPTextEmbedServer::HandleRightClick(SVSPText&, const SVGenericPoint<int>&)
{
    return std::nullopt;
}

SVEmbeddedSVSPTextMsgHandler::~SVEmbeddedSVSPTextMsgHandler() = default;

void SVEmbeddedSVSPTextMsgHandler::SetKindServer(int kind, std::shared_ptr<SVSPTextEmbedServer> server)
{
    // Installing over an existing kind replaces its server, which dies here if the table held the
    // last reference.
    if (server)
        Servers()[kind] = std::move(server);
    else
        Servers().erase(kind);
}

SVSPTextEmbedServer* SVEmbeddedSVSPTextMsgHandler::GetKindServer(int kind)
{
    // Looking up with find adds no empty entry for an unknown kind. The raw pointer returned does
    // not keep the server alive, so use it at once and do not store it across a SetKindServer
    // call.
    const auto found = Servers().find(kind);
    return found == Servers().end() ? nullptr : found->second.get();
}

bool SVEmbeddedSVSPTextMsgHandler::Accepts(int kind) const
{
    return kind == kEmbeddedScriptNote || GetKindServer(kind) != nullptr || SVEmbeddedSVTextMsgHandler::Accepts(kind);
}

void SVEmbeddedSVSPTextMsgHandler::Draw(int kind, const int& offset, SVGalleyText& text, gal_embed_rec* record,
                                        SVGraphics& graphics, const SVGenericRect<int>& rect, const draw_points& points)
{
    SVSPText* script = nullptr;
    // The server takes the record by reference, so a null record goes to the base handler, which
    // takes a pointer.
    if (SVSPTextEmbedServer* server = ServerFor(kind, text, script); server && record) {
        server->Draw(*script, offset, *record, graphics, rect, points);
        return;
    }
    SVEmbeddedSVTextMsgHandler::Draw(kind, offset, text, record, graphics, rect, points);
}

bool SVEmbeddedSVSPTextMsgHandler::HandleMouseEvent(int kind, SVGalleyText& text, gal_embed_rec* record,
                                                    const gal_embed_click& click, short verb)
{
    SVSPText* script = nullptr;
    if (SVSPTextEmbedServer* server = ServerFor(kind, text, script); server && record)
        return server->HandleMouseEvent(*script, *record, click, verb);
    return SVEmbeddedSVTextMsgHandler::HandleMouseEvent(kind, text, record, click, verb);
}

SVGenericDimension<int> SVEmbeddedSVSPTextMsgHandler::GetSize(int kind, SVGalleyText& text, gal_embed_rec* record,
                                                              int value)
{
    SVSPText* script = nullptr;
    if (SVSPTextEmbedServer* server = ServerFor(kind, text, script); server && record)
        return server->GetSize(*script, *record);
    return SVEmbeddedSVTextMsgHandler::GetSize(kind, text, record, value);
}

void SVEmbeddedSVSPTextMsgHandler::WillDispose(int kind, SVGalleyText& text, gal_embed_rec* record)
{
    // Tested before the server lookup, so a server installed for script notes is not asked to
    // dispose of them.
    if (kind == kEmbeddedScriptNote) {
        if (record)
            FreeEmbeddedData(record);
        return;
    }
    SVSPText* script = nullptr;
    if (SVSPTextEmbedServer* server = ServerFor(kind, text, script); server && record) {
        server->WillDispose(*script, *record);
        // Returning here keeps the base handler from disposing of data that the server has already
        // dealt with.
        return;
    }
    SVEmbeddedSVTextMsgHandler::WillDispose(kind, text, record);
}

bool SVEmbeddedSVSPTextMsgHandler::InitializeDblClickHandler(SVGalleyText& text, const SVGenericPoint<int>& point)
{
    // Clears the function left by an earlier press, so that each path below that sets none leaves
    // no stale one behind.
    SetDblClickFunction(nullptr);
    SVSPText* script = nullptr;
    if (SVSPTextEmbedServer* server = ServerFor(kEmbeddedDualDialogue, text, script)) {
        const int kind = text.GetEmbeddedRefAtPoint(point).GetKind();
        // Only free space or a dual dialogue gets a function. Over an omitted scene (kind 4), for
        // example, it stays null.
        if (kind == kEmbeddedNone || kind == kEmbeddedDualDialogue)
            SetDblClickFunction(server->MakeDblClickFunction(*script, point, kind));
    }
    return HasDblClickHandler();
}

SVGenericPoint<int> SVEmbeddedSVSPTextMsgHandler::HandleRightClick(SVGalleyText& text, const SVGenericPoint<int>& point)
{
    SVSPText* script = nullptr;
    if (SVSPTextEmbedServer* server = ServerFor(kEmbeddedDualDialogue, text, script)) {
        if (const std::optional<SVGenericPoint<int>> moved = server->HandleRightClick(*script, point))
            return *moved;
    }
    return point;
}
