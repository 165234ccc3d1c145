#pragma once

#include "model/exchange/import/SVImportObject.h"
#include "model/exchange/rtf/SVRTFReader.h"

#include <cstdint>

// The import of a file in the file-converter format ("fcf") into a script, one record a step:
// each "FTXT" record's text becomes a paragraph of the record's element (General for codes the
// format does not know); records of other types are skipped by their length. A file without the
// "fcf " header is read as text, one line a step (a line ends at CR, LF or CR LF), its element
// guessed from its indent: one leading tab Dialogue, two Parenthetical, three or more Character
// (the tabs up to three removed); without a tab, more than nine leading spaces Transition, else
// Action when it holds a lower-case letter and Scene Heading when not (the spaces removed). Lines
// of white space only are left out. Texts are UTF-8 when valid, else code page 1252.
//
// The paragraphs go into the text at the end of its selection when the input ends, in one change
// batch, each learnt by Cuewise. A record that is cut short (its header, its payload, a payload
// below 4 bytes) raises "Corrupted file" and adds nothing.
class SVFileConverterImportObject : public SVImportObject {
public:
    SVFileConverterImportObject(SVGalleyText* text, SVIStream* source, std::string name);

    bool DoStep(int& progress) override;
    int GetTotal() override;
    void End() override {}

    bool IsBinary() const { return mBinary; }

private:
    void ReadRecord();
    void ReadLine();
    void AddParagraph(std::string bytes, int classType, bool lineEnd);
    void InsertAll();

    std::int32_t mStreamSize = 0;
    bool mStarted = false;
    bool mBinary = false;
    SVRTFText mParagraphs;
    std::vector<std::pair<std::string, int>> mLearnt;
};
