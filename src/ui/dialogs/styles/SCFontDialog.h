#pragma once

#include "model/dialogs/styles/SVFontDialogControls.h"
#include "platform/windows/SCWindowController.h"

#include <QAbstractListModel>
#include <QObject>

#include <array>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QPushButton;
class SCGalleyTextView;
class SVDocument;
class SVFontDesc;
class SVFontDialogDataSource;
class SVFontDialogItem;
class SVGalleyText;

// The rows of the font dialog as a list model over the shared data source: the row names, the
// group headings and disabled rows greyed and not selectable.
class SCFontDialogDataSource : public QAbstractListModel {
public:
    explicit SCFontDialogDataSource(std::shared_ptr<SVFontDialogDataSource> source, QObject* parent = nullptr);
    SCFontDialogDataSource(SVDocument* document, std::uint64_t identifier, SVFontDesc* desc, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    std::size_t IndexForIdentifier(std::uint64_t identifier) const;
    SVFontDialogItem& ItemAtIndex(std::size_t index) const;
    SVDocument* GetDocument() const;
    bool IsEditable(int row) const;
    void Apply();
    const std::shared_ptr<SVFontDialogDataSource>& GetSource() const { return mSource; }

private:
    std::shared_ptr<SVFontDialogDataSource> mSource;
};

class SCFontDialog;

// Refreshes the sample while a size is typed.
class SCFontSizeComboBoxDelegate : public QObject {
public:
    SCFontSizeComboBoxDelegate(SCFontDialog& dialog, QComboBox& field);

private:
    SCFontDialog& mDialog;
};

// The font dialog: the rows on the left, the selected row's font, size, colours, styles and
// capitalisation on the right, a sample below, OK and Cancel. Every change of a control rewrites
// the selected row's pending format and the sample; OK applies the rows through the data source.
class SCFontDialog : public SCWindowController {
public:
    static constexpr char kTitle[] = "Fonts";
    static constexpr char kSampleText[] = "The quick brown fox jumps over the lazy dog.";

    explicit SCFontDialog(std::shared_ptr<SVFontDialogDataSource> source, QWidget* parent = nullptr);
    SCFontDialog(SVDocument* document, std::uint64_t identifier, SVFontDesc* desc, QWidget* parent = nullptr);
    explicit SCFontDialog(SVDocument* document, QWidget* parent = nullptr);
    ~SCFontDialog() override;

    // Runs the window modally; OK applies the rows. True after OK.
    bool DoFontDialog();
    void SelectIdentifier(std::uint64_t identifier);
    void UpdateDisplayWithItem(SVFontDialogItem& item);
    void UpdateStyleOptionsWithFontDesc(const SVFontDesc& desc);
    SVFontDesc FontDescFromStyleOptions();
    void UpdateSampleText(QObject* sender = nullptr);
    void Ok();
    void Cancel();

    // The font names, from the font database once per process.
    static const QStringList& FontNames();

    QListView* GetTableView() const { return mTable; }
    QComboBox* GetFontPopup() const { return mFontPopup; }
    QComboBox* GetSizeField() const { return mSizeField; }
    QPushButton* GetColorWell() const { return mColorWell; }
    QPushButton* GetHighlightWell() const { return mHighlightWell; }
    QCheckBox* GetBoldButton() const { return mStyleBoxes[0]; }
    QCheckBox* GetItalicButton() const { return mStyleBoxes[1]; }
    QCheckBox* GetUnderlineButton() const { return mStyleBoxes[2]; }
    QCheckBox* GetStrikeOutButton() const { return mStyleBoxes[3]; }
    QComboBox* GetCapitalizationPopup() const { return mCapsPopup; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    SCGalleyTextView* GetSampleView() const { return mSampleView; }
    SCFontDialogDataSource& GetDataSource() const { return *mDataSource; }
    std::uint32_t GetRowToSelect() const { return mRowToSelect; }

private:
    void WindowDidLoad();
    void SelectRow(int row);
    void SelectionChanged();
    SVFontDialogItem* SelectedItem() const;
    void ShowControls(const SVFontDialogControls& controls);
    SVFontDialogControls ReadControls() const;
    void ChooseColor(QPushButton* well);
    void EnableControls(const SVFontDialogItem& item);

    SCFontDialogDataSource* mDataSource = nullptr;
    std::uint32_t mRowToSelect = 0;
    int mSelectedRow = -1;
    bool mLoading = false;
    std::shared_ptr<SVGalleyText> mSampleText;
    SCGalleyTextView* mSampleView = nullptr;
    QListView* mTable = nullptr;
    std::array<QLabel*, 6> mLabels{};
    QComboBox* mFontPopup = nullptr;
    QComboBox* mSizeField = nullptr;
    QPushButton* mColorWell = nullptr;
    QPushButton* mHighlightWell = nullptr;
    std::optional<SVColor> mTextColor;
    std::optional<SVColor> mHighlight;
    std::array<QCheckBox*, 4> mStyleBoxes{};
    QComboBox* mCapsPopup = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    std::unique_ptr<SCFontSizeComboBoxDelegate> mSizeDelegate;
};

namespace sv::ui {
// Makes the font dialog what the common-dialog factory and the element styles dialog run.
void InstallFontDialogs();
} // namespace sv::ui
