#pragma once

#include "model/navigator/SVNavScriptNoteController.h"
#include "ui/navigator/SCNavPanelController.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;
class SCNoteBodyEditor;
class SVUndoMgr;

// The script-notes pane under the navigator's script-notes table: the shown note's name, colour,
// type and rich-text body (an editor over a copy of the body, saved when it loses the focus), and
// the insert, general-note and delete buttons. Built in code.
class SCNavScriptNoteController : public SCNavPanelController, public SVNavScriptNoteController {
public:
    static constexpr char kTextBeginEditing[] = "Text begin editing";
    static constexpr char kTextFinishedEditing[] = "Text finished editing";

    SCNavScriptNoteController();
    ~SCNavScriptNoteController() override;

    // ---- the panel ----
    QWidget* GetView() override { return mScriptNoteView; }
    void FocusFirstControl(QWidget* window) override;
    void RefreshControls() override { UpdateButtons(); }

    // ---- the controls ----
    void SetName(const std::string& name) override;
    std::string GetName() const override;
    void SetColorIndex(int index) override;
    int GetColorIndex() const override;
    void SetBody(const SVGalleyText* body) override;
    void SetType(const std::string& type) override;
    std::string GetType() const override;
    std::shared_ptr<SVGalleyText> GetBody() const override { return mBodyCopy; }
    void EnableName(bool enabled) override;
    void EnableColor(bool enabled) override;
    void EnableBody(bool enabled) override;
    void EnableType(bool enabled) override;
    void EnableInsert(bool enabled) override;
    void EnableGeneral(bool enabled) override;
    void EnableDelete(bool enabled) override;
    void FocusBody() override;
    void ReloadTypes() override;

    // ---- the writer's actions ----
    // The colour entry chosen: a palette colour, or the custom entry, which asks for a colour.
    void ChangeColor(int index);
    void ChangeType();
    void InsertInScript();
    void InsertGeneral();
    void Delete();

    QLineEdit* NameField() const { return mNameField; }
    QComboBox* ColorPopup() const { return mColorPopup; }
    QComboBox* TypePopup() const { return mTypePopup; }
    SCNoteBodyEditor* BodyView() const { return mBody; }
    QToolButton* InsertButton() const { return mInsertButton; }
    QToolButton* GeneralButton() const { return mGeneralButton; }
    QToolButton* DeleteButton() const { return mDeleteButton; }

private:
    void Build();

    QWidget* mScriptNoteView;
    QLineEdit* mNameField = nullptr;
    QComboBox* mColorPopup = nullptr;
    QComboBox* mTypePopup = nullptr;
    SCNoteBodyEditor* mBody = nullptr;
    QToolButton* mInsertButton = nullptr;
    QToolButton* mGeneralButton = nullptr;
    QToolButton* mDeleteButton = nullptr;
    std::shared_ptr<SVGalleyText> mBodyCopy;
    std::unique_ptr<SVUndoMgr> mBodyUndo;
};
