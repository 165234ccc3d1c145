#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SVIStream;
class SVOStream;
class SVNamedColor;

// The program's colour: three 16-bit channels held in 32-bit integers, and an opacity that only
// equality and the platform conversions look at. Two reserved values: no colour (all channels
// 65536, shown as "None") and invalid (all -1, what a failed conversion gives).
//
// Setters do not range-check, but every derived colour (Multiply, Scale, Lighten, Darken) is kept
// inside 0..65535, so that it survives its hex text.
class SVColor {
public:
    static constexpr int kFull = 65535;
    static constexpr int kNoColorChannel = 65536;

    SVColor() = default; // black
    SVColor(int red, int green, int blue) : mRed(red), mGreen(green), mBlue(blue) {}
    explicit SVColor(std::uint64_t packed); // 0xRRRRGGGGBBBB
    SVColor(const SVColor& color, float alpha);

    static SVColor FromRGB8(int red, int green, int blue); // each clamped to 0..255, then × 257

    int GetRed() const { return mRed; }
    int GetGreen() const { return mGreen; }
    int GetBlue() const { return mBlue; }
    double GetAlpha() const { return mAlpha; }
    void SetRed(int red) { mRed = red; }
    void SetGreen(int green) { mGreen = green; }
    void SetBlue(int blue) { mBlue = blue; }
    void SetAlpha(double alpha) { mAlpha = alpha; }
    void SetRGB(int red, int green, int blue);

    // Every channel in 0..65535, or the no-colour value.
    bool IsValid() const;
    bool IsDark() const;

    // "#" and four upper-case hex digits per channel; "#RRRRGGGGBBBB" for no colour, the empty text
    // for the invalid colour. Channels outside 0..65535 are written clamped.
    std::string ToHexString() const;
    // The inverse; either case of hex digit. Anything else gives the invalid colour.
    static SVColor FromHexString(const std::string& text);
    // The palette name ("Red"), or the hex text of a colour outside the palette.
    std::string GetName() const;
    // A palette name in any case, else hex text; anything else gives the invalid colour.
    static SVColor FromName(const std::string& text);

    // Derived colours, alpha 1.0, channels rounded (halves away from zero) and kept in 0..65535.
    SVColor Multiply(const SVColor& other) const;
    SVColor Scale(double factor) const;
    SVColor Lighten(float amount) const; // adds amount × 65535 (single precision, truncated)
    SVColor Darken(float amount) const;
    // White or black, whichever reads better on this colour.
    SVColor GetContrastColor() const;

    // The stored form: "Red", "Green" and "Blue" as 32-bit integers. Reading sets all three
    // channels, values the data has no more room for becoming 0; the alpha is neither stored nor
    // changed.
    void Write(SVOStream& stream) const;
    void Read(SVIStream& stream);

    // The standard string hash of the hex text.
    std::size_t Hash() const;

    friend bool operator==(const SVColor&, const SVColor&) = default;

    // Reserved and basic values.
    static SVColor NoColor();
    static SVColor InvalidColor();
    static SVColor Black();
    static SVColor White();

    // The palette.
    static SVColor Pink();
    static SVColor Red();
    static SVColor Orange();
    static SVColor Yellow();
    static SVColor Olive();
    static SVColor Green();
    static SVColor Mint();
    static SVColor Blue();
    static SVColor Violet();
    static SVColor Purple();
    static SVColor Brown();
    static SVColor Gray();

    // Interface greys: set at start-up and again by RefreshInterfaceColors.
    static SVColor GrayCC();
    static SVColor Gray88();
    static SVColor Gray66();
    static SVColor GrayDD();
    static SVColor GrayEE();
    static SVColor GrayA4();
    static SVColor GrayEC();
    static SVColor GrayC6();
    // The platform's background colour of selected text, read again on every call.
    static SVColor SelectionHighlight();
    static SVColor GetSystemSelectionColor();
    // Sets the interface greys and the selection colour to their start-up values.
    static void InitializeStandardColors();
    // Sets the interface greys again (Gray88 becomes #ECEC...) and re-reads the selection colour.
    static void RefreshInterfaceColors();

    // Fixed colours that never change with the theme.
    static SVColor DarkRed();         // header and footer objects, scene numbers
    static SVColor DarkBlue();        // header and footer objects, scene headings
    static SVColor ItemBlue();        // board items and list-item runs; the selection border of cards
    static SVColor Gray40();          // print preview
    static SVColor Gray80();          // script-text commands, popovers, time stamps
    static SVColor GrayCB();          // charts, embedded images, the Arcway board
    static SVColor WatermarkGray();
    static SVColor OutlineItemBlue(); // outline items of the boards
    static SVColor Gray26();          // scene items of the index cards
    static SVColor LaneRed();         // Arcway lanes
    static SVColor LaneOrange();      // Arcway lanes

    // The page colours of revision sets by name, "White" first.
    static std::vector<SVNamedColor> GetRevisionPageColors();

    // Maps colours of documents written by older versions to the current palette while
    // ConvertingLegacyDocument is set; the no-colour value passes unchanged, and every other colour
    // comes back opaque.
    static SVColor ConvertLegacyColor(const SVColor& color);
    // Set by the document readers while they read a document older than the program (main thread).
    static inline bool ConvertingLegacyDocument = false;

private:
    std::int32_t mRed = 0;
    std::int32_t mGreen = 0;
    std::int32_t mBlue = 0;
    double mAlpha = 1.0;
};

struct SVColorHash {
    std::size_t operator()(const SVColor& color) const { return color.Hash(); }
};
