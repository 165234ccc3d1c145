#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <memory>
#include <vector>

class PageBreakPassJournal;
class SVElementList;
class SVLockedPageMgr;

// What the screenplay page-break rules read of the text they paginate: its element list, its
// locked pages, and the state the rules keep on it. A script text derives from it; the hooks find
// it through the engine document's host text, and act only when the host is one.
class SVPageBreakClient {
public:
    SVPageBreakClient();
    SVPageBreakClient(const SVPageBreakClient&) = delete;
    SVPageBreakClient& operator=(const SVPageBreakClient&) = delete;
    virtual ~SVPageBreakClient();

    // The client of an engine document: its host text when that is one, else null. The hooks ask
    // for every run they measure and every block they place; the last host found to be a client
    // is remembered (until that client goes), so that the answer costs no type look-up.
    static SVPageBreakClient* FromDocument(const galley_rec* doc);

    // The elements the paragraphs' style sheets are looked up in.
    virtual const SVElementList& GetPageBreakElements() const = 0;
    // The locked pages of the top-level text; null while it has none.
    virtual SVLockedPageMgr* GetPageBreakLocks() const = 0;

    // Whether Action and Dialogue paragraphs split across a page break only at sentence ends (on
    // by default). A change lays the whole text out again.
    bool GetBreakDialogueAndActionAtSentences() const { return mBreakAtSentences; }
    void SetBreakDialogueAndActionAtSentences(bool on);

    // Whether the rules run in the pagination hook (off while the rules lay out a following block
    // only to read its lines).
    bool GetApplyPageBreakRules() const { return mApplyRules; }
    void SetApplyPageBreakRules(bool on) { mApplyRules = on; }

    // The forced line ends the length hook cuts lines at: set only while the rules re-wrap a block.
    const std::vector<std::int32_t>* GetForcedLineEnds() const { return mForcedLineEnds; }
    void SetForcedLineEnds(const std::vector<std::int32_t>* ends) { mForcedLineEnds = ends; }

    // The first offset from which pages were placed anew, and the first block start at which a
    // locked page start was pinned (-1 = none); the header and footer refresh reads and resets them.
    std::int32_t GetFirstRepaginatedOffset() const { return mFirstRepaginated; }
    void SetFirstRepaginatedOffset(std::int32_t offset) { mFirstRepaginated = offset; }
    void LowerFirstRepaginatedOffset(std::int64_t offset);
    std::int32_t GetFirstLockedBreakOffset() const { return mFirstLockedBreak; }
    void SetFirstLockedBreakOffset(std::int32_t offset) { mFirstLockedBreak = offset; }
    void LowerFirstLockedBreakOffset(std::int64_t offset);

    // What the rules' last passes over this text's blocks did (see PageBreakPassJournal).
    PageBreakPassJournal& GetPassJournal() const { return *mJournal; }

    // The procedures the hooks replaced in the engine document, which they chain to.
    gal_segment_length_hook GetSavedSegmentLength() const { return mSavedSegmentLength; }
    gal_post_layout_hook GetSavedPostLayout() const { return mSavedPostLayout; }
    void SetSavedHooks(gal_segment_length_hook length, gal_post_layout_hook postLayout)
    {
        mSavedSegmentLength = length;
        mSavedPostLayout = postLayout;
    }

private:
    bool mBreakAtSentences = true;
    bool mApplyRules = true;
    const std::vector<std::int32_t>* mForcedLineEnds = nullptr;
    std::int32_t mFirstRepaginated = -1;
    std::int32_t mFirstLockedBreak = -1;
    gal_segment_length_hook mSavedSegmentLength = nullptr;
    gal_post_layout_hook mSavedPostLayout = nullptr;
    std::unique_ptr<PageBreakPassJournal> mJournal;
};
