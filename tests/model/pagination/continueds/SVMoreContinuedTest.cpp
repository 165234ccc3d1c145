/*
 * Checks the stored settings for the "(MORE)" and "(CONT'D)" texts: their two sets of defaults,
 * the text made for display, and their byte stream. WrittenSettings turns settings into a memory
 * block, which the later tests read back whole, compare byte by byte, or damage before reading.
 * The font test also depends on a program-wide mapping manager, which ScopedMapping swaps in and
 * out so that other tests don't see it.
 */
#include "model/pagination/continueds/SVMoreContinued.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/fonts/SVFontTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

namespace {

// Maps "Old Courier" to "Courier Scrivora" and leaves every other name.
class TestMapping : public SVFontMappingMgr {
public:
    // The base is constructed before any member of this class could be, so the table it is given
    // comes from a static function.
    TestMapping() : SVFontMappingMgr(Table()) {}
    std::string GetMappedFontName(const std::string& name) override
    {
        return name == "Old Courier" ? std::string(SVFontSpec::kScriptFontName) : name;
    }

private:
    static const SVFontTable& Table()
    {
        // Built on first use and kept until the program ends, so it outlasts whichever TestMapping
        // was built on it.
        static const SVFontTable table{std::vector<SVFontTableItem>{}};
        return table;
    }
};

// Installs the test mapping for its lifetime and gives the previous manager back afterwards.
class ScopedMapping {
public:
    // Moving out of GetInstance() takes ownership of the current manager; mPrevious is null if
    // none was installed.
    ScopedMapping() : mPrevious(std::move(SVFontMappingMgr::GetInstance()))
    {
        SVFontMappingMgr::GetInstance(std::make_unique<TestMapping>());
    }
    ~ScopedMapping()
    {
        // With no earlier manager the holder is emptied with reset(), so the installing overload
        // isn't handed a null pointer.
        if (mPrevious)
            SVFontMappingMgr::GetInstance(std::move(mPrevious));
        else
            SVFontMappingMgr::GetInstance().reset();
    }
    ScopedMapping(const ScopedMapping&) = delete;
    ScopedMapping& operator=(const ScopedMapping&) = delete;

private:
    std::unique_ptr<SVFontMappingMgr> mPrevious;
};

SVMemObject WrittenSettings(const SVMoreContinued& settings)
{
    SVMemObject block;
    SVOStream out(block);
    settings.Write(out);
    return block;
}

// The two sets differ on purpose: the document defaults carry texts and switch the scene flags and
// the continued number off, while a plain object has empty texts and those flags on.
TEST(SVMoreContinued, BothSetsOfDefaultsAreAsWritten)
{
    const SVMoreContinued read = SVMoreContinued::DocumentDefaults();
    EXPECT_EQ(read.GetFont().GetName(), "Courier Scrivora");
    EXPECT_EQ(read.GetFont().GetSize(), 12);
    EXPECT_EQ(read.GetDialogueBottomText(), "(MORE)");
    EXPECT_EQ(read.GetDialogueTopText(), "(CONT'D)");
    EXPECT_EQ(read.GetSceneBottomText(), "(CONTINUED)");
    EXPECT_EQ(read.GetSceneTopText(), "CONTINUED:");
    EXPECT_TRUE(read.GetDialogueBottom());
    EXPECT_TRUE(read.GetDialogueTop());
    EXPECT_FALSE(read.GetSceneBottom());
    EXPECT_FALSE(read.GetSceneTop());
    EXPECT_TRUE(read.GetAutomaticCharacterContinueds());
    EXPECT_FALSE(read.GetContinuedNumber());

    const SVMoreContinued plain;
    EXPECT_EQ(plain.GetFont().GetName(), SVFontSpec::GetDefaultFontName());
    EXPECT_EQ(plain.GetFont().GetSize(), 12);
    EXPECT_EQ(plain.GetFont().GetStyle(), 0u);
    EXPECT_EQ(plain.GetFont().GetTextColor(), SVColor::Black());
    EXPECT_EQ(plain.GetFont().GetBackgroundColor(), SVColor::White());
    for (int i = 0; i < SVMoreContinued::kCount; ++i) {
        EXPECT_TRUE(plain.GetFlag(i));
        EXPECT_EQ(plain.GetText(i), "");
    }
    EXPECT_TRUE(plain.GetAutomaticCharacterContinueds());
    EXPECT_TRUE(plain.GetContinuedNumber());

    // Indexes outside 0..3 neither read nor store.
    SVMoreContinued copy(read);
    copy.SetFlag(4, true);
    copy.SetText(-1, "x");
    EXPECT_FALSE(copy.GetFlag(4));
    EXPECT_EQ(copy.GetText(-1), "");
    // Equality with the source shows that the two stores outside the range didn't spill into a
    // neighbouring flag or text.
    EXPECT_EQ(copy, read);
}

TEST(SVMoreContinued, TheDisplayTextFollowsTheSmartQuotesSetting)
{
    SVMoreContinued settings = SVMoreContinued::DocumentDefaults();
    // Index 1 is the dialogue top text. Quotes are converted in both directions when the text is
    // asked for: with smart quotes on, ' becomes U+2019, and with them off U+2019 becomes '.
    EXPECT_EQ(settings.GetDisplayText(1, true), "(CONT\u2019D)");
    EXPECT_EQ(settings.GetDisplayText(1, false), "(CONT'D)");
    settings.SetDialogueTopText("(CONT\u2019D)");
    EXPECT_EQ(settings.GetDisplayText(1, false), "(CONT'D)");
    EXPECT_EQ(settings.GetDialogueTopText(), "(CONT\u2019D)") << "the stored text stays";
}

TEST(SVMoreContinued, TheByteStreamRoundTripsWithContinuedNumberBeforeAutomaticContd)
{
    SVMoreContinued settings = SVMoreContinued::DocumentDefaults();
    settings.SetSceneBottom(true);
    settings.SetSceneTopText("CONTINUED");
    // The last two booleans get different values, because two equal ones would hide a swap in
    // their order.
    settings.SetContinuedNumber(true);
    settings.SetAutomaticCharacterContinueds(false);
    SVMemObject block = WrittenSettings(settings);

    SVMoreContinued read;
    SVIStream in(block);
    read.Read(in);
    EXPECT_EQ(read, settings);
    // Writing the read settings again and comparing bytes also catches a difference that
    // operator== doesn't look at.
    const SVMemObject again = WrittenSettings(read);
    ASSERT_EQ(again.GetSize(), block.GetSize());
    EXPECT_EQ(std::memcmp(again.GetData(), block.GetData(), static_cast<std::size_t>(block.GetSize())), 0);

    // The last two booleans (16 bits each): continued number on, then automatic CONT'D off.
    const unsigned char* end = block.GetData() + block.GetSize();
    // The low byte of a 16-bit value comes last, so end[-3] belongs to the first of the two
    // booleans and end[-1] to the second.
    EXPECT_EQ(end[-3], 1);
    EXPECT_EQ(end[-1], 0);
}

TEST(SVMoreContinued, AMappedFontNameIsReplacedWhenRead)
{
    const ScopedMapping mapping;
    SVMoreContinued settings = SVMoreContinued::DocumentDefaults();
    settings.GetFont().SetName("Old Courier");
    SVMemObject block = WrittenSettings(settings);
    SVMoreContinued read;
    SVIStream in(block);
    read.Read(in);
    EXPECT_EQ(read.GetFont().GetName(), "Courier Scrivora");
}

// Read must take over a block whole or not at all. Whether it throws is left open; what counts is
// that the settings equal their earlier copy.
TEST(SVMoreContinued, HostileBytesLeaveTheSettingsAsTheyWere)
{
    SVMemObject good = WrittenSettings(SVMoreContinued::DocumentDefaults());
    const auto cut = [&good](int count) {
        SVMemObject block;
        SVOStream out(block);
        out.WriteBytes(good.GetData(), count);
        return block;
    };
    // The font's block, then a text whose length is negative or runs past the end.
    const auto badText = [&good](int length) {
        SVMemObject block;
        SVOStream out(block);
        int fontBlock = 0;
        SVIStream in(good);
        in.ReadInt(fontBlock);
        // Copies the 4-byte length, the font block it measures and the 8 bytes before the first
        // text. A font block of 40 bytes would give 4 + 40 + 8 = 52.
        out.WriteBytes(good.GetData(), 4 + fontBlock + 4 * 2);
        out.WriteInt(length);
        // Just three bytes follow the length, so 1000 runs far past the end of the block.
        out.WriteBytes("abc", 3);
        return block;
    };
    struct Case {
        const char* name;
        SVMemObject block;
    };
    std::vector<Case> cases;
    cases.push_back({"truncated in the font", cut(10)});
    // The two closing booleans take 4 bytes, so dropping 8 also removes 4 bytes of what stands
    // before them.
    cases.push_back({"truncated in the texts", cut(good.GetSize() - 8)});
    cases.push_back({"a negative text length", badText(-7)});
    cases.push_back({"a text length past the end", badText(1000)});
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVMoreContinued settings = SVMoreContinued::DocumentDefaults();
        // Makes the settings differ from the good block, which has this flag off, so that flags
        // taken over from a damaged block would show.
        settings.SetSceneTop(true);
        const SVMoreContinued before = settings;
        SVIStream in(c.block);
        try {
            settings.Read(in);
        } catch (const SVException&) {
        }
        EXPECT_EQ(settings, before);
    }
}

} // namespace
