/*
 * Calls SVEmbedCallback the way the engine does and checks whether a verb ends up with the text's
 * handler or with the default callback. The fixture gives the text a RecordingHandler that logs
 * its calls, builds free records of a chosen kind, and passes them to the callback through Call.
 * Results are read from three places: the callback's answer, the log, and the fields of the
 * record, above all its data block. Measuring also needs a GalleyPortScope on the text. A separate
 * test covers the scaling of drawing rectangles, which needs no text.
 */
#include "model/galleytext/embeds/SVEmbedCallback.h"

#include "core/streams/SVIStream.h"
#include "core/text/ranges/SVRangeSpec.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/EmbedTestObjects.h"
#include "model/galleytext/embeds/SVEmbeddedMsgHandler.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The object's two values travel separately: MakeRecord stores the first in the record, and the
// second is handed over on insertion. The record returned is not put on the fixture's disposal
// list.
memory_ref embedtest::InsertObject(const SVGalleyWrapper& text, SVEmbeddedRef& object, int64_t at)
{
    memory_ref record = MakeRecord(object);
    gal_insert_embed_ref(text.GetGalleyRef(), record, at, 0, SVEmbedCallback, object.GetSecondValue(), gal_draw_none);
    return record;
}

namespace {

using embedtest::Bytes;
using embedtest::DisposeRecord;
using embedtest::MakeRecord;

// Serves scene summaries (kind 7) and writes down what it is asked.
class RecordingHandler : public SVEmbeddedMsgHandler {
public:
    // The log is held by reference, so it has to outlive the handler.
    explicit RecordingHandler(std::vector<std::string>& log) : mLog(log) {}

    bool Accepts(int kind) const override { return kind == kEmbeddedSceneSummary; }
    bool HandleMouseEvent(int kind, SVGalleyText& text, gal_embed_rec* record, const gal_embed_click& click,
                          short verb) override
    {
        std::string entry = "mouse ";
        entry += std::to_string(verb);
        mLog.push_back(entry);
        // The entry is logged first, then the base class decides whether the click is claimed.
        return SVEmbeddedMsgHandler::HandleMouseEvent(kind, text, record, click, verb);
    }
    SVGenericDimension<int> GetSize(int, SVGalleyText&, gal_embed_rec*, int) override
    {
        mLog.push_back("size");
        return {31, 17};
    }
    int GetDescent(SVGalleyText&, gal_embed_rec*, int) override
    {
        mLog.push_back("descent");
        return 4;
    }
    void DidDuplicate(int, SVGalleyText&, gal_embed_rec* record) override
    {
        mLog.push_back("duplicated");
        // Keeps the block the record holds at this very moment, which lets a test prove that the
        // copy was made before the call.
        dataSeen = record->data;
    }
    void WillDispose(int, SVGalleyText&, gal_embed_rec*) override { mLog.push_back("dispose"); }
    void Draw(int, const int&, SVGalleyText&, gal_embed_rec*, SVGraphics&, const SVGenericRect<int>&,
              const draw_points&) override
    {
        mLog.push_back("draw");
    }

    memory_ref dataSeen = nullptr;

private:
    std::vector<std::string>& mLog;
};

class SVEmbedCallbackTest : public GalleyEngineFixture {
protected:
    SVEmbedCallbackTest()
    {
        // The text takes its handler through a reference to a base class pointer, so the pointer
        // is created with that type. The recorder is fetched before the handler is given away; it
        // owns nothing and is valid just as long as the text keeps this handler.
        std::unique_ptr<SVEmbeddedRefMsgHandler> handler = std::make_unique<RecordingHandler>(log);
        recorder = static_cast<RecordingHandler*>(handler.get());
        text.SetEmbeddedMsgHandler(handler);
    }
    // Runs before the members and the base fixture are destroyed. DisposeRecord skips a data
    // pointer that is null, so blocks already freed by the default callback are not freed twice.
    ~SVEmbedCallbackTest() override
    {
        for (memory_ref record : records)
            DisposeRecord(record);
    }

    // A free record of the kind with a data block.
    memory_ref Record(int kind)
    {
        SVEmbeddedRef object(kind, 5, 6);
        records.push_back(MakeRecord(object));
        return records.back();
    }

    // The callback on a record of the text (or of another document), as the engine calls it.
    int64_t Call(const SVGalleyWrapper& host, memory_ref record, int64_t verb, int64_t param1 = 0, int64_t param2 = 0,
                 int64_t type = gal_embed_data_block)
    {
        // The callback works on plain pointers, so both blocks stay locked while it runs and are
        // unlocked in reverse order.
        auto* doc = static_cast<galley_rec*>(gal_lock_memory(host.GetGalleyRef()));
        auto* object = static_cast<gal_embed_rec*>(gal_lock_memory(record));
        const int64_t answer = SVEmbedCallback(doc, object, type, verb, object->style_refcon, param1, param2);
        gal_unlock_memory(record);
        gal_unlock_memory(host.GetGalleyRef());
        return answer;
    }

    // Gives access to the record in place: what a test writes through the reference is what the
    // callback sees, and changes made by the callback can be read back here.
    static gal_embed_rec& Object(memory_ref record)
    {
        return *static_cast<gal_embed_rec*>(gal_get_memory_record(record, 0, false));
    }

    // Declared before the text so that it is destroyed after it, since the handler inside the text
    // refers to this log.
    std::vector<std::string> log;
    SVGalleyText text;
    RecordingHandler* recorder = nullptr;
    std::vector<memory_ref> records;
};

TEST_F(SVEmbedCallbackTest, ObjectsNoHandlerServesGoToTheDefaultCallback)
{
    // Verb 12 tells them apart: the default callback frees the data block, a handler is asked.
    SVGalleyWrapper bare;
    SVGalleyText noHandler;
    std::unique_ptr<SVEmbeddedRefMsgHandler> none;
    noHandler.SetEmbeddedMsgHandler(none);
    struct Case {
        const char* name;
        const SVGalleyWrapper* host;
        int kind;
        int64_t type;
    };
    // Each case departs in one respect from the combination the handler does serve, so a failure
    // points to a single condition.
    const Case cases[] = {
        {"host is not a text object", &bare, kEmbeddedSceneSummary, gal_embed_data_block},
        {"text without a handler", &noHandler, kEmbeddedSceneSummary, gal_embed_data_block},
        {"kind the handler refuses", &text, kEmbeddedImage, gal_embed_data_block},
        {"engine type other than 12", &text, kEmbeddedSceneSummary, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const memory_ref record = Record(c.kind);
        ASSERT_NE(Object(record).data, nullptr);
        // The answer is 0 on both paths, so it cannot tell them apart; the data pointer does,
        // because the default callback sets it to null.
        EXPECT_EQ(Call(*c.host, record, gal_embed_dispose_data, 0, 0, c.type), 0);
        EXPECT_EQ(Object(record).data, nullptr);
    }
    EXPECT_TRUE(log.empty());

    // The counterpart with every condition met: the handler is told, and the data block stays in
    // the record.
    const memory_ref served = Record(kEmbeddedSceneSummary);
    EXPECT_EQ(Call(text, served, gal_embed_dispose_data), 0);
    EXPECT_NE(Object(served).data, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"dispose"});
}

TEST_F(SVEmbedCallbackTest, UndecodableDataGoesToTheDefaultCallback)
{
    const memory_ref record = Record(kEmbeddedSceneSummary);
    // A length that runs past the block.
    gal_embed_rec& object = Object(record);
    auto* bytes = static_cast<unsigned char*>(gal_lock_memory(object.data));
    // The first byte is the top of the big-endian length, so the length now exceeds the block. The
    // empty log below shows that the handler is not consulted about data that cannot be decoded.
    bytes[0] = 0x7F;
    gal_unlock_memory(object.data);
    EXPECT_EQ(Call(text, record, gal_embed_dispose_data), 0);
    EXPECT_EQ(Object(record).data, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(SVEmbedCallbackTest, MouseVerbsAnswerTheFormatsIdWhenTheHandlerClaimsTheClick)
{
    const memory_ref record = Record(kEmbeddedSceneSummary);
    style_info format{};
    format.embed_id = 77;
    // The record points to a local variable, which must stay alive for the calls that follow; the
    // pointer is cleared further down.
    Object(record).current_format = &format;
    gal_embed_click click{};
    const auto clickParam = reinterpret_cast<intptr_t>(&click);
    EXPECT_EQ(Call(text, record, gal_embed_mouse_down, clickParam), 77);
    EXPECT_EQ(Call(text, record, gal_embed_double_click, clickParam), 77);
    EXPECT_EQ(Call(text, record, gal_embed_mouse_still, clickParam), 0);
    EXPECT_EQ(Call(text, record, gal_embed_mouse_up, clickParam), 0);
    // All four verbs reach the handler, although the last two answer 0. The numbers are the verbs
    // in the order of the calls above.
    EXPECT_EQ(log, (std::vector<std::string>{"mouse 8", "mouse 11", "mouse 9", "mouse 10"}));
    // Without the format there is no id to answer; without a click record nothing is asked.
    Object(record).current_format = nullptr;
    EXPECT_EQ(Call(text, record, gal_embed_mouse_down, clickParam), 0);
    EXPECT_EQ(Call(text, record, gal_embed_mouse_down, 0), 0);
    // Verbs 4 to 7 and those above 13 do nothing.
    log.clear();
    // A valid click is passed along, so the silence is due to the verb and not to a missing click
    // record.
    for (const int64_t verb : {4, 5, 6, 7, 14, 15, 40})
        EXPECT_EQ(Call(text, record, verb, clickParam), 0) << verb;
    EXPECT_TRUE(log.empty());
}

TEST_F(SVEmbedCallbackTest, MeasuringStoresTheHandlersSizeOnlyWhileThePortIsSetUp)
{
    const memory_ref record = Record(kEmbeddedSceneSummary);
    // The starting values differ from the handler's 31, 17 and 4, so an unwanted store would be
    // noticed.
    Object(record).width = 3;
    Object(record).height = 2;
    Object(record).descent = 1;
    EXPECT_EQ(Call(text, record, gal_embed_measure_verb), 0);
    EXPECT_EQ(Call(text, record, gal_embed_draw_verb), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Object(record).width, 3);

    // Lives to the end of the test, so the verbs below find the port set up.
    GalleyPortScope port(text.GetGalleyRef());
    for (const int64_t verb : {gal_embed_measure_verb, gal_embed_inserted}) {
        // Reset in each pass so that the second verb has to store the size again instead of
        // profiting from the first.
        Object(record).width = 0;
        EXPECT_EQ(Call(text, record, verb), 1);
        EXPECT_EQ(Object(record).width, 31);
        EXPECT_EQ(Object(record).height, 17);
        EXPECT_EQ(Object(record).descent, 4);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"size", "descent", "size", "descent"}));
}

TEST_F(SVEmbedCallbackTest, DuplicatingCopiesTheDataBlockBeforeTheHandlerHearsOfIt)
{
    const memory_ref record = Record(kEmbeddedSceneSummary);
    // The pointer is kept because the callback replaces it in the record. Afterwards the test has
    // to free the old block itself, while the fixture frees the new one along with the record.
    const memory_ref original = Object(record).data;
    const std::vector<unsigned char> bytes = Bytes(original);
    EXPECT_EQ(Call(text, record, gal_embed_copy_data), 0);
    EXPECT_EQ(log, std::vector<std::string>{"duplicated"});
    ASSERT_NE(recorder->dataSeen, nullptr);
    EXPECT_NE(recorder->dataSeen, original);
    EXPECT_EQ(Object(record).data, recorder->dataSeen);
    EXPECT_EQ(Bytes(recorder->dataSeen), bytes);
    gal_dispose_memory(original); // the copy's record holds the new block only
}

TEST_F(SVEmbedCallbackTest, ObjectsInsertedIntoTheTextReachTheHandler)
{
    text.SetText("Alpha beta", SVDocumentRangeSpec(), false, false);
    SVEmbeddedRef summary(kEmbeddedSceneSummary, 1, 2);
    embedtest::InsertObject(text, summary, 6);
    {
        // The layout has to run with the port set up, since the callback measures nothing without
        // it.
        GalleyPortScope port(text.GetGalleyRef());
        text.Relayout(SVDocumentRangeSpec());
    }
    // Looks for at least one measurement, leaving open how often the layout asks.
    EXPECT_NE(std::find(log.begin(), log.end(), "size"), log.end());
}

// The scale is in thousandths, so coordinates are multiplied by 1000 and divided by it: at 2000 a
// width of 100 becomes 50, at 500 it becomes 200. A negative width is turned around first, so x =
// 110 with width -100 gives x = 10 with width 100.
TEST(EmbedDrawingRectTest, TakesTheGraphicsScaleBackOutOfTheEngineRectangle)
{
    struct Case {
        SVGenericRect<int> engine;
        int scale;
        SVGenericRect<int> expected;
    };
    const Case cases[] = {
        {{10, 20, 100, 40}, 1000, {10, 20, 100, 40}},
        {{10, 20, 100, 40}, 2000, {5, 10, 50, 20}},
        {{0, 0, 100, 40}, 500, {0, 0, 200, 80}},
        // Negative sizes move the origin.
        {{110, 60, -100, -40}, 1000, {10, 20, 100, 40}},
        // Halves round upward: 3 / 2 = 1.5 -> 2, -3 / 2 = -1.5 -> -1.
        {{3, -3, 2, 4}, 2000, {2, -1, 1, 2}},
        // A scale below 1 counts as 1000.
        {{1, 2, 3, 4}, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const SVGenericRect<int> rect = EmbedDrawingRect(c.engine, c.scale);
        EXPECT_EQ(rect.x, c.expected.x);
        EXPECT_EQ(rect.y, c.expected.y);
        EXPECT_EQ(rect.width, c.expected.width);
        EXPECT_EQ(rect.height, c.expected.height);
    }
}

} // namespace

// An object whose whole form the handler cannot decode (a damaged file: "Corrupted file") throws
// nothing through the engine: the default callback serves it.
TEST_F(SVEmbedCallbackTest, AHandlerThatCannotDecodeTheObjectLeavesItToTheDefaultCallback)
{
    // Accepts the kind, so the callback does turn to it, and then throws from the calls that would
    // have to decode the object.
    class DamagedHandler : public SVEmbeddedMsgHandler {
    public:
        bool Accepts(int kind) const override { return kind == kEmbeddedSceneSummary; }
        SVGenericDimension<int> GetSize(int, SVGalleyText&, gal_embed_rec*, int) override { sv::ThrowCorruptedFile(); }
        void WillDispose(int, SVGalleyText&, gal_embed_rec*) override { sv::ThrowCorruptedFile(); }
        void DidDuplicate(int, SVGalleyText&, gal_embed_rec*) override { sv::ThrowCorruptedFile(); }
    };
    std::unique_ptr<SVEmbeddedRefMsgHandler> damaged = std::make_unique<DamagedHandler>();
    // Takes the place of the fixture's handler, so recorder is not used from here on.
    text.SetEmbeddedMsgHandler(damaged);
    const memory_ref record = Record(kEmbeddedSceneSummary);
    Object(record).width = 3;
    {
        // Without the port the handler would not be asked for a size, and the exception would
        // never arise.
        GalleyPortScope port(text.GetGalleyRef());
        EXPECT_NO_THROW(Call(text, record, gal_embed_measure_verb));
    }
    // The failed measurement must leave the old width in place rather than a partial result.
    EXPECT_EQ(Object(record).width, 3);
    const memory_ref data = Object(record).data;
    EXPECT_NO_THROW(Call(text, record, gal_embed_copy_data));
    // The data block is still duplicated although the handler throws, so the two records of a copy
    // never share one block.
    EXPECT_NE(Object(record).data, data);
    gal_dispose_memory(data); // the copy's record holds the new block only
    EXPECT_NO_THROW(Call(text, record, gal_embed_dispose_data));
    // The default callback has freed the block and cleared the pointer, which leaves the fixture's
    // destructor just the record itself to dispose.
    EXPECT_EQ(Object(record).data, nullptr);
}
