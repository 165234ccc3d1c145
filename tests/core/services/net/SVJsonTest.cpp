#include "core/services/net/SVJson.h"

#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

struct Visit {
    std::string name;
    SVJson::Kind kind;
    std::string text; // the value as text: strings as they are, numbers and booleans written out
};

std::string Describe(const SVJson::Member& member) {
    switch (member.GetKind()) {
    case SVJson::kInt: return std::to_string(member.Get<int>());
    case SVJson::kBool: return member.Get<bool>() ? "true" : "false";
    case SVJson::kNone: return "-";
    default: return member.Get<std::string>();
    }
}

std::vector<Visit> Walk(const std::string& json, const std::string& path) {
    std::vector<Visit> visits;
    SVJson(json).ForEach(path, [&](const SVJson::Member& m) {
        visits.push_back({m.GetName(), m.GetKind(), Describe(m)});
        return true;
    });
    return visits;
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

} // namespace

TEST(SVJson, PathWalks) {
    struct Case {
        const char* json;
        const char* path;
        std::vector<Visit> expected;
    };
    const std::vector<Case> cases = {
        // A wildcard over an object names each value by its member name.
        {R"({"body":{"items":{"a":1,"b":"x"}}})", "body.items.*",
         {{"a", SVJson::kInt, "1"}, {"b", SVJson::kString, "x"}}},
        // Over an array the elements carry the wildcard as their name.
        {R"({"body":{"items":[1,2]}})", "body.items.*", {{"*", SVJson::kInt, "1"}, {"*", SVJson::kInt, "2"}}},
        {R"({"list":[10,20,30]})", "list.1", {{"1", SVJson::kInt, "20"}}},
        {R"({"list":[10,20,30]})", "list.[2]", {{"[2]", SVJson::kInt, "30"}}},
        {R"({"list":[10,20,30]})", "list. +0", {{" +0", SVJson::kInt, "10"}}},
        {R"({"list":[10,20,30]})", "list.3", {}},
        {R"({"list":[10,20,30]})", "list.-1", {}},
        {R"({"list":[10,20,30]})", "list.1x", {}},
        {R"({"a":[{"id":1},{"id":2,"x":true}]})", "a.*.id", {{"id", SVJson::kInt, "1"}, {"id", SVJson::kInt, "2"}}},
        {R"({"a":{"p":{"v":1},"q":{"v":2}}})", "a.*.v", {{"v", SVJson::kInt, "1"}, {"v", SVJson::kInt, "2"}}},
        {R"({"a":{"p":[1]}})", "a.*", {{"p", SVJson::kArray, "[1]"}}},
        {R"({"a":1})", "a.*", {}},
        {R"({"a":1})", "missing.b", {}},
        // The empty path hands over the root, unnamed.
        {R"({"a":1})", "", {{"", SVJson::kObject, R"({"a":1})"}}},
        {R"({"a":null})", "a", {{"a", SVJson::kNone, "-"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.json) + " / " + c.path);
        const std::vector<Visit> visits = Walk(c.json, c.path);
        ASSERT_EQ(visits.size(), c.expected.size());
        for (std::size_t i = 0; i < visits.size(); ++i) {
            EXPECT_EQ(visits[i].name, c.expected[i].name);
            EXPECT_EQ(visits[i].kind, c.expected[i].kind);
            EXPECT_EQ(visits[i].text, c.expected[i].text);
        }
    }
}

TEST(SVJson, ACallbackAnsweringFalseStopsTheWalk) {
    const SVJson json(R"({"a":[{"b":[1,2]},{"b":[3]}]})");
    int calls = 0;
    EXPECT_FALSE(json.ForEach("a.*.b.*", [&](const SVJson::Member&) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(json.ForEach("a.*.b.*", [](const SVJson::Member&) { return true; }));
    EXPECT_FALSE(SVJson("not json").ForEach("", [&](const SVJson::Member&) { return ++calls, true; }));
    EXPECT_EQ(calls, 2);
}

TEST(SVJson, MemberConversions) {
    const SVJson json(R"({"i":-7,"big":3000000000,"f":1.5,"t":true,"s":"x\u0000y","o":{"k":[1,{"z":null}]},
                          "a":[1,"2"],"n":null})");
    ASSERT_FALSE(json.HasParseError());
    EXPECT_EQ(json.GetMember("i").Get<int>(), -7);
    EXPECT_EQ(json.GetMember("big").GetKind(), SVJson::kNone);
    EXPECT_EQ(json.GetMember("f").GetKind(), SVJson::kNone);
    EXPECT_EQ(json.GetMember("n").GetKind(), SVJson::kNone);
    EXPECT_TRUE(json.GetMember("t").Get<bool>());
    EXPECT_EQ(json.GetMember("s").Get<std::string>(), "x"); // up to the first NUL
    EXPECT_EQ(json.GetMember("o").Get<std::string>(), R"({"k":[1,{"z":null}]})");
    EXPECT_EQ(json.GetMember("a").Get<std::string>(), R"([1,"2"])");
    EXPECT_TRUE(json.GetMember("a").IsArray());
    EXPECT_FALSE(json.GetMember("absent").IsValid());
    EXPECT_THROW(json.GetMember("i").Get<std::string>(), std::bad_variant_access);
}

TEST(SVJson, GetMemberSearchesDepthFirstInDocumentOrder) {
    EXPECT_EQ(SVJson(R"({"a":{"id":1},"id":2})").GetMember("id").Get<int>(), 1);
    EXPECT_EQ(SVJson(R"({"id":2,"a":{"id":1}})").GetMember("id").Get<int>(), 2);
    EXPECT_EQ(SVJson(R"([{"x":1},[{"id":"deep"}],{"id":"later"}])").GetMember("id").Get<std::string>(), "deep");
    const SVJson json(R"({"a":{"id":1},"id":2})");
    EXPECT_FALSE(json.HasMember("nothing"));
    EXPECT_TRUE(json.HasMember("id"));
    EXPECT_FALSE(SVJson(R"({"a":{"deep":1}})").HasMember("deep")); // top level only
}

TEST(SVJson, FindAndListTopLevelMembers) {
    const SVJson json(R"({"voice_id":"v1","voice_name":"Ann","id":{"x":1}})");
    EXPECT_EQ(json.FindMember("voice_name", true).Get<std::string>(), "Ann");
    EXPECT_EQ(json.FindMember("name", true).GetKind(), SVJson::kNone);
    EXPECT_EQ(json.FindMember("name", false).GetName(), "voice_name");
    EXPECT_EQ(json.FindMember("", false).GetName(), "voice_id");
    EXPECT_EQ(json.GetMemberNames(), (std::vector<std::string>{"voice_id", "voice_name", "id"}));
    EXPECT_EQ(SVJson("[1]").FindMember("", false).GetKind(), SVJson::kNone);
    EXPECT_TRUE(SVJson("[1]").GetMemberNames().empty());
}

TEST(SVJson, GetMembersSortsNamesIntoFoundUnconvertibleAndMissing) {
    const SVJson json(R"({"a":{"b":5},"b":6,"s":"t","f":2.5,"o":{"k":1}})");
    const SVJson::Members members = json.GetMembers({"b", "s", "f", "o", "nope"});
    EXPECT_EQ(std::get<int>(members.values.at("b")), 5); // the recursive search finds a.b first
    EXPECT_EQ(std::get<std::string>(members.values.at("s")), "t");
    EXPECT_EQ(std::get<SVJson::Member>(members.values.at("o")).Get<std::string>(), R"({"k":1})");
    EXPECT_EQ(members.unconvertible, std::vector<std::string>{"f"});
    EXPECT_EQ(members.missing, std::vector<std::string>{"nope"});
    EXPECT_EQ(SVJson("{").GetMembers({"a", "b"}).missing, (std::vector<std::string>{"a", "b"}));
}

TEST(SVJson, ArrayCursor) {
    SVJson json(R"([1,"two",[3]])");
    ASSERT_TRUE(json.IsArray());
    std::vector<std::string> seen;
    while (json.HasNext()) {
        const SVJson::Member member = json.Next();
        EXPECT_EQ(member.GetName(), "");
        seen.push_back(Describe(member));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "two", "[3]"}));
    EXPECT_EQ(json.Next().GetKind(), SVJson::kNone);
    json.Rewind();
    EXPECT_EQ(json.Next().Get<int>(), 1);
    EXPECT_FALSE(SVJson(R"({"a":1})").IsArray());
    EXPECT_FALSE(SVJson(R"({"a":1})").HasNext());
}

TEST(SVJson, ParseFailuresLeaveANullDocument) {
    for (const std::string& text : {std::string("{"), std::string(""), std::string("{} x"), std::string("{}\0x", 4)}) {
        SVJson json(text);
        EXPECT_TRUE(json.HasParseError());
        EXPECT_FALSE(json.HasValue());
        EXPECT_EQ(json.ToString(), "");
        EXPECT_FALSE(json.HasMember("a"));
        json.AddMember("a", SVJson::kInt, 1);
        json.AppendJson("a", "1");
        EXPECT_FALSE(json.HasValue());
    }
    SVJson json("{");
    json.Parse(R"({"ok":true})");
    EXPECT_FALSE(json.HasParseError());
    EXPECT_TRUE(json.GetMember("ok").Get<bool>());
    EXPECT_EQ(SVJson::ToString(rapidjson::Value()), "");
}

TEST(SVJson, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const int cap = static_cast<int>(SVJson::kMaxDepth);
    // A hostile reply nested far deeper than any stack could recurse.
    const SVJson hostile(Nested(200000));
    EXPECT_TRUE(hostile.HasParseError());
    EXPECT_FALSE(hostile.HasValue());
    EXPECT_FALSE(SVJson(Nested(cap)).HasParseError());
    EXPECT_TRUE(SVJson(Nested(cap + 1)).HasParseError());

    // An object text added as a member cannot push a document past the cap.
    SVJson outer;
    outer.AddMember("x", SVJson::kObject, std::string(R"({"a":)") + Nested(cap) + "}");
    EXPECT_EQ(outer.ToString(), R"({"x":null})");

    // A value appended below the cap is not searched or walked there.
    const SVJson deep(std::string(cap - 1, '[') + R"({"id":1})" + std::string(cap - 1, ']'));
    ASSERT_FALSE(deep.HasParseError());
    EXPECT_EQ(deep.GetMember("id").Get<int>(), 1);
    std::string stars;
    for (int i = 0; i < cap - 1; ++i)
        stars += "*.";
    int calls = 0;
    const auto count = [&](const SVJson::Member&) { return ++calls, true; };
    deep.ForEach(stars + "id", count);
    EXPECT_EQ(calls, 1);

    SVJson holder;
    holder.AppendValue("x", deep.GetRoot());
    EXPECT_FALSE(holder.GetMember("id").IsValid());
    EXPECT_TRUE(holder.ForEach("x.*." + stars + "id", count));
    EXPECT_EQ(calls, 1);
}

TEST(SVJson, AddAndSetMembers) {
    SVJson inner(R"({"k":[1,2]})");
    SVJson json;
    json.AddMember("i", SVJson::kInt, -1);
    json.AddMember("l", SVJson::kInt64, std::int64_t{-5000000000});
    json.AddMember("u", SVJson::kUInt64, std::uint64_t{18000000000000000000u});
    json.AddMember("s", SVJson::kString, std::string("a\"b"));
    json.AddMember("b", SVJson::kBool, false);
    json.AddMember("o", SVJson::kObject, std::string(R"({"x":1})"));
    json.AddMember("j", SVJson::kJson, &inner);
    json.AddMember("skipped", SVJson::kArray, std::string("[1]"));
    json.AddMember("skipped", SVJson::kNone, std::string());
    json.AddMember("i", SVJson::kInt, 2); // names may repeat
    EXPECT_EQ(json.ToString(),
              R"({"i":-1,"l":-5000000000,"u":18000000000000000000,"s":"a\"b","b":false,"o":{"x":1},)"
              R"("j":{"k":[1,2]},"i":2})");
    EXPECT_THROW(json.AddMember("bad", SVJson::kInt, std::string("1")), std::bad_variant_access);

    json.SetValue("i", SVJson::kString, std::string("first"));
    json.SetValue("b", SVJson::kBool, true);
    json.SetValue("o", SVJson::kObject, std::string("{}")); // not a scalar kind: unchanged
    json.SetValue("absent", SVJson::kInt, 1);
    EXPECT_EQ(json.ToString(),
              R"({"i":"first","l":-5000000000,"u":18000000000000000000,"s":"a\"b","b":true,"o":{"x":1},)"
              R"("j":{"k":[1,2]},"i":2})");
}

TEST(SVJson, Appending) {
    SVJson json;
    json.AppendJson("events", R"({"n":1})");
    json.AppendJson("events", R"({"n":2})");
    json.AppendString("names", "quote\" and \\");
    json.AppendJson("names", "not json");
    rapidjson::Document value;
    value.Parse(R"([true])");
    json.AppendValue("names", value);
    EXPECT_EQ(json.ToString(), R"({"events":[{"n":1},{"n":2}],"names":["quote\" and \\",null,[true]]})");

    SVJson text(R"({"events":"already a string"})");
    text.AppendJson("events", "1");
    EXPECT_EQ(text.ToString(), R"({"events":"already a string"})");

    SVJson array("[1]");
    array.AppendJson("events", "1");
    EXPECT_EQ(array.ToString(), "[1]");
}

TEST(SVJson, PrintWritesToTheGivenStreamOnly) {
    std::ostringstream out;
    SVJson(R"({ "a" : [1, 2] })").Print(out);
    EXPECT_EQ(out.str(), "+++++++\n{\"a\":[1,2]}\n=======\n");
    std::ostringstream text;
    SVJson::PrintText("[true]", text);
    EXPECT_EQ(text.str(), "+++++++\n[true]\n=======\n");
}
