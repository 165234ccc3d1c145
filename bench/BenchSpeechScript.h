#pragma once

// The generated 120-page script (BenchGeneratedScript.h) cast for a table read: every speaker
// by "Man 1", everything else by the narrator's actor, shown in a text pane that the display
// manager answers as the active pane.
#include "BenchGeneratedScript.h"
#include "core/services/display/SVDisplayMgr.h"
#include "support/fakes/SVActivePaneDisplay.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/SVElementTextHelpers.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/textpanes/TestTextPane.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bench_speech {

// The cast script's text with its pane installed as the active one; null when the script could
// not be made.
inline SVSPText* CastScript(const std::string& manVoice, const std::string& narratorVoice)
{
    SVSPDocument* document = bench_generated::Script120Pages();
    if (!document)
        return nullptr;
    SVSPText& text = *document->GetScriptText();
    static std::unique_ptr<TestTextPane> pane;
    if (!pane) {
        pane = std::make_unique<TestTextPane>(text);
        SVDisplayMgr::GetInstance(std::make_unique<SVActivePaneDisplay>(pane.get()));
    }
    SVSPTextData& data = text.GetTextData();
    data.GetActors() = {SVActor("Man 1", SVVoiceSpec(manVoice, 2, 2, 0, 2)),
                        SVActor("Narrator", SVVoiceSpec(narratorVoice, 3, 2, 0, 2))};
    SVCharacter narrator;
    narrator.SetActor("Narrator");
    data.GetVoicePrefs().SetNarrator(narrator);
    // The generated file lists no characters: its cues name them.
    std::vector<SVCharacter>& characters = text.GetCuewiseLists().Characters();
    if (characters.empty()) {
        std::set<std::string> names;
        SVElementVisitors::VisitElementParagraphs(
            text, &text.GetScript()->GetElementList(), SV::kForward, {0, text.GetTextSize(), false},
            [&](const SVGenericRange<int>& range, SVElement::ClassType type, const SVElement&) {
                if (type == SVElement::kCharacter)
                    names.insert(sv::CueNameOf(text.GetText(SVRangeSpec(range), 0, 0, 0, 0), true));
                return kVisitorContinue;
            });
        for (const std::string& name : names)
            characters.emplace_back(name);
    }
    for (SVCharacter& character : characters)
        character.SetActor("Man 1");
    return &text;
}

} // namespace bench_speech
