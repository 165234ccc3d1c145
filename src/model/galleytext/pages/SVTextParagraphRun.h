#pragma once

#include "model/galleytext/text/SVAbstractParagraphRun.h"

// The paragraph run of rich texts: the range of its paragraph, its user data and the state flag
// that keeps it through a deletion, nothing of its own beyond them.
//
// Constructing or copying a run gives a clear state flag; moving one keeps the flag, so a locked
// run stays locked. A copy shares the user data of its source; Clone does not.
class SVTextParagraphRun : public SVAbstractParagraphRun {
public:
    SVTextParagraphRun() = default;
    explicit SVTextParagraphRun(const SVGenericRange<int>& range) : SVAbstractParagraphRun(range) {}
    SVTextParagraphRun(const SVTextParagraphRun& other) = default;
    SVTextParagraphRun(SVTextParagraphRun&& other) noexcept = default;
    SVTextParagraphRun& operator=(const SVTextParagraphRun& other) = default;
    SVTextParagraphRun& operator=(SVTextParagraphRun&& other) noexcept = default;
    ~SVTextParagraphRun() override;

    // Copies the range of the other run (start, end and flag) and shares its user data; the
    // state flag stays.
    virtual void Assign(const SVTextParagraphRun& other);
    // The same for a run given as its base; a run of another class throws std::bad_cast.
    void Assign(const SVAbstractParagraphRun& other) override;

    // A copy with a user-data collection of its own (undo snapshots, clipboard texts).
    SVTextParagraphRun Clone() const;
};
