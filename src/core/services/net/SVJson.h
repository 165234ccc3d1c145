#pragma once

#include <rapidjson/fwd.h>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// A JSON document as the web services send and receive it, over RapidJSON. Members are handed
// out as self-contained values: scalars by value, objects and arrays as their compact JSON text
// (parse that again to read further down).
//
// Texts come from the network, so parsing never recurses (a nesting deeper than kMaxDepth is a
// parse error) and the walkers stop descending at the same depth. A text that does not parse
// leaves a null document: reading then answers kNone, false or empty, and writing does nothing.
// Nothing is reported or logged by the layer itself.
class SVJson {
public:
    static constexpr unsigned kMaxDepth = 256;

    enum Kind : std::int16_t {
        kInt = 0,    // an integer that fits in 32 bits
        kInt64 = 1,  // 64-bit signed (adding only)
        kUInt64 = 2, // 64-bit unsigned (adding only)
        kString = 3,
        kObject = 4, // carried as its compact JSON text
        kBool = 5,
        kArray = 6,  // carried as its compact JSON text
        kJson = 7,   // another document (adding only)
        kNone = 8,   // absent, or a value not converted: null, floating point, integers beyond 32 bits
    };

    // Reading the wrong alternative throws std::bad_variant_access: test the kind first.
    using Value = std::variant<std::string, int, std::int64_t, std::uint64_t, bool, const SVJson*>;

    class Member {
    public:
        Member() = default; // kind kNone
        Member(std::string name, Kind kind, Value value);

        const std::string& GetName() const { return mName; }
        Kind GetKind() const { return mKind; }
        const Value& GetValue() const { return mValue; }
        template <class T>
        const T& Get() const { return std::get<T>(mValue); }

        bool IsInt() const { return mKind == kInt; }
        bool IsInt64() const { return mKind == kInt64; }
        bool IsUInt64() const { return mKind == kUInt64; }
        bool IsString() const { return mKind == kString; }
        bool IsObject() const { return mKind == kObject; }
        bool IsBool() const { return mKind == kBool; }
        bool IsArray() const { return mKind == kArray; }
        bool IsNumber() const { return mKind >= kInt && mKind <= kUInt64; }
        bool IsValid() const { return mKind != kNone; }

    private:
        Kind mKind = kNone;
        std::string mName;
        Value mValue;
    };

    // What GetMembers found: scalars by value, objects and arrays as the whole member.
    using MemberValue = std::variant<std::string, int, std::int64_t, std::uint64_t, bool, Member>;
    struct Members {
        std::map<std::string, MemberValue> values;
        std::vector<std::string> unconvertible; // top-level members whose value is not converted
        std::vector<std::string> missing;       // names that are not top-level members
    };

    using Callback = std::function<bool(const Member&)>;

    SVJson(); // an empty object
    explicit SVJson(const std::string& text);
    ~SVJson();
    SVJson(SVJson&&) noexcept;
    SVJson& operator=(SVJson&&) noexcept;
    SVJson(const SVJson&) = delete;
    SVJson& operator=(const SVJson&) = delete;

    // Replaces the document with the parsed text.
    void Parse(const std::string& text);
    bool HasParseError() const { return mParseError; }
    bool HasValue() const; // the root is not null

    // Compact JSON text; the empty text (not "null") for a null value.
    std::string ToString() const;
    static std::string ToString(const rapidjson::Value& value);
    const rapidjson::Value& GetRoot() const;

    // Writes "+++++++", the document's text and "=======", each on its own line, to the given
    // stream. Documents carry keys and personal data: never hand it a log.
    void Print(std::ostream& out) const;
    static void PrintText(const std::string& text, std::ostream& out);

    // Reading.
    bool HasMember(const std::string& name) const;                  // top level only
    Member GetMember(const std::string& name) const;                // first anywhere, depth first
    Member FindMember(const std::string& text, bool exact) const;   // top level; or name contains text
    Members GetMembers(const std::vector<std::string>& names) const;
    std::vector<std::string> GetMemberNames() const;                // top level, in document order

    // Walks a dotted path ("body.items.*", "list.1", "list.[1]"); "*" takes every element or
    // member. The callback receives each value reached, named by the last path token (a
    // member's own name under "*" over an object); returning false stops the walk. Answers
    // false when the root is null or the callback stopped the walk.
    bool ForEach(const std::string& path, const Callback& callback) const;

    // The array cursor over a root array.
    bool IsArray() const;
    bool HasNext() const;
    Member Next(); // an unnamed member, then the cursor moves on; kNone when exhausted
    void Rewind();

    // Writing: top-level members of a root object; nothing happens on another root.
    // Appends a member (names may repeat). Kinds 0, 1, 2, 3 and 5 add the scalar, kObject parses
    // the text, kJson copies the given document; kArray and kNone add nothing.
    void AddMember(const std::string& name, Kind kind, const Value& value);
    // Changes an existing member's value for kinds 0, 1, 2, 3 and 5.
    void SetValue(const std::string& name, Kind kind, const Value& value);
    // Appends the parsed text (null when it does not parse) to the array member of that name,
    // making the array when the member is absent; a member that is not an array is left alone.
    void AppendJson(const std::string& name, const std::string& json);
    void AppendString(const std::string& name, const char* text);
    void AppendValue(const std::string& name, const rapidjson::Value& value);

private:
    void Append(const std::string& name, const rapidjson::Value& value);

    std::unique_ptr<rapidjson::Document> mDocument;
    bool mParseError = false;
    std::uint32_t mCursor = 0;
};
