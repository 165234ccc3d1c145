#pragma once

#include "core/services/notify/SVMessageHandler.h"
#include "core/services/notify/SVObserver.h"
#include "model/navigator/SVNavigatorPalette.h"

#include <memory>
#include <string>
#include <vector>

class SVDynamic;
class SVNavBottomPaneController;
class SVScript;
class SVSubject;

// The navigator window without its platform: it follows the script and pane notifications, keeps
// its bottom pane and current table up to date, takes the keys its bottom pane's edit fields send,
// and keeps its visibility, divider and open tab in the preferences. The platform window
// completes it; a window whose HasNavigator is false (the base) neither shows nor listens.
// Main thread only.
class SVNavigatorWindow : public SVNavigatorPalette, public SVObserver {
public:
    static constexpr char kSplitterKey[] = "Navigator Splitter Position";
    static constexpr char kOpenTabKey[] = "Navigator Open Tab";

    // Takes the bottom pane's edit-field messages for the window: "Edit Lose Focus" saves the
    // pending edit, "Edit Escape Key Pressed" hides the window, "Tab Key Received" goes to
    // HandleTabKey.
    class SVNavMessageHandler : public SVMessageHandler {
    public:
        explicit SVNavMessageHandler(SVNavigatorWindow* window);
        void HandleMessage(const SVMessage& message) override;

    private:
        SVNavigatorWindow* mWindow;
    };

    // Listens to "document opened" until the first registration.
    SVNavigatorWindow();
    ~SVNavigatorWindow() override;

    virtual bool HasNavigator() const { return false; }
    // The platform windows make their palette window once.
    virtual void CreatePaletteImp() {}
    void Prepare() override { CreatePaletteImp(); }
    // The visibility, then the divider position and the open tab.
    virtual void SaveState();
    void SaveVisible() override { SaveState(); }
    void Show() override;
    // Hides the palette and stops listening to the observed names.
    void Hide() override;
    virtual void OrderFront() {}
    void Notify(const SVNotification& notification) override;
    virtual int GetSplitterPosition() const = 0;
    virtual void HandleTabKey(bool shift) = 0;
    virtual SVDynamic* GetCurrentDynamic() = 0;
    virtual SVNavBottomPaneController* GetBottomPane() = 0;
    // Around a panel's replacement: the tags tab's highlighting in the front text goes with it.
    virtual void WillReplacePanel();
    virtual void DidReplacePanel();
    virtual void SelectTab(const std::string& tab) = 0;
    virtual void DidRefresh() {}
    virtual bool IsEditSaveEnabled() const { return mEditSaveEnabled; }
    virtual void SetSplitterPosition(int position) = 0;
    virtual void DidShow() = 0;

    // Renews the registrations: the observed names and "document closed" (with a navigator),
    // and the message handler for the bottom pane when one is given.
    void Register(SVNavBottomPaneController* bottomPane = nullptr);

    const std::string& GetOpenTab() const { return mOpenTab; }
    void SetOpenTab(const std::string& tab) { mOpenTab = tab; }
    bool IsEditing() const { return mEditing; }
    const std::vector<std::string>& GetObservedNames() const { return mObservedNames; }
    SVNavMessageHandler* GetMessageHandler() const { return mMessageHandler.get(); }

    // The stored divider position (-1 when none) and open tab ("Scenes" when none).
    static int ReadSplitterPosition();
    static std::string ReadOpenTab();
    // Clears the scene selection (a scene selection of -1), from the sender given or from none.
    static void PostClearSceneSelection(SVSubject* sender = nullptr);
    // Filters the current table by the one text.
    void FilterCurrentTable(const std::string& text);
    // The current scene of the active script pane; -1 when none.
    static int GetCurrentSceneIndex();
    // With a navigator: "Script Changed" from the script's text and "scene properties changed"
    // from the script.
    void NotifyScriptChanged(SVScript& script);
    // Redraws the front text pane and the script's own text, when the script is not the front one.
    static void RedrawScriptText(SVScript& script);

protected:
    // The key window question of the platform window.
    bool IsKey() const;

private:
    void OnDocumentOpened();
    void RefreshCurrentTable();
    void Refresh();
    void ClearRegistrations();

    std::shared_ptr<SVNavMessageHandler> mMessageHandler;
    std::vector<std::string> mObservedNames;
    std::string mOpenTab = "Scenes";
    bool mEditing = false;
    bool mEditSaveEnabled = true;
};
