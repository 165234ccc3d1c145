/*
 * Turns plain text into script paragraphs in three passes over the decoded input. PreScanStep
 * measures the lines; ClassifyStep then runs through them twice, first to gather statistics, then
 * to classify again with their help and collect mParagraphs. Both runs move a window of mPrevious,
 * mCurrent and mNext over the non-empty lines, and StartPass rewinds the shared mCursor before
 * each. Only after the last line does FillText insert the whole text and then set styles, scene
 * numbers, fonts and dual dialogues by offset.
 */
#include "model/exchange/import/SVTextImportObject.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoMgrDelegate.h"
#include "core/streams/SVIStream.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/languages/SVCharsetDetector.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVBuiltInElements.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/import/SVTextDecoding.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The most lines one DoStep handles before it returns and reports progress.
constexpr int kLinesPerStep = 400;
// A longest line below this, so of 90 characters at most, sets mShortLines: line ends are then
// taken for wrapping rather than for paragraph ends.
constexpr int kShortLine = 91;
// The characters of an action line on a US letter page, when the file shows none.
constexpr int kLetterActionWidth = 61;

const char* const kPageFurniture[] = {"(CONTINUED)", "CONTINUED:", "CONTINUED", "(MORE)", "MORE)", "MORE"};
// How a cue repeated at the top of a page says its speech goes on from the page before.
const char* const kContinuedCueEndings[] = {"(CONT'D)", "(CONT\xE2\x80\x99" "D)", "(CONT)", "(CONTINUING)"};

// Whether the line is the "(MORE)" at the foot of a page whose speech goes on overleaf.
bool IsMoreLine(const SVTextImportLine& line) { return line.Is("(MORE)") || line.Is("MORE)") || line.Is("MORE"); }

// Whether the cue says its speech goes on: NAME (CONT'D).
bool IsContinuedCue(const SVTextImportLine& line) {
    // The size test asks for something before the ending, so a line that is only (CONT'D) is no
    // repeated cue.
    return std::any_of(std::begin(kContinuedCueEndings), std::end(kContinuedCueEndings), [&](const char* ending) {
        return line.EndsWith(ending) && line.text.size() > std::strlen(ending);
    });
}

// Blanks and line feeds off both ends.
std::string TrimLineEnds(std::string text) {
    sv::Trim(text, "\t\r\n ");
    return text;
}

// The code points of UTF-8 text (ill-formed bytes as U+FFFD).
std::u32string CodePoints(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    std::int32_t i = 0;
    const auto length = static_cast<std::int32_t>(text.size());
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        out.push_back(static_cast<char32_t>(c < 0 ? 0xFFFD : c));
    }
    return out;
}

bool IsUpper(char32_t c) { return u_isupper(static_cast<UChar32>(c)) != 0; }
bool IsLower(char32_t c) { return u_islower(static_cast<UChar32>(c)) != 0; }
bool IsLetter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)) != 0; }
// ASCII digits only, as std::stoi and the arithmetic with '0' further down need.
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool HasLowerCase(const std::string& text) {
    const std::u32string points = CodePoints(text);
    return std::any_of(points.begin(), points.end(), IsLower);
}

// Printable and not a space: the first character that ends the indentation.
bool EndsIndentation(char32_t c) { return c != ' ' && c != '\t' && u_isprint(static_cast<UChar32>(c)) != 0; }

// Refuses to record undo steps while it lives: a fresh document's imported text is no edit of
// the writer's to undo, and the formats of thousands of paragraphs need no copy kept.
class NoUndoSteps : public SVUndoMgrDelegate {
public:
    explicit NoUndoSteps(SVUndoMgr* manager) : mManager(manager) {
        if (mManager)
            mManager->PushDelegate(this);
    }
    ~NoUndoSteps() override {
        if (mManager)
            mManager->RemoveDelegate(this);
    }
    // A copy's destructor would remove the delegate a second time.
    NoUndoSteps(const NoUndoSteps&) = delete;
    NoUndoSteps& operator=(const NoUndoSteps&) = delete;
    bool CanRecord(SVUndoMgr&, SVUndoable*) override { return false; }

private:
    SVUndoMgr* mManager;
};

} // namespace

// EndAnalysis calls this before the second pass, so FillText later looks its elements up in the
// new list.
void InstallAlternativeElementList(SVSPText& text) {
    SVElementList list;
    SVScriptUtils::InitializeAlternativeElementList(&list);
    text.ReplaceElementList(list, true);
}

SVTextImportObject::SVTextImportObject(SVGalleyText* text, SVIStream* source, std::string name, bool fromPDF)
    : SVImportObject(text, source, std::move(name)), mFromPDF(fromPDF) {
    // Apostrophe, hyphen, ! and ? are not among the delimiters, so O'BRIEN and CO-PILOT are one
    // word each, and a dash standing alone counts as a word.
    for (const unsigned char c : std::string("\t\n\r \"#&()*+,./:;=@[]^`{|}~"))
        mDelimiters[c] = true;
    mDelimiters[0x85] = true;
}

SVTextImportObject::~SVTextImportObject() = default;

int SVTextImportObject::GetTotal() {
    if (mStreamSize == 0 && GetSource())
        mStreamSize = GetSource()->GetSize() - GetSource()->GetPosition();
    return 2 * mStreamSize;
}

SVSPText* SVTextImportObject::ScriptText() const { return dynamic_cast<SVSPText*>(GetText()); }

int SVTextImportObject::Progress() const {
    // At least 1, so that an empty input does not divide by zero.
    const std::size_t decoded = std::max<std::size_t>(mInput.size(), 1);
    const auto position = static_cast<int>(static_cast<double>(mCursor) * mStreamSize / static_cast<double>(decoded));
    // Passes 0 and 1 take a quarter of the total each and pass 2 the other half. For a stream of
    // 1000 bytes, each pass halfway through gives 250, 750 and 1500 out of 2000.
    switch (mPass) {
    case 0:
        return position / 2;
    case 1:
        return (mStreamSize + position) / 2;
    default:
        return mStreamSize + position;
    }
}

// ---- reading ----

bool SVTextImportObject::ReadRawLine(std::string& raw, int& blankLinesAfter) {
    blankLinesAfter = 0;
    raw.clear();
    // Past this test at least one byte is consumed, a line end where there is no text, so the
    // loops that read to the end do finish.
    if (mCursor >= mInput.size())
        return false;
    // A line is read whole, however long: the input is decoded already, and a line cut into
    // pieces would be joined again with spaces inside its words.
    // A form feed (a printed page's end) ends the line too, and stands for no blank line.
    std::size_t end = mCursor;
    while (end < mInput.size() && mInput[end] != '\r' && mInput[end] != '\n' && mInput[end] != '\f')
        ++end;
    raw.assign(mInput, mCursor, end - mCursor);
    // Consecutive line ends: CR LF counts as one, as a lone CR or LF does.
    int lineEnds = 0;
    while (end < mInput.size() && (mInput[end] == '\r' || mInput[end] == '\n' || mInput[end] == '\f')) {
        if (mInput[end] == '\r' && end + 1 < mInput.size() && mInput[end + 1] == '\n')
            ++end;
        lineEnds += mInput[end] == '\f' ? 0 : 1;
        ++end;
    }
    // The first line end only closes the line itself. A CR LF CR LF B has 2 line ends and so 1
    // blank line; A, a form feed and B have 0, which the maximum keeps from becoming -1.
    blankLinesAfter = std::max(0, lineEnds - 1);
    mCursor = end;
    return true;
}

// Reads on to the next line that has text and tells it how many blank lines came before it.
// mBlankLineCarry keeps the blank lines found after the line read last, because they belong to the
// next one. At the end of the input the line is reset, raw included, which ClassifyStep takes as
// the end.
bool SVTextImportObject::ReadNonEmptyLine(SVTextImportLine& line) {
    int skipped = 0;
    std::string raw;
    for (;;) {
        int blankAfter = 0;
        const int blankBefore = mBlankLineCarry;
        if (!ReadRawLine(raw, blankAfter)) {
            line = SVTextImportLine();
            return false;
        }
        mBlankLineCarry = blankAfter;
        FillLine(line, raw);
        // Take A, a blank line, a line of three spaces and B. The spaces come with 1 blank line
        // before them, so skipped becomes 2, and B gets 0 + 2.
        line.blankLinesBefore = blankBefore + skipped;
        if (!line.text.empty())
            return true;
        if (mFromPDF && line.hasSceneNumber) {
            // A number on a line of its own: the pending number, or the current line's when it
            // repeats the pending one.
            if (mPass == 2) {
                // While mNext is being read, mCurrent is the line before the number. With 12, INT.
                // HOUSE and 12 on three lines, the first 12 waits as pending; the second is met on
                // the way past the heading, equals it, and marks the heading as numbered at both
                // ends.
                if (mPendingSceneNumber.empty()) {
                    mPendingSceneNumber = line.sceneNumber;
                } else if (line.sceneNumber == mPendingSceneNumber) {
                    mCurrent.sceneNumber = line.sceneNumber;
                    mCurrent.hasSceneNumber = true;
                    mCurrent.sceneNumberAtBothEnds = true;
                    mPendingSceneNumber.clear();
                }
            }
        }
        // The empty line and the breaks around it count as blank lines before the next one.
        skipped = line.blankLinesBefore + 1;
    }
}

void SVTextImportObject::FillLine(SVTextImportLine& line, const std::string& raw) const {
    line = SVTextImportLine();
    line.raw = raw;
    const std::u32string points = CodePoints(raw);
    // Other characters that do not print are passed over: they neither count as indentation nor
    // end it.
    for (const char32_t c : points) {
        if (c == ' ' || c == '\t')
            ++line.indentation;
        else if (EndsIndentation(c))
            break;
    }
    line.text = TrimLineEnds(raw);
    // Done before the measuring below, so that a scene number taken out counts in neither length,
    // words nor capitals.
    ReadSceneNumber(line);
    if (line.text.empty()) {
        line.element = kSceneHeading;
        line.capitals = false;
        return;
    }
    const std::u32string text = CodePoints(line.text);
    line.length = static_cast<std::int32_t>(text.size());
    const char32_t first = text.front();
    const char32_t last = text.back();
    line.hasOpenParenthesis = line.text.find('(') != std::string::npos;
    line.hasCloseParenthesis = line.text.find(')') != std::string::npos;
    line.startsWithParenthesis = first == '(';
    line.endsWithParenthesis = line.hasCloseParenthesis && last == ')';
    line.endsWithPunctuation = !line.endsWithParenthesis && (last == '.' || last == '!' || last == '?');
    line.lastCapital = IsUpper(last);
    // Capitals: a letter and no lower-case letter, up to a "(" of a trailing parenthesis.
    const bool stopAtParenthesis = line.endsWithParenthesis && !line.startsWithParenthesis;
    // A line without letters, such as 1234, is not in capitals although it has no lower case. JOHN
    // (quietly) is, because the loop stops at the parenthesis; (quietly) alone is read through and
    // is not.
    bool letter = false;
    for (const char32_t c : text) {
        if (stopAtParenthesis && c == '(')
            break;
        if (IsLower(c)) {
            line.capitals = false;
            break;
        }
        letter = letter || IsLetter(c);
    }
    if (!letter)
        line.capitals = false;
    const auto firstLetter = std::find_if(text.begin(), text.end(), IsLetter);
    if (firstLetter != text.end()) {
        line.firstCapital = IsUpper(*firstLetter);
        line.firstWordCapitals = true;
        // The first word runs from the first letter to the next delimiter. Characters from 256 up
        // are no delimiters, and the range test keeps them from being used as an index.
        for (auto c = firstLetter; c != text.end() && !(*c < 256 && mDelimiters[*c]); ++c) {
            if (!IsUpper(*c)) {
                line.firstWordCapitals = false;
                break;
            }
        }
    }
    bool inWord = false;
    for (const char32_t c : text) {
        const bool delimiter = c < 256 && mDelimiters[c];
        // Counted where a run begins: INT. HOUSE - DAY has 4 words, the dash among them.
        if (!delimiter && !inWord)
            ++line.words;
        inWord = !delimiter;
    }
}

// Finds a scene number and takes it out of line.text. The number has to stand at both ends of a
// line without lower case, as in 12 INT. HOUSE 12, which leaves INT. HOUSE. In PDF text a number
// alone on its line is taken too, and the text is left empty, so ReadNonEmptyLine does not return
// that line.
void SVTextImportObject::ReadSceneNumber(SVTextImportLine& line) const {
    const std::string& text = line.text;
    // A number of a digit or more, at most one dot and two letters: 12, 12A, 12.1.
    const auto isNumber = [](const std::string& word, int& letters, int& dots) {
        letters = 0;
        dots = 0;
        bool digit = false;
        for (const char c : word) {
            if (IsDigit(static_cast<unsigned char>(c))) {
                digit = true;
            } else if (c == '.') {
                if (++dots > 1)
                    return false;
            } else if (std::isalpha(static_cast<unsigned char>(c))) {
                if (++letters > 2)
                    return false;
            } else {
                return false;
            }
        }
        return digit;
    };
    int letters = 0;
    int dots = 0;
    // Text from a PDF gives a number printed in the margin beside a heading as a line alone.
    if (mFromPDF && isNumber(text, letters, dots)) {
        // text refers to line.text, so the number has to be copied before the clear.
        line.sceneNumber = text;
        line.hasSceneNumber = true;
        line.text.clear();
        return;
    }
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return;
    const std::string word = text.substr(0, space);
    if (!isNumber(word, letters, dots))
        return;
    // The limit of 6 characters also keeps std::stoi below from going out of range.
    if (!(word.size() + 1 < text.size()) || word.size() > 6)
        return;
    // Larger numbers stay in the text, so a year such as 1950 at both ends is not taken for a
    // scene number.
    if (letters == 0 && dots == 0 && std::stoi(word) > 999)
        return;
    if (letters == 0 && dots == 1 && std::stod("0" + word) > 999)
        return;
    const std::size_t lastSpace = text.rfind(' ');
    if (lastSpace == std::string::npos || text.compare(lastSpace + 1, std::string::npos, word) != 0)
        return;
    const std::string rest = TrimLineEnds(text.substr(space + 1, lastSpace - space - 1));
    const std::u32string points = CodePoints(rest);
    // Lower case means prose: 3 men wait for 3 keeps both its numbers. A rest without a letter or
    // digit is refused as well.
    if (HasLowerCase(rest) ||
        std::none_of(points.begin(), points.end(), [](char32_t c) { return IsLetter(c) || IsDigit(c); }))
        return;
    // From here on text has changed too, since it refers to line.text; word and rest are copies.
    line.text = rest;
    line.sceneNumber = word;
    line.hasSceneNumber = true;
    line.sceneNumberAtBothEnds = true;
}

bool SVTextImportObject::IsPageFurniture(const SVTextImportLine& line) {
    // Page 12 has its first digit at index 5, right after the prefix; the limits on words and
    // length keep longer lines that begin the same way.
    if (line.words == 2 && line.length <= 10 && line.StartsWith("Page ") && line.text.size() > 5 &&
        IsDigit(static_cast<unsigned char>(line.text[5])))
        return true;
    if (line.words != 1)
        return false;
    if (std::any_of(std::begin(kPageFurniture), std::end(kPageFurniture), [&](const char* entry) { return line.Is(entry); }))
        return true;
    // A short line that begins with a number up to 499 is a page number: 12 goes, 500 and 1950
    // stay. Under 6 characters the sum cannot overflow. In PDF text a bare number does not get
    // here, as ReadSceneNumber has emptied its line.
    if (line.length < 6 && IsDigit(static_cast<unsigned char>(line.text[0]))) {
        int number = 0;
        for (std::size_t i = 0; i < line.text.size() && IsDigit(static_cast<unsigned char>(line.text[i])); ++i)
            number = number * 10 + (line.text[i] - '0');
        return number <= 499;
    }
    return false;
}

// ---- the passes ----

bool SVTextImportObject::DoStep(int& progress) {
    if (mPass == 3)
        return false;
    if (!mDecoded) {
        mDecoded = true;
        GetTotal();
        SVIStream* source = GetSource();
        // Without a source the input is empty; the passes then run through and end with no
        // paragraphs.
        const int available = source ? source->GetSize() - source->GetPosition() : 0;
        if (available < 0 || sv::exchange::RefuseTooLarge(available)) {
            // Refused: nothing is read, which the completion test reports.
            mPass = 3;
            return false;
        }
        std::string bytes(static_cast<std::size_t>(available), '\0');
        if (available > 0)
            source->ReadBytes(bytes.data(), available);
        // The control characters go after decoding, because the function works on UTF-8. Tabs, CR,
        // LF and form feeds survive it; ReadRawLine and the indentation count need them.
        mInput = sv::exchange::WithoutControlCharacters(sv::exchange::DecodePlainText(bytes).value_or(std::string()));
    }
    // Pass 0 has a step of its own; passes 1 and 2 share ClassifyStep, which tells them apart by
    // mPass.
    switch (mPass) {
    case 0:
        PreScanStep();
        break;
    default:
        ClassifyStep();
        break;
    }
    progress = Progress();
    return mPass != 3;
}

void SVTextImportObject::PreScanStep() {
    std::string raw;
    for (int i = 0; i < kLinesPerStep; ++i) {
        int blank = 0;
        if (!ReadRawLine(raw, blank)) {
            mShortLines = mLongestLine < kShortLine;
            // mLines is 0 for an empty input, hence the test before the division.
            mBlankLinePercentage = mLines == 0 ? 0 : mEmptyLines * 100 / mLines;
            mPass = 1;
            // While this is set, the lookups answer as if nothing were known, so the first
            // classification does not lean on half-gathered counts.
            mStatisticsFrozen = true;
            StartPass();
            return;
        }
        ++mLines;
        if (std::all_of(raw.begin(), raw.end(), [](char c) { return c == '\t'; }))
            ++mEmptyLines;
        // Leading tabs are not counted in the length of a line; leading spaces are.
        const std::size_t lead = raw.find_first_not_of("\t");
        const std::u32string points = CodePoints(lead == std::string::npos ? std::string() : raw.substr(lead));
        mLongestLine = std::max(mLongestLine, static_cast<std::int32_t>(points.size()));
    }
}

void SVTextImportObject::StartPass() {
    mCursor = 0;
    mSpeechBroken = false;
    mJoinSpeech = false;
    mDualSplit = -1;
    mBlankLineCarry = 0;
    mPrevious = SVTextImportLine();
    mCurrent = SVTextImportLine();
    mNext = SVTextImportLine();
    // Current comes before next, both for the order of the input and because reading mNext can
    // write a scene number into mCurrent.
    ReadNonEmptyLine(mCurrent);
    ReadNonEmptyLine(mNext);
}

void SVTextImportObject::ShiftWindow() {
    // Both moves come before the read: ReadNonEmptyLine may give mCurrent a scene number, and by
    // then mCurrent has to be the line just before the one being read.
    mPrevious = std::move(mCurrent);
    mCurrent = std::move(mNext);
    mNext = SVTextImportLine();
    ReadNonEmptyLine(mNext);
}

void SVTextImportObject::ClassifyStep() {
    for (int i = 0; i < kLinesPerStep; ++i) {
        // ReadNonEmptyLine leaves raw empty only when the input has run out.
        if (mCurrent.raw.empty()) {
            if (mPass == 1) {
                EndAnalysis();
                StartPass();
                return;
            }
            // The order matters: an open dual block still has paragraphs to add, the last
            // paragraph has to be closed and learnt, and FillText needs the complete list.
            FlushDualBlock();
            FinishParagraph();
            FillText();
            mPass = 3;
            return;
        }
        // Page furniture is neither classified nor inserted, but it still becomes mPrevious, with
        // its element undecided.
        if (IsPageFurniture(mCurrent)) {
            // A speech the page's end cut: "(MORE)" at its foot, the cue again with (CONT'D)
            // overleaf, the page furniture between.
            mSpeechBroken = mSpeechBroken || IsMoreLine(mCurrent);
        } else {
            const bool confident = ClassifyLine(mCurrent, mNext, mPrevious);
            // With (MORE), a page number, JOHN (CONT'D) and more dialogue, the first sets
            // mSpeechBroken, the page number leaves it set, and the cue counts as repeated. The
            // cue is not inserted but sets mJoinSpeech, and the dialogue after it goes on in the
            // paragraph still open from the page before.
            const bool repeatedCue = mSpeechBroken && mCurrent.element == kCharacter && IsContinuedCue(mCurrent);
            mSpeechBroken = false;
            if (mPass == 1) {
                if (!repeatedCue)
                    Gather(mCurrent, confident);
                GatherWidth(mCurrent);
            } else if (repeatedCue) {
                mJoinSpeech = true;
            } else if (mFromPDF && (mCurrent.dual || mDualBlockOpen)) {
                mJoinSpeech = false;
                InsertDualLine(mCurrent);
            } else {
                // The speech goes on in the paragraph the page's end cut.
                const bool goesOn = mJoinSpeech && mParagraphOpen && !mParagraphs.empty() &&
                                    mParagraphs.back().element == mCurrent.element &&
                                    (mCurrent.element == kDialogue || mCurrent.element == kParenthetical);
                mJoinSpeech = false;
                Insert(mCurrent, !goesOn && StartsParagraph(mCurrent, mPrevious));
            }
        }
        ShiftWindow();
    }
}

// Counts one line of the first pass. It has to run before ShiftWindow, as it looks at mPrevious. A
// line classified without confidence counts only right after a scene heading, as capital or mixed
// action, and adds nothing to the indentations and lengths.
void SVTextImportObject::Gather(const SVTextImportLine& line, bool confident) {
    if (!confident) {
        if (mPrevious.element == kSceneHeading && line.element != kCharacter)
            ++(line.capitals ? mCapitalActionLines : mMixedActionLines);
        return;
    }
    const std::uint8_t element = line.element;
    // Lines of a dual dialogue are left out, since their indentation comes from their column and
    // not from the layout of an ordinary speech.
    if (line.Indented() && !line.dual &&
        (element == kCharacter || element == kParenthetical || element == kDialogue)) {
        auto use = std::find_if(mIndentationUses.begin(), mIndentationUses.end(), [&](const IndentationUseEntry& entry) {
            return entry.indentation == line.indentation && entry.element == element;
        });
        if (use == mIndentationUses.end())
            mIndentationUses.push_back({1, line.indentation, element});
        else
            ++use->count;
    }
    auto lengths = std::find_if(mTypeLengths.begin(), mTypeLengths.end(),
                                [&](const TypeLengths& entry) { return entry.element == element; });
    if (lengths == mTypeLengths.end())
        lengths = mTypeLengths.insert(mTypeLengths.end(), TypeLengths{0, 0, 0, 0, element});
    ++lengths->count;
    lengths->total += line.length;
    lengths->longest = std::max(lengths->longest, line.length);
    if (element == kDialogue && !line.dual)
        ++(line.blankLinesBefore > 0 ? mDialogueAfterBlank : mDialogueWithoutBlank);
    if (element == kAction)
        ++(line.capitals ? mCapitalActionLines : mMixedActionLines);
}

void SVTextImportObject::GatherWidth(const SVTextImportLine& line) {
    // The right edge of the line, indentation included. PDFActionStarts takes the widest one as
    // the width at which the lines were wrapped.
    if (line.element == kAction && !line.dual)
        mActionWidth = std::max(mActionWidth, line.indentation + line.length);
}

void SVTextImportObject::EndAnalysis() {
    for (TypeLengths& entry : mTypeLengths)
        entry.average = entry.count == 0 ? 0 : entry.total / entry.count;
    mActionMostlyCapitals = mMixedActionLines < mCapitalActionLines;
    mDialogueMostlyAfterBlanks = mDialogueWithoutBlank < mDialogueAfterBlank;
    // Both signs are needed. With 30 capital against 10 mixed action lines, and 25 dialogues after
    // a blank line against 5 without, the layout is set; a tie in either pair leaves it off.
    mCapitalActionLayout = mActionMostlyCapitals && mDialogueMostlyAfterBlanks;
    const auto longestOf = [&](std::uint8_t element) {
        const auto found = std::find_if(mTypeLengths.begin(), mTypeLengths.end(),
                                        [&](const TypeLengths& entry) { return entry.element == element; });
        // The -1 keeps an element that was not met from counting as one with short lines.
        return found == mTypeLengths.end() ? -1 : found->longest;
    };
    const int dialogue = longestOf(kDialogue);
    const int action = longestOf(kAction);
    mDialogueLinesShort = dialogue >= 0 && dialogue <= 70;
    mActionLinesShort = action >= 0 && action <= 70;
    // From here on the lookups answer from the gathered tables.
    mStatisticsFrozen = false;
    // Set before the caller runs StartPass, which reads the first lines: ReadNonEmptyLine pairs
    // scene numbers in pass 2 only.
    mPass = 2;
    if (mCapitalActionLayout) {
        if (SVSPText* script = ScriptText())
            InstallAlternativeElementList(*script);
    }
}

// ---- the statistics lookups ----

std::uint8_t SVTextImportObject::IndentationUse(int indentation) const {
    if (mStatisticsFrozen)
        return kUndecided;
    // The entries stand in the order they were first met, so where one indentation served two
    // elements, the earlier entry answers.
    for (const IndentationUseEntry& entry : mIndentationUses) {
        if (entry.indentation == indentation)
            return entry.element;
    }
    return kUndecided;
}

int SVTextImportObject::IndentationFor(std::uint8_t element) const {
    // -1 means unknown. It cannot be mistaken for an entry, as Gather records only indentations
    // above 0.
    if (mStatisticsFrozen)
        return -1;
    for (const IndentationUseEntry& entry : mIndentationUses) {
        if (entry.element == element)
            return entry.indentation;
    }
    return -1;
}

SVTextImportObject::Length SVTextImportObject::LengthTest(std::uint8_t element, int length) const {
    if (mStatisticsFrozen)
        return Length::kNone;
    // Lengths tell something only where the lines are wrapped short, in the whole file or for this
    // element.
    if (!(mShortLines || (element == kDialogue && mDialogueLinesShort) || (element == kAction && mActionLinesShort)))
        return Length::kNone;
    const auto found = std::find_if(mTypeLengths.begin(), mTypeLengths.end(),
                                    [&](const TypeLengths& entry) { return entry.element == element; });
    if (found == mTypeLengths.end())
        return Length::kNone;
    // With an average of 30 and a longest line of 60, lengths from 20 to 40 are kAverage, 19 is
    // kShorter, 61 is kLonger, and 41 to 60 give kNone.
    if (length >= found->average - 10 && length <= found->average + 10)
        return Length::kAverage;
    if (length < found->average)
        return Length::kShorter;
    if (length > found->longest)
        return Length::kLonger;
    return Length::kNone;
}

// False while the tables are frozen or hold no dialogue, so that a cue is not ruled out for want
// of data.
bool SVTextImportObject::LongerThanLongestDialogue(int length) const {
    if (mStatisticsFrozen)
        return false;
    const auto found = std::find_if(mTypeLengths.begin(), mTypeLengths.end(),
                                    [](const TypeLengths& entry) { return entry.element == kDialogue; });
    return found != mTypeLengths.end() && length > found->longest;
}

// FinishParagraph hands finished paragraphs to the same manager, so the answer for a name can
// change as the second pass goes on. Without a script text no name is known.
bool SVTextImportObject::KnowsCharacter(const std::string& name) const {
    SVSPText* script = ScriptText();
    SVCuewiseMgr* cuewise = SVCuewiseMgr::GetInstance().get();
    return script && cuewise && cuewise->HasCharacter(script, name);
}

// ---- joining and insertion ----

bool SVTextImportObject::StartsParagraph(const SVTextImportLine& line, const SVTextImportLine& previous) const {
    // The classifier has already decided that the line continues the one before; this overrides
    // the tests below.
    if (line.joined)
        return false;
    const std::uint8_t element = line.element;
    const bool telling = mShortLines || (element == kAction && mActionLinesShort) ||
                         (element == kDialogue && mDialogueLinesShort);
    // In wrapped text a line end alone means little, so lines of one element run on unless
    // something marks a break. Headings and transitions are the exception, with a paragraph for
    // each line.
    if (telling && element == previous.element) {
        if (element == kSceneHeading || element == kTransition)
            return true;
        // Where this many lines are empty, a single blank line is mere spacing: an action needs
        // two or more before it to begin a paragraph, and other elements run on.
        if (mBlankLinePercentage >= 40)
            return element == kAction && line.blankLinesBefore > 1;
        if (element != kAction)
            return false;
        if (!mFromPDF)
            return line.blankLinesBefore > 0;
        if (line.blankLinesBefore >= 2)
            return true;
        return PDFActionStarts(line, previous);
    }
    // Long action lines with no blank line between them. "He walks to the" followed by "door." is
    // joined, as the first has no end mark or dash and the second starts in lower case.
    if (element == kAction && previous.element == kAction && line.blankLinesBefore == 0) {
        if (!mFromPDF)
            return previous.endsWithPunctuation || (!previous.text.empty() && previous.text.back() == '-') ||
                   line.firstCapital;
        return PDFActionStarts(line, previous);
    }
    return true;
}

bool SVTextImportObject::PDFActionStarts(const SVTextImportLine& line, const SVTextImportLine& previous) const {
    const bool previousEndsWithDash = !previous.text.empty() && previous.text.back() == '-';
    if (line.blankLinesBefore == 0) {
        // The first word, up to a delimiter that is no punctuation mark.
        const std::u32string points = CodePoints(line.text);
        int firstWord = 0;
        for (const char32_t c : points) {
            if (c < 256 && mDelimiters[c] && c != '.' && c != ',' && c != ':' && c != ';')
                break;
            ++firstWord;
        }
        // The first word would have fitted on the line before: that line ended a paragraph. The
        // width is that of the widest action line of the file (a US letter page holds 61
        // characters, an A4 page fewer).
        const int width = mActionWidth > 0 ? mActionWidth : kLetterActionWidth;
        // With a width of 61, a line before of 50 characters without indentation and a first word
        // of 6: 50 + 0 + 6 + 1 = 57 fits, so a paragraph starts. After a line of 56 the sum is 63,
        // and the line end was only wrapping.
        if (previous.length + previous.indentation + firstWord + 1 <= width)
            return true;
        // The line before was full, so only an end mark followed by a word with a capital first
        // letter, but not all in capitals, can still begin a paragraph.
        if (line.firstCapital && !line.firstWordCapitals &&
            (previous.endsWithPunctuation || previous.endsWithParenthesis || previousEndsWithDash)) {
            if (line.blankLinesBefore == previous.blankLinesBefore && line.indentation == previous.indentation)
                return !previous.joined;
            // line.blankLinesBefore is 0 here, so this holds only if the line before had no blank
            // line above it either.
            return line.blankLinesBefore >= previous.blankLinesBefore;
        }
        return false;
    }
    if (line.blankLinesBefore == 1) {
        // More than twice the indentation of the line before: 25 after 10 is deeper, 20 is not.
        // After a line with none, any indentation is deeper. A deeper line continues the paragraph
        // in the branches below.
        const bool deeper = line.indentation > 2 * previous.indentation;
        if (line.firstCapital || line.startsWithParenthesis || previous.endsWithPunctuation)
            return !deeper;
        if (!deeper && !previous.endsWithParenthesis) {
            // Here the line starts without a capital or parenthesis, after a line with no end
            // mark. At the same indentation or less it still begins a paragraph, unless it and the
            // line before both stand at the margin and that line was itself joined.
            if (previous.indentation >= line.indentation)
                return !(previous.joined && previous.indentation == 0) || line.Indented();
            return false;
        }
        return !deeper;
    }
    return true;
}

void SVTextImportObject::Insert(const SVTextImportLine& line, bool newParagraph) {
    // Only a heading numbered at both ends uses the text without its number. Other lines go in as
    // read, so 7 TIMES 7 spoken after a cue keeps both sevens.
    std::string text = line.element == kSceneHeading && line.sceneNumberAtBothEnds ? line.text : TrimLineEnds(line.raw);
    std::string number = line.hasSceneNumber ? line.sceneNumber : std::string();
    if (mFromPDF) {
        // In PDF text only headings carry a number; one without its own takes the number found
        // alone on a line and still waiting.
        if (line.element != kSceneHeading) {
            number.clear();
        } else if (number.empty() && !mPendingSceneNumber.empty()) {
            number = std::move(mPendingSceneNumber);
            // A moved-from string has no certain value, so it is cleared to count as no number
            // pending.
            mPendingSceneNumber.clear();
        }
    }
    if (newParagraph || !mParagraphOpen) {
        // Closes the paragraph before, so that it is learnt before a new one becomes the last of
        // mParagraphs.
        FinishParagraph();
        mParagraphs.push_back(Paragraph{std::move(text), line.element, std::move(number)});
        mParagraphOpen = true;
        return;
    }
    Paragraph& paragraph = mParagraphs.back();
    paragraph.text += ' ';
    paragraph.text += text;
    // The first number found in a joined heading stays.
    if (paragraph.sceneNumber.empty())
        paragraph.sceneNumber = std::move(number);
}

void SVTextImportObject::FinishParagraph() {
    if (!mParagraphOpen)
        return;
    // Cleared first, so a second call does not learn the paragraph again, and the next Insert
    // opens a new one even if asked to join.
    mParagraphOpen = false;
    // Cues are learnt from whole paragraphs, never from the lines a paragraph was joined from.
    SVSPText* script = ScriptText();
    SVCuewiseMgr* cuewise = SVCuewiseMgr::GetInstance().get();
    if (script && cuewise)
        cuewise->LearnParagraph(mParagraphs.back().text, script, mParagraphs.back().element);
}

void SVTextImportObject::InsertDualLine(const SVTextImportLine& line) {
    // The first line outside the columns ends the block, whose paragraphs have to be added before
    // this line's own.
    if (!line.dual)
        FlushDualBlock();
    if (!line.dual) {
        Insert(line, StartsParagraph(line, mPrevious));
        return;
    }
    if (!mDualBlockOpen) {
        mDualBlockOpen = true;
        // The cue before, already inserted, opens the left column.
        if (mPrevious.dual && mParagraphOpen && !mParagraphs.empty() && mParagraphs.back().element == kCharacter &&
            mPrevious.column == 0) {
            // Taken back without FinishParagraph, so the cue is not learnt here; FlushDualBlock
            // inserts it again at the head of the left column.
            mParagraphOpen = false;
            mParagraphs.pop_back();
            mLeftColumn.push_back(mPrevious);
        }
    }
    (line.column == 1 ? mRightColumn : mLeftColumn).push_back(line);
}

// Turns the two collected columns into paragraphs, the whole left column first and then the right,
// although their lines came in turn from the rows of the page. If only one column has lines, no
// dual dialogue is recorded, and each line becomes a paragraph.
void SVTextImportObject::FlushDualBlock() {
    if (!mDualBlockOpen)
        return;
    mDualBlockOpen = false;
    std::vector<SVTextImportLine> left = std::move(mLeftColumn);
    std::vector<SVTextImportLine> right = std::move(mRightColumn);
    // The members are emptied for the next block, as a move does not promise to do so for every
    // element it leaves.
    mLeftColumn.clear();
    mRightColumn.clear();
    const bool both = !left.empty() && !right.empty();
    if (both) {
        FinishParagraph();
        // The size before the insertion is the index of the left cue, which FillText turns into an
        // offset.
        mDualBlocks.push_back(DualBlock{mParagraphs.size()});
    }
    for (const std::vector<SVTextImportLine>* column : {&left, &right}) {
        for (std::size_t i = 0; i < column->size(); ++i) {
            const SVTextImportLine& line = (*column)[i];
            // In JOHN, "Hello there" and "my friend", the first two start paragraphs by their
            // index, and the third joins the second as it is dialogue too. A parenthetical stands
            // alone, and so does what follows it.
            const bool starts = !both || i < 2 || line.element == kParenthetical ||
                                (*column)[i - 1].element == kParenthetical || line.element != (*column)[i - 1].element;
            Insert(line, starts);
        }
        FinishParagraph();
    }
}

void SVTextImportObject::FillText() {
    SVGalleyText* target = GetText();
    if (!target || mParagraphs.empty())
        return;
    SVSPText* script = ScriptText();
    // Declared before the update guard, so it is destroyed after it: undo recording is still
    // refused while the guard ends.
    const NoUndoSteps noUndo(target->GetUndoMgr());
    const SVTextUpdateGuard batch(target, 0);
    const int start = target->GetRange(sv::textinterface::range::DOCUMENT).end;
    // A target that already holds text needs a break first, so that the first imported paragraph
    // does not run into its last one.
    std::string all = start > 0 ? "\r" : "";
    std::vector<int> starts;
    starts.reserve(mParagraphs.size() + 1);
    int offset = start + (start > 0 ? 1 : 0);
    for (std::size_t i = 0; i < mParagraphs.size(); ++i) {
        if (i > 0) {
            all += '\r';
            ++offset;
        }
        starts.push_back(offset);
        all += mParagraphs[i].text;
        // Offsets count UTF-16 units, not the bytes of the UTF-8 text, which differ once a
        // character is not ASCII.
        offset += sv::UTF16Length(mParagraphs[i].text);
    }
    // One entry more than there are paragraphs, so that starts[i + 1] - 1 is the end of paragraph
    // i without its break. For AB and CDE from 0 the entries are 0, 3 and 7, and the ranges 0 to 2
    // and 3 to 6.
    starts.push_back(offset + 1);
    target->SetTextFromUTF8(all, nullptr, SVRangeSpec(start, start));
    // Without a script text there is no element list; the loop is then skipped, and the text stays
    // in without styles or scene numbers.
    const SVElementList* elements = script ? &script->GetElementList() : nullptr;
    for (std::size_t i = 0; elements && i < mParagraphs.size(); ++i) {
        // The list may lack the element, for instance after it was replaced; action then stands
        // in.
        const SVElement* element = elements->FindElement(static_cast<SVElement::ClassType>(mParagraphs[i].element));
        if (!element)
            element = elements->FindElement(SVElement::kAction);
        // The paragraph takes its element's style; the text is new, so nothing of an element
        // before it needs undoing.
        if (element && element->GetParagraphSpec())
            script->SetStyleSheetID(element->GetParagraphSpec()->GetStyleSheetID(),
                                    SVRangeSpec(starts[i], starts[i + 1] - 1));
        if (!mParagraphs[i].sceneNumber.empty() && script->GetScriptParagraphDataMgr())
            SVParDataInfo::SetSceneNumberAt(*script->GetScriptParagraphDataMgr(), mParagraphs[i].sceneNumber, starts[i]);
    }
    // Characters of the other writing systems carry their group's font over the element's, all
    // others the element's.
    const SVCharsetDetector detector(all, SVCharsetDetector::kOtherScripts);
    for (const SVAttributeRun& run : detector.GetAttributedString().GetRuns()) {
        // The runs count from the start of all, which includes the leading break, so start is
        // added and not starts[0].
        if (run.desc.IsFontValid())
            target->SetFontDesc(run.desc, SVRangeSpec(start + run.range.start, start + run.range.end), false);
    }
    // Dual dialogues from the last, so that the earlier offsets stay where they are.
    for (auto block = mDualBlocks.rbegin(); block != mDualBlocks.rend(); ++block) {
        // This comes after styles, scene numbers and fonts, which all rely on the offsets as first
        // counted. The position is that of the left cue.
        if (script && block->firstParagraph < mParagraphs.size())
            script->InsertDualDialogue(SVPositionSpec(starts[block->firstParagraph]), true, 0, false);
    }
}
