#pragma once

#include <cstdint>

// The file-converter format ("fcf"): a 20-byte header ("fcf ", version 1, three reserved zeros;
// integers 32-bit big-endian), then one record a paragraph: the type "FTXT", the payload length
// (4 + the text's bytes), the element code and the text in UTF-8.
namespace sv::fcf {

inline constexpr char kFileCode[] = "fcf ";
inline constexpr char kRecordType[] = "FTXT";
inline constexpr int kHeaderSize = 20;
inline constexpr std::int32_t kVersion = 1;

// The element code of an element class type: 1 Scene Heading, 2 Action, 3 Character,
// 4 Parenthetical, 5 Dialogue, 6 Transition, 7 Cast List, 8 Act, 0 any other.
std::int32_t CodeOf(int classType);
// The class type of a code read back: General for 0 and any unknown code.
int ClassTypeOf(std::int32_t code);

} // namespace sv::fcf
