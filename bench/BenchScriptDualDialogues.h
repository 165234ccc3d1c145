#pragma once

// Dual dialogues spread evenly over the 120-page screenplay of BenchScriptScreenplay.h, made
// through the script text's own making of two speaker blocks: the paragraphs cycle scene
// heading, action, character, dialogue, and the heading and action after a speaker become a
// second speaker, the two blocks one dual dialogue.
#include "BenchScriptScreenplay.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <cstddef>

namespace bench_script {

// Makes the dual dialogues, from the last to the first so that the offsets before each stay;
// false when the screenplay is too short or one was not made.
inline bool MakeDualDialogues(screenplay& bench, int count)
{
    SVSPText& text = bench.Text();
    const SVElementList& elements = bench.script->GetElementList();
    const SVStyleSheetID character = elements.GetCharacterElement()->GetParagraphSpec()->GetStyleSheetID();
    const SVStyleSheetID dialogue = elements.GetDialogueElement()->GetParagraphSpec()->GetStyleSheetID();
    const std::vector<int>& starts = bench.paragraphStarts;
    const int step = (static_cast<int>(starts.size()) / 4 - 1) / count;
    if (step < 1)
        return false;
    text.BeginUpdate();
    bool made = true;
    for (int i = count - 1; i >= 0 && made; --i) {
        const std::size_t cue = static_cast<std::size_t>(4 * (i * step) + 2);
        text.SetStyleSheetID(character, SVRangeSpec(starts[cue + 2], starts[cue + 2]));
        text.SetStyleSheetID(dialogue, SVRangeSpec(starts[cue + 3], starts[cue + 3]));
        made = text.InsertDualDialogue(SVPositionSpec(starts[cue]), true, 0, false) == starts[cue];
    }
    text.EndUpdate(0);
    return made;
}

} // namespace bench_script
