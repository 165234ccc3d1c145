/*
 * Each command builds a font description that holds just its colour and passes it to
 * ApplyToSelection, which writes it to the selection.
 */
#include "model/textcommands/SVColorMenuCommand.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

namespace {

// The undo action of a colour change.
constexpr int kColorUndoAction = 16;

bool ApplyToSelection(SVGalleyText* text, const SVFontDesc& desc)
{
    if (!text)
        return false;
    // Opened once a text is known, so a command without one starts no step; it stays open until
    // the change is made.
    const SVUndoRecordingScope step(text, kColorUndoAction);
    text->SetFontDesc(desc, sv::textinterface::range::SELECTION, true, true);
    return true;
}

} // namespace

bool SVColorMenuCommand::Execute()
{
    return ApplyToSelection(GetText(), SVFontDesc::OnlyTextColor(mColor));
}

bool SVHiliteColorMenuCommand::Execute()
{
    return ApplyToSelection(GetText(), SVFontDesc::OnlyBackgroundColor(mColor));
}
