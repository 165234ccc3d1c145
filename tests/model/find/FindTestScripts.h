#pragma once

#include "model/ScriptBuilder.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scripttext/SVSPText.h"

#include <string>
#include <utility>
#include <vector>

namespace findtest {

// The script's text in page view holding the given number of one-line General paragraphs, laid
// out once.
inline void FillPages(ScriptBuilder& script, int lines)
{
    SVSPText& text = script.Text();
    text.SetPageView();
    text.BeginUpdate();
    script.SetRows(std::vector<ScriptRow>(static_cast<std::size_t>(lines), ScriptRow{"G", "A line of the script."}));
    text.EndUpdate(0);
}

// The text's revision sets become the given ones (ID and name), the first active.
inline void SetRevisionSets(SVSPText& text, const std::vector<std::pair<int, std::string>>& sets)
{
    SVRevisionMgr& revisions = text.GetRevisionMgr();
    revisions.GetRevisions().clear();
    for (const auto& [id, name] : sets) {
        SVRevisionObject set;
        set.SetID(id);
        set.SetName(name);
        revisions.GetRevisions().push_back(set);
    }
    revisions.SetActiveRevisionIndex(0);
}

} // namespace findtest
