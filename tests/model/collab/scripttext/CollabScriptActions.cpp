/*
 * Drives a script text through its selection and key event calls, so an edit made here takes the
 * text's own input handling and never writes the model directly.
 */
#include "model/collab/scripttext/CollabScriptActions.h"

#include "model/scripttext/SVSPText.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/text/ranges/SVRangeSpec.h"

namespace collab_actions {

void Select(SVSPText& text, int start, int end) { text.SetSelection(SVRangeSpec(start, end), false); }

void Select(SVSPText& text, int at) { Select(text, at, at); }

void Type(SVSPText& text, const std::string& characters)
{
    for (char c : characters) {
        const std::string one(1, c);
        text.HandleKeyEvent(SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), one, false, SVKey::FromText(one)));
    }
}

void Press(SVSPText& text, const std::string& key)
{
    // The character string stays empty here; the key's name travels in the SVKey alone.
    text.HandleKeyEvent(SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), std::string(), false, SVKey(key)));
}

} // namespace collab_actions
