#pragma once

#include "ui/navigator/panes/SCPieChartView.h"

#include <QString>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;
class SCChartSnapshot;
class SCNavCharactersController;

// The controls of the characters pane: the two trait menus with their value menus, the three
// charts, the options of chart 3 (the minimum count, in a popup) with the sentence that says what
// chart 3 counts, and the snapshot button. Built in code; the pane owns the root view.
class SCNavCharactersViewController {
public:
    static constexpr char kSecondAttributePlaceholder[] = "Attribute of Trait 2";

    explicit SCNavCharactersViewController(SCNavCharactersController& controller);
    ~SCNavCharactersViewController();
    SCNavCharactersViewController(const SCNavCharactersViewController&) = delete;
    SCNavCharactersViewController& operator=(const SCNavCharactersViewController&) = delete;

    QWidget* GetCharactersView() const { return mCharactersView; }

    // Refills both trait menus from the script's traits (keeping the chosen ones) and the count.
    void RefreshControls();
    // The heading after the traits, and whether the second value menu is in use.
    void RefreshData();
    void SetEnable(bool enabled);
    void RefreshChart1(const SCPieChartView::Rings& rings);
    void RefreshChart2(const SCPieChartView::Rings& rings);
    // Chart 3 never turns its labels; its sentence follows the choices.
    void RefreshChart3(const SCPieChartView::Rings& rings);

    void SelectTrait(int index);
    void SelectAttribute(int index);
    void SetAttributeMinCount();
    // Shows the popup with chart 3's options beside the options button.
    void ShowScenesOptions();
    // The pane's picture into the image viewer; nothing without a document in front.
    void Capture();

    // ": trait 1" or ": trait 1 & trait 2".
    const QString& GetTraitOptionsString() const { return mTraitOptionsString; }
    // Chart 3's sentence as rich text, its values in bold.
    const QString& GetScenesOptionsString() const { return mScenesOptionsString; }
    bool ShouldDisable2ndAttribute() const { return mShouldDisable2ndAttribute; }
    bool IsCapturing() const { return mIsCapturing; }

    QComboBox* TraitMenu(int index) const { return index == 0 ? mTraitNames : mTraitNames2; }
    QComboBox* AttributeMenu(int index) const { return index == 0 ? mTraitAttributeNames : mTraitAttributeNames2; }
    QSpinBox* MinCountField() const { return mTraitAttributeMinCount; }
    SCPieChartView* Chart(int index) const;
    QToolButton* OptionsButton() const { return mOptionsButton; }
    QToolButton* CaptureButton() const { return mCaptureButton; }
    QFrame* ScenesOptions() const { return mScenesOptions; }
    QLabel* ScenesSentence() const { return mScenesSentence; }
    SCChartSnapshot& Snapshot() { return *mSnapshot; }

    // The sentence for the count and the two values, values in bold ("Scenes" without a value).
    static QString ScenesSentence(unsigned long count, const std::string& first, const std::string& second);

private:
    void FillTraitMenu(int index);

    SCNavCharactersController& mController;
    QWidget* mCharactersView;
    SCPieChartView* mPieChartView1;
    SCPieChartView* mPieChartView2;
    SCPieChartView* mPieChartView3;
    QComboBox* mTraitNames;
    QComboBox* mTraitNames2;
    QComboBox* mTraitAttributeNames;
    QComboBox* mTraitAttributeNames2;
    QSpinBox* mTraitAttributeMinCount;
    QFrame* mScenesOptions;
    QLabel* mTraitOptionsLabel;
    QLabel* mScenesSentence;
    QToolButton* mOptionsButton;
    QToolButton* mCaptureButton;
    std::unique_ptr<SCChartSnapshot> mSnapshot;
    QString mScenesOptionsString;
    QString mTraitOptionsString;
    bool mShouldDisable2ndAttribute = true;
    bool mIsCapturing = false;
};
