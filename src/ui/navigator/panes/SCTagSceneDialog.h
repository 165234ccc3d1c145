#pragma once

#include "ui/tags/SCTaggingViewController.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class SVScene;

// The dialog that adds a tag to the current scene or scenes: the scene's number and heading (or
// "Multiple Scenes Selected"), the categories ("All" first) and the existing tags of the chosen
// category, and the tag's text. The category row is the tag display's, shared with the tags
// pane. OK needs a text and a category other than "All"; what is tagged is the pane's to decide.
class SCTagSceneDialog : public QDialog, public SCTaggingDelegate {
public:
    SCTagSceneDialog(SVTagDisplayMgr& manager, const std::vector<SVScene>& scenes, QWidget* parent = nullptr);

    void OnSubmit();
    void OnCancel();

    // ---- SCTaggingDelegate ----
    void SelectRow(int row, QTableWidget* table) override;
    void UpdateControls() override;
    QLineEdit* GetTagLabelField() const override { return mTagLabelField; }
    QTableWidget* GetCatTable() const override { return mCatTable; }
    QTableWidget* GetExistingDefsTable() const override { return mExistingDefsTable; }
    QPushButton* GetOkBtn() const override { return mOkBtn; }
    SVTagDisplayMgr* GetTagDispMgr() const override { return &mTagDispMgr; }

    const std::string& GetLabel() const { return mLabel; }
    int GetCatRow() const { return mCatRow; }
    const std::vector<SVScene>& GetSelectedScenes() const { return mSelectedScenes; }
    QLabel* SceneHeading() const { return mSceneHeading; }
    QPushButton* CancelButton() const { return mCancelBtn; }

    // The heading for the scenes: one scene's numbered heading, the several-scenes text, or none.
    static std::string HeadingText(const std::vector<SVScene>& scenes);

private:
    SVTagDisplayMgr& mTagDispMgr;
    std::vector<SVScene> mSelectedScenes;
    SCTaggingViewController mTaggingController;
    QLabel* mSceneHeading = nullptr;
    QTableWidget* mCatTable = nullptr;
    QTableWidget* mExistingDefsTable = nullptr;
    QLineEdit* mTagLabelField = nullptr;
    QPushButton* mOkBtn = nullptr;
    QPushButton* mCancelBtn = nullptr;
    std::string mLabel;
    int mCatRow = -1;
};
