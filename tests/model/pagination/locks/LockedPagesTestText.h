#pragma once

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/locks/SVLockedPageMgr.h"

#include <memory>
#include <string>
#include <vector>

// A multi-page text of one-line paragraphs ("Line 001" and so on) in page view on a small paper,
// exactly `pages` pages long, with its locked-page manager. Copies are not made.
struct LockedPagesText {
    static constexpr int kLineLength = 9; // eight characters and the return

    explicit LockedPagesText(int pages = 12)
    {
        GalleyEngineTestStartUp::Ensure();
        static const SVPaper paper{"", 3.0, 2.0};
        text = std::make_unique<SVMultiPageText>(nullptr, 0, &paper);
        text->SetTopMargin(10);
        text->SetBottomMargin(10);
        text->SetHeaderMargin(2);
        text->SetFooterMargin(2);
        text->GetHeaderMgr().SetHeaderVisible(false);
        text->GetHeaderMgr().SetFooterVisible(false);
        text->SetPageView();
        text->InsertText(Lines(0, 40), SVRangeSpec(0, 0), false, false);
        linesPerPage = PageStart(1) / kLineLength;
        text->SetText(std::string(), SVRangeSpec(0, text->GetTextSize()), false, false);
        text->InsertText(Lines(0, pages * linesPerPage), SVRangeSpec(0, 0), false, false);
        // The last return would open one more page: the text ends without it.
        text->SetText(std::string(), SVRangeSpec(text->GetTextSize() - 1, text->GetTextSize()), false, false);
        manager = std::make_unique<SVLockedPageMgr>(*text);
    }

    static std::string Lines(int first, int count)
    {
        std::string lines;
        for (int i = first; i < first + count; ++i) {
            std::string number = std::to_string(i % 1000);
            lines += "Line " + std::string(3 - number.size(), '0') + number + "\r";
        }
        return lines;
    }

    int Pages() const { return text->CountPages(0); }
    int PageStart(int page) const { return text->GetRange(SVPageRangeSpec(page)).start; }

    // Inserts whole lines at the offset and tells the manager, as the script text does.
    void InsertLines(int at, int count)
    {
        text->InsertText(Lines(500, count), SVRangeSpec(at, at), false, false);
        manager->ShiftPageStarts(count * kLineLength, at);
    }
    void Delete(int from, int to)
    {
        text->SetText(std::string(), SVRangeSpec(from, to), false, false);
        manager->ShiftPageStarts(from - to, from);
    }

    // The label of every page of the text, first to last.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (int page = 0; page < Pages(); ++page)
            labels.push_back(manager->GetPageLabelAt(PageStart(page), 1));
        return labels;
    }
    std::vector<std::string> StoredLabels() const
    {
        std::vector<std::string> labels;
        for (const SVPageRun& run : manager->GetRuns())
            labels.push_back(run.GetLabel());
        return labels;
    }

    // Members in this order: the manager goes before its text.
    std::unique_ptr<SVMultiPageText> text;
    std::unique_ptr<SVLockedPageMgr> manager;
    int linesPerPage = 0;
};

// "1" to "n", with replacements at given places.
inline std::vector<std::string> Numbered(int from, int to)
{
    std::vector<std::string> labels;
    for (int n = from; n <= to; ++n)
        labels.push_back(std::to_string(n));
    return labels;
}
