/*
 * Builds the What's New window and turns its clicks into opened links. A button's place in the
 * feature table is also its tag, and that tag picks the settings key under which the video's
 * address is looked up. Feature videos then go through the video player controller, while the
 * learn-more link is opened directly. One shared window is held in a static pointer, which creates
 * it on demand and can be emptied again. The shown-once setting is read before the modal run and
 * written after it.
 */
#include "ui/onboarding/SCScrivoraWhatsNewDialog.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/onboarding/SCOnboardingLinks.h"
#include "ui/onboarding/SCVideoPlayerController.h"
#include "core/services/app/SVVideoPlayer.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

// A function-local static, so the pointer exists from the first call on. A window still held when
// the process ends is destroyed with the other statics; Release destroys it earlier.
std::unique_ptr<SCScrivoraWhatsNewDialog>& SharedWindow() {
    static std::unique_ptr<SCScrivoraWhatsNewDialog> window;
    return window;
}

} // namespace

const std::array<SCScrivoraWhatsNewDialog::Feature, SCScrivoraWhatsNewDialog::kFeatureCount>&
SCScrivoraWhatsNewDialog::FeatureLinks() {
    // The order matters: the constructor uses the position as the button's tag, and
    // OpenLinkForNewFeature uses the tag to come back to the same row. A moved row takes its
    // title, tooltip and key along, so they stay together.
    static const std::array<Feature, kFeatureCount> features{{
        {"Writing Stats", "Watch a video about Writing Stats", "WhatsNewVideoLink 0"},
        {"Emoji", "Watch a video about Emoji", "WhatsNewVideoLink 1"},
        {"Script Tabs", "Watch a video about Script tabs in Navigator 2.0", "WhatsNewVideoLink 2"},
        {"Typewriter", "Watch a video about Typewriter", "WhatsNewVideoLink 3"},
        {"Outline Editor", "Watch a video about the enhanced Outline Editor", "WhatsNewVideoLink 4"},
        {"Custom Color PDFs", "Watch a video about creating Custom Color PDFs", "WhatsNewVideoLink 5"},
        {"Midnight Mode", "Watch a video about Midnight Mode and other appearance themes", "WhatsNewVideoLink 6"},
        {"Structure Lines", "Watch a video about Structure Lines", "WhatsNewVideoLink 7"},
        {"Plotwall Beat Views", "Watch a video about the Plotwall and Custom Beat Views", "WhatsNewVideoLink 8"},
    }};
    return features;
}

SCScrivoraWhatsNewDialog::SCScrivoraWhatsNewDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WhatsNew"));
    setWindowTitle(QStringLiteral("What's New in Scrivora 13"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("What's New in Scrivora 13"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    const auto& features = FeatureLinks();
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromUtf8(features[i].title));
        button->setAutoRaise(true);
        button->setToolTip(QString::fromUtf8(features[i].tooltip));
        button->setProperty("tag", static_cast<int>(i));
        button->setFocusPolicy(Qt::TabFocus);
        button->setMinimumSize(180, 64);
        // Copied into the lambda by value, because the click comes long after the loop variable is
        // gone.
        const int tag = static_cast<int>(i);
        connect(button, &QToolButton::clicked, this, [this, tag] { OpenLinkForNewFeature(tag); });
        // Three buttons to a row: feature 5 lands in row 1, column 2, both counted from 0.
        grid->addWidget(button, static_cast<int>(i / 3), static_cast<int>(i % 3));
        mFeatures[i] = button;
    }
    layout->addLayout(grid);
    auto* bottom = new QHBoxLayout;
    mLearnMore = new QToolButton(this);
    mLearnMore->setText(QStringLiteral("Learn more"));
    mLearnMore->setAutoRaise(true);
    mLearnMore->setFocusPolicy(Qt::TabFocus);
    connect(mLearnMore, &QToolButton::clicked, this, [this] { LearnMore(); });
    mDone = new QPushButton(QStringLiteral("Done"), this);
    // Push buttons in a QDialog are auto-default unless told otherwise; with this off, Enter in
    // the window does not press Done.
    mDone->setAutoDefault(false);
    mDone->setFocusPolicy(Qt::TabFocus);
    connect(mDone, &QPushButton::clicked, this, [this] { accept(); });
    bottom->addWidget(mLearnMore);
    bottom->addStretch(1);
    bottom->addWidget(mDone);
    layout->addLayout(bottom);
}

SCScrivoraWhatsNewDialog& SCScrivoraWhatsNewDialog::Shared() {
    std::unique_ptr<SCScrivoraWhatsNewDialog>& window = SharedWindow();
    if (!window)
        window = std::make_unique<SCScrivoraWhatsNewDialog>();
    // The window is made without a Qt parent, so the static pointer is its one owner. After
    // Release the next call makes a new window, and references taken earlier are dangling.
    return *window;
}

SCScrivoraWhatsNewDialog* SCScrivoraWhatsNewDialog::GetExisting() { return SharedWindow().get(); }

void SCScrivoraWhatsNewDialog::Release() { SharedWindow().reset(); }

void SCScrivoraWhatsNewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // No button shows the keyboard focus when the window opens: the window itself has it.
    setFocus(Qt::OtherFocusReason);
}

void SCScrivoraWhatsNewDialog::ShowModal() {
    sv::platform::RunModal(*this);
    // Closing only hides the widget, as WA_DeleteOnClose is not set here, so the same window can
    // be run again.
    close();
}

void SCScrivoraWhatsNewDialog::ShowWhatsNewIfNeeded() {
    bool done = false;
    try {
        SVPreferences().GetBool(sv::prefs::kDoNotShowWhatsNewDialog, done);
    } catch (const std::exception&) {
        // The read may have failed after touching the variable, so it is reset: a setting that
        // can't be read counts as not yet shown.
        done = false;
    }
    if (!done)
        ShowModal();
    // Written once the modal run is over, so the setting is not yet stored while the window is
    // open.
    SVPreferences().SetBool(sv::prefs::kDoNotShowWhatsNewDialog, true);
}

void SCScrivoraWhatsNewDialog::OpenLinkForNewFeature(int tag) {
    // The check comes before the cast to an unsigned index, where -1 would become a huge number.
    if (tag < 0 || tag >= static_cast<int>(kFeatureCount))
        return;
    const std::string address = sv::onboarding::LinkSetting(FeatureLinks()[static_cast<std::size_t>(tag)].key);
    // The answer is dropped: an address the controller refuses makes the click do nothing visible.
    SCVideoPlayerController::PlayerWithSize(SVVideoPlayer::kDefaultSize).LoadWithUrlString(address);
}

void SCScrivoraWhatsNewDialog::LearnMore() { sv::onboarding::OpenHttpsLink(sv::onboarding::LinkSetting(kLearnMoreKey)); }
