#pragma once

#include "model/documents/SVSPDocument.h"

#include <QComboBox>
#include <QString>

#include <string>

namespace sv::ui::reports {

// The title of the popup's item at the index, empty for no selection (index -1).
inline std::string SelectedTitle(const QComboBox& popup) {
    const int index = popup.currentIndex();
    return index < 0 ? std::string() : popup.itemText(index).toStdString();
}

// Selects the item titled exactly so; no item selected when none is.
inline void SelectTitle(QComboBox& popup, const std::string& title) {
    popup.setCurrentIndex(popup.findText(QString::fromStdString(title), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace sv::ui::reports

// The font popup operations of a dialog model on its controller's font popup (GetSelectFont).
template <class Dialog, class Controller>
class SCReportDialogWithFontCombo : public Dialog {
public:
    SCReportDialogWithFontCombo(int kind, SVSPDocument* document, Controller& controller)
        : Dialog(kind, document), mController(controller) {}

    void AddFontName(const std::string& name) override {
        mController.GetSelectFont()->addItem(QString::fromStdString(name));
    }
    void SelectFontName(const std::string& name) override {
        sv::ui::reports::SelectTitle(*mController.GetSelectFont(), name);
    }
    std::string GetSelectedFontName() const override {
        return sv::ui::reports::SelectedTitle(*mController.GetSelectFont());
    }

protected:
    Controller& GetController() const { return mController; }

private:
    Controller& mController;
};

// The font popup's operations and the sort popup's on the controller's sort popup (GetSortBy).
template <class Dialog, class Controller>
class SCReportDialogWithSortCombo : public SCReportDialogWithFontCombo<Dialog, Controller> {
public:
    using SCReportDialogWithFontCombo<Dialog, Controller>::SCReportDialogWithFontCombo;

    void AddSortName(const std::string& name) override {
        this->GetController().GetSortBy()->addItem(QString::fromStdString(name));
    }
    void SelectSortName(const std::string& name) override {
        sv::ui::reports::SelectTitle(*this->GetController().GetSortBy(), name);
    }
    std::string GetSelectedSortName() const override {
        return sv::ui::reports::SelectedTitle(*this->GetController().GetSortBy());
    }
};
