/*
 * Supplies the text view with drawing setup, change notices, image handle areas, Qt formats and
 * corrections to inserted text. Two small classes tie work to their lifetime: one pairs a graphics
 * object with its swapper, the other stays registered for notices and passes them to a callback
 * and to accessibility. The remaining functions keep no state and work from the text or
 * specification passed in. Inserted text goes through AdjustInsertedText, which first fits a
 * dictated phrase to the characters before the selection and then capitalises a sentence start.
 */
#include "ui/textview/SCGalleyUtils.h"

#include "core/services/display/SVAccessibilityNotifier.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVEncodings.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/languages/SVCharsetDetector.h"
#include "core/text/languages/SVLanguageUtils.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "platform/convert/SCColorConversion.h"

#include <QFont>
#include <QFontDatabase>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <vector>
#include <cmath>
#include <utility>

namespace SCGalleyUtils {

namespace {

constexpr char kTextChanged[] = "Text Changed";
constexpr char kScrollPositionChanged[] = "Scroll Position Changed";
constexpr char kZoomLevelChanged[] = "Zoom level Changed";
constexpr int kEmbeddedImage = 5;
constexpr int kInch = 72;
// These are masks within one word of style bits, so they combine: 0x3 is bold and italic together.
constexpr std::int64_t kBold = 0x1;
constexpr std::int64_t kItalic = 0x2;
constexpr std::int64_t kUnderline = 0x4;
constexpr std::int64_t kWordUnderline = 0x100;
constexpr std::int64_t kDottedUnderline = 0x200;
constexpr std::int64_t kStrikeThrough = 0x800;
constexpr int kRightAlignment = 1;

} // namespace

// ---- the graphics swapper ----

SCGraphicsSwapper::SCGraphicsSwapper(memory_ref document, std::unique_ptr<SVGraphics> graphics)
    : mGraphics(std::move(graphics))
{
    // The swapper works on the graphics owned here, so without graphics there is none and the
    // object does nothing.
    if (mGraphics)
        mSwapper = std::make_unique<SVGraphicsSwapper>(document, *mGraphics);
}

// The explicit resets fix the order whatever order the members are declared in.
SCGraphicsSwapper::~SCGraphicsSwapper()
{
    // The port comes back before the graphics it drew into go.
    mSwapper.reset();
    mGraphics.reset();
}

// ---- the view observer ----

SCGalleyViewObserver::SCGalleyViewObserver(QWidget* view, SVGalleyText& text, SVDisplayPane* pane,
                                           std::function<void()> changed)
    : mView(view), mText(text.weak_from_this()), mPane(pane), mChanged(std::move(changed))
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The weak reference is already expired if no shared pointer owns the text; then the two
    // notices tied to the text are not registered and the zoom notice alone is.
    if (!mText.expired()) {
        centre.AddObserver(this, kTextChanged, &text);
        centre.AddObserver(this, kScrollPositionChanged, &text);
    }
    centre.AddObserver(this, kZoomLevelChanged, nullptr);
}

SCGalleyViewObserver::~SCGalleyViewObserver()
{
    // The centre was given this object's raw address, so the registration has to end before the
    // object does.
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

// All registered notices are treated alike. The count and the callback do not depend on a pane;
// the accessibility part does.
void SCGalleyViewObserver::Notify(const SVNotification&)
{
    ++mNotices;
    if (mChanged)
        mChanged();
    if (!mPane)
        return;
    SVDisplayPane& pane = *mPane;
    SVAccessibilityNotifier::Tell([&pane](SVAccessibilityNotifier& notifier) {
        notifier.SelectedTextChanged(pane);
        notifier.ValueChanged(pane);
    });
}

// ---- resize cursors ----

std::vector<SVGenericRect<int>> GetResizeCursorRects(const SVGalleyText& text)
{
    std::vector<SVGenericRect<int>> handles;
    const SVGenericRange<int> selection = text.GetRange(sv::textinterface::range::SELECTION);
    const SVGenericRange<int> visible = text.GetRange(sv::textinterface::range::VISIBLE);
    // The scale is in thousandths, so 1500 is a zoom of 1.5. A zero or negative zoom returns no
    // handles, since the zoom is a divisor below.
    const double zoom = text.GetScale() / 1000.0;
    if (zoom <= 0)
        return handles;
    text.VisitEmbeddedRefs(0, visible, [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() != kEmbeddedImage)
            return;
        // An image counts as covered when the selection takes in both positions from its offset:
        // for one at 10, a selection of 10 to 12 covers it and no handle is listed, while 10 to 11
        // does not.
        if (offset >= selection.start && offset + 2 <= selection.end)
            return;
        // Handles are worked out at natural size and scaled back. At zoom 1.5 a shown width of 300
        // becomes 200 for the image, and a handle 6 wide comes back as 9.
        const SVGenericRect<int> at = text.GetCharacterRect(1, 0, SVPositionSpec(offset));
        const SVGenericRect<int> unscaled{static_cast<int>(std::lround(at.x / zoom)), static_cast<int>(std::lround(at.y / zoom)),
                                          static_cast<int>(std::lround(at.width / zoom)),
                                          static_cast<int>(std::lround(at.height / zoom))};
        const SVEmbeddedImage image(object.GetRecord());
        image.VisitResizeHandles(unscaled, [&](const SVGenericRect<int>& handle) {
            handles.push_back({static_cast<int>(std::lround(handle.x * zoom)), static_cast<int>(std::lround(handle.y * zoom)),
                               static_cast<int>(std::lround(handle.width * zoom)),
                               static_cast<int>(std::lround(handle.height * zoom))});
        });
    });
    return handles;
}

// ---- formats ----

QTextBlockFormat MakeParagraphStyle(const SVParagraphSpec& paragraph, bool pageRelative, int pageWidth, bool widePage)
{
    const double left = paragraph.GetLeftIndent();
    const double right = paragraph.GetRightIndent();
    double head = left;
    // Stays 0 unless the page branches below set it, so outside page-relative layout the right
    // indent does not affect the format.
    double tail = 0;
    if (pageRelative) {
        // Must come before the wider test, which 612 also passes. With a left indent of 180 this
        // branch gives a head of 40 and the next one 108; a right indent of 500 gives a tail of 40
        // in both.
        if (pageWidth == 612 && widePage) {
            head = left - 140;
            tail = pageWidth - (right + kInch);
        } else if (pageWidth > 590) {
            head = left - kInch;
            tail = pageWidth - (right + kInch);
        } else {
            head = left - 140;
        }
    }
    QTextBlockFormat format;
    const int alignment = paragraph.GetAlignment();
    Qt::Alignment qt = Qt::AlignLeft;
    if (alignment == kRightAlignment) {
        qt = Qt::AlignRight;
        // Right-aligned paragraphs start 50 further left whether or not the layout is page
        // relative.
        head -= 50;
    } else if (alignment == 2) {
        qt = Qt::AlignHCenter;
    } else if (alignment == 3) {
        qt = Qt::AlignJustify;
    }
    format.setAlignment(qt);
    format.setLeftMargin(head);
    format.setTextIndent(0);
    // LineDistanceHeight adds the leading between lines instead of setting the height of the line
    // itself.
    format.setLineHeight(paragraph.GetLeading(), QTextBlockFormat::LineDistanceHeight);
    format.setTopMargin(paragraph.GetSpaceBefore());
    format.setRightMargin(tail);
    return format;
}

QTextCharFormat AttributesFromStyleRun(const SVStyleRun& run, bool useSystemFont)
{
    QTextCharFormat format;
    const SVThemes* themes = SVThemes::GetInstance().get();
    const SVColor text = run.GetColor();
    // A colour equal to the theme's is left out, so the text follows whatever default the document
    // has. Without themes there is nothing to compare with and the colour is set.
    if (!themes || !(text == themes->GetColor(nullptr, "TextColor")))
        format.setForeground(sv::platform::ToQColor(text));
    const SVColor background = run.GetBackgroundColor();
    if (!(background == SVColor::NoColor()) &&
        (!themes || !(background == themes->GetColor(nullptr, "PageColor"))))
        format.setBackground(sv::platform::ToQColor(background));
    const std::int64_t bits = run.GetStyleBits();
    if (bits & kUnderline)
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    if (bits & kStrikeThrough)
        format.setFontStrikeOut(true);
    if (bits & kDottedUnderline)
        format.setUnderlineStyle(QTextCharFormat::DotLine);
    // The underline tests run in order and the last match wins: 0x204 ends dotted, while 0x304
    // ends as a single line.
    if (bits & kWordUnderline)
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    const bool bold = (bits & kBold) != 0;
    const bool italic = (bits & kItalic) != 0;
    const bool defaultFont = run.GetFontName() == SVFontSpec::GetDefaultFontName();
    std::optional<QFont> font;
    // The default font, and bold or italic runs when the system font is wanted, use the system's
    // general font. Other runs use their named font, or carry no font at all if the system font is
    // wanted and they are plain.
    if (defaultFont || (useSystemFont && (bold || italic))) {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font->setPointSize(run.GetPointSize());
    } else if (!useSystemFont) {
        font = QFont(QString::fromStdString(run.GetFontName()));
        font->setPointSize(run.GetPointSize());
    }
    // Nothing is lost when no font was chosen, because that case arises only for runs that are
    // neither bold nor italic.
    if (font) {
        font->setBold(bold);
        font->setItalic(italic);
        format.setFont(*font);
    }
    return format;
}

// ---- inserted text ----

namespace {

constexpr int kParentheticalElement = 5;

bool IsOneOf(char16_t unit, std::u16string_view units) { return units.find(unit) != std::u16string_view::npos; }

// Whether the script font shows every character of the phrase: its characters make one run of
// that font.
bool ScriptFontShows(const std::string& phrase)
{
    const SVCharsetDetector detector(phrase, SVCharsetDetector::kAllGroups);
    const std::vector<SVAttributeRun>& runs = detector.GetAttributedString().GetRuns();
    // The run's end is compared in UTF-16 units, not bytes: "é" takes two bytes in the string but
    // one unit in the range.
    return runs.size() == 1 && runs.front().desc.GetName() == SVFontSpec::kScriptFontName &&
           runs.front().range.start == 0 && runs.front().range.end == sv::UTF16Length(phrase);
}

void AdjustDictatedPhrase(SVGalleyText& text, int elementType, long replacementLocation, long replacementLength,
                          std::string& inserted)
{
    QString phrase = QString::fromStdString(inserted);
    // Code points are counted, so a single character outside the basic plane, two units in
    // QString, is also left alone.
    if (phrase.toUcs4().size() <= 1 || phrase == QStringLiteral(". "))
        return;
    const SVLanguageUtils::Holder& language = SVLanguageUtils::GetInstance();
    if (!language || language->GetKeyboardLanguage() != SVLanguageUtils::kEnglish || !ScriptFontShows(inserted))
        return;
    char16_t p = 0;
    char16_t q = 0;
    CharactersBefore(text, text.GetRange(sv::textinterface::range::SELECTION).start, p, q);
    // After "walk" p is the k, so a word precedes. After "one, " q is the comma, and after "and "
    // a blank stands within a sentence. After "Stop. " none of these holds and the phrase stays as
    // it came.
    const bool afterWord = p != u'\r' && p != u' ' && p != u'\0';
    const bool afterSeparator = IsOneOf(q, u",-:;");
    const bool afterBlankInSentence = p == u' ' && !IsOneOf(q, u"!.?");
    if (!afterWord && !afterSeparator && !afterBlankInSentence)
        return;
    // The lookup is clamped to the text, but the result is compared with the unclamped location,
    // so a location beyond the end is no sentence start here.
    const bool sentenceStart =
        replacementLocation >= 0 &&
        text.GetSentenceStart(static_cast<int>(std::min<long>(replacementLocation, text.GetTextSize()))) ==
            replacementLocation;
    // After "Stop." the phrase "go on" becomes " Go on"; after "and " the phrase "Then he" becomes
    // "then he".
    phrase[0] = IsOneOf(p, u"!.?") || sentenceStart ? phrase[0].toUpper() : phrase[0].toLower();
    const bool noBlank = (elementType == kParentheticalElement && p == u'(') || afterSeparator ||
                         afterBlankInSentence || replacementLength > 0;
    if (!noBlank)
        phrase.prepend(QLatin1Char(' '));
    inserted = phrase.toStdString();
}

} // namespace

// A position outside the text reads as a null character, so callers need no bounds test: at offset
// 1 q is null, and at offset 0 both are.
void CharactersBefore(const SVGalleyText& text, int offset, char16_t& p, char16_t& q)
{
    p = offset >= 1 && offset - 1 < text.GetTextSize() ? text.GetCharacterAt(offset - 1) : u'\0';
    q = offset >= 2 && offset - 2 < text.GetTextSize() ? text.GetCharacterAt(offset - 2) : u'\0';
}

void AdjustInsertedText(SVGalleyText& text, int elementType, long replacementLocation, long replacementLength,
                        std::string& inserted, bool capitaliseSentenceStarts, bool dictated)
{
    // Dictation comes first, since it may lower the first letter or put a blank in front; the
    // capital is then decided on the adjusted text.
    if (dictated)
        AdjustDictatedPhrase(text, elementType, replacementLocation, replacementLength, inserted);
    if (inserted.empty() || replacementLocation < 0 || !capitaliseSentenceStarts)
        return;
    // A location past the end is treated as the end, so text appended there can still be
    // capitalised.
    const int location = static_cast<int>(std::min<long>(replacementLocation, text.GetTextSize()));
    if (text.GetSentenceStart(location) != location)
        return;
    const unsigned char first = static_cast<unsigned char>(inserted.front());
    // Only ASCII is changed, because a larger value is one byte of a longer UTF-8 character and
    // altering it alone would break that character. The unsigned cast keeps the argument in the
    // range toupper accepts.
    if (first < 0x80)
        inserted.front() = static_cast<char>(std::toupper(first));
}

} // namespace SCGalleyUtils
