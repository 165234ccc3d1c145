/*
 * Builds an XML document as one growing string while the caller moves through it as if it were a
 * tree. mOpen is the stack of elements not yet closed, and mAttributes holds the offsets of their
 * attributes inside mOut, so the current element's attributes can still be found and changed.
 * Moving the cursor outward writes end tags, which makes the move final. NewDocument must come
 * first, and writing the result out closes whatever is still open. Operations that would have to
 * go back into written content throw.
 */
#include "model/xml/writing/SVXMLStreamWriter.h"

#include "core/streams/SVOStream.h"
#include "model/xml/SVStreamFormatTarget.h"
#include "model/xml/SVXMLCharacterFilter.h"
#include "model/xml/SVXMLNumbers.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace {

constexpr std::string_view kStreamDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::string_view kStreamIndent = "  ";
constexpr std::size_t kStreamReserve = 64 * 1024;
constexpr std::uintptr_t kStreamDocumentNumber = 1;

// A handle is a number dressed as a pointer. It points at nothing and must not be dereferenced;
// SetCurrentNode turns it back into the number and compares it.
SVXMLNodeHandle StreamHandleOf(std::uintptr_t number) {
    return reinterpret_cast<SVXMLNodeHandle>(number);
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and are accepted unexamined, so the
// check is strict for ASCII alone.
bool IsStreamNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsStreamNameChar(unsigned char c) {
    return IsStreamNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool IsStreamAsciiName(std::string_view name) {
    if (name.empty() || static_cast<unsigned char>(name[0]) >= 0x80 || !IsStreamNameStart(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x80 && IsStreamNameChar(u);
    });
}

// A name that XML accepts (filtered first, so ill-formed UTF-8 is U+FFFD); a name XML refuses
// throws, as the tree implementation's does. ASCII names are checked where they lie.
std::string_view StreamCheckedName(std::string_view name, std::string& scratch) {
    if (IsStreamAsciiName(name))
        return name;
    scratch = SVXMLSanitizeText(name);
    bool valid = !scratch.empty() && IsStreamNameStart(static_cast<unsigned char>(scratch[0]));
    for (std::size_t i = 1; valid && i < scratch.size(); ++i)
        valid = IsStreamNameChar(static_cast<unsigned char>(scratch[i]));
    if (!valid)
        throw std::invalid_argument("Invalid XML name \"" + scratch + "\".");
    // The view points into the caller's scratch string here, and into the name passed in on the
    // short path, so both must outlive its use.
    return scratch;
}

// Works for codes below 100: a tab gives "&#09;" and a carriage return "&#13;". The escaping
// functions pass codes below 32.
void AppendCharacterReference(std::string& out, unsigned char c) {
    const char reference[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
    out.append(reference, sizeof reference);
}

// Appends the text with each byte for which the entity function answers an entity replaced: by
// that entity, or by a two-digit character reference where the entity is empty.
template <typename EntityFor>
void AppendEscaped(std::string& out, std::string_view text, EntityFor entityFor) {
    const char* next = text.data();
    const char* const end = next + text.size();
    while (next < end) {
        const char* run = next;
        const char* entity = nullptr;
        // Null from the entity function means the byte is copied as it is. Such bytes are gathered
        // and appended in one piece: "a<b" appends "a", then "&lt;", then "b".
        while (run < end && (entity = entityFor(static_cast<unsigned char>(*run))) == nullptr)
            ++run;
        out.append(next, static_cast<std::size_t>(run - next));
        if (run == end)
            return;
        if (*entity != '\0')
            out.append(entity);
        else
            AppendCharacterReference(out, static_cast<unsigned char>(*run));
        next = run + 1;
    }
}

// Text content: "&", "<" and ">" as entities, control characters other than tab and line feed
// as two-digit references (a carriage return too, so that it reads back as written).
void AppendEscapedText(std::string& out, std::string_view text) {
    AppendEscaped(out, text, [](unsigned char c) -> const char* {
        switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '\t':
        case '\n':
            return nullptr;
        default:
            // Bytes of multi-byte characters are unsigned here and so compare above 32, which lets
            // them pass unchanged.
            return c < 32 ? "" : nullptr;
        }
    });
}

// An attribute value in double quotes: "&", "<" and the quote as entities, every control
// character as a two-digit reference.
void AppendEscapedValue(std::string& out, std::string_view value) {
    AppendEscaped(out, value, [](unsigned char c) -> const char* {
        switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '"':
            return "&quot;";
        default:
            return c < 32 ? "" : nullptr;
        }
    });
}

// The value as written, read back: the entities and references the escaping makes.
std::string UnescapeStreamValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] != '&') {
            out.push_back(text[at++]);
            continue;
        }
        // Relies on the text coming from AppendEscapedValue, where a literal "&" is itself
        // escaped, so each "&" found begins an entity that ends in a semicolon.
        const std::size_t semicolon = text.find(';', at);
        const std::string_view entity = text.substr(at + 1, semicolon - at - 1);
        if (entity == "amp")
            out.push_back('&');
        else if (entity == "lt")
            out.push_back('<');
        else if (entity == "gt")
            out.push_back('>');
        else if (entity == "quot")
            out.push_back('"');
        else if (entity.size() > 1 && entity[0] == '#') {
            int code = 0;
            std::from_chars(entity.data() + 1, entity.data() + entity.size(), code);
            out.push_back(static_cast<char>(code));
        }
        at = semicolon + 1;
    }
    return out;
}

// Being noreturn, it can be the whole body of functions that have to return a value.
[[noreturn]] void ThrowWrittenAlready(const char* what) {
    throw SVXMLStreamWriter::NotStreamable(std::string("A streamed XML tree cannot ") + what +
                                           ": its content is written already.");
}

} // namespace

// Writes a node of another tree as it is, under the cursor.
class SVXMLStreamWriter::CopyVisitor : public SVXML::Visitor {
public:
    explicit CopyVisitor(SVXMLStreamWriter& writer) : mWriter(writer) {}
    // The empty text closes the parent's start tag and switches off the line feed and indent, so
    // the copied node follows directly without added white space.
    void Begin() override { mWriter.WriteText({}); }
    void StartElement(std::string_view name) override { mWriter.StartElement(name); }
    void Attribute(std::string_view name, std::string_view value) override {
        std::string& out = mWriter.mOut;
        // The attribute is appended at the end of the output, which is right only while the start
        // tag just written is still open. It is recorded like one from SetAttribute, so that later
        // lookups and splices find it.
        SVXMLStreamWriter::Attribute attribute;
        attribute.start = out.size();
        attribute.nameLength = name.size();
        out.push_back(' ');
        out.append(name);
        out.append("=\"");
        attribute.valueStart = out.size();
        AppendEscapedValue(out, value);
        out.push_back('"');
        attribute.end = out.size();
        mWriter.mAttributes.push_back(attribute);
        mWriter.mOpen.back().attributesEnd = attribute.end;
    }
    void Text(std::string_view text) override { mWriter.WriteText(text); }
    void CData(std::string_view text) override { mWriter.WriteCData(text); }
    void EndElement() override { mWriter.CloseCurrent(); }

private:
    SVXMLStreamWriter& mWriter;
};

// A reserve of 0 selects the default of 64 * 1024 = 65536 bytes.
SVXMLStreamWriter::SVXMLStreamWriter(std::size_t reserve) : mReserve(reserve ? reserve : kStreamReserve) {}

SVXMLStreamWriter::~SVXMLStreamWriter() = default;

void SVXMLStreamWriter::NewDocument(std::string_view rootName) {
    std::string scratch;
    // The name is checked before anything is cleared, so a refused name leaves the previous
    // document as it was.
    const std::string_view name = StreamCheckedName(rootName, scratch);
    mOut.clear();
    mOut.reserve(mReserve);
    mOut.append(kStreamDeclaration);
    mOpen.clear();
    mAttributes.clear();
    mStarted = true;
    mFinished = false;
    mLostCursor = false;
    // The document element has no line feed and no indent before it.
    mNewline = false;
    mIndent = true;
    StartElement(name);
    mRootNumber = mOpen.back().number;
}

// Runs before the new element joins mOpen, so the stack size is the element's depth: a child of
// the document element gets one indent of two spaces. After text both flags are off and nothing is
// written, which keeps mixed content free of added white space.
void SVXMLStreamWriter::WritePrefix() {
    if (mNewline)
        mOut.push_back('\n');
    if (mIndent)
        for (std::size_t depth = mOpen.size(); depth > 0; --depth)
            mOut.append(kStreamIndent);
}

void SVXMLStreamWriter::CloseStartTag() {
    if (!mOpen.empty() && mOpen.back().startTagOpen) {
        mOut.push_back('>');
        mOpen.back().startTagOpen = false;
    }
}

void SVXMLStreamWriter::StartElement(std::string_view name) {
    // The parent's start tag has to end before the child's prefix is written, and the prefix has
    // to precede the push, because it counts the open elements.
    CloseStartTag();
    WritePrefix();
    mOut.push_back('<');
    mOut.append(name);
    Open open;
    open.name.assign(name);
    open.attributesEnd = mOut.size();
    // Attributes of all open elements share one vector, used as a stack. This index is where the
    // new element's own begin, and closing the element cuts the vector back to it.
    open.firstAttribute = mAttributes.size();
    open.number = mNextNumber++;
    mOpen.push_back(std::move(open));
    mNewline = true;
    mIndent = true;
}

// An empty text still has an effect: it ends the start tag, so the element closes as "<a></a>"
// instead of "<a />".
void SVXMLStreamWriter::WriteText(std::string_view text) {
    CloseStartTag();
    AppendEscapedText(mOut, text);
    mNewline = false;
    mIndent = false;
}

void SVXMLStreamWriter::WriteCData(std::string_view text) {
    CloseStartTag();
    // A "]]>" inside ends one section after its "]]" and starts the next with its ">".
    std::size_t at = 0;
    do {
        mOut.append("<![CDATA[");
        const std::size_t close = text.find("]]>", at);
        // For "a]]>b" the mark is found at 1 and the first piece stops at 3, giving the sections
        // "a]]" and ">b". The loop tests at its end, so an empty text still writes one empty
        // section.
        const std::size_t stop = close == std::string_view::npos ? text.size() : close + 2;
        const std::string_view piece = text.substr(at, stop - at);
        // A carriage return is written as a reference wherever it stands.
        for (char c : piece) {
            if (c == '\r')
                mOut.append("&#13;");
            else
                mOut.push_back(c);
        }
        mOut.append("]]>");
        at = stop;
    } while (at < text.size());
    mNewline = false;
    mIndent = false;
}

void SVXMLStreamWriter::CloseCurrent() {
    Open& open = mOpen.back();
    // A start tag still open means that no content was written, so the element ends in its short
    // form.
    if (open.startTagOpen) {
        mOut.append(" />");
    } else {
        if (mNewline)
            mOut.push_back('\n');
        if (mIndent)
            for (std::size_t depth = mOpen.size() - 1; depth > 0; --depth)
                mOut.append(kStreamIndent);
        mOut.append("</");
        mOut.append(open.name);
        mOut.push_back('>');
    }
    // Must come before the pop, which destroys the entry that open refers to.
    mAttributes.resize(open.firstAttribute);
    mOpen.pop_back();
    mNewline = true;
    mIndent = true;
}

void SVXMLStreamWriter::Close() {
    // Reports the failed cursor move that SetCurrentNode could not throw during stack unwinding.
    if (mLostCursor)
        ThrowWrittenAlready("move to a node that is not open");
    Finish();
}

void SVXMLStreamWriter::Finish() {
    // Makes repeated calls harmless: the string can be fetched and then written to a stream
    // without a second closing or a second final line feed.
    if (mFinished || !mStarted)
        return;
    while (!mOpen.empty())
        CloseCurrent();
    if (mNewline)
        mOut.push_back('\n');
    mFinished = true;
}

void SVXMLStreamWriter::RequireOpen(const char* what) const {
    if (!mStarted)
        throw std::runtime_error("A child can only be added to an element.");
    if (mOpen.empty())
        throw std::runtime_error(what);
}

std::string SVXMLStreamWriter::WriteToString() {
    if (!mStarted)
        return std::string(kStreamDeclaration);
    Finish();
    return mOut;
}

void SVXMLStreamWriter::WriteBuffered(SVOStream& stream) {
    Write(stream);
}

void SVXMLStreamWriter::Write(SVOStream& stream) {
    // Starts at the beginning of the stream, while Append writes from wherever the stream stands.
    stream.SetPosition(0);
    Append(stream);
}

void SVXMLStreamWriter::Append(SVOStream& stream) {
    if (!mStarted) {
        SVStreamFormatTarget(stream).WriteChars(kStreamDeclaration.data(), kStreamDeclaration.size());
        return;
    }
    Finish();
    SVStreamFormatTarget(stream).WriteChars(mOut.data(), mOut.size());
}

void SVXMLStreamWriter::AddChild(std::string_view name) {
    // Once the document element is closed the stack is empty, so a second top-level element is
    // refused here.
    RequireOpen("A document has one document element.");
    if (mFinished)
        throw std::runtime_error("A document has one document element.");
    std::string scratch;
    StartElement(StreamCheckedName(name, scratch));
}

void SVXMLStreamWriter::AddText(std::string_view text) {
    RequireOpen("Text can only be added to an element.");
    // Text that is clean already goes in without the filtered copy.
    if (SVXMLIsCleanText(text))
        WriteText(text);
    else
        WriteText(SVXMLFilterCharacters(text));
}

SVXMLStreamWriter::Attribute* SVXMLStreamWriter::FindAttribute(std::string_view name) {
    if (mOpen.empty())
        return nullptr;
    // Looks at the innermost open element alone, whose attributes are the last ones in the vector.
    // The pointer returned holds until the vector next grows or shrinks.
    for (std::size_t i = mOpen.back().firstAttribute; i < mAttributes.size(); ++i) {
        Attribute& attribute = mAttributes[i];
        // The recorded start is the space before the name, hence the 1 added.
        if (std::string_view(mOut).substr(attribute.start + 1, attribute.nameLength) == name)
            return &attribute;
    }
    return nullptr;
}

void SVXMLStreamWriter::Splice(std::size_t at, std::size_t length, std::string_view text) {
    mOut.replace(at, length, text);
    const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(length);
    // Only the current element's offsets lie at or after a change of its start tag.
    const auto shift = [at, delta](std::size_t& offset) {
        // An offset equal to the position stays. Replacing the value "5" at 20 with "120" keeps
        // valueStart at 20 and moves the end from 22 to 24.
        if (offset > at)
            offset = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + delta);
    };
    for (std::size_t i = mOpen.back().firstAttribute; i < mAttributes.size(); ++i) {
        shift(mAttributes[i].start);
        shift(mAttributes[i].valueStart);
        shift(mAttributes[i].end);
    }
    shift(mOpen.back().attributesEnd);
}

void SVXMLStreamWriter::SetAttribute(std::string_view name, std::string_view value) {
    if (mOpen.empty())
        return;
    std::string filtered;
    if (!SVXMLIsCleanText(value)) {
        filtered = SVXMLFilterCharacters(value);
        value = filtered;
    }
    Open& open = mOpen.back();
    if (Attribute* found = FindAttribute(name)) {
        std::string escaped;
        AppendEscapedValue(escaped, value);
        // The end lies just past the closing quote, so one less leaves the quote in place and
        // replaces the value alone.
        Splice(found->valueStart, found->end - 1 - found->valueStart, escaped);
        return;
    }
    std::string scratch;
    const std::string_view checked = StreamCheckedName(name, scratch);
    if (open.startTagOpen && open.attributesEnd == mOut.size()) {
        // The usual case: the attribute follows the element's name and attributes at the end.
        Attribute attribute;
        attribute.start = mOut.size();
        attribute.nameLength = checked.size();
        mOut.push_back(' ');
        mOut.append(checked);
        mOut.append("=\"");
        attribute.valueStart = mOut.size();
        AppendEscapedValue(mOut, value);
        mOut.push_back('"');
        attribute.end = mOut.size();
        open.attributesEnd = attribute.end;
        mAttributes.push_back(attribute);
        return;
    }
    // The element has content already: the attribute goes into its start tag.
    std::string text = " ";
    text.append(checked);
    text.append("=\"");
    const std::size_t valueOffset = text.size();
    AppendEscapedValue(text, value);
    text.push_back('"');
    const std::size_t at = open.attributesEnd;
    // The splice comes before the new entry is added, so the entry's final offsets are not shifted
    // again. attributesEnd equals the splice position and stays put, so it is set by hand below:
    // adding b="1" with its leading space moves it on by 6.
    Splice(at, 0, text);
    Attribute attribute;
    attribute.start = at;
    attribute.nameLength = checked.size();
    attribute.valueStart = at + valueOffset;
    attribute.end = at + text.size();
    open.attributesEnd = attribute.end;
    mAttributes.push_back(attribute);
}

void SVXMLStreamWriter::SetAttribute(std::string_view name, std::int32_t value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The error can be ignored: the longest 32-bit value, -2147483648, takes 11 of the 16
    // characters, and the longest 64-bit one takes 20 of 24 in the overload below.
    static_cast<void>(error);
    SetAttribute(name, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void SVXMLStreamWriter::SetAttribute(std::string_view name, std::int64_t value) {
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    static_cast<void>(error);
    SetAttribute(name, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void SVXMLStreamWriter::RemoveAttribute(std::string_view name) {
    Attribute* found = FindAttribute(name);
    if (!found)
        return;
    // Position and length are copied first, because erasing the entry makes found unusable. The
    // erase precedes the splice so that only surviving attributes are shifted.
    const std::size_t at = found->start;
    const std::size_t length = found->end - found->start;
    mAttributes.erase(mAttributes.begin() + (found - mAttributes.data()));
    Splice(at, length, {});
}

std::string SVXMLStreamWriter::ValueOf(const Attribute& attribute) const {
    return UnescapeStreamValue(std::string_view(mOut).substr(attribute.valueStart, attribute.end - 1 - attribute.valueStart));
}

bool SVXMLStreamWriter::HasAttribute(std::string_view name) {
    return FindAttribute(name) != nullptr;
}

std::string SVXMLStreamWriter::GetAttribute(std::string_view name, bool narrow) {
    if (!mStarted)
        throw std::runtime_error("Accessing attribute from non-existent node.");
    const Attribute* found = FindAttribute(name);
    if (!found)
        return {};
    std::string value = ValueOf(*found);
    return narrow ? SVXMLNarrowText(value) : value;
}

std::int32_t SVXMLStreamWriter::GetAttributeInt(std::string_view name) {
    if (!mStarted)
        throw std::runtime_error("Accessing attribute from non-existent node.");
    const Attribute* found = FindAttribute(name);
    // A missing attribute reads as -1 here but as 0 in GetAttributeLong.
    return found ? SVXMLReadIntOr(ValueOf(*found), -1) : -1;
}

std::int64_t SVXMLStreamWriter::GetAttributeLong(std::string_view name) {
    if (!mStarted)
        throw std::runtime_error("Accessing attribute from non-existent node.");
    const Attribute* found = FindAttribute(name);
    return found ? SVXMLReadInt64(ValueOf(*found)).value_or(0) : 0;
}

SVXMLNodeHandle SVXMLStreamWriter::MoveToParent() {
    if (mOpen.empty())
        return nullptr;
    // Leaving an element writes its end tag, so there is no way back into it. Leaving the document
    // element gives the document's handle, and a further call gives null.
    CloseCurrent();
    return GetCurrentNode();
}

bool SVXMLStreamWriter::HasParent() { return !mOpen.empty(); }

SVXMLNodeHandle SVXMLStreamWriter::GetCurrentNode() {
    if (!mStarted)
        return nullptr;
    return StreamHandleOf(mOpen.empty() ? kStreamDocumentNumber : mOpen.back().number);
}

void SVXMLStreamWriter::SetCurrentNode(SVXMLNodeHandle node) {
    const auto number = reinterpret_cast<std::uintptr_t>(node);
    if (mStarted && number == kStreamDocumentNumber) {
        // Going to the document closes every element but does not finish the output; the final
        // line feed waits for Finish.
        while (!mOpen.empty())
            CloseCurrent();
        return;
    }
    const auto open = std::find_if(mOpen.begin(), mOpen.end(), [number](const Open& o) { return o.number == number; });
    if (number == 0 || open == mOpen.end()) {
        // A destructor putting its cursor back may not throw: the failure waits for Close.
        if (std::uncaught_exceptions() > 0) {
            mLostCursor = true;
            return;
        }
        ThrowWrittenAlready("move to a node that is not open");
    }
    // Everything opened inside the target is closed and the target stays open: with three elements
    // open and the second as target, keep is 2 and one element closes.
    const std::size_t keep = static_cast<std::size_t>(open - mOpen.begin()) + 1;
    while (mOpen.size() > keep)
        CloseCurrent();
}

SVXMLNodeHandle SVXMLStreamWriter::GetRootNode() {
    // The handle is still returned after the document element has closed, but moving to it is then
    // refused like a move to any node that is not open.
    return mStarted ? StreamHandleOf(mRootNumber) : nullptr;
}

int SVXMLStreamWriter::GetNodeType() {
    if (!mStarted)
        return 0;
    return mOpen.empty() ? kDocumentNode : kElementNode;
}

std::string SVXMLStreamWriter::GetNodeName() {
    if (!mStarted)
        return {};
    return mOpen.empty() ? std::string("#document") : mOpen.back().name;
}

// The cursor stands on the document or on an element, and neither has a node value in the DOM.
std::string SVXMLStreamWriter::GetNodeValue() { return {}; }

void SVXMLStreamWriter::ImportNode(SVXML* other) {
    if (!other)
        return;
    if (other == this)
        ThrowWrittenAlready("copy one of its own nodes");
    RequireOpen("A node can only be imported into an element.");
    CopyVisitor copy(*this);
    if (!other->VisitCurrent(copy))
        ThrowWrittenAlready("copy a node of a tree it cannot walk");
    // Leaves the line feed and indent off, so whatever follows the imported node is written
    // directly after it.
    WriteText({});
}

// From here on, each operation needs content that is already written or a tree to walk, so it
// throws NotStreamable whatever its arguments.
bool SVXMLStreamWriter::RemoveChild(std::string_view) { ThrowWrittenAlready("remove a child"); }
bool SVXMLStreamWriter::Parse(const SVMemObject&) { ThrowWrittenAlready("parse"); }
bool SVXMLStreamWriter::Parse(const std::stringstream&) { ThrowWrittenAlready("parse"); }
bool SVXMLStreamWriter::ParseText(std::string_view) { ThrowWrittenAlready("parse"); }
bool SVXMLStreamWriter::MoveToChild(std::string_view) { ThrowWrittenAlready("move to a child"); }
bool SVXMLStreamWriter::MoveToFirstChild() { ThrowWrittenAlready("move to a child"); }
bool SVXMLStreamWriter::MoveToSibling(std::string_view) { ThrowWrittenAlready("move to a sibling"); }
bool SVXMLStreamWriter::MoveToNextSibling(std::string_view) { ThrowWrittenAlready("move to a sibling"); }
bool SVXMLStreamWriter::MoveToNextSibling() { ThrowWrittenAlready("move to a sibling"); }
bool SVXMLStreamWriter::HasPrecedingSiblingOfType(int) { ThrowWrittenAlready("read its siblings"); }
bool SVXMLStreamWriter::HasPrecedingSibling(std::string_view) { ThrowWrittenAlready("read its siblings"); }
std::string SVXMLStreamWriter::GetText() { ThrowWrittenAlready("read text"); }
int SVXMLStreamWriter::CountElements() { ThrowWrittenAlready("count its elements"); }
bool SVXMLStreamWriter::MoveToNext() { ThrowWrittenAlready("walk its nodes"); }
std::unique_ptr<SVXML> SVXMLStreamWriter::CloneCurrent() { ThrowWrittenAlready("copy a node"); }
