#pragma once

#include "model/ScriptBuilder.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"

#include <memory>
#include <string>
#include <vector>

class SVFakePlatformDocument;
class SVSaveAsFormatImp;
class SVSPDocument;
class SVSPText;
class SVScript;

namespace exporttest {

// The rows of the sample screenplay of the export tests: four scenes with scene numbers "1",
// "2", "3" and "4A"; in the first, a speech of cue, parenthetical and two blocks of dialogue
// (an inner tab, typographic quotes), a dual dialogue of JOHN and MARY after it, non-ASCII and
// non-BMP text and an HTML tag in the action; the third scene is omitted. Dual dialogue rows
// are kDualLeft and kDualRight, embedded at paragraph kDualParagraph.
extern const std::vector<ScriptRow> kSampleRows;
extern const std::vector<ScriptRow> kDualLeft;
extern const std::vector<ScriptRow> kDualRight;
constexpr int kDualParagraph = 8;
// The scene numbers of the headings, in order.
extern const std::vector<std::string> kSceneNumbers;

// The program's strings, a temporary folder and the text engine for the export tests.
class Environment {
public:
    Environment();
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    SVScopedProgramStrings strings;
    SVTempFolder folder;
};

// A script document of the rows in page view on US Letter, its platform document named
// "Sample.svx"; without dual dialogue rows nothing is embedded.
std::unique_ptr<SVFakePlatformDocument> MakeDocument(const std::vector<ScriptRow>& rows,
                                                     const std::vector<ScriptRow>& left = {},
                                                     const std::vector<ScriptRow>& right = {},
                                                     int dualParagraph = kDualParagraph);
// The sample screenplay: kSampleRows with the dual dialogue, scene numbers on both sides, tags
// in three scenes (see TagSample) and the third scene omitted.
std::unique_ptr<SVFakePlatformDocument> MakeSample();

SVSPDocument& Document(SVFakePlatformDocument& platform);
SVSPText& Text(SVFakePlatformDocument& platform);
SVScript& Script(SVFakePlatformDocument& platform);

// Gives each heading of the script its scene number, in order, and shows the numbers on both
// sides (the right ones at the offset in points).
void NumberScenes(SVFakePlatformDocument& platform, const std::vector<std::string>& numbers, int rightOffset = 540);

// The file's bytes; empty when it cannot be read.
std::string FileBytes(const std::string& path);
// Writes the document through the format to the path and answers what the readers script makes
// of the file in the mode ("html", "rtf", "csv", "sched"); a reader that fails fails the test.
std::string WriteAndRead(SVSaveAsFormatImp& format, SVFakePlatformDocument& platform, const std::string& path,
                         const std::string& mode);
// Whether the bytes are valid UTF-8 and every CR is followed by LF and every LF preceded by CR.
bool IsStrictUTF8WithCRLF(const std::string& bytes);

} // namespace exporttest
