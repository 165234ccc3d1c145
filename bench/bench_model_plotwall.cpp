// The Plotwall with 1,000 beats (40 columns of 25, 240 by 100, 10 apart, each titled) and 500
// links (each beat of the first 20 columns to its neighbour on the right), in a script document
// of the benchmarks' set-up:
// - BM_PlotwallOpen1000: the saved document's "ListItems" and "DisplayBoards" read into a new
//   document and its Plotwall built from the script (target: 30 ms);
// - BM_PlotwallSave1000: both nodes written (target: 10 ms);
// - BM_PlotwallSelectAll1000: every item selected, then the selection cleared untimed (target:
//   20 ms);
// - BM_PlotwallNewItemRect300: the cascade place of a new beat with 300 beats on the diagonal
//   (target: 1 ms);
// - BM_PlotwallDraw1000: layout and drawing of every item into graphics that draw nothing
//   (target: 5 ms).
#include "BenchNullGraphics.h"
#include "BenchScriptSetUp.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/boards/SVXMLDisplayBoardsNode.h"
#include "model/scriptxml/boards/SVXMLListItemsNode.h"
#include "model/xml/SVXML.h"
#include "model/documents/SVXMLDocument.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// 40 columns of 25 rows make 1,000 beats, and links from the first kColumns / 2 = 20 columns, 25
// each, make 500. The checks and messages below have 1500, 1000 and 500 written out, so a change
// here must be carried there too.
constexpr int kColumns = 40;
constexpr int kRows = 25;

// The cast yields null both when the script has no board at that place and when the board is of
// another kind, so callers test the result before using it.
std::shared_ptr<SVBeatDisplayBoard> PlotwallOf(const SVScript& script)
{
    return std::dynamic_pointer_cast<SVBeatDisplayBoard>(script.GetBoard(1, 0));
}

// A loaded script with the Plotwall of 1,000 beats and 500 links.
struct Plotwall1000 {
    Plotwall1000()
    {
        SVBeatDisplayBoard::RegisterBoardKind();
        // The script first: it starts the text engine the document's texts need.
        std::unique_ptr<SVScript> made = MakeBenchScript();
        document = std::make_unique<SVSPDocument>();
        // The document takes the script over and `made` is null from here on, so the script is
        // reached through the document.
        document->SetScript(std::move(made));
        SVScript& script = *document->GetScript();
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &script);
        board = PlotwallOf(script);
        // Leaves `board` null and `ids` empty, which Sound() reports; a benchmark must ask Sound()
        // before it touches the board.
        if (!board)
            return;
        // Snapping could move the beats off the exact places given below and so change the gaps
        // between them.
        board->SetSnapToGrid(false);
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                // The steps are a beat's size plus the gap, 240 + 10 across and 100 + 10 down, so
                // column 2, row 3 lies at (500, 330).
                const SVUUID id = board->CreateItemInRect({column * 250, row * 110, 240, 100}, SVItemType::Beat,
                                                          SVUUID::Generate());
                // The number is ids.size() before the push below, so titles run from "Beat 0" to
                // "Beat 999". The id is pushed even when no list item is found, which keeps the
                // index arithmetic of the links right.
                if (const std::shared_ptr<SVListItem> item = board->FindListItem(id))
                    item->FindAttribute(sv::attributes::Title)->SetValue("Beat " + std::to_string(ids.size()));
                ids.push_back(id);
            }
        }
        // Ids were stored column by column, so a beat's index is column * 25 + row and its right
        // neighbour lies 25 further on. The last link, from column 19, row 24, joins ids[499] to
        // ids[524].
        for (int column = 0; column < kColumns / 2; ++column)
            for (int row = 0; row < kRows; ++row)
                board->ConnectBeats(ids[column * kRows + row], ids[(column + 1) * kRows + row]);
    }
    // The item count takes in links as well as beats: 1,000 + 500.
    bool Sound() const { return board && board->GetItemCount() == 1500; }

    std::unique_ptr<SVSPDocument> document;
    // Declared after the document, so this reference is let go before the document and its script
    // are destroyed.
    std::shared_ptr<SVBeatDisplayBoard> board;
    std::vector<SVUUID> ids;
};

void BM_PlotwallOpen1000(benchmark::State& state)
{
    Plotwall1000 bench;
    if (!bench.Sound()) {
        state.SkipWithError("the Plotwall holds not 1,000 beats and 500 links");
        return;
    }
    // Saved once, ahead of the loop; each pass parses the same text into a tree of its own, with
    // the clock stopped.
    const std::string saved = SVSPXMLDocument(*bench.document).SaveToString();
    for (auto _ : state) {
        state.PauseTiming();
        auto script = MakeBenchScript();
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
        SVXML& tree = xml->GetXML();
        tree.SetCurrentNode(tree.GetRootNode());
        state.ResumeTiming();
        // List items are read before boards, the same order in which BM_PlotwallSave1000 writes
        // them.
        SVXMLListItemsNode(tree, *script).Read();
        SVXMLDisplayBoardsNode(tree, *script).Read();
        // Posted with the clock running: the check below wants the board initialized, not only
        // filled.
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", script.get());
        state.PauseTiming();
        const std::shared_ptr<SVBeatDisplayBoard> opened = PlotwallOf(*script);
        if (!opened || opened->GetItemCount() != 1500 || !opened->IsInitialized()) {
            // SkipWithError does not leave the loop by itself, hence the return. A count of -1 in
            // the message means that no Plotwall was found.
            state.SkipWithError(("the reopened Plotwall does not hold what was saved: " + std::to_string(opened ? opened->GetItemCount() : -1) + (opened && opened->IsInitialized() ? " init" : " not init")).c_str());
            return;
        }
        script.reset();
        xml.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlotwallOpen1000)->Unit(benchmark::kMillisecond);

void BM_PlotwallSave1000(benchmark::State& state)
{
    Plotwall1000 bench;
    if (!bench.Sound()) {
        state.SkipWithError("the Plotwall holds not 1,000 beats and 500 links");
        return;
    }
    const std::string empty = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Version=\"6\"/>\n";
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh tree for each pass, so that the nodes are never written into one that already
        // holds the previous pass's output.
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(empty);
        if (!xml) {
            state.SkipWithError("the empty document does not open");
            return;
        }
        SVXML& tree = xml->GetXML();
        tree.SetCurrentNode(tree.GetRootNode());
        state.ResumeTiming();
        SVXMLListItemsNode(tree, *bench.document->GetScript()).Write();
        SVXMLDisplayBoardsNode(tree, *bench.document->GetScript()).Write();
        state.PauseTiming();
        // Freed before the clock starts again, so that tearing down the tree is not counted as
        // saving.
        xml.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlotwallSave1000)->Unit(benchmark::kMillisecond);

void BM_PlotwallSelectAll1000(benchmark::State& state)
{
    Plotwall1000 bench;
    if (!bench.Sound()) {
        state.SkipWithError("the Plotwall holds not 1,000 beats and 500 links");
        return;
    }
    for (auto _ : state) {
        bench.board->SelectAll();
        state.PauseTiming();
        // The check expects 1,000 and not 1,500: with this argument the links are not to be among
        // the ids returned.
        if (bench.board->GetSelectedItemIDs(true).size() != 1000) {
            state.SkipWithError("Select All did not select the 1,000 beats");
            return;
        }
        // Without this, every pass after the first would time selecting items that are selected
        // already.
        bench.board->UnSelectAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlotwallSelectAll1000)->Unit(benchmark::kMillisecond);

void BM_PlotwallNewItemRect300(benchmark::State& state)
{
    SVBeatDisplayBoard::RegisterBoardKind();
    auto script = MakeBenchScript();
    SVNotificationCenter::GetInstance().PostNotification("document has finished opening", script.get());
    const std::shared_ptr<SVBeatDisplayBoard> board = PlotwallOf(*script);
    if (!board) {
        state.SkipWithError("no Plotwall");
        return;
    }
    board->SetSnapToGrid(false);
    // Each beat lies 32 right of and 32 below the one before, from (0, 0) to (9568, 9568) for k =
    // 299. The first free step of the cascade is then 300 * 32 = 9600, the place the check below
    // demands.
    for (int k = 0; k < 300; ++k)
        board->CreateItemInRect({32 * k, 32 * k, 240, 100}, SVItemType::Beat, SVUUID::Generate());
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> next = script->CreateListItem(SVListItemType::Beat, status);
    if (board->GetItemCount() != 300 || board->GetNewItemRect(next) != SVGenericRect<int>(9600, 9600, 240, 100)) {
        state.SkipWithError("the diagonal does not hold 300 beats");
        return;
    }
    // The loop only asks for the place and puts nothing there, so the diagonal stays at 300 beats;
    // DoNotOptimize keeps the unused result from being optimized away.
    for (auto _ : state)
        benchmark::DoNotOptimize(board->GetNewItemRect(next));
}
BENCHMARK(BM_PlotwallNewItemRect300)->Unit(benchmark::kMicrosecond);

void BM_PlotwallDraw1000(benchmark::State& state)
{
    Plotwall1000 bench;
    if (!bench.Sound()) {
        state.SkipWithError("the Plotwall holds not 1,000 beats and 500 links");
        return;
    }
    auto imp = std::make_shared<BenchNullGraphicsImp>();
    SVGraphics graphics(imp);
    std::vector<std::shared_ptr<SVItem>> items;
    // The items are looked up ahead of the loop, so that finding them by id is not part of the
    // drawing time.
    for (const SVUUID& id : bench.board->GetItemIDs())
        items.push_back(bench.board->FindItem(id));
    for (auto _ : state) {
        for (const std::shared_ptr<SVItem>& item : items) {
            // Forces a new layout in each pass; otherwise later passes could draw from the layout
            // of the first.
            item->InvalidateLayout();
            item->Draw(graphics, item->GetRect());
            item->DrawBorder(graphics, item->GetRect());
        }
    }
}
BENCHMARK(BM_PlotwallDraw1000)->Unit(benchmark::kMillisecond);

} // namespace
