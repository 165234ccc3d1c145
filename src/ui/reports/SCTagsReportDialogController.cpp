/*
 * Builds the tags report's form and lets the report model read and set it. The model calls the
 * adapter's virtual functions, which forward to the controller, and the controller keeps the
 * choices in its radio buttons and check box alone.
 */
#include "ui/reports/SCTagsReportDialogController.h"

#include "model/reports/dialogs/SVTagsReportDialog.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QRadioButton>

namespace {

class SCTagsReportDialog : public SVTagsReportDialog {
public:
    SCTagsReportDialog(int kind, SVSPDocument* document, SCTagsReportDialogController& controller)
        : SVTagsReportDialog(kind, document), mController(controller) {}
    int GetReportFormat() const override { return mController.GetReportFormat(); }
    void SetReportFormat(int format) override { mController.SetReportFormat(format); }
    bool GetIncludeSceneHeadings() const override { return mController.GetIncludeSceneHeadings(); }
    void SetIncludeSceneHeadings(bool include) override { mController.SetIncludeSceneHeadings(include); }

private:
    SCTagsReportDialogController& mController;
};

} // namespace

SCTagsReportDialogController::SCTagsReportDialogController(QWidget* parent, int kind, SVSPDocument* document)
    : SCReportDialogController(parent, tr("Tags Report"), tr("Choose the layout of the report."), false) {
    mByScene = new QRadioButton(tr("By scene"), this);
    mByScene->setObjectName(QStringLiteral("byScene"));
    mByTag = new QRadioButton(tr("By tag"), this);
    mByTag->setObjectName(QStringLiteral("byTag"));
    auto* group = new QButtonGroup(this);
    group->addButton(mByScene);
    group->addButton(mByTag);
    GetForm()->addRow(mByScene);
    GetForm()->addRow(mByTag);
    mIncludeScenes = AddCheckBox(tr("List the scenes of each tag"), "includeScenes");
    // The scene lines belong to the by-tag layout only.
    connect(mByTag, &QRadioButton::toggled, mIncludeScenes, &QCheckBox::setEnabled);
    // The adapter forwards to the buttons, so they are created before it is handed over.
    SetDialog(std::make_unique<SCTagsReportDialog>(kind, document, *this));
}

void SCTagsReportDialogController::SetReportFormat(int format) {
    // Any value but kByScene selects the by-tag layout, so an unknown format reads back as kByTag.
    const bool byScene = format == SVTagsReportPrefs::kByScene;
    (byScene ? mByScene : mByTag)->setChecked(true);
    // The toggled signal fires only on a change. When neither button was checked before, choosing
    // "By scene" does not toggle mByTag, and without this line the box would stay enabled.
    mIncludeScenes->setEnabled(!byScene);
}

int SCTagsReportDialogController::GetReportFormat() const {
    // With neither button checked the answer is kByTag.
    return mByScene->isChecked() ? SVTagsReportPrefs::kByScene : SVTagsReportPrefs::kByTag;
}

void SCTagsReportDialogController::SetIncludeSceneHeadings(bool include) { mIncludeScenes->setChecked(include); }

bool SCTagsReportDialogController::GetIncludeSceneHeadings() const { return mIncludeScenes->isChecked(); }
