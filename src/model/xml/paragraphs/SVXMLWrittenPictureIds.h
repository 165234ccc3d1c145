#pragma once

#include "core/kernel/SVUUID.h"

#include <vector>

// The identities of the pictures one save has written as "Picture" elements, so that the images
// node stores the bytes of each once. Emptied when a save starts; saves run one at a time.
namespace sv::xml {

void ClearWrittenPictureIds();
// Notes the identity; one already noted is not noted again.
void AddWrittenPictureId(const SVUUID& id);
// The identities noted, in the order they were first noted, and empties the set.
std::vector<SVUUID> TakeWrittenPictureIds();

} // namespace sv::xml
