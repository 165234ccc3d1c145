/*
 * Supplies tests with a small script that has scenes and its own undo manager, installed as the
 * front script, and with tables built over it. The constructor finishes the script and its scene
 * and cast lists before making it the front one, and the destructor undoes the global parts while
 * the script is still alive. Dialog answers come from a queue instead of a window.
 */
#pragma once

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/tables/TestDynamicTable.h"
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "model/dialogs/SVCharacterPickerDlgFactory.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptundo/SVScenePropertyUndoObject.h"

#include <memory>
#include <string>
#include <vector>

// A character picker that answers the names a test queues (empty when none is left).
class QueuedCharacterPicker : public SVCharacterPickerDlgFactory {
public:
    std::string RunPicker(SVScript&, const std::string& title) override
    {
        // The title is noted even when no answer is left, so a test can tell that the picker was
        // opened.
        titles.push_back(title);
        if (answers.empty())
            return {};
        // Copied before the erase, which would destroy the front element; answers are served in
        // the order they were queued.
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<std::string> answers;
    std::vector<std::string> titles;
};

// A script with scenes, an act and an outline paragraph, recording undo in its own manager, as
// the front script; tables over it are made by the test.
class SceneTableFixture : public GalleyEngineFixture {
protected:
    struct UndoOwner : SVUndoable {
        SVUndoMgr* GetUndoMgr() const override { return &manager; }
        // Mutable because the const getter has to hand out a non-const pointer.
        mutable SVUndoMgr manager;
    };

    // Static, since it serves as the constructor's default argument, where no object exists yet.
    static std::vector<ScriptRow> Rows()
    {
        return {{"SH", "INT. KITCHEN - DAY"}, {"A", "Anna cooks."},  {"C", "ANNA"}, {"D", "Soup."},
                {"NA", "ACT TWO"},            {"SH", "EXT. GARDEN - NIGHT"}, {"A", "Rain."}, {"O2", "A beat"},
                {"SH", "INT. HALL - DAY"},    {"C", "BOB"},          {"D", "Hello."}};
    }

    explicit SceneTableFixture(std::vector<ScriptRow> rows = Rows()) : built(std::move(rows), &owner)
    {
        built.Script().SetScriptLoaded();
        built.Text().SetOwnerUndoMgr(&owner.manager);
        SVScenePropertyUndoObject::Install(built.Script());
        built.Text().SetShouldDisplayHiddenText(SVGalleyHiddenText::kHide);
        built.Script().ForceBuildSceneList();
        built.Script().RefreshAllCastLists();
        // Comes last, so nobody can reach the script through the display manager before its lists
        // are ready.
        front = std::make_unique<ScopedFrontScript>(&built.Script());
    }
    ~SceneTableFixture() override
    {
        SVCharacterPickerDlgFactory::Reset();
        // Taken down here, while the script it points to still exists.
        front.reset();
        built.Text().SetOwnerUndoMgr(nullptr);
    }

    SVScript& Script() { return built.Script(); }
    // A table of the delegate with its default columns, built.
    template <class Delegate = SVSceneDynamicTableDelegate>
    std::unique_ptr<TestDynamicTable> MakeTable(Delegate** delegate = nullptr)
    {
        auto* made = new Delegate();
        if (delegate)
            *delegate = made;
        auto table = std::make_unique<TestDynamicTable>("Sc", made);
        table->ApplyColumns();
        table->ApplySort();
        table->Update();
        return table;
    }
    std::vector<std::string> Headings()
    {
        // Rebuilt first, so that headings reflect any edit made just before the call.
        Script().ForceBuildSceneList();
        std::vector<std::string> headings;
        for (int index = 0; index < Script().GetSceneCount(); ++index)
            headings.push_back(Script().GetScene(index).GetHeadingText());
        return headings;
    }
    QueuedCharacterPicker& InstallPicker()
    {
        auto picker = std::make_unique<QueuedCharacterPicker>();
        // The reference is taken before the move, which empties the pointer but leaves the object
        // where it is. It stays good until the factory is reset.
        QueuedCharacterPicker& installed = *picker;
        SVCharacterPickerDlgFactory::GetInstance(std::move(picker));
        return installed;
    }

    SVScopedPreferences preferences;
    // Declared before built, which receives its address: it is constructed earlier and outlives
    // the script.
    UndoOwner owner;
    ScriptBuilder built;
    std::unique_ptr<ScopedFrontScript> front;
};
