/*
 * Lets the pane work on the stored event, then reads the answer from that event rather than from
 * the call.
 */
#include "model/keys/SVTextCharacterKeyHandler.h"

#include "model/keys/SVTextPane.h"

bool SVTextCharacterKeyHandler::HandleKey()
{
    if (mPane)
        mPane->HandleKey(mEvent);
    return mEvent.IsHandled();
}
