/*
 * Plays the window's side of the find tab with plain public fields: a test sets the inputs, runs
 * the inherited searches and reads back what the model left. The element rows travel both ways,
 * filled from the model by UpdateElements and handed back to it by ReadElements.
 */
#pragma once

#include "model/find/SVDocFindReplace.h"
#include "model/find/SVFindReplaceDialog.h"

#include <algorithm>
#include <string>
#include <vector>

// The find tab of a window as the test sets it: the element rows it shows, its fields and boxes,
// and what the model wrote back.
class FindTestPage : public SVFindReplaceDialog {
public:
    void UpdateElements() override { rows = ElementRows(); }
    void EnableButtons(bool enable) override { enabled = enable; }
    void ReadElements() override { ApplyElementRows(rows); }
    void UpdateFindHistory() override { ++findHistory; }
    void UpdateReplaceHistory() override { ++replaceHistory; }
    std::string GetFindString() const override { return findText; }
    std::string GetReplaceString() const override { return replaceText; }
    // Fixed for the tests on this page: case is ignored and whole words are asked for, so "the" is
    // meant to match "The" but not "there".
    bool GetMatchCase() const override { return false; }
    bool GetWholeWords() const override { return true; }
    bool GetFindBackwards() const override { return backwards; }
    SVDocFindReplace* GetFindReplace() override { return &walker; }
    SVFindReplace* GetPlotwallFindReplace() override { return nullptr; }
    void SetResultsLabel(const std::string& text) override { label = text; }

    // Changes the page's own rows; the model learns of it at the next ReadElements. A name without
    // a row changes nothing.
    void Tick(const std::string& element, bool find)
    {
        for (ElementRow& row : rows)
            if (row.description == element)
                row.find = find;
    }
    // False for an unticked row and also for a missing one.
    bool RowChecked(const std::string& element) const
    {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ElementRow& r) { return r.description == element; });
        return row != rows.end() && row->find;
    }

    SVDocFindReplace walker;
    std::vector<ElementRow> rows;
    std::string findText;
    std::string replaceText;
    bool backwards = false;
    bool enabled = false;
    // A start value that differs from the empty line the model writes, so a test can tell the two
    // apart.
    std::string label = "untouched";
    int findHistory = 0;
    int replaceHistory = 0;
};
