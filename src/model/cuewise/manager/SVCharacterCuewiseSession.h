#pragma once

#include "model/cuewise/manager/SVCuewiseSession.h"

#include <memory>
#include <string>

class SVCharacterDataMgr;

// The session of Character cues: the name and the extension, the speaker guessed for a new cue,
// Tab into the extension, and the "(" that opens the extension list. It keeps the dialogue tally
// of its text, which orders the names by number of dialogues.
class SVCharacterCuewiseSession : public SVCuewiseSession {
public:
    explicit SVCharacterCuewiseSession(SVCuewiseMgr& manager);
    ~SVCharacterCuewiseSession() override;

    void Reset() override;
    // Also a new tally when the one held belongs to another text.
    void SetText(SVSPText* text) override;
    int GetListIndexAtCaret() override;
    // Characters when it has entries, else Extensions.
    int GetFirstListIndex() override;
    // 0 Characters, any other index Extensions.
    SVCuewiseListIndex GetListKind(int listIndex) const override;
    std::unique_ptr<SVTextElement> CreateElementParser() override;
    // A typed "(" goes before the continued marker, after a space, and opens the extension list.
    bool HandleKeyDown(SVTextKeyEvent& event) override;
    std::string GetPartText() override;
    bool HasPendingText() const override { return !mPendingText.empty(); }
    // The guessed name first; else, with Tab To Character Extension on and the caret at the end
    // of a typed name, " (" and the extension list.
    bool HandleTab(SVTextKeyEvent& event) override;
    bool HandleRightArrow(SVTextKeyEvent& event) override;
    // Inserts the guessed name, if any; the Enter goes on.
    bool HandleEnter(SVTextKeyEvent& event) override;
    std::string GetPendingCompletion() override;
    void SetPendingText(std::string text) override { mPendingText = std::move(text); }
    // With Guess Characters on: the speaker before the last one, when no Scene Heading lies
    // between and the Characters list holds the name.
    void ParagraphStarted() override;
    bool ShouldStartMatching() override;

    const std::string& GetPendingText() const { return mPendingText; }
    // The dialogue tally of the bound text; null without one.
    SVCharacterDataMgr* GetTally() const { return mTally.get(); }

private:
    // The guessed name into the still empty paragraph; false when there is none or text was typed.
    bool InsertPendingText();

    std::string mPendingText;
    std::shared_ptr<SVCharacterDataMgr> mTally;
    const SVSPText* mTallyText = nullptr;
};
