#pragma once

#include "ui/textview/SCGalleyTextViewController.h"

#include <QPointer>

#include <array>
#include <memory>

class QPushButton;
class QWidget;
class SCHeaderSheetDialogController;
class SVGalleyText;

// The editor of one text tab of the header and footer sheet: the tab's text in a text view with
// the field buttons above it ("Page", "Date", "Scene", "Label", "Active Revision", "Collated
// Revisions", "File Name"), each inserting its field into the tab's text through the sheet. The
// ruler command is titled after the ruler and disabled, the zoom commands (13119 to 13129) are
// disabled, the rest is the text view controller's. Main thread only.
class SCHeaderFooterViewController : public SCGalleyTextViewController {
    Q_OBJECT
public:
    static constexpr int kFirstDisabledCommand = 13119;
    static constexpr int kLastDisabledCommand = 13129;
    // The buttons' titles, by field kind - 1.
    static constexpr std::array<const char*, 7> kFieldTitles{
        "Page", "Date", "Scene", "Label", "Active Revision", "Collated Revisions", "File Name"};

    // The editor of the text, inside the place (which takes its widgets), for the sheet.
    SCHeaderFooterViewController(SCHeaderSheetDialogController& headerDialog, const std::shared_ptr<SVGalleyText>& text,
                                 QWidget& place);
    ~SCHeaderFooterViewController() override;

    // Readies the editor: in title-page mode only the page, date and file-name buttons show; the
    // text shows its header fields through the header-field handler, with its page area at the
    // origin.
    void SetUpDisplay(bool titlePageMode);
    // The field kind of a button's title (1 to 7), 0 for any other title.
    static int FieldKindOfTitle(const QString& title);
    // The button's field goes into the sheet's selected text, scrolled into view.
    void InsertOptions(const QPushButton& button);

    QPushButton* GetFieldButton(int kind) const;
    SCHeaderSheetDialogController& GetHeaderDialog() const { return mHeaderDialog; }

    void UpdateCommand(SVCommandUIObject& item) override;

private:
    SCHeaderSheetDialogController& mHeaderDialog;
    std::shared_ptr<SVGalleyText> mText;
    std::array<QPointer<QPushButton>, kFieldTitles.size()> mButtons;
};
