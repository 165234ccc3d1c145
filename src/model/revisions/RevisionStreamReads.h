#pragma once

#include <cstdint>
#include <string>

class SVIStream;
class SVStreamObject;

// Reads of values that the revision streams always hold. The plain stream reads leave their
// target alone when the data has ended, or when a stored length is negative, and go on; here
// either is corrupt data and raises "Corrupted file", so that a reader can take every value
// before it changes anything.
namespace sv::revisions {

std::int32_t ReadStoredInt(SVIStream& stream, const char* name);
bool ReadStoredBool(SVIStream& stream, const char* name);
std::string ReadStoredString(SVIStream& stream, const char* name);
// A block that must be there: an absent object (count -1) is corrupt too.
void ReadStoredObject(SVIStream& stream, SVStreamObject& object, const char* name);

} // namespace sv::revisions
