#pragma once

#include "core/services/dialogs/SVProgressInterface.h"

#include <QDialog>
#include <QElapsedTimer>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

// The window of a long import: the caption (the import and the file's name) over a bar of the
// bytes read, and Cancel. It shows itself, application-modal, once the work has gone on for a
// moment (a short import shows nothing); while it shows, the events the work lets through between
// its steps reach it, so that the bar moves and Cancel (or Escape, or closing the window) is
// heard. The work stops before its next step once the writer cancelled.
class SCImportProgressWindow : public QDialog, public SVProgressInterface {
public:
    // How long the work goes on before the window shows.
    static constexpr int kShowAfterMilliseconds = 250;
    // How often, at most, the work lets events through.
    static constexpr int kEventsEveryMilliseconds = 30;

    explicit SCImportProgressWindow(const std::string& caption);
    ~SCImportProgressWindow() override;

    void Start(const SVGenericRange<std::uint32_t>& range, bool indeterminate) override;
    void Increment(std::int32_t amount) override;
    void SetCaption(const std::string& caption) override;
    // The bar at the percentage of its range.
    void SetValue(std::uint32_t percent) override;
    bool IsCancelled() const override { return mCancelled; }
    void TakeInput() override;

    QPushButton* GetCancelButton() const { return mCancel; }
    QProgressBar* GetBar() const { return mBar; }
    QLabel* GetCaption() const { return mCaption; }

    // Cancel, Escape and the window's close button: the work is to stop; the window goes.
    void reject() override;

    // What the interactive program's imports show.
    static std::unique_ptr<SVProgressInterface> Make(const std::string& caption);

private:
    QLabel* mCaption;
    QProgressBar* mBar;
    QPushButton* mCancel;
    QElapsedTimer mSinceStart;
    QElapsedTimer mSinceEvents;
    bool mCancelled = false;
};

namespace sv::ui {

// Makes the imports of an interactive launch show SCImportProgressWindow.
void InstallImportProgressWindow();

} // namespace sv::ui
