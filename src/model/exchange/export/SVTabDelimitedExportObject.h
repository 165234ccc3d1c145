#pragma once

#include "model/exchange/export/SVExportObject.h"

#include <string>

// The speeches of a script as tab-separated records, one per block of dialogue: document name,
// file date (UTC "MM-dd-yyyy"), scene number, character, parenthetical, paragraph number and
// dialogue. Records are separated by CR LF; the file ends without one. Tabs inside a paragraph
// become spaces, so that every record keeps its seven columns, a soft return between two words a
// space, and a dialogue before any cue opens a record of its own with an empty character. A field
// holding a double quote is quoted as spreadsheet readers expect ("..." with "" inside).
class SVTabDelimitedExportObject : public SVExportObject {
public:
    SVTabDelimitedExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                               std::string name, const SVMemObject* block = nullptr);

    bool DoStep(int& position) override;
    int GetTotal() override;

    // The content-modification date of the file at the path, in UTC as "MM-dd-yyyy"; empty when
    // the file's date cannot be read.
    static std::string FileDate(const std::string& path);

private:
    std::string ParagraphText(int position) const;
    // The paragraph's text from the position to the end (its mark included).
    std::string ParagraphText(int position, int end) const;
    std::string SceneNumber(int position);
    std::string ParagraphNumber(int position) const;
    std::string CleanedName(int position) const;
    // A line end unless this is the first record; then name, date, scene number and a tab.
    void StartRecord(int position);

    std::string mDocumentName;
    std::string mFileDate;
    bool mFirstRecord = true;
    bool mRecordOpen = false;
    std::string mPendingParenthetical;
    std::string mLastCharacter;
    bool mDialogueWritten = false;
    bool mHasParagraphNumbers = false;
    int mSceneHeading = -2;
    std::string mSceneNumber;
};
