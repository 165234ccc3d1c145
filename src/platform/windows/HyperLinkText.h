#pragma once

#include <QLabel>

#include <functional>
#include <string>

// Clickable link labels. SetupWithTextForTargetUrl shows the text as a link to the address (in
// "Lucida Grande" at 13 points, the address as the tool tip, a pointing hand over the whole
// label); a click on the link opens the address through the application launcher, which opens
// only the addresses it allows. A label may also have an action of its own, run after the
// label's own handling of every mouse press on it.
class HyperLinkText : public QLabel {
public:
    explicit HyperLinkText(QWidget* parent = nullptr);

    void SetupWithTextForTargetUrl(const std::string& text, const std::string& url);
    const std::string& GetTargetUrl() const { return mUrl; }

    void SetAction(std::function<void()> action) { mAction = std::move(action); }
    bool HasAction() const { return static_cast<bool>(mAction); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::string mUrl;
    std::function<void()> mAction;
};

// A link label whose text is selectable only while the pointer is over it, so that elsewhere it
// takes no focus or selection.
class HyperLinkTextView : public HyperLinkText {
public:
    explicit HyperLinkTextView(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class HyperLinkTextField : public HyperLinkTextView {
public:
    using HyperLinkTextView::HyperLinkTextView;
};
