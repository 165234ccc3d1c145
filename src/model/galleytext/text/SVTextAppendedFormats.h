#pragma once

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The formats one read made while it built a text at its end, kept so that a later paragraph or
// run that starts from the same engine format with the same description takes the format made
// before in a few engine steps instead of going the editing road again:
// - a paragraph appended with a style sheet (SVGalleyText::AppendParagraphAtEnd) takes the format
//   the paragraph appended after the same format with the same description was left with, under
//   its own identity, also when the paragraph waits for its first text to go into the engine with
//   its break (PrepareParagraph);
// - a run's text at the end takes the character format that formatting an earlier run of the same
//   format with the same font description gave it.
// A paragraph format is kept and reused only between formats that carry an identity; where the
// text's format steps, told that the paragraph's format is replaced, would do more than look
// (SVGalleyFormatSteps::IsQuietReplacement), they are told so as the editing road tells them.
// Made for one read (the engine may renumber its records and fonts between reads); borrows the
// text.
struct SVTextAppendedFormatsKept;

class SVTextAppendedFormats {
public:
    explicit SVTextAppendedFormats(SVGalleyText& text) : mText(text) {}
    ~SVTextAppendedFormats();
    SVTextAppendedFormats(const SVTextAppendedFormats&) = delete;
    SVTextAppendedFormats& operator=(const SVTextAppendedFormats&) = delete;

    // What text.AppendParagraphAtEnd(desc, withBreak) leaves.
    void AppendParagraph(const SVParagraphDesc& desc, bool withBreak);
    // The new paragraph of AppendParagraph(desc, true) prepared before its break goes in, so that
    // break, format and the paragraph's first text go into the engine together
    // (SVGalleyText::AppendNewParagraphAtEnd): only from a kept format whose replacement the
    // format steps only look at, and with a plain typing format for the break (no object's).
    // False, with nothing prepared, otherwise.
    bool PrepareParagraph(const SVParagraphDesc& desc, SVGalleyText::NewParagraph& prepared);
    // The text from `start` to the end, just appended, formatted as `format` (a change of its
    // character format with `font`, the only thing it changes) formats it.
    // `kept` names the kept run to try first (StagedRunFormat), when one is known.
    void FormatRun(int start, const SVFontDesc& font, const std::function<void()>& format, int kept = -1);

    // Runs appended at the end one after another, each formatted (FormatRun) before the next
    // comes, can have their text go in as one insertion and be formatted in turn afterwards,
    // the text from each run on first given again the format its insertion gave it
    // (RestoreStagedTyping), when that leaves what the one-by-one road leaves:
    // - BeginStagedRuns, before the first run's text goes in: the caret is at the end, its
    //   typing format plain (no object's, no procedure that alters it as it changes) and
    //   settled, so that the caret after each run's text, which takes the typing format, would
    //   settle it to the same record again; the last run is plain, so the text after it can take
    //   the typing format back. Notes the typing format.
    // - StagedRunFormat: a run of that font after text of the typing format is formatted from a
    //   format kept for it that is plain, or left as it is: never the editing road, whose
    //   change would reach to the text's end. Answers the kept run (for FormatRun), -1 when
    //   there is none.
    bool BeginStagedRuns();
    int StagedRunFormat(const SVFontDesc& font) const;
    // The font of a kept run (equal to that of every run StagedRunFormat answered it for).
    const SVFontDesc& KeptRunFont(int kept) const;
    // The waiting runs' text appended at the end, as text.AppendTextAtEnd(text) appends it and
    // puts the caret after it: the caret would settle the typing format the text took, which
    // BeginStagedRuns found its procedure leaves as it is, to that format again, so it is kept
    // without the refresh where the text took that format's record. Notes the record the text
    // took and answers where the text begins (the text's size before).
    int AppendStagedText(std::u16string_view text);
    // The text from start (a run's start after the text noted) to the end takes that record
    // again where the runs before gave it another.
    void RestoreStagedTyping(int start);

    // The formats reads of other texts kept, for a read of a text that starts from the same
    // formats as they did (the temporary texts of one file's objects). KeepFor adds what this
    // read made. Adopt, before anything is read, has the read take, once it reaches its first
    // paragraph or run, the paragraphs and runs that mean here what they meant there: the text's
    // named styles are those of the texts they were kept in, and a run's font records, before
    // and after, are the fonts it had there. An empty text's first paragraph and first run,
    // which the editing road formats differently from later ones (the first run's change also
    // moves the typing format onto the run's record), take only formats kept for a first
    // paragraph or run. A run takes an adopted format the first time as the editing road would
    // have made it here, typing format included; after that, as it takes its own formats.
    void KeepFor(SVTextAppendedFormatsKept& kept) const;
    void Adopt(const SVTextAppendedFormatsKept& kept);
    // Whether a text's first run whose format change left a typing format other than the run's
    // is kept with that format, so that the first run of a later text taking it is given the
    // same typing format instead of going the editing road (on by default).
    void SetGivingFirstRunTyping(bool on) { mGivingFirstRunTyping = on; }

private:
    friend struct SVTextAppendedFormatsKept;

    struct MadeParagraph {
        par_info from;
        SVParagraphDesc desc;
        std::int64_t width = 0;
        par_info made;
        // Made for the first paragraph of an empty text (AppendParagraph).
        bool fresh = false;
    };
    // What the editing road's format change of a run left as the typing format: the format it
    // was, the run's record (a change of the font's name settles the typing format again from
    // the text before the caret) or another.
    enum class TypingAfter { kKept, kOnRun, kOther };
    struct MadeRun {
        style_info from;
        SVFontDesc font;
        style_info made;
        bool unchanged = false;
        // Made for the first run of a text whose typing format was the run's (FormatRun), and
        // what the editing road left as the typing format.
        bool fresh = false;
        TypingAfter typing = TypingAfter::kKept;
        // For a text's first run that left another typing format: that format, which a first run
        // taking the kept one is given as its typing format.
        bool typingGiven = false;
        style_info typingMade{};
    };
    // The bytes of the font record at a font index, empty where the text has none; of the
    // text's named styles.
    std::string FontBytes(std::int64_t index) const;
    std::string NamedStyleBytes() const;
    // Whether the text's font record at the index, or its named styles, are these bytes.
    bool HasFontBytes(std::int64_t index, const std::string& bytes) const;
    bool HasNamedStyleBytes(const std::string& bytes) const;

    // The kept paragraph for desc from the format `from` at that layout width, made for the first
    // paragraph of an empty text or for another, or null.
    const MadeParagraph* FindKept(const SVParagraphDesc& desc, const par_info& from, std::int64_t width, bool fresh) const;
    // Whether the typing format at the end of the text is a plain one: no object's, no
    // procedure that alters it as it changes.
    bool IsPlainTypingFormat() const;
    // The format of the text's last paragraph, and in *empty when asked whether that paragraph
    // is empty.
    par_info LastParagraphFormat(bool* empty = nullptr) const;
    std::int64_t LayoutWidth() const;
    bool IsQuietReplacement(const par_info& from, const par_info& to) const;
    // Tells the text's format steps that the last paragraph's format `from` is replaced by `to`.
    void TellReplacement(const par_info& from, const par_info& to);
    // The character format of the text's last run, when it holds [start, end) of the text and
    // is no object; false otherwise.
    bool LastRunFormat(int start, style_info& format) const;

    // Whether a character format is one gal_restyle_end changes to and from.
    static bool IsPlain(const style_info& format);
    // The number of the first kept run from `from` with that font, made for a text's first run
    // where `fresh` asks for one, or -1.
    int FindKeptRun(const style_info& from, const SVFontDesc& font, bool fresh) const;
    // The kept runs in the order they are looked at, numbered so: those made before the adopted
    // ones were taken, the adopted, then those made since. VisitRuns gives `found` the number and
    // run of each that `matches` accepts, in turn, until it answers true; an adopted run only
    // while the text's font records it names are the fonts it had where it was kept.
    const MadeRun& RunAt(std::size_t index) const;
    template <class Matches, class Found>
    void VisitRuns(const Matches& matches, const Found& found) const;
    // Whether the typing format is the record of the text's last run; it becomes that record.
    bool IsTypingOnLastRun() const;
    void PutTypingOnLastRun();
    // The typing format becomes the record of these format bytes, found or added as the caret's
    // settling finds or adds it.
    void GiveTypingFormat(const style_info& format);
    // The typing format, when there is one; what it is after the last run's format change from
    // `before` (`had`: there was one).
    bool TypingFormat(style_info& format) const;
    TypingAfter TypingAfterRun(bool had, const style_info& before) const;
    // Whether the kept run of that number is an adopted one this read has not yet used: the
    // read takes it as the editing road would have made it here, typing format included, or
    // goes that road where the typing format it left cannot be given.
    bool IsFirstUse(std::size_t index) const
    {
        return index >= mAdoptedRunsAt && index - mAdoptedRunsAt < mAdoptedRuns && !mAdoptedUsed[index - mAdoptedRunsAt];
    }

    SVGalleyText& mText;
    std::vector<MadeParagraph> mParagraphs;
    std::vector<MadeRun> mRuns;
    // The record the waiting runs' text took (AppendStagedText).
    std::int64_t mStagedRecord = -1;
    // The kept runs from a typing format (BeginStagedRuns); runs are kept only by FormatRun
    // going the editing road, which no waiting run goes.
    // Each with where it lies: no run is kept while they are found, and what is kept where they
    // are adopted from stays where it is.
    struct StagedKept {
        int index = -1;
        const MadeRun* run = nullptr;
    };
    // Those of each typing format the waiting runs started from, as paragraphs of a few elements
    // take turns, one list after another in mStagedKept: the first format's list, then those of
    // the others, mStagedKeptFound lists in all, found with mStagedKeptOf runs kept (none kept
    // since: they still hold). The waiting runs look at those of their own typing format, from
    // mStagedKeptAt to mStagedKeptEnd. A text read with runs of one typing format only (an
    // object's) holds no storage for the lists of others.
    struct StagedKeptFrom {
        style_info typing{};
        std::size_t at = 0;
        std::size_t end = 0;
    };
    std::vector<StagedKept> mStagedKept;
    StagedKeptFrom mStagedKeptFirst;
    std::vector<StagedKeptFrom> mStagedKeptMore;
    std::size_t mStagedKeptFound = 0;
    std::size_t mStagedKeptAt = 0;
    std::size_t mStagedKeptEnd = 0;
    std::size_t mStagedKeptOf = static_cast<std::size_t>(-1);
    // The formats to adopt once the text holds its first paragraph and run (AdoptPending), and
    // those adopted, looked at where they are kept: the first mAdoptedParagraphs paragraphs and
    // mAdoptedRuns runs, after the first mAdoptedParagraphsAt and mAdoptedRunsAt of the text's
    // own. KeepFor adds only the text's own.
    const SVTextAppendedFormatsKept* mPendingAdopt = nullptr;
    const SVTextAppendedFormatsKept* mAdopted = nullptr;
    std::size_t mAdoptedParagraphsAt = 0;
    std::size_t mAdoptedParagraphs = 0;
    std::size_t mAdoptedRunsAt = 0;
    std::size_t mAdoptedRuns = 0;
    std::vector<char> mAdoptedUsed;
    bool mGivingFirstRunTyping = true;
    // Takes the formats Adopt named, when it named some (checked inline: a read without them
    // asks at every paragraph and run).
    void AdoptPending()
    {
        if (mPendingAdopt)
            TakePendingFormats();
    }
    void TakePendingFormats();
};

// What SVTextAppendedFormats::KeepFor keeps: the paragraphs and runs kept, each run with the
// bytes of its font records before and after, and the named styles of the texts they were kept
// in; empty until the first text keeps its own. The reads that adopted them look them up where
// they are kept: while any lasts, the lists only grow, and the runs stay where they are.
struct SVTextAppendedFormatsKept {
    struct Run {
        SVTextAppendedFormats::MadeRun run;
        std::string fromFont;
        std::string madeFont;
        // The font record of the typing format given, where the run gives one.
        std::string typingFont;
    };
    std::string namedStyles;
    bool started = false;
    std::vector<SVTextAppendedFormats::MadeParagraph> paragraphs;
    std::deque<Run> runs;
    mutable int adopters = 0;
};

inline const SVTextAppendedFormats::MadeRun& SVTextAppendedFormats::RunAt(std::size_t index) const
{
    if (mAdoptedRuns == 0 || index < mAdoptedRunsAt)
        return mRuns[index];
    if (index - mAdoptedRunsAt < mAdoptedRuns)
        return mAdopted->runs[index - mAdoptedRunsAt].run;
    return mRuns[index - mAdoptedRuns];
}
