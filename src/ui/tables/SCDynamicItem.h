#pragma once

#include <string>

// The item of one row of a navigator table view: the key of the row it was made for and whether
// one of its cells is being edited. An item never follows its place: once the model's rows are
// rebuilt the slot is emptied and a new item is made on the next read, while an open editor keeps
// the item (and so the key) it started on.
class SCDynamicItem {
public:
    SCDynamicItem(std::string key, int rowIndex) : mKey(std::move(key)), mRowIndex(rowIndex) {}

    const std::string& GetKey() const { return mKey; }
    bool IsEditing() const { return mEditing; }
    void SetEditing(bool editing) { mEditing = editing; }
    // The view row the item was made for.
    int GetRowIndex() const { return mRowIndex; }
    void SetRowIndex(int row) { mRowIndex = row; }

private:
    std::string mKey;
    bool mEditing = false;
    int mRowIndex = -1;
};
