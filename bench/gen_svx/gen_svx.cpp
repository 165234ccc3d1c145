// Writes the conversion benchmarks' script: a screenplay of the asked number of Letter pages
// (120 by default) made from a fixed seed, so that every run writes the same script, saved by the
// document format's writer. Scenes of a heading and 2–6 blocks; 40 % of the blocks are action of
// 1–4 sentences of 6–14 words, 60 % speeches by one of eight speakers, one in five with a
// parenthetical, of 1–3 sentences of 4–12 words; 30 % of the scenes end with "CUT TO:"; a title
// page. The script is cut after the last whole scene that ends within the page count, as the
// script's own pagination counts its pages.
//
//     scrivora_gen_svx <path> [pages]
#include "ScriptDocumentRows.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVBuildTreePaths.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// splitmix64: the same numbers on every platform and standard library.
class Seeded {
public:
    explicit Seeded(std::uint64_t seed) : mState(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // From `low` to `high`, both included.
    int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1)); }
    // True `percent` times in a hundred.
    bool Percent(int percent) { return Between(1, 100) <= percent; }
    template <std::size_t N> const char* Pick(const std::array<const char*, N>& from) {
        return from[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
    }

private:
    std::uint64_t mState;
};

constexpr std::uint64_t kSeed = 20261218;

const std::array<const char*, 8> kSpeakers = {"MARGARET", "DANIEL", "ROSA", "OWEN", "PRIYA", "FELIX", "HANNAH", "VICTOR"};
const std::array<const char*, 12> kPlaces = {"KITCHEN", "HARBOUR OFFICE", "TRAIN PLATFORM", "HOSPITAL CORRIDOR",
                                             "ROOFTOP", "VILLAGE PUB", "POLICE STATION", "FERRY DECK",
                                             "OLD CINEMA", "GREENHOUSE", "MOTORWAY CAFE", "LIBRARY"};
const std::array<const char*, 5> kTimes = {"DAY", "NIGHT", "MORNING", "LATER", "CONTINUOUS"};
const std::array<const char*, 8> kParentheticals = {"(quietly)", "(beat)", "(not looking up)", "(smiling)",
                                                    "(into the phone)", "(off her look)", "(to himself)",
                                                    "(a little too loud)"};
const std::array<const char*, 96> kWords = {
    "the", "a", "door", "window", "light", "rain", "table", "letter", "phone", "street", "car", "coat", "hand",
    "face", "silence", "glass", "floor", "wall", "clock", "night", "morning", "train", "voice", "smile", "key",
    "bag", "chair", "corner", "room", "stairs", "water", "bread", "photograph", "map", "ticket", "radio",
    "opens", "closes", "looks", "turns", "waits", "listens", "crosses", "drops", "holds", "finds", "takes",
    "leaves", "watches", "reaches", "pulls", "pushes", "knows", "remembers", "wants", "says", "hears", "keeps",
    "slowly", "again", "still", "never", "always", "almost", "quietly", "suddenly", "together", "outside",
    "inside", "behind", "across", "under", "over", "through", "toward", "beside", "old", "cold", "small",
    "empty", "bright", "wet", "heavy", "late", "last", "first", "other", "same", "long", "short", "and", "but",
    "then", "before", "after", "because"};

std::string Sentences(Seeded& random, int count, int fewestWords, int mostWords) {
    std::string text;
    for (int s = 0; s < count; ++s) {
        const int words = random.Between(fewestWords, mostWords);
        for (int w = 0; w < words; ++w) {
            std::string word = random.Pick(kWords);
            if (w == 0)
                word[0] = static_cast<char>(word[0] - 'a' + 'A');
            text += (text.empty() ? "" : " ") + word;
        }
        text += '.';
    }
    return text;
}

void AddScene(Seeded& random, std::vector<ScriptDocumentRow>& rows) {
    rows.push_back({SVElement::kSceneHeading, std::string(random.Percent(70) ? "INT. " : "EXT. ") +
                                                  random.Pick(kPlaces) + " - " + random.Pick(kTimes)});
    const int blocks = random.Between(2, 6);
    for (int b = 0; b < blocks; ++b) {
        if (random.Percent(40)) {
            rows.push_back({SVElement::kAction, Sentences(random, random.Between(1, 4), 6, 14)});
            continue;
        }
        rows.push_back({SVElement::kCharacter, random.Pick(kSpeakers)});
        if (random.Between(1, 5) == 1)
            rows.push_back({SVElement::kParenthetical, random.Pick(kParentheticals)});
        rows.push_back({SVElement::kDialogue, Sentences(random, random.Between(1, 3), 4, 12)});
    }
    if (random.Percent(30))
        rows.push_back({SVElement::kTransition, "CUT TO:"});
}

// The scene headings' starts, in order.
std::vector<int> SceneStarts(SVSPDocument& document) {
    std::vector<int> scenes;
    for (const int start : script_rows::ParagraphStarts(document))
        if (document.GetScript()->GetElementTypeAt(SVRangeSpec(start)) == SVElement::kSceneHeading)
            scenes.push_back(start);
    return scenes;
}

// Cuts the script after its last whole scene that ends within the page count; answers the page
// count left.
int CutToPages(SVSPDocument& document, int pages) {
    SVSPText& text = *document.GetScriptText();
    const std::vector<int> scenes = SceneStarts(document);
    std::size_t keep = scenes.size();
    const auto cut = [&] {
        if (keep < scenes.size())
            text.SetText(std::string(), SVRangeSpec(scenes[keep] - 1, text.GetTextSize()), false, false);
    };
    // First every scene that starts after the last page, then one scene at a time.
    if (text.CountPages(0) > pages) {
        const int after = text.GetRange(SVPageRangeSpec(pages)).start;
        while (keep > 1 && scenes[keep - 1] >= after)
            --keep;
        cut();
    }
    while (keep > 1 && text.CountPages(0) > pages) {
        --keep;
        cut();
    }
    return text.CountPages(0);
}

} // namespace

int main(int argc, char** argv) {
    const int pages = argc == 3 ? std::atoi(argv[2]) : 120;
    if ((argc != 2 && argc != 3) || pages < 1 || pages > 1000) {
        std::cerr << "usage: " << argv[0] << " <path> [pages, 1 to 1000]\n";
        return 2;
    }
    if (!script_rows::StartEngine(sv::buildtree::SourceResources())) {
        std::cerr << "cannot load the project's font configuration\n";
        return 3;
    }
    int status = 0;
    try {
        Seeded random(kSeed);
        std::vector<ScriptDocumentRow> rows;
        // About three scenes fill a page: half as many again, then cut.
        for (int scene = 0; scene < pages * 9 / 2 + 2; ++scene)
            AddScene(random, rows);
        SVSPDocument document;
        script_rows::FillTitlePage(document,
                                   {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "THE GENERATED NIGHT",
                                    "", "Written by", "", "A Fixed Seed"},
                                   16, 21);
        script_rows::FillScript(document, rows);
        if (document.GetScriptText()->CountPages(0) <= pages)
            throw std::runtime_error("the scenes do not fill the pages");
        const int made = CutToPages(document, pages);
        if (made < pages - 1 || made > pages)
            throw std::runtime_error("the script has " + std::to_string(made) + " pages");
        sv::WriteFileAtomically(argv[1], script_rows::DocumentText(document), 0644);
        std::cout << argv[1] << ": " << made << " pages, " << SceneStarts(document).size() << " scenes\n";
    } catch (const std::exception& e) {
        std::cerr << "cannot write " << argv[1] << ": " << e.what() << "\n";
        status = 4;
    }
    script_rows::StopEngine();
    return status;
}
