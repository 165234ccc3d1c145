// Writes the templates the program ships besides the default screenplay, one for each writing
// format the new-document dialog selects: the one-hour and multi-camera half-hour series, the
// stage play, the manuscript, the graphic novel and the podcast. Each is a new script document
// whose elements, Enter and Tab flow, page layout and first paragraph are set for its format,
// written as a template with a "Preview" (a description and a picture of a page laid out in
// those elements), then read back once to check that it opens. Besides them, the structures: a
// screenplay whose Plotwall holds the beats of a story's shape (three acts, eight sequences),
// linked in their order, previewed as a picture of the wall. The default screenplay, written by
// hand, only gets its preview: a picture of a page in its own elements, put in (or in place of the
// one it had) without changing anything else in the file. Run by the "templates" target with the
// templates folder to write into; each file is replaced atomically.
#include "ScriptDocumentRows.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/app/SVTemplatePreviewMgr.h"
#include "model/documents/SVSPDocument.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/plotwall/SVPeerLinkItem.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/characters/SVXMLCharactersNode.h"
#include "model/xml/SVBase85.h"
#include "ui/app/SCSPDocument.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Type = SVElement::ClassType;
// Points to the inch. The specs give indents and margins in inches, while the paragraph and text
// setters take points: 1.5 inches become 108.
constexpr int kInch = 72;

// One change of an element, found by its type: its new name (kept when empty), indents in
// inches from the paper's left edge (negative: kept), alignment, spacing, space before, style
// bits, a page break before it, and the elements that follow on Enter and Tab.
struct ElementLook {
    // The key by which Restyled and Renamed find the element. A type the script's element list
    // does not have makes the whole template fail.
    Type type;
    // Put in place by Renamed after all the looks are applied. Flows may use either name: the
    // podcast's looks say "Shot", which Rename later turns into "Cue", while the graphic novel's
    // say "Panel" outright, which no rename touches.
    std::string name;
    // Zero is a real value here and in the fields below, so only a negative number can mean
    // "keep". The right indent is measured from the left edge as well: 1.5 and 7.5 leave a column
    // six inches wide.
    double left = -1;
    double right = -1;
    double first = -1;
    int alignment = -1;
    int spacing = -1;     // 0 single, 0x18000 one and a half, 0x20000 double
    int spaceBefore = -1; // points
    // The whole set of bits, handed over as one value and not added to those the element had. 0
    // therefore asks for plain text, as the manuscript's action does, and -1 leaves the style
    // alone.
    long style = -1;
    // Three states: -1 keeps the element's setting, 0 turns the page break off and 1 turns it on.
    int newPage = -1;
    // Empty keeps the flow the element already has, so a look can redirect Enter or Tab but cannot
    // clear it.
    std::string enter;
    std::string tab;
};

// A line of the preview page: the element and the length of its sample text in characters.
struct PreviewLine {
    Type type;
    // One entry is one line of the picture and is never wrapped: a longer text is cut at the
    // column's width, and a speech of several lines needs several entries. 0 draws no bar but
    // still takes up its line, which makes a gap.
    int length;
};

// A beat of a structure's Plotwall: its title and body and its cell of the wall (column, row).
struct BeatCard {
    std::string title;
    std::string body;
    // Counted from 0, as is the row. The order of the cards in the list, not their cells, decides
    // which card is linked to which.
    int column;
    int row;
};

// Whether `beats` is empty decides the kind of template. With beats, main registers the Plotwall,
// TemplateText adds the cards and draws the wall, and CheckWritten counts them; `preview` is then
// not used and may stay empty.
struct TemplateSpec {
    std::string folder;
    std::string file;
    // Goes as it stands into a double-quoted XML attribute, so it has to do without double quotes,
    // ampersands and "<". CheckWritten expects to read back exactly this text.
    std::string description;
    double topMargin;    // inches
    double bottomMargin; // inches
    std::vector<ElementLook> looks;
    // Has to be a type the script's element list holds, since Renamed asks the element found for
    // its name.
    Type first;
    std::vector<PreviewLine> preview;
    // A structure's cards, each linked to the next by an arrow; none for a writing format.
    std::vector<BeatCard> beats = {};
};

// The cells of the Plotwall the structures' cards stand in, in board units.
constexpr int kCellWidth = SVBeatDisplayBoard::kBeatWidth + 60;
// The 60 units on top of the card's size are the gap to the next card, the part of an arrow that
// shows between them.
constexpr int kCellHeight = SVBeatDisplayBoard::kBeatHeight + 60;
// Keeps the first card off the board's corner: cell (0, 0) starts at (40, 40). The picture of the
// wall has its own border, in pixels.
constexpr int kWallMargin = 40;

// Style bits, joined with | in the looks. They are long, like ElementLook::style, so that a set of
// bits and the "keep" value -1 fit the same field.
constexpr long kBold = SVFontSpec::kBold;
constexpr long kItalic = SVFontSpec::kItalic;
constexpr long kUnderline = SVFontSpec::kUnderline;
constexpr long kCaps = SVFontSpec::kAllCaps;
constexpr int kCenter = SVParagraphSpec::kAlignCenter;
constexpr int kLeft = SVParagraphSpec::kAlignLeft;
// Also the limit from which PreviewPicture moves down two lines instead of one.
constexpr int kDouble = 0x20000;

// Built on the first call and kept until the program ends, so the reference stays valid. A
// template's path is made of its folder and file. In the three-act structure a column is an act
// and the cards run down it; the eight sequences run along two rows of four.
const std::vector<TemplateSpec>& Templates() {
    static const std::vector<TemplateSpec> templates = {
        {"TV", "One-Hour Series.svxt",
         "An hour-long series episode: a teaser and acts that each start on a new page, with the "
         "scene, action and speech layout of a screenplay.",
         1.0, 1.0,
         {{SVElement::kNewAct, "", 1.5, 7.5, 0, kCenter, 0, 0, kBold | kUnderline | kCaps, 1, "Scene Heading", ""},
          {SVElement::kEndOfAct, "", 1.5, 7.5, 0, kCenter, 0, 24, kBold | kUnderline | kCaps, 0, "New Act", ""},
          {SVElement::kSceneHeading, "", -1, -1, -1, -1, -1, 24, -1, -1, "Action", ""}},
         SVElement::kNewAct,
         {{SVElement::kNewAct, 6}, {SVElement::kSceneHeading, 28}, {SVElement::kAction, 60}, {SVElement::kAction, 40},
          {SVElement::kCharacter, 5}, {SVElement::kDialogue, 30}, {SVElement::kDialogue, 22},
          {SVElement::kCharacter, 4}, {SVElement::kParenthetical, 10}, {SVElement::kDialogue, 26},
          {SVElement::kSceneHeading, 24}, {SVElement::kAction, 56}, {SVElement::kEndOfAct, 12}}},
        {"TV", "Multi-Camera Half-Hour.svxt",
         "A half-hour comedy shot before an audience: scenes on new pages with underlined "
         "headings, action in capitals and double-spaced dialogue.",
         1.0, 1.0,
         {{SVElement::kNewAct, "", 1.5, 7.5, 0, kCenter, 0, 0, kBold | kUnderline | kCaps, 1, "Scene Heading", ""},
          {SVElement::kEndOfAct, "", 1.5, 7.5, 0, kCenter, 0, 24, kBold | kUnderline | kCaps, 0, "New Act", ""},
          {SVElement::kSceneHeading, "", -1, -1, -1, -1, -1, 12, kUnderline | kCaps, 1, "Action", ""},
          {SVElement::kAction, "", -1, -1, -1, -1, -1, -1, kCaps, -1, "Character", ""},
          {SVElement::kDialogue, "", 2.5, 6.5, -1, -1, kDouble, -1, -1, -1, "Character", ""},
          {SVElement::kParenthetical, "", 3.0, 6.0, -1, -1, -1, -1, -1, -1, "Dialogue", ""}},
         SVElement::kNewAct,
         {{SVElement::kNewAct, 7}, {SVElement::kSceneHeading, 26}, {SVElement::kAction, 50}, {SVElement::kCharacter, 5},
          {SVElement::kDialogue, 30}, {SVElement::kDialogue, 0}, {SVElement::kDialogue, 18}, {SVElement::kCharacter, 4},
          {SVElement::kParenthetical, 9}, {SVElement::kDialogue, 24}, {SVElement::kDialogue, 0},
          {SVElement::kDialogue, 12}}},
        {"Script", "Stage Play.svxt",
         "A play for the stage: character names centred above speeches across the page, and "
         "stage directions indented in italics.",
         1.0, 1.0,
         {{SVElement::kNewAct, "", 1.5, 7.5, 0, kCenter, 0, 0, kBold | kUnderline | kCaps, 1, "Scene Heading", ""},
          {SVElement::kSceneHeading, "", 1.5, 7.5, 0, kCenter, -1, 24, kCaps | kUnderline, 0, "Action", ""},
          {SVElement::kAction, "", 3.5, 7.5, 0, kLeft, -1, 12, kItalic, -1, "Character", "Character"},
          {SVElement::kCharacter, "", 1.5, 7.5, 0, kCenter, -1, 12, kCaps, -1, "Dialogue", "Action"},
          {SVElement::kDialogue, "", 1.5, 7.5, 0, kLeft, -1, 0, -1, -1, "Character", "Parenthetical"},
          {SVElement::kParenthetical, "", 2.5, 6.5, 0, kLeft, -1, 0, kItalic, -1, "Dialogue", ""}},
         SVElement::kNewAct,
         {{SVElement::kNewAct, 7}, {SVElement::kSceneHeading, 8}, {SVElement::kAction, 44}, {SVElement::kAction, 30},
          {SVElement::kCharacter, 6}, {SVElement::kDialogue, 70}, {SVElement::kDialogue, 40},
          {SVElement::kCharacter, 5}, {SVElement::kParenthetical, 12}, {SVElement::kDialogue, 66},
          {SVElement::kAction, 36}, {SVElement::kCharacter, 6}, {SVElement::kDialogue, 50}}},
        {"Text", "Manuscript.svxt",
         "A prose manuscript: chapters on new pages, double-spaced paragraphs with an indented "
         "first line, and centred scene breaks.",
         1.0, 1.0,
         {{SVElement::kNewAct, "Chapter", 1.0, 7.5, 0, kCenter, 0, 144, kBold | kCaps, 1, "Action", ""},
          {SVElement::kAction, "", 1.0, 7.5, 0.5, kLeft, kDouble, 0, 0, -1, "Action", ""},
          {SVElement::kEndOfAct, "Scene Break", 1.0, 7.5, 0, kCenter, kDouble, 0, 0, 0, "Action", ""},
          {SVElement::kGeneral, "", 1.0, 7.5, -1, -1, kDouble, -1, -1, -1, "", ""}},
         SVElement::kNewAct,
         {{SVElement::kNewAct, 9}, {SVElement::kAction, 82}, {SVElement::kAction, 80}, {SVElement::kAction, 60},
          {SVElement::kAction, 78}, {SVElement::kAction, 40}, {SVElement::kEndOfAct, 1}, {SVElement::kAction, 80},
          {SVElement::kAction, 74}}},
        {"Graphic Novel", "Graphic Novel.svxt",
         "A comic or graphic novel: each page on its own sheet, numbered panels, what the panel "
         "shows, and the lettering of speech and captions.",
         1.0, 1.0,
         {{SVElement::kNewAct, "Page", 1.5, 7.5, 0, kLeft, 0, 0, kBold | kUnderline | kCaps, 1, "Panel", ""},
          {SVElement::kShot, "Panel", 1.5, 7.5, 0, kLeft, 0, 24, kBold | kCaps, 0, "Action", ""},
          {SVElement::kAction, "", 1.5, 7.5, 0, kLeft, -1, 12, -1, -1, "Character", "Panel"},
          {SVElement::kCharacter, "", 3.0, 7.5, 0, kLeft, -1, 12, kCaps, -1, "Dialogue", "Action"},
          {SVElement::kDialogue, "", 3.0, 7.0, 0, kLeft, -1, 0, -1, -1, "Character", "Parenthetical"},
          {SVElement::kEndOfAct, "Caption", 1.5, 7.5, 0, kLeft, 0, 12, kCaps, 0, "Dialogue", ""}},
         SVElement::kNewAct,
         {{SVElement::kNewAct, 8}, {SVElement::kShot, 7}, {SVElement::kAction, 64}, {SVElement::kAction, 30},
          {SVElement::kCharacter, 4}, {SVElement::kDialogue, 30}, {SVElement::kShot, 7}, {SVElement::kAction, 50},
          {SVElement::kEndOfAct, 8}, {SVElement::kDialogue, 34}, {SVElement::kShot, 7}, {SVElement::kAction, 40}}},
        {"Script", "Podcast.svxt",
         "An audio drama or podcast episode: segments, sound and music cues in capitals, and the "
         "hosts' and characters' lines.",
         1.0, 1.0,
         {{SVElement::kSequence, "Segment", 1.5, 7.5, 0, kLeft, 0, 24, kBold | kUnderline | kCaps, 0, "Shot", ""},
          {SVElement::kShot, "Cue", 1.5, 7.5, 0, kLeft, 0, 12, kBold | kCaps, 0, "Character", "Action"},
          {SVElement::kCharacter, "", 1.5, 7.5, 0, kLeft, -1, 12, kCaps, -1, "Dialogue", "Shot"},
          {SVElement::kDialogue, "", 2.5, 7.5, 0, kLeft, -1, 0, -1, -1, "Character", "Parenthetical"},
          {SVElement::kParenthetical, "", 2.5, 6.5, 0, kLeft, -1, 0, kItalic, -1, "Dialogue", ""},
          {SVElement::kAction, "", 1.5, 7.5, 0, kLeft, -1, 12, kItalic, -1, "Character", "Shot"}},
         SVElement::kSequence,
         {{SVElement::kSequence, 14}, {SVElement::kShot, 26}, {SVElement::kCharacter, 4},
          {SVElement::kDialogue, 56}, {SVElement::kDialogue, 30}, {SVElement::kCharacter, 5},
          {SVElement::kDialogue, 48}, {SVElement::kShot, 18}, {SVElement::kAction, 40},
          {SVElement::kCharacter, 4}, {SVElement::kDialogue, 52}}},
        {"Structure", "Plotwall.svxt",
         "A story in three acts: a screenplay whose Plotwall holds a card for each turn of the "
         "story, act by act, ready to be filled in and moved about.",
         1.0, 1.0, {}, SVElement::kSceneHeading, {},
         {{"Act One: Beginning", "Who the story follows, where, and what they want.", 0, 0},
          {"Everyday Life", "The lead's world before the story starts to move.", 0, 1},
          {"Something Happens", "An event knocks that world off balance.", 0, 2},
          {"Committing", "The lead chooses to act; the first act ends here.", 0, 3},
          {"Act Two: Middle", "The lead pursues the goal and meets resistance.", 1, 0},
          {"Trying and Failing", "Plans, allies and rivals; each attempt costs more.", 1, 1},
          {"The Turn", "A discovery halfway through changes what is at stake.", 1, 2},
          {"All Seems Lost", "The lowest point; the second act ends here.", 1, 3},
          {"Act Three: End", "What the lead has learned is put to the test.", 2, 0},
          {"Regrouping", "The lead finds a new way forward.", 2, 1},
          {"The Showdown", "The central conflict comes to a head.", 2, 2},
          {"After", "What has changed, for the lead and their world.", 2, 3}}},
        {"Structure", "Plotwall for Outline.svxt",
         "A story in eight sequences: a screenplay whose Plotwall holds one card for each run of "
         "ten to fifteen pages, with the question each one raises.",
         1.0, 1.0, {}, SVElement::kSceneHeading, {},
         {{"Sequence 1: The World", "Where are we, and whose story is it?", 0, 0},
          {"Sequence 2: The Problem", "What goes wrong, and will the lead take it on?", 1, 0},
          {"Sequence 3: First Attempts", "Does the obvious way work?", 2, 0},
          {"Sequence 4: Raising the Stakes", "What new fact makes it matter more?", 3, 0},
          {"Sequence 5: Pressure", "Who or what closes in on the lead?", 0, 1},
          {"Sequence 6: Collapse", "What does the lead lose?", 1, 1},
          {"Sequence 7: Last Chance", "What will the lead risk now?", 2, 1},
          {"Sequence 8: Resolution", "How does it end, and what is left?", 3, 1}}},
    };
    return templates;
}

// Renames an element and every Enter and Tab name that points at it.
void Rename(SVElementList& elements, SVElement& element, const std::string& name) {
    // A copy, because the old name is still needed for every comparison while the element itself
    // is changed. The loop visits the renamed element too, so one that follows itself on Enter
    // keeps doing so. Renaming the podcast's "Shot" to "Cue" changes the segment's Enter and the
    // Tab of the character and the action.
    const std::string old = element.GetName();
    for (int i = 0; i < elements.GetCount(); ++i) {
        SVElement& other = *elements.GetElement(i);
        if (other.GetReturnKey() == old)
            other.SetReturnKey(name);
        // Tested apart from Enter, since an element may name the old one on both keys.
        if (other.GetTabKey() == old)
            other.SetTabKey(name);
    }
    // The element keeps the type it is laid out and paginated as.
    if (element.GetPaginateAs().empty())
        element.SetPaginateAs(old);
    element.SetName(name);
}

// Works on a copy of the list and answers it; the document gets the new elements only when
// TemplateText passes them to ReplaceElements.
SVElementList Restyled(const SVElementList& built, const TemplateSpec& spec) {
    SVElementList elements = built;
    for (const ElementLook& look : spec.looks) {
        SVElement* element = elements.FindElement(look.type);
        // Throwing here gives up this template alone: main reports it and goes on with the next
        // one.
        if (!element || !element->GetParagraphSpec())
            throw std::invalid_argument("no element of type " + std::to_string(look.type));
        SVParagraphSpec& paragraph = *element->GetParagraphSpec();
        // The cast drops any fraction of a point. The indents in use come out whole, such as 2.5
        // inches as 180 points.
        if (look.left >= 0)
            paragraph.SetLeftIndent(static_cast<int>(look.left * kInch));
        if (look.right >= 0)
            paragraph.SetRightIndent(static_cast<int>(look.right * kInch));
        // Counted from the left indent, not from the paper's edge: the manuscript's 0.5 starts a
        // paragraph 36 points to the right of its other lines.
        if (look.first >= 0)
            paragraph.SetFirstIndent(static_cast<int>(look.first * kInch));
        if (look.alignment >= 0)
            paragraph.SetAlignment(look.alignment);
        if (look.spacing >= 0)
            paragraph.SetSpacing(look.spacing);
        if (look.spaceBefore >= 0)
            paragraph.SetSpaceBefore(look.spaceBefore);
        if (look.newPage >= 0)
            paragraph.SetNewPage(look.newPage != 0);
        // The cast to an unsigned type has to stay behind this test, because -1 would turn into a
        // value with every style bit set.
        if (look.style >= 0)
            element->GetFontSpec().SetStyle(static_cast<std::uint64_t>(look.style));
        if (!look.enter.empty())
            element->SetReturnKey(look.enter);
        if (!look.tab.empty())
            element->SetTabKey(look.tab);
    }
    return elements;
}

// Renamed after the restyling, so that the flows may name the standard elements; answers the name
// of the first paragraph's element.
std::string Renamed(SVElementList& elements, const TemplateSpec& spec) {
    // Taken before any renaming, so it is the standard name unless a look renames this very type.
    // The manuscript answers "Chapter"; the one-hour series, which renames nothing, answers the
    // name the element already had.
    std::string first = elements.FindElement(spec.first)->GetName();
    for (const ElementLook& look : spec.looks) {
        if (look.name.empty())
            continue;
        if (look.type == spec.first)
            first = look.name;
        // Found by type, which a new name does not change. Restyled has already been through the
        // same looks, so each of these types is known to be in the list.
        Rename(elements, *elements.FindElement(look.type), look.name);
    }
    return first;
}

// A page of the paper's shape with a grey bar for each line, at its element's indents and
// alignment, in the element's style (bold darker, italic lighter, underlined with a rule).
QImage PreviewPicture(const SVElementList& elements, const TemplateSpec& spec) {
    // 255 by 330 pixels is 8.5 by 11 inches at 30 pixels an inch, so kScale is 255 / 612, about
    // 0.417 pixels a point. The two sizes have to change together to keep the paper's shape.
    constexpr int kWidth = 255;
    constexpr int kHeight = 330;
    constexpr double kScale = kWidth / (8.5 * kInch);
    QImage page(kWidth, kHeight, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(QColor(0xB0, 0xB0, 0xB0));
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
    // The top of the next line, moved down by each entry. A margin of one inch starts it at 30
    // pixels.
    double y = spec.topMargin * kInch * kScale;
    // Comes to 3 pixels a character, and the line height below to 5 pixels.
    const double charWidth = 7.2 * kScale; // Courier at 12 points
    const double lineHeight = 12 * kScale;
    for (const PreviewLine& line : spec.preview) {
        // An element that is missing only leaves its line out of the picture; unlike in Restyled
        // it does not stop the template.
        const SVElement* element = elements.FindElement(line.type);
        if (!element || !element->GetParagraphSpec())
            continue;
        const SVParagraphSpec& paragraph = *element->GetParagraphSpec();
        // Added for each entry, also when the one before has the same element: 24 points move the
        // line down 10 pixels.
        y += paragraph.GetSpaceBefore() * kScale;
        const double left = paragraph.GetLeftIndent() * kScale;
        const double right = paragraph.GetRightIndent() * kScale;
        // The stage play's 70-character speech would be 210 pixels wide, but its column from 1.5
        // to 7.5 inches is 180, so the bar is 180. The first-line indent is taken off the room
        // because the bar starts after it.
        double width = std::min(line.length * charWidth, right - left - paragraph.GetFirstIndent() * kScale);
        double x = left + paragraph.GetFirstIndent() * kScale;
        // Centred between the two indents without regard to the first-line indent: a 6-character
        // act heading is 18 pixels wide between 45 and 225, and starts at 126.
        if (paragraph.GetAlignment() == SVParagraphSpec::kAlignCenter)
            x = (left + right - width) / 2;
        const std::uint64_t style = element->GetFontSpec().GetStyle();
        // Bold is asked first, so a style that is both bold and italic gets the dark ink.
        const QColor ink = style & kBold ? QColor(0x30, 0x30, 0x30) : style & kItalic ? QColor(0x9A, 0x9A, 0x9A)
                                                                                     : QColor(0x6A, 0x6A, 0x6A);
        if (line.length > 0) {
            // The bar fills the middle half of the line, so that bars on neighbouring lines stay
            // apart. The rule for an underline goes below it and is at least one pixel high, as
            // 0.08 of a 5-pixel line would hardly show.
            painter.fillRect(QRectF(x, y + lineHeight * 0.25, width, lineHeight * 0.5), ink);
            if (style & kUnderline)
                painter.fillRect(QRectF(x, y + lineHeight * 0.85, width, std::max(1.0, lineHeight * 0.08)), ink);
        }
        // Outside the test above, so that an entry of length 0 still moves down. Spacing below
        // double counts as one line, one and a half included.
        y += lineHeight * (paragraph.GetSpacing() >= kDouble ? 2 : 1);
        // Tested after the move: once the next line would start below the bottom margin, here 300
        // pixels down, the remaining entries are dropped.
        if (y > kHeight - spec.bottomMargin * kInch * kScale)
            break;
    }
    // The painter has to let go of the image before it is handed back, and its own destructor
    // would run only after the return value is made.
    painter.end();
    return page;
}

// The structure's wall in the page's shape: each beat a card with a title bar in its cell, the
// arrows from beat to beat as lines.
QImage WallPicture(const TemplateSpec& spec) {
    constexpr int kWidth = 255;
    constexpr int kHeight = 330;
    // Starting from 1 keeps the divisions below away from zero even without cards. Cells count
    // from 0, so the number of columns is the highest column plus one: three for the acts, four
    // for the sequences.
    int columns = 1;
    int rows = 1;
    for (const BeatCard& card : spec.beats) {
        columns = std::max(columns, card.column + 1);
        rows = std::max(rows, card.row + 1);
    }
    // One factor for both directions keeps the cards' shape; the smaller one makes the whole grid
    // fit with a border of 10 pixels. The grid starts at the top left, so room left over is at the
    // right or the bottom.
    const double scale = std::min((kWidth - 20.0) / (columns * kCellWidth), (kHeight - 20.0) / (rows * kCellHeight));
    const auto box = [&](const BeatCard& card) {
        return QRectF(10 + card.column * kCellWidth * scale, 10 + card.row * kCellHeight * scale,
                      SVBeatDisplayBoard::kBeatWidth * scale, SVBeatDisplayBoard::kBeatHeight * scale);
    };
    QImage page(kWidth, kHeight, QImage::Format_RGB32);
    page.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 1));
    // The lines run from centre to centre and are drawn first, so the white cards cover them and
    // only the parts in the gaps remain. Writing i + 1 < size() instead of subtracting 1 from the
    // size keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 1 < spec.beats.size(); ++i)
        painter.drawLine(box(spec.beats[i]).center(), box(spec.beats[i + 1]).center());
    for (const BeatCard& card : spec.beats) {
        const QRectF rect = box(card);
        painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.0));
        painter.setBrush(Qt::white);
        painter.drawRect(rect);
        painter.fillRect(QRectF(rect.x() + 3, rect.y() + 3, rect.width() * 0.6, rect.height() * 0.16),
                         QColor(0x30, 0x30, 0x30));
        // Two grey lines stand for the card's body, starting at 42 % and 64 % of its height.
        for (int line = 0; line < 2; ++line)
            painter.fillRect(QRectF(rect.x() + 3, rect.y() + rect.height() * (0.42 + 0.22 * line), rect.width() * 0.8,
                                    rect.height() * 0.1),
                             QColor(0xA0, 0xA0, 0xA0));
    }
    painter.end();
    return page;
}

// While it lives, the scripts made have a Plotwall when asked for: a structure's do, the
// writing formats' are written without one.
class PlotwallBoards {
public:
    // The registration is not tied to one document, so the object has to exist before the script
    // is made and stay until the template has been read back.
    explicit PlotwallBoards(bool wanted) : mEntered(wanted) {
        if (mEntered)
            SVBeatDisplayBoard::RegisterBoardKind();
    }
    ~PlotwallBoards() {
        // 1 is the kind AddBeats and CheckWritten ask for with GetBoard(1, 0). Only an object that
        // registered it takes it away again.
        if (mEntered)
            SVScriptBoardKinds::Unregister(1);
    }
    // A copy would unregister the kind a second time, or while the first object still counts on
    // it.
    PlotwallBoards(const PlotwallBoards&) = delete;
    PlotwallBoards& operator=(const PlotwallBoards&) = delete;

private:
    bool mEntered;
};

// Puts the structure's beats on the script's Plotwall, each linked to the next by an arrow.
void AddBeats(SVScript& script, const TemplateSpec& spec) {
    namespace a = sv::attributes;
    // Depends on the PlotwallBoards object main holds; a board that is missing or of another class
    // ends in the exception below.
    const auto board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(script.GetBoard(1, 0));
    if (!board)
        throw std::runtime_error("the script has no Plotwall");
    // The cards are to stay exactly where their cells put them.
    board->SetSnapToGrid(false);
    std::vector<SVUUID> made;
    for (const BeatCard& card : spec.beats) {
        // The card in column 1, row 2 starts one cell width and two cell heights from the wall's
        // margin.
        const SVGenericRect<int> rect(kWallMargin + card.column * kCellWidth, kWallMargin + card.row * kCellHeight,
                                      SVBeatDisplayBoard::kBeatWidth, SVBeatDisplayBoard::kBeatHeight);
        const SVUUID id = board->CreateItemInRect(rect, SVItemType::Beat, SVUUID::Generate());
        // The id, the item, its content and the content's text are each tested before the next is
        // asked for. A break anywhere in the chain leaves `body` null, so a single test below
        // covers them all.
        const std::shared_ptr<SVListItem> item = id.is_nil() ? nullptr : board->FindListItem(id);
        const auto* content = item ? item->FindAttribute(a::Content) : nullptr;
        SVGalleyText* body = content && content->GetValue() ? content->GetValue()->GetText() : nullptr;
        if (!body)
            throw std::runtime_error("the card \"" + card.title + "\" cannot be made");
        item->FindAttribute(a::Title)->SetValue(card.title);
        // The body is a text of its own, so it is set through the text object, while the title
        // above is a plain attribute value. The range takes in the whole text, replacing what a
        // new card may hold.
        body->SetText(card.body, sv::textinterface::range::DOCUMENT, false, false);
        made.push_back(id);
    }
    // A second pass, because a link needs both of its cards to exist. Twelve cards get eleven
    // links; the last one leads nowhere.
    for (std::size_t i = 0; i + 1 < made.size(); ++i) {
        const std::shared_ptr<SVPeerLinkItem> link = board->ConnectBeats(made[i], made[i + 1]);
        if (!link)
            throw std::runtime_error("the cards cannot be linked");
        link->SetEndCap("Arrow");
    }
}

// Turns the picture into PNG bytes, these into Base85 text, and then each character into the form
// the preview manager stores. GetImage in CheckWritten has to get a picture back from the result,
// so the steps and their order must match that reader.
std::string PreviewElement(const QImage& picture, const std::string& description) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        throw std::runtime_error("the preview picture could not be written");
    const std::vector<std::uint8_t> bytes(png.begin(), png.end());
    std::string text = sv::xml::EncodeBase85(bytes);
    for (char& c : text)
        c = SVTemplatePreviewMgr::EncodeImageChar(static_cast<unsigned char>(c));
    // WithPreview finds an old preview by this very layout: the two spaces before the opening tag
    // and the line end after the closing one. A change here needs the same change there.
    return "  <Preview Description=\"" + description + "\">\n    <Image>" + text + "</Image>\n  </Preview>\n";
}

// Builds the template wholly in memory. The elements go into the document before its first
// paragraph is styled, the cards go in before the text is written, and the preview is inserted
// last, into the finished text.
std::string TemplateText(const TemplateSpec& spec) {
    SCSPDocument document(nullptr);
    SVSPDocument& script = *document.GetSPDocument();
    sv::xml::v6::SVXMLCharactersNode::AddDefaultTraits(*script.GetScript());
    // Kept beside the renamed list because the picture is drawn from it. PreviewPicture looks
    // elements up by type and never needs the new names.
    const SVElementList restyled = Restyled(script.GetScript()->GetElementList(), spec);
    SVElementList elements = restyled;
    // The name the first element has after renaming, since the document is searched by name below.
    const std::string first = Renamed(elements, spec);
    script.ReplaceElements(elements);
    SVSPText& text = *script.GetScriptText();
    text.SetTopMargin(static_cast<int>(spec.topMargin * kInch));
    text.SetBottomMargin(static_cast<int>(spec.bottomMargin * kInch));
    // Looked up in the list the script now holds and not in `elements`, so that the style sheet id
    // used is one the document knows.
    const SVElement* opening = script.GetScript()->GetElementList().FindElement(first);
    if (!opening || !opening->GetParagraphSpec())
        throw std::invalid_argument("no element named " + first);
    text.SetStyleSheetID(opening->GetParagraphSpec()->GetStyleSheetID(), SVRangeSpec(0, text.GetTextSize()));
    if (!spec.beats.empty())
        AddBeats(*script.GetScript(), spec);
    std::string written = document.WriteDocumentText(true);
    // The preview goes first among the root's children, where the dialog looks for it.
    const std::size_t root = written.find("<Scrivora ");
    // When the root tag is not found, npos is passed on, so one test covers both a missing tag and
    // one whose ">" is not followed by a line end.
    const std::size_t after = root == std::string::npos ? root : written.find(">\n", root);
    if (after == std::string::npos)
        throw std::runtime_error("the template has no root element");
    const QImage picture = spec.beats.empty() ? PreviewPicture(restyled, spec) : WallPicture(spec);
    // Skipping the two characters of ">\n" puts the preview on a line of its own just inside the
    // root.
    written.insert(after + 2, PreviewElement(picture, spec.description));
    return written;
}

// The default screenplay's preview: a page of its own elements.
const TemplateSpec& ScreenplayPreview() {
    // Only the folder, file, description, margins and preview lines are used for this one. The
    // margins merely place the lines in the picture; the page layout in the file stays as it is.
    static const TemplateSpec spec{
        "Script", "Screenplay.svxt",
        "A feature film: scene headings, action across the page, and character names above "
        "narrower dialogue.",
        1.0, 1.0, {}, SVElement::kAction,
        {{SVElement::kSceneHeading, 26}, {SVElement::kAction, 60}, {SVElement::kAction, 44}, {SVElement::kCharacter, 5},
         {SVElement::kDialogue, 34}, {SVElement::kDialogue, 20}, {SVElement::kCharacter, 4},
         {SVElement::kParenthetical, 12}, {SVElement::kDialogue, 28}, {SVElement::kAction, 52},
         {SVElement::kTransition, 8}, {SVElement::kSceneHeading, 22}, {SVElement::kAction, 58}}};
    return spec;
}

// The template's text with its preview put in after the root's start, in place of any it had.
std::string WithPreview(const std::string& text, const TemplateSpec& spec) {
    std::string written = text;
    // The two spaces are part of the search, so erasing takes the indentation along and repeated
    // runs do not pile it up. A file without a preview goes on unchanged.
    const std::size_t old = written.find("  <Preview ");
    if (old != std::string::npos) {
        const std::size_t end = written.find("</Preview>\n", old);
        if (end == std::string::npos)
            throw std::runtime_error("its preview element is not closed");
        // Counts through the end of the closing line: for a preview found at 100 whose closing tag
        // starts at 500, 411 characters go.
        written.erase(old, end + std::string("</Preview>\n").size() - old);
    }
    SCSPDocument document(nullptr, SVSPDocument::ForLoading{});
    // Reading the whole text supplies the elements to draw, and it throws on a file that is not a
    // script before anything is written over it.
    script_rows::ReadDocumentText(*document.GetSPDocument(), written, spec.file);
    const std::size_t root = written.find("<Scrivora ");
    const std::size_t after = root == std::string::npos ? root : written.find(">\n", root);
    if (after == std::string::npos)
        throw std::runtime_error("the template has no root element");
    // The file's own elements, so the picture follows changes made to its indents and styles.
    const SVElementList& elements = document.GetSPDocument()->GetScript()->GetElementList();
    written.insert(after + 2, PreviewElement(PreviewPicture(elements, spec), spec.description));
    return written;
}

// Reads the template back as the program opens one, and its preview as the dialog reads it.
void CheckWritten(const std::string& path, const std::string& text, const TemplateSpec& spec) {
    // The script is read from the text in memory but the preview from the path, so the file has to
    // be in place before this is called. A structure also needs the Plotwall kind still
    // registered.
    SCSPDocument check(nullptr, SVSPDocument::ForLoading{});
    script_rows::ReadDocumentText(*check.GetSPDocument(), text, spec.file);
    if (!spec.beats.empty()) {
        const auto board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(check.GetSPDocument()->GetScript()->GetBoard(1, 0));
        if (!board)
            throw std::runtime_error("it opens without its Plotwall");
        // The links are items of the board as well and have to be left out: the three acts' wall
        // holds twelve cards and eleven links, and must count as 12.
        std::size_t cards = 0;
        for (const auto& [type, item] : board->GetItemMap())
            cards += type != SVItemType::PeerLink ? 1 : 0;
        if (cards != spec.beats.size())
            throw std::runtime_error("its Plotwall does not read back");
    }
    SVTemplatePreviewMgr previews;
    const SVTemplatePreviewMgr::Picture picture = previews.GetImage(path);
    // Asks for three things: that a picture is there, that Qt can decode it, and that the
    // description came back character for character.
    if (!picture || QImage::fromData(picture->data(), static_cast<int>(picture->size())).isNull() ||
        previews.GetDescription(path) != spec.description)
        throw std::runtime_error("its preview does not read back");
}

std::string ReadWhole(const std::string& path) {
    // Binary mode keeps the bytes as they are, which matters because the text is searched for line
    // ends and written back.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("it cannot be read");
    // Stream buffer iterators copy each byte; formatted reading would skip the white space.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Answers 0 when all went well, 2 for wrong arguments, 3 when the fonts do not load, and 4 when at
// least one template failed, the others still being written.
int main(int argc, char** argv) {
    // "--default-preview" gives the default screenplay its preview and writes nothing else.
    const bool previewOnly = argc == 4 && std::string(argv[1]) == "--default-preview";
    // Dropping the option leaves argc at 3 and the two folders in argv[1] and argv[2], as in the
    // plain call. The usage message is thus only reached without the shift, with the program's
    // name still in argv[0].
    if (previewOnly) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " [--default-preview] <resources folder> <templates folder>\n";
        return 2;
    }
    if (!script_rows::StartEngine(argv[1])) {
        std::cerr << "cannot load the fonts of " << argv[1] << "\n";
        return 3;
    }
    int status = 0;
    // One arm is a temporary, so the expression yields a temporary copy of the list as well, which
    // the loop keeps alive until it ends. With the option the list is empty and the loop does
    // nothing.
    for (const TemplateSpec& spec : previewOnly ? std::vector<TemplateSpec>() : Templates()) {
        const std::string path = std::string(argv[2]) + "/" + spec.folder + "/" + spec.file;
        // Made outside the try block so that it covers both building and reading back. It goes at
        // the end of each round, also after a failure, so the next writing format starts without a
        // Plotwall.
        const PlotwallBoards boards(!spec.beats.empty());
        try {
            // The complete text exists before a folder is made or a file replaced, so a template
            // that cannot be built leaves the earlier file alone.
            const std::string text = TemplateText(spec);
            // Does nothing when the folder is already there.
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            sv::WriteFileAtomically(path, text, 0644);
            CheckWritten(path, text, spec);
        } catch (const std::exception& e) {
            std::cerr << "cannot write " << path << ": " << e.what() << "\n";
            status = 4;
        }
    }
    const TemplateSpec& screenplay = ScreenplayPreview();
    // This part runs with and without the option. The file has to exist already, because its text
    // is read first; if it cannot be read, nothing is written.
    const std::string path = std::string(argv[2]) + "/" + screenplay.folder + "/" + screenplay.file;
    try {
        const std::string text = WithPreview(ReadWhole(path), screenplay);
        sv::WriteFileAtomically(path, text, 0644);
        CheckWritten(path, text, screenplay);
    } catch (const std::exception& e) {
        std::cerr << "cannot give " << path << " its preview: " << e.what() << "\n";
        status = 4;
    }
    // The documents made above were local to the functions that used them, so none is left when
    // the engine stops.
    script_rows::StopEngine();
    return status;
}
