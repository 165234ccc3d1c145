#include "model/xml/SVPugiXML.h"

#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVAppendUTF8.h"
#include "core/streams/SVOStream.h"
#include "model/xml/SVStreamFormatTarget.h"
#include "model/xml/SVXMLCharacterFilter.h"
#include "model/xml/SVXMLNumbers.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The library's defaults, but attribute whitespace is kept as written (tab, line feed and
// carriage return survive) and an element whose only child is blank text keeps it. The document
// type is read as a node only to learn the entities it declares; it never stays in the tree.
constexpr unsigned kPugiParseFlags =
    (pugi::parse_default & ~pugi::parse_wconv_attribute) | pugi::parse_ws_pcdata_single | pugi::parse_doctype;
constexpr unsigned kPugiWriteFlags = pugi::format_indent | pugi::format_no_declaration;
constexpr char kPugiIndent[] = "  ";
constexpr std::string_view kPugiDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::size_t kPugiBufferReserve = 64 * 1024;

pugi::xml_node PugiNodeOf(SVXMLNodeHandle handle) {
    return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(handle));
}

SVXMLNodeHandle PugiHandleOf(const pugi::xml_node& node) {
    return reinterpret_cast<SVXMLNodeHandle>(node.internal_object());
}

// The first byte decides most comparisons (an empty name matches only an empty text).
bool PugiEquals(const char* text, std::string_view name) {
    if (name.empty())
        return text[0] == '\0';
    return text[0] == name[0] && std::strncmp(text, name.data(), name.size()) == 0 && text[name.size()] == '\0';
}

const char* PugiNodeName(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_element:
    case pugi::node_pi:
    case pugi::node_declaration:
        return node.name();
    case pugi::node_pcdata:
        return "#text";
    case pugi::node_cdata:
        return "#cdata-section";
    case pugi::node_comment:
        return "#comment";
    case pugi::node_document:
        return "#document";
    case pugi::node_doctype:
        return "#doctype";
    default:
        return "";
    }
}

bool PugiHasName(const pugi::xml_node& node, std::string_view name) {
    if (node.type() == pugi::node_element)
        return PugiEquals(node.name(), name);
    return PugiEquals(PugiNodeName(node), name);
}

int PugiNodeType(const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_element:
        return SVXML::kElementNode;
    case pugi::node_pcdata:
        return SVXML::kTextNode;
    case pugi::node_cdata:
        return SVXML::kCDataNode;
    case pugi::node_pi:
    case pugi::node_declaration:
        return SVXML::kProcessingInstructionNode;
    case pugi::node_comment:
        return SVXML::kCommentNode;
    case pugi::node_document:
        return SVXML::kDocumentNode;
    case pugi::node_doctype:
        return 10;
    default:
        return 0;
    }
}

pugi::xml_attribute PugiFindAttribute(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (PugiEquals(attribute.name(), name))
            return attribute;
    return {};
}

bool IsPugiNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsPugiNameChar(unsigned char c) {
    return IsPugiNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The room for a plain name and its terminator on the stack; longer names take the filtered road.
constexpr std::size_t kPlainNameSize = 64;

// Whether the name is ASCII name characters alone (as the format's own names are): the filter
// leaves such a name as it is, and XML accepts it.
bool IsPlainPugiName(std::string_view name) {
    if (name.empty() || !IsPugiNameStart(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || !IsPugiNameChar(byte))
            return false;
    }
    return true;
}

// A name that XML accepts (its characters filtered first, so ill-formed UTF-8 is U+FFFD); a name
// XML refuses throws, as creating such a node does.
std::string PugiCheckedName(std::string_view name) {
    if (IsPlainPugiName(name))
        return std::string(name);
    std::string clean = SVXMLSanitizeText(name);
    bool valid = !clean.empty() && IsPugiNameStart(static_cast<unsigned char>(clean[0]));
    for (std::size_t i = 1; valid && i < clean.size(); ++i)
        valid = IsPugiNameChar(static_cast<unsigned char>(clean[i]));
    if (!valid)
        throw std::invalid_argument("Invalid XML name \"" + clean + "\".");
    return clean;
}

// The library writes a carriage return in text as the byte itself, which any parse turns into a
// line feed. Every other carriage return of the output is already a reference (attribute values)
// or gone (the parse keeps no comment or instruction), so each raw one is text and is written as
// a reference too: a carriage return in a text node reads back as written.
template <class Sink>
void PugiWriteEscapingReturns(const void* data, std::size_t size, Sink&& sink) {
    constexpr std::string_view kReturnReference = "&#13;";
    const auto* next = static_cast<const char*>(data);
    const char* end = next + size;
    while (next < end) {
        const auto* ret = static_cast<const char*>(std::memchr(next, '\r', static_cast<std::size_t>(end - next)));
        const char* stop = ret ? ret : end;
        if (stop > next)
            sink(next, static_cast<std::size_t>(stop - next));
        if (!ret)
            break;
        sink(kReturnReference.data(), kReturnReference.size());
        next = ret + 1;
    }
}

class PugiStringWriter : public pugi::xml_writer {
public:
    explicit PugiStringWriter(std::string& out) : mOut(out) {}
    void write(const void* data, std::size_t size) override {
        PugiWriteEscapingReturns(data, size, [this](const char* bytes, std::size_t count) { mOut.append(bytes, count); });
    }

private:
    std::string& mOut;
};

class PugiStreamWriter : public pugi::xml_writer {
public:
    explicit PugiStreamWriter(SVStreamFormatTarget& target) : mTarget(target) {}
    void write(const void* data, std::size_t size) override {
        PugiWriteEscapingReturns(data, size,
                                 [this](const char* bytes, std::size_t count) { mTarget.WriteChars(bytes, count); });
    }

private:
    SVStreamFormatTarget& mTarget;
};

// The character a numeric reference starting at `at` ("&#") stands for, in the parser's own
// arithmetic (32 bits, wrapping; "x" alone starts a hexadecimal one), and where it ends (after
// its ";"). No value when the parser keeps the text as written.
struct PugiNumericReference {
    std::uint32_t code = 0;
    std::size_t end = 0;
};

std::optional<PugiNumericReference> PugiReadNumericReference(std::string_view text, std::size_t at) {
    std::size_t next = at + 2;
    const bool hex = next < text.size() && text[next] == 'x';
    if (hex)
        ++next;
    const std::size_t digits = next;
    std::uint32_t code = 0;
    for (; next < text.size() && text[next] != ';'; ++next) {
        const auto c = static_cast<unsigned char>(text[next]);
        if (c >= '0' && c <= '9')
            code = (hex ? 16u : 10u) * code + (c - '0');
        else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            code = 16u * code + ((c | 0x20) - 'a' + 10);
        else
            return std::nullopt;
    }
    if (next == digits || next == text.size())
        return std::nullopt;
    return PugiNumericReference{code, next + 1};
}

// Whether the bytes hold a reference to the character 0 anywhere. The parser decodes it into a
// NUL byte inside the value, where every later look at the value would end it.
bool PugiHasNulReference(std::string_view text) {
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        const std::optional<PugiNumericReference> reference = PugiReadNumericReference(text, at);
        if (reference && reference->code == 0)
            return true;
    }
    return false;
}

// The value with its references decoded as the parser decodes them (the five predefined
// entities and numeric references; anything else stays as written), except that a reference to
// the character 0 is dropped: the decoding of a parse made without it, for bytes that hold one.
std::string PugiDecodeReferences(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"apos;", '\''}, {"quot;", '"'}};
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', at)) {
        out.append(text.substr(at, amp - at));
        at = amp + 1;
        if (at < text.size() && text[at] == '#') {
            if (const std::optional<PugiNumericReference> reference = PugiReadNumericReference(text, amp)) {
                // Written as the parser writes it, whatever the value: the filter cleans it after.
                if (reference->code != 0)
                    sv::AppendUTF8(out, static_cast<char32_t>(reference->code));
                at = reference->end;
                continue;
            }
        } else {
            const std::string_view rest = text.substr(at);
            const auto* entity = std::find_if(std::begin(kPredefined), std::end(kPredefined),
                                              [rest](const auto& entry) { return rest.starts_with(entry.first); });
            if (entity != std::end(kPredefined)) {
                out.push_back(entity->second);
                at += entity->first.size();
                continue;
            }
        }
        out.push_back('&');
    }
    out.append(text.substr(at));
    return out;
}

// How a parse reads the bytes: clean ones need no cleaning pass; bytes holding a reference to
// the character 0 are parsed with their references as written, which the cleaning pass decodes.
struct PugiParsePlan {
    bool clean = true;
    bool decodeReferences = false;
};

// Clean bytes are well-formed UTF-8 and hold no character reference (the entity references XML
// predefines give ASCII), so the parse cannot bring in a character the filter would change.
PugiParsePlan PugiPlanParse(const void* bytes, std::size_t size) {
    const std::string_view text(static_cast<const char*>(bytes), size);
    PugiParsePlan plan;
    if (text.find("&#") != std::string_view::npos) {
        plan.clean = false;
        plan.decodeReferences = PugiHasNulReference(text);
    } else {
        plan.clean = SVXMLIsCleanText(text);
    }
    return plan;
}

// Refuses a node nested deeper than the limit and, unless the bytes were clean already, cleans
// every name and value it passes (decoding the references of values first when the parse left
// them as written); the library's own walk visits each node once, in document order, with its
// depth (0 for the document's children).
class PugiParsedTreeCheck : public pugi::xml_tree_walker {
public:
    explicit PugiParsedTreeCheck(const PugiParsePlan& plan) : mPlan(plan) {}

    bool for_each(pugi::xml_node& node) override {
        if (depth() > SVPugiXML::kMaxDepth)
            return false;
        if (mPlan.clean)
            return true;
        if (node.type() == pugi::node_element) {
            if (CleanName(node.name()))
                node.set_name(mScratch.c_str());
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
                if (CleanName(attribute.name()))
                    attribute.set_name(mScratch.c_str());
                if (CleanValue(attribute.value(), true))
                    attribute.set_value(mScratch.data(), mScratch.size());
            }
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            if (CleanValue(node.value(), node.type() == pugi::node_pcdata))
                node.set_value(mScratch.data(), mScratch.size());
        }
        return true;
    }

private:
    // True, with the clean text in the scratch, when the text must change. Names hold no
    // reference and, like the values of a parse that decoded its references, no NUL.
    bool CleanName(const char* name) { return Clean(std::string_view(name)); }
    bool CleanValue(const char* value, bool references) {
        if (!mPlan.decodeReferences || !references)
            return Clean(std::string_view(value));
        const std::string_view raw(value);
        if (raw.find('&') == std::string_view::npos)
            return Clean(raw);
        const std::string decoded = PugiDecodeReferences(raw);
        if (!Clean(decoded))
            mScratch = decoded;
        return true;
    }
    bool Clean(std::string_view text) {
        if (SVXMLIsCleanText(text))
            return false;
        mScratch = SVXMLFilterCharacters(text);
        return true;
    }

    PugiParsePlan mPlan;
    std::string mScratch;
};

// Refuses more than one document element and elements nested deeper than the limit and, unless
// the bytes were clean already, cleans every name and value on the way.
bool PugiCheckParsedTree(pugi::xml_document& document, const PugiParsePlan& plan) {
    int elements = 0;
    for (pugi::xml_node top = document.first_child(); top; top = top.next_sibling())
        if (top.type() == pugi::node_element)
            ++elements;
    if (elements != 1)
        return false;
    PugiParsedTreeCheck check(plan);
    return document.traverse(check);
}

// The general entities a document type declares ("<!ENTITY name ...>"; parameter entities, "%",
// are never referenced from the document's content).
std::vector<std::string> PugiDeclaredEntities(std::string_view doctype) {
    constexpr std::string_view kDeclaration = "<!ENTITY";
    std::vector<std::string> names;
    for (std::size_t at = doctype.find(kDeclaration); at != std::string_view::npos;
         at = doctype.find(kDeclaration, at)) {
        at += kDeclaration.size();
        while (at < doctype.size() && (doctype[at] == ' ' || doctype[at] == '\t' || doctype[at] == '\n' ||
                                       doctype[at] == '\r'))
            ++at;
        const std::size_t start = at;
        while (at < doctype.size() && IsPugiNameChar(static_cast<unsigned char>(doctype[at])))
            ++at;
        if (at > start)
            names.emplace_back(doctype.substr(start, at - start));
    }
    // Sorted, so that a document with many declarations and many references stays cheap.
    std::sort(names.begin(), names.end());
    return names;
}

// The text without its references to the given entities (sorted names). The parser expands no
// entity a document declares and reads nothing they name, so such a reference reads as empty.
bool PugiDropEntityReferences(std::string_view text, const std::vector<std::string>& names, std::string& out) {
    if (text.find('&') == std::string_view::npos)
        return false;
    out.clear();
    bool dropped = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t amp = text.find('&', at);
        if (amp == std::string_view::npos)
            break;
        out.append(text.substr(at, amp - at));
        // The name runs over name characters only, so that each byte is looked at once.
        std::size_t semicolon = amp + 1;
        while (semicolon < text.size() && IsPugiNameChar(static_cast<unsigned char>(text[semicolon])))
            ++semicolon;
        const std::string_view name = text.substr(amp + 1, semicolon - amp - 1);
        if (semicolon < text.size() && text[semicolon] == ';' && !name.empty() &&
            std::binary_search(names.begin(), names.end(), name)) {
            dropped = true;
            at = semicolon + 1;
        } else {
            out.push_back('&');
            at = amp + 1;
        }
    }
    if (at < text.size())
        out.append(text.substr(at));
    return dropped;
}

// Takes the document type out of a parsed tree (a tree never keeps one) and empties the
// references to the entities it declares, in every text and attribute value.
void PugiRemoveDocumentType(pugi::xml_document& document) {
    pugi::xml_node doctype = document.find_child([](const pugi::xml_node& child) {
        return child.type() == pugi::node_doctype;
    });
    if (!doctype)
        return;
    const std::vector<std::string> names = PugiDeclaredEntities(doctype.value());
    document.remove_child(doctype);
    if (names.empty())
        return;
    std::string scratch;
    pugi::xml_node node = document.document_element();
    const pugi::xml_node top = document;
    while (node) {
        if (node.type() == pugi::node_element) {
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
                if (PugiDropEntityReferences(attribute.value(), names, scratch))
                    attribute.set_value(scratch.data(), scratch.size());
        } else if (node.type() == pugi::node_pcdata && PugiDropEntityReferences(node.value(), names, scratch)) {
            node.set_value(scratch.data(), scratch.size());
        }
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node && node != top && !node.next_sibling())
            node = node.parent();
        if (!node || node == top)
            break;
        node = node.next_sibling();
    }
}

// About the bytes the tree is written as (indented markup, names, values and text), a little
// over rather than under, so that the text is written into one buffer instead of one grown and
// copied again and again.
std::size_t PugiEstimatedSize(const pugi::xml_document& document) {
    std::size_t size = kPugiDeclaration.size();
    std::size_t depth = 0;
    pugi::xml_node node = document.first_child();
    const pugi::xml_node top = document;
    while (node) {
        if (node.type() == pugi::node_element) {
            const std::size_t name = std::strlen(node.name());
            size += 2 * depth + 2 * name + 6;
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
                size += std::strlen(attribute.name()) + std::strlen(attribute.value()) + 4;
        } else {
            size += std::strlen(node.value()) + 2 * depth + 2;
        }
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        while (node && node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (!node || node == top)
            break;
        node = node.next_sibling();
    }
    return size + size / 8 + 4096;
}

} // namespace

struct SVPugiXML::Tree {
    std::unique_ptr<pugi::xml_document> document;
    pugi::xml_node current;

    pugi::xml_node RequireParentForChild() const {
        if (!current || (current.type() != pugi::node_element && current.type() != pugi::node_document))
            throw std::runtime_error("A child can only be added to an element.");
        return current;
    }

    void Save(pugi::xml_writer& writer) const {
        writer.write(kPugiDeclaration.data(), kPugiDeclaration.size());
        if (document)
            document->save(writer, kPugiIndent, kPugiWriteFlags, pugi::encoding_utf8);
    }
};

SVPugiXML::SVPugiXML() : mTree(std::make_unique<Tree>()) {}

SVPugiXML::~SVPugiXML() = default;

void SVPugiXML::NewDocument(std::string_view rootName) {
    const std::string name = PugiCheckedName(rootName);
    auto document = std::make_unique<pugi::xml_document>();
    pugi::xml_node root = document->append_child(name.c_str());
    if (!root)
        throw std::bad_alloc();
    mTree->document = std::move(document);
    mTree->current = root;
}

void SVPugiXML::WriteBuffered(SVOStream& stream) {
    std::string buffer;
    buffer.reserve(mTree->document ? PugiEstimatedSize(*mTree->document) : kPugiBufferReserve);
    PugiStringWriter writer(buffer);
    mTree->Save(writer);
    stream.SetPosition(0);
    SVStreamFormatTarget(stream).WriteChars(buffer.data(), buffer.size());
}

std::string SVPugiXML::WriteToString() {
    std::string buffer;
    buffer.reserve(mTree->document ? PugiEstimatedSize(*mTree->document) : kPugiBufferReserve);
    PugiStringWriter writer(buffer);
    mTree->Save(writer);
    return buffer;
}

void SVPugiXML::Write(SVOStream& stream) {
    stream.SetPosition(0);
    Append(stream);
}

void SVPugiXML::Append(SVOStream& stream) {
    SVStreamFormatTarget target(stream);
    PugiStreamWriter writer(target);
    mTree->Save(writer);
}

void SVPugiXML::AddChild(std::string_view name) {
    pugi::xml_node parent = mTree->RequireParentForChild();
    if (parent.type() == pugi::node_document && parent.find_child([](const pugi::xml_node& child) {
            return child.type() == pugi::node_element;
        }))
        throw std::runtime_error("A document has one document element.");
    pugi::xml_node child = parent.append_child(PugiCheckedName(name).c_str());
    if (!child)
        throw std::bad_alloc();
    mTree->current = child;
}

void SVPugiXML::AddText(std::string_view text) {
    pugi::xml_node parent = mTree->RequireParentForChild();
    if (parent.type() != pugi::node_element)
        throw std::runtime_error("Text can only be added to an element.");
    pugi::xml_node node = parent.append_child(pugi::node_pcdata);
    if (!node)
        throw std::bad_alloc();
    if (SVXMLIsCleanText(text)) {
        node.set_value(text.data(), text.size());
    } else {
        const std::string clean = SVXMLFilterCharacters(text);
        node.set_value(clean.data(), clean.size());
    }
}

void SVPugiXML::SetAttribute(std::string_view name, std::string_view value) {
    pugi::xml_node node = mTree->current;
    if (!node || node.type() != pugi::node_element)
        return;
    pugi::xml_attribute attribute;
    // A plain name (as the format's own are) is looked up and added as it comes, through a
    // terminated copy on the stack.
    char plain[kPlainNameSize];
    if (name.size() < sizeof plain && IsPlainPugiName(name)) {
        std::memcpy(plain, name.data(), name.size());
        plain[name.size()] = '\0';
        attribute = node.attribute(plain);
        if (!attribute)
            attribute = node.append_attribute(plain);
    } else {
        attribute = PugiFindAttribute(node, name);
        if (!attribute)
            attribute = node.append_attribute(PugiCheckedName(name).c_str());
    }
    if (SVXMLIsCleanText(value)) {
        attribute.set_value(value.data(), value.size());
    } else {
        const std::string clean = SVXMLFilterCharacters(value);
        attribute.set_value(clean.data(), clean.size());
    }
}

void SVPugiXML::SetAttribute(std::string_view name, std::int32_t value) {
    SetAttribute(name, std::string_view(SVXMLFormatInt(value)));
}

void SVPugiXML::SetAttribute(std::string_view name, std::int64_t value) {
    SetAttribute(name, std::string_view(SVXMLFormatInt(value)));
}

SVXMLNodeHandle SVPugiXML::MoveToParent() {
    pugi::xml_node parent = mTree->current.parent();
    if (!parent)
        return nullptr;
    mTree->current = parent;
    return PugiHandleOf(parent);
}

bool SVPugiXML::HasParent() { return static_cast<bool>(mTree->current.parent()); }

SVXMLNodeHandle SVPugiXML::GetCurrentNode() { return PugiHandleOf(mTree->current); }

void SVPugiXML::SetCurrentNode(SVXMLNodeHandle node) { mTree->current = PugiNodeOf(node); }

void SVPugiXML::RemoveAttribute(std::string_view name) {
    pugi::xml_node node = mTree->current;
    if (node.type() != pugi::node_element)
        return;
    if (pugi::xml_attribute attribute = PugiFindAttribute(node, name))
        node.remove_attribute(attribute);
}

bool SVPugiXML::RemoveChild(std::string_view name) {
    for (pugi::xml_node child = mTree->current.first_child(); child; child = child.next_sibling())
        if (PugiHasName(child, name))
            return mTree->current.remove_child(child);
    return false;
}

bool SVPugiXML::ParseBytes(const void* bytes, std::size_t size) {
    mParseError.clear();
    if (size > kMaxDocumentBytes) {
        mParseError = "larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        return false;
    }
    auto document = std::make_unique<pugi::xml_document>();
    const PugiParsePlan plan = PugiPlanParse(bytes, size);
    const unsigned flags = plan.decodeReferences ? kPugiParseFlags & ~pugi::parse_escapes : kPugiParseFlags;
    const pugi::xml_parse_result result = document->load_buffer(bytes, size, flags, pugi::encoding_auto);
    if (!result) {
        mParseError = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return false;
    }
    if (!PugiCheckParsedTree(*document, plan)) {
        mParseError = "no single document element, or nested too deeply";
        return false;
    }
    PugiRemoveDocumentType(*document);
    mTree->document = std::move(document);
    mTree->current = mTree->document->document_element();
    return true;
}

bool SVPugiXML::Parse(const SVMemObject& block) {
    return ParseBytes(block.GetData(), static_cast<std::size_t>(block.GetSize()));
}

bool SVPugiXML::ParseText(std::string_view text) {
    return ParseBytes(text.data(), text.size());
}

bool SVPugiXML::Parse(const std::stringstream& stream) {
    const std::string_view text = stream.view();
    return ParseBytes(text.data(), text.size());
}

bool SVPugiXML::MoveToChild(std::string_view name) {
    for (pugi::xml_node child = mTree->current.first_child(); child; child = child.next_sibling()) {
        if (PugiHasName(child, name)) {
            mTree->current = child;
            return true;
        }
    }
    return false;
}

bool SVPugiXML::MoveToFirstChild() {
    pugi::xml_node child = mTree->current.first_child();
    if (!child)
        return false;
    mTree->current = child;
    return true;
}

bool SVPugiXML::MoveToSibling(std::string_view name) {
    if (!mTree->current)
        return false;
    if (PugiHasName(mTree->current, name))
        return true;
    if (MoveToNextSibling(name))
        return true;
    for (pugi::xml_node sibling = mTree->current.previous_sibling(); sibling; sibling = sibling.previous_sibling()) {
        if (PugiHasName(sibling, name)) {
            mTree->current = sibling;
            return true;
        }
    }
    return false;
}

bool SVPugiXML::MoveToNextSibling(std::string_view name) {
    for (pugi::xml_node sibling = mTree->current.next_sibling(); sibling; sibling = sibling.next_sibling()) {
        if (PugiHasName(sibling, name)) {
            mTree->current = sibling;
            return true;
        }
    }
    return false;
}

bool SVPugiXML::MoveToNextSibling() {
    pugi::xml_node sibling = mTree->current.next_sibling();
    if (!sibling)
        return false;
    mTree->current = sibling;
    return true;
}

bool SVPugiXML::HasAttribute(std::string_view name) {
    return mTree->current.type() == pugi::node_element && PugiFindAttribute(mTree->current, name);
}

bool SVPugiXML::HasPrecedingSiblingOfType(int nodeType) {
    for (pugi::xml_node sibling = mTree->current.previous_sibling(); sibling; sibling = sibling.previous_sibling())
        if (PugiNodeType(sibling) == nodeType)
            return true;
    return false;
}

bool SVPugiXML::HasPrecedingSibling(std::string_view name) {
    for (pugi::xml_node sibling = mTree->current.previous_sibling(); sibling; sibling = sibling.previous_sibling())
        if (PugiHasName(sibling, name))
            return true;
    return false;
}

std::string SVPugiXML::GetText() {
    std::string text;
    for (pugi::xml_node child = mTree->current.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

bool SVPugiXML::GetTextView(std::string_view& out) {
    out = {};
    bool found = false;
    for (pugi::xml_node child = mTree->current.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata)
            continue;
        if (found) {
            out = {};
            return false;
        }
        out = child.value();
        found = true;
    }
    return true;
}

std::string SVPugiXML::GetNodeValue() {
    if (mTree->current.type() == pugi::node_element || mTree->current.type() == pugi::node_document)
        return {};
    return mTree->current.value();
}

std::string SVPugiXML::GetAttribute(std::string_view name, bool narrow) {
    if (!mTree->current)
        throw std::runtime_error("Accessing attribute from non-existent node.");
    if (mTree->current.type() != pugi::node_element)
        return {};
    const pugi::xml_attribute attribute = PugiFindAttribute(mTree->current, name);
    if (!attribute)
        return {};
    if (narrow)
        return SVXMLNarrowText(attribute.value());
    return attribute.value();
}

bool SVPugiXML::ListAttributes(SVXMLAttribute* out, std::size_t capacity, std::size_t& count) {
    if (!mTree->current)
        throw std::runtime_error("Accessing attribute from non-existent node.");
    count = 0;
    if (mTree->current.type() != pugi::node_element)
        return true;
    for (pugi::xml_attribute attribute = mTree->current.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        if (count < capacity)
            out[count] = SVXMLAttribute{attribute.name(), attribute.value()};
        ++count;
    }
    return true;
}

std::int32_t SVPugiXML::GetAttributeInt(std::string_view name) {
    if (!mTree->current)
        throw std::runtime_error("Accessing attribute from non-existent node.");
    const pugi::xml_attribute attribute = PugiFindAttribute(mTree->current, name);
    return attribute ? SVXMLReadIntOr(attribute.value(), -1) : -1;
}

std::int64_t SVPugiXML::GetAttributeLong(std::string_view name) {
    if (!mTree->current)
        throw std::runtime_error("Accessing attribute from non-existent node.");
    const pugi::xml_attribute attribute = PugiFindAttribute(mTree->current, name);
    return attribute ? SVXMLReadInt64(attribute.value()).value_or(0) : 0;
}

int SVPugiXML::CountElements() {
    if (!mTree->document)
        return 0;
    int count = 0;
    pugi::xml_node node = mTree->document->first_child();
    const pugi::xml_node top = *mTree->document;
    while (node) {
        if (node.type() == pugi::node_element)
            ++count;
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node == top)
                return count;
        }
        if (node)
            node = node.next_sibling();
    }
    return count;
}

bool SVPugiXML::MoveToNext() {
    pugi::xml_node& current = mTree->current;
    if (pugi::xml_node child = current.first_child()) {
        current = child;
        return true;
    }
    if (pugi::xml_node sibling = current.next_sibling()) {
        current = sibling;
        return true;
    }
    pugi::xml_node parent = current.parent();
    if (!parent)
        return false;
    current = parent;
    if (pugi::xml_node sibling = parent.next_sibling()) {
        current = sibling;
        return true;
    }
    return false;
}

SVXMLNodeHandle SVPugiXML::GetRootNode() {
    if (!mTree->document)
        return nullptr;
    return PugiHandleOf(mTree->document->document_element());
}

std::unique_ptr<SVXML> SVPugiXML::CloneCurrent() {
    auto clone = std::make_unique<SVPugiXML>();
    clone->NewDocument("root");
    clone->ImportNode(this);
    return clone;
}

void SVPugiXML::ImportNode(SVXML* other) {
    auto* source = dynamic_cast<SVPugiXML*>(other);
    if (!source || !source->mTree->current)
        return;
    pugi::xml_node parent = mTree->RequireParentForChild();
    // The document node holds one element and no text: imports go under an element.
    if (parent.type() != pugi::node_element)
        throw std::runtime_error("A node can only be imported into an element.");
    const pugi::xml_node original = source->mTree->current;
    // A tree that imports a node of its own copies it aside first, so that the copy cannot
    // grow while it is made.
    pugi::xml_document aside;
    pugi::xml_node from = original;
    if (source == this) {
        if (original.type() == pugi::node_document) {
            for (pugi::xml_node child = original.first_child(); child; child = child.next_sibling())
                aside.append_copy(child);
        } else {
            aside.append_copy(original);
        }
        from = aside;
    }
    parent.append_child(pugi::node_pcdata);
    if (from.type() == pugi::node_document) {
        for (pugi::xml_node child = from.first_child(); child; child = child.next_sibling())
            if (!parent.append_copy(child))
                throw std::runtime_error("The node cannot be imported here.");
    } else if (!parent.append_copy(from)) {
        throw std::runtime_error("The node cannot be imported here.");
    }
    parent.append_child(pugi::node_pcdata);
}

int SVPugiXML::GetNodeType() { return PugiNodeType(mTree->current); }

std::string SVPugiXML::GetNodeName() { return PugiNodeName(mTree->current); }

bool SVPugiXML::GetElementNameView(std::string_view& out) {
    out = mTree->current.type() == pugi::node_element ? std::string_view(mTree->current.name()) : std::string_view();
    return true;
}

bool SVPugiXML::VisitCurrent(Visitor& visitor) {
    const pugi::xml_node top = mTree->current;
    if (!top)
        return false;
    visitor.Begin();
    const auto enter = [&visitor](const pugi::xml_node& node) {
        switch (node.type()) {
        case pugi::node_element:
            visitor.StartElement(node.name());
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                 attribute = attribute.next_attribute())
                visitor.Attribute(attribute.name(), attribute.value());
            return true;
        case pugi::node_pcdata:
            visitor.Text(node.value());
            return false;
        case pugi::node_cdata:
            visitor.CData(node.value());
            return false;
        default:
            return false;
        }
    };
    // Without recursion: down to the first child, else along to the next sibling, else up.
    pugi::xml_node node = top.type() == pugi::node_document ? top.first_child() : top;
    const pugi::xml_node stop = top.type() == pugi::node_document ? top : top.parent();
    while (node) {
        if (enter(node) && node.first_child()) {
            node = node.first_child();
            continue;
        }
        for (;;) {
            if (node.type() == pugi::node_element)
                visitor.EndElement();
            if (node == top)
                return true;
            if (pugi::xml_node next = node.next_sibling()) {
                node = next;
                break;
            }
            node = node.parent();
            if (!node || node == stop)
                return true;
        }
    }
    return true;
}
