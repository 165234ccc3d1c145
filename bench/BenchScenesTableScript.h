#pragma once
// The script of the navigator table benchmarks: scenes of a heading, an action line and two
// speakers with a line each, every scene titled and coloured and its cast list built.
#include "BenchScriptSetUp.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>
#include <string>
#include <vector>

namespace bench_tables {

// The front script the tables bind to.
class FrontScript : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVScript* GetFrontScript() override { return script; }
    SVScript* script = nullptr;
};

inline const char* const kNames[] = {"ANNA", "BOB", "CLARA", "DAVID", "EVE", "FRANK"};

// A script of the scenes: heading, action, two speakers with a line each; every scene titled
// and coloured, its cast list built.
inline std::unique_ptr<SVScript> MakeScenesScript(int scenes)
{
    std::unique_ptr<SVScript> script = MakeBenchScript();
    SVSPText& text = *script->GetText();
    SVElementList& list = script->GetElementList();
    std::string all;
    std::vector<SVElement::ClassType> kinds;
    for (int i = 0; i < scenes; ++i) {
        const std::string first = kNames[i % 6];
        const std::string second = kNames[(i + 1) % 6];
        all += (i % 2 ? "EXT. YARD " : "INT. ROOM ") + std::to_string(i) + " - DAY\rThe door opens.\r" + first +
               "\rWho is it?\r" + second + "\rOnly me.";
        if (i + 1 < scenes)
            all += '\r';
        for (SVElement::ClassType kind : {SVElement::kSceneHeading, SVElement::kAction, SVElement::kCharacter,
                                          SVElement::kDialogue, SVElement::kCharacter, SVElement::kDialogue})
            kinds.push_back(kind);
    }
    text.BeginUpdate();
    text.SetText(all, SVRangeSpec(0, 0), false, false);
    int start = 0;
    for (const SVElement::ClassType kind : kinds) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        text.SetStyleSheetID(list.FindElement(kind)->GetParagraphSpec()->GetStyleSheetID(),
                             SVRangeSpec(paragraph.start, paragraph.end));
        start = paragraph.end;
    }
    text.EndUpdate(0);
    script->SetScriptLoaded();
    script->ForceBuildSceneList();
    const SVColor colors[] = {SVColor::Red(), SVColor::Blue(), SVColor::Green()};
    for (int i = 0; i < script->GetSceneCount(); ++i) {
        const SVScene scene = script->GetScene(i);
        scene.SetTitle((i % 3 ? "Scene " : "scene ") + std::to_string((i * 7919) % scenes));
        scene.SetColor(SVNamedColor(colors[i % 3], std::string()));
    }
    script->RefreshAllCastLists();
    return script;
}

} // namespace bench_tables
