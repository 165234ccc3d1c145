/*
 * Holds colours as red, green and blue channels of 0 to 65535 and converts them to and from names,
 * hex text, packed integers and streams. Two marker values lie outside that range: NoColor, which
 * counts as valid, and InvalidColor, which parsing gives for text it can't read. Name lookups and
 * the named accessors share one palette table, while the interface greys live in one changeable
 * object that the initialize and refresh calls rewrite. Computed colours are brought back into
 * range before they are returned. Colours of legacy documents pass through a fixed replacement
 * table while the conversion flag is set.
 */
#include "core/text/colors/SVColor.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVCase.h"
#include "core/text/colors/SVNamedColor.h"
#include "core/text/colors/SVSystemColorsImp.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>

namespace {

// Stands for NoColor in text. "R" and "G" are no hex digits, so it can't collide with the text of
// a real colour.
constexpr char kNoColorText[] = "#RRRRGGGGBBBB";

struct PaletteEntry {
    const char* name;
    const char* key; // upper case
    int red, green, blue;
};

// The order matters: the accessors from Pink() to Gray() pick their rows by fixed index, so a new
// row belongs at the end. The 65536 of "None" is one above the largest channel, which keeps it
// apart from every real colour.
constexpr PaletteEntry kPalette[] = {
    {"None", "NONE", 65536, 65536, 65536},   {"Pink", "PINK", 58082, 39064, 56797},
    {"Red", "RED", 60395, 25186, 31611},      {"Orange", "ORANGE", 61423, 42148, 25186},
    {"Yellow", "YELLOW", 58853, 52171, 27756}, {"Olive", "OLIVE", 37522, 37008, 0},
    {"Green", "GREEN", 36751, 50115, 27242},  {"Mint", "MINT", 34952, 51914, 47288},
    {"Blue", "BLUE", 25443, 42919, 61423},    {"Violet", "VIOLET", 39578, 44718, 56283},
    {"Purple", "PURPLE", 44975, 37779, 59624}, {"Brown", "BROWN", 45746, 31868, 29555},
    {"Gray", "GRAY", 49344, 49344, 49344},    {"Black", "BLACK", 0, 0, 0},
    {"White", "WHITE", 65535, 65535, 65535},
};

SVColor Grey(int value) { return {value, value, value}; }

SVColor PaletteColor(int index) {
    const PaletteEntry& entry = kPalette[index];
    return {entry.red, entry.green, entry.blue};
}

// Keeps a computed channel inside 0..65535; NaN gives 0.
int ClampChannel(double value) {
    // Written as a negated test because each comparison with NaN is false; "value <= 0" would let
    // NaN through to the cast below, which is undefined for it.
    if (!(value > 0))
        return 0;
    if (value >= SVColor::kFull)
        return SVColor::kFull;
    return static_cast<int>(value);
}

int ClampChannel(int value) { return std::clamp(value, 0, SVColor::kFull); }

// Rounds before clamping, since the clamp alone cuts off the fraction: 16384.75 gives 16385 here
// but 16384 from ClampChannel.
int RoundChannel(double value) { return ClampChannel(std::round(value)); }

struct InterfaceColors {
    SVColor grayCC, gray88, gray66, grayDD, grayEE, grayA4, grayEC, grayC6;
    SVColor selection;

    // Rewrites the whole set. Only gray88 depends on the argument: 0x8888 at the start, 0xECEC
    // after a refresh, which makes it equal to grayEC.
    void Set(bool refreshed) {
        grayCC = Grey(0xCCCC);
        gray88 = Grey(refreshed ? 0xECEC : 0x8888);
        gray66 = Grey(0x6666);
        grayDD = Grey(0xDDDD);
        grayEE = Grey(0xEEEE);
        grayA4 = Grey(0xA4A4);
        grayEC = Grey(0xECEC);
        grayC6 = Grey(0xC6C6);
        selection = SVColor::GetSystemSelectionColor();
    }
};

// Main thread only, like the refresh that changes it.
InterfaceColors& Interface() {
    // Filled on first use, so a getter works even before InitializeStandardColors. Set runs inside
    // this initializer and asks for the system selection colour, so nothing on that path may call
    // Interface() again: re-entering the initialization of a static is undefined.
    static InterfaceColors colors = [] {
        InterfaceColors start;
        start.Set(false);
        return start;
    }();
    return colors;
}

// Each row holds the old colour in its first three numbers and the new one in the last three. Pure
// red (65535, 0, 0), for instance, becomes the palette's Red. Rows that map a colour to itself
// give the same channels as having no row.
const std::unordered_map<SVColor, SVColor, SVColorHash>& LegacyTable() {
    static const std::unordered_map<SVColor, SVColor, SVColorHash> table = [] {
        const int rows[][6] = {
            {65535, 0, 0, 60395, 25186, 31611},         {64507, 49601, 49601, 65535, 32382, 31097},
            {0, 65535, 0, 36751, 50115, 27242},         {7969, 46995, 5169, 54484, 64507, 31097},
            {49344, 61423, 48573, 29555, 64250, 31097}, {0, 0, 65535, 25443, 42919, 61423},
            {47031, 57311, 65021, 30326, 54998, 65535}, {22616, 32886, 63479, 22616, 32886, 63479},
            {40000, 0, 0, 40000, 0, 0},                 {0, 40000, 0, 0, 40000, 0},
            {0, 0, 40000, 0, 0, 40000},                 {32896, 32896, 32896, 49344, 49344, 49344},
            {16448, 16448, 16448, 16448, 16448, 16448}, {52000, 52000, 52000, 52000, 52000, 52000},
            {54227, 54227, 54227, 49344, 49344, 49344}, {61000, 61000, 61000, 61000, 61000, 61000},
            {0, 65535, 65535, 0, 65535, 65535},         {65535, 0, 65535, 44975, 37779, 59624},
            {65535, 51400, 0, 61423, 42148, 25186},     {65535, 55512, 49087, 65535, 54484, 31097},
            {65535, 44975, 44975, 58082, 39064, 56797}, {65535, 65535, 0, 58853, 52171, 27756},
            {65535, 63993, 47288, 65535, 64764, 31097}, {35209, 22359, 53199, 44975, 37779, 59624},
            {62167, 2134, 34028, 39578, 44718, 56283},  {53456, 48316, 60652, 55255, 33667, 65535},
            {39423, 61013, 85, 37522, 37008, 0},        {21811, 65348, 61013, 45746, 31868, 29555},
            {13107, 65535, 0, 29555, 64250, 31097},     {13107, 65535, 65535, 30326, 54998, 65535},
            {65535, 13107, 65535, 65535, 35466, 55512}, {65535, 39321, 0, 65535, 54484, 31097},
        };
        std::unordered_map<SVColor, SVColor, SVColorHash> map;
        for (const auto& row : rows)
            map.emplace(SVColor(row[0], row[1], row[2]), SVColor(row[3], row[4], row[5]));
        return map;
    }();
    return table;
}

} // namespace

// Red sits in bits 32 to 47, green in 16 to 31 and blue in 0 to 15; higher bits are ignored.
// 0xFFFF00008000 gives (65535, 0, 32768).
SVColor::SVColor(std::uint64_t packed)
    : mRed(static_cast<int>((packed >> 32) & 0xFFFF)), mGreen(static_cast<int>((packed >> 16) & 0xFFFF)),
      mBlue(static_cast<int>(packed & 0xFFFF)) {}

SVColor::SVColor(const SVColor& color, float alpha)
    : mRed(color.mRed), mGreen(color.mGreen), mBlue(color.mBlue), mAlpha(alpha) {}

// Spreads 0..255 over the full range, a factor of 257: 179 becomes 46003 and 255 becomes 65535.
// Values outside 0..255 are clamped first.
SVColor SVColor::FromRGB8(int red, int green, int blue) {
    auto widen = [](int value) { return static_cast<int>(std::lround(std::clamp(value, 0, 255) * 65535.0 / 255.0)); };
    return {widen(red), widen(green), widen(blue)};
}

// Stores the channels unclamped, so the marker values can be set too; the alpha stays as it was.
void SVColor::SetRGB(int red, int green, int blue) {
    mRed = red;
    mGreen = green;
    mBlue = blue;
}

bool SVColor::IsValid() const {
    // The unsigned cast turns negative channels into huge numbers, so one comparison checks both
    // ends of the range.
    auto inRange = [](int channel) { return static_cast<std::uint32_t>(channel) <= kFull; };
    if (inRange(mRed) && inRange(mGreen) && inRange(mBlue))
        return true;
    // The no-colour mark counts only when all three channels carry it; a mix of marked and
    // ordinary channels is not valid.
    return mRed == kNoColorChannel && mGreen == kNoColorChannel && mBlue == kNoColorChannel;
}

bool SVColor::IsDark() const {
    // 196605 is three times 65535, so this compares the plain average with one half. Pure red
    // gives 0.33 and is dark, pure yellow 0.67 and is not. GetContrastColor weighs the channels
    // instead, so the two can disagree.
    return (static_cast<double>(mRed) + mGreen + mBlue) / 196605.0 < 0.5;
}

std::string SVColor::ToHexString() const {
    if (*this == InvalidColor())
        return {};
    if (*this == NoColor())
        return kNoColorText;
    // "#RRRRGGGGBBBB": four upper-case hex digits a channel (each at most 0xFFFF).
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Filling with "#" sets the leading mark; the loop then overwrites positions 1 to 12. The
    // palette's Red (60395, 25186, 31611) gives "#EBEB62627B7B".
    std::string text(13, '#');
    int at = 1;
    for (const unsigned channel : {static_cast<unsigned>(ClampChannel(mRed)), static_cast<unsigned>(ClampChannel(mGreen)),
                                   static_cast<unsigned>(ClampChannel(mBlue))})
        for (int shift = 12; shift >= 0; shift -= 4)
            text[static_cast<std::size_t>(at++)] = kDigits[(channel >> shift) & 0xFu];
    return text;
}

SVColor SVColor::FromHexString(const std::string& text) {
    if (text.empty())
        return InvalidColor();
    // Must come before the digit parse, which would reject this text and give InvalidColor.
    if (text == kNoColorText)
        return NoColor();
    if (text.size() != 13 || text[0] != '#')
        return InvalidColor();
    unsigned channels[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // Exactly four hex digits of either case; an unsigned parse takes no sign.
        const char* first = text.data() + 1 + 4 * i;
        const auto [end, error] = std::from_chars(first, first + 4, channels[i], 16);
        // Parsing stops at the first byte that is no hex digit, so "12G4" ends early without an
        // error; the end test catches that.
        if (error != std::errc() || end != first + 4)
            return InvalidColor();
    }
    return {static_cast<int>(channels[0]), static_cast<int>(channels[1]), static_cast<int>(channels[2])};
}

// Needs an exact match with a palette row. Other colours give their hex text, which FromName also
// reads; InvalidColor gives an empty text.
std::string SVColor::GetName() const {
    for (int i = 0; i < static_cast<int>(std::size(kPalette)); ++i) {
        if (PaletteColor(i) == *this)
            return kPalette[i].name;
    }
    return ToHexString();
}

SVColor SVColor::FromName(const std::string& text) {
    // Names are ASCII: upper-cased byte by byte, as in the "C" locale.
    std::string key = text;
    sv::ToUpperASCII(key);
    for (int i = 0; i < static_cast<int>(std::size(kPalette)); ++i) {
        if (key == kPalette[i].key)
            return PaletteColor(i);
    }
    // Gets the text as it was passed in, since the hex parser takes digits of either case.
    return FromHexString(text);
}

SVColor SVColor::Multiply(const SVColor& other) const {
    // White leaves a colour unchanged and black gives black; 32768 times 32768 gives 16384.
    auto product = [](int factor, int channel) { return RoundChannel(factor / 65535.0 * channel); };
    return {product(other.mRed, mRed), product(other.mGreen, mGreen), product(other.mBlue, mBlue)};
}

SVColor SVColor::Scale(double factor) const {
    return {RoundChannel(mRed * factor), RoundChannel(mGreen * factor), RoundChannel(mBlue * factor)};
}

// Adds a share of the full range to each channel rather than scaling it, so black gets lighter
// too: 0.25 adds 16383.75, and 0 becomes 16383 because the clamp cuts the fraction. Channels that
// reach 65535 stay there, which can shift the hue.
SVColor SVColor::Lighten(float amount) const {
    const float step = amount * 65535.0f;
    auto lighter = [step](int channel) { return ClampChannel(static_cast<double>(static_cast<float>(channel) + step)); };
    return {lighter(mRed), lighter(mGreen), lighter(mBlue)};
}

SVColor SVColor::Darken(float amount) const {
    const float step = amount * 65535.0f;
    auto darker = [step](int channel) { return ClampChannel(static_cast<double>(static_cast<float>(channel) - step)); };
    return {darker(mRed), darker(mGreen), darker(mBlue)};
}

SVColor SVColor::GetContrastColor() const {
    if (*this == NoColor())
        return White();
    const double r = mRed / 65535.0;
    const double g = mGreen / 65535.0;
    const double b = mBlue / 65535.0;
    // Weighs green most and blue least, as the eye does. Pure green gives 0.587, under the limit
    // of 0.6, and gets white; pure yellow gives 0.886 and gets black.
    const double luminance = (b * 114 + (r * 299 + g * 587)) / 1000;
    return luminance < 0.6 ? White() : Black();
}

// Alpha is not written. Read asks for the same names in the same order, so change the two
// together.
void SVColor::Write(SVOStream& stream) const {
    WriteNamedValue(stream, SVNamedValue(mRed, "Red"));
    WriteNamedValue(stream, SVNamedValue(mGreen, "Green"));
    WriteNamedValue(stream, SVNamedValue(mBlue, "Blue"));
}

void SVColor::Read(SVIStream& stream) {
    int red = 0;
    int green = 0;
    int blue = 0;
    ReadNamedValue(stream, SVNamedValue(red, "Red"));
    ReadNamedValue(stream, SVNamedValue(green, "Green"));
    ReadNamedValue(stream, SVNamedValue(blue, "Blue"));
    // Set only after all three reads, so an exception from one of them leaves the colour
    // untouched.
    SetRGB(red, green, blue);
}

// Built from the hex text, so alpha has no part in it. Channels out of range are clamped there and
// may share a hash with 0 or 65535, which a hash table resolves by comparing.
std::size_t SVColor::Hash() const { return std::hash<std::string>()(ToHexString()); }

SVColor SVColor::NoColor() { return {kNoColorChannel, kNoColorChannel, kNoColorChannel}; }
SVColor SVColor::InvalidColor() { return {-1, -1, -1}; }
SVColor SVColor::Black() { return {0, 0, 0}; }
SVColor SVColor::White() { return {kFull, kFull, kFull}; }

SVColor SVColor::Pink() { return PaletteColor(1); }
SVColor SVColor::Red() { return PaletteColor(2); }
SVColor SVColor::Orange() { return PaletteColor(3); }
SVColor SVColor::Yellow() { return PaletteColor(4); }
SVColor SVColor::Olive() { return PaletteColor(5); }
SVColor SVColor::Green() { return PaletteColor(6); }
SVColor SVColor::Mint() { return PaletteColor(7); }
SVColor SVColor::Blue() { return PaletteColor(8); }
SVColor SVColor::Violet() { return PaletteColor(9); }
SVColor SVColor::Purple() { return PaletteColor(10); }
SVColor SVColor::Brown() { return PaletteColor(11); }
SVColor SVColor::Gray() { return PaletteColor(12); }

SVColor SVColor::GrayCC() { return Interface().grayCC; }
SVColor SVColor::Gray88() { return Interface().gray88; }
SVColor SVColor::Gray66() { return Interface().gray66; }
SVColor SVColor::GrayDD() { return Interface().grayDD; }
SVColor SVColor::GrayEE() { return Interface().grayEE; }
SVColor SVColor::GrayA4() { return Interface().grayA4; }
SVColor SVColor::GrayEC() { return Interface().grayEC; }
SVColor SVColor::GrayC6() { return Interface().grayC6; }

SVColor SVColor::SelectionHighlight() {
    InterfaceColors& colors = Interface();
    // Asked for again on each call, so a changed system selection colour shows without a refresh.
    colors.selection = GetSystemSelectionColor();
    return colors.selection;
}

SVColor SVColor::GetSystemSelectionColor() {
    // Without an installed provider the fixed light blue below is used, which widens to (46003,
    // 55255, 65535).
    if (const auto& imp = SVAbstractSingleton<SVSystemColorsImp>::GetInstance())
        return imp->GetSelectionColor();
    return FromRGB8(179, 215, 255);
}

void SVColor::InitializeStandardColors() { Interface().Set(false); }

// Colours are handed out by value, so copies taken before a refresh keep the old grey.
void SVColor::RefreshInterfaceColors() { Interface().Set(true); }

SVColor SVColor::DarkRed() { return {40000, 0, 0}; }
SVColor SVColor::DarkBlue() { return {0, 0, 40000}; }
SVColor SVColor::ItemBlue() { return {22616, 32886, 63479}; }
SVColor SVColor::Gray40() { return Grey(16448); }
// This grey is a key of the legacy table and becomes 49344 there, while 16448, 52000 and 61000 map
// to themselves.
SVColor SVColor::Gray80() { return Grey(32896); }
SVColor SVColor::GrayCB() { return Grey(52000); }
SVColor SVColor::WatermarkGray() { return Grey(61000); }
SVColor SVColor::OutlineItemBlue() { return {54227, 56026, 60138}; }
SVColor SVColor::Gray26() { return Grey(9766); }
SVColor SVColor::LaneRed() { return {60909, 7967, 9252}; }
SVColor SVColor::LaneOrange() { return {59881, 44204, 21074}; }

// These names belong to this list alone: its "Blue" is a pale page tint, while FromName("Blue")
// gives the much stronger palette colour.
std::vector<SVNamedColor> SVColor::GetRevisionPageColors() {
    return {
        {White(), "White"},
        {{50886, 60909, 65278}, "Blue"},
        {{65021, 52428, 54484}, "Pink"},
        {{65021, 65535, 43947}, "Yellow"},
        {{53713, 65278, 53456}, "Green"},
        {{64250, 52685, 14649}, "Goldenrod"},
        {{64764, 60909, 40349}, "Buff"},
        {{63736, 44718, 36494}, "Salmon"},
        {{64507, 42148, 46260}, "Cherry"},
        {{65021, 61937, 51143}, "Tan"},
    };
}

SVColor SVColor::ConvertLegacyColor(const SVColor& color) {
    if (color == NoColor())
        return color;
    if (ConvertingLegacyDocument) {
        const auto& table = LegacyTable();
        if (const auto found = table.find(color); found != table.end())
            return found->second;
    }
    // Rebuilt from the channels, so the argument's alpha is not carried over, nor is it on a table
    // match; only NoColor comes back whole.
    return {color.mRed, color.mGreen, color.mBlue};
}
