/*
 * Joins the text of all scenes into one string, sets it in an empty bench script in one call, then
 * walks the paragraphs to style them before the scene list is built.
 */
#pragma once

// A script of scenes for the scene pane benchmarks: each scene a heading "INT. ROOM i" and a line
// of action, in their elements' styles, its scene list built.
#include "BenchScriptSetUp.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>
#include <string>

inline std::unique_ptr<SVScript> MakeBenchScenes(int count)
{
    std::unique_ptr<SVScript> script = MakeBenchScript();
    SVSPText& text = *script->GetText();
    std::string all;
    for (int scene = 0; scene < count; ++scene)
        all += "INT. ROOM " + std::to_string(scene) + "\rThe lamp flickers over the table.\r";
    // Drops the last return so that no empty paragraph follows: 3 scenes give 6 paragraphs and 5
    // returns. This needs a count of at least 1.
    all.pop_back();
    // Held open until every paragraph has its style, so the text is laid out once.
    text.BeginUpdate();
    text.SetText(all, SVRangeSpec(0, 0), false, false);
    SVElementList& list = script->GetElementList();
    const SVStyleSheetID heading = list.FindElement(SVElement::kSceneHeading)->GetParagraphSpec()->GetStyleSheetID();
    const SVStyleSheetID action = list.FindElement(SVElement::kAction)->GetParagraphSpec()->GetStyleSheetID();
    int start = 0;
    for (int i = 0; i < 2 * count; ++i) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        text.SetStyleSheetID(i % 2 == 0 ? heading : action, SVRangeSpec(paragraph.start, paragraph.end));
        // A paragraph's end is the next one's start; even indexes are headings, odd ones action.
        start = paragraph.end;
    }
    text.EndUpdate(0);
    script->SetScriptLoaded();
    script->ForceBuildSceneList();
    return script;
}
