/*
 * Reads and writes a substitution's two names; both methods must keep one order, or the names
 * swap.
 */
#include "core/text/fonts/SVFontMapObject.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

void SVFontMapObject::Read(SVIStream& stream) {
    stream.ReadString(mFontName);
    stream.ReadString(mMappedName);
}

void SVFontMapObject::Write(SVOStream& stream) const {
    stream.WriteString(mFontName);
    stream.WriteString(mMappedName);
}
