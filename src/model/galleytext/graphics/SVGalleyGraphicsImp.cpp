/*
 * Forwards drawing calls to the graphics attached to an engine document's port. The constructor
 * takes the target from the port's context and the scale from the document. Drawing and measuring
 * calls go through a temporary Borrow, which lends this object's scale, mode and origin to the
 * target for that one call; state calls such as SaveState and SetBlendMode go to the target
 * directly. DrawInPort and DrawForEngine instead run a caller's function inside a bracket: the
 * first prepares and releases the document's port, the second raises the printing flag and saves
 * the target's state.
 */
#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"

#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "galley/glue/gal_context.h"
#include "galley/memory/gal_frame.h"

// Puts this graphics' scale, mode and origin on the target for one call and gives the target
// its own back afterwards. The origin is added to the target's, so that a target whose origin is
// fixed for a paint pass is not disturbed while this one is at 0, 0.
class SVGalleyGraphicsImp::Borrow {
public:
    // Dereferences the owner's target, so every caller tests mTarget before making a Borrow.
    explicit Borrow(const SVGalleyGraphicsImp& owner) : mTarget(*owner.mTarget->GetImp()) {
        // The target's own values are read before the setters below overwrite them, since the
        // destructor must give them back.
        mScale = mTarget.GetScale();
        mMode = mTarget.GetMode();
        mTarget.SetScale(owner.mScale);
        mTarget.SetMode(owner.mMode);
        if (owner.mOrigin.x != 0 || owner.mOrigin.y != 0) {
            mOrigin = mTarget.GetOrigin();
            mMoved = true;
            // OffsetOrigin is given the whole new origin here, not a distance: a target at 10, 20
            // and an own origin of 5, 0 make 15, 20, and the destructor passes 10, 20 again.
            mTarget.OffsetOrigin({mOrigin.x + owner.mOrigin.x, mOrigin.y + owner.mOrigin.y});
        }
    }
    ~Borrow() {
        // Undone in the reverse order of the constructor. The origin is put back only if it was
        // moved, as mOrigin holds nothing of the target's otherwise.
        if (mMoved)
            mTarget.OffsetOrigin(mOrigin);
        mTarget.SetMode(mMode);
        mTarget.SetScale(mScale);
    }
    Borrow(const Borrow&) = delete;
    Borrow& operator=(const Borrow&) = delete;

    // In Borrow(*this)->Call() the temporary lives to the end of the full expression, so the
    // target gets its settings back only after the call has finished and its result has been made.
    SVGraphicsImp* operator->() const { return &mTarget; }

private:
    SVGraphicsImp& mTarget;
    int mScale = 1000;
    int mMode = 1;
    SVGenericPoint<int> mOrigin;
    bool mMoved = false;
};

namespace {

// Restores the process-wide printing flag it found.
class PrintingFlag {
public:
    // SetPrintingFlag answers the former value. When two of these nest, the inner one finds true
    // and leaves true, and the outer one puts back what was there before both.
    PrintingFlag() : mKept(SVGraphics::SetPrintingFlag(true)) {}
    ~PrintingFlag() { SVGraphics::SetPrintingFlag(mKept); }
    PrintingFlag(const PrintingFlag&) = delete;
    PrintingFlag& operator=(const PrintingFlag&) = delete;

private:
    bool mKept;
};

} // namespace

int SVGalleyGraphicsImp::EngineScale(memory_ref document) {
    scale_record scale{};
    gal_get_scale(document, &scale);
    // 1000 is put through the document's ratio, so the answer is in thousandths like mScale: a
    // ratio of 3 to 2 gives 1500.
    int64_t value = 1000;
    gal_scale_value(scale.scale, 0, &value);
    return static_cast<int>(value);
}

SVGalleyGraphicsImp::SVGalleyGraphicsImp(memory_ref document) : mDocument(document) {
    if (!document)
        return;
    // A port with nothing attached has no context. The target then stays null, and the scale is
    // still read below.
    if (const gal_context* context = gal_locked<galley_rec>(document)->port.context)
        mTarget = std::make_shared<SVGraphics>(context->graphics());
    // A copy, which does not by itself follow later changes of the document's scale.
    mScale = EngineScale(document);
}

SVGalleyGraphicsImp::~SVGalleyGraphicsImp() = default;

void SVGalleyGraphicsImp::DrawInPort(memory_ref document, const std::function<void()>& function) {
    if (!function || !document)
        return;
    // Kept to the end of the method, because the record's raw pointer is used again when the port
    // is released.
    const gal_locked<galley_rec> doc(document);
    gal_port* port = nullptr;
    {
        // The frame covers only the preparation of the port and is closed before the caller's
        // function runs.
        gal_frame frame(doc->globals->manager);
        port = gal_prepare_port(doc.get(), nullptr, nullptr, 0);
        frame.pop();
    }
    // Releases the port even when the function throws. Being declared after the lock, it is
    // destroyed before it, so the record is still locked at that moment.
    struct Release {
        galley_rec* doc;
        gal_port* port;
        ~Release() { gal_release_port(doc, port); }
    } release{doc.get(), port};
    function();
}

void SVGalleyGraphicsImp::DrawForEngine(const std::function<void()>& function) {
    if (!function)
        return;
    // Declared first and so destroyed last: the flag returns to its former value only after the
    // target's state has been restored.
    const PrintingFlag printing;
    // The function runs even without a target, with only the printing flag raised around it.
    if (!mTarget) {
        function();
        return;
    }
    SVGraphicsImp& target = *mTarget->GetImp();
    // Saved before the guard exists, so a SaveState that throws is not followed by a RestoreState.
    // Once the guard stands, the state is restored even when the function throws.
    target.SaveState();
    struct Restore {
        SVGraphicsImp& target;
        ~Restore() { target.RestoreState(); }
    } restore{target};
    function();
}

// Forwarding. Without a target, drawing does nothing and queries answer empty values.

void SVGalleyGraphicsImp::Prepare() {
    if (mTarget)
        Borrow(*this)->Prepare();
}

// Answers false with or without a target; nothing is passed on.
bool SVGalleyGraphicsImp::CreateBitmap(const SVGenericRect<int>&) { return false; }

void SVGalleyGraphicsImp::DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) {
    if (mTarget)
        Borrow(*this)->DrawLine(from, to, pen);
}

void SVGalleyGraphicsImp::DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) {
    if (mTarget)
        Borrow(*this)->DrawPolyline(segments, pen);
}

void SVGalleyGraphicsImp::DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    if (mTarget)
        Borrow(*this)->DrawEllipse(rect, pen, brush);
}

void SVGalleyGraphicsImp::DrawImage(int image, const SVGenericRect<int>& rect) {
    if (mTarget)
        Borrow(*this)->DrawImage(image, rect);
}

void SVGalleyGraphicsImp::DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) {
    if (mTarget)
        Borrow(*this)->DrawBitmap(bitmap, rect);
}

void SVGalleyGraphicsImp::DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color,
                                          double radians) {
    if (mTarget)
        Borrow(*this)->DrawTintedImage(image, rect, color, radians);
}

void SVGalleyGraphicsImp::DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                                        const SVGenericRect<int>& destinationRect) {
    // Only the target borrows this object's settings; the source is handed over as it is.
    if (mTarget)
        Borrow(*this)->DrawOffscreen(source, sourceRect, destinationRect);
}

void SVGalleyGraphicsImp::DrawOffscreenTinted(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                                              const SVGenericRect<int>& destinationRect, const SVColor& color) {
    if (mTarget)
        Borrow(*this)->DrawOffscreenTinted(source, sourceRect, destinationRect, color);
}

void SVGalleyGraphicsImp::DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) {
    if (mTarget)
        Borrow(*this)->DrawRegion(region, pen, brush);
}

void SVGalleyGraphicsImp::DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    if (mTarget)
        Borrow(*this)->DrawRect(rect, pen, brush);
}

void SVGalleyGraphicsImp::DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start,
                                       const SVGenericPoint<int>& end, const SVColor& first, const SVColor& second) {
    if (mTarget)
        Borrow(*this)->DrawGradient(rect, start, end, first, second);
}

void SVGalleyGraphicsImp::DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii,
                                        const SVPen& pen, const SVBrush& brush) {
    if (mTarget)
        Borrow(*this)->DrawRoundRect(rect, radii, pen, brush);
}

void SVGalleyGraphicsImp::FillRect(const SVGenericRect<int>& rect, const SVColor& color) {
    if (mTarget)
        Borrow(*this)->FillRect(rect, color);
}

void SVGalleyGraphicsImp::DrawFieldFrame(const SVGenericRect<int>& rect) {
    if (mTarget)
        Borrow(*this)->DrawFieldFrame(rect);
}

void SVGalleyGraphicsImp::DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                                   bool truncate) {
    if (mTarget)
        Borrow(*this)->DrawText(text, point, spec, truncate);
}

void SVGalleyGraphicsImp::DrawGlyphRun(const SVGlyphRun& run) {
    if (mTarget)
        Borrow(*this)->DrawGlyphRun(run);
}

void SVGalleyGraphicsImp::DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                         const SVFontSpec& spec, bool truncate) {
    if (mTarget)
        Borrow(*this)->DrawTextInRect(text, rect, alignment, spec, truncate);
}

void SVGalleyGraphicsImp::DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect,
                                             int alignment, bool truncate) {
    if (mTarget)
        Borrow(*this)->DrawAttributedText(text, rect, alignment, truncate);
}

void SVGalleyGraphicsImp::DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                          const SVFontSpec& spec, int degrees) {
    if (mTarget)
        Borrow(*this)->DrawRotatedText(text, rect, alignment, spec, degrees);
}

// The test comes first, so without a target no Borrow is made and the answer is false.
bool SVGalleyGraphicsImp::CanDraw() { return mTarget && Borrow(*this)->CanDraw(); }

// Asked while this object's scale and origin are on the target, so the answer is not in terms of
// the target's own settings.
SVGenericRect<int> SVGalleyGraphicsImp::GetClipBounds() { return mTarget ? Borrow(*this)->GetClipBounds() : SVGenericRect<int>(); }

SVFontMetrics SVGalleyGraphicsImp::GetFontMetrics(const SVFontSpec& spec) {
    return mTarget ? Borrow(*this)->GetFontMetrics(spec) : SVFontMetrics();
}

SVGenericRect<int> SVGalleyGraphicsImp::GetBounds() { return mTarget ? Borrow(*this)->GetBounds() : SVGenericRect<int>(); }

// Goes to the target without a Borrow, unlike CanDraw.
bool SVGalleyGraphicsImp::IsPrinting() { return mTarget && mTarget->GetImp()->IsPrinting(); }

void SVGalleyGraphicsImp::SetClipRegion(const SVRegion& region) {
    if (mTarget)
        Borrow(*this)->SetClipRegion(region);
}

void SVGalleyGraphicsImp::SetBounds(const SVGenericRect<int>& rect) {
    if (mTarget)
        Borrow(*this)->SetBounds(rect);
}

void SVGalleyGraphicsImp::SaveState() {
    if (mTarget)
        mTarget->GetImp()->SaveState();
}

void SVGalleyGraphicsImp::RestoreState() {
    if (mTarget)
        mTarget->GetImp()->RestoreState();
}

void SVGalleyGraphicsImp::SetAntialias(bool on) {
    if (mTarget)
        mTarget->GetImp()->SetAntialias(on);
}

bool SVGalleyGraphicsImp::GetAntialias() const {
    return mTarget && mTarget->GetImp()->GetAntialias();
}

void SVGalleyGraphicsImp::SetBlendMode(SVBlendMode mode) {
    if (mTarget)
        mTarget->GetImp()->SetBlendMode(mode);
}

SVBlendMode SVGalleyGraphicsImp::GetBlendMode() {
    return mTarget ? mTarget->GetImp()->GetBlendMode() : SVBlendMode::kNormal;
}

// The exception among the queries: without a target the answer is true, not an empty value.
bool SVGalleyGraphicsImp::IsFlipped() { return !mTarget || mTarget->GetImp()->IsFlipped(); }

void SVGalleyGraphicsImp::SetFlipped(bool flipped) {
    if (mTarget)
        mTarget->GetImp()->SetFlipped(flipped);
}

SVGenericDimension<int> SVGalleyGraphicsImp::MeasureText(const std::string& text, const SVFontSpec& spec) {
    // Measured under the same lent scale and mode that DrawText draws with, so both work from the
    // same settings.
    return mTarget ? Borrow(*this)->MeasureText(text, spec) : SVGenericDimension<int>();
}

SVGenericDimension<int> SVGalleyGraphicsImp::MeasureAttributedText(const SVAttributedString& text) {
    return mTarget ? Borrow(*this)->MeasureAttributedText(text) : SVGenericDimension<int>();
}

SVGenericDimension<int> SVGalleyGraphicsImp::MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                                              const SVGenericRect<int>& box) {
    return mTarget ? Borrow(*this)->MeasureTextInBox(text, spec, box) : SVGenericDimension<int>();
}

std::string SVGalleyGraphicsImp::TruncateText(const std::string& text, int width, const SVFontSpec& spec, int mode) {
    // Without a target the answer is an empty string, not the text unchanged.
    return mTarget ? Borrow(*this)->TruncateText(text, width, spec, mode) : std::string();
}
