/*
 * Exercises the tokens that guard edits and the delegates that grant them. An edit builds a token,
 * calls TryAcquire, changes the model only if that succeeds, and leaves the rest to the token's
 * destructor. The command delegate tracks the current token, and the collaboration fake hangs a
 * completion handler on the outermost published one, which writes it as hex text into a list.
 * Expected byte strings fix the written form: a length-prefixed name, the publisher's identity for
 * subscriber tokens, then the arguments. Later tests cover nesting, refusal, exceptions and
 * failing handlers.
 */
#include "core/services/tokens/SVObjectDelegateToken.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/services/tokens/SVTokenCommandDelegate.h"

#include "core/streams/objects/SVNameObject.h"
#include "core/streams/StreamBytes.h"
#include "core/text/colors/SVColor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using streamtest::HexOfText;
using streamtest::Written;

namespace {

// Declared ahead because the delegates take the publisher as a template argument, while the
// publisher in turn stores a pointer to a delegate.
class FakePublisher;

// A base command delegate that counts what tokens ask of it.
class FakeCommandDelegate : public SVTokenCommandDelegate<FakePublisher> {
public:
    // Counts before the base class decides, so a refused request adds to grants as well.
    bool RequestToken(FakePublisher* publisher, SVBaseToken* token) {
        ++grants;
        return SVTokenCommandDelegate::RequestToken(publisher, token);
    }
    void ReleaseToken(FakePublisher* publisher, SVBaseToken* token) override {
        ++releases;
        SVTokenCommandDelegate::ReleaseToken(publisher, token);
    }
    int grants = 0;
    int releases = 0;
};

// A collaboration delegate: refuses when told to, and attaches a sender to the outermost
// published token, which writes the token as a packet would carry it.
class FakeCollabDelegate : public FakeCommandDelegate {
public:
    // Runs while a request is being decided. For an outermost request the current token is already
    // the one asking and no published edit is in progress yet, so the handler goes onto it. For a
    // request nested in a published edit, the outer token is current and the edit is in progress,
    // so nothing is attached and the outer handler stays as it was.
    bool AllowTokenRequest(FakePublisher*) override {
        if (!allow)
            return false;
        SVBaseToken* token = GetCurrentToken();
        // The handler captures this delegate and runs when the token ends, so the delegate must
        // outlive its tokens; the tests declare it before them.
        if (token->ShouldPublish() && !IsPublishedEditInProgress())
            token->SetCompletionHandler([this](SVBaseToken& t) { sent.push_back(Written([&](SVOStream& s) { t.Write(s); })); });
        return true;
    }
    bool allow = true;
    std::vector<std::string> sent;
};

class FakePublisher {
public:
    // As text the identity has 36 characters, hence the length 00 00 00 24 in front of it wherever
    // a subscriber token is written.
    explicit FakePublisher(FakeCommandDelegate* delegate = nullptr)
        : mDelegate(delegate), mIdentity(SVUUID("0123abcd-4567-89ef-0123-456789abcdef")) {}
    FakeCommandDelegate* GetCommandDelegate() const { return mDelegate; }
    const SVUUID& GetIdentityUUID() const { return mIdentity; }

    // An edit in the way the models make them: resolve, ask, apply.
    bool ShowInvisibles(bool& shown, bool fail) {
        // The argument type is bool&, so the token refers to the caller's variable and is written
        // with the value it holds after the flip below.
        SVObjectDelegateToken<FakePublisher, bool&> token(this, "ShowInvisibles", true, shown);
        if (!token.TryAcquire())
            return false;
        shown = !shown;
        // Throws with shown already flipped but edits not yet counted, so the token is destroyed
        // by unwinding in the middle of an edit.
        if (fail)
            throw std::runtime_error("edit failed");
        ++edits;
        return true;
    }

    // A typed character that changes the element on the way: a nested published edit.
    void TypeText(const std::string& text) {
        SVObjectDelegateToken<FakePublisher, std::string> token(this, "TypeText", true, text);
        if (!token.TryAcquire())
            return;
        int element = 3;
        // Declared after the outer token and therefore destroyed before it: the nested edit is
        // released while the outer one is still current.
        SVObjectDelegateToken<FakePublisher, int> nested(this, "ApplyElement", true, element);
        nested.TryAcquire();
        ++edits;
    }

    int edits = 0;

private:
    FakeCommandDelegate* mDelegate;
    SVUUID mIdentity;
};

// Gives the token's own bytes as hex text, without the length that WriteObject puts in front of a
// nested object.
template <class Token>
std::string Bytes(const Token& token) {
    return Written([&](SVOStream& s) { token.Write(s); });
}

std::string Int32(int value) {
    return Written([&](SVOStream& s) { s.WriteInt(value); });
}

// Joins hex groups with single spaces. Empty parts are skipped so that they leave no doubled
// space: "61", "" and "62" give "61 62".
std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& part : parts) {
        if (part.empty())
            continue;
        if (!out.empty())
            out += ' ';
        out += part;
    }
    return out;
}

// A stream object argument: written as a nested object.
class Label : public SVNameObject {
public:
    explicit Label(std::string name) { SetName(std::move(name)); }
};

} // namespace

TEST(SVDelegateToken, SerialisedFormsOfTheGoldenTokens) {
    FakePublisher publisher;
    bool shown = false;
    SVObjectDelegateToken<FakePublisher, const bool&> invisibles(&publisher, "ShowInvisibles", true, shown);
    shown = true; // a reference argument is read when the token is written
    const std::string showInvisibles = Bytes(invisibles);
    EXPECT_EQ(showInvisibles, Join({"00 00 00 0E", HexOfText("ShowInvisibles"), "00 01"}));
    // Each byte takes two digits, with a space between bytes, so n bytes make 3n - 1 characters.
    // Here 4 + 14 + 2 = 20 bytes give 59 characters, and (59 + 1) / 3 is 20.
    EXPECT_EQ((showInvisibles.size() + 1) / 3, 20u);

    const SVUUID item("fedcba98-7654-3210-fedc-ba9876543210");
    const SVSubscriberDelegateToken<FakePublisher, SVUUID> select(&publisher, "SelectItem", true, item);
    const std::string selectItem = Bytes(select);
    EXPECT_EQ(selectItem, Join({"00 00 00 0A", HexOfText("SelectItem"), "00 00 00 24",
                                HexOfText("0123abcd-4567-89ef-0123-456789abcdef"), "00 00 00 24",
                                HexOfText("fedcba98-7654-3210-fedc-ba9876543210")}));
    // 4 + 10 for the name, then 4 + 36 for each of the two identifiers: 94 bytes.
    EXPECT_EQ((selectItem.size() + 1) / 3, 94u);

    // Without arguments a subscriber token still carries the publisher's identity after its name.
    const SVSubscriberDelegateToken<FakePublisher> bare(&publisher, "DeselectAll", true);
    EXPECT_EQ(Bytes(bare), Join({"00 00 00 0B", HexOfText("DeselectAll"), "00 00 00 24",
                                 HexOfText("0123abcd-4567-89ef-0123-456789abcdef")}));

    // The rectangle is written as two corners, not as origin and size: 10 + 30 = 40 and 20 + 40 =
    // 60.
    const SVObjectDelegateToken<FakePublisher, SVGenericRect<int>> rect(&publisher, "SetItemRect", true,
                                                                        SVGenericRect<int>(10, 20, 30, 40));
    EXPECT_EQ(Bytes(rect), Join({"00 00 00 0B", HexOfText("SetItemRect"), Int32(10), Int32(20), Int32(40), Int32(60)}));

    // Inside a packet the token is one nested object: its byte length, then its bytes.
    EXPECT_EQ(Written([&](SVOStream& s) { s.WriteObject(invisibles); }), Join({"00 00 00 14", showInvisibles}));
}

TEST(SVDelegateToken, ArgumentEncodings) {
    FakePublisher publisher;
    // Writes a token holding one argument of exactly the type passed in, so the type of each
    // literal or cast below selects the encoding under test.
    const auto one = [&](auto value) {
        return Bytes(SVObjectDelegateToken<FakePublisher, decltype(value)>(&publisher, "", false, value));
    };
    const std::string empty = "00 00 00 00"; // the empty name
    SVMemObject block;
    block.Write("ab", 2);

    // Integers go out high byte first in their own width: four bytes for int, two for short. A
    // bool also takes two.
    EXPECT_EQ(one(-2), Join({empty, "FF FF FF FE"}));
    EXPECT_EQ(one(short(-2)), Join({empty, "FF FE"}));
    EXPECT_EQ(one(false), Join({empty, "00 00"}));
    EXPECT_EQ(one(static_cast<unsigned char>(0xE9)), Join({empty, "E9"}));
    EXPECT_EQ(one(static_cast<signed char>(-1)), Join({empty, "FF"}));
    EXPECT_EQ(one(1.0), Join({empty, "00 00 00 00 00 00 F0 3F"})); // little-endian
    // The length counts bytes, not characters: one accented letter in UTF-8 gives 2.
    EXPECT_EQ(one(std::string("\xC3\xA9")), Join({empty, "00 00 00 02 C3 A9"}));
    // Two UTF-16 units give a length of 4 bytes, and each unit is written low byte first, unlike
    // the length itself.
    EXPECT_EQ(one(std::u16string(u"\u00E9A")), Join({empty, "00 00 00 04 E9 00 41 00"}));
    EXPECT_EQ(one(SVString("ab")), Join({empty, "00 00 00 02 61 62"}));
    // Only the two bounds are written; the third constructor argument leaves no trace in the
    // bytes.
    EXPECT_EQ(one(SVGenericRange<int>(2, 5, true)), Join({empty, Int32(2), Int32(5)}));
    EXPECT_EQ(one(SVGenericPoint<int>(7, -1)), Join({empty, Int32(7), Int32(-1)}));
    // A container starts with its element count, and each string then has its own length, so the
    // empty one still takes four zero bytes.
    EXPECT_EQ(one(std::vector<std::string>{"a", ""}), Join({empty, "00 00 00 02 00 00 00 01 61 00 00 00 00"}));
    EXPECT_EQ(one(std::list<SVUUID>{SVUUID::Nil()}),
              Join({empty, "00 00 00 01 00 00 00 24", HexOfText("00000000-0000-0000-0000-000000000000")}));
    EXPECT_EQ(one(block), Join({empty, "00 00 00 02 61 62"}));
    EXPECT_EQ(one(SVColor(SVColor(1, 2, 65535), 0.5f)), Join({empty, Int32(1), Int32(2), Int32(65535)})); // no alpha
    // The outer length 7 covers the nested object: four bytes of name length plus the three
    // letters.
    EXPECT_EQ(one(Label("Act")), Join({empty, "00 00 00 07 00 00 00 03", HexOfText("Act")}));
    EXPECT_EQ(one(std::vector<Label>{Label("A"), Label("B")}),
              Join({empty, "00 00 00 02 00 00 00 05 00 00 00 01 41 00 00 00 05 00 00 00 01 42"}));

    // Several arguments follow the name in their declared order, without counts or tags.
    // (a reference parameter needs a named object: a temporary would be gone when it is written)
    int element = 4;
    const std::string text = "x";
    const SVObjectDelegateToken<FakePublisher, int&, const std::string&, bool> several(&publisher, "ApplyElement", true,
                                                                                      element, text, true);
    EXPECT_EQ(Bytes(several), Join({"00 00 00 0C", HexOfText("ApplyElement"), Int32(4), "00 00 00 01 78", "00 01"}));
    // The parameter hands out the address of the caller's variable, which shows that a reference
    // argument is not copied into the token.
    EXPECT_EQ(several.GetParameters()[0]->GetValue(), &element);
    EXPECT_EQ(several.GetArgument<2>(), true);
}

TEST(SVDelegateToken, WithoutADelegateEveryTokenPasses) {
    FakePublisher publisher;
    bool shown = false;
    EXPECT_TRUE(publisher.ShowInvisibles(shown, false));
    EXPECT_TRUE(shown);

    SVObjectDelegateToken<FakePublisher, bool&> token(&publisher, "ShowInvisibles", true, shown);
    EXPECT_TRUE(token.TryAcquire());
    // Passing and being granted differ: with no delegate to ask, TryAcquire succeeds but nothing
    // was granted, so there is nothing to release.
    EXPECT_FALSE(token.IsGranted());

    SVBaseToken plain("Bookkeeping", false);
    EXPECT_TRUE(plain.TryAcquire());
    EXPECT_EQ(Bytes(plain), Join({"00 00 00 0B", HexOfText("Bookkeeping")}));
}

TEST(SVDelegateToken, BaseDelegatesGrantEverythingAndSendNothing) {
    FakeCommandDelegate delegate;
    FakePublisher publisher(&delegate);
    {
        bool shown = false;
        SVObjectDelegateToken<FakePublisher, bool&> token(&publisher, "ShowInvisibles", true, shown);
        EXPECT_TRUE(token.TryAcquire());
        EXPECT_TRUE(token.IsGranted());
        EXPECT_TRUE(token.TryAcquire()); // asking again answers at once
        // The second TryAcquire was answered by the token itself; the delegate saw a single
        // request.
        EXPECT_EQ(delegate.grants, 1);
        EXPECT_FALSE(token.HasCompletionHandler());
        EXPECT_EQ(delegate.GetCurrentToken(), &token);
        EXPECT_TRUE(delegate.IsPublishedEditInProgress());
    }
    EXPECT_EQ(delegate.releases, 1);
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_FALSE(delegate.IsPublishedEditInProgress());

    { // never asked: never released
        SVObjectDelegateToken<FakePublisher> token(&publisher, "Idle", true);
    }
    EXPECT_EQ(delegate.grants, 1);
    EXPECT_EQ(delegate.releases, 1);
}

TEST(SVDelegateToken, NestingKeepsTheOutermostPublishedTokenCurrent) {
    FakeCommandDelegate delegate;
    FakePublisher publisher(&delegate);
    {
        SVObjectDelegateToken<FakePublisher> outer(&publisher, "Paste", true);
        ASSERT_TRUE(outer.TryAcquire());
        {
            SVObjectDelegateToken<FakePublisher> inner(&publisher, "ApplyElement", true);
            EXPECT_TRUE(inner.TryAcquire());
            // The inner token was granted, yet the outer published one stays current, so a handler
            // attached through the delegate belongs to the whole edit.
            EXPECT_EQ(delegate.GetCurrentToken(), &outer);
        }
        // The inner release changed nothing.
        EXPECT_EQ(delegate.GetCurrentToken(), &outer);
        EXPECT_TRUE(delegate.IsPublishedEditInProgress());
    }
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_FALSE(delegate.IsPublishedEditInProgress());

    // A local token yields to the first published token inside it.
    {
        // Both tokens live in one block, so typed is released first and local last; after that no
        // token may remain current.
        SVObjectDelegateToken<FakePublisher> local(&publisher, "CuewiseBefore", false);
        ASSERT_TRUE(local.TryAcquire());
        EXPECT_FALSE(delegate.IsPublishedEditInProgress());
        SVObjectDelegateToken<FakePublisher> typed(&publisher, "CharTyped", true);
        ASSERT_TRUE(typed.TryAcquire());
        EXPECT_EQ(delegate.GetCurrentToken(), &typed);
        EXPECT_TRUE(delegate.IsPublishedEditInProgress());
    }
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
}

TEST(SVDelegateToken, ARefusedTokenRunsNoEdit) {
    FakeCollabDelegate delegate;
    FakePublisher publisher(&delegate);
    delegate.allow = false;
    bool shown = false;
    EXPECT_FALSE(publisher.ShowInvisibles(shown, false));
    EXPECT_FALSE(shown);
    EXPECT_EQ(publisher.edits, 0);
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_EQ(delegate.releases, 0); // only granted tokens are released
    EXPECT_TRUE(delegate.sent.empty());
}

TEST(SVDelegateToken, OnlyTheOutermostPublishedEditIsSent) {
    FakeCollabDelegate delegate;
    FakePublisher publisher(&delegate);
    publisher.TypeText("Hi");
    // TypeText makes two published tokens, but only the outer one had a handler, so one packet
    // results.
    ASSERT_EQ(delegate.sent.size(), 1u);
    EXPECT_EQ(delegate.sent[0], Join({"00 00 00 08", HexOfText("TypeText"), "00 00 00 02", HexOfText("Hi")}));

    // The sender writes the token after the edit: the changed value travels.
    bool shown = false;
    EXPECT_TRUE(publisher.ShowInvisibles(shown, false));
    ASSERT_EQ(delegate.sent.size(), 2u);
    EXPECT_EQ(delegate.sent[1], Join({"00 00 00 0E", HexOfText("ShowInvisibles"), "00 01"}));
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);

    // The handler runs before the token is taken apart: a board token sends its own form.
    {
        SVSubscriberDelegateToken<FakePublisher, int> board(&publisher, "SetListItemColor", true, 2);
        ASSERT_TRUE(board.TryAcquire());
    }
    ASSERT_EQ(delegate.sent.size(), 3u);
    EXPECT_EQ(delegate.sent[2], Join({"00 00 00 10", HexOfText("SetListItemColor"), "00 00 00 24",
                                      HexOfText("0123abcd-4567-89ef-0123-456789abcdef"), Int32(2)}));
}

TEST(SVDelegateToken, AnEditThatThrowsIsNeverSent) {
    FakeCollabDelegate delegate;
    FakePublisher publisher(&delegate);
    bool shown = false;
    // The failed call leaves shown at true, because the flip comes before the throw. The later
    // successful call flips it back to false and is the first one sent.
    EXPECT_THROW(publisher.ShowInvisibles(shown, true), std::runtime_error);
    EXPECT_TRUE(delegate.sent.empty());
    // The token was still released: the next edit is outermost again and travels.
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
    EXPECT_FALSE(delegate.IsPublishedEditInProgress());
    EXPECT_EQ(delegate.releases, 1);
    EXPECT_TRUE(publisher.ShowInvisibles(shown, false));
    EXPECT_EQ(delegate.sent.size(), 1u);

    // A token made while another exception unwinds still completes normally.
    struct MakesTokenWhileUnwinding {
        FakePublisher& publisher;
        ~MakesTokenWhileUnwinding() {
            bool flag = false;
            publisher.ShowInvisibles(flag, false);
        }
    };
    try {
        // Must be built before the throw, so that unwinding out of the try block runs its
        // destructor.
        MakesTokenWhileUnwinding guard{publisher};
        throw std::runtime_error("unrelated");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(delegate.sent.size(), 2u);
}

TEST(SVDelegateToken, CompletionHandlerRunsOnceAndContainsItsFailures) {
    int runs = 0;
    {
        SVBaseToken token("Bookkeeping", false);
        token.SetCompletionHandler([&](SVBaseToken&) { ++runs; });
        token.RunCompletionHandler();
        // The first call used the handler up, so neither this call nor the destructor at the end
        // of the block runs it again.
        token.RunCompletionHandler();
        EXPECT_FALSE(token.HasCompletionHandler());
    }
    EXPECT_EQ(runs, 1);

    // A replaced handler is dropped unrun.
    {
        SVBaseToken token("Bookkeeping", false);
        token.SetCompletionHandler([&](SVBaseToken&) { runs += 100; });
        token.SetCompletionHandler([&](SVBaseToken&) { ++runs; });
    }
    // One run from the block above plus one from the second handler; had the replaced handler run
    // too, the count would be 102.
    EXPECT_EQ(runs, 2);

    FakeCommandDelegate delegate;
    FakePublisher publisher(&delegate);
    testing::internal::CaptureStderr();
    {
        SVObjectDelegateToken<FakePublisher, int> token(&publisher, "SetStyleSheetID", true, 5);
        ASSERT_TRUE(token.TryAcquire());
        // This handler throws while the token is being destroyed. The exception must not leave the
        // destructor, which would end the program; its text goes to stderr and the token is
        // released all the same.
        token.SetCompletionHandler([](SVBaseToken&) { throw std::runtime_error("network down"); });
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to run completion handler: network down\n");
    EXPECT_EQ(delegate.releases, 1);
    EXPECT_EQ(delegate.GetCurrentToken(), nullptr);
}
