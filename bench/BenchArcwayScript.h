#pragma once

// The Arcway of a script bench/gen_svx writes, shaped to the counts the Arcway is measured at: the
// 120-page script with 250 scenes (the generator's surplus scene headings turned into action),
// 300 outline paragraphs (two before each of 150 scenes, shown, so that each has its card in the
// script lane) and 400 beats in three lanes; and the doubled script, 240 pages with 500 scenes,
// 600 outline paragraphs and 800 beats. Each is made once for the process.
#include "BenchGeneratedScript.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace bench_arcway {

struct Shape {
    int pages;
    int scenes;
    int outlines;
    int beats;
};
inline constexpr Shape kScript120{120, 250, 300, 400};
inline constexpr Shape kDoubled{240, 500, 600, 800};

struct ArcwayBench {
    explicit ArcwayBench(const Shape& wanted) : shape(wanted)
    {
        SVArcwayDisplayBoard::RegisterBoardKind();
        // Written first: that starts the text engine the document needs.
        if (bench_generated::GeneratedScriptPath(shape.pages).empty())
            return;
        // Kept for the process: the document goes after the services it would release itself
        // from otherwise.
        document = new SVSPDocument(nullptr, SVSPDocument::ForLoading());
        if (!bench_generated::LoadGeneratedScript(*document, shape.pages))
            return;
        script = document->GetScript();
        Reshape();
        board = std::dynamic_pointer_cast<SVArcwayDisplayBoard>(script->GetBoard(0, 0));
        if (!board)
            return;
        if (!board->IsInitialized())
            board->InitFromScript();
        board->SetDisplayArea({0, 0, 0, 300});
        lanes = ThreeLanes();
        board->SetOutlineLanes(lanes);
        const double step = static_cast<double>(shape.pages) / shape.beats;
        for (int i = 0; i < shape.beats; ++i)
            beats.push_back(Place(static_cast<std::size_t>(i % 3), step * i, 0.25));
        board->CalculatePages(-1);
    }
    // The scene headings beyond the count become action, spread over the script; two outline
    // paragraphs go before each of the scenes that take them, and hidden text is shown.
    void Reshape()
    {
        SVSPText& text = *script->GetText();
        const SVElementList& elements = script->GetElementList();
        const SVElement* action = elements.FindElement("Action");
        const SVElement* outline1 = elements.FindElement("Outline 1");
        const SVElement* outline2 = elements.FindElement("Outline 2");
        if (!action || !outline1 || !outline2)
            return;
        text.BeginUpdate();
        script->ForceBuildSceneList();
        const int count = script->GetSceneCount();
        const int surplus = count - shape.scenes;
        for (int j = 0; j < surplus; ++j) {
            const int index = 1 + static_cast<int>(static_cast<long>(j) * (count - 1) / surplus);
            text.ApplyElement(action, SVRangeSpec(script->GetSceneStart(index)), true, false, false);
        }
        script->ForceBuildSceneList();
        std::vector<int> starts;
        const int scenes = script->GetSceneCount();
        const int taking = shape.outlines / 2;
        for (int k = 0; k < taking && scenes > 0; ++k)
            starts.push_back(script->GetSceneStart(static_cast<int>(static_cast<long>(k) * scenes / taking)));
        for (auto at = starts.rbegin(); at != starts.rend(); ++at) {
            const std::string act = "ACT " + std::to_string(at - starts.rbegin()) + "\r";
            text.InsertText(act + "The turn.\r", SVRangeSpec(*at, *at), false, false);
            text.ApplyElement(outline1, SVRangeSpec(*at), true, false, false);
            text.ApplyElement(outline2, SVRangeSpec(*at + static_cast<int>(act.size())), true, false, false);
        }
        text.EndUpdate(0);
        text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
        script->ForceBuildSceneList();
    }
    SVArcwayDisplayBoard::Lanes ThreeLanes() const
    {
        SVArcwayDisplayBoard::Lanes made;
        for (const SVArcwayLaneInfo& lane : board->GetLanes())
            if (!lane.isScriptLane)
                made.push_back(lane);
        if (const SVElement* third = script->GetElementList().FindElement("Outline 3"); third && third->GetParagraphSpec())
            made.emplace_back(third->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID(), third->GetOutlineLevel(),
                              "Outline 3");
        return made;
    }
    SVUUID Place(std::size_t lane, double start, double length)
    {
        const auto made = board->CreateNewItem(SVItemType::Beat, -1);
        if (!made.first)
            return SVUUID::Nil();
        const int style = board->GetLanes().at(std::min(lane, board->GetLanes().size() - 2)).styleID;
        const double eighths = 8.0 * length;
        board->UpdateBeatPageGoal(made.first->GetID(), &eighths, &style, 8.0 * start);
        board->PushListItemToFront(made.first->GetID(), false);
        return made.first->GetID();
    }
    // The cards of the kind on the board.
    int CountOf(SVItemType type) const
    {
        int count = 0;
        for (const auto& [kind, entry] : board->GetItemMap())
            count += kind == type ? 1 : 0;
        return count;
    }
    void Report(benchmark::State& state) const
    {
        state.counters["scenes"] = CountOf(SVItemType::Scene);
        state.counters["outlines"] = CountOf(SVItemType::Outline);
        state.counters["beats"] = CountOf(SVItemType::Beat);
    }

    Shape shape;
    SVSPDocument* document = nullptr;
    SVScript* script = nullptr;
    std::shared_ptr<SVArcwayDisplayBoard> board;
    SVArcwayDisplayBoard::Lanes lanes;
    std::vector<SVUUID> beats;
};

inline ArcwayBench& Fixture()
{
    static ArcwayBench fixture(kScript120);
    return fixture;
}

inline ArcwayBench& Doubled()
{
    static ArcwayBench fixture(kDoubled);
    return fixture;
}

} // namespace bench_arcway
