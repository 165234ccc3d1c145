#pragma once

// The Plotwall of a benchmark's script, filled with titled beats.
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"

#include <memory>
#include <string>
#include <vector>

namespace bench_plotwall {

// The script's Plotwall, built from the script when it has not been; null when the script has none
// (the Plotwall's kind is registered before the script is made).
inline std::shared_ptr<SVBeatDisplayBoard> Plotwall(SVScript& script)
{
    auto board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(script.GetBoard(1, 0));
    if (board && !board->IsInitialized())
        board->InitFromScript();
    return board;
}

// Adds beats of 240 × 100 in rows of perRow, dx apart across and dy down from (20, 20), titled
// "Beat n" and not being edited; answers their ids in order.
inline std::vector<SVUUID> AddTitledBeats(SVBeatDisplayBoard& board, int beats, int perRow, int dx, int dy)
{
    std::vector<SVUUID> ids;
    ids.reserve(static_cast<std::size_t>(beats));
    for (int i = 0; i < beats; ++i) {
        const SVGenericRect<int> rect{20 + dx * (i % perRow), 20 + dy * (i / perRow), 240, 100};
        const SVUUID id = board.CreateItemInRect(rect, SVItemType::Beat, SVUUID::Generate());
        if (const std::shared_ptr<SVListItem> item = board.FindListItem(id))
            item->FindAttribute(sv::attributes::Title)->SetValue("Beat " + std::to_string(i + 1));
        if (const std::shared_ptr<SVItem> shown = board.FindItem(id))
            shown->EndEditing();
        ids.push_back(id);
    }
    return ids;
}

} // namespace bench_plotwall
