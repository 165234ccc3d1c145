#pragma once

#include "model/scripttext/undo/SVGalleyUndoAttrStrs.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class SVGalleyText;

// The undo step of switching change tracking off (1100) or on (1101) and of accepting (1106) or
// rejecting (1107) all tracked changes at once: the text as attributed-string atoms, the dual
// dialogues of the whole text as they were when the step was made, the alternates whose changes
// the step resolved, and for 1100 and 1101 the tracking state of then. Undo and redo put back
// exactly the alternates the step changed, each as it was, and nothing else of them.
class SVTrackChangesUndoObject : public SVGalleyUndoAttrStrs {
public:
    static constexpr int kTrackingOff = 1100;
    static constexpr int kTrackingOn = 1101;
    // The undo-data kind that hands over a tracking state to keep (the state's value).
    static constexpr int kTrackingStateKind = 1102;
    static constexpr int kAcceptAll = 1106;
    static constexpr int kRejectAll = 1107;
    // The undo-data kind by which the script text names an alternate (its id) whose tracked
    // changes it is about to resolve: the step keeps a copy of that alternate's text.
    static constexpr int kAlternateResolving = 1109;

    // Keeps the text's tracking state (none: the step is empty and dropped) and the dual
    // dialogues of the whole text.
    SVTrackChangesUndoObject(int kind, SVSPText& text);
    ~SVTrackChangesUndoObject() override;

    // Closes the dual dialogue in edit; the base puts the text and the dual dialogues back into
    // the inverse step (a new step of the same kind, keeping the state of now); the kept
    // alternates come back (the inverse keeps them as they are now); for 1100 and 1101 the kept
    // tracking state returns; "Text Changed" and "Check to see if max scroll changed" are posted
    // from the script. Without a tracker there is no inverse.
    std::unique_ptr<SVUndoObject> Perform() override;
    // Undo names of their own for 1100 and 1101, else the base's.
    std::string GetName() const override;
    // 1102: the value is the tracking state to keep; 1109: the alternate to keep; other kinds go
    // to the base.
    void SetUndoData(int kind, std::int64_t value) override;
    // A step made on a text without change tracker.
    bool IsEmpty() const override { return mNoTracker; }

    std::uint8_t GetSavedState() const { return mSavedState; }
    bool HasNoTracker() const { return mNoTracker; }
    // The copies of the alternates the step puts back, by id.
    const std::map<std::int32_t, std::shared_ptr<SVGalleyText>>& GetKeptAlternates() const { return mAlternates; }

private:
    void KeepAlternate(std::int32_t id);
    // Puts the kept alternates back, handing their present texts to the inverse step.
    void RestoreAlternates(SVSPText& text, SVTrackChangesUndoObject* inverse) const;

    std::uint8_t mSavedState = 0;
    bool mNoTracker = true;
    std::map<std::int32_t, std::shared_ptr<SVGalleyText>> mAlternates;
};
