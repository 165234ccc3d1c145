#pragma once

#include <QWidget>

class QCheckBox;

// The script PDF panel's accessory: whether to include the title page, and the colour choices
// kept in the print options. Preserve colours is the master of the text and background boxes:
// switched on, it remembers their states and checks both; switched off, it gives them back;
// either of them unchecked unchecks it, both checked check it, and a mixed box with no unchecked
// one leaves it as it is.
class SCIncludeTitlePageViewController : public QWidget {
public:
    // The boxes' object names.
    static constexpr char kIncludeTitlePage[] = "includeTitlePage";
    static constexpr char kPreserveColors[] = "preserveColors";
    static constexpr char kPreserveTextColors[] = "preserveTextColors";
    static constexpr char kPreserveBGColors[] = "preserveBGColors";
    static constexpr char kPreserveRevisionTextColors[] = "preserveRevisionTextColors";
    static constexpr char kPreserveRevisionPageColors[] = "preserveRevisionPageColors";
    // The preference that keeps the panel's preserve-colours answer.
    static constexpr char kPreserveColorsInPDFKey[] = "Preserve BG and Text Colors in PDF";

    explicit SCIncludeTitlePageViewController(QWidget* parent = nullptr);

    bool IncludeTitlePage() const;
    void SetIncludeTitlePage(bool include);
    // Prepares the colour boxes from the stored print options: all enabled; the text and
    // background states remembered from "Print Colored Text" and "Print Colored Background";
    // preserve colours from "Print Preserve Colors", which when on remembers the boxes' states and
    // checks both, and when off gives them the remembered states and is on exactly when both are;
    // the revision boxes from "Print Colored Text Revisions" and "Print Colored Revisions".
    void SetBGandTextCheckboxes();
    // Stores the five colour boxes in the print options and answers the preserve-colours state.
    bool PreserveBGandTextColors();
    // The action of the colour boxes: the master rules for the box the writer changed.
    void CheckBoxStateChange(QCheckBox* sender);

    QCheckBox* GetIncludeTitlePageCheckBox() const { return mIncludeTitlePageCheckBox; }
    QCheckBox* GetPreserveColorsCheckBox() const { return mPreserveColorsCheckBox; }
    QCheckBox* GetPreserveTextColorsCheckBox() const { return mPreserveTextColorsCheckBox; }
    QCheckBox* GetPreserveBGColorsCheckBox() const { return mPreserveBGColorsCheckBox; }
    QCheckBox* GetPreserveRevisionTextColorsCheckBox() const { return mPreserveRevisionTextColorsCheckBox; }
    QCheckBox* GetPreserveRevisionPageColorsCheckBox() const { return mPreserveRevisionPageColorsCheckBox; }

private:
    // Remembers the text and background boxes' states and checks both.
    void CheckTextAndBackground();
    // Gives the text and background boxes their remembered states.
    void GiveBackTextAndBackground();

    QCheckBox* mIncludeTitlePageCheckBox;
    QCheckBox* mPreserveColorsCheckBox;
    QCheckBox* mPreserveTextColorsCheckBox;
    QCheckBox* mPreserveBGColorsCheckBox;
    QCheckBox* mPreserveRevisionTextColorsCheckBox;
    QCheckBox* mPreserveRevisionPageColorsCheckBox;
    bool mTextColorBtnCheckedState = false;
    bool mBGColorBtnCheckedState = false;
};
