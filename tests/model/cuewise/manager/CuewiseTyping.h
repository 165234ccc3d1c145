#pragma once

#include "model/cuewise/CuewiseFixture.h"
#include "model/keys/KeysTestPane.h"
#include "support/scoped/SVScopedPreferences.h"

#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/scripttext/cuewise/SVCuewiseWindow.h"

#include <memory>
#include <string>
#include <vector>

class SVCuewiseSession;

// The Cuewise list window as a test sees it: it keeps the entries, the selection and whether it
// shows, and records every call with its arguments ("SetItems JOSÉ,MARY", "Show <title>",
// "ShowMode <title> fit", "Hide", "Select 1").
class RecordingCuewiseWindow : public SVCuewiseWindow {
public:
    bool HandleKey(const SVKeyEvent& event) override;
    const std::vector<SVCuewiseListItem>& GetItems() const override { return items; }
    void SetItems(const std::vector<SVCuewiseListItem>& entries) override;
    bool IsVisible() const override { return visible; }
    void SelectRow(int index) override;
    SVCuewiseListItem GetSelectedItem() const override;
    void Hide() override;
    void Show(const std::string& title) override;

    // The rows as the panel shows them, joined with ",".
    std::string Rows() const;

    std::vector<SVCuewiseListItem> items;
    int selected = -1;
    bool visible = false;
    std::string title;
    std::vector<std::string> calls;
};

// Sends key events through the script pane's key handlers and, for the keys they pass on, the
// script text's typing path with Cuewise's two looks at every key.
class TypingDriver {
public:
    explicit TypingDriver(SVSPText& text);

    // One key; true when something took it.
    bool Press(const SVKeyEvent& event);
    // Each UTF-8 character of the text as a typed key.
    void Type(const std::string& text);
    void Key(std::uint32_t code, KeyMods mods = {});

private:
    SVSPText& mText;
    KeysTestPane mPane;
};

// A real script with seeded lists, the Cuewise manager installed on the singleton with a recording
// list window, and the preferences of a fresh profile.
class CuewiseMgrFixture : public CuewiseFixture {
protected:
    CuewiseMgrFixture();
    ~CuewiseMgrFixture() override;

    SVCuewiseMgrImp& Manager() const { return *mManager; }
    RecordingCuewiseWindow& Window() const;
    SVCuewiseSession& Session() const;
    // The caret paragraph's text as the writer sees it (capitals of the element applied) with a
    // "|" at the caret.
    std::string Shown() const;

    SVScopedPreferences preferences;
    std::unique_ptr<TypingDriver> typing;

private:
    SVCuewiseMgrImp* mManager = nullptr;
};
