#include "ui/windows/SCDocumentWindow.h"

#include "platform/commands/SCCommandValidator.h"
#include "platform/graphics/SCScreenGeometry.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/windows/SCScriptWindow.h"
#include "ui/windows/SCWindowDecorators.h"
#include "ui/windows/WindowTestSupport.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTextEdit>

namespace {

using Rect = SVGenericRect<int>;

// A windowless rich-text document with a window object over a Qt window of the given kind,
// shown.
class SCDocumentWindowTest : public WindowTest {
protected:
    template <class Window>
    void Make() {
        owner = std::make_unique<TestWindowOwner>(std::make_unique<Window>());
        owner->GetMainWindow()->resize(400, 300);
        document = std::make_unique<SCRTDocument>(nullptr);
        window = std::make_unique<SCRTWindow>(*owner, *document);
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner->GetMainWindow()));
    }
    static Rect Usable() { return sv::platform::UsableScreenRect(*QGuiApplication::primaryScreen()); }
    // A frame well inside the usable area.
    static Rect Inside(int dx = 0) { return {Usable().x + 40 + dx, Usable().y + 50, 300, 200}; }

    std::unique_ptr<TestWindowOwner> owner;
    std::unique_ptr<SCRTDocument> document;
    std::unique_ptr<SCRTWindow> window;
};

TEST_F(SCDocumentWindowTest, FramesAreCutToTheScreenAndOneOffEveryScreenLeavesTheWindowWhereItIs) {
    Make<SCTextDocumentWindow>();
    const Rect usable = Usable();
    window->SetFrame(Inside());
    EXPECT_EQ(window->GetFrame(), Inside());
    window->SetFrame({usable.Right() - 100, usable.y + 50, 300, 200});
    EXPECT_EQ(window->GetFrame(), (Rect{usable.Right() - 100, usable.y + 50, 100, 200}));
    const Rect before = window->GetFrame();
    window->SetFrame({usable.Right() + 5000, usable.y, 300, 200});
    EXPECT_EQ(window->GetFrame(), before);
    // Unclamped, the frame is taken as it is.
    const Rect past{usable.Right() - 100, usable.y + 60, 300, 200};
    window->SetFrameUnclamped(past);
    EXPECT_EQ(window->GetFrame(), past);
}

TEST_F(SCDocumentWindowTest, StoredFramesComeBackThroughTheFlipAndAreCutToTheScreenWhenApplied) {
    SCNSDocument* opened = Open("letter.svx", "Dear reader,");
    ASSERT_NE(WindowOf(opened), nullptr);
    QWidget* qtWindow = WindowOf(opened)->GetMainWindow();
    SCDocument& platform = *opened->GetSCDocument();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // A frame as the preferences store it, read back into a state that the document applies.
    const auto apply = [&](const QRect& qtFrame, std::int32_t showState = SVWindowState::kNormal) {
        const auto screens = sv::platform::CurrentCoreScreenFrames();
        const Rect core = sv::platform::TruncatedRect(
            sv::platform::FlipScreenRect(QRectF(qtFrame), sv::platform::PrimaryScreenHeight()));
        const Rect read = sv::platform::WindowFrameFromText(sv::platform::WindowFrameText(core, screens), screens);
        platform.ApplyWindowState(SVWindowState(read, showState, true));
    };
    const QRect inside(available.x() + 30, available.y() + 40, 320, 240);
    apply(inside);
    EXPECT_EQ(qtWindow->geometry(), inside);
    // Reaching below the usable area: cut there, the top where it was asked for.
    apply(QRect(available.x() + 20, available.bottom() - 100, 320, 240));
    EXPECT_EQ(qtWindow->geometry(), QRect(available.x() + 20, available.bottom() - 100, 320, 101));
    // Off every screen, or a state that carries nothing: the window stays.
    const QRect kept = qtWindow->geometry();
    apply(QRect(available.right() + 4000, available.y(), 320, 240));
    apply(inside, SVWindowState::kUnset);
    EXPECT_EQ(qtWindow->geometry(), kept);
}

TEST_F(SCDocumentWindowTest, AClosingScriptWindowRefusesFramesAndMovesByOriginNever) {
    Make<SCScriptWindow>();
    auto* qtWindow = owner->GetMainWindow();
    window->SetFrame(Inside());
    ASSERT_EQ(window->GetFrame(), Inside());

    const QRect geometry = qtWindow->geometry();
    qtWindow->SetFrameOrigin(geometry.bottomLeft() + QPoint(30, 30));
    EXPECT_EQ(qtWindow->geometry(), geometry);
    qtWindow->SetFrameTopLeftPoint(geometry.topLeft() + QPoint(30, 30));
    EXPECT_EQ(qtWindow->geometry().topLeft(), geometry.topLeft() + QPoint(30, 30));

    EXPECT_FALSE(qtWindow->IsClosing());
    EXPECT_TRUE(qtWindow->close());
    EXPECT_TRUE(qtWindow->IsClosing());
    const Rect closed = window->GetFrame();
    window->SetFrame(Inside(60));
    window->SetFrameUnclamped(Inside(80));
    EXPECT_EQ(window->GetFrame(), closed);
    // The window object is no longer handed out once its controller is closing.
    EXPECT_FALSE(window->IsAvailable());
}

TEST_F(SCDocumentWindowTest, ARefusedCloseLeavesTheWindowOpenAndARichTextWindowTakesFramesWhenClosed) {
    Make<SCTextDocumentWindow>();
    auto* qtWindow = owner->GetMainWindow();
    // An event filter after the owner's that refuses the close, as a document that stays open.
    struct Refuse : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() != QEvent::Close)
                return false;
            event->ignore();
            return true;
        }
    } refuse;
    qtWindow->installEventFilter(&refuse);
    EXPECT_FALSE(qtWindow->close());
    EXPECT_FALSE(qtWindow->IsClosing());
    qtWindow->removeEventFilter(&refuse);

    EXPECT_TRUE(qtWindow->close());
    EXPECT_TRUE(qtWindow->IsClosing());
    const QPoint moved = qtWindow->geometry().bottomLeft() + QPoint(10, 10);
    qtWindow->SetFrameOrigin(moved);
    EXPECT_EQ(qtWindow->geometry().bottomLeft(), moved);
    window->SetFrameUnclamped(Inside(20));
    EXPECT_EQ(window->GetFrame(), Inside(20));
}

// The document of a window: a responder that runs and validates Undo and Redo itself.
class DocumentResponder : public SCResponder, public SCCommandValidator {
public:
    DocumentResponder() {
        AddAction("undo", [this](SVCommandUIObject&) { return ++undos, true; });
        AddAction("redo", [](SVCommandUIObject&) { return true; });
    }
    void UpdateCommand(SVCommandUIObject& item) override {
        item.SetEnabled(enabled);
        item.SetTitle(item.GetCommandID() == SCScrivoraDocumentWindow::kUndoCommand ? "Undo Typing" : "Redo Typing");
    }
    bool enabled = true;
    int undos = 0;
};

TEST_F(SCDocumentWindowTest, UndoAndRedoBelongToAFocusedFieldThatCanElseToTheDocument) {
    SVFakeApp app;
    Make<SCScriptWindow>();
    auto* qtWindow = owner->GetMainWindow();
    auto* central = new QWidget;
    auto* line = new QLineEdit(central);
    auto* text = new QTextEdit(central);
    text->move(0, 40);
    qtWindow->setCentralWidget(central);
    DocumentResponder documentResponder;
    qtWindow->SetNextResponder(&documentResponder);

    struct Answer {
        bool enabled;
        std::string title;
    };
    const auto validate = [&](int id) {
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject item = SVRecordingCommandUIObject::Make(id, recorder);
        qtWindow->UpdateCommand(item);
        return Answer{recorder->enabled.value_or(false), recorder->title.value_or("")};
    };
    const int undo = SCScrivoraDocumentWindow::kUndoCommand;
    const int redo = SCScrivoraDocumentWindow::kRedoCommand;

    for (QWidget* field : {static_cast<QWidget*>(line), static_cast<QWidget*>(text)}) {
        SCOPED_TRACE(field->metaObject()->className());
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
        // Nothing typed: the window leaves the action to the document.
        EXPECT_FALSE(qtWindow->RespondsToAction("undo"));
        EXPECT_EQ(validate(undo).title, "Undo Typing");
        QTest::keyClicks(field, "abc");
        EXPECT_TRUE(qtWindow->RespondsToAction("undo"));
        EXPECT_FALSE(qtWindow->RespondsToAction("redo"));
        EXPECT_EQ(validate(undo).title, "Undo");
        EXPECT_TRUE(validate(undo).enabled);
        EXPECT_EQ(validate(redo).title, "Redo Typing");

        // Undo runs on the field until it has nothing left to undo, then on the document.
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject sender = SVRecordingCommandUIObject::Make(undo, recorder);
        for (int step = 0; step < 10 && documentResponder.undos == 0; ++step)
            EXPECT_TRUE(qtWindow->PerformAction("undo", sender));
        EXPECT_EQ(documentResponder.undos, 1);
        const QString left = line == field ? line->text() : text->toPlainText();
        EXPECT_EQ(left, QString());
        EXPECT_EQ(validate(redo).title, "Redo");
        EXPECT_EQ(validate(undo).title, "Undo Typing");
        documentResponder.undos = 0;
    }
    // A document that refuses disables the item.
    documentResponder.enabled = false;
    EXPECT_FALSE(validate(undo).enabled);
    qtWindow->SetNextResponder(nullptr);
    EXPECT_FALSE(validate(undo).enabled);
}

// A decoration that notes its set-up and its end in a log.
struct NotedDecoration : SCWindowDecoration {
    NotedDecoration(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {
        log.push_back("made " + this->name);
    }
    ~NotedDecoration() override { log.push_back("undone " + name); }
    std::vector<std::string>& log;
    std::string name;
};

TEST_F(SCDocumentWindowTest, DecorationsAreMadeInOrderAndUndoneBeforeTheViewGoes) {
    std::vector<std::string> log;
    // A test before this one may have let the list go.
    if (!SCWindowDecorators::GetInstance())
        SCWindowDecorators::GetInstance(std::make_unique<SCWindowDecorators>());
    SCWindowDecorators& decorators = *SCWindowDecorators::GetInstance();
    const int spelling = decorators.Add([&log](SCDocumentWindow& window) -> std::unique_ptr<SCWindowDecoration> {
        // The view is in place when a window is decorated.
        log.push_back(window.GetTextPane() ? "pane" : "no pane");
        return std::make_unique<NotedDecoration>(log, "spelling");
    });
    const int none = decorators.Add([](SCDocumentWindow&) { return nullptr; });
    const int tags = decorators.Add([&log](SCDocumentWindow&) { return std::make_unique<NotedDecoration>(log, "tags"); });

    SCNSDocument* opened = Open("letter.svx", "Dear reader,");
    ASSERT_NE(WindowOf(opened), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"pane", "made spelling", "made tags"}));

    // Decorating again undoes the set-up first; a throwing decorator undoes what was made.
    const int failing = decorators.Add([](SCDocumentWindow&) -> std::unique_ptr<SCWindowDecoration> {
        throw std::runtime_error("no dictionary");
    });
    log.clear();
    EXPECT_THROW(WindowOf(opened)->Decorate(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"undone tags", "undone spelling", "pane", "made spelling", "made tags",
                                             "undone tags", "undone spelling"}));
    decorators.Remove(failing);
    WindowOf(opened)->Decorate();

    // Destroying the window object undoes the decorations while its view still shows the text.
    QObject::connect(WindowOf(opened)->GetView()->GetWidget(), &QObject::destroyed,
                     [&log] { log.push_back("view gone"); });
    log.clear();
    controller->CloseWithoutSaving(*opened);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(log, (std::vector<std::string>{"undone tags", "undone spelling", "view gone"}));
    for (const int number : {spelling, none, tags})
        decorators.Remove(number);
}

} // namespace
