/*
 * Passes identifiers through a stream as text, one function undoing the other, so a change of form
 * has to reach both.
 */
#include "model/tags/SVTagStreamValues.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

#include <string>

namespace sv::tags {

SVUUID ReadIdentifier(SVIStream& stream)
{
    std::string text;
    stream.ReadString(text);
    SVUUID id = SVUUID::Nil();
    SVUUID::FromString(text, id);
    return id;
}

void WriteIdentifier(SVOStream& stream, const SVUUID& id)
{
    stream.WriteString(id.ToString());
}

} // namespace sv::tags
