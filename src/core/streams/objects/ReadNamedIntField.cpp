#include "core/streams/objects/ReadNamedIntField.h"

#include "core/streams/SVIStream.h"

SVIStream& operator>>(SVIStream& stream, const ReadNamedIntField& field)
{
    if (stream.BeginNamedValue(field.name)) {
        int value = field.target ? *field.target : 0;
        stream.ReadInt(value);
        if (field.target)
            *field.target = value;
        stream.EndNamedValue();
    }
    return stream;
}
