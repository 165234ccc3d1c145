/*
 * Builds the concrete message classes directly, with no dispatcher, and checks the name, info and
 * payload each one reports. The names matter because handlers are looked up by exact name, so a
 * changed letter would silently cut a message off from its handlers. Some classes share one name,
 * such as "Update Boards", and a receiver tells them apart by a second string from GetKind or
 * GetStatus. The remaining tests cover what a message holds: that it keeps its own copies, and
 * that the error text is produced on request.
 */
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/services/notify/messages/SVTextMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pairs an expected name with a factory instead of a finished message. A vector filled from a
// braced list copies its elements, and a unique_ptr can't be copied, so the messages themselves
// couldn't be listed.
struct NamedCase {
    std::function<std::unique_ptr<SVMessage>()> make;
    std::string name;
};

// Makes a recognisable id from one character. Two calls with the same character give equal ids, so
// expected values can be written inline.
SVUUID Id(char digit) { return SVUUID::Repeated(digit); }

} // namespace

TEST(Message, GenericMessageCarriesNameAndInfo) {
    EXPECT_EQ(SVGenericMessage("Text Changed").GetName(), "Text Changed");
    // Info is optional and empty by default.
    EXPECT_EQ(SVGenericMessage("Text Changed").GetInfo(), "");
    EXPECT_EQ(SVGenericMessage("Image Hiding Changed", "on").GetInfo(), "on");
}

TEST(Message, EveryCatalogueClassAnswersItsFixedNameAndNoInfo) {
    // Null is enough here, since this test reads only the name and the info and never uses the
    // board.
    SVDisplayBoard* const board = nullptr;
    const std::vector<SVUUID> ids{Id('1')};
    // Each row gives the full expected name, including its irregular capitals: "navigate scene"
    // but "Navigate ScriptNote". A new message class needs a row of its own, as nothing here finds
    // classes by itself. The rows that capture do so by reference, so board and ids must live
    // until the loop below has called the factories.
    const std::vector<NamedCase> cases = {
        {[] { return std::make_unique<SVWatermarkChangedMessage>("DRAFT"); }, "Watermark Changed"},
        {[] { return std::make_unique<SVTabKeyMessage>(true); }, "Tab Key Received"},
        {[] { return std::make_unique<SVNavigateSceneMessage>(3); }, "navigate scene"},
        {[] { return std::make_unique<SVSelectSceneMessage>(3); }, "Navigator Selected Scene"},
        {[] { return std::make_unique<SVSelectScriptNoteMessage>(5); }, "Select ScriptNote"},
        {[] { return std::make_unique<SVNavigateScriptNoteMessage>(5); }, "Navigate ScriptNote"},
        {[] { return std::make_unique<SVNavigateScriptNoteNoScrollMessage>(5); }, "Navigate ScriptNote, no scroll"},
        {[] { return std::make_unique<SVSelectCharacterArcMessage>("ANNA"); }, "Select Character Arc"},
        {[] { return std::make_unique<SVSelectActElementMessage>(); }, "Act Element Selected In Navigator"},
        {[] { return std::make_unique<SVDidReplaceAllMessage>("a", "b"); }, "Did Replace All"},
        {[] { return std::make_unique<SVCharacterNameChangeMessage>("ANNA", "ANA"); }, "Cast List Changed"},
        {[] { return std::make_unique<SVNavigateParagraphMessage>(SVParagraphLocator{}, "x"); }, "navigate paragraph"},
        {[] { return std::make_unique<SVSelectParagraphMessage>(SVParagraphLocator{}, "x"); }, "select paragraph"},
        {[&] { return std::make_unique<SVBeatStatusChangedMessage>("s", ids); }, "Beat Status Changed"},
        {[] { return std::make_unique<SVBeatAddedMessage>(); }, "Beat Status Changed"},
        {[] { return std::make_unique<SVBeatRemovedMessage>(Id('2')); }, "Beat Status Changed"},
        {[] { return std::make_unique<SVBeatSubToMessage>(Id('2')); }, "Beat Status Changed"},
        {[&] { return std::make_unique<SVUpdateBoardMessage>("k", ids, board); }, "Update Boards"},
        {[&] { return std::make_unique<SVUpdateBoardAddItemMessage>(ids, board); }, "Update Boards"},
        {[&] { return std::make_unique<SVUpdateBoardRemoveItemMessage>(ids, board); }, "Update Boards"},
        {[&] { return std::make_unique<SVUpdateBoardDisplayChangeItemMessage>(ids, board); }, "Update Boards"},
        {[&] { return std::make_unique<SVUpdateBoardSubToItemMessage>(ids, board); }, "Update Boards"},
        {[&] { return std::make_unique<SVUpdateBoardInvalidateDisplayMessage>(ids, board); }, "Update Boards"},
        {[&] { return std::make_unique<SVUpdateBoardDragItemsMessage>(ids, board, 7); }, "Update Boards"},
        {[&] { return std::make_unique<SVUpdateBoardShowBoardItem>(ids, board); }, "Update Boards"},
        {[] { return std::make_unique<SVDidUpdateItem>(Id('1'), Id('2')); }, "Did update ListItem"},
        {[] { return std::make_unique<SVShowLinkMessage>(nullptr); }, "Show Linked List Item"},
        {[] { return std::make_unique<SVScriptNoteDeletedMessage>(5); }, "ScriptNote Deleted"},
        {[] { return std::make_unique<SVDidShowScriptNoteDialogMessage>(5); }, "Did Show ScriptNote Dialog"},
        {[] { return std::make_unique<SVCloseScriptNotePopoverMessage>(5); }, "Close Script Note Popover"},
        {[] { return std::make_unique<SVBeatSelectionChangedMessage>(std::deque<SVUUID>{}, std::deque<SVUUID>{}); },
         "Board Item Selection Changed"},
        {[] { return std::make_unique<SVClearBufferedMessages>(nullptr, std::unordered_set<std::string>{}); },
         "Clear the Messages Specified in This Message"},
        {[] { return std::make_unique<SVSprintProgressMessage>("t", true); }, "Sprint Progress Updated Message"},
        {[] { return std::make_unique<SVZoomMtgStartedMessage>("a", "b"); }, "Zoom Meeting Started Message"},
        {[] { return std::make_unique<SVLogErrorMessage>("t", nullptr); }, "Log Error"},
        {[] { return std::make_unique<SVAnalyticsMessage>("Writing Activity", "e", "d", "p", "v"); }, "Writing Activity"},
        {[] { return std::make_unique<SVOnboardingMessage>("a", "b"); }, "Onboarding Preference Changed"},
        {[] { return std::make_unique<SVTextUpdateRangeMessage>(SVGenericRange<int>(1, 4)); }, "Text Updated Range"},
        {[] { return std::make_unique<SVDidSaveDocMessage>(Id('3'), "/tmp/a.svx"); }, "did save document as"},
    };
    for (const NamedCase& c : cases) {
        // Held through the base class, so the name and info are read the way a handler reads them,
        // through virtual calls.
        const std::unique_ptr<SVMessage> message = c.make();
        EXPECT_EQ(message->GetName(), c.name);
        EXPECT_EQ(message->GetInfo(), "") << c.name;
    }
}

// The three classes answer to the same message name, so only the status string says whether beats
// were added, removed or given a new SubTo. Between them the cases cover no id, one id and a list
// of ids.
TEST(Message, BeatStatusKinds) {
    const SVBeatAddedMessage none;
    EXPECT_TRUE(none.GetIDs().empty());
    EXPECT_EQ(none.GetStatus(), "Beat Status Changed: Added");

    const SVBeatRemovedMessage one(Id('a'));
    EXPECT_EQ(one.GetIDs(), std::vector<SVUUID>{Id('a')});
    EXPECT_EQ(one.GetStatus(), "Beat Status Changed: Removed");

    const SVBeatSubToMessage several(std::vector<SVUUID>{Id('b'), Id('c')});
    // The extra parentheses keep the comma between the ids from being taken as a separator of
    // macro arguments. The single-id comparison above has no such comma and needs none.
    EXPECT_EQ(several.GetIDs(), (std::vector<SVUUID>{Id('b'), Id('c')}));
    EXPECT_EQ(several.GetStatus(), "Beat Status Changed: SubTo changed");
}

TEST(Message, UpdateBoardKindsAndPayload) {
    // A made-up address that is only stored and compared, never dereferenced. Being non-null, it
    // lets the GetBoard check fail if the pointer were dropped and null returned.
    auto* const board = reinterpret_cast<SVDisplayBoard*>(0x10);
    const std::vector<SVUUID> ids{Id('1'), Id('2')};
    const SVUpdateBoardDragItemsMessage drag(ids, board, -5);
    // Kind, board and ids are read through the base, as a handler of "Update Boards" would see
    // them; the dragged value exists only on the derived class. The value is signed, and -5 must
    // come back unchanged.
    const SVUpdateBoardMessage& base = drag;
    EXPECT_EQ(base.GetKind(), "Update Boards: Items Dragged");
    EXPECT_EQ(base.GetBoard(), board);
    EXPECT_EQ(base.GetIDs(), ids);
    EXPECT_EQ(drag.GetValue(), -5);
    EXPECT_EQ(SVUpdateBoardAddItemMessage(ids, board).GetKind(), "Update Boards: Add");
    EXPECT_EQ(SVUpdateBoardRemoveItemMessage(ids, board).GetKind(), "Update Boards: Remove");
    EXPECT_EQ(SVUpdateBoardDisplayChangeItemMessage(ids, board).GetKind(), "Update Boards: Display Changed");
    // This kind and the ShowBoardItem one are written "UpdateBoards", without the space found in
    // the others. Code that compares kinds has to use each string exactly as it stands here.
    EXPECT_EQ(SVUpdateBoardSubToItemMessage(ids, board).GetKind(), "UpdateBoards: SubordinateTo Changed");
    EXPECT_EQ(SVUpdateBoardInvalidateDisplayMessage(ids, board).GetKind(), "Update Boards: Invalidate Display");
    EXPECT_EQ(SVUpdateBoardShowBoardItem(ids, board).GetKind(), "UpdateBoards: ShowBoardItem");
}

TEST(Message, AnalyticsAndOnboardingStrings) {
    const SVOnboardingMessage onboarding("a", "b");
    // An onboarding message is also an analytics message. Its two arguments arrive as property
    // name and property value, while the event and document ids stay empty.
    const SVAnalyticsMessage& analytics = onboarding;
    EXPECT_EQ(analytics.GetName(), "Onboarding Preference Changed");
    EXPECT_EQ(analytics.GetEventID(), "");
    EXPECT_EQ(analytics.GetDocumentID(), "");
    EXPECT_EQ(analytics.GetPropertyName(), "a");
    EXPECT_EQ(analytics.GetPropertyValue(), "b");
}

TEST(Message, LogErrorMakesItsTextOnlyWhenAsked) {
    int calls = 0;
    // The text comes from a callable, so building a costly description is put off until somebody
    // asks for it. The counter shows when that happens: 0 after construction, 1 after GetText.
    const SVLogErrorMessage message("Save failed", [&] {
        ++calls;
        return std::string("disk full");
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(message.GetTitle(), "Save failed");
    EXPECT_EQ(message.GetText(), "disk full");
    EXPECT_EQ(calls, 1);
    // A null callable is accepted on construction and throws only when the text is requested.
    // Whoever posts such a message won't notice; the reader gets the exception.
    EXPECT_THROW(SVLogErrorMessage("t", nullptr).GetText(), std::bad_function_call);
}

TEST(Message, PayloadsAreCopiesOfWhatThePosterGave) {
    // The middle value is beyond the 32-bit range and negative, so storing it in a narrower or
    // unsigned field would change it and fail the comparison below.
    SVParagraphLocator locator{2, -1234567890123LL, 17};
    std::string text = "INT. HOUSE";
    const SVSelectParagraphMessage paragraph(locator, text);
    // The sources are changed after the message is built. A message that kept references would now
    // show the altered locator and an empty text.
    locator.offset = 0;
    text.clear();
    EXPECT_EQ(paragraph.GetLocator(), (SVParagraphLocator{2, -1234567890123LL, 17}));
    EXPECT_EQ(paragraph.GetText(), "INT. HOUSE");

    std::deque<SVUUID> before{Id('1')};
    const SVBeatSelectionChangedMessage selection(before, {Id('2'), Id('3')});
    // Emptying the source must leave the message's previous selection at one id.
    before.clear();
    EXPECT_EQ(selection.GetPreviousSelection().size(), 1u);
    EXPECT_EQ(selection.GetCurrentSelection().size(), 2u);

    SVClearBufferedMessages clear(nullptr, {"Buffered Document was Paginated"});
    clear.AddName("Buffered Text Changed Message");
    // Adding the same name again has no effect: one name from the constructor and one new one make
    // 2, not 3.
    clear.AddName("Buffered Text Changed Message");
    EXPECT_EQ(clear.GetNames().size(), 2u);
}
