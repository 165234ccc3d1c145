#pragma once

#include "model/exchange/export/SVExportObject.h"

#include <cstdint>
#include <string>

// The text in the file-converter format ("fcf"): the 20-byte header ("fcf ", version 1, three
// reserved zeros; integers 32-bit big-endian), then one "FTXT" record a paragraph: the payload
// length (4 + the text's bytes), the element code and the paragraph's text in UTF-8 with its
// paragraph break (none after the last), typographic quotes straightened. One paragraph a step.
class SVFileConverterExportObject : public SVExportObject {
public:
    static constexpr char kFileCode[] = "fcf ";
    static constexpr char kRecordType[] = "FTXT";
    static constexpr int kHeaderSize = 20;
    static constexpr std::int32_t kVersion = 1;

    SVFileConverterExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                                std::string name, const SVMemObject* block = nullptr);

    // One step a paragraph after the header; the position is a text offset plus one.
    bool DoStep(int& position) override;
    int GetTotal() override;

    // The element code of an element class type: 1 Scene Heading, 2 Action, 3 Character,
    // 4 Parenthetical, 5 Dialogue, 6 Transition, 7 Cast List, 8 Act, 0 any other.
    static std::int32_t CodeOf(int classType);
    // The class type of a code read back: General for 0 and any unknown code.
    static int ClassTypeOf(std::int32_t code);

private:
    std::u16string mText;
};
