#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SVElementList;
class SVFontDesc;
class SVTextAppendedFormats;
struct SVTextAppendedFormatsKept;
class SVParagraphDesc;
class SVGalleyText;
class SVXML;
class SVXMLNodeReader;
class SVXMLParagraphNodeWriter;

// The paragraph list of one text in the XML document: writes the text's paragraphs as
// "Paragraph" elements under a holder element and reads them back, and is the factory of the
// reader of every node met inside a paragraph list and of the writer of every paragraph. Every
// node that stores a text uses it. Made for one read or write; borrows the tree, the text and the
// element list (which maps "Type" to style sheets and back; may be null).
//
// Readers and paragraph writers that belong to other parts of the format (embedded labels,
// pictures, the dynamic content of headers and footers) join through RegisterReader and
// RegisterWriter, by element name, when their part is set up.
class SVXMLText {
public:
    // An attribute request: integer attributes by name, filled in by ReadContent.
    using AttributeRequest = std::vector<std::pair<std::string, std::int32_t>>;
    using ReaderMaker = std::function<std::unique_ptr<SVXMLNodeReader>(SVXMLText& owner, SVXML& xml)>;
    using WriterMaker = std::function<std::unique_ptr<SVXMLParagraphNodeWriter>(
        SVXMLText& owner, SVXML& xml, const SVGenericRange<int>& paragraph)>;

    SVXMLText(SVXML& xml, SVGalleyText& text, const SVElementList* elements);
    SVXMLText(const SVXMLText&) = delete;
    SVXMLText& operator=(const SVXMLText&) = delete;
    virtual ~SVXMLText();

    // The reader of the current node, by its exact name; null readers for names nobody reads.
    // A node that is no element gets a null reader in every list, and the readers pass such a
    // node without children by (SVXMLNodeReader::ReadChildren): a list's own factory reads
    // elements only.
    virtual std::unique_ptr<SVXMLNodeReader> CreateReader();
    // The writer of one paragraph (its range without the break), under the current node; the
    // writer adds its "Paragraph" when it is made.
    virtual std::unique_ptr<SVXMLParagraphNodeWriter> CreateWriter(const SVGenericRange<int>& paragraph);

    // Reads the child holder element of that name, when there is one, in one change batch.
    void ReadChild(std::string_view name);
    // Reads the child holder of that name (the current element when there is none) with the
    // integer attributes asked for (-1 when missing or no number).
    void ReadContent(std::string_view name, AttributeRequest& request);
    // Reads the current element as the holder.
    void ReadCurrent() { ReadHolder(); }
    // Reads the current element's "Paragraph" children, and only those, as a holder's are read:
    // in one change batch, with room made for their formats, appended at the end of an empty
    // text that builds there. The cursor ends on the element.
    void ReadParagraphChildren();
    // Adds the holder with the attributes and every paragraph of the text; without a base for
    // made identifiers (SetMadeIDBase), the holder's place in the file is taken for it.
    void Write(std::string_view name, const AttributeRequest& request);
    // Writes every paragraph of the text under the current node.
    void SaveParagraphs();
    // Whether a text without characters (one empty paragraph: no style run, so its format, its
    // identifier and its tab stops alone) is written straight from its paragraph's formats, in
    // the bytes the paragraph writer gives. Off by default: for holders whose paragraphs no
    // registered or field writer writes and whose texts keep no paragraph runs, and whose list
    // makes no writer of its own (CreateWriter).
    void SetWritingEmptyTextDirectly(bool on) { mWritingEmptyTextDirectly = on; }
    // A paragraph written without an identifier of its own gets one made from the base and its
    // place in the text, the same at every save (SVDerivedUUID); without a base, a random one.
    // For texts made afresh for each save or that keep no identifiers: give each its own base.
    void SetMadeIDBase(const SVUUID& base) { mMadeIDBase = base; }
    // The identifier for the paragraph being written should it have none (nil without a base);
    // each call is the next paragraph's.
    SVUUID NextMadeID();

    SVXML& GetXML() const { return mXML; }
    SVGalleyText& GetText() const { return mText; }
    const SVElementList* GetElementList() const { return mElements; }
    // The text whose paragraph being read anchors what stands in the paragraphs of this list, as
    // the older notes written among them do: the list's own text, or for the text of an embedded
    // object, read over a text that goes with the read, the document's text that holds it.
    virtual SVGalleyText& GetAnchorText() const { return mText; }

    // Readers and writers of the rich-text paragraph lists that other parts of the format bring
    // (main thread, at set-up). A writer is chosen by the name of the holder element.
    static void RegisterReader(const std::string& elementName, ReaderMaker maker);
    static void RegisterWriter(const std::string& holderName, WriterMaker maker);

    // Set by a paragraph reader that gave a paragraph a new identifier because its "id" was
    // missing or unusable; only ever goes from false to true.
    bool mIDsAssigned = false;

    // The character format a text reader applied last, and the last character it applied it to.
    // A following run of the same format whose characters [start, end) have the engine record of
    // that character now needs no formatting: applying the format again would change nothing.
    bool IsRunFormatApplied(const SVFontDesc& font, int start, int end) const;
    void NoteRunFormatApplied(const SVFontDesc& font, int lastCharacter);

    // Whether the holder being read fills an empty text that builds at its end
    // (SVGalleyText::CanAppendAtEnd): its paragraphs and runs are then appended straight into the
    // engine, and the text hears of the change once, after the holder.
    bool IsAppendingAtEnd() const { return mAppendingAtEnd; }
    // While appending, a new paragraph's break and format wait for the paragraph's first text,
    // so that the three go into the engine in one insertion. Hold takes the paragraph's format
    // (false when it cannot wait: SVGalleyText::PrepareNewParagraphAtEnd, or for a format with a
    // style sheet SVTextAppendedFormats::PrepareParagraph); AppendHeldParagraph
    // appends break, format and text, answering where the text begins; FlushHeldParagraph
    // appends a held break and format without text. Anything other than a run's text that reads
    // or changes the text flushes first (the reader of each other child, the end of a paragraph).
    bool HoldNewParagraph(const SVParagraphDesc& desc);
    // Whether the text's first characters take their paragraph's character style sheet before
    // their own format: a nested text read for an object, which the object's writer pastes (a
    // paste gives characters without a sheet the sheet's format alone).
    void SetFirstCharactersTakeSheet(bool on) { mFirstCharactersTakeSheet = on; }
    bool FirstCharactersTakeSheet() const { return mFirstCharactersTakeSheet; }
    bool HasHeldParagraph() const { return mParagraphHeld; }
    // While appending: the formats the read made, for paragraphs and runs that start from the
    // same format with the same description (null when the read reuses none).
    SVTextAppendedFormats* GetAppendedFormats() const { return mAppendedFormats.get(); }
    // Whether a read appending at the end reuses the formats it made (on by default); off, every
    // paragraph and run goes the editing road.
    void SetReusingFormats(bool on) { mReusingFormats = on; }
    // Whether runs may wait to go into the text together (StageRun; on by default); off, each
    // run goes in alone.
    void SetStagingRuns(bool on) { mStagingRuns = on; }
    // Whether the formats a read appending at the end keeps give a text's first run the typing
    // format its change left (SVTextAppendedFormats::SetGivingFirstRunTyping; on by default).
    void SetGivingFirstRunTyping(bool on) { mGivingFirstRunTyping = on; }
    // Whether a read into a text that already holds characters builds at its end as a read into
    // an empty text does (no undo step, one change notice at the end): for a document's content
    // appended after another's. Off by default: such a read goes the editing road.
    void SetAppendingToText(bool on) { mAppendingToText = on; }
    bool IsGivingFirstRunTyping() const { return mGivingFirstRunTyping; }
    // The formats the reads of other texts kept that a read appending at the end starts from
    // and adds its own to (SVTextAppendedFormats::Adopt and KeepFor): the texts of one file's
    // objects, which start from the same formats. Null (the default) for none; borrowed.
    void SetSharedAppendedFormats(SVTextAppendedFormatsKept* kept) { mSharedAppendedFormats = kept; }
    int AppendHeldParagraph(std::u16string_view text);
    // Appends a held break and format without text, then the runs that wait (StageRun).
    void FlushHeldParagraph();
    // Appends a held break and format without text; runs that wait keep waiting.
    void FlushHeldBreak();
    // While appending, a run's text after the text already in waits with the runs after it,
    // so that their text goes into the engine in one insertion when anything else comes (any
    // flush of a held paragraph), each run then formatted in turn as if it had come alone: only
    // where that gives what appending them one by one gives
    // (SVTextAppendedFormats::BeginStagedRuns and StagedRunFormat) and the text holds no paragraph
    // end and more than one character. Answers whether the run waits; when it does not, the
    // runs that waited are in the text and the run goes in alone.
    bool StageRun(std::u16string_view text, const SVFontDesc& font);
    // The character format of a run's text [start, end) just appended with the typing format:
    // the paragraph's character sheet at the start of a text that takes it, then the run's font,
    // unless the text has it already. `kept` names the format the read kept for the run, when
    // it is known (SVTextAppendedFormats::FormatRun).
    void FormatReadRun(int start, int end, const SVFontDesc& font, int kept = -1);
    // A read that left the text empty left its one paragraph without characters to take the
    // paragraph's character sheet: the typing format takes it, as the first characters of a
    // read text do.
    void GiveEmptyTextItsSheet();
    // The engine text of the run being put in, converted into storage the list keeps for its
    // runs one after another (a run's text is used before the next run is read).
    std::u16string_view ConvertRunText(std::string_view utf8);

protected:
    // The registered reader of the name, or null.
    std::unique_ptr<SVXMLNodeReader> CreateRegisteredReader(std::string_view name);
    std::unique_ptr<SVXMLParagraphNodeWriter> CreateRegisteredWriter(const std::string& holder,
                                                                      const SVGenericRange<int>& paragraph);

private:
    struct AppliedRunFormat;
    struct HeldParagraph;
    struct StagedRuns;

    // Reads the current holder's children in one change batch, with room made for its
    // paragraphs' formats.
    void ReadHolder();
    // Runs `read`, which reads the paragraphs of the current holder, with that room made and the
    // text appending at its end where it can; what still waits goes in after it.
    template <class Read>
    void ReadAppending(const Read& read);
    // Appends the text of the runs that wait in one insertion and formats each run.
    void FlushStagedRuns();
    // The base of made identifiers from the names of the current element, its ancestors and the
    // holder to be written under it.
    void SetMadeIDBaseFromPlace(std::string_view holder);
    // Writes the one empty paragraph of a text without characters as its paragraph writer would,
    // when the text has none and no other writer would write it; answers whether it did.
    bool WriteEmptyText();

    SVXML& mXML;
    SVGalleyText& mText;
    const SVElementList* mElements;
    SVUUID mMadeIDBase = SVUUID::Nil();
    int mMadeIDs = 0;
    std::unique_ptr<AppliedRunFormat> mAppliedRunFormat;
    bool mAppendingAtEnd = false;
    // The held paragraph's format (kept for the next paragraph once made), and whether one waits.
    std::unique_ptr<HeldParagraph> mHeldParagraph;
    bool mParagraphHeld = false;
    bool mFirstCharactersTakeSheet = false;
    std::unique_ptr<SVTextAppendedFormats> mAppendedFormats;
    bool mReusingFormats = true;
    bool mAppendingToText = false;
    bool mStagingRuns = true;
    bool mGivingFirstRunTyping = true;
    bool mWritingEmptyTextDirectly = false;
    SVTextAppendedFormatsKept* mSharedAppendedFormats = nullptr;
    // The runs that wait (StageRun); empty when none does.
    std::unique_ptr<StagedRuns> mStagedRuns;
    // The last run's engine text (ConvertRunText).
    std::u16string mRunText;
};
