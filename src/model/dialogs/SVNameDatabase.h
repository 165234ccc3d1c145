#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class SVFile;

// The letter index of the names database: for each letter "A" to "Z" the byte position, from the
// start of the data file, of the first name that begins with it (-1: none). The file is the
// index block (written as an object: its byte length, then the 26 positions, 32-bit big-endian),
// then the names one after another as scrambled string records, grouped by first letter in
// alphabetical order. The program only reads the file; the build makes it with BuildFromList.
class SVNameDatabase : public SVStreamObject {
public:
    static constexpr int kLetters = 26;
    static constexpr std::int32_t kNoPosition = -1;
    // The range of a first character that is no letter: start past any position, end 0.
    static constexpr std::int32_t kNoLetterStart = 0x7fffffff;
    static constexpr char kFileName[] = "Name Database.svdat";
    static constexpr char kFolderName[] = "Names";

    SVNameDatabase() { mPositions.fill(kNoPosition); }

    // "Names/Name Database.svdat" of the application's data resources; in the build tree, where
    // the resources are the source tree's, the file the build made beside the program.
    static SVFile GetDataFile();

    // The positions (start, end) of the names that begin with the byte's letter, ignoring ASCII
    // case: end is the position of the next letter that has names, or -1 when none follows.
    // A byte that is no ASCII letter (any byte of a multi-byte character) gives (kNoLetterStart, 0).
    std::pair<std::int32_t, std::int32_t> GetLetterRange(char byte) const;

    std::int32_t GetPosition(int letter) const { return mPositions.at(letter); }
    void SetPosition(int letter, std::int32_t position) { mPositions.at(letter) = position; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // Writes the data file at the target path from the plain list at the source path (UTF-8, one
    // name a line): trailing tabs, carriage returns and blanks removed, empty lines dropped, the
    // names kept in list order. A name that does not begin with "A" to "Z" is stored but gets no
    // index entry. Throws the file layer's errors; the source is never written.
    static void BuildFromList(const std::string& sourcePath, const std::string& targetPath);

private:
    std::array<std::int32_t, kLetters> mPositions{};
};
