#include "core/services/net/SVJson.h"

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <charconv>
#include <limits>
#include <ostream>
#include <regex>
#include <string_view>
#include <utility>

namespace {

using rapidjson::SizeType;

// Hands the reader's events to a document and refuses nesting deeper than the cap; the reader
// itself runs iteratively, so no text can exhaust the stack.
class DepthLimitedHandler {
public:
    explicit DepthLimitedHandler(rapidjson::Document& document) : mDocument(document) {}

    bool Null() { return mDocument.Null(); }
    bool Bool(bool b) { return mDocument.Bool(b); }
    bool Int(int i) { return mDocument.Int(i); }
    bool Uint(unsigned u) { return mDocument.Uint(u); }
    bool Int64(std::int64_t i) { return mDocument.Int64(i); }
    bool Uint64(std::uint64_t u) { return mDocument.Uint64(u); }
    bool Double(double d) { return mDocument.Double(d); }
    bool RawNumber(const char* text, SizeType length, bool copy) { return mDocument.RawNumber(text, length, copy); }
    bool String(const char* text, SizeType length, bool copy) { return mDocument.String(text, length, copy); }
    bool Key(const char* text, SizeType length, bool copy) { return mDocument.Key(text, length, copy); }
    bool StartObject() { return Enter() && mDocument.StartObject(); }
    bool EndObject(SizeType count) {
        --mDepth;
        return mDocument.EndObject(count);
    }
    bool StartArray() { return Enter() && mDocument.StartArray(); }
    bool EndArray(SizeType count) {
        --mDepth;
        return mDocument.EndArray(count);
    }

private:
    bool Enter() { return ++mDepth <= SVJson::kMaxDepth; }

    rapidjson::Document& mDocument;
    unsigned mDepth = 0;
};

// Parses into a fresh document; false (and a null root) when the text does not parse.
bool ParseInto(rapidjson::Document& document, const std::string& text) {
    document.SetNull();
    // A raw NUL byte is never valid JSON; the reader would take it for the end of the text.
    if (text.find('\0') != std::string::npos)
        return false;
    bool parsed = false;
    auto generator = [&](rapidjson::Document& handlerDocument) {
        DepthLimitedHandler handler(handlerDocument);
        rapidjson::Reader reader;
        rapidjson::StringStream stream(text.c_str());
        parsed = !reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler).IsError();
        return parsed;
    };
    document.Populate(generator);
    if (!parsed)
        document.SetNull();
    return parsed;
}

std::string_view NameOf(const rapidjson::Value& name) {
    return std::string_view(name.GetString(), name.GetStringLength());
}

SVJson::Member ToMember(std::string name, const rapidjson::Value& value) {
    if (value.IsString())
        return SVJson::Member(std::move(name), SVJson::kString, std::string(value.GetString()));
    if (value.IsInt())
        return SVJson::Member(std::move(name), SVJson::kInt, value.GetInt());
    if (value.IsBool())
        return SVJson::Member(std::move(name), SVJson::kBool, value.GetBool());
    if (value.IsArray())
        return SVJson::Member(std::move(name), SVJson::kArray, SVJson::ToString(value));
    if (value.IsObject())
        return SVJson::Member(std::move(name), SVJson::kObject, SVJson::ToString(value));
    return SVJson::Member(std::move(name), SVJson::kNone, std::string());
}

const rapidjson::Value* FindTopLevel(const rapidjson::Value& root, std::string_view name) {
    if (!root.IsObject())
        return nullptr;
    for (auto it = root.MemberBegin(); it != root.MemberEnd(); ++it)
        if (NameOf(it->name) == name)
            return &it->value;
    return nullptr;
}

rapidjson::Value* FindTopLevel(rapidjson::Value& root, std::string_view name) {
    return const_cast<rapidjson::Value*>(FindTopLevel(static_cast<const rapidjson::Value&>(root), name));
}

// Depth first in document order: a member's name before its value, its value before the next
// member.
const rapidjson::Value* Search(const rapidjson::Value& value, std::string_view name, unsigned depth) {
    if (depth >= SVJson::kMaxDepth)
        return nullptr;
    if (value.IsObject()) {
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
            if (NameOf(it->name) == name)
                return &it->value;
            if (const rapidjson::Value* found = Search(it->value, name, depth + 1))
                return found;
        }
    } else if (value.IsArray()) {
        for (const rapidjson::Value& element : value.GetArray())
            if (const rapidjson::Value* found = Search(element, name, depth + 1))
                return found;
    }
    return nullptr;
}

// A base-10 index: leading blanks and a sign allowed, the whole token used; "[n]" as well.
bool ToIndex(std::string_view token, SizeType size, SizeType& index) {
    if (token.size() >= 2 && token.front() == '[' && token.back() == ']')
        token = token.substr(1, token.size() - 2);
    std::size_t start = 0;
    while (start < token.size() && std::isspace(static_cast<unsigned char>(token[start])))
        ++start;
    token.remove_prefix(start);
    if (!token.empty() && token.front() == '+')
        token.remove_prefix(1);
    long long number = 0;
    const char* end = token.data() + token.size();
    auto [stop, error] = std::from_chars(token.data(), end, number);
    if (token.empty() || error != std::errc() || stop != end || number < 0 || number >= size)
        return false;
    index = static_cast<SizeType>(number);
    return true;
}

class PathWalker {
public:
    PathWalker(std::vector<std::string> tokens, const SVJson::Callback& callback)
        : mTokens(std::move(tokens)), mCallback(callback) {}

    bool Walk(const rapidjson::Value& value, std::size_t index, unsigned depth) {
        if (index == mTokens.size())
            return mCallback(ToMember(index > 0 ? mTokens[index - 1] : std::string(), value));
        if (depth >= SVJson::kMaxDepth)
            return true;
        const std::string& token = mTokens[index];
        if (token == "*") {
            if (value.IsArray()) {
                for (const rapidjson::Value& element : value.GetArray())
                    if (!Walk(element, index + 1, depth + 1))
                        return false;
            } else if (value.IsObject()) {
                for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
                    mTokens[index].assign(it->name.GetString(), it->name.GetStringLength());
                    const bool goOn = Walk(it->value, index + 1, depth + 1);
                    mTokens[index] = "*";
                    if (!goOn)
                        return false;
                }
            }
            return true;
        }
        if (value.IsObject()) {
            if (const rapidjson::Value* member = FindTopLevel(value, token))
                return Walk(*member, index + 1, depth + 1);
            return true;
        }
        SizeType element = 0;
        if (value.IsArray() && ToIndex(token, value.Size(), element))
            return Walk(value[element], index + 1, depth + 1);
        return true;
    }

private:
    std::vector<std::string> mTokens;
    const SVJson::Callback& mCallback;
};

std::vector<std::string> SplitPath(const std::string& path) {
    static const std::regex tokenPattern(R"(([^.\[\]]+)|(\[\d+\])|\*)", std::regex::ECMAScript);
    std::vector<std::string> tokens;
    for (auto it = std::sregex_iterator(path.begin(), path.end(), tokenPattern); it != std::sregex_iterator(); ++it)
        tokens.push_back(it->str());
    return tokens;
}

} // namespace

SVJson::Member::Member(std::string name, Kind kind, Value value)
    : mKind(kind), mName(std::move(name)), mValue(std::move(value)) {}

SVJson::SVJson() : mDocument(std::make_unique<rapidjson::Document>()) { mDocument->SetObject(); }

SVJson::SVJson(const std::string& text) : mDocument(std::make_unique<rapidjson::Document>()) { Parse(text); }

SVJson::~SVJson() = default;
SVJson::SVJson(SVJson&&) noexcept = default;
SVJson& SVJson::operator=(SVJson&&) noexcept = default;

void SVJson::Parse(const std::string& text) {
    // A fresh document each time: the pool of the old one is freed with it.
    auto document = std::make_unique<rapidjson::Document>();
    mParseError = !ParseInto(*document, text);
    mDocument = std::move(document);
    mCursor = 0;
}

bool SVJson::HasValue() const { return !mDocument->IsNull(); }

const rapidjson::Value& SVJson::GetRoot() const { return *mDocument; }

std::string SVJson::ToString() const { return ToString(*mDocument); }

std::string SVJson::ToString(const rapidjson::Value& value) {
    if (value.IsNull())
        return std::string();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

void SVJson::Print(std::ostream& out) const {
    out << "+++++++\n" << ToString() << "\n=======\n";
    out.flush();
}

void SVJson::PrintText(const std::string& text, std::ostream& out) { SVJson(text).Print(out); }

bool SVJson::HasMember(const std::string& name) const { return FindTopLevel(*mDocument, name) != nullptr; }

SVJson::Member SVJson::GetMember(const std::string& name) const {
    if (const rapidjson::Value* value = Search(*mDocument, name, 0))
        return ToMember(name, *value);
    return Member();
}

SVJson::Member SVJson::FindMember(const std::string& text, bool exact) const {
    if (!mDocument->IsObject())
        return Member();
    for (const auto& member : std::as_const(*mDocument).GetObject()) {
        const std::string_view name = NameOf(member.name);
        if (exact ? name == text : name.find(text) != std::string_view::npos)
            return ToMember(std::string(name), member.value);
    }
    return Member();
}

SVJson::Members SVJson::GetMembers(const std::vector<std::string>& names) const {
    Members result;
    for (const std::string& name : names) {
        if (!HasMember(name)) {
            result.missing.push_back(name);
            continue;
        }
        Member member = GetMember(name);
        const Value& value = member.GetValue();
        switch (member.GetKind()) {
        case kInt: result.values[name] = std::get<int>(value); break;
        case kInt64: result.values[name] = std::get<std::int64_t>(value); break;
        case kUInt64: result.values[name] = std::get<std::uint64_t>(value); break;
        case kString: result.values[name] = std::get<std::string>(value); break;
        case kBool: result.values[name] = std::get<bool>(value); break;
        case kNone: result.unconvertible.push_back(name); break;
        default: result.values[name] = std::move(member); break;
        }
    }
    return result;
}

std::vector<std::string> SVJson::GetMemberNames() const {
    std::vector<std::string> names;
    if (mDocument->IsObject())
        for (const auto& member : std::as_const(*mDocument).GetObject())
            names.emplace_back(NameOf(member.name));
    return names;
}

bool SVJson::ForEach(const std::string& path, const Callback& callback) const {
    if (mDocument->IsNull())
        return false;
    PathWalker walker(SplitPath(path), callback);
    return walker.Walk(*mDocument, 0, 0);
}

bool SVJson::IsArray() const { return !mParseError && mDocument->IsArray(); }

bool SVJson::HasNext() const { return mDocument->IsArray() && mCursor < mDocument->Size(); }

SVJson::Member SVJson::Next() {
    if (!HasNext())
        return Member();
    return ToMember(std::string(), (*mDocument)[mCursor++]);
}

void SVJson::Rewind() { mCursor = 0; }

void SVJson::AddMember(const std::string& name, Kind kind, const Value& value) {
    if (!mDocument->IsObject())
        return;
    auto& allocator = mDocument->GetAllocator();
    rapidjson::Value added;
    switch (kind) {
    case kInt: added.SetInt(std::get<int>(value)); break;
    case kInt64: added.SetInt64(std::get<std::int64_t>(value)); break;
    case kUInt64: added.SetUint64(std::get<std::uint64_t>(value)); break;
    case kString: {
        const std::string& text = std::get<std::string>(value);
        added.SetString(text.data(), static_cast<SizeType>(text.size()), allocator);
        break;
    }
    case kBool: added.SetBool(std::get<bool>(value)); break;
    case kObject:
    case kJson: {
        const SVJson* other = kind == kJson ? std::get<const SVJson*>(value) : nullptr;
        if (kind == kJson && !other)
            return;
        rapidjson::Document parsed;
        ParseInto(parsed, kind == kJson ? other->ToString() : std::get<std::string>(value));
        added.CopyFrom(parsed, allocator);
        break;
    }
    default: return;
    }
    mDocument->AddMember(rapidjson::Value(name.data(), static_cast<SizeType>(name.size()), allocator), added,
                         allocator);
}

void SVJson::SetValue(const std::string& name, Kind kind, const Value& value) {
    rapidjson::Value* member = FindTopLevel(*mDocument, name);
    if (!member)
        return;
    switch (kind) {
    case kInt: member->SetInt(std::get<int>(value)); break;
    case kInt64: member->SetInt64(std::get<std::int64_t>(value)); break;
    case kUInt64: member->SetUint64(std::get<std::uint64_t>(value)); break;
    case kString: {
        const std::string& text = std::get<std::string>(value);
        member->SetString(text.data(), static_cast<SizeType>(text.size()), mDocument->GetAllocator());
        break;
    }
    case kBool: member->SetBool(std::get<bool>(value)); break;
    default: break;
    }
}

void SVJson::AppendJson(const std::string& name, const std::string& json) {
    if (!mDocument->IsObject())
        return;
    rapidjson::Document parsed;
    ParseInto(parsed, json);
    Append(name, parsed);
}

void SVJson::AppendString(const std::string& name, const char* text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text ? text : "");
    AppendJson(name, std::string(buffer.GetString(), buffer.GetSize()));
}

void SVJson::AppendValue(const std::string& name, const rapidjson::Value& value) { Append(name, value); }

void SVJson::Append(const std::string& name, const rapidjson::Value& value) {
    if (!mDocument->IsObject())
        return;
    auto& allocator = mDocument->GetAllocator();
    rapidjson::Value copy(value, allocator);
    if (rapidjson::Value* member = FindTopLevel(*mDocument, name)) {
        if (member->IsArray())
            member->PushBack(copy, allocator);
        return;
    }
    rapidjson::Value array(rapidjson::kArrayType);
    array.PushBack(copy, allocator);
    mDocument->AddMember(rapidjson::Value(name.data(), static_cast<SizeType>(name.size()), allocator), array,
                         allocator);
}
