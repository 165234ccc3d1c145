#include "model/scripttext/dualdialogue/SVDualDialogueEmbedServer.h"

#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<ScriptRow>;

// A tracker of a document (its address stands in for the document), and a collaboration session
// on that document.
class DocumentTracker : public SVChangeTracker {
public:
    DocumentTracker() : writers(this) {}
    SVWriterManager& GetWriterManager() override { return writers; }
    const SVWriterManager& GetWriterManager() const override { return writers; }
    const SVDocument* Document() const { return reinterpret_cast<const SVDocument*>(this); }
    SVWriterManager writers;

protected:
    const SVDocument* GetDocument() const override { return Document(); }
};

class SessionFactory : public SVCollabFactory {
public:
    explicit SessionFactory(const SVDocument* document) : mDocument(document) {}
    bool IsSessionDocument(const SVDocument* document) const override { return document == mDocument; }

private:
    const SVDocument* mDocument;
};

class DualDialogueClicks : public GalleyEngineFixture {
protected:
    DualDialogueClicks()
    {
        at = dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
        handler = dynamic_cast<SVEmbeddedSVSPTextMsgHandler*>(Text().GetEmbeddedMsgHandler());
        object = SVEmbeddedDualDialogue::At(Text(), at);
    }
    ~DualDialogueClicks() override
    {
        Text().SetChangeTracker(savedTracker);
        SVCollabFactory::Reset();
        SVEmbeddedDualDialogue::ClearCaches();
    }

    SVSPText& Text() const { return script.Text(); }
    // A press (or double click) at the point inside the object (in the text's units; the engine
    // reports the view's, scaled).
    bool Click(short verb, SVGenericPoint<int> unscaled)
    {
        scale_record scale{};
        gal_get_scale(Text().GetGalleyRef(), &scale);
        scale.origin = co_ordinate{0, 0};
        co_ordinate inside{unscaled.y, unscaled.x};
        gal_scale_point(&scale, nullptr, &inside);
        t_select first{};
        first.offset = at;
        gal_embed_click click{};
        click.object_offset = at;
        click.first_point = &first;
        click.current_point = &first;
        click.object_rect.top_left = co_ordinate{300, 72};
        click.object_rect.bot_right = co_ordinate{300 + object->GetHeight(), 72 + object->GetWidth()};
        click.mouse_point = co_ordinate{300 + inside.v, 72 + inside.h};
        auto* engine = static_cast<gal_embed_rec*>(gal_get_memory_record(Text().GetEmbedRecordAt(at), 0, false));
        return handler->HandleMouseEvent(kEmbeddedDualDialogue, Text(), engine, click, verb);
    }
    void JoinSession()
    {
        savedTracker = Text().GetChangeTracker();
        Text().SetChangeTracker(&tracker);
        SVCollabFactory::GetInstance(std::make_unique<SessionFactory>(tracker.Document()));
    }

    ScriptBuilder script{Rows{{"A", "They talk."}, {"G", ""}, {"A", "Silence."}}};
    SVEmbeddedSVSPTextMsgHandler* handler = nullptr;
    std::unique_ptr<SVEmbeddedDualDialogue> object;
    int at = 0;
    DocumentTracker tracker;
    SVChangeTracker* savedTracker = nullptr;
};

// Editing in place: the press is claimed and, at the release, the pressed dual dialogue opens with
// the caret where the press was, counted across both columns.
TEST_F(DualDialogueClicks, AReleaseOpensThePressedDualDialogueWithTheCaretWhereThePressWas)
{
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(object, nullptr);
    const int leftLength = object->GetLeftText()->GetTextSize();
    const int rightStart = object->GetColumnWidth() + 19;
    struct Case {
        SVGenericPoint<int> inside;
        int caret;
    };
    for (const Case c : {Case{{1, 1}, 0}, Case{{rightStart, 1}, leftLength + 1}}) {
        EXPECT_TRUE(Click(static_cast<short>(gal_embed_mouse_down), c.inside));
        EXPECT_FALSE(Text().HasDDInEdit()); // nothing opens before the release
        ASSERT_TRUE(Text().HasMouseUpAction());
        Text().RunMouseUpAction();
        ASSERT_TRUE(Text().HasDDInEdit()) << c.inside.x;
        EXPECT_EQ(Text().GetDualDialogueInEdit().range.start, at) << c.inside.x;
        EXPECT_EQ(Text().GetSelectionRange(), SVGenericRange<int>(at + c.caret, at + c.caret)) << c.inside.x;
        EXPECT_FALSE(Text().HasMouseUpAction());
        ASSERT_EQ(Text().CloseDDsInEdit(true, false), at);
        object = SVEmbeddedDualDialogue::At(Text(), at);
        ASSERT_NE(object, nullptr);
    }
    // A release is not a press: nothing claimed, nothing waits.
    EXPECT_FALSE(Click(static_cast<short>(gal_embed_mouse_up), {1, 1}));
}

// In a collaboration session dual dialogues are not edited in place: a press selects the object, a
// double click expands it at the release.
TEST_F(DualDialogueClicks, InASessionAPressSelectsTheObjectAndADoubleClickExpandsIt)
{
    JoinSession();
    EXPECT_TRUE(Click(static_cast<short>(gal_embed_mouse_down), {1, 1}));
    EXPECT_FALSE(Text().HasMouseUpAction());
    EXPECT_EQ(Text().GetSelectionRange(), SVGenericRange<int>(at, at + 2));
    EXPECT_TRUE(Click(static_cast<short>(gal_embed_double_click), {1, 1}));
    ASSERT_TRUE(Text().HasMouseUpAction());
    Text().RunMouseUpAction();
    EXPECT_EQ(script.Dump(), "A|They talk. / C|JOHN / D|Hi. / C|MARY / D|Yo. / A|Silence.");
    EXPECT_FALSE(Text().HasDDInEdit());
}

// The waiting release holds the text weakly: a text dropped with a release pending goes away.
TEST_F(DualDialogueClicks, APendingReleaseDoesNotKeepTheTextAlive)
{
    auto other = std::make_unique<ScriptBuilder>(Rows{{"G", ""}, {"A", "After."}});
    const int start = dualtest::Embed(*other, 0, {{"C", "A"}}, {{"C", "B"}});
    const std::weak_ptr<SVSPText> weak = other->Script().GetSharedText();
    SVSPText& text = other->Text();
    t_select first{};
    first.offset = start;
    gal_embed_click click{};
    click.object_offset = start;
    click.first_point = &first;
    auto* engine = static_cast<gal_embed_rec*>(gal_get_memory_record(text.GetEmbedRecordAt(start), 0, false));
    EXPECT_TRUE(handler->HandleMouseEvent(kEmbeddedDualDialogue, text, engine, click, static_cast<short>(gal_embed_mouse_down)));
    ASSERT_TRUE(text.HasMouseUpAction());
    other.reset();
    EXPECT_TRUE(weak.expired());
}

} // namespace
