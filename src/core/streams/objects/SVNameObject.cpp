#include "core/streams/objects/SVNameObject.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVCase.h"

void SVNameObject::Read(SVIStream& stream) { stream.ReadString(mName); }

void SVNameObject::Write(SVOStream& stream) const { stream.WriteString(mName); }

bool SVNameObject::IsLessIgnoringCase(const SVNameObject& a, const SVNameObject& b) {
    return sv::CompareIgnoreCase(a.mName, b.mName) < 0;
}

bool SVNameObject::IsEqualIgnoringCase(const SVNameObject& a, const SVNameObject& b) {
    return sv::EqualsIgnoreCase(a.mName, b.mName);
}
