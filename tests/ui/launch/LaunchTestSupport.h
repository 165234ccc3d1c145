#pragma once

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "platform/SCAnsweringPresenter.h"
#include "ui/app/launch/SCInteractiveLaunch.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The visible top-level windows of the running launch.
inline std::vector<QWidget*> VisibleWindows() {
    std::vector<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isWindow())
            windows.push_back(widget);
    }
    return windows;
}

// The text view of the first visible window that shows one; null when none does.
inline SCGalleyTextView* ScriptView() {
    for (QWidget* window : VisibleWindows())
        if (auto* view = window->findChild<SCGalleyTextView*>())
            return view;
    return nullptr;
}

// Writes a script of the paragraphs (element type, text) at the path, the extra nodes after its
// content; answers the path.
inline std::string WriteScript(const std::string& path, const std::vector<std::pair<std::string, std::string>>& paragraphs,
                               const std::string& extra = std::string()) {
    std::ofstream file(path);
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n";
    for (const auto& [type, text] : paragraphs)
        file << "    <Paragraph Type=\"" << type << "\">\n      <Text>" << text << "</Text>\n    </Paragraph>\n";
    file << "  </Content>\n" << extra << "</Scrivora>\n";
    return path;
}

// Where the view draws the object whose two characters start at the offset: the middle of the
// dark pixels in the place of those characters; a null point when nothing is drawn there.
inline QPoint DrawnObjectPoint(SCGalleyTextView& view, const SVGalleyText& text, int offset) {
    const QImage image = view.grab().toImage();
    QRect place;
    for (int at = offset; at < offset + 2; ++at) {
        const SVGenericRect<int> r = text.GetCharacterRect(1, 0, SVPositionSpec(at));
        place |= QRect(r.x, r.y, r.width, r.height);
    }
    QRect drawn;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128)
                drawn |= QRect(x, y, 1, 1);
    return drawn.isNull() ? QPoint() : drawn.center();
}

// Double-clicks the object drawn at the offset as the platform sends a writer's double click
// to the view's window (press, release, press, release); false when the object is not drawn.
inline bool DoubleClickObject(SCGalleyTextView& view, const SVGalleyText& text, int offset) {
    const QPoint point = DrawnObjectPoint(view, text, offset);
    QWindow* window = view.window()->windowHandle();
    if (point.isNull() || !window)
        return false;
    QTest::mouseDClick(window, Qt::LeftButton, {}, view.mapTo(view.window(), point));
    return true;
}

// Brings the view's window to the front with the focus in the view; answers the window.
inline QWidget* FocusScriptView(SCGalleyTextView& view) {
    QWidget* window = view.window();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    view.setFocus();
    return window;
}

// Processes events until the condition holds (five seconds at most); answers whether it does.
inline bool Await(const std::function<bool()>& condition) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition() && elapsed.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Chooses the item of the menu as the writer does: the menu opened (its items validated), then
// the item; false when it is missing or off.
inline bool ChooseMenuItem(SCGalleyTextView& view, int menuID, int id) {
    QWidget& window = *FocusScriptView(view);
    QMenu* menu = sv::ui::menus::FindMenu(window.findChild<QMenuBar*>(), menuID);
    if (!menu)
        return false;
    menu->popup(QPoint(20, 20));
    (void)QTest::qWaitForWindowExposed(menu);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == id && action->isEnabled())
            chosen = action;
    menu->hide();
    // Choosing an item closes the menu: the focus is back in the view when the item runs.
    (void)Await([&] { return QApplication::activePopupWidget() == nullptr; });
    FocusScriptView(view);
    (void)Await([&] { return QApplication::focusWidget() == &view; });
    if (chosen)
        chosen->trigger();
    return chosen != nullptr;
}

// Runs the launch with the arguments; inside the loop, once launching has finished, the check
// sees the windows and acts on them and on the launch; the answers answer the modal dialogs in
// turn (any other is rejected). Answers the launch's exit status; -1 when the check never ran.
inline int RunLaunch(std::vector<std::string> arguments, const std::function<void(SCInteractiveLaunch&)>& check,
                     std::deque<SCAnsweringPresenter::Answer> answers = {}) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    SCInteractiveLaunch launch(argc, argv.data());
    // No test waits on a modal loop: a dialog nobody answers is rejected.
    auto presenter = std::make_unique<SCAnsweringPresenter>();
    presenter->answers = std::move(answers);
    SCModalPresenter::GetInstance(std::move(presenter));
    bool checked = false;
    // Queued after the launch's own did-finish-launching step, so it runs once that has.
    QTimer::singleShot(0, [&] {
        checked = true;
        check(launch);
    });
    // A check that leaves the program running would hang the test: it ends after a while.
    QTimer::singleShot(60000, [] { QCoreApplication::exit(99); });
    const int status = launch.Exec();
    return checked ? status : -1;
}
