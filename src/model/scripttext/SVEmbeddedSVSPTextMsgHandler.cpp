/*
 * Deals with script notes itself and passes other kinds of embedded object on to the base handler.
 */
#include "model/scripttext/SVEmbeddedSVSPTextMsgHandler.h"

#include "model/galleytext/embeds/FreeEmbeddedData.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"

SVEmbeddedSVSPTextMsgHandler::~SVEmbeddedSVSPTextMsgHandler() = default;

bool SVEmbeddedSVSPTextMsgHandler::Accepts(int kind) const
{
    return kind == kEmbeddedScriptNote || SVEmbeddedSVTextMsgHandler::Accepts(kind);
}

void SVEmbeddedSVSPTextMsgHandler::WillDispose(int kind, SVGalleyText& text, gal_embed_rec* record)
{
    if (kind == kEmbeddedScriptNote) {
        if (record)
            FreeEmbeddedData(record);
        // The base must not be given a record that has just been freed.
        return;
    }
    SVEmbeddedSVTextMsgHandler::WillDispose(kind, text, record);
}
