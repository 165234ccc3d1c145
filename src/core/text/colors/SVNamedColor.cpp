/*
 * Streams the name before the colour; both directions must keep the same order.
 */
#include "core/text/colors/SVNamedColor.h"

void SVNamedColor::Read(SVIStream& stream) {
    SVNameObject::Read(stream);
    mColor.Read(stream);
}

void SVNamedColor::Write(SVOStream& stream) const {
    SVNameObject::Write(stream);
    mColor.Write(stream);
}
