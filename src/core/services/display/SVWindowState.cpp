/*
 * Streams a window's placement as three named values, whose names must be the same in Read and
 * Write. A value whose name is not found on reading leaves its member as it was.
 */
#include "core/services/display/SVWindowState.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

void SVWindowState::Read(SVIStream& stream) {
    if (stream.BeginNamedValue("Frame")) {
        stream.ReadRect(mFrame);
        stream.EndNamedValue();
    }
    if (stream.BeginNamedValue("ShowState")) {
        // Starts from the present value, and the result goes back to the member only after the
        // read.
        int state = mShowState;
        stream.ReadInt(state);
        mShowState = state;
        stream.EndNamedValue();
    }
    if (stream.BeginNamedValue("Visible")) {
        stream.ReadBool(mVisible);
        stream.EndNamedValue();
    }
}

void SVWindowState::Write(SVOStream& stream) const {
    stream.BeginNamedValue("Frame");
    stream.WriteRect(mFrame);
    stream.EndNamedValue();
    stream.BeginNamedValue("ShowState");
    stream.WriteInt(mShowState);
    stream.EndNamedValue();
    stream.BeginNamedValue("Visible");
    stream.WriteBool(mVisible);
    stream.EndNamedValue();
}
