#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class SVDeletionMgr;
class SVNameObject;
class SVPositionSpec;
class SVRangeSpec;
class SVScriptScrapHost;
class SVSPParagraphRun;
class SVSPScrapParagraphDataMgr;
class SVXMLUserDataCollectionScrapItem;

// The scrap of script text: a text scrap that also carries what makes script text script text —
// the source script's elements, the runs of the copied paragraphs (in the scrap's own offsets),
// the texts of their alternates, their links to board list items, the script notes anchored in
// the copy, the points of tracked deletions, the style of the copy's last paragraph and the
// character who speaks the first copied lines. Pasted into a script, it finds its place by the
// element rules (PrepareInsertionPoint).
//
// Stream form: the text scrap's fields (format number 3), then a structured block (version -1,
// block length, sections 9 deletions, 7 trailing style, 6 list links, 4 alternates, 8 paragraph
// runs, 2 script notes, 1 speaking character, 0 elements). Scrap bytes come from any program:
// every count and length is checked against the bytes left and damage raises "Corrupted file".
// Ignored ranges and deletion points past the end of the scrap's text are dropped on read.
class SVSPScrapText : public SVGalleyScrapText {
public:
    using PasteHook = std::function<void(SVGalleyText*, const SVGenericRange<int>&)>;
    using AlternateMap = std::unordered_map<std::int32_t, std::shared_ptr<SVGalleyText>>;
    using ListLink = std::pair<std::int32_t, SVUUID>;
    // A script note on the clipboard (an SVSPScrapNoteScrapItem of the notes layer above).
    using NoteItem = std::shared_ptr<SVNameObject>;
    // Makes an empty note item to be read; installed by the notes layer at start-up.
    using NoteItemMaker = std::function<NoteItem()>;

    // Section tags of the structured block.
    enum Section : std::int32_t {
        kElementsSection = 0,
        kSpeakerSection = 1,
        kNotesSection = 2,
        kAlternatesSection = 4,
        kListLinksSection = 6,
        kTrailingStyleSection = 7,
        kRunsSection = 8,
        kDeletionsSection = 9,
        kIgnoredRangesSection = 10,
    };

    SVSPScrapText();
    ~SVSPScrapText() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    std::list<ReadFunctor> GetReadFunctors() override;
    std::list<WriteFunctor> GetWriteFunctors() const override;

protected:
    // The sections GetWriteFunctors gives, written without a list of functors made for them.
    void WriteSections(SVOStream& stream) const override;

public:

    // The element rules of the target script; a target that is not script text, or a position
    // without an element, gets the position back unchanged.
    int PrepareInsertionPoint(SVGalleyText* target, int position) override;
    // Copies the scrap's runs into the target manager, shifted by the offset, and calls the
    // transfer with each pair (scrap run, target run).
    void SetParagraphData(int offset, SVAbstractParagraphDataMgr* manager,
                          const std::function<void(SVAbstractParagraphRun&, SVAbstractParagraphRun&)>& transfer) override;
    bool HasSpeakingCharacter() const override { return !mSpeakingCharacter.empty(); }

    // Fills the script part from the range of the script text (after the common copy filled the
    // text and the smart state): the elements, the runs wholly inside the range, the speaker.
    // Without copyElements the scrap keeps the elements it holds, a copy of the script's list.
    void SetState(const SVRangeSpec& range, SVScriptScrapHost& script, bool copyElements = true);
    // Writes the stored runs over the runs pasted at the offset and merges the stored user data.
    void ApplyStoredRunData(int pasteOffset, SVGalleyText& target);

    // Whether the scrap's paragraph at the position maps through its elements to an element of
    // the class type.
    bool IsElementAt(const SVPositionSpec& position, SVElement::ClassType type) const;
    bool FirstParagraphIs(SVElement::ClassType type) const;
    bool LastParagraphIs(SVElement::ClassType type) const;

    SVElementList& GetElementList() { return mElements; }
    const SVElementList& GetElementList() const { return mElements; }
    const std::string& GetSpeakingCharacter() const { return mSpeakingCharacter; }
    void SetSpeakingCharacter(std::string name) { mSpeakingCharacter = std::move(name); }
    SVSPScrapParagraphDataMgr& GetParagraphDataMgr() const { return *mRuns; }

    // The element of the scrap's elements whose style is the trailing style; null when none.
    const SVElement* GetTrailingElement() const;
    const SVStyleSheetID& GetTrailingStyle() const { return mTrailingStyle; }
    // Stores the style; one without a paragraph style id becomes its style id's style.
    void SetTrailingStyle(const SVStyleSheetID& style);
    void SetTrailingStyleFromElement(const SVElement& element);

    const std::vector<NoteItem>& GetScriptNotes() const { return mNotes; }
    void AddScriptNote(NoteItem item);
    void InsertScriptNote(std::size_t index, NoteItem item);
    // Installs the maker of the note items that reading needs (an empty one removes it); without
    // one the notes of a read scrap are checked and left out.
    static void SetNoteItemMaker(NoteItemMaker maker);

    // Stores a copy of the text (an empty text for null) under the id, unless the id is there.
    void AddAlternate(std::int32_t id, const SVGalleyText* text);
    const AlternateMap& GetAlternates() const { return mAlternates; }

    void AddListLink(std::int32_t paragraphOffset, const SVUUID& item) { mListLinks.emplace_back(paragraphOffset, item); }
    const std::vector<ListLink>& GetListLinks() const { return mListLinks; }

    // Replaces the hook of the paragraph style; RunPasteHook answers whether there was one.
    void SetPasteHook(std::int32_t paragraphStyleID, PasteHook hook);
    bool RunPasteHook(std::int32_t paragraphStyleID, SVGalleyText* target, const SVGenericRange<int>& range) const;

    SVDeletionMgr& GetDeletions() { return *mDeletions; }
    const SVDeletionMgr& GetDeletions() const { return *mDeletions; }
    void AddDeletion(int offset, std::int32_t revisionID);
    void RemoveDeletions(std::int32_t revisionID, const SVGenericRange<int>& range);
    // Attaches the deletion points to the text; the scrap's own text when null.
    void SetDeletionText(const SVGalleyText* text);

    // The ranges of the scrap's text in which misspellings are not marked (a dual dialogue
    // column keeps its own), in the order added; written only when there is one.
    const std::vector<SVGenericRange<int>>& GetIgnoredRanges() const { return mIgnoredRanges; }
    void AddIgnoredRange(const SVGenericRange<int>& range) { mIgnoredRanges.push_back(range); }

    // Runs and user data that the paste writes over the pasted paragraphs (ApplyStoredRunData);
    // not part of the stream form.
    void SetRunsToApply(std::vector<SVSPParagraphRun> runs);
    void SetUserDataToApply(std::vector<SVXMLUserDataCollectionScrapItem> items);

private:
    // Calls visit(tag, writer) for each section in writing order; a writer takes the stream.
    template <class Visit>
    void VisitWriteSections(const Visit& visit) const;

    // The element of the scrap's elements for the style of the scrap's paragraph at the offset.
    const SVElement* ElementOfParagraphAt(int offset) const;
    bool StartsInsideSpeech(SVScriptScrapHost& script, int start, int end) const;

    void ReadListLinks(SVIStream& stream);
    void ReadAlternates(SVIStream& stream);
    void ReadNotes(SVIStream& stream);
    void WriteListLinks(SVOStream& stream) const;
    void WriteAlternates(SVOStream& stream) const;
    void WriteNotes(SVOStream& stream) const;
    void ReadIgnoredRanges(SVIStream& stream);
    void WriteIgnoredRanges(SVOStream& stream) const;

    // The insertion rules, by the element at the paste position (SVSPScrapTextInsertion.cpp).
    struct Placement;
    int PlaceInDialogue(Placement& at);
    int PlaceInParenthetical(Placement& at);
    int PlaceInCharacter(Placement& at);
    int PlaceSpeaker(Placement& at);
    int PlaceOpenSpeech(Placement& at);

    SVElementList mElements;
    std::vector<NoteItem> mNotes;
    std::string mSpeakingCharacter;
    std::shared_ptr<SVSPScrapParagraphDataMgr> mRuns;
    AlternateMap mAlternates;
    std::vector<ListLink> mListLinks;
    SVStyleSheetID mTrailingStyle;
    std::unordered_map<std::int32_t, PasteHook> mPasteHooks;
    std::unique_ptr<SVDeletionMgr> mDeletions;
    std::vector<SVGenericRange<int>> mIgnoredRanges;
    std::unique_ptr<std::vector<SVSPParagraphRun>> mRunsToApply;
    std::unique_ptr<std::vector<SVXMLUserDataCollectionScrapItem>> mUserDataToApply;
};
