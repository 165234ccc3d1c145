/*
 * Writes the script's notes one per step, where the step is an index into mNotes. The first step
 * writes the header and title and has FillNotes collect and order the notes; later steps rely on
 * that list staying unchanged. WriteNote leaves out notes of excluded types and builds the others
 * from a fixed run of pieces, asking IsFieldShown whether a piece appears and GetFieldFormat how
 * it is set. Order, excluded types and hidden fields come from the preferences; without
 * preferences of the right type the notes keep script order and everything is shown.
 */
#include "model/reports/extracts/SVScriptNoteReport.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVMeasurement.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/reports/SVReportElement.h"
#include "model/reports/SVReportTexts.h"
#include "model/reports/prefs/SVReportElementPrefs.h"
#include "model/reports/prefs/SVScriptNoteReportPrefs.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

using sv::reports::Text;

// The values below kPieceCount are the order in which WriteNote writes a note, so renumbering them
// rearranges the report. The two after it are formats alone and stay outside that loop.
enum Piece : int {
    kStart = 0,
    kTitlePiece = 1,
    kTypePiece = 2,
    kScenePiece = 3,
    kPagePiece = 4,
    kWriterPiece = 5,
    kSeparator = 6,
    kCreatedPiece = 7,
    kModifiedPiece = 8,
    kBodyPiece = 9,
    kPieceCount = 10,
    kBreakFormat = 11,
    kBodyPrefixFormat = 12,
};

// The field name of a piece; empty for the pieces without one.
std::string FieldOf(int piece) {
    switch (piece) {
    case kTitlePiece: return "Title";
    case kTypePiece: return "Type";
    case kScenePiece: return "Scene #";
    case kPagePiece: return "Page";
    case kWriterPiece: return "Writer";
    case kCreatedPiece: return "Date Created";
    case kModifiedPiece: return "Date Modified";
    case kBodyPiece: return "Body";
    default: return std::string();
    }
}

std::string Lower(std::string text) {
    sv::ToLower(text);
    return text;
}

// Byte order of unsigned bytes; a prefix comes first.
bool BytesBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

bool TextBefore(const std::string& a, const std::string& b) { return BytesBefore(Lower(a), Lower(b)); }

// By the leading number of the labels, then by their lower-cased text.
bool NumberedBefore(const std::string& a, const std::string& b) {
    const std::string lowerA = Lower(a);
    const std::string lowerB = Lower(b);
    // Comparing numbers first puts "9A" before "10", which byte order would reverse. "12" and
    // "12A" tie on 12, and the text then puts the shorter one first.
    const int numberA = sv::ParseInt(lowerA);
    const int numberB = sv::ParseInt(lowerB);
    if (numberA != numberB)
        return numberA < numberB;
    return BytesBefore(lowerA, lowerB);
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A note without a body gives an empty text.
std::string PlainBody(const SVScriptNote& note) {
    const SVGalleyText* body = note.GetBody();
    return body ? body->GetText(SVRangeSpec(0, body->GetTextSize()), 0, 0, 0, 0) : std::string();
}

} // namespace

SVScriptNoteReport::SVScriptNoteReport(const std::string& documentName, SVSPText* sourceText,
                                       SVMultiPageText* reportText, SVReportPrefs* prefs)
    : SVReportImp(sourceText, reportText, prefs, documentName) {}

SVScriptNoteReport::~SVScriptNoteReport() = default;

std::string SVScriptNoteReport::GetTitle() const { return Text(kTitle); }
std::string SVScriptNoteReport::GetProgressTitle() const { return Text(kProgressTitle); }
std::string SVScriptNoteReport::GetHeader() const { return Text(kHeaderText); }
int SVScriptNoteReport::GetTotal() { return GetSourceText() ? GetSourceText()->GetTextSize() : 0; }

// With three notes the calls return true, true and false. With none the first call writes the
// header and title and returns false at once.
bool SVScriptNoteReport::DoStep(int& step) {
    if (step == 0) {
        WriteHeaderFooter();
        WriteTitle();
        FillNotes();
    }
    if (step >= 0 && step < static_cast<int>(mNotes.size())) {
        // A note whose type is excluded still uses up its step, though nothing is written for it.
        WriteNote(*mNotes[static_cast<std::size_t>(step)]);
        ++step;
    }
    return static_cast<int>(mNotes.size()) != step;
}

// A key that matches none of the names tested falls through to the modification date. Both date
// orders put the oldest first.
SVScriptNoteReport::Compare SVScriptNoteReport::ComparatorOf(const std::string& sortKey) {
    if (sortKey == "Title")
        return [](const SVScriptNote& a, const SVScriptNote& b) { return TextBefore(a.GetName(), b.GetName()); };
    if (sortKey == "Type")
        return [](const SVScriptNote& a, const SVScriptNote& b) { return TextBefore(a.GetType(), b.GetType()); };
    if (sortKey == "Page")
        return [](const SVScriptNote& a, const SVScriptNote& b) {
            return NumberedBefore(a.GetPageNumber(), b.GetPageNumber());
        };
    if (sortKey == "Scene #")
        return [](const SVScriptNote& a, const SVScriptNote& b) {
            return NumberedBefore(a.GetSceneNumber(), b.GetSceneNumber());
        };
    if (sortKey == "Date Created")
        return [](const SVScriptNote& a, const SVScriptNote& b) { return a.GetCreated() < b.GetCreated(); };
    return [](const SVScriptNote& a, const SVScriptNote& b) { return a.GetModified() < b.GetModified(); };
}

// Finds the place by halving the range from first to last, then inserts. The list must already be
// sorted by the same comparison. Putting 25 into 10, 20, 30, 40: the middle, 30, is larger, so
// last becomes 1; 10 is smaller, so first becomes 1; the range is now empty at 20, which is
// smaller, so 25 goes in at index 2.
void SVScriptNoteReport::InsertSorted(std::vector<NotePtr>& list, const NotePtr& note, const Compare& less, int first,
                                      int last) {
    for (;;) {
        const auto at = [&list](int position) { return list.begin() + position; };
        if (list.empty()) {
            list.insert(at(first), note);
            return;
        }
        const int end = static_cast<int>(list.size());
        const int count = last - first;
        int mid = first + count / 2;
        // Index 0 is left out because it would make last -1; a note that belongs before the first
        // entry falls through to the insertion at 0.
        if (mid != end && mid != 0 && count > 0 && less(*note, *list[static_cast<std::size_t>(mid)])) {
            last = mid - 1;
            continue;
        }
        if (mid != end && count > 0 && less(*list[static_cast<std::size_t>(mid)], *note)) {
            first = mid + 1;
            continue;
        }
        // Once the range has shrunk to a single position, the entry there has not been compared
        // yet, so this decides whether the note goes before or after it.
        if (count == 0 && mid != end && less(*list[static_cast<std::size_t>(mid)], *note))
            ++mid;
        // A note equal to the probed entry goes in before it, so notes with equal keys do not keep
        // the order in which they were added.
        list.insert(at(std::clamp(mid, 0, end)), note);
        return;
    }
}

void SVScriptNoteReport::FillNotes() {
    mNotes.clear();
    SVSPText* source = GetSourceText();
    const std::shared_ptr<SVScriptNoteMgr> manager = source ? source->GetScriptNoteMgr() : nullptr;
    if (!manager)
        return;
    const auto* options = dynamic_cast<const SVScriptNoteReportPrefs*>(GetPrefs());
    const std::string sortKey = options ? options->GetSortKey() : SVScriptNoteReportPrefs::kDefaultSortKey;
    const int count = manager->GetNoteCount();
    // Script order needs no comparison: one pass takes the notes whose order is -1, a second takes
    // the rest, and both keep the manager's sequence.
    if (sortKey == SVScriptNoteReportPrefs::kDefaultSortKey) {
        for (const bool anchored : {false, true}) {
            for (int i = 0; i < count; ++i) {
                if (NotePtr note = manager->GetScriptNoteAt(i); note && (note->GetOrder() != -1) == anchored)
                    mNotes.push_back(note);
            }
        }
        return;
    }
    const Compare less = ComparatorOf(sortKey);
    for (int i = 0; i < count; ++i) {
        // The list is sorted after each insertion, which the next search depends on; null notes
        // are passed over.
        if (NotePtr note = manager->GetScriptNoteAt(i))
            InsertSorted(mNotes, note, less, 0, static_cast<int>(mNotes.size()));
    }
}

bool SVScriptNoteReport::IsTypeIncluded(const SVScriptNote& note) const {
    const auto* options = dynamic_cast<const SVScriptNoteReportPrefs*>(GetPrefs());
    // A note without a type goes under the name kNoTypeName, so the excluded list can name such
    // notes too.
    const std::string type = note.GetType().empty() ? std::string(kNoTypeName) : note.GetType();
    return !options || !Contains(options->GetExcludedTypes(), type);
}

bool SVScriptNoteReport::IsShown(const std::string& field) const {
    const auto* options = dynamic_cast<const SVScriptNoteReportPrefs*>(GetPrefs());
    return !options || !Contains(options->GetHiddenFields(), field);
}

bool SVScriptNoteReport::IsFieldShown(int piece) const {
    if (piece == kStart)
        return true;
    // The break parts the date lines from what stands above them, so it needs a date field shown
    // and at least one of title, type, scene, page or writer.
    if (piece == kSeparator)
        return (IsShown("Date Created") || IsShown("Date Modified")) &&
               (IsShown("Title") || IsShown("Type") || IsShown("Scene #") || IsShown("Page") || IsShown("Writer"));
    return IsShown(FieldOf(piece));
}

SVReportElement SVScriptNoteReport::GetFieldFormat(int format) const {
    // A first line out by a quarter inch is a hanging indent of the element: the format's
    // application puts the left indent plus the hanging indent, and the first line that far back.
    const auto merged = [this](int left, int right, bool hanging) {
        SVReportElement element = GetElement(SVReportElementPrefs::kBody);
        // For the writer and date lines the hang is 18 points and the left edge 72: the left
        // indent is set to 54, wrapped lines fall at 54 + 18 = 72, and the first line begins at
        // 54. The body has no hang, so all its lines begin at its left edge.
        const int hang = hanging ? SVMeasurement::GetRoundedPoints(0.25) : 0;
        element.SetHangingIndent(hang);
        element.ApplyParagraphDesc(SVParagraphDesc::OnlyFirstIndent(-hang));
        element.ApplyParagraphDesc(SVParagraphDesc::OnlyLeftIndent(left - hang));
        element.ApplyParagraphDesc(SVParagraphDesc::OnlyRightIndent(right));
        return element;
    };
    switch (format) {
    case kStart:
    case kTitlePiece:
    case kTypePiece:
    case kSeparator: return GetElement(SVReportElementPrefs::kSubHeading);
    case kScenePiece:
    case kPagePiece:
    case kBreakFormat: return GetElement(SVReportElementPrefs::kBody);
    case kWriterPiece:
    case kCreatedPiece:
    case kModifiedPiece:
        return merged(SVMeasurement::GetRoundedPoints(1.0), SVMeasurement::GetRoundedPoints(7.5), true);
    case kBodyPiece:
    case kBodyPrefixFormat:
        return merged(SVMeasurement::GetRoundedPoints(1.25), SVMeasurement::GetRoundedPoints(7.0), false);
    default: return SVReportElement();
    }
}

std::string SVScriptNoteReport::FormatTime(const SVScriptNote& note, bool created) const {
    return sv::FormatDateTime(created ? note.GetCreated() : note.GetModified(), mTimeFormatter);
}

// Goes through the pieces in order, working out a prefix and a value for each; the test at the end
// of the loop decides whether they are written. A prefix mostly carries the break before a piece,
// so it depends on which neighbours are shown.
void SVScriptNoteReport::WriteNote(const SVScriptNote& note) {
    SVMultiPageText* text = GetReportText();
    if (!text || !IsTypeIncluded(note))
        return;
    const auto insert = [text](const std::string& string) {
        text->InsertText(string, SVSelectionRangeSpec(), false, false);
    };
    const std::string& title = note.GetName();
    const std::string& type = note.GetType();
    for (int piece = 0; piece < kPieceCount; ++piece) {
        std::string prefix;
        std::string value;
        SVReportElement format = GetFieldFormat(piece);
        switch (piece) {
        case kStart: prefix = "\r"; break;
        case kTitlePiece:
            if (!title.empty())
                value = title + (IsShown("Type") && !type.empty() ? " - " : "");
            break;
        case kTypePiece: value = type; break;
        case kScenePiece:
            // The tab is written even when the note has no scene number, so a page label after it
            // is still pushed to the right edge.
            SetRightTab(*text, format.GetParagraphDesc().GetRightIndent() - 1);
            prefix = "\t";
            if (!note.GetSceneNumber().empty())
                value = "Scene " + note.GetSceneNumber();
            break;
        case kPagePiece:
            if (!note.GetPageNumber().empty())
                value = " Pg " + note.GetPageNumber();
            break;
        case kWriterPiece:
            if (IsFieldShown(piece)) {
                ApplyElementFormat(*text, GetFieldFormat(kBreakFormat));
                insert("\r");
            }
            prefix = "\r";
            value = "Writer:   " + note.GetWriter().GetName();
            break;
        case kSeparator: prefix = "\r"; break;
        case kCreatedPiece:
            // With the writer shown, the separator has already ended the writer's line, so the
            // date follows directly. Without the writer, this extra break starts the date on a
            // line of its own.
            prefix = IsShown("Writer") ? "" : "\r";
            value = "Created:  " + FormatTime(note, true);
            break;
        case kModifiedPiece:
            // Follows the creation date on a new line. If that date is hidden and the writer
            // shown, the separator's break is enough.
            prefix = IsShown("Date Created") || !IsShown("Writer") ? "\r" : "";
            value = "Modified: " + FormatTime(note, false);
            break;
        case kBodyPiece:
            // The body is written here and the value stays empty, so the shared insertion below
            // adds just the closing break, in the body's indents. The test is needed because this
            // text goes out before the shared one is reached.
            if (IsFieldShown(piece)) {
                ApplyElementFormat(*text, GetFieldFormat(kBreakFormat));
                insert("\r");
                WriteText("\r");
                ApplyElementFormat(*text, GetFieldFormat(kBodyPiece));
                WriteConvertedText(PlainBody(note));
                format = GetFieldFormat(kBodyPrefixFormat);
            }
            prefix = "\r";
            break;
        default: break;
        }
        if (IsFieldShown(piece)) {
            ApplyElementFormat(*text, format);
            insert(prefix + value);
        }
    }
}
