#pragma once

#include "core/services/loop/SVTypingState.h"
#include "platform/loop/SCModalPresenter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A modal presenter for tests: it shows each dialog (not modally) and hands it to the next
// answer, which acts on it as the writer would (clicks, types) and ends it. A dialog that its
// answer leaves open, or that comes without an answer, is rejected, so that no test ever waits
// on a modal loop. It records every dialog's title and whether the typing state was modal while
// the dialog was up.
class SCAnsweringPresenter : public SCModalPresenter {
public:
    using Answer = std::function<void(QDialog&)>;

    void Present(QDialog& dialog) override {
        const SVTypingState::Holder& typing = SVTypingState::GetInstance();
        modalWhileShown.push_back(typing && typing->IsModal());
        titles.push_back(dialog.windowTitle().toStdString());
        dialog.show();
        if (answers.empty()) {
            ++unanswered;
        } else {
            const Answer answer = std::move(answers.front());
            answers.pop_front();
            answer(dialog);
        }
        if (dialog.isVisible())
            dialog.reject();
    }

    std::deque<Answer> answers;
    std::vector<std::string> titles;
    std::vector<bool> modalWhileShown;
    int unanswered = 0;
};

// Installs a fresh answering presenter while it lives, and after it another one without answers,
// so that a dialog that a test does not expect is rejected rather than waited on.
class SCScopedPresenter {
public:
    SCScopedPresenter() {
        auto presenter = std::make_unique<SCAnsweringPresenter>();
        mPresenter = presenter.get();
        SCModalPresenter::GetInstance(std::move(presenter));
    }
    ~SCScopedPresenter() { SCModalPresenter::GetInstance(std::make_unique<SCAnsweringPresenter>()); }
    SCScopedPresenter(const SCScopedPresenter&) = delete;
    SCScopedPresenter& operator=(const SCScopedPresenter&) = delete;

    SCAnsweringPresenter* operator->() const { return mPresenter; }
    SCAnsweringPresenter& operator*() const { return *mPresenter; }

    // Queues an answer.
    void Then(SCAnsweringPresenter::Answer answer) { mPresenter->answers.push_back(std::move(answer)); }

private:
    SCAnsweringPresenter* mPresenter;
};

namespace sv::test {

// The message box's button with the text; null when it has none.
inline QAbstractButton* ButtonTitled(const QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Clicks the first button of the dialog (or any widget) with the text; false when it has none.
inline bool ClickButtonTitled(QWidget& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            button->click();
            return true;
        }
    }
    return false;
}

// An answer that clicks the message box's button with the text.
inline SCAnsweringPresenter::Answer Click(const QString& text) {
    return [text](QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            if (QAbstractButton* button = ButtonTitled(*box, text))
                button->click();
        }
    };
}

} // namespace sv::test
