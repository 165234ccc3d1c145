/*
 * Checks which kinds of embedded objects a script text's handler accepts, and follows one note
 * through its size query and the release of its data. Disposal goes through the engine's callback
 * instead of the handler directly, so the route between them is tested too.
 */
#include "model/scripttext/embeds/SVEmbeddedSVSPTextMsgHandler.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/EmbedTestObjects.h"
#include "model/galleytext/embeds/SVEmbedCallback.h"
#include "model/galleytext/embeds/SVEmbeddedData.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ScriptTextEmbeds : public GalleyEngineFixture {};

// Looks the record up again at each call, so checks after disposal read its current state.
gal_embed_rec& Object(memory_ref record)
{
    return *static_cast<gal_embed_rec*>(gal_get_memory_record(record, 0, false));
}

TEST_F(ScriptTextEmbeds, AScriptTextServesNotesPicturesAndTheInstalledKindsAndANoteTakesItsBoxAndFreesItsData)
{
    const ScriptBuilder script(std::vector<ScriptRow>{{"A", "Bob enters."}});
    SVSPText& text = script.Text();
    auto* handler = dynamic_cast<SVEmbeddedSVSPTextMsgHandler*>(text.GetEmbeddedMsgHandler());
    ASSERT_NE(handler, nullptr);
    for (int kind = 0; kind <= 9; ++kind)
        EXPECT_EQ(handler->Accepts(kind), kind == kEmbeddedScriptNote || kind == kEmbeddedImage ||
                                              kind == kEmbeddedDualDialogue || kind == kEmbeddedOmittedScene)
            << kind;

    SVEmbeddedData note(kEmbeddedScriptNote, 7, 0);
    const memory_ref record = embedtest::MakeRecord(note);
    // Without data here, the null check after disposal would prove nothing.
    ASSERT_NE(Object(record).data, nullptr);
    // The notes' server draws a note as its 13 by 11 point box.
    EXPECT_EQ(handler->GetSize(kEmbeddedScriptNote, text, &Object(record), 0), (SVGenericDimension<int>{13, 11}));

    // The engine disposes of the record through the program's callback, which reaches the handler.
    auto* doc = static_cast<galley_rec*>(gal_lock_memory(text.GetGalleyRef()));
    auto* object = static_cast<gal_embed_rec*>(gal_lock_memory(record));
    EXPECT_EQ(SVEmbedCallback(doc, object, gal_embed_data_block, gal_embed_dispose_data, 0, 0, 0), 0);
    gal_unlock_memory(record);
    gal_unlock_memory(text.GetGalleyRef());
    EXPECT_EQ(Object(record).data, nullptr);
    // The callback released only the note's data; the record itself is still there to be disposed
    // of.
    embedtest::DisposeRecord(record);
}

} // namespace
