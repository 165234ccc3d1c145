#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/formats/SVFontDesc.h"

#include <functional>
#include <string>
#include <vector>

// A character format over a range of an attributed string's text, in UTF-16 units.
struct SVAttributeRun {
    SVGenericRange<int> range; // the flag is always false
    SVFontDesc desc;
};

// Formatted text independent of the text engine: UTF-8 text and runs of character formats over
// it, in text order. Run offsets count UTF-16 units, so a run range applies directly to the text
// engine and to platform strings. Runs need not cover the text: text outside every run has no
// format of its own.
class SVAttributedString : public SVStreamObject {
public:
    // Called with each piece of text and its format (null for text outside every run); answering
    // true ends the walk.
    using RunVisitor = std::function<bool(const std::string& piece, const SVFontDesc* desc)>;

    // Empty text with one empty run in Arial 12, black on white, everything defined.
    SVAttributedString();
    // Empty text with one empty run in the format.
    explicit SVAttributedString(const SVFontDesc& desc);
    // The text without runs.
    explicit SVAttributedString(std::string text);
    SVAttributedString(std::string text, std::vector<SVAttributeRun> runs);
    SVAttributedString(const SVAttributedString&) = default;
    SVAttributedString& operator=(const SVAttributedString&) = default;
    // A moved-from string is empty, without runs.
    SVAttributedString(SVAttributedString&& other) noexcept;
    SVAttributedString& operator=(SVAttributedString&& other) noexcept;
    ~SVAttributedString() override = default;

    // The run count, each run's start, end and format (a nested record), then the text
    // ("AttrString"). Reading replaces the runs; the run flags come back false.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    const std::string& GetText() const { return mText; }
    void SetText(std::string text); // the runs stay as they are
    void SwapText(std::string& text);
    bool TextEquals(const std::string& text) const { return mText == text; }
    bool IsEmpty() const { return mText.empty(); }
    // In UTF-16 units.
    int GetLength() const;

    const std::vector<SVAttributeRun>& GetRuns() const { return mRuns; }
    void SetRuns(const std::vector<SVAttributeRun>& runs);
    void SwapRuns(std::vector<SVAttributeRun>& runs);

    // Empty text and no runs.
    void Clear();

    // Appends the run, or lengthens the last run by it when the last run ends where it starts
    // and has the same format, autocorrect typo included (merging runs of different typo marks
    // would lose one of them).
    void AddRun(SVAttributeRun run);
    // Appends the text with a run in the format; a format that defines nothing adds no run.
    void Append(const std::string& piece, const SVFontDesc& desc);
    // Appends the other string's text and its runs, shifted to follow this text.
    void Append(const SVAttributedString& other);
    // Lays the run over the existing ones: the run holding its start is cut there, the run
    // holding its end starts after it, the runs between go, and the run takes their place. Ends
    // count as inside, and a cut that leaves nothing keeps an empty run. Where no run holds the
    // start or the end, the runs the new one covers go and it is put in its place in text order.
    void ApplyRun(const SVAttributeRun& run);
    // Walks the text in order: the unformatted gap before each run, then the run's text with its
    // format, then the text after the last run. When the visitor answers true the walk stops and
    // the rest of the text, if any, is handed to it as one unformatted piece. A string without runs
    // gives one call with the whole text.
    void VisitRuns(const RunVisitor& visitor) const;

    // Equal texts and runs (equal ranges and formats).
    bool operator==(const SVAttributedString& other) const;
    // Equal texts and runs, of the formats only the font names.
    bool HasSameTextAndFonts(const SVAttributedString& other) const;

private:
    std::string mText;
    std::vector<SVAttributeRun> mRuns;
    // The text's UTF-16 length, once asked; -1 when not known.
    mutable int mLength = -1;
};
