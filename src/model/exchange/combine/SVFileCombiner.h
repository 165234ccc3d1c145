#pragma once

#include "core/files/SVFileSpec.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SVDocument;
class SVRTText;
class SVSPText;
class SVXMLDocument;

// Joins saved scripts into one document: the target becomes a copy of the base script (content,
// title page, elements and settings), the content of every further file follows, each from a new
// page, their character traits join the copy's, and the title page gets a contents list with the
// name and first page of every file. The files are only read.
//
// Every file is parsed and checked before the target changes (Open): a file that is missing, does
// not parse, is no document of the format, or a base that is no script stops the combination with
// the target untouched. The platform side chooses the files and makes the target (Combine).
class SVFileCombiner : public std::enable_shared_from_this<SVFileCombiner> {
public:
    // The contents line: a right tab stop with a dotted leader, and the right indent.
    static constexpr int kContentsTabPosition = 540;
    static constexpr int kContentsRightIndent = 576;

    SVFileCombiner();
    SVFileCombiner(const SVFileCombiner&) = delete;
    SVFileCombiner& operator=(const SVFileCombiner&) = delete;
    virtual ~SVFileCombiner();

    // Makes the target document and combines into it.
    virtual void Combine() = 0;

    const SVFileSpec& GetBase() const { return mBase; }
    void SetBase(const SVFileSpec& base);
    // The files appended after the base, in order.
    const std::vector<SVFileSpec>& GetFiles() const { return mFiles; }
    void AddFile(const SVFileSpec& file);

    // Parses the base and every file, keeping the trees for CombineInto. Answers the first file
    // that cannot be combined (nothing is kept then), or nothing when all can.
    std::optional<SVFileSpec> Open();
    // Builds the combined copy in the target (nothing for a null target). Opens the files first
    // when Open has not; a file that cannot be combined throws SVException naming it before the
    // target changes. The XML readers' own exceptions pass on.
    void CombineInto(SVDocument* target);

    // Adds one contents line at the end of the title page's selection: the file's name without
    // its extension, a tab drawn as a dotted leader, the number of the page that holds the
    // position in the script text, a paragraph break. Nothing without a title page.
    static void AddContentsEntry(SVRTText* titlePage, SVSPText& script, const SVFileSpec& file, int position);
    // The name a contents line shows: the text before the last "."; the whole name when it has no
    // "." or only one, at its start.
    static std::string ContentsName(const std::string& fileName);

private:
    struct OpenedFile {
        SVFileSpec spec;
        std::unique_ptr<SVXMLDocument> xml;
    };

    // Why the file cannot be combined; empty when it can (the tree is then stored in opened).
    static std::string OpenOne(const SVFileSpec& spec, bool base, OpenedFile& opened);

    SVFileSpec mBase;
    std::vector<SVFileSpec> mFiles;
    std::vector<OpenedFile> mOpened; // the base first, then the files; empty until Open
};
