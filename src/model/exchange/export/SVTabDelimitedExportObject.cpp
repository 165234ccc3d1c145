/*
 * Walks the script paragraph by paragraph, and the element type decides what is written: a
 * character cue opens a record, a parenthetical fills the column after it, and dialogue completes
 * the record. What spans several paragraphs lives in members: whether a record is open, whether
 * its dialogue is written, the last cue and a parenthetical waiting for its record. A record's
 * line end is written by the start of the next one.
 */
#include "model/exchange/export/SVTabDelimitedExportObject.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocument.h"
#include "core/streams/text/SVOTextStream.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// The carriage return is included so that trimming also removes the paragraph mark.
bool IsBlank(char c) { return c == '\t' || c == '\r' || c == ' '; }

void TrimBlanks(std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    // base() points just past the last character that is not blank. In an all-blank text first is
    // the end and last the beginning, so the result is empty.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlank).base();
    text = first < last ? std::string(first, last) : std::string();
}

// A soft return between two words becomes a space; beside a blank it goes.
std::string LineFeedsAsSpaces(const std::string& text) {
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            joined += text[i];
            continue;
        }
        // In a run of line feeds only the last can add the space, as the earlier ones see a line
        // feed after them: "a", two line feeds, "b" gives "a b".
        const bool blankBefore = joined.empty() || IsBlank(joined.back()) || joined.back() == '\n';
        const bool blankAfter = i + 1 == text.size() || IsBlank(text[i + 1]) || text[i + 1] == '\n';
        if (!blankBefore && !blankAfter)
            joined += ' ';
    }
    return joined;
}

// The field as spreadsheet readers take it: one holding a double quote, a tab or a line break is
// put in double quotes, its own double quotes doubled.
std::string Field(const std::string& text) {
    // The text say "hi" comes out as "say ""hi""".
    if (text.find_first_of("\"\t\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace

SVTabDelimitedExportObject::SVTabDelimitedExportObject(SVDocument* document, SVTextInterface* text,
                                                       std::unique_ptr<SVOTextStream> stream, std::string name,
                                                       const SVMemObject* block)
    : SVExportObject(document, text, std::move(stream), std::move(name), kRichTextKind, block) {
    if (document) {
        mDocumentName = document->GetName(2);
        mFileDate = FileDate(document->GetFileSpec().GetPath());
    }
    const SVSPText* script = GetScriptText();
    // Looked up once for the whole script, so that ParagraphNumber can skip the search in scripts
    // without numbers.
    if (SVSPParagraphDataMgr* data = script ? script->GetScriptParagraphDataMgr() : nullptr)
        mHasParagraphNumbers = SVParDataInfo::HasAnyParagraphData(*data, 0);
}

std::string SVTabDelimitedExportObject::FileDate(const std::string& path) {
    if (path.empty())
        return {};
    std::error_code error;
    // With the error_code argument a missing file yields an empty date instead of an exception.
    const std::filesystem::file_time_type stamp = std::filesystem::last_write_time(path, error);
    if (error)
        return {};
    // The file clock may count from another epoch than the system clock, so the stamp is converted
    // before it becomes a time_t.
    const auto system = std::chrono::file_clock::to_sys(stamp);
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc))
        return {};
    char date[32];
    // tm_mon counts from 0 and tm_year from 1900, so month 0 is written as 01 and year 100 as
    // 2000.
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", utc.tm_mon + 1, utc.tm_mday, utc.tm_year + 1900);
    return date;
}

int SVTabDelimitedExportObject::GetTotal() { return GetText() ? GetText()->GetTextSize() : 0; }

std::string SVTabDelimitedExportObject::ParagraphText(int position) const {
    return ParagraphText(position, SVParagraphRangeSpec::ParagraphAt(GetText(), position, 0).end);
}

std::string SVTabDelimitedExportObject::ParagraphText(int position, int end) const {
    std::string text = LineFeedsAsSpaces(GetText()->GetText(SVRangeSpec(position, end), 1, 1, 0, 0));
    TrimBlanks(text);
    // Only inner tabs are left after the trimming; as spaces they cannot be taken for column
    // separators.
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

// Uses the script text without a null check; it is reached through DoStep, which returns early
// when there is none.
std::string SVTabDelimitedExportObject::SceneNumber(int position) {
    SVSPParagraphDataMgr* data = GetScriptText()->GetScriptParagraphDataMgr();
    if (!data)
        return {};
    // The heading found last holds while the steps stay in its scene.
    const int heading = SVParDataInfo::FindSceneStart(*data, position);
    // A negative heading means that no scene start was found and gives an empty number. The
    // initial -2 is the mark of a cache not yet filled.
    if (heading != mSceneHeading) {
        mSceneHeading = heading;
        mSceneNumber = heading < 0 ? std::string() : SVParDataInfo::GetParagraphDataString(*data, 0, heading);
    }
    return mSceneNumber;
}

std::string SVTabDelimitedExportObject::ParagraphNumber(int position) const {
    SVSPParagraphDataMgr* data = GetScriptText()->GetScriptParagraphDataMgr();
    return mHasParagraphNumbers && data ? SVParDataInfo::GetParagraphDataString(*data, 0, position) : std::string();
}

// Walks back over dialogue and parentheticals to the cue they belong to and returns its name
// without the bracketed part: "ANNA (V.O.)" gives "ANNA".
std::string SVTabDelimitedExportObject::CleanedName(int position) const {
    const SVSPText& script = *GetScriptText();
    int at = SVParagraphRangeSpec::ParagraphAt(&script, position, 0).start;
    while (true) {
        const int type = script.GetElementTypeAt(SVRangeSpec(at));
        if (type == SVElement::kCharacter) {
            std::string name = ParagraphText(at);
            const std::size_t bracket = name.find('(');
            if (bracket != std::string::npos)
                name.erase(bracket);
            TrimBlanks(name);
            return name;
        }
        // Another element type means the dialogue has no cue directly above it. The test for 0
        // keeps the step back from going before the start of the text.
        if ((type != SVElement::kDialogue && type != SVElement::kParenthetical) || at == 0)
            return {};
        at = SVParagraphRangeSpec::ParagraphAt(&script, at - 1, 0).start;
    }
}

void SVTabDelimitedExportObject::StartRecord(int position) {
    SVOTextStream& out = GetOutputStream();
    // The exchange returns true on the first call only, so the line end separates records and none
    // precedes the first.
    if (!std::exchange(mFirstRecord, false))
        out.WriteLine(std::string(), true);
    // Ends with a tab, so the caller has to write the character field next.
    out.WriteString(Field(mDocumentName) + '\t' + Field(mFileDate) + '\t' + Field(SceneNumber(position)) + '\t');
    mRecordOpen = true;
}

bool SVTabDelimitedExportObject::DoStep(int& position) {
    const SVSPText* script = GetScriptText();
    if (!script)
        return false;
    const int total = script->GetTextSize();
    if (position >= total)
        return false;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(script, position, 0);
    SVOTextStream& out = GetOutputStream();
    switch (script->GetElementTypeAt(SVRangeSpec(position))) {
    case SVElement::kCharacter: {
        StartRecord(position);
        mLastCharacter = ParagraphText(position, paragraph.end);
        out.WriteString(Field(mLastCharacter) + '\t');
        // The next dialogue then completes this record instead of opening its own.
        mDialogueWritten = false;
        break;
    }
    case SVElement::kParenthetical: {
        const std::string text = ParagraphText(position, paragraph.end);
        if (!mDialogueWritten && mRecordOpen)
            out.WriteString(Field(text));
        // After dialogue the parenthetical belongs to a record that is not open yet; it is held
        // until the next dialogue opens it.
        mPendingParenthetical = text;
        break;
    }
    case SVElement::kDialogue: {
        // Dialogue that follows dialogue without a new cue gets a record of its own. After the cue
        // "ANNA (V.O.)", a dialogue, "(low)" and a second dialogue, the second record names "ANNA"
        // with "(low)" in the parenthetical column.
        if (mDialogueWritten || !mRecordOpen) {
            StartRecord(position);
            const std::string name = mDialogueWritten ? CleanedName(position) : std::string();
            // If CleanedName finds no cue, say because action stands in between, the last cue is
            // repeated in full.
            out.WriteString(Field(name.empty() && mDialogueWritten ? mLastCharacter : name) + '\t');
            if (!mPendingParenthetical.empty())
                out.WriteString(Field(std::exchange(mPendingParenthetical, std::string())));
        }
        // The leading tab closes the parenthetical column, which stays empty if nothing was
        // written to it.
        out.WriteString('\t' + Field(ParagraphNumber(position)) + '\t' + Field(ParagraphText(position, paragraph.end)));
        mDialogueWritten = true;
        break;
    }
    // Other elements write nothing and leave the record state as it is.
    default:
        break;
    }
    // Moves on by at least one character, so an empty paragraph range cannot stall the export.
    position = std::max(paragraph.end, position + 1);
    return position < total;
}
