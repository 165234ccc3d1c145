// The agreement, Customer Support, What's New and the video player as a writer meets them: real
// windows under the offscreen platform, driven by clicks and keys, checked where a person looks.
#include "ui/onboarding/SCCustomerSupportDlgController.h"
#include "ui/onboarding/SCEulaDialogController.h"
#include "ui/onboarding/SCOnboardingDialogs.h"
#include "ui/onboarding/SCScrivoraWhatsNewDialog.h"
#include "ui/onboarding/SCVideoPlayerController.h"

#include "core/services/app/SVVideoPlayer.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/app/SVWebLinks.h"
#include "model/dialogs/SVScrivoraDialogFactory.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/windows/SCVideoPlayer.h"
#include "support/recording/SVRecordingLauncher.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The preferences, a links table of the test's own, the video player and a launcher that records
// what it is asked to open.
class OnboardingDialogsTest : public ::testing::Test {
protected:
    // The members are built in the order they are declared, so opened exists before the launcher
    // takes it. The links table has to be written and installed before a test builds a window,
    // since the support window takes its addresses from it.
    OnboardingDialogsTest() : launcher(opened) {
        const std::string table = home.Path("WebLinks.strings");
        // One entry a line, the key and the address parted by a tab. Five of the six addresses
        // stand behind the phrases of the support paragraph, the sixth behind the home page field.
        SVTempHome::WriteFile(table, "SupportHomeLink\thttps://help.example/\n"
                                     "SupportChatLink\thttps://help.example/chat\n"
                                     "SupportEmailLink\thttps://help.example/email\n"
                                     "SupportTroubleshooterLink\thttps://help.example/troubleshooter\n"
                                     "SupportKnowledgeBaseLink\thttps://help.example/kb\n"
                                     "SupportPhoneLink\thttps://help.example/phone\n");
        SVWebLinks::GetInstance(std::make_unique<SVWebLinks>(table));
        sv::platform::InstallVideoPlayer();
        SVVideoPlayer::Reset();
        SVVideoPlayer::GetInstance(std::make_unique<SCVideoPlayer>());
    }
    // The body runs before the members are destroyed, so the home folder is still there while the
    // links table that was read from it is replaced. The What's New window is shared between
    // showings and is released here, so that the next test starts with its own.
    ~OnboardingDialogsTest() override {
        SCScrivoraWhatsNewDialog::Release();
        SVVideoPlayer::GetInstance(std::make_unique<SCVideoPlayer>());
        SVWebLinks::GetInstance(std::make_unique<SVWebLinks>());
    }

    // Where the phrase of the paragraph is drawn in the field's viewport.
    static QPoint PhraseCentre(QTextBrowser& field, const QString& phrase) {
        // The search starts at the top of the text and by default ignores case, so the first
        // occurrence of the phrase has to be the linked one. The phrase must be in the field: a
        // failed search gives a null cursor, which has no place to click.
        const QTextCursor found = field.document()->find(phrase);
        QTextCursor middle(field.document());
        // The middle keeps the click off the edges of the link: a phrase selected from 10 to 14
        // gives position 12.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        // cursorRect answers in viewport coordinates, which is why the tests send their clicks to
        // viewport() and not to the field itself.
        return field.cursorRect(middle).center();
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    // The addresses in the order they were asked for. It stands before the launcher because the
    // launcher is constructed with it, and so it is also destroyed after the launcher.
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher;
    SCScopedPresenter presenter;
};

// The darkest pixel's lightness in the widget's picture: text drawn in it is dark.
int DarkestLightness(QWidget& widget) {
    const QImage shot = widget.grab().toImage();
    // Lightness runs from 0 for black to 255 for white, so a blank white page, or a picture with
    // no pixels, leaves 255, while dark text on the page pulls the minimum down.
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            darkest = std::min(darkest, QColor(shot.pixel(x, y)).lightness());
    return darkest;
}

} // namespace

// Each answer is queued with Then before the call that presents the window, because that call
// returns only with the window's result. The parts build on each other: Disagree must leave the
// preference unset for the next showing, and Agree must set it for the one after.
TEST_F(OnboardingDialogsTest, TheAgreementShowsUntilTheWriterAgreesAndDisagreeQuits) {
    // Not agreed: the window shows its text; Disagree ends it with the quit code and stores nothing.
    presenter.Then([](QDialog& dialog) {
        // A cast to a reference throws when another dialog is presented, so the steps cannot run
        // against the wrong window.
        auto& eula = dynamic_cast<SCEulaDialogController&>(dialog);
        // The picture and the click below need a window that is really on screen. A failed ASSERT
        // in here leaves only this lambda, not the whole test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&eula));
        EXPECT_TRUE(eula.GetTextView()->toPlainText().contains("End-User License Agreement"));
        EXPECT_LT(DarkestLightness(*eula.GetTextView()->viewport()), 100) << "the text is drawn";
        EXPECT_TRUE(eula.GetAgreeButton()->isEnabled());
        QTest::mouseClick(eula.GetDisagreeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SCEulaDialogController::PresentEULA(), SCEulaDialogController::kQuitCode);
    EXPECT_FALSE(SCEulaDialogController::IsAgreed());
    // Return on the focused Disagree button does the same.
    presenter.Then([](QDialog& dialog) {
        auto& eula = dynamic_cast<SCEulaDialogController&>(dialog);
        eula.activateWindow();
        eula.GetDisagreeButton()->setFocus();
        QTest::keyClick(eula.GetDisagreeButton(), Qt::Key_Return);
    });
    EXPECT_EQ(SCEulaDialogController::PresentEULA(), SCEulaDialogController::kQuitCode);
    // Agree stores the preference; the agreement then never shows again.
    presenter.Then([](QDialog& dialog) {
        QTest::mouseClick(dynamic_cast<SCEulaDialogController&>(dialog).GetAgreeButton(), Qt::LeftButton);
    });
    EXPECT_EQ(SCEulaDialogController::PresentEULA(), SCEulaDialogController::kAgreed);
    // Starts as false, so that a true can only have come from the stored preference.
    bool agreed = false;
    SVPreferences().GetBool("DisableEULADlg", agreed);
    EXPECT_TRUE(agreed);
    // No answer is queued for this call because no window may come up. The count below confirms
    // it: two showings ended by Disagree and one by Agree make three titles.
    EXPECT_EQ(SCEulaDialogController::PresentEULA(), SCEulaDialogController::kNotShown);
    EXPECT_EQ(presenter->titles.size(), 3u);
    // Through the program's factory, whose agreement is never reported visible.
    SVScrivoraDialogFactory& factory =
        *SVScrivoraDialogFactory::GetInstance(std::make_unique<SVScrivoraDialogFactory>());
    sv::onboarding::RegisterOnboardingDialogs();
    // Takes the stored agreement back. With it still set, the window would stay away, as the
    // kNotShown result above proved, and the queued answer would have no dialog to act on.
    SVPreferences().SetBool("DisableEULADlg", false);
    presenter.Then([&factory](QDialog& dialog) {
        EXPECT_FALSE(factory.IsDialogVisible(SVScrivoraDialogKind::kEULA));
        QTest::mouseClick(dynamic_cast<SCEulaDialogController&>(dialog).GetAgreeButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(sv::onboarding::PresentAgreement());
    EXPECT_EQ(presenter->titles.size(), 4u);
}

// Covers two ways of having no text: a file that does not exist and one that can be opened but
// holds only white space. Both must leave the writer unable to agree.
TEST_F(OnboardingDialogsTest, AgreeStaysOffWhenTheAgreementTextCannotBeRead) {
    for (const std::string& path : {home.Path("missing.html"), home.Path("empty.html")}) {
        SCOPED_TRACE(path);
        // Only the second path gets a file. Its two spaces and a newline show that the text is
        // judged by its content and not by the file's size.
        if (path.ends_with("empty.html"))
            SVTempHome::WriteFile(path, "  \n");
        SCEulaDialogController eula(path);
        // Shown without a modal call, so the test goes on at once and can look at the window while
        // it is open.
        eula.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&eula));
        EXPECT_FALSE(eula.HasText());
        EXPECT_FALSE(eula.GetAgreeButton()->isEnabled());
        // A click and Return on the disabled button agree to nothing.
        QTest::mouseClick(eula.GetAgreeButton(), Qt::LeftButton);
        // Sent to the dialog and not to the button, because a dialog passes Return on to its
        // default button. This is the second way in which an agreement could slip through.
        QTest::keyClick(&eula, Qt::Key_Return);
        bool agreed = false;
        SVPreferences().GetBool("DisableEULADlg", agreed);
        EXPECT_FALSE(agreed);
        EXPECT_NE(eula.result(), SCEulaDialogController::kAgreed);
    }
}

TEST_F(OnboardingDialogsTest, CustomerSupportLinksItsFivePhrasesAndTheHomePageAndCopiesTheSystemInformation) {
    SCCustomerSupportDlgController support;
    support.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&support));
    // The comparison is between vectors, so the order counts as well as the pairs: GetLinks must
    // list the phrases in this sequence.
    const std::vector<std::pair<QString, QString>> expected{
        {"knowledge base", "https://help.example/kb"},
        {"interactive troubleshooter", "https://help.example/troubleshooter"},
        {"email", "https://help.example/email"},
        {"chat", "https://help.example/chat"},
        {"phone ticket", "https://help.example/phone"},
    };
    EXPECT_EQ(support.GetLinks(), expected);
    EXPECT_EQ(support.GetParagraphField()->toPlainText(), QString::fromUtf8(SCCustomerSupportDlgController::kParagraph));
    EXPECT_EQ(support.GetVersionField()->text(), "Scrivora 13.3.4");
    // A click on a phrase opens its page in the browser; the window stays.
    for (const auto& [phrase, address] : expected) {
        QTest::mouseClick(support.GetParagraphField()->viewport(), Qt::LeftButton, {},
                          PhraseCentre(*support.GetParagraphField(), phrase));
        // back() on an empty vector is undefined, so a first click that opens nothing has to stop
        // the test here.
        ASSERT_FALSE(opened.empty()) << phrase.toStdString();
        EXPECT_EQ(opened.back(), address.toStdString());
    }
    // Five clicks, five addresses: no click opened its page twice.
    EXPECT_EQ(opened.size(), 5u);
    QTest::mouseClick(support.GetSupportHomeField()->viewport(), Qt::LeftButton, {},
                      PhraseCentre(*support.GetSupportHomeField(), "help.example"));
    EXPECT_EQ(opened.back(), "https://help.example/");
    EXPECT_TRUE(support.isVisible());
    // The information names the version, the system, the kernel and Qt; Copy puts it on the clipboard.
    const QString information = support.GetSystemInfoText()->toPlainText();
    for (const QString& part : {QStringLiteral("Scrivora 13.3.4"), QSysInfo::prettyProductName(), QSysInfo::kernelVersion(),
                                QString::fromLatin1(qVersion())})
        EXPECT_TRUE(information.contains(part)) << part.toStdString();
    // Emptied first, so that the text found afterwards can only come from the click on the button.
    QApplication::clipboard()->clear();
    QTest::mouseClick(support.GetSystemInfoButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), information);
    QTest::mouseClick(support.GetCloseButton(), Qt::LeftButton);
    EXPECT_FALSE(support.isVisible());
}

// The preferences use the same keys as the links table, and a value stored there wins over the
// table's. The three keys set here replace good addresses with a plain http, a file and a
// javascript one, while the others still come from the table. Two of the five phrases therefore
// lose their links and three remain.
TEST_F(OnboardingDialogsTest, SupportAddressesThatAreNoHttpsAddressesMakeNoLinks) {
    SVPreferences().SetString("SupportChatLink", "http://help.example/chat");
    SVPreferences().SetString("SupportPhoneLink", "file:///bin/sh");
    SVPreferences().SetString("SupportHomeLink", "javascript:alert(1)");
    SCCustomerSupportDlgController support;
    std::vector<QString> phrases;
    for (const auto& link : support.GetLinks())
        phrases.push_back(link.first);
    EXPECT_EQ(phrases, (std::vector<QString>{"knowledge base", "interactive troubleshooter", "email"}));
    // A refused home address leaves the field empty. It is not shown as plain text either.
    EXPECT_TRUE(support.GetSupportHomeField()->toPlainText().isEmpty());
}

TEST_F(OnboardingDialogsTest, WhatsNewButtonsPlayTheirVideosAndDoneEndsTheWindow) {
    // Each address ends in the number of its feature, so the order of the opened list later shows
    // which button opened which video.
    for (std::size_t i = 0; i < SCScrivoraWhatsNewDialog::kFeatureCount; ++i)
        SVPreferences().SetString("WhatsNewVideoLink " + std::to_string(i), "https://videos.example/" + std::to_string(i));
    SVPreferences().SetString(SCScrivoraWhatsNewDialog::kLearnMoreKey, "https://www.scrivora.example/learn");
    SVScrivoraDialogFactory factory;
    sv::onboarding::RegisterOnboardingDialogs();
    // Kept outside the lambda because the window outlives its showing: the second showing is
    // compared with it, and the last calls are made on it after it has closed.
    SCScrivoraWhatsNewDialog* window = nullptr;
    presenter.Then([&](QDialog& dialog) {
        window = &dynamic_cast<SCScrivoraWhatsNewDialog&>(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(factory.IsDialogVisible(SVScrivoraDialogKind::kWhatsNew));
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        // The cast gives null both when nothing has the focus and when the focus is on something
        // other than a button, and either is accepted.
        EXPECT_EQ(qobject_cast<QAbstractButton*>(QApplication::focusWidget()), nullptr) << "no button has the focus";
        for (std::size_t i = 0; i < SCScrivoraWhatsNewDialog::kFeatureCount; ++i) {
            QToolButton* button = window->GetFeatureButton(i);
            EXPECT_TRUE(button->autoRaise());
            EXPECT_EQ(button->toolTip().toStdString(), SCScrivoraWhatsNewDialog::FeatureLinks()[i].tooltip);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QTest::mouseClick(window->GetLearnMoreButton(), Qt::LeftButton);
        EXPECT_TRUE(window->isVisible()) << "the window stays open after a link";
        QTest::mouseClick(window->GetDoneButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(factory.ShowDialog(SVScrivoraDialogKind::kWhatsNew));
    // Nine feature buttons and Learn More make ten addresses. The size is asserted before the
    // entries are read by index.
    ASSERT_EQ(opened.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(opened[i], "https://videos.example/" + std::to_string(i));
    EXPECT_EQ(opened[9], "https://www.scrivora.example/learn");
    EXPECT_FALSE(factory.IsDialogVisible(SVScrivoraDialogKind::kWhatsNew));
    // The menu shows the same window again; a tag outside the buttons opens nothing.
    presenter.Then([&](QDialog& dialog) { EXPECT_EQ(&dialog, window); });
    EXPECT_TRUE(factory.ShowDialog(SVScrivoraDialogKind::kWhatsNew));
    // The buttons carry the tags 0 to 8, so 9 is the first value past the end and -1 the first
    // before the start. The list must still hold ten addresses afterwards.
    window->OpenLinkForNewFeature(9);
    window->OpenLinkForNewFeature(-1);
    EXPECT_EQ(opened.size(), 10u);
    EXPECT_EQ(presenter->titles.size(), 2u);
}

// The first call shows the window and stores that it has been seen, and the second call finds that
// and shows nothing, hence one title for two calls.
TEST_F(OnboardingDialogsTest, WhatsNewShowsOncePerWriterWhenAskedIfNeeded) {
    SCScrivoraWhatsNewDialog& window = SCScrivoraWhatsNewDialog::Shared();
    window.ShowWhatsNewIfNeeded();
    window.ShowWhatsNewIfNeeded();
    EXPECT_EQ(presenter->titles.size(), 1u);
    bool done = false;
    SVPreferences().GetBool(sv::prefs::kDoNotShowWhatsNewDialog, done);
    EXPECT_TRUE(done);
    // Empty or other addresses open nothing.
    window.OpenLinkForNewFeature(0);
    // The test stores no What's New address, and the fixture's table holds only support entries,
    // so there is nothing here that could be opened.
    window.LearnMore();
    EXPECT_TRUE(opened.empty());
}

TEST_F(OnboardingDialogsTest, TheVideoPlayerOpensOnlyHttpsPagesAndCentresOnItsRectangle) {
    const SCVideoPlayerController player = SCVideoPlayerController::PlayerWithSize({600, 372});
    // The size given to PlayerWithSize does not fill in the rectangle, whose width stays 0.
    EXPECT_EQ(player.GetRect().width, 0);
    // In turn: no address, the wrong scheme twice, https without a host, and a host with a space
    // in it. The scheme alone is therefore not enough for an address to be accepted.
    for (const char* refused : {"", "http://videos.example/a", "file:///etc/passwd", "https://", "https://a b"})
        EXPECT_FALSE(player.LoadWithUrlString(refused)) << refused;
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(player.LoadWithUrlString("https://videos.example/a"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://videos.example/a"});
    // The origin is the rectangle's corner plus half of what is left over in each direction. In
    // the first case that is 100 + (1000 - 600) / 2 = 300 and 100 + (800 - 372) / 2 = 314. In the
    // last the window is wider than its rectangle, so the rest is negative and it sticks out on
    // both sides: -50 + (100 - 200) / 2 = -100, and 20 + (100 - 50) / 2 = 45.
    const struct {
        SVGenericRect<int> rect;
        SVGenericDimension<int> window;
        SVGenericPoint<int> origin;
    } cases[] = {
        {{100, 100, 1000, 800}, {600, 372}, {300, 314}},
        {{0, 0, 600, 372}, {600, 372}, {0, 0}},
        {{-50, 20, 100, 100}, {200, 50}, {-100, 45}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SCVideoPlayerController::CentredOrigin(c.rect, c.window), c.origin);
}
