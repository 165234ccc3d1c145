#pragma once

#include "core/kernel/SVUUID.h"

#include <vector>

class SVMemObject;

// The drag form of board list items ("example.scrivora.item.box"): a 32-bit big-endian count,
// then that many strings, each a 32-bit big-endian length and the 36-character text of an item's
// id. The bytes come from any program: a count or a length beyond the bytes left, a negative one,
// or bytes left over raise "Corrupted file" and nothing is read. A string that is no id gives a
// new random id.
namespace SVItemBoxData {

std::vector<SVUUID> Read(const SVMemObject& block);
void Write(const std::vector<SVUUID>& ids, SVMemObject& block);

} // namespace SVItemBoxData
