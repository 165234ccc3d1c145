#pragma once

#include "core/text/colors/SVColor.h"
#include "galley/records/gal_engine.h"

#include <cstdint>
#include <string>

class SVElementList;
class SVGalleyText;
class SVSPText;

// The draw procedure of every format: it decides the colours and extra styles a run is drawn
// with (the colour theme, revision sets, tags in tag mode, tracked changes and their writers,
// hyperlinks, the speaker's highlight; the print options while printing), draws the run with the
// engine's gal_draw_text_run and puts the stored format back as it was, whatever happens. For a
// script text it records the highest revision met on the row being drawn, which the line hook
// turns into the row's margin mark, and it draws the wave under runs that carry an adornment.
// Main thread only.

// The engine's format slots the drawing reads.
namespace SVRunSlots {
inline constexpr int kStrikeout = 11;
inline constexpr int kRevision = 28;
inline constexpr int kAdornment = 29;
inline constexpr int kTag = 30;
inline constexpr int kInsertingWriter = 31;
inline constexpr int kDeletingWriter = 32;
// Slots 0 to 27 are the style bits of a font spec.
inline constexpr int kStyleBits = 28;
} // namespace SVRunSlots

void SVDrawTextRunProc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
                       draw_points* points, int64_t extraWidth, int16_t drawMode);

// The drawing of a document without a text object: unchanged while printing without coloured
// text, else on white with its pure black text opaque.
void DrawRunPlain(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
                  draw_points* points, int64_t extraWidth, int16_t drawMode);

// The name of the character who speaks at the offset: the cue of a character paragraph, found
// back through the dialogue and parentheticals above it; empty when another element comes first.
std::string GetCharacterNameAbove(const SVElementList& elements, const SVSPText& text, int offset);

// The revision handling of one drawn run.
class TextRevisionStyleHandler {
public:
    TextRevisionStyleHandler() = default;
    TextRevisionStyleHandler(const TextRevisionStyleHandler&) = delete;
    TextRevisionStyleHandler& operator=(const TextRevisionStyleHandler&) = delete;
    virtual ~TextRevisionStyleHandler() = default;

    // The ID of the set at the highest revision index of the page holding the walk's offset; -1
    // when the page has none.
    virtual bool GetPageRevision(const style_walk& walk, SVSPText& text, int& revisionID);
    // The set's colour (its own, else the text's text colour) when the drawing shows revision
    // colours, and its style bits in the walk's format; the row revision follows the run's set.
    // Answers whether the set exists; colourSet tells whether the colour was taken.
    virtual bool ApplyRevision(SVSPText& text, style_walk& walk, int revisionID, bool printing, SVColor& colour,
                               bool& colourSet, bool& styleSet);
    // The row revision becomes the later of itself and the ID.
    virtual void SetCurrentRevision(SVSPText& text, int revisionID);
};

// Whether the revisions-shown mode shows the run's set (0 for no set: never): the active set,
// the page's last set, every set, the sets from the last full revision on, or none. When it does,
// the handler applies the set.
bool ApplyRevisionIfShown(SVSPText& text, style_walk& walk, int activeID, int runRevisionID, bool printing,
                          SVColor& colour, bool& colourSet, bool& styleSet, TextRevisionStyleHandler& handler);

// The wave under a run that carries an adornment (not while printing): red waves of the wave
// font's cell from the run's start until they pass its end, the part past the end covered in the
// page colour.
void DrawAdornmentWave(SVGalleyText& text, galley_rec* doc, const style_walk& walk, const draw_points& points);

// The run drawing goes into the globals' default format, which every format of every document
// copies.
void InstallTextRunDrawing(engine_globals& globals);
