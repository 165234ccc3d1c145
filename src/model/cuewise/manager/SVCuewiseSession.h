#pragma once

#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/cuewise/base/SVCuewiseLists.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class SVCuewiseMgr;
class SVElement;
class SVSPText;
class SVTextElement;
class SVTextKeyEvent;

// What the Cuewise manager knows while the writer types one paragraph of an element: the script
// text it works on, which list applies at the caret, what has been typed of the current part, and
// how a completion is inserted and drawn. There is one subclass per kind of element (scene
// heading, character cue, transition, and the default one that offers no list); the manager makes
// each once, keeps it and makes one current for the caret paragraph's element.
//
// List indexes are those of the parsers: 0 Characters to 5 Transitions, -1 none. Every parser a
// session makes lives for one operation only.
class SVCuewiseSession {
public:
    explicit SVCuewiseSession(SVCuewiseMgr& manager);
    SVCuewiseSession(const SVCuewiseSession&) = delete;
    SVCuewiseSession& operator=(const SVCuewiseSession&) = delete;
    virtual ~SVCuewiseSession();

    // State 0, last caret -1, no bound text, counters cleared, key handled set.
    virtual void Reset();
    // Another text: Reset, bind it, point the six adapters at its lists. The same text: nothing.
    virtual void SetText(SVSPText* text);
    virtual int GetListIndexAtCaret();
    // The list a fresh paragraph starts with.
    virtual int GetFirstListIndex();
    // The list of the bound text that the list index reads; kNone when the session has none.
    virtual SVCuewiseListIndex GetListKind(int listIndex) const;
    // The parser of the caret paragraph for this session's element.
    virtual std::unique_ptr<SVTextElement> CreateElementParser();
    // The session's own look at a key before it is typed; true when it consumed it.
    virtual bool HandleKeyDown(SVTextKeyEvent& event);
    // The text of the current part (by the list index).
    virtual std::string GetPartText();
    virtual bool HasPendingText() const;
    virtual bool HandleTab(SVTextKeyEvent& event);
    virtual bool HandleRightArrow(SVTextKeyEvent& event);
    virtual bool HandleEnter(SVTextKeyEvent& event);
    // The completion shown while the paragraph is still empty.
    virtual std::string GetPendingCompletion();
    virtual void SetPendingText(std::string text);
    // The accepted rest as the session wants it inserted.
    virtual void AdjustCompletion(std::string& text);
    // The caret entered a new paragraph of the session's element.
    virtual void ParagraphStarted();
    virtual bool ShouldStartMatching();
    // Whether the end of a part keeps the spaces typed after it.
    virtual bool KeepsTrailingSpaces() const;

    // The element of the caret paragraph; null when none.
    SVElement* GetElement() const;
    // Its class type; 0 without an element.
    int GetElementClassType() const;
    // The adapter of the list the index reads; null when the session has none.
    SVBaseListAdapter<SVNameObject>* GetList(int listIndex);
    SVBaseListAdapter<SVNameObject>* GetCurrentList();
    int UpdateListIndex();
    // The list the parser offers next at the caret, as the list window is about to be filled.
    void UpdateListIndexForList();
    // The end of the caret's part, an absolute position in the text.
    int GetPartEndPosition(bool keepTrailingSpaces);
    bool IsAtCompletionPoint();
    // Inserts the text as one undo step: at the end of the paragraph after its trailing blanks
    // are removed (appendToParagraph), else over the selection. Only the blanks and the
    // selection are replaced, so the paragraph keeps its runs.
    void InsertText(const std::string& text, bool appendToParagraph);
    // Inserts the rest of an accepted match at the end of the caret's part.
    void AcceptRest(std::string rest);
    // A half-typed separator of a scene heading at the caret is completed.
    void CompleteSeparator();
    // Queues the drawing of the inline match on the bound text's draw-preparation manager.
    void DrawMatchOnScreen();
    // A key with Command or a function key: the chooser closes, a match is accepted.
    void CloseForCommandKey();

    int GetState() const { return mState; }
    void SetState(int state) { mState = state; }
    int GetListIndex() const { return mListIndex; }
    void SetListIndex(int index) { mListIndex = index; }
    SVSPText* GetText() const { return mText; }
    const std::string& GetPrefix() const { return mPrefix; }
    void SetPrefix(std::string prefix) { mPrefix = std::move(prefix); }
    bool IsKeyHandled() const { return mKeyHandled; }
    void SetKeyHandled(bool handled) { mKeyHandled = handled; }
    std::int32_t GetLastCaret() const { return mLastCaret; }
    void SetLastCaret(std::int32_t caret) { mLastCaret = caret; }
    std::int32_t GetRepeatCount() const { return mRepeatCount; }
    void SetRepeatCount(std::int32_t count) { mRepeatCount = count; }
    char32_t GetLastSingleLetter() const { return mLastSingleLetter; }
    void SetLastSingleLetter(char32_t letter) { mLastSingleLetter = letter; }
    SVCuewiseMgr& GetManager() const { return mManager; }

    // Undo actions of the session's edits.
    static constexpr int kUndoTyping = 1;
    static constexpr int kUndoSeparator = 17;

protected:
    // The caret paragraph of the bound text is empty.
    bool IsCaretParagraphEmpty() const;
    // The caret stands at the end of its paragraph.
    bool IsCaretAtParagraphEnd() const;

private:
    std::int32_t mState = 0;
    std::int32_t mLastCaret = -1;
    SVSPText* mText = nullptr;
    // The lists the adapters show (kept while the session is unbound).
    const SVCuewiseLists* mLists = nullptr;
    SVCuewiseLists::CharacterAdapter mCharacters;
    std::array<SVCuewiseLists::NameAdapter, 5> mNames;
    std::int32_t mRepeatCount = 0;
    char32_t mLastSingleLetter = 0;
    bool mKeyHandled = true;
    std::string mPrefix;
    std::int32_t mListIndex = -1;
    SVCuewiseMgr& mManager;
};
