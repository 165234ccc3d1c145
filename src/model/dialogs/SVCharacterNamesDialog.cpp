/*
 * Finds the names in a data file that begin with a typed prefix and hands a chosen one to the
 * cuewise character list. The index at the start of the file narrows the search to one letter's
 * stretch, which is then read record by record. Names are returned as stored; title case is
 * applied only for display.
 */
#include "model/dialogs/SVCharacterNamesDialog.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/dialogs/SVWaitCursor.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/SVIStream.h"
#include "core/strings/SVCase.h"
#include "model/dialogs/SVNameDatabase.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/spelling/SVScrambleString.h"

namespace {

constexpr int kWordBreaks = 1;

} // namespace

SVCharacterNamesDialog::SVCharacterNamesDialog(std::string dataFilePath) : mDataFilePath(std::move(dataFilePath)) {}

std::vector<std::string> SVCharacterNamesDialog::LookUpNames(const std::string& prefix) const {
    std::vector<std::string> names;
    // An empty prefix would match every name, and prefix.front() below needs at least one
    // character.
    if (prefix.empty())
        return names;
    const SVWaitCursor busy;
    std::string key = prefix;
    sv::ToUpper(key);
    const std::size_t length = key.size();

    const SVFile dataFile = mDataFilePath.empty() ? SVNameDatabase::GetDataFile() : SVFile(SVFileSpec(mDataFilePath));
    SVFileStream file(dataFile, SVFileStream::kRead);
    // A file that cannot be opened raises SVFileException, so an empty result always means that no
    // name was found.
    if (!file.IsOpen())
        throw SVFileException(file.GetOpenError());
    SVIStream stream(file);
    SVNameDatabase index;
    stream.ReadObject(index);

    // The letter of the prefix as typed: "é" or a digit has none, whatever it upper-cases to.
    const auto [start, end] = index.GetLetterRange(prefix.front());
    if (start == SVNameDatabase::kNoLetterStart) {
        if (const auto& liaison = SVUserLiason::GetInstance())
            liaison->Beep(0);
        return names;
    }
    // A letter without names reads from the end of the index to the next indexed group, whose
    // names all begin with other letters.
    const int bound = end == SVNameDatabase::kNoPosition ? stream.GetSize() : end;
    if (start != SVNameDatabase::kNoPosition)
        stream.SetPosition(start);
    while (!stream.IsAtEnd() && stream.GetPosition() < bound) {
        std::string record;
        stream.ReadString(record);
        if (record.empty())
            continue;
        // Records are scrambled in the file, so the comparison has to follow this call. For the
        // prefix "an" the key is "AN": "A" is too short and skipped, while "Anna" gives the head
        // "AN" and is kept in its stored spelling.
        std::string name = sv::ScrambleString(record);
        if (name.size() < length)
            continue;
        std::string head = name.substr(0, length);
        sv::ToUpper(head);
        if (head == key)
            names.push_back(std::move(name));
    }
    return names;
}

std::string SVCharacterNamesDialog::GetShownName(const std::string& storedName) {
    std::string shown = storedName;
    sv::ToTitleCase(shown, kWordBreaks);
    return shown;
}

bool SVCharacterNamesDialog::AddToCharacterList(const std::string& storedName, SVSPText& text) {
    const auto& cuewise = SVCuewiseMgr::GetInstance();
    if (!cuewise)
        return false;
    // Takes the stored name, not the title-cased text from GetShownName.
    cuewise->AddCharacter(storedName, &text);
    return true;
}
