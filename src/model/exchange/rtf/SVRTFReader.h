#pragma once

#include "core/text/formats/SVAttributedString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SVElementList;
class SVIStream;
class SVOTextStream;

// One paragraph of read RTF: where it starts and the paragraph format of its text.
struct SVRTFParagraph {
    int start = 0;          // UTF-16 offset in the read text
    std::int32_t alignment = 0;
    // Points from the paper's left and right edges (\li and \margl, \ri and \margr); -1 not set
    // (no indent and no margin).
    std::int32_t leftIndent = -1;
    std::int32_t rightIndent = -1;
    std::int32_t elementType = 0;  // element class type; 0 when no style named one
    std::string elementName;       // the element a style or the element-name annotation named
};

// What the reader made of RTF in text mode: the text (UTF-8, paragraphs ended by CR), character
// formats over it and the paragraphs in order (at least one).
struct SVRTFText {
    std::string text;
    int length = 0;                   // of the text, in UTF-16 units
    std::vector<SVAttributeRun> runs; // UTF-16 ranges, every field of each format defined
    std::vector<SVRTFParagraph> paragraphs{SVRTFParagraph{}};
};

// The program's own RTF tokenizer. It reads RTF from a stream one token at a time and either
// collects formatted text (text mode) or writes the plain text to a text stream (stream mode).
//
// Groups, the font table, the style sheet (style names matched to elements), character formats
// (\b \i \ul \ulw \uld \uldb \ulnone \strike \caps \f \fs \plain), paragraph formats (\pard \s
// \ql \qc \qr \qj \li \ri \fi, the indents taken from the margins \margl \margr to the paper's
// edges), breaks and special characters, hex escapes in code page 1252 or Mac OS Roman, and
// \uN escapes (surrogate pairs joined) with their \ucN fallbacks. Colour tables, headers,
// footers, pictures, fields (but a link, which reads as its address), index entries, information
// and objects are skipped, as is every "{\*" group except the program's element-name annotation:
//
//     {\*\SVElementName:name,start,length}
//
// which names the element of the paragraphs that start in [start, start + length) of the read
// text (UTF-16 units from the annotation's own text start, as the program's writer counts them).
// Such a name wins over the style's element when the element list has an element of that name.
//
// Control characters other than tabs and breaks (raw or escaped) are left out. Malformed input is
// read as far as it goes: parameters are clamped to -32768..65535, style
// numbers to 0..299 (negative ones are ignored), groups deeper than 1,000 keep no state of their
// own, the font table keeps at most 4,096 fonts, and a fallback never reaches past a brace or the
// end of the input.
class SVRTFReader {
public:
    static constexpr int kMaxStyle = 299;
    static constexpr int kMaxGroupDepth = 1000;
    static constexpr std::size_t kMaxFonts = 4096;
    static constexpr std::size_t kChunkBytes = 2500;
    // What a field keeps to find its link, and the longest address taken.
    static constexpr std::size_t kMaxFieldBytes = 8192;
    static constexpr std::size_t kMaxAddressBytes = 2048;

    // Text mode: the elements name the styles (null: the standard element names). The input is
    // read from its current position.
    SVRTFReader(SVIStream& input, const SVElementList* elements);
    // Stream mode: the plain text goes to the output, capitals where \caps is on.
    SVRTFReader(SVIStream& input, SVOTextStream& output);
    SVRTFReader(const SVRTFReader&) = delete;
    SVRTFReader& operator=(const SVRTFReader&) = delete;
    ~SVRTFReader();

    // Whether the input begins, after line ends (and a UTF-8 byte-order mark, which is consumed),
    // with "{"; the character is not consumed.
    bool StartsLikeRTF();
    // Reads up to count tokens; false once the input is at its end (everything flushed).
    bool ReadTokens(int count);
    // The input bytes consumed so far.
    int GetConsumed() const { return mConsumed; }
    bool IsAtEnd() const { return mEnded; }

    // The text read (text mode).
    const SVRTFText& GetText() const { return mResult; }
    SVRTFText TakeText() { return std::move(mResult); }

    // Reads the whole of the RTF data as plain text: paragraphs end with CR, lines with LF.
    static std::string PlainText(std::string_view rtf);

private:
    struct State {
        std::string fontName;
        std::int32_t fontSize = 12;
        std::uint32_t style = 0;
        std::int32_t alignment = 0;
        std::int32_t elementType = 0;
        std::int16_t elementStyle = -1; // the style entry that named the element; -1 none
        std::int32_t firstIndent = -1;
        std::int32_t rightIndent = -1;
        std::int32_t leftIndent = -1;
    };
    struct Style {
        std::int32_t elementType = 3; // a style the sheet never names is Action
        std::string elementName;
    };
    struct Control {
        std::string name;
        std::string parameterText;
        std::int32_t parameter = 0;
        bool hasParameter = false;
    };
    struct Annotation {
        std::string name;
        long long start = 0;
        long long end = 0;
    };
    enum class CodePage { kNone, kAnsi, kMac };

    static constexpr int kEnd = -1;

    int Read(bool skipNewlines);
    void PushBack(int c);
    bool ReadToken();
    void ReadControlWord(Control& control);
    void ReadWordName(Control& control);
    void ReadParameter(Control& control);
    void Dispatch(const Control& control);
    // Reads the font table's or the style sheet's group to its closing brace, which drops the
    // group's saved state: control words go to onControl, each name (at most maxName bytes) to
    // onName. Style names end at line ends too, and leave tabs out.
    void ReadTable(bool namesEndAtLineEnds, std::size_t maxName, const std::function<void(const Control&)>& onControl,
                   const std::function<void(std::string)>& onName);
    void ReadFontTable();
    void ReadStyleSheet();
    void SkipGroup();
    // A field group: a link ("HYPERLINK" in its instruction) adds its address as text, in the
    // current format; any other field adds nothing.
    void ReadField();
    void ReadAnnotationOrSkip();
    void SkipFallback();
    void StyleName(std::string name, int number);
    void AddByte(unsigned char byte);
    void AddCodePoint(char32_t c);
    void AddUnicodeUnit(std::int32_t parameter);
    void ResolveSurrogate();
    void Flush();
    void FlushToText();
    void OpenGroup();
    void CloseGroup();
    void DropGroup();
    void ApplyParagraph(SVRTFParagraph& paragraph) const;

    SVIStream& mInput;
    SVOTextStream* mOutput = nullptr;
    const SVElementList* mElements = nullptr;
    std::string mDefaultFont;

    // Buffered input: bytes read ahead from the stream.
    std::vector<unsigned char> mBuffer;
    std::size_t mBufferAt = 0;
    std::vector<int> mPushBack;
    int mConsumed = 0;
    bool mEnded = false;

    State mState;
    std::vector<State> mGroups;
    int mUnsavedDepth = 0; // groups opened past the depth limit
    bool mBreakWritten = false;
    // The document's \margl and \margr in points; 0 when the RTF gives none.
    int mLeftMargin = 0;
    int mRightMargin = 0;
    CodePage mCodePage = CodePage::kNone;
    std::int32_t mFallbackCount = 1;
    char16_t mPendingHigh = 0;
    std::vector<std::pair<std::int32_t, std::string>> mFonts;
    std::vector<Style> mStyles;

    std::string mPending;
    int mPendingUnits = 0;
    SVRTFText mResult;
    std::vector<Annotation> mAnnotations;
};
