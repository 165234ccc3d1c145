/*
 * Checks the stream layout and round trip of the index card preferences held in memory. One helper
 * turns an object into a byte string, bare or as the block it forms inside another object, so the
 * expected layout can be pieced together and compared byte for byte.
 */
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/cards/SVIndexCardPrefs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(const SVStreamObject& object, bool block = false)
{
    SVMemObject memory;
    SVOStream out(memory);
    if (block)
        out.WriteObject(object);
    else
        object.Write(out);
    return std::string(reinterpret_cast<const char*>(memory.GetData()), static_cast<std::size_t>(memory.GetSize()));
}

TEST(SVIndexCardPrefsTest, DefaultsStreamAsFontNumbersReservedWindowStateAndFlag)
{
    const SVIndexCardPrefs prefs;
    EXPECT_EQ(prefs.GetFont().GetName(), "Arial");
    EXPECT_EQ(prefs.GetFont().GetSize(), 9);
    EXPECT_EQ(prefs.GetStoredNumber1(), 2);
    EXPECT_EQ(prefs.GetWindowState().GetShowState(), SVWindowState::kUnset);
    // Numbers are stored high byte first: 0 0 0 2 is the first number, the next four zeros the
    // second, the last two the reserved bool. The explicit lengths keep the zero bytes, at which a
    // plain literal would end.
    const std::string expected = Bytes(prefs.GetFont(), true) + std::string("\0\0\0\2\0\0\0\0\0\0", 10) +
                                 Bytes(prefs.GetWindowState(), true) + std::string("\0\0", 2);
    EXPECT_EQ(Bytes(prefs), expected);
}

TEST(SVIndexCardPrefsTest, EveryFieldSurvivesAReadAndTheReservedFlagIsDropped)
{
    SVIndexCardPrefs prefs;
    prefs.SetStoredNumber1(-5);
    prefs.SetStoredNumber2(77);
    prefs.SetStoredFlag(true);
    prefs.SetWindowState(SVWindowState({10, 20, 300, 400}, SVWindowState::kNormal, true));
    std::string bytes = Bytes(prefs);
    // Set the reserved bool, which follows the font block and the two numbers.
    const std::size_t reserved = Bytes(prefs.GetFont(), true).size() + 8;
    // A bool takes two bytes, so the second one is set here.
    bytes[reserved + 1] = 1;
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    SVIStream in(block);
    SVIndexCardPrefs read;
    read.Read(in);
    EXPECT_EQ(read, prefs);
    EXPECT_EQ(Bytes(read), Bytes(prefs)) << "written false again";
}

} // namespace
