#pragma once

#include "model/cuewise/base/SVCuewiseListKinds.h"

#include <cstdint>
#include <string>
#include <vector>

class SVCharacterDataMgr;
class SVCuewiseListItem;
class SVCuewiseLists;

namespace sv::cuewise {

// The entries the list window offers for a typed prefix: every entry of the list, in stored
// order, that the prefix begins (by code point, ignoring case, curly quotes counted as straight;
// all of them for an empty prefix), upper-cased when the element's font is in capitals. A single
// entry equal byte for byte to the prefix leaves nothing to complete and is dropped. Several are
// put in tally order when a tally is given (the character names with sorting by dialogues on),
// else by name when the sort order is kSortByName, else kept in stored order.
std::vector<SVCuewiseListItem> FilterList(const SVCuewiseLists& lists, SVCuewiseListIndex index,
                                          const std::string& prefix, bool capitals, std::int32_t listSortOrder,
                                          SVCharacterDataMgr* tally);

} // namespace sv::cuewise
