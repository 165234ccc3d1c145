#include "model/ScriptBuilder.h"
#include "model/collab/document/SVCollaboratorCarets.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/DisplayTestSupport.h"

#include "core/graphics/SVGraphics.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include "galley/memory/gal_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

namespace {

// The caret's line as the recording shows it: from (x, top) to (x, bottom), with its pen.
struct CaretLine {
    int x = 0;
    int top = 0;
    int bottom = 0;
    std::string pen;
    bool operator==(const CaretLine&) const = default;
};

std::vector<CaretLine> Lines(const SVRecordingGraphicsImp& recording)
{
    static const std::regex line(R"(DrawLine \((-?\d+),(-?\d+)\) \((-?\d+),(-?\d+)\) pen (.*))");
    std::vector<CaretLine> found;
    for (const std::string& entry : recording.GetLog()) {
        std::smatch match;
        if (!std::regex_match(entry, match, line))
            continue;
        EXPECT_EQ(match[1], match[3]) << "a caret is vertical: " << entry;
        found.push_back({std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[4]), match[5]});
    }
    return found;
}

bool AntialiasOffWhileDrawing(const SVRecordingGraphicsImp& recording)
{
    const auto& log = recording.GetLog();
    const auto drawn = std::find_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("DrawLine", 0) == 0; });
    const auto off = std::find(log.begin(), drawn, std::string("SetAntialias false"));
    return drawn != log.end() && off != drawn;
}

SVParticipantMap OneParticipant(std::uint64_t id, int start, int end, const SVColor& colour)
{
    auto user = std::make_shared<SVSessionUser>();
    user->id = id;
    user->colour = std::make_shared<SVColor>(colour);
    user->selections[0] = {start, end, false};
    return {{id, user}};
}

const SVColor kBlue(0, 0, 65535);
const SVColor kRed(65535, 0, 0);

class SVCollaboratorCaretsTest : public GalleyEngineFixture {
protected:
    SVCollaboratorCaretsTest() { Text().SetVisibleRect({0, 0, 700, 900}); }

    SVSPText& Text() const { return script->Text(); }

    // A participant's caret, through the text's engine record, into a recording.
    std::shared_ptr<SVRecordingGraphicsImp> DrawParticipant(std::uint64_t id, const SVParticipantMap& map)
    {
        auto recording = std::make_shared<SVRecordingGraphicsImp>();
        SVGraphics graphics(recording);
        std::scoped_lock lock(Text().GetMutex());
        const memory_ref ref = Text().GetGalleyRef();
        const SVGraphicsSwapper swapper(ref, graphics);
        const GalleyPortScope scope(ref);
        gal_locked<galley_rec> doc(ref);
        DrawParticipantCaret(doc.get(), id, map);
        return recording;
    }
    std::shared_ptr<SVRecordingGraphicsImp> DrawAt(int offset, const SVColor& colour)
    {
        auto recording = std::make_shared<SVRecordingGraphicsImp>();
        SVGraphics graphics(recording);
        DrawCaretAtOffset(graphics, Text(), offset, colour);
        return recording;
    }

    std::unique_ptr<ScriptBuilder> script =
        displaytest::PagedScript({{"A", "A short line."}, {"C", "JOHN"}, {"D", "Hello there, this is a longer speech."}});
};

} // namespace

// A participant's caret stands at the end of its selection, kept inside the text: an end past the
// text draws the caret at the text's end, one before it at the start; every caret is a vertical
// line 2 points wide in the participant's colour, drawn without antialiasing.
TEST_F(SVCollaboratorCaretsTest, AParticipantsCaretIsClampedToTheTextAndDrawnTwoPointsWide)
{
    const int size = Text().GetTextSize();
    const auto atEnd = DrawAt(size, kBlue);
    const auto atStart = DrawAt(0, kBlue);
    ASSERT_EQ(Lines(*atEnd).size(), 1u);
    ASSERT_EQ(Lines(*atStart).size(), 1u);
    EXPECT_NE(Lines(*atEnd), Lines(*atStart));
    EXPECT_EQ(Lines(*atEnd)[0].pen, "2x2 rgb(0,0,65535) style 0");
    EXPECT_TRUE(AntialiasOffWhileDrawing(*atEnd));
    EXPECT_LT(Lines(*atEnd)[0].top, Lines(*atEnd)[0].bottom);

    const struct {
        const char* name;
        int start;
        int end;
        const SVRecordingGraphicsImp& same;
    } rows[] = {
        {"past the end", size + 40, size + 50, *atEnd},
        {"far past the end", 0, 0x7ffffff0, *atEnd},
        {"before the start", -9, -5, *atStart},
        {"the end counts, not the start", size, 0, *atStart},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Lines(*DrawParticipant(7, OneParticipant(7, row.start, row.end, kBlue))), Lines(row.same));
    }
}

// Carets move with their offset, take the height of their style, and nothing is drawn for a
// participant that is unknown or has no selection.
TEST_F(SVCollaboratorCaretsTest, CaretsFollowTheirOffsetAndUnknownParticipantsDrawNothing)
{
    const CaretLine first = Lines(*DrawAt(2, kRed)).at(0);
    const CaretLine later = Lines(*DrawAt(5, kRed)).at(0);
    EXPECT_GT(later.x, first.x);
    EXPECT_EQ(later.top, first.top);
    EXPECT_EQ(later.bottom - later.top, first.bottom - first.top);
    EXPECT_EQ(first.pen, "2x2 rgb(65535,0,0) style 0");
    const int speech = static_cast<int>(Text().GetText(SVRangeSpec(0, Text().GetTextSize()), 0, 0, 0, 0).find("Hello"));
    EXPECT_GT(Lines(*DrawAt(speech, kRed)).at(0).top, first.top) << "a later paragraph's caret is lower";

    EXPECT_TRUE(Lines(*DrawParticipant(8, OneParticipant(7, 3, 3, kBlue))).empty());
    EXPECT_TRUE(Lines(*DrawParticipant(7, OneParticipant(7, 0x7fffffff, 0, kBlue))).empty());
    SVParticipantMap unseen = OneParticipant(7, 3, 3, kBlue);
    unseen.at(7)->selections.clear();
    EXPECT_TRUE(Lines(*DrawParticipant(7, unseen)).empty());
}

// At a scale of 2:1 the caret is twice as tall and as far from the page's corner; its pen
// stays 2 points wide.
TEST_F(SVCollaboratorCaretsTest, ScalingDoublesTheCaretButNotItsWidth)
{
    const CaretLine plain = Lines(*DrawAt(5, kRed)).at(0);
    Text().SetScale(2000);
    const CaretLine doubled = Lines(*DrawAt(5, kRed)).at(0);
    EXPECT_EQ(doubled.bottom - doubled.top, 2 * (plain.bottom - plain.top));
    EXPECT_EQ(doubled.pen, plain.pen);
    EXPECT_NE(doubled.x, plain.x);
}
