#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>
#include <string>

// One locked page: where it starts in the text, the lock that made it and its place there, its
// label once computed, the emptied pages folded into it and the revision set it was added in.
//
// Level 0 pages were locked at the first lock, their index being the page's index in the text
// then; a page of level n was inserted by the n-th later lock, its index being its place among
// the inserted pages that follow the same lower-level page (0 = A). A start of -1 marks a page
// emptied by a deletion and about to be folded away; -1 level and index mark a page not yet
// numbered.
//
// The binary form holds start, index, level and label; merged pages and revision are kept by the
// document format only.
class SVPageRun : public SVStreamObject {
public:
    // The start that marks the end of a stored list of runs.
    static constexpr std::int32_t kTerminatorStart = -555;

    SVPageRun() = default;
    SVPageRun(std::int32_t start, std::int32_t index, std::int32_t level, std::string label);

    // The terminator run: start -555, level and index -1, no label.
    static SVPageRun Terminator();
    bool IsTerminator() const { return mStart == kTerminatorStart; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    std::int32_t GetStart() const { return mStart; }
    void SetStart(std::int32_t start) { mStart = start; }
    std::int32_t GetLevel() const { return mLevel; }
    void SetLevel(std::int32_t level) { mLevel = level; }
    std::int32_t GetIndex() const { return mIndex; }
    void SetIndex(std::int32_t index) { mIndex = index; }
    const std::string& GetLabel() const { return mLabel; }
    void SetLabel(std::string label) { mLabel = std::move(label); }
    std::int64_t GetMergedPages() const { return mMergedPages; }
    void SetMergedPages(std::int64_t count) { mMergedPages = count; }
    std::int32_t GetRevision() const { return mRevision; }
    void SetRevision(std::int32_t revision) { mRevision = revision; }

    bool operator==(const SVPageRun& other) const;

private:
    std::int32_t mStart = 0;
    std::int32_t mLevel = 0;
    std::int32_t mIndex = 0;
    std::string mLabel;
    std::int64_t mMergedPages = 0;
    std::int32_t mRevision = -1;
};
