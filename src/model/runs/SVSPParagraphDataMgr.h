#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "model/galleytext/pages/SVParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"

#include <vector>

class SVRangeSpec;
class SVSPParagraphDataOwner;

// The paragraph runs of the script text. Beside the template's work it keeps the boards in step
// when linked paragraphs are edited (every edit queues the list items linked to the runs it
// touches for the next sync), drops the stored alternates of paragraphs that leave the text, and
// reads and writes the runs as one stream object: the run count ("VectorSize"), then each run
// ("Object_" and its number from 1) in its own stream form. Empty runs are left out of the bytes
// written, the live runs stay as they are.
class SVSPParagraphDataMgr : public SVParagraphDataMgr<SVSPParagraphRun>, public SVStreamObject {
public:
    explicit SVSPParagraphDataMgr(SVGalleyText* text = nullptr) : SVParagraphDataMgr<SVSPParagraphRun>(text) {}
    ~SVSPParagraphDataMgr() override;

    // The script text that holds the manager (not owned), which the paragraph-data queries ask
    // for elements; null for a manager of its own (a clipboard text).
    SVSPParagraphDataOwner* GetOwner() const { return mOwner; }
    void SetOwner(SVSPParagraphDataOwner* owner) { mOwner = owner; }

    // The text's shift hook: the runs follow the edit (UpdateArray).
    void TextChanged(int amount, const SVPositionSpec& at) override { UpdateArray(amount, at); }
    // UpdateArray at a fixed offset (a manager that changes UpdateArray changes this too).
    void TextChangedAt(int amount, int offset) override;
    // delta characters were inserted (delta > 0) or deleted (delta < 0) at the position: the list
    // items linked to the runs of the edited stretch are queued for the next sync, then the runs
    // move with the text.
    virtual void UpdateArray(int delta, const SVPositionSpec& position);

    // Before text is cut or replaced: deletes the script notes anchored in the range (but those of
    // paragraphs whose run has its state flag set) and drops from the owner's alternates the
    // texts of every run wholly inside the range. The runs themselves go with their text.
    void ClearParagraphDataInRange(SVSPParagraphDataOwner& owner, const SVRangeSpec& range);

    // Removes every empty run, keeping the others in order; posts "Paragraph Runs Changed" when
    // any went.
    void RemoveEmptyRuns();

    // Replaces the runs by the given ones, in their order (an undo putting its copies back), and
    // tells that the runs changed.
    void RestoreRuns(std::vector<SVSPParagraphRun> runs);

    // Replaces the runs by those read; damaged data leaves the runs as they were.
    void Read(SVIStream& stream) override;
    // Writes the non-empty runs.
    void Write(SVOStream& stream) const override;

private:
    // Queues for the next sync the list items linked to the runs that meet the edit of delta
    // characters at the offset, the runs still where they stood before it.
    void QueueLinkedItems(int delta, int at);

    SVSPParagraphDataOwner* mOwner = nullptr;
};
