#include "model/exchange/rtf/SVRTFReader.h"

#include "core/kernel/SVHexDigit.h"
#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVOTextStream.h"
#include "core/strings/SVAppendUTF8.h"
#include "core/strings/SVCase.h"
#include "core/text/colors/SVColor.h"
#include "core/text/fonts/SVFontTable.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/rtf/SVRTFCodePages.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

enum class RTFWord {
    kNone,
    kFontTable,
    kStyleSheet,
    kSkipGroup,
    kField,
    kPlain,
    kPard,
    kStyle,
    kFont,
    kFontSize,
    kBold,
    kItalic,
    kUnderline,
    kStrike,
    kCaps,
    kUnderlineWord,
    kUnderlineDotted,
    kUnderlineDouble,
    kUnderlineNone,
    kNoEffect,
    kLeft,
    kCentre,
    kRight,
    kJustified,
    kFirstIndent,
    kLeftIndent,
    kRightIndent,
    kLeftMargin,
    kRightMargin,
    kPar,
    kLine,
    kTab,
    kPage,
    kLeftQuote,
    kRightQuote,
    kLeftDoubleQuote,
    kRightDoubleQuote,
    kEnDash,
    kEmDash,
    kBullet,
    kAnsi,
    kMac,
    kUnicode,
    kUnicodeCount,
};

struct RTFWordEntry {
    std::string_view name;
    RTFWord word;
};

// Sorted by name.
constexpr std::array<RTFWordEntry, 51> kRTFWords = {{
    {"ansi", RTFWord::kAnsi},
    {"ansicpg", RTFWord::kNoEffect},
    {"author", RTFWord::kSkipGroup},
    {"b", RTFWord::kBold},
    {"bullet", RTFWord::kBullet},
    {"caps", RTFWord::kCaps},
    {"colortbl", RTFWord::kSkipGroup},
    {"emdash", RTFWord::kEmDash},
    {"endash", RTFWord::kEnDash},
    {"f", RTFWord::kFont},
    {"fi", RTFWord::kFirstIndent},
    {"field", RTFWord::kField},
    {"fonttbl", RTFWord::kFontTable},
    {"footer", RTFWord::kSkipGroup},
    {"fs", RTFWord::kFontSize},
    {"header", RTFWord::kSkipGroup},
    {"i", RTFWord::kItalic},
    {"info", RTFWord::kSkipGroup},
    {"ldblquote", RTFWord::kLeftDoubleQuote},
    {"li", RTFWord::kLeftIndent},
    {"line", RTFWord::kLine},
    {"lquote", RTFWord::kLeftQuote},
    {"mac", RTFWord::kMac},
    {"margl", RTFWord::kLeftMargin},
    {"margr", RTFWord::kRightMargin},
    {"object", RTFWord::kSkipGroup},
    {"outl", RTFWord::kNoEffect},
    {"page", RTFWord::kPage},
    {"pagebb", RTFWord::kPage},
    {"par", RTFWord::kPar},
    {"pard", RTFWord::kPard},
    {"pict", RTFWord::kSkipGroup},
    {"plain", RTFWord::kPlain},
    {"qc", RTFWord::kCentre},
    {"qj", RTFWord::kJustified},
    {"ql", RTFWord::kLeft},
    {"qr", RTFWord::kRight},
    {"rdblquote", RTFWord::kRightDoubleQuote},
    {"ri", RTFWord::kRightIndent},
    {"rquote", RTFWord::kRightQuote},
    {"s", RTFWord::kStyle},
    {"shad", RTFWord::kNoEffect},
    {"strike", RTFWord::kStrike},
    {"stylesheet", RTFWord::kStyleSheet},
    {"tab", RTFWord::kTab},
    {"tc", RTFWord::kSkipGroup},
    {"u", RTFWord::kUnicode},
    {"uc", RTFWord::kUnicodeCount},
    {"ul", RTFWord::kUnderline},
    {"uld", RTFWord::kUnderlineDotted},
    {"uldb", RTFWord::kUnderlineDouble},
}};

// The words sorted after "uldb".
constexpr std::array<RTFWordEntry, 3> kRTFWordsTail = {{
    {"ulnone", RTFWord::kUnderlineNone},
    {"ulw", RTFWord::kUnderlineWord},
    {"xe", RTFWord::kSkipGroup},
}};

RTFWord LookUpRTFWord(std::string_view name) {
    for (const auto* table : {kRTFWords.data(), kRTFWordsTail.data()}) {
        const RTFWordEntry* end = table == kRTFWords.data() ? table + kRTFWords.size() : table + kRTFWordsTail.size();
        const RTFWordEntry* at = std::lower_bound(
            table, end, name, [](const RTFWordEntry& entry, std::string_view key) { return entry.name < key; });
        if (at != end && at->name == name)
            return at->word;
    }
    return RTFWord::kNone;
}

constexpr std::int32_t kMinRTFParameter = -32768;
constexpr std::int32_t kMaxRTFParameter = 65535;
constexpr std::size_t kMaxRTFWordLength = 32;
constexpr std::size_t kMaxRTFFontName = 32;
constexpr std::size_t kMaxRTFStyleName = 255;
constexpr std::size_t kRTFReadAhead = 4096;
constexpr char32_t kReplacement = 0xFFFD;

bool IsRTFLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexValue(int c) {
    return c == -1 ? -1 : sv::HexDigitValue(static_cast<char>(c));
}

bool IsUpperCaseEqual(const std::string& upper, const std::string& name) {
    std::string other = name;
    sv::ToUpper(other);
    return other == upper;
}

// The UTF-16 length of UTF-8 text that the reader made (valid by construction).
int UTF16Length(std::string_view text) {
    int units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80)
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

} // namespace

SVRTFReader::SVRTFReader(SVIStream& input, const SVElementList* elements)
    : mInput(input), mElements(elements), mDefaultFont(SVFontSpec::GetDefaultFontName()), mStyles(kMaxStyle + 1) {
    mState.fontName = mDefaultFont;
}

SVRTFReader::SVRTFReader(SVIStream& input, SVOTextStream& output)
    : mInput(input), mOutput(&output), mDefaultFont(SVFontSpec::GetDefaultFontName()), mStyles(kMaxStyle + 1) {
    mState.fontName = mDefaultFont;
}

SVRTFReader::~SVRTFReader() = default;

int SVRTFReader::Read(bool skipNewlines) {
    if (!mPushBack.empty()) {
        const int c = mPushBack.back();
        mPushBack.pop_back();
        if (c != kEnd)
            ++mConsumed;
        return c;
    }
    for (;;) {
        if (mBufferAt == mBuffer.size()) {
            const int left = mInput.GetBytesLeft();
            if (left <= 0)
                return kEnd;
            mBuffer.resize(std::min<std::size_t>(kRTFReadAhead, static_cast<std::size_t>(left)));
            mInput.ReadBytes(mBuffer.data(), static_cast<int>(mBuffer.size()));
            mBufferAt = 0;
        }
        const int c = mBuffer[mBufferAt++];
        ++mConsumed;
        if (skipNewlines && (c == '\r' || c == '\n'))
            continue;
        return c;
    }
}

void SVRTFReader::PushBack(int c) {
    if (c != kEnd)
        --mConsumed;
    mPushBack.push_back(c);
}

bool SVRTFReader::StartsLikeRTF() {
    int c = Read(true);
    // A UTF-8 byte-order mark some editors put first is no part of the document.
    if (c == 0xEF) {
        const int second = Read(false);
        const int third = Read(false);
        if (second == 0xBB && third == 0xBF) {
            c = Read(true);
        } else {
            PushBack(third);
            PushBack(second);
        }
    }
    PushBack(c);
    return c == '{';
}

bool SVRTFReader::ReadTokens(int count) {
    for (int i = 0; i < count && !mEnded; ++i) {
        if (!ReadToken()) {
            ResolveSurrogate();
            Flush();
            mEnded = true;
        }
    }
    return !mEnded;
}

bool SVRTFReader::ReadToken() {
    const int c = Read(true);
    switch (c) {
    case kEnd:
        return false;
    case '\r':
    case '\n':
        // Line ends of the RTF source, also those pushed back after a control word.
        return true;
    case '{':
        ResolveSurrogate();
        OpenGroup();
        Flush();
        return true;
    case '}':
        ResolveSurrogate();
        Flush();
        CloseGroup();
        return true;
    case '\\': {
        const int next = Read(false);
        if (next == kEnd)
            return false;
        if (next == '\\' || next == '{' || next == '}') {
            AddByte(static_cast<unsigned char>(next));
        } else if (next == '\n' || next == '\r') {
            AddCodePoint('\n');
        } else if (next == '\'') {
            const int high = HexValue(Read(false));
            const int low = HexValue(Read(false));
            // Two characters that are not hex digits add nothing.
            if (high >= 0 && low >= 0)
                AddByte(static_cast<unsigned char>(high * 16 + low));
        } else if (next == '*') {
            ResolveSurrogate();
            Flush();
            ReadAnnotationOrSkip();
        } else if (next == ':' || next == '_' || next == '|' || next == '~') {
            const int after = Read(false);
            if (after != ' ')
                PushBack(after);
        } else {
            PushBack(next);
            Control control;
            ReadControlWord(control);
            Dispatch(control);
        }
        return true;
    }
    default:
        AddByte(static_cast<unsigned char>(c));
        return true;
    }
}

void SVRTFReader::ReadControlWord(Control& control) {
    ReadWordName(control);
    ReadParameter(control);
}

void SVRTFReader::ReadWordName(Control& control) {
    for (;;) {
        const int c = Read(false);
        if (!IsRTFLetter(c)) {
            PushBack(c);
            break;
        }
        // Longer words are no words of RTF; they are read to their end all the same.
        if (control.name.size() <= kMaxRTFWordLength)
            control.name.push_back(static_cast<char>(c));
    }
}

void SVRTFReader::ReadParameter(Control& control) {
    long long value = 0;
    bool negative = false;
    bool digits = false;
    for (;;) {
        const int c = Read(false);
        if (c == '-') {
            negative = !digits ? true : negative;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            value = std::min<long long>(value * 10 + (c - '0'), 1LL << 40);
        } else {
            if (c != ' ')
                PushBack(c);
            break;
        }
        if (control.parameterText.size() < kMaxRTFWordLength)
            control.parameterText.push_back(static_cast<char>(c));
    }
    if (negative)
        value = -value;
    control.hasParameter = digits;
    control.parameter = static_cast<std::int32_t>(std::clamp<long long>(value, kMinRTFParameter, kMaxRTFParameter));
}

void SVRTFReader::Dispatch(const Control& control) {
    const RTFWord word = control.name.size() > kMaxRTFWordLength ? RTFWord::kNone : LookUpRTFWord(control.name);
    if (word != RTFWord::kUnicode)
        ResolveSurrogate();
    Flush();
    const std::int32_t n = control.parameter;
    const bool cleared = !control.parameterText.empty() && control.parameterText[0] == '0';
    const auto setStyle = [this, cleared](std::uint32_t bits) {
        if (cleared)
            mState.style &= ~bits;
        else
            mState.style |= bits;
    };
    switch (word) {
    case RTFWord::kNone:
    case RTFWord::kNoEffect: break;
    case RTFWord::kFontTable: ReadFontTable(); break;
    case RTFWord::kStyleSheet: ReadStyleSheet(); break;
    case RTFWord::kSkipGroup: SkipGroup(); break;
    case RTFWord::kField: ReadField(); break;
    case RTFWord::kPlain:
        mState.fontName = mDefaultFont;
        mState.fontSize = 12;
        mState.style = 0;
        break;
    case RTFWord::kPard:
        mState.alignment = 0;
        mState.firstIndent = mState.rightIndent = mState.leftIndent = -1;
        mState.elementType = 0;
        mState.elementStyle = -1;
        break;
    case RTFWord::kStyle:
        if (control.hasParameter && n >= 0) {
            const int number = std::min(n, kMaxStyle);
            mState.elementType = mStyles[static_cast<std::size_t>(number)].elementType;
            mState.elementStyle = static_cast<std::int16_t>(number);
        }
        break;
    case RTFWord::kFont: {
        const auto font = std::find_if(mFonts.begin(), mFonts.end(), [n](const auto& entry) { return entry.first == n; });
        if (font != mFonts.end()) {
            const std::string& name = font->second;
            // The Couriers a script is written in are the script font.
            const bool courier = name == "Courier" || name == "Courier New" || name == "Courier Prime";
            mState.fontName = courier || !SVFontTable::GetInstance().Contains(name) ? mDefaultFont : name;
        }
        break;
    }
    case RTFWord::kFontSize:
        if (n / 2 > 0)
            mState.fontSize = n / 2;
        break;
    case RTFWord::kBold: setStyle(SVFontSpec::kBold); break;
    case RTFWord::kItalic: setStyle(SVFontSpec::kItalic); break;
    case RTFWord::kUnderline: setStyle(SVFontSpec::kUnderline); break;
    case RTFWord::kStrike: setStyle(SVFontSpec::kStrikeout); break;
    case RTFWord::kCaps: setStyle(SVFontSpec::kAllCaps); break;
    case RTFWord::kUnderlineWord: mState.style |= SVFontSpec::kUnderline | SVFontSpec::kWordUnderline; break;
    case RTFWord::kUnderlineDotted: mState.style |= SVFontSpec::kUnderline | SVFontSpec::kDottedUnderline; break;
    case RTFWord::kUnderlineDouble: mState.style |= SVFontSpec::kUnderline | SVFontSpec::kDoubleUnderline; break;
    case RTFWord::kUnderlineNone:
        mState.style &= ~static_cast<std::uint32_t>(SVFontSpec::kUnderline | SVFontSpec::kWordUnderline |
                                                    SVFontSpec::kDottedUnderline | SVFontSpec::kDoubleUnderline);
        break;
    case RTFWord::kLeft: mState.alignment = 0; break;
    case RTFWord::kCentre: mState.alignment = 1; break;
    case RTFWord::kRight: mState.alignment = 2; break;
    case RTFWord::kJustified: mState.alignment = 3; break;
    case RTFWord::kFirstIndent:
        if (n / 20 != 0)
            mState.firstIndent = n / 20;
        break;
    case RTFWord::kLeftIndent:
        if (n / 20 != 0)
            mState.leftIndent = n / 20;
        break;
    case RTFWord::kRightIndent:
        if (n / 20 != 0)
            mState.rightIndent = n / 20;
        break;
    case RTFWord::kLeftMargin: mLeftMargin = std::max(0, n / 20); break;
    case RTFWord::kRightMargin: mRightMargin = std::max(0, n / 20); break;
    case RTFWord::kPar:
        if (!mBreakWritten)
            AddCodePoint('\r');
        mBreakWritten = true;
        break;
    case RTFWord::kLine: AddCodePoint('\n'); break;
    case RTFWord::kTab: AddCodePoint('\t'); break;
    case RTFWord::kPage: AddCodePoint('\f'); break;
    case RTFWord::kLeftQuote: AddCodePoint(0x2018); break;
    case RTFWord::kRightQuote: AddCodePoint(0x2019); break;
    case RTFWord::kLeftDoubleQuote: AddCodePoint(0x201C); break;
    case RTFWord::kRightDoubleQuote: AddCodePoint(0x201D); break;
    case RTFWord::kEnDash: AddCodePoint(0x2013); break;
    case RTFWord::kEmDash: AddCodePoint(0x2014); break;
    case RTFWord::kBullet: AddCodePoint(0x2022); break;
    case RTFWord::kAnsi: mCodePage = CodePage::kAnsi; break;
    case RTFWord::kMac: mCodePage = CodePage::kMac; break;
    case RTFWord::kUnicode:
        AddUnicodeUnit(n);
        SkipFallback();
        break;
    case RTFWord::kUnicodeCount: mFallbackCount = std::max(0, n); break;
    }
}

void SVRTFReader::AddUnicodeUnit(std::int32_t parameter) {
    const auto unit = static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter);
    mBreakWritten = false;
    if (unit >= 0xDC00 && unit <= 0xDFFF && mPendingHigh != 0) {
        const char32_t c = 0x10000 + ((static_cast<char32_t>(mPendingHigh) - 0xD800) << 10) + (unit - 0xDC00);
        mPendingHigh = 0;
        AddCodePoint(c);
        return;
    }
    ResolveSurrogate();
    if (unit >= 0xD800 && unit <= 0xDBFF)
        mPendingHigh = unit;
    else if (unit >= 0xDC00 && unit <= 0xDFFF)
        AddCodePoint(kReplacement);
    else
        AddCodePoint(unit);
}

void SVRTFReader::ResolveSurrogate() {
    if (mPendingHigh == 0)
        return;
    mPendingHigh = 0;
    AddCodePoint(kReplacement);
}

void SVRTFReader::SkipFallback() {
    for (std::int32_t skipped = 0; skipped < mFallbackCount; ++skipped) {
        const int c = Read(false);
        if (c == kEnd || c == '{' || c == '}') {
            PushBack(c);
            return;
        }
        if (c == '\r' || c == '\n') {
            // Line ends are not characters of RTF.
            --skipped;
            continue;
        }
        if (c != '\\')
            continue;
        const int next = Read(false);
        if (next == kEnd) {
            PushBack(next);
            return;
        }
        if (next == '\'') {
            for (int i = 0; i < 2; ++i) {
                const int hex = Read(false);
                if (hex == kEnd || hex == '{' || hex == '}') {
                    PushBack(hex);
                    return;
                }
            }
        } else if (IsRTFLetter(next)) {
            PushBack(next);
            Control ignored;
            ReadControlWord(ignored);
        } else if (next == '{' || next == '}') {
            // An escaped brace is a character of the fallback.
        }
    }
}

void SVRTFReader::OpenGroup() {
    if (mGroups.size() >= static_cast<std::size_t>(kMaxGroupDepth)) {
        ++mUnsavedDepth;
        return;
    }
    mGroups.push_back(mState);
}

void SVRTFReader::CloseGroup() {
    if (mUnsavedDepth > 0) {
        --mUnsavedDepth;
        return;
    }
    if (mGroups.empty())
        return;
    mState = std::move(mGroups.back());
    mGroups.pop_back();
}

void SVRTFReader::DropGroup() {
    if (mUnsavedDepth > 0)
        --mUnsavedDepth;
    else if (!mGroups.empty())
        mGroups.pop_back();
}

void SVRTFReader::SkipGroup() {
    int depth = 1;
    for (;;) {
        const int c = Read(true);
        if (c == kEnd)
            return;
        if (c == '\\') {
            if (Read(true) == kEnd)
                return;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            PushBack(c);
            return;
        }
    }
}

void SVRTFReader::ReadField() {
    // The field group read raw (its first bytes kept), to its end.
    std::string raw;
    int depth = 1;
    for (;;) {
        const int c = Read(true);
        if (c == kEnd)
            return; // a field cut short shows nothing
        if (c == '}' && --depth == 0) {
            PushBack(c);
            break;
        }
        if (c == '{')
            ++depth;
        if (raw.size() < kMaxFieldBytes)
            raw.push_back(static_cast<char>(c));
        if (c == '\\') {
            const int next = Read(true);
            if (next == kEnd)
                return;
            if (raw.size() < kMaxFieldBytes)
                raw.push_back(static_cast<char>(next));
        }
    }
    // A link shows as its address; any other field shows nothing.
    const std::size_t instruction = raw.find("fldinst");
    const std::size_t link = instruction == std::string::npos ? std::string::npos : raw.find("HYPERLINK", instruction);
    if (link == std::string::npos)
        return;
    std::size_t at = link + 9;
    while (at < raw.size() && (raw[at] == ' ' || raw[at] == '\t'))
        ++at;
    const bool quoted = at < raw.size() && raw[at] == '"';
    if (quoted)
        ++at;
    std::string address;
    bool closed = !quoted;
    for (; at < raw.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(raw[at]);
        if (quoted && c == '"') {
            closed = true;
            break;
        }
        if (!quoted && (c == ' ' || c == '\\' || c == '}' || c == '{'))
            break;
        // Printable ASCII only, no escapes: an address, never control characters.
        if (c < 0x21 || c > 0x7E || c == '\\' || address.size() >= kMaxAddressBytes)
            return;
        address.push_back(static_cast<char>(c));
    }
    if (!closed)
        return;
    for (const char c : address)
        AddByte(static_cast<unsigned char>(c));
}

void SVRTFReader::ReadAnnotationOrSkip() {
    // "{\*\SVElementName:name,start,length}"
    const int backslash = Read(true);
    if (backslash != '\\') {
        PushBack(backslash);
        SkipGroup();
        return;
    }
    Control control;
    ReadWordName(control);
    const int colon = Read(false);
    if (control.name != "SVElementName" || colon != ':') {
        PushBack(colon);
        SkipGroup();
        return;
    }
    std::string body;
    for (;;) {
        const int c = Read(true);
        if (c == kEnd || c == '}' || c == '{' || c == '\\') {
            PushBack(c);
            break;
        }
        if (body.size() < kMaxRTFStyleName + 32)
            body.push_back(static_cast<char>(c));
    }
    if (mElements && mAnnotations.size() < 1u << 20) {
        // The name may hold commas: the last two fields are the numbers.
        const std::size_t second = body.rfind(',');
        const std::size_t first = second == std::string::npos || second == 0 ? std::string::npos : body.rfind(',', second - 1);
        if (first != std::string::npos) {
            const auto number = [](std::string_view digits, long long& value) {
                if (digits.empty() || digits.size() > 10)
                    return false;
                value = 0;
                for (const char d : digits) {
                    if (d < '0' || d > '9')
                        return false;
                    value = value * 10 + (d - '0');
                }
                return true;
            };
            long long start = 0;
            long long length = 0;
            const std::string_view text(body);
            if (number(text.substr(first + 1, second - first - 1), start) && number(text.substr(second + 1), length))
                mAnnotations.push_back({body.substr(0, first), start, start + length});
        }
    }
    if (Read(true) != '}') {
        // Anything else before the closing brace is skipped with it.
        SkipGroup();
    } else {
        PushBack('}');
    }
}

void SVRTFReader::ReadTable(bool namesEndAtLineEnds, std::size_t maxName,
                            const std::function<void(const Control&)>& onControl,
                            const std::function<void(std::string)>& onName) {
    int depth = 1;
    for (;;) {
        const int c = Read(true);
        if (c == kEnd)
            return;
        if (c == ';' || c == ' ' || c == '\t')
            continue;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                DropGroup();
                return;
            }
        } else if (c == '\\') {
            const int next = Read(false);
            if (next == '*') {
                SkipGroup();
            } else if (IsRTFLetter(next)) {
                PushBack(next);
                Control control;
                ReadControlWord(control);
                onControl(control);
            } else if (next == kEnd) {
                return;
            }
        } else {
            std::string name(1, static_cast<char>(c));
            for (;;) {
                const int more = Read(!namesEndAtLineEnds);
                if (more == kEnd || more == '\\' || more == '{' || more == '}' || more == ';' ||
                    (namesEndAtLineEnds && (more == '\r' || more == '\n'))) {
                    PushBack(more);
                    break;
                }
                if (!(namesEndAtLineEnds && more == '\t') && name.size() < maxName)
                    name.push_back(static_cast<char>(more));
            }
            onName(std::move(name));
        }
    }
}

void SVRTFReader::ReadFontTable() {
    std::int32_t number = 0;
    ReadTable(
        false, kMaxRTFFontName,
        [&number](const Control& control) {
            if (control.name == "f")
                number = control.parameter;
        },
        [this, &number](std::string name) {
            if (mFonts.size() < kMaxFonts)
                mFonts.emplace_back(number, std::move(name));
        });
}

void SVRTFReader::ReadStyleSheet() {
    // A name without "\s" names the style numbered last.
    int number = 0;
    ReadTable(
        true, kMaxRTFStyleName,
        [&number](const Control& control) {
            if (control.name == "s" && control.hasParameter && control.parameter >= 0)
                number = std::min<int>(control.parameter, kMaxStyle);
        },
        [this, &number](std::string name) { StyleName(std::move(name), number); });
}

void SVRTFReader::StyleName(std::string name, int number) {
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (name.empty())
        return;
    Style& style = mStyles[static_cast<std::size_t>(number)];
    std::string upper = name;
    sv::ToUpper(upper);
    struct FixedName {
        const char* name;
        std::int32_t type;
    };
    static constexpr std::array<FixedName, 9> kFixedNames = {{{"NORMAL", SVElement::kAction},
                                                              {"ACTION", SVElement::kAction},
                                                              {"DIALOG", SVElement::kDialogue},
                                                              {"PAREN", SVElement::kParenthetical},
                                                              {"TRANS", SVElement::kTransition},
                                                              {"SCENE", SVElement::kSceneHeading},
                                                              {"SLUG", SVElement::kSceneHeading},
                                                              {"CHARACTER", SVElement::kCharacter},
                                                              {"GENERAL", SVElement::kGeneral}}};
    style.elementName.clear();
    for (const FixedName& fixed : kFixedNames) {
        if (upper == fixed.name) {
            style.elementType = fixed.type;
            return;
        }
    }
    // Every element's display name, ignoring case.
    if (mElements) {
        for (int i = 0; i < mElements->GetCount(); ++i) {
            const SVElement& element = *mElements->GetElement(i);
            if (IsUpperCaseEqual(upper, element.GetDisplayName())) {
                style.elementType = element.GetClassType();
                style.elementName = element.GetName();
                return;
            }
        }
    }
    for (int type = SVElement::kSceneHeading; type <= SVElement::kTransition; ++type) {
        if (IsUpperCaseEqual(upper, SVElement::ClassTypeName(static_cast<SVElement::ClassType>(type)))) {
            style.elementType = type;
            return;
        }
    }
    style.elementType = SVElement::kGeneral;
}

void SVRTFReader::AddByte(unsigned char byte) {
    if (byte == '\r') {
        if (!mBreakWritten)
            AddCodePoint('\r');
        mBreakWritten = true;
        return;
    }
    if (byte < 0x80) {
        AddCodePoint(byte);
        return;
    }
    char32_t c = 0;
    if (mCodePage == CodePage::kMac)
        c = sv::rtf::FromMacRoman(byte);
    else
        // RTF's own default is the ANSI code page.
        c = sv::rtf::FromCP1252(byte);
    AddCodePoint(c != 0 ? c : kReplacement);
}

void SVRTFReader::AddCodePoint(char32_t c) {
    ResolveSurrogate();
    // Of the control characters a text holds only its breaks and tabs.
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
        return;
    if (c != '\r')
        mBreakWritten = false;
    // Chunks end between characters, never inside one.
    if (mPending.size() >= kChunkBytes)
        Flush();
    sv::AppendUTF8(mPending, c);
    mPendingUnits += c >= 0x10000 ? 2 : 1;
}

void SVRTFReader::Flush() {
    if (mPending.empty())
        return;
    if (mOutput) {
        if ((mState.style & SVFontSpec::kAllCaps) != 0)
            sv::ToUpper(mPending);
        mOutput->WriteString(mPending);
    } else {
        FlushToText();
    }
    mPending.clear();
    mPendingUnits = 0;
}

void SVRTFReader::ApplyParagraph(SVRTFParagraph& paragraph) const {
    paragraph.alignment = mState.alignment;
    // RTF measures indents from the page margins, the paragraphs from the paper's edges: with
    // margins given, a paragraph without an indent stands at the margin.
    if (mState.leftIndent != -1 || mLeftMargin > 0)
        paragraph.leftIndent = (mState.leftIndent == -1 ? 0 : mState.leftIndent) + mLeftMargin;
    if (mState.rightIndent != -1 || mRightMargin > 0)
        paragraph.rightIndent = (mState.rightIndent == -1 ? 0 : mState.rightIndent) + mRightMargin;
    paragraph.elementType = mState.elementType;
    paragraph.elementName =
        mState.elementStyle >= 0 ? mStyles[static_cast<std::size_t>(mState.elementStyle)].elementName : std::string();
    // The annotation of the program's writer names the element itself.
    for (auto it = mAnnotations.rbegin(); it != mAnnotations.rend(); ++it) {
        if (paragraph.start >= it->start && paragraph.start < it->end) {
            paragraph.elementName = it->name;
            break;
        }
    }
}

void SVRTFReader::FlushToText() {
    const int start = mResult.length;
    const std::string_view piece(mPending);
    // The paragraphs the piece's characters fall in take the paragraph format.
    std::size_t at = 0;
    int unitAt = start;
    for (;;) {
        const std::size_t mark = piece.find('\r', at);
        const std::size_t end = mark == std::string_view::npos ? piece.size() : mark;
        if (end > at)
            ApplyParagraph(mResult.paragraphs.back());
        if (mark == std::string_view::npos)
            break;
        unitAt += UTF16Length(piece.substr(at, end - at)) + 1;
        SVRTFParagraph next;
        next.start = unitAt;
        mResult.paragraphs.push_back(std::move(next));
        at = mark + 1;
    }
    // A lone paragraph break takes no format.
    if (piece != "\r") {
        SVFontSpec spec(mDefaultFont, 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, std::string());
        spec.SetName(mState.fontName);
        spec.SetSize(mState.fontSize);
        spec.SetStyle(mState.style);
        SVAttributeRun run;
        run.range = SVGenericRange<int>(start, start + mPendingUnits);
        run.desc = SVFontDesc(spec);
        std::vector<SVAttributeRun>& runs = mResult.runs;
        if (!runs.empty() && runs.back().range.end == start && runs.back().desc == run.desc)
            runs.back().range.end = run.range.end;
        else
            runs.push_back(std::move(run));
    }
    mResult.text += piece;
    mResult.length += mPendingUnits;
}

std::string SVRTFReader::PlainText(std::string_view rtf) {
    SVByteViewStreamIMP bytes(rtf.data(), static_cast<int>(rtf.size()));
    SVIStream input(&bytes);
    SVMemObject block;
    SVOTextStream output(block);
    SVRTFReader reader(input, output);
    if (!reader.StartsLikeRTF())
        return {};
    while (reader.ReadTokens(4096)) {
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}
