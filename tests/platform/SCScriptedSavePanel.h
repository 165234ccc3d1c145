#pragma once

// Header only: the platform and user-interface test executables include it.
#include "platform/SCAnsweringPresenter.h"
#include "platform/loop/SCModalPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Answers the next save panel as the writer meets it. While it lives, modal dialogs run their
// own modal loop, as in the program, and a timer looks at the active modal window: in the save
// panel it notes what the panel shows, clicks the named buttons (the accessory's check boxes),
// puts the path in the name field and clicks Save; asked whether to replace an existing file, it
// answers as told. A panel still open after its answer (the writer declined to replace) is
// cancelled, so that no test waits. An empty path cancels the panel.
//
//     SCScriptedSavePanel panel(folder.File("Pilot.pdf"), {"includeTitlePage"});
//     document.SaveAsPDF();
//     EXPECT_TRUE(panel.answered);
//
// Every message box that comes up while it lives is taken for the replace question: keep it
// around the one save only. When it ends, modal dialogs are answered by a fresh
// SCAnsweringPresenter again (rejected).
class SCScriptedSavePanel {
public:
    // The path typed, the buttons clicked before, the answer to the replace question.
    explicit SCScriptedSavePanel(std::string path, std::vector<std::string> clicks = {}, bool replace = true)
        : mAnswer{std::move(path), std::move(clicks), replace} {
        SCModalPresenter::GetInstance(std::make_unique<SCModalPresenter>());
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Look(); });
        mTimer.start(10);
    }
    ~SCScriptedSavePanel() {
        mTimer.stop();
        SCModalPresenter::GetInstance(std::make_unique<SCAnsweringPresenter>());
    }
    SCScriptedSavePanel(const SCScriptedSavePanel&) = delete;
    SCScriptedSavePanel& operator=(const SCScriptedSavePanel&) = delete;

    // Clicks the button where the writer would: a check box on its box, any other in its middle.
    static void Click(QAbstractButton& button) {
        QPoint point = button.rect().center();
        if (auto* box = qobject_cast<QCheckBox*>(&button)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            point = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        QTest::mouseClick(&button, Qt::LeftButton, Qt::KeyboardModifiers(), point);
    }

    // Picks the name filter in the panel's file type list, with the arrow keys as the writer would,
    // before the path is typed.
    void ChooseFilter(QString filter) { mFilter = std::move(filter); }

    // What the panel showed when it opened.
    bool answered = false;
    QString title;
    QStringList nameFilters;
    QString proposedName;
    // The check boxes of the panel by object name, as it opened and as it was confirmed.
    std::map<std::string, Qt::CheckState> boxesAtOpen;
    std::map<std::string, Qt::CheckState> boxesAtSave;
    // Whether the panel asked before replacing a file; whether it had to be cancelled.
    bool askedToReplace = false;
    bool cancelled = false;

private:
    static std::map<std::string, Qt::CheckState> Boxes(const QFileDialog& panel) {
        std::map<std::string, Qt::CheckState> boxes;
        for (const QCheckBox* box : panel.findChildren<QCheckBox*>())
            if (!box->objectName().isEmpty())
                boxes[box->objectName().toStdString()] = box->checkState();
        return boxes;
    }

    void PickFilter(QFileDialog& panel) const {
        auto* types = panel.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        if (!types)
            return;
        types->setFocus();
        const int target = types->findText(mFilter);
        for (int step = 0; target >= 0 && types->currentIndex() != target && step < types->count(); ++step)
            QTest::keyClick(types, types->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }

    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            askedToReplace = true;
            if (QAbstractButton* button = question->button(mAnswer.replace ? QMessageBox::Yes : QMessageBox::No))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                question->reject();
            return;
        }
        auto* panel = qobject_cast<QFileDialog*>(modal);
        if (!panel)
            return;
        if (answered) {
            // Still open after its answer: the writer gives up.
            if (++mTicksOpen > 20) {
                cancelled = true;
                panel->reject();
            }
            return;
        }
        answered = true;
        title = panel->windowTitle();
        nameFilters = panel->nameFilters();
        auto* nameField = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        proposedName = nameField ? nameField->text() : QString();
        boxesAtOpen = Boxes(*panel);
        if (mAnswer.path.empty()) {
            cancelled = true;
            panel->reject();
            return;
        }
        if (!mFilter.isEmpty())
            PickFilter(*panel);
        for (const std::string& name : mAnswer.clicks)
            if (auto* button = panel->findChild<QAbstractButton*>(QString::fromStdString(name)))
                Click(*button);
        boxesAtSave = Boxes(*panel);
        if (nameField)
            nameField->setText(QString::fromStdString(mAnswer.path));
        else
            panel->selectFile(QString::fromStdString(mAnswer.path));
        // Clicked from a timer of its own: the replace question runs a modal loop of its own in
        // the click, in which this timer must go on looking.
        QTimer::singleShot(0, panel, [panel] {
            QAbstractButton* save = nullptr;
            if (auto* buttons = panel->findChild<QDialogButtonBox*>())
                for (QAbstractButton* button : buttons->buttons())
                    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        save = button;
            if (save && save->isEnabled())
                QTest::mouseClick(save, Qt::LeftButton);
            else
                static_cast<QDialog*>(panel)->accept();
        });
    }

    struct Answer {
        std::string path;
        std::vector<std::string> clicks;
        bool replace;
    };
    Answer mAnswer;
    QString mFilter;
    QTimer mTimer;
    int mTicksOpen = 0;
};
