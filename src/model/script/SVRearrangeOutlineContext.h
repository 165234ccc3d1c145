#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class SVElement;
class SVGalleyScrapText;
class SVGalleyTextDelegate;
class SVPositionSpec;
class SVScript;
class SVSPText;

namespace svscript {

// One outline block cut out of the text: its scrap and what the paste needs to know of the
// paragraphs around it before the cut.
struct SVOutlineScrap {
    SVOutlineScrap();
    SVOutlineScrap(SVOutlineScrap&&) noexcept;
    SVOutlineScrap& operator=(SVOutlineScrap&&) noexcept;
    ~SVOutlineScrap();

    std::unique_ptr<SVGalleyScrapText> scrap;
    bool atDocumentStart = false;
    bool reachesDocumentEnd = false;
    bool firstParagraphEmpty = false;
    bool lastParagraphEmpty = false;
    bool previousParagraphEmpty = false;
    bool endParagraphEmpty = false;
    SVGenericRange<int> range{0x7fffffff, 0, false};
    // The element the block's last paragraph had (by its style sheet); null when none.
    std::unique_ptr<SVElement> element;
};

using SVOutlineScrapMap = std::unordered_map<SVUUID, SVOutlineScrap, SVUUIDHash>;

// Where the blocks go and what lies there.
struct SVOutlinePasteState {
    bool hereEmpty = false;
    bool nextEmpty = false;
    bool atStart = false;
    bool atEnd = false;
    bool atDocumentEnd = false;
    bool placedAtStart = false;
    bool placedAfterLast = false;
};

// The work of one outline rearrangement: cutting every listed block out of the text and choosing
// the insertion point. While it lives its text delegate is installed on the text (the text holds
// it weakly), so that the deletions take the paragraph breaks the blocks leave behind.
class SVRearrangeOutlineContext {
public:
    using RangeCallback = std::function<void(const SVGenericRange<int>&, bool)>;

    SVRearrangeOutlineContext(SVSPText& text, const std::list<SVUUID>& ids, std::unique_ptr<SVPositionSpec>& position,
                              RangeCallback& callback, double pageGoal);
    SVRearrangeOutlineContext(const SVRearrangeOutlineContext&) = delete;
    SVRearrangeOutlineContext& operator=(const SVRearrangeOutlineContext&) = delete;
    ~SVRearrangeOutlineContext();

    SVOutlineScrapMap CutScraps();
    SVOutlinePasteState InitializePasteState(SVScript& script);
    // Installs the delegate again: an edit of the text may have put a fresh one of its own.
    void InstallDelegate();
    bool HasPageGoalSentinel() const { return mPageGoalSentinel; }

    // Whether the paragraph (without its mark) at the offset is empty.
    static bool IsEmptyParagraph(const SVSPText& text, int offset);
    // Removes the text's last character when it is a paragraph break (the break an emptied end
    // paragraph leaves); answers the count removed.
    static int DeleteBreakAtEnd(SVSPText& text);

private:
    void AdjustDeleteRange(SVSPText& text, SVGenericRange<int>& range) const;
    SVOutlineScrap BuildScrap(int start, int end, bool reachesEnd) const;
    SVOutlinePasteState ComputeState(bool placedAtStart, bool placedAfterLast) const;

    SVSPText& mText;
    std::unique_ptr<SVPositionSpec>& mPosition;
    bool mPageGoalSentinel = false;
    const std::list<SVUUID>& mIds;
    RangeCallback& mCallback;
    double mPageGoal;
    std::shared_ptr<SVGalleyTextDelegate> mDelegate;
};

} // namespace svscript
