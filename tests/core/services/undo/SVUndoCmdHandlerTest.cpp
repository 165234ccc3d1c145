/*
 * Checks how the undo command handler drives its two menu items and runs its two commands.
 * Validate wraps a recording item in a command object, passes it to UpdateCommandUI and returns
 * what the item then shows. The outcome depends on the context's manager and its histories, on
 * whether the text is read-only, on the handler being enabled and on an application setting for
 * titles. The fixture begins with one step on each history so that both commands have something to
 * act on.
 */
#include "core/services/undo/SVUndoCmdHandler.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/undo/SVUndoMgr.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVFakeText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class Item : public SVCommandUIObjectImp {
public:
    explicit Item(int id) : mID(id) {}
    void SetTitle(const std::string& title) override { this->title = title; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool enabled) override { this->enabled = enabled; }
    void SetState(int) override {}
    int GetCommandID() const override { return mID; }

    // A starting title that the handler does not produce, so the tests can tell an item left alone
    // from one given a new title.
    std::string title = "untouched";
    bool enabled = false;

private:
    int mID;
};

// A document-like editing context: its own manager, and the text being edited, if any.
class Context : public SVUndoCmdHandler {
public:
    // Null until a test sets a text; undo and redo stay available without one.
    SVTextInterface* GetTextInterface() override { return text.get(); }
    std::shared_ptr<SVTextInterface> GetSharedTextInterface() override { return text; }
    // Clearing withManager makes the context answer null, although the manager object and its
    // histories still exist.
    SVUndoMgr* GetUndoMgr() override { return withManager ? &manager : nullptr; }

    SVUndoMgr manager;
    bool withManager = true;
    std::shared_ptr<SVFakeText> text;
};

struct Result {
    bool enabled;
    std::string title;
};

// Validates an item for the command and answers what it shows.
Result Validate(Context& context, int id, bool* handled = nullptr) {
    // The item is shared with the command object, so what the handler sets through that object can
    // be read back here.
    auto item = std::make_shared<Item>(id);
    SVCommandUIObject object(item);
    const bool answer = context.UpdateCommandUI(object);
    if (handled)
        *handled = answer;
    return {item->enabled, item->title};
}

class SVUndoCmdHandlerTest : public testing::Test {
protected:
    SVUndoCmdHandlerTest() {
        // One step to undo ("Typing") and one to redo ("Paste").
        context.manager.AddUndoObject(std::make_shared<SVUndoObject>("Typing"));
        // The undo below moves this newest step to the redo history and leaves "Typing" on top of
        // the undo history.
        context.manager.AddUndoObject(std::make_shared<SVUndoObject>("Paste"));
        context.manager.Undo();
    }

    // Declared before the context, so the application exists before the context is built and
    // outlasts it.
    SVFakeApp app;
    Context context;
};

} // namespace

TEST_F(SVUndoCmdHandlerTest, TheItemsFollowTheHistories) {
    ASSERT_TRUE(context.manager.CanUndo());
    ASSERT_TRUE(context.manager.CanRedo());
    const Result undo = Validate(context, SVUndoCmdHandler::kUndoCommandID);
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.title, "Undo Typing");
    const Result redo = Validate(context, SVUndoCmdHandler::kRedoCommandID);
    EXPECT_TRUE(redo.enabled);
    EXPECT_EQ(redo.title, "Redo Paste");

    context.manager.ClearUndoStacks();
    EXPECT_FALSE(Validate(context, SVUndoCmdHandler::kUndoCommandID).enabled);
    EXPECT_EQ(Validate(context, SVUndoCmdHandler::kUndoCommandID).title, "Can’t Undo");
    EXPECT_EQ(Validate(context, SVUndoCmdHandler::kRedoCommandID).title, "Can’t Redo");

    // Starts as true, so the false found below must come from UpdateCommandUI: the handler turns
    // down a command that is neither undo nor redo.
    bool handled = true;
    const Result other = Validate(context, 12, &handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(other.title, "untouched");
}

// Redo changes a text as much as Undo does: a read-only text disables both.
TEST_F(SVUndoCmdHandlerTest, AReadOnlyTextDisablesUndoAndRedo) {
    context.text = std::make_shared<SVFakeText>();
    // A text that can be edited changes nothing; only the read-only flag set next disables the
    // items.
    EXPECT_TRUE(Validate(context, SVUndoCmdHandler::kRedoCommandID).enabled);
    context.text->SetReadOnly(true);
    for (const int id : {SVUndoCmdHandler::kUndoCommandID, SVUndoCmdHandler::kRedoCommandID}) {
        SCOPED_TRACE(id);
        const Result result = Validate(context, id);
        EXPECT_FALSE(result.enabled);
        EXPECT_EQ(result.title, id == SVUndoCmdHandler::kUndoCommandID ? "Can’t Undo" : "Can’t Redo");
    }
}

TEST_F(SVUndoCmdHandlerTest, ADisabledHandlerOrAMissingManagerDisablesBoth) {
    context.Disable();
    EXPECT_FALSE(Validate(context, SVUndoCmdHandler::kUndoCommandID).enabled);
    EXPECT_FALSE(Validate(context, SVUndoCmdHandler::kRedoCommandID).enabled);
    context.Enable();
    context.withManager = false;
    EXPECT_FALSE(Validate(context, SVUndoCmdHandler::kUndoCommandID).enabled);
    context.DoUndo(); // nothing to run on
}

TEST_F(SVUndoCmdHandlerTest, AnApplicationThatKeepsItsTitlesGetsOnlyTheEnabledState) {
    app.keepsUndoTitles = true;
    const Result undo = Validate(context, SVUndoCmdHandler::kUndoCommandID);
    // The enabled state still follows the histories; only the title is left to the application.
    EXPECT_TRUE(undo.enabled);
    EXPECT_EQ(undo.title, "untouched");
    context.manager.ClearUndoStacks();
    const Result redo = Validate(context, SVUndoCmdHandler::kRedoCommandID);
    EXPECT_FALSE(redo.enabled);
    EXPECT_EQ(redo.title, "untouched");
}

TEST_F(SVUndoCmdHandlerTest, TheCommandsRunOnTheManager) {
    context.DoUndo();
    // "Typing" was undone after "Paste" and is now the newest step to redo, so DoRedo brings it
    // back first.
    EXPECT_EQ(context.manager.GetRedoTitle(), "Redo Typing");
    context.DoRedo();
    EXPECT_EQ(context.manager.GetUndoTitle(), "Undo Typing");
}
