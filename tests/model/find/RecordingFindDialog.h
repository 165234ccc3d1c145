#pragma once

#include "model/find/SVFindDialog.h"

#include <string>
#include <vector>

class SVFindReplaceDialog;

// A find window that records what it is asked: the kinds shown, the find text it was given and
// the calls that start a search; its Find tab is the page the test gives.
class RecordingFindDialog : public SVFindDialog {
public:
    void Show(int kind) override { shown.push_back(kind); }
    void Hide() override { visible = false; }
    bool IsVisible() const override { return visible; }
    SVGenericRect<int> GetFrame() const override { return {}; }
    std::string GetFindText() const override { return findText; }
    void SetFindText(const std::string& text) override { findText = text; }
    void SetupFindReplace() override { log.push_back("setup"); }
    SVFindReplaceDialog* GetFindReplaceDialog() override { return page; }
    void Find() override
    {
        log.push_back("find");
        SVFindDialog::Find();
    }

    std::vector<int> shown;
    std::vector<std::string> log;
    std::string findText;
    bool visible = true;
    SVFindReplaceDialog* page = nullptr;
};
