#pragma once

#include "core/strings/SVDateTime.h"
#include "model/reports/SVReportImp.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVScriptNote;

// The script notes of a script, one block of lines per note: the heading line (title, type,
// scene and page), the writer, the two times and the body, each field hidden by its name. Notes
// of the excluded types are left out; the order is the script's (notes without an anchor first)
// or one field's, ascending. One step per note.
class SVScriptNoteReport : public SVReportImp {
public:
    using NotePtr = std::shared_ptr<SVScriptNote>;
    using Compare = std::function<bool(const SVScriptNote&, const SVScriptNote&)>;

    enum Strings : int { kProgressTitle = 279, kHeaderText = 209, kTitle = 383 };

    // The fields a writer may hide, by the names the preferences store.
    static constexpr std::array<const char*, 8> kFieldNames{
        "Title", "Type", "Scene #", "Page", "Writer", "Date Created", "Date Modified", "Body"};
    // The orders, by the keys the preferences store; any other key sorts by modification time.
    static constexpr std::array<const char*, 7> kSortKeys{
        "Script Order", "Title", "Type", "Page", "Scene #", "Date Created", "Date Modified"};
    // The type name that stands for a note without a type in the excluded types.
    static constexpr char kNoTypeName[] = "None";

    SVScriptNoteReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                       SVReportPrefs* prefs);
    ~SVScriptNoteReport() override;

    bool DoStep(int& step) override;
    int GetTotal() override;
    std::string GetTitle() const override;
    std::string GetProgressTitle() const override;
    std::string GetHeader() const override;

    // The writer of the notes' times (strftime in the process locale without one).
    void SetTimeFormatter(sv::TimeFieldsFormatter formatter) { mTimeFormatter = std::move(formatter); }

    // Puts the note into the sorted list by halving the range first … last (last may be the end
    // position), as the report always has: equal notes land where the halving leaves them.
    static void InsertSorted(std::vector<NotePtr>& list, const NotePtr& note, const Compare& less, int first, int last);
    // The comparator of the sort key.
    static Compare ComparatorOf(const std::string& sortKey);

    // The ordered notes of the run (filled by the first step).
    const std::vector<NotePtr>& GetNotes() const { return mNotes; }

private:
    void FillNotes();
    void WriteNote(const SVScriptNote& note);
    bool IsTypeIncluded(const SVScriptNote& note) const;
    bool IsFieldShown(int piece) const;
    bool IsShown(const std::string& field) const;
    SVReportElement GetFieldFormat(int format) const;
    std::string FormatTime(const SVScriptNote& note, bool created) const;

    std::vector<NotePtr> mNotes;
    sv::TimeFieldsFormatter mTimeFormatter;
};
