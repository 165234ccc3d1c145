#pragma once

// A 120-page screenplay in a script (SVScript with the built-in elements, each with a style sheet
// of its own): the paragraph cycle of BenchScreenplay.h (scene heading, action, character,
// dialogue) in the script text, in page view on Letter paper without header and footer, laid out
// through the engine's real font glue with the project's fonts, one paragraph run per paragraph
// (the scene headings numbered), and checked by the engine tests' document checker before any
// benchmark times it.
#include "BenchDocumentCheck.h"
#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"
#include "BenchScriptSetUp.h"

#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace bench_script {

inline constexpr int pages = 120;

struct screenplay {
    std::unique_ptr<SVScript> script;
    // The start of every page and of every paragraph.
    std::vector<int> pageStarts;
    std::vector<int> paragraphStarts;

    explicit screenplay(SVUndoable* undoOwner = nullptr)
    {
        script = MakeBenchScript(undoOwner);
        SVSPText& text = Text();
        SVElementList& list = script->GetElementList();

        const std::pair<SVElement::ClassType, const char*> cycle[4] = {
            {SVElement::kSceneHeading, "INT. KITCHEN - NIGHT"},
            {SVElement::kAction, "Rain hammers the window. MARGARET, sixties, sits at the table with a cold cup of "
                                 "tea and an unopened letter."},
            {SVElement::kCharacter, "MARGARET"},
            {SVElement::kDialogue, "I told him not to come back here. Not after what he did to the garden, not ever."},
        };
        // More than enough paragraphs (120 pages take about 2,400), cut down to exactly the pages
        // wanted below.
        constexpr int made = 3000;
        std::string all;
        for (int i = 0; i < made; ++i) {
            all += cycle[i % 4].second;
            if (i + 1 < made)
                all += '\r';
        }
        // Laid out once, when the paragraphs have their elements.
        text.BeginUpdate();
        text.SetText(all, SVRangeSpec(0, 0), false, false);
        std::vector<SVStyleSheetID> styles;
        for (const auto& [type, line] : cycle)
            styles.push_back(list.FindElement(type)->GetParagraphSpec()->GetStyleSheetID());
        int start = 0;
        for (int i = 0; i < made; ++i) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            text.SetStyleSheetID(styles[static_cast<std::size_t>(i % 4)], SVRangeSpec(paragraph.start, paragraph.end));
            start = paragraph.end;
        }
        text.EndUpdate(0);
        const int end = text.GetRange(SVPageRangeSpec(pages)).start;
        if (end <= 0 || end >= text.GetTextSize())
            Fail("the screenplay does not reach its page count");
        text.SetText(std::string(), SVRangeSpec(end - 1, text.GetTextSize()), false, false);
        if (text.CountPages(0) != pages)
            Fail("the screenplay has the wrong page count");
        for (int page = 0; page < pages; ++page)
            pageStarts.push_back(text.GetRange(SVPageRangeSpec(page)).start);

        SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
        int scene = 0;
        for (start = 0; start < text.GetTextSize();) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
            paragraphStarts.push_back(paragraph.start);
            SVSPParagraphRun run;
            if (script->GetElementTypeAt(SVRangeSpec(paragraph.start)) == SVElement::kSceneHeading)
                run.SetNumber(std::to_string(++scene));
            runs.SetRunData(run, paragraph.start);
            if (paragraph.end <= start)
                break;
            start = paragraph.end;
        }
        if (runs.GetRunCount() != static_cast<int>(paragraphStarts.size()))
            Fail("a paragraph has no run");
        bench_check_document(text.GetGalleyRef());
    }
    ~screenplay()
    {
        script.reset();
        ShutDownBenchEngine();
    }
    screenplay(const screenplay&) = delete;
    screenplay& operator=(const screenplay&) = delete;

    SVSPText& Text() const { return *script->GetText(); }

    // The first paragraph of the element at or after the start of the page (1 first).
    int ParagraphOnPage(int page, SVElement::ClassType type) const
    {
        int at = pageStarts[static_cast<std::size_t>(page - 1)];
        while (script->GetElementTypeAt(SVRangeSpec(at)) != type)
            at = SVParagraphRangeSpec::ParagraphAt(&Text(), at, 0).end;
        return SVParagraphRangeSpec::ParagraphAt(&Text(), at, 0).start;
    }

private:
    [[noreturn]] static void Fail(const char* why)
    {
        std::fprintf(stderr, "The benchmark screenplay is not sound: %s\n", why);
        std::abort();
    }
};

} // namespace bench_script
