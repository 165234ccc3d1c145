// The assistant's markdown on screen and its links, and the window helpers.
#include "ui/widgets/SCMarkdownViews.h"
#include "ui/widgets/SCWindowHelpers.h"

#include "AssistantWidgetsSupport.h"
#include "support/recording/SVRecordingLauncher.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <string>
#include <vector>

using namespace assistant_widgets;

namespace {

// The anchors of the document, in order.
std::vector<QString> Anchors(const QTextDocument& document) {
    // A fragment is a run of text in one character format, so a link whose text changed format
    // midway would be listed once for each run.
    std::vector<QString> anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                anchors.push_back(fragment.fragment().charFormat().anchorHref());
    return anchors;
}

} // namespace

TEST(MarkdownViewsTest, TheDocumentCarriesTheBoldSpanInTheBoldSystemFontAndTheLinkAsAnAnchor) {
    QFont font = sv::ui::SystemFont();
    // An explicit size shows that the given font is carried into both the plain and the bold run,
    // where a fallback to the system font's own size could go unnoticed.
    font.setPointSizeF(15);
    const auto document = sv::ui::AttributedStringFromMarkdown("Hi **there** [docs](https://example.org/a)", &font);
    EXPECT_EQ(document->toPlainText(), "Hi there docs");
    EXPECT_EQ(Anchors(*document), std::vector<QString>{"https://example.org/a"});
    const QTextBlock block = document->begin();
    // The first fragment is the plain "Hi " and the next is the bold word, split where the format
    // changes.
    auto fragment = block.begin();
    EXPECT_DOUBLE_EQ(fragment.fragment().charFormat().font().pointSizeF(), 15);
    EXPECT_FALSE(fragment.fragment().charFormat().font().bold());
    ++fragment;
    EXPECT_EQ(fragment.fragment().text(), "there");
    EXPECT_TRUE(fragment.fragment().charFormat().font().bold());
    EXPECT_DOUBLE_EQ(fragment.fragment().charFormat().font().pointSizeF(), 15);
    // Without a font the system font is the base.
    const auto plain = sv::ui::AttributedStringFromMarkdown("**x**");
    EXPECT_DOUBLE_EQ(plain->begin().begin().fragment().charFormat().font().pointSizeF(), sv::ui::SystemFont().pointSizeF());
}

// A link opens only on a click, only over http or https, through the application launcher; an
// address of another scheme stays plain text.
TEST(MarkdownViewsTest, AClickOnALinkOpensItThroughTheLauncherAndJavascriptStaysPlainText) {
    std::vector<std::string> opened;
    // Takes the place of the real launcher for this scope, so addresses end up in opened and no
    // browser starts. The vector is declared first because it has to outlive the launcher that
    // fills it.
    SVScopedRecordingLauncher launcher(opened);
    QLabel field;
    sv::ui::SetMarkdownStringValue(field, "[Open the guide](https://example.org/guide)");
    Show(field, 300, 40);
    EXPECT_TRUE(field.textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    EXPECT_FALSE(field.textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard));
    // With this property on, QLabel would open the address by itself and the launcher would never
    // hear of it.
    EXPECT_FALSE(field.openExternalLinks());
    // The middle of the word "Open", measured from the label's left content edge. The point serves
    // for the later texts too, because their link has the same words.
    const QPoint onLink(field.fontMetrics().horizontalAdvance("Open") / 2 + field.contentsRect().left(), field.height() / 2);
    // A key opens nothing.
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_TRUE(opened.empty());
    QTest::mouseClick(&field, Qt::LeftButton, {}, onLink);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/guide"});
    // Set again: still one opening a click.
    sv::ui::SetMarkdownStringValue(field, "[Open the guide](https://example.org/guide)");
    QTest::mouseClick(&field, Qt::LeftButton, {}, onLink);
    // One opening from each of the two clicks. If setting the text again connected the label a
    // second time, the second click would open twice and make three.
    EXPECT_EQ(opened.size(), 2u);

    sv::ui::SetMarkdownStringValue(field, "[Open the guide](javascript:alert(1))");
    // The refused address leaves no anchor in the label's text, so the click below has nothing to
    // activate and the count stays at 2.
    EXPECT_FALSE(field.text().contains("href"));
    QTest::mouseClick(&field, Qt::LeftButton, {}, onLink);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(sv::ui::OpenWebLink("javascript:alert(1)"));
    EXPECT_FALSE(sv::ui::OpenWebLink("file:///etc/passwd"));
    // The right scheme is not enough: an address without a host is refused as well.
    EXPECT_FALSE(sv::ui::OpenWebLink("https://"));
    EXPECT_TRUE(sv::ui::OpenWebLink("http://example.org"));
    EXPECT_EQ(opened.back(), "http://example.org");
    // The rendered text is in ink.
    EXPECT_GT(CountPixels(Picture(field), field.rect(), [](QColor c) { return c.lightness() < 120; }), 20);
}

TEST(MarkdownViewsTest, SplittersHideOrSwapTheirPanesAndWindowsLoseTheirButtons) {
    QSplitter splitter;
    auto* first = new QWidget;
    auto* second = new QWidget;
    splitter.addWidget(first);
    splitter.addWidget(second);
    auto* third = new QWidget;
    splitter.addWidget(third);
    Show(splitter, 300, 100);
    // Standard output is captured because the helper prints a message when it has too few panes;
    // with three it must stay silent. Each capture has to be read before the next one starts.
    testing::internal::CaptureStdout();
    // The first two panes change places and whatever follows them is taken out of the splitter and
    // handed to the caller.
    const std::vector<std::unique_ptr<QWidget>> extra = sv::ui::SwapSubviews(splitter);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(splitter.count(), 2);
    EXPECT_EQ(splitter.widget(0), second);
    EXPECT_EQ(splitter.widget(1), first);
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra.front().get(), third);
    // The unique_ptr now owns the pane. With a parent still set, it would have a second owner that
    // could delete it too.
    EXPECT_EQ(third->parent(), nullptr);
    // The top pane is the one at position 0 now, which after the swap is second.
    sv::ui::HideTopView(splitter);
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(first->isVisible());

    QSplitter lone;
    auto* only = new QWidget;
    lone.addWidget(only);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(sv::ui::SwapSubviews(lone).empty());
    // With a single pane nothing moves, nothing is handed over and the message explains why.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not enough subviews to swap.\n");
    EXPECT_EQ(lone.widget(0), only);
    QSplitter empty;
    // No pane to hide: the call has to return without touching position 0.
    sv::ui::HideTopView(empty);

    QWidget panel;
    sv::ui::AddRoundedDropShadow(panel);
    auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(panel.graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->color(), QColor(0, 0, 0, 128));
    EXPECT_EQ(shadow->offset(), QPointF(0, 5));
    EXPECT_EQ(shadow->blurRadius(), 15);

    QWidget window;
    Show(window, 100, 100);
    sv::ui::ShouldHideStoplights(window, true);
    // Qt hides a window when its flags change, so being visible here means the helper showed it
    // again.
    EXPECT_TRUE(window.isVisible());
    // The mask is zero only when none of the three buttons is left.
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    sv::ui::ShouldHideStoplights(window, false);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // A widget inside a window is no window: nothing changes.
    auto* child = new QWidget(&window);
    const Qt::WindowFlags before = child->windowFlags();
    sv::ui::ShouldHideStoplights(*child, true);
    EXPECT_EQ(child->windowFlags(), before);
}
