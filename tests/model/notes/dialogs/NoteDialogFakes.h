#pragma once

#include "core/services/app/SVCollabControllerBase.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/dialogs/SVScriptNoteDialogController.h"
#include "model/notes/dialogs/SVScriptNoteDialogFactory.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/scripttext/omitted/SVOmittedSceneWindowFactory.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the recording dialogs saw, in order ("show 3 animated new editable", "close 3 kept still").
using DialogLog = std::vector<std::string>;

// A dialog that records what the model asks of it. Closing saves the edits typed into it (a
// title, and an edited copy of the body once the body was edited) as the popover does.
class RecordingNoteDialog : public SVScriptNoteDialogController,
                            public std::enable_shared_from_this<RecordingNoteDialog> {
public:
    explicit RecordingNoteDialog(DialogLog& log) : mLog(log) {}

    void ShowPopover(bool animate, bool isNew, bool isEditable) override
    {
        showing = true;
        editable = isEditable;
        typedTitle = GetTitle();
        Record(std::string("show ") + (animate ? "animated" : "still") + (isNew ? " new" : "") +
               (isEditable ? " editable" : " read-only"));
    }
    bool IsShowing() const override { return showing; }
    void UpdatePosition() override { Record("position"); }
    void EnableControls() override
    {
        editable = true;
        Record("enable");
    }
    void Close(bool noteExists, bool animate) override
    {
        if (!showing)
            return;
        const std::shared_ptr<RecordingNoteDialog> keep = shared_from_this();
        showing = false;
        Record(std::string("close ") + (animate ? "animated" : "still"));
        if (noteExists)
            SaveEdits(typedTitle, editedBody.get());
        StopObserving();
        if (GetDialogsMgr())
            GetDialogsMgr()->DialogClosed(*this);
    }
    // As the popover does, the title field shows the note's title again.
    void Refresh() override
    {
        typedTitle = GetTitle();
        Record("refresh");
    }
    void RefreshType() override { Record("refresh type"); }
    void FocusEditor(bool body) override { Record(body ? "focus body" : "focus title"); }
    void SelectTypeName(const std::string& name) override { selectedType = name; }
    std::string GetSelectedTypeName() const override { return selectedType; }
    void SelectColorIndex(std::int32_t index) override { colorIndex = index; }
    std::int32_t GetSelectedColorIndex() const override { return colorIndex; }

    // Types into the body editor: the copy is made on the first edit.
    void TypeIntoBody(const std::string& text)
    {
        if (!editedBody)
            editedBody = MakeBodyCopy();
        editedBody->InsertText(text, SVRangeSpec(0, 0), false, false);
    }

    bool showing = false;
    bool editable = false;
    std::string typedTitle;
    std::unique_ptr<SVGalleyText> editedBody;
    std::string selectedType;
    std::int32_t colorIndex = -1;

private:
    void Record(const std::string& what)
    {
        const SVScriptNoteDialogController::NotePtr note = GetNote();
        mLog.push_back(what + " " + std::to_string(note ? note->GetID() : -1));
    }

    DialogLog& mLog;
};

// The dialog factory for the life of the object: it makes recording dialogs and records the
// scrolling it is asked for.
class RecordingDialogFactory : public SVScriptNoteDialogFactory {
public:
    explicit RecordingDialogFactory(DialogLog& log) : mLog(log) {}
    std::shared_ptr<SVScriptNoteDialogController> CreateController() override
    {
        auto dialog = std::make_shared<RecordingNoteDialog>(mLog);
        dialogs.push_back(dialog);
        return dialog;
    }
    void ScrollToNote(SVDisplayPane*, int noteID) override { mLog.push_back("scroll " + std::to_string(noteID)); }

    std::vector<std::weak_ptr<RecordingNoteDialog>> dialogs;

private:
    DialogLog& mLog;
};

class ScopedDialogFactory {
public:
    explicit ScopedDialogFactory(DialogLog& log)
    {
        auto factory = std::make_unique<RecordingDialogFactory>(log);
        mFactory = factory.get();
        SVScriptNoteDialogFactory::GetInstance(std::move(factory));
    }
    ~ScopedDialogFactory() { SVScriptNoteDialogFactory::Reset(); }
    ScopedDialogFactory(const ScopedDialogFactory&) = delete;
    ScopedDialogFactory& operator=(const ScopedDialogFactory&) = delete;

    RecordingDialogFactory& Get() const { return *mFactory; }

private:
    RecordingDialogFactory* mFactory;
};

// A collaboration session (every document takes part while it runs) whose users are known by
// writer ID.
class NoteLockSession : public SVCollabFactory {
public:
    class Controller : public SVCollabControllerBase {
    public:
        const SVCollabLock* FindLock(int) const override { return nullptr; }
        std::uint64_t GetMyUserId() const override { return 1; }
        std::string GetUserNameForWriterID(const std::string& writerID) const override
        {
            const auto found = users.find(writerID);
            return found == users.end() ? std::string() : found->second;
        }
        std::map<std::string, std::string> users;
    };

    bool IsSessionDocument(const SVDocument*) const override { return running; }
    bool IsInSession() const override { return running; }
    const SVCollabControllerBase* GetController() const override { return &controller; }

    Controller controller;
    bool running = true;
};

// The session's command delegate of a text, installed for the life of the object: it keeps the
// note locks by writer ID, grants a lock only to the writer who holds it or when it is free, and
// records the lock requests and releases.
class NoteLockDelegate : public SVSPTextCommandDelegate {
public:
    explicit NoteLockDelegate(SVSPText& text)
        : SVSPTextCommandDelegate(text), mText(text), mBefore(text.GetCommandDelegate())
    {
        text.SetCommandDelegate(this);
    }
    ~NoteLockDelegate() override { mText.SetCommandDelegate(mBefore); }
    NoteLockDelegate(const NoteLockDelegate&) = delete;
    NoteLockDelegate& operator=(const NoteLockDelegate&) = delete;

    bool LockScriptNote(SVSPTextTokenPublisher*, int id, const std::string& writerID) override
    {
        log.push_back("lock " + std::to_string(id) + " " + writerID);
        auto [entry, added] = holders.emplace(id, writerID);
        return added || entry->second == writerID;
    }
    void UnlockScriptNote(SVSPTextTokenPublisher*, int id, const std::string& writerID) override
    {
        log.push_back("unlock " + std::to_string(id) + " " + writerID);
        if (const auto found = holders.find(id); found != holders.end() && found->second == writerID)
            holders.erase(found);
    }
    std::string GetScriptNoteLockOwner(int id) const override
    {
        const auto found = holders.find(id);
        return found == holders.end() ? std::string() : found->second;
    }

    std::map<int, std::string> holders;
    std::vector<std::string> log;

private:
    SVSPText& mText;
    SVSPTextCommandDelegate* mBefore;
};

// What the recording omitted-scene viewers did, in order ("window 1 open 10x10").
using WindowLog = std::vector<std::string>;

// An omitted-scene viewer that types "Edited " into the scene on every write-back and records its
// life (and, when given a list, the text of each scene it opens).
class RecordingSceneWindow : public SVOmittedSceneWindow {
public:
    RecordingSceneWindow(WindowLog& log, int number, std::vector<std::string>* scenes = nullptr)
        : mLog(log), mName("window " + std::to_string(number)), mScenes(scenes)
    {
    }
    ~RecordingSceneWindow() override { mLog.push_back(mName + " deleted"); }

    void Open(std::weak_ptr<SVScriptNoteMgr> manager, std::unique_ptr<SVEmbeddedOmittedScene> scene,
              const SVGenericRect<int>& at) override
    {
        mManager = std::move(manager);
        mScene = std::move(scene);
        if (mScenes)
            mScenes->push_back(mScene->GetText().GetText(SVRangeSpec(0, mScene->GetText().GetTextSize()), 0, 0, 0, 0));
        mLog.push_back(mName + " open " + std::to_string(at.width) + "x" + std::to_string(at.height));
    }
    void WriteBack() override
    {
        mLog.push_back(mName + " write back");
        mScene->GetText().InsertString("Edited ", SVRangeSpec(0, 0));
        if (const std::shared_ptr<SVScriptNoteMgr> manager = mManager.lock())
            manager->StoreOmittedScene(*mScene);
    }
    bool Close() override
    {
        WriteBack();
        mLog.push_back(mName + " close");
        return false;
    }

private:
    WindowLog& mLog;
    std::string mName;
    std::vector<std::string>* mScenes;
    std::weak_ptr<SVScriptNoteMgr> mManager;
    std::unique_ptr<SVEmbeddedOmittedScene> mScene;
};

// Makes numbered recording viewers.
class RecordingWindowFactory : public SVOmittedSceneWindowFactory {
public:
    explicit RecordingWindowFactory(WindowLog& log, std::vector<std::string>* scenes = nullptr)
        : mLog(log), mScenes(scenes)
    {
    }
    std::unique_ptr<SVOmittedSceneWindow> CreateOmittedSceneWindow() override
    {
        return std::make_unique<RecordingSceneWindow>(mLog, ++mMade, mScenes);
    }

private:
    WindowLog& mLog;
    std::vector<std::string>* mScenes;
    int mMade = 0;
};

// A front window whose active pane is a script pane, installed for the life of the object.
class ScopedScriptPaneDisplay {
public:
    class Pane : public SVDisplayPane, public SVScriptPaneInterface {
    public:
        SVScriptInterface* GetScript() override { return nullptr; }
    };
    class Display : public SVDisplayMgr {
    public:
        SVScriptInterface* GetCurrentScript() override { return nullptr; }
        SVDisplayPane* GetActivePane() override { return &pane; }
        Pane pane;
    };
    ScopedScriptPaneDisplay() { SVDisplayMgr::GetInstance(std::make_unique<Display>()); }
    ~ScopedScriptPaneDisplay() { SVDisplayMgr::Reset(); }
    ScopedScriptPaneDisplay(const ScopedScriptPaneDisplay&) = delete;
    ScopedScriptPaneDisplay& operator=(const ScopedScriptPaneDisplay&) = delete;
};
