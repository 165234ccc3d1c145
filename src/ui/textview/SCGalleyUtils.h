#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVGraphics.h"
#include "core/services/notify/SVObserver.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"

#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVDisplayPane;
class SVGalleyText;
class SVParagraphSpec;
class SVStyleRun;

// The helpers the text views share around the text engine.
namespace SCGalleyUtils {

// While it lives, the engine document draws through the graphics it owns; the document's
// previous port comes back when it goes (the graphics go first).
class SCGraphicsSwapper {
public:
    SCGraphicsSwapper(memory_ref document, std::unique_ptr<SVGraphics> graphics);
    SCGraphicsSwapper(SCGraphicsSwapper&&) noexcept = default;
    SCGraphicsSwapper& operator=(SCGraphicsSwapper&&) = delete;
    ~SCGraphicsSwapper();
    SVGraphics& GetGraphics() const { return *mGraphics; }

private:
    std::unique_ptr<SVGraphics> mGraphics;
    std::unique_ptr<SVGraphicsSwapper> mSwapper;
};

// Keeps a view in step with its text: on "Text Changed" and "Scroll Position Changed" from the
// text and "Zoom level Changed" from anyone, the view's cursor regions are found again and
// assistive technology hears that the selection and the value changed. Registered only while
// the text lives; every registration goes with it.
class SCGalleyViewObserver : public SVObserver {
public:
    // Changed is called on every notice (the view finds its cursor regions again).
    SCGalleyViewObserver(QWidget* view, SVGalleyText& text, SVDisplayPane* pane, std::function<void()> changed = {});
    ~SCGalleyViewObserver() override;
    SCGalleyViewObserver(const SCGalleyViewObserver&) = delete;
    SCGalleyViewObserver& operator=(const SCGalleyViewObserver&) = delete;

    void Notify(const SVNotification& notification) override;
    int GetNoticeCount() const { return mNotices; }

private:
    QPointer<QWidget> mView;
    std::weak_ptr<const SVGalleyText> mText;
    SVDisplayPane* mPane;
    std::function<void()> mChanged;
    int mNotices = 0;
};

// The resize handles (view co-ordinates) of the visible images that do not lie wholly inside
// the selection; the view shows the resize cursor over them.
std::vector<SVGenericRect<int>> GetResizeCursorRects(const SVGalleyText& text);

// The paragraph's indents, alignment, leading and space before as a Qt block format:
// page-relative indents on a page of the width (612 with the wide-page flag, wider than 590, or
// narrower), right alignment 50 further in.
QTextBlockFormat MakeParagraphStyle(const SVParagraphSpec& paragraph, bool pageRelative, int pageWidth,
                                    bool widePage);
// A style run's colours (only where they differ from the current theme's text and page
// colours), underlines, strike-through, weight, slant and font as a Qt character format.
QTextCharFormat AttributesFromStyleRun(const SVStyleRun& run, bool useSystemFont);

// Typed, composed or dictated text before it becomes a key: when a replacement location is
// given, the flag for capitalising sentence starts is on and the location starts its sentence,
// the first character is upper-cased. A dictated phrase of more than one character is first
// fitted to the text before the selection, while the keyboard is English and the script font
// shows every character of it: its first letter upper-cased after ".", "!" or "?" or at a
// sentence's start and lower-cased elsewhere, and a blank put in front unless the text before
// already ends in one (after anything but the end of a sentence), in ", ", "- ", ": " or "; ",
// in a parenthetical's "(", or the phrase replaces a range. ". " is left as it is, and so is a
// phrase right after a paragraph's start or a blank at the end of a sentence.
void AdjustInsertedText(SVGalleyText& text, int elementType, long replacementLocation, long replacementLength,
                        std::string& inserted, bool capitaliseSentenceStarts, bool dictated = false);

// The characters just before the offset: p (offset − 1) and q (offset − 2), NUL before the
// text's start.
void CharactersBefore(const SVGalleyText& text, int offset, char16_t& p, char16_t& q);

} // namespace SCGalleyUtils
