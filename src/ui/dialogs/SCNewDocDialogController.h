#pragma once

#include "core/files/SVFileSpec.h"
#include "model/app/SVTemplatePreviewMgr.h"
#include "model/dialogs/SVTemplateCatalogue.h"
#include "platform/windows/SCWindow.h"
#include "platform/windows/SCWindowController.h"

#include <QImage>

#include <string>

class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class SCHoverTableView;
class SCNewDocDialog;

// The new-document window over the template catalogue: the categories as images in a list
// (icon mode), the selected category's templates in a table that follows the mouse, and the
// selected template's title, description and preview. Accept (or a double click on a row) opens
// the template as a new script, or in apply mode hands it to the caller; Browse chooses a
// template file anywhere; Cancel ends with no result. In the writer's own category the row under
// the mouse and the selected row show a stop image, whose click asks, in a sheet on this window,
// whether to move the template to the trash. The modal run always ends with code 0: callers read
// the result.
class SCNewDocDialogController : public SCWindowController {
public:
    static constexpr char kTitle[] = "New Document";
    static constexpr char kChooseTitle[] = "Choose";
    static constexpr char kApplyTitle[] = "Apply";
    static constexpr char kBrowseTitle[] = "Browse...";
    static constexpr char kCancelTitle[] = "Cancel";
    // The template table's columns by identifier.
    static constexpr int kIconColumn = 0;
    static constexpr int kTextColumn = 1;   // "TextCell": the name without its extension
    static constexpr int kDeleteColumn = 2; // "DeleteIcon": the stop image
    // The delete confirmation.
    static constexpr char kDeleteQuestion[] = "Are you sure you want to delete";
    static constexpr char kDeleteInformative[] = "This template will be moved to Trash.";
    static constexpr char kDeleteButton[] = "Delete";
    // The choose dialog of Browse.
    static constexpr char kBrowseDialogTitle[] = "Choose Template";
    static constexpr char kBrowseDialogButton[] = "Open";

    // The catalogue's folders; by default the application's.
    SCNewDocDialogController(SCNewDocDialog& dialog, SVTemplateCatalogue::Folders folders);
    ~SCNewDocDialogController() override;

    // The actions of the buttons and the table's double click.
    void NewTemplate();
    void Cancel();
    void BrowseTemplates();
    void DoubleAction(const QModelIndex& index);

    void SetApplyToCurrentDoc(bool apply) { mApplyToCurrentDoc = apply; }
    bool IsApplyToCurrentDoc() const { return mApplyToCurrentDoc; }
    void SetAcceptTitle(const QString& title);
    const SVFileSpec& GetTemplateFileSpec() const { return mTemplateFileSpec; }

    // Selects a category by position, as a click in the browser does.
    void SelectCategory(int position);
    // The catalogue's writing-format selection, shown in both lists.
    bool SelectTemplateFromFormat(int code);
    // Opens the selected row's template (the no-template alert without one).
    bool OpenSelectedTemplate();

    // The confirmation's message for a template file name.
    static std::string DeleteMessage(const std::string& fileName);

    SVTemplateCatalogue& GetCatalogue() { return mCatalogue; }
    QListView* GetImageBrowser() const { return mImageBrowser; }
    SCHoverTableView* GetTemplateItemsTable() const { return mTemplateItemsTable; }
    QPushButton* GetAcceptButton() const { return mNewTemplateItemButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QPushButton* GetBrowseButton() const { return mBrowseButton; }
    QLabel* GetSelectedTemplateTitle() const { return mSelectedTemplateTitle; }
    QLabel* GetSelectedTemplateDesc() const { return mSelectedTemplateDesc; }
    QLabel* GetSelectedTemplatePreviewImage() const { return mSelectedTemplatePreviewImage; }

private:
    class RowsModel;

    void WindowDidLoad();
    // The table again from the catalogue, its selected row selected and centred.
    void ReloadRows();
    void SelectionDidChange();
    void ShowDetails();
    void HoverChanged(int row, int fromRow);
    bool ClickedCell(int row, int column);
    void ConfirmDelete(int row);
    // Ends the modal run with code 0 and stops taking the lists' callbacks.
    void Finish();
    int SelectedRow() const;
    QImage FallbackImage() const;

    SCNewDocDialog& mDialog;
    SVTemplateCatalogue mCatalogue;
    SVTemplatePreviewMgr mPreviewMgr;
    SCWindow mWindow;
    bool mApplyToCurrentDoc = false;
    bool mFinished = false;
    SVFileSpec mTemplateFileSpec;
    QStandardItemModel* mCategoryModel = nullptr;
    RowsModel* mRowsModel = nullptr;
    QListView* mImageBrowser = nullptr;
    SCHoverTableView* mTemplateItemsTable = nullptr;
    QLabel* mSelectedTemplateTitle = nullptr;
    QLabel* mSelectedTemplateDesc = nullptr;
    QLabel* mSelectedTemplatePreviewImage = nullptr;
    QPushButton* mNewTemplateItemButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QPushButton* mBrowseButton = nullptr;
};
