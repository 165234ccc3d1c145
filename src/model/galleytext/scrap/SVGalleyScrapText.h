#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/galleytext/scrap/SVGalleyScrapBase.h"
#include "model/galleytext/scrap/SVSmartCopyPasteState.h"

#include <cstdint>
#include <functional>
#include <memory>

class SVAbstractParagraphDataMgr;
class SVAbstractParagraphRun;
class SVGalleyText;

// The clipboard form of a range of text: a text object of its own holding the copy, the smart
// copy/paste state of the range, which operation made it (the origin) and where it came from.
// It also carries formatted text that travels apart from its owner.
//
// Stream form: format number, identity (36 characters; read only from streams above version 11),
// the text as a block, the state as a block of nine booleans, origin, source text (8 bytes) and
// source range (two ints). The source fields are read only while the enclosing block has data.
// A stored text block of -1 is an absent text: the scrap then has none, and writes -1 back.
class SVGalleyScrapText : public SVGalleyScrapBase {
public:
    // Origins that the program sets.
    static constexpr int kOriginCopy = 0;
    static constexpr int kOriginCut = 1;
    static constexpr int kOriginBoardItem = 2;
    static constexpr int kOriginBoardOutline = 3;
    static constexpr int kOriginDualDialogueColumn = 4;
    static constexpr int kOriginOutlineMove = 5;
    static constexpr int kOriginRichText = 6;

    // The source range of a scrap whose source is not known.
    static SVGenericRange<int> UnknownSourceRange() { return {0x7fffffff, 0, false}; }

    SVGalleyScrapText();
    SVGalleyScrapText(const SVGalleyScrapText&) = delete;
    SVGalleyScrapText& operator=(const SVGalleyScrapText&) = delete;
    ~SVGalleyScrapText() override;

    void Read(SVIStream& stream) override;
    // Throws SVAssert when the scrap has no text, unless it was read without one.
    void Write(SVOStream& stream) const override;

    // The offset at which the scrap's text is to be inserted into the target at the position; it
    // may first insert paragraph breaks there so that the text arrives as whole paragraphs.
    virtual int PrepareInsertionPoint(SVGalleyText* target, int position);
    // Hands the scrap's paragraph data to the paragraphs pasted at the offset; plain scraps carry
    // none.
    virtual void SetParagraphData(int offset, SVAbstractParagraphDataMgr* manager,
                                  const std::function<void(SVAbstractParagraphRun&, SVAbstractParagraphRun&)>& transfer);
    // Whether the scrap knows the speaking character of its text; plain scraps do not.
    virtual bool HasSpeakingCharacter() const;

    SVGalleyText* GetText() const { return mText.get(); }
    const std::shared_ptr<SVGalleyText>& GetSharedText() const { return mText; }
    void SetText(std::shared_ptr<SVGalleyText> text);

    int GetOrigin() const { return mOrigin; }
    void SetOrigin(int origin) { mOrigin = origin; }

    // Where the copy came from: the value of the live source text (0 when unknown) and the
    // copied range.
    struct Source {
        std::uint64_t text;
        SVGenericRange<int> range;
    };
    // Records the live text the copy came from and the copied range.
    void SetSource(const SVGalleyText* text, const SVGenericRange<int>& range);
    Source GetSource() const { return {mSourceText, mSourceRange}; }
    // Whether the scrap was copied from this live text.
    bool IsFromSource(const SVGalleyText& text) const;
    // The value that stands for a live text in the source field: equal values mean the same live
    // text during one run of the program. It is made from the text's random identity, never from
    // its address, so a value read from a clipboard can name no object of another run.
    static std::uint64_t SourceValueOf(const SVGalleyText& text);

    SVSmartCopyPasteState GetSmartState() const { return SVSmartCopyPasteState(*this); }
    void SetSmartState(const SVSmartCopyPasteState& state) { mState = state; }
    const SVSmartCopyPasteState& GetState() const { return mState; }
    bool StartsAtParagraphStart() const { return mState.StartsAtParagraphStart; }
    bool EndsAtParagraphEnd() const { return mState.EndsAtParagraphEnd; }
    bool StartsWithBreak() const { return mState.StartsWithBreak; }
    bool EndsWithBreak() const { return mState.EndsWithBreak; }
    bool WholeSentences() const { return mState.WholeSentences; }

    bool GetLeadingSpaceAdded() const { return mLeadingSpaceAdded; }
    void SetLeadingSpaceAdded(bool added) { mLeadingSpaceAdded = added; }
    bool GetTrailingBreakRemoved() const { return mTrailingBreakRemoved; }
    bool GetPasteAtParagraphEnd() const { return mPasteAtParagraphEnd; }

    // Whether the scrap is a piece of text to paste inline rather than whole paragraphs.
    bool IsFragment() const;
    // Clears EndsWithBreak and the two scratch flags, then removes a final paragraph break from
    // the scrap's text (noting that it did).
    void StripTrailingBreak();
    // StripTrailingBreak, then notes whether the paste lands at the end of its paragraph's text.
    void PrepareRichTextPaste(int& position, int& paragraphEnd);

private:
    friend class SVSmartCopyPasteState;

    SVSmartCopyPasteState mState;
    std::shared_ptr<SVGalleyText> mText;
    bool mTextReadAbsent = false; // the last read found the text stored as absent
    int mOrigin = kOriginCut;
    bool mLeadingSpaceAdded = false;
    std::uint64_t mSourceText = 0;
    SVGenericRange<int> mSourceRange = UnknownSourceRange();
    bool mTrailingBreakRemoved = false;
    bool mPasteAtParagraphEnd = false;
};
