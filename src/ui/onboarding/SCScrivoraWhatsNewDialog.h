#pragma once

#include <QDialog>

#include <array>

class QPushButton;
class QToolButton;

// What's New: nine feature buttons, each opening a short video about its feature, a learn-more
// link and Done. Modal; a button shows its border only while the pointer is over it (auto-raise),
// and no button has the focus when the window opens. The video and learn-more addresses are
// settings; a video plays through the video player, which opens it in the system browser. The
// window stays open after a link opens; Done or closing it ends it. One window per process.
class SCScrivoraWhatsNewDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr std::size_t kFeatureCount = 9;
    struct Feature {
        const char* title;
        const char* tooltip;
        const char* key; // the setting of the video's address
    };
    static const std::array<Feature, kFeatureCount>& FeatureLinks();
    static constexpr char kLearnMoreKey[] = "WhatsNewLearnMoreLink";

    explicit SCScrivoraWhatsNewDialog(QWidget* parent = nullptr);

    // The process's one window, made on first use; Release lets it go.
    static SCScrivoraWhatsNewDialog& Shared();
    static SCScrivoraWhatsNewDialog* GetExisting();
    static void Release();

    // Runs the window modally and closes it afterwards.
    void ShowModal();
    // Shows the window once per writer ("DoNotShowWhatsNewDialog"), which is stored either way.
    void ShowWhatsNewIfNeeded();

    // The feature button's video, by its tag; nothing for another tag.
    void OpenLinkForNewFeature(int tag);
    void LearnMore();

    QToolButton* GetFeatureButton(std::size_t index) const { return mFeatures[index]; }
    QToolButton* GetLearnMoreButton() const { return mLearnMore; }
    QPushButton* GetDoneButton() const { return mDone; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QToolButton*, kFeatureCount> mFeatures{};
    QToolButton* mLearnMore;
    QPushButton* mDone;
};
