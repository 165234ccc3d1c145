/*
 * Reads either tagged binary records or indented plain lines, choosing by the first four bytes,
 * and gathers them as paragraphs before touching the target text. Each step consumes one record or
 * line and passes it to AddParagraph, which keeps the text, its length and the paragraph starts in
 * step. The last step hands the whole collection to the RTF applier and then to Cuewise. An
 * exception while reading therefore leaves the target text as it was.
 */
#include "model/exchange/import/SVFileConverterImportObject.h"

#include "core/streams/SVIStream.h"
#include "core/strings/SVAppendUTF8.h"
#include "core/strings/SVEncodings.h"
#include "model/cuewise/SVCuewiseListOps.h"
#include "model/elements/SVElement.h"
#include "model/exchange/import/SVFileConverterCodes.h"
#include "model/exchange/rtf/SVRTFCodePages.h"
#include "model/exchange/rtf/SVRTFTextApplier.h"
#include "model/scripttext/SVSPText.h"

#include <cstring>
#include <utility>

namespace {

// Checks for four bytes before reading, so a short file raises the error instead of yielding a
// partial number. Bytes 00 00 01 02 give 258.
std::uint32_t ReadBigEndian(SVIStream& in) {
    if (in.GetBytesLeft() < 4)
        sv::ThrowCorruptedFile();
    unsigned char bytes[4];
    in.ReadBytes(bytes, 4);
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | bytes[3];
}

// UTF-8 when the bytes are valid UTF-8, else their code page 1252 characters.
std::string DecodeConverterText(std::string bytes) {
    // The choice covers the whole text: a single invalid byte sends all of it through code page
    // 1252. A byte that maps to 0 there becomes U+FFFD.
    if (sv::IsValidUTF8(bytes))
        return bytes;
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const char32_t code = sv::rtf::FromCP1252(static_cast<unsigned char>(c));
        sv::AppendUTF8(text, code != 0 ? code : 0xFFFD);
    }
    return text;
}

bool IsBlank(std::string_view line) {
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != '\f' && c != '\v')
            return false;
    }
    return true;
}

} // namespace

SVFileConverterImportObject::SVFileConverterImportObject(SVGalleyText* text, SVIStream* source, std::string name)
    : SVImportObject(text, source, std::move(name)) {}

int SVFileConverterImportObject::GetTotal() {
    // Before the first step the size is not stored yet, so it is asked of the source.
    if (mStreamSize != 0)
        return mStreamSize;
    return GetSource() ? GetSource()->GetSize() : 0;
}

bool SVFileConverterImportObject::DoStep(int& progress) {
    SVIStream* in = GetSource();
    if (!in)
        return false;
    if (!mStarted) {
        mStarted = true;
        if (mStreamSize == 0)
            mStreamSize = in->GetSize();
        const int start = in->GetPosition();
        char code[4] = {};
        if (in->GetBytesLeft() >= 4) {
            in->ReadBytes(code, 4);
            if (std::memcmp(code, sv::fcf::kFileCode, 4) == 0) {
                mBinary = true;
                // Four integers after the 4-byte code complete the 20-byte header; their values
                // are not used.
                for (int i = 0; i < 4; ++i)
                    ReadBigEndian(*in);
            } else {
                in->SetPosition(start);
            }
        }
    }
    // An empty file, or one that ends right after its header, has nothing to read but still
    // reaches the closing code below.
    if (in->GetBytesLeft() > 0) {
        if (mBinary)
            ReadRecord();
        else
            ReadLine();
    }
    progress = in->GetPosition();
    const bool more = in->GetPosition() != in->GetSize();
    if (!more)
        InsertAll();
    return more;
}

void SVFileConverterImportObject::ReadRecord() {
    SVIStream& in = *GetSource();
    if (in.GetBytesLeft() < 8)
        sv::ThrowCorruptedFile();
    char type[4];
    in.ReadBytes(type, 4);
    const std::uint32_t length = ReadBigEndian(in);
    // The comparison is unsigned, so a huge length cannot pass as a negative one. It also keeps
    // the later casts to int in range.
    if (length > static_cast<std::uint32_t>(in.GetBytesLeft()))
        sv::ThrowCorruptedFile();
    if (std::memcmp(type, sv::fcf::kRecordType, 4) != 0) {
        in.SetPosition(in.GetPosition() + static_cast<int>(length));
        return;
    }
    if (length < 4)
        sv::ThrowCorruptedFile();
    const auto code = static_cast<std::int32_t>(ReadBigEndian(in));
    // The length includes the 4-byte code: a length of 9 leaves 5 bytes of text.
    std::string bytes(length - 4, '\0');
    in.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
    // A final CR closes the paragraph. Without it the paragraph stays open, and the next record's
    // text joins it and sets its type.
    const bool lineEnd = !bytes.empty() && bytes.back() == '\r';
    if (lineEnd)
        bytes.pop_back();
    AddParagraph(std::move(bytes), sv::fcf::ClassTypeOf(code), lineEnd);
}

void SVFileConverterImportObject::ReadLine() {
    SVIStream& in = *GetSource();
    std::string line;
    bool lineEnd = false;
    char c = 0;
    while (in.GetBytesLeft() > 0) {
        in.ReadBytes(&c, 1);
        if (c == '\n') {
            lineEnd = true;
            break;
        }
        if (c == '\r') {
            lineEnd = true;
            // Looks one byte ahead so that CR LF counts as one line end; any other byte is put
            // back to begin the next line.
            if (in.GetBytesLeft() > 0) {
                char next = 0;
                in.ReadBytes(&next, 1);
                if (next != '\n')
                    in.SetPosition(in.GetPosition() - 1);
            }
            break;
        }
        line.push_back(c);
    }
    if (IsBlank(line))
        return;
    std::size_t tabs = 0;
    while (tabs < line.size() && line[tabs] == '\t')
        ++tabs;
    int type = SVElement::kAction;
    if (tabs > 0) {
        type = tabs == 1 ? SVElement::kDialogue : tabs == 2 ? SVElement::kParenthetical : SVElement::kCharacter;
        // At most three tabs go: a line with four becomes Character and keeps one tab in its text.
        line.erase(0, std::min<std::size_t>(tabs, 3));
    } else {
        std::size_t spaces = 0;
        while (spaces < line.size() && line[spaces] == ' ')
            ++spaces;
        // Ten spaces make a Transition, nine do not.
        if (spaces > 9) {
            type = SVElement::kTransition;
        } else {
            // Only ASCII letters count as lower case, so a line of digits alone becomes a Scene
            // Heading.
            const bool lower = line.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
            type = lower ? SVElement::kAction : SVElement::kSceneHeading;
        }
        line.erase(0, spaces);
    }
    AddParagraph(std::move(line), type, lineEnd);
}

void SVFileConverterImportObject::AddParagraph(std::string bytes, int classType, bool lineEnd) {
    std::string text = DecodeConverterText(std::move(bytes));
    // Paragraph breaks come only from the records' own ends; a line break stays one.
    for (char& c : text) {
        if (c == '\r')
            c = '\n';
    }
    SVRTFText& all = mParagraphs;
    SVRTFParagraph& paragraph = all.paragraphs.back();
    paragraph.elementType = classType;
    // Counts UTF-16 units, not bytes: continuation bytes add nothing and a four-byte sequence adds
    // two. An "é" followed by an emoji is 6 bytes but 3 units.
    int units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    all.text += text;
    all.length += units;
    // Moves the text away, so this must follow the append above. The learnt copy has no closing
    // CR.
    mLearnt.emplace_back(std::move(text), classType);
    if (lineEnd) {
        all.text += '\r';
        all.length += 1;
        SVRTFParagraph next;
        // The next paragraph starts after the CR: "Hi" and its CR in an empty collection put it at
        // 3. Input that ends with a line end thus leaves an empty last paragraph.
        next.start = all.length;
        all.paragraphs.push_back(std::move(next));
    }
}

void SVFileConverterImportObject::InsertAll() {
    SVGalleyText* text = GetText();
    if (!text)
        return;
    SVRTFTextApplier(*text, {}).Apply(mParagraphs);
    // Only a script text has something to learn into; other texts just receive the paragraphs.
    if (auto* script = dynamic_cast<SVSPText*>(text)) {
        for (const auto& [paragraph, type] : mLearnt)
            SVCuewiseListOps::LearnParagraph(paragraph, *script, type, nullptr);
    }
}
