/*
 * Locates, indexes and builds the names data file. BuildFromList writes a placeholder index, then
 * the scrambled names while noting where each letter starts, then the filled index over the
 * placeholder. GetLetterRange pairs a letter's start with the next start in use, which bounds that
 * letter's names only if the list was grouped alphabetically. Read and Write must keep the same
 * letter order.
 */
#include "model/dialogs/SVNameDatabase.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/text/SVITextStream.h"
#include "core/strings/SVTextUtilities.h"
#include "model/spelling/SVScrambleString.h"

#include <vector>

namespace {

// The file in the "Names" folder of the folder (its path ends in "/"); empty for a folder
// without location.
std::string NamesFilePath(const SVDirectorySpec& folder) {
    const std::string path = folder.GetPath();
    return path.empty() ? path : path + SVNameDatabase::kFolderName + "/" + SVNameDatabase::kFileName;
}

} // namespace

SVFile SVNameDatabase::GetDataFile() {
    const SVDirectoryFactory& folders = SVDirectoryFactory::Instance();
    const SVFileSpec shipped(NamesFilePath(folders.GetDataResourcesFolderSpec()));
    if (shipped.Exists())
        return SVFile(shipped);
    const SVFileSpec built(NamesFilePath(folders.GetExecutableFolderSpec()));
    // With neither file present the shipped path is returned, so the result does not prove that
    // the file exists.
    return SVFile(built.Exists() ? built : shipped);
}

std::pair<std::int32_t, std::int32_t> SVNameDatabase::GetLetterRange(char byte) const {
    // Only the 26 ASCII letters are indexed; a lead or continuation byte of a longer character
    // is above 0x7f and never one of them.
    const auto value = static_cast<unsigned char>(byte);
    int letter = -1;
    if (value >= 'A' && value <= 'Z')
        letter = value - 'A';
    else if (value >= 'a' && value <= 'z')
        letter = value - 'a';
    if (letter < 0)
        return {kNoLetterStart, 0};
    // Letters without names are skipped: with A at 108, none for B and C at 500, "a" gives (108,
    // 500). Asking for "b" gives (-1, 500), so a caller has to test the start as well.
    std::int32_t end = kNoPosition;
    for (int later = letter + 1; later < kLetters && end == kNoPosition; ++later)
        end = mPositions[later];
    return {mPositions[letter], end};
}

void SVNameDatabase::Read(SVIStream& stream) {
    for (std::int32_t& position : mPositions) {
        int value = kNoPosition;
        stream.ReadInt(value);
        position = value;
    }
}

void SVNameDatabase::Write(SVOStream& stream) const {
    for (const std::int32_t position : mPositions)
        stream.WriteInt(position);
}

void SVNameDatabase::BuildFromList(const std::string& sourcePath, const std::string& targetPath) {
    std::vector<std::string> names;
    {
        // The inner scope closes the source before the target is opened for replacement.
        SVFileStream file(SVFile(SVFileSpec(sourcePath)), SVFileStream::kRead);
        SVITextStream lines(file);
        while (lines.CanRead()) {
            std::string line = lines.ReadLine();
            sv::TrimRight(line, "\t\r ");
            if (!line.empty())
                names.push_back(std::move(line));
        }
    }

    SVFileStream file(SVFile(SVFileSpec(targetPath)), SVFileStream::kReplace);
    SVOStream output(file);
    SVNameDatabase index;
    // The positions are known only once the names are written, so an index full of -1 reserves the
    // space.
    output.WriteObject(index);
    for (const std::string& name : names) {
        const auto first = static_cast<unsigned char>(name.front());
        // The position is taken before the name is written, so it points at the start of the
        // record; later names of the same letter leave it alone.
        if (first >= 'A' && first <= 'Z' && index.mPositions[first - 'A'] == kNoPosition)
            index.mPositions[first - 'A'] = output.GetPosition();
        output.WriteString(sv::ScrambleString(name));
    }
    // The index has the same size with its positions: it overwrites the placeholder exactly.
    output.SetPosition(0);
    output.WriteObject(index);
    file.Close();
}
