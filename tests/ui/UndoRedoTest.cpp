// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Undo and Redo in the window: every way the user changes the composition
// is a step, a gesture is one step, undoing every step comes back to the saved
// project (so closing asks nothing), and redoing them all ends where the user was.
#include "lookup/LookupDialog.h"
#include "project/ProjectFile.h"
#include "support/DropWindow.h"
#include "support/LookupServices.h"
#include "support/WidgetEvents.h"
#include "title/BackTextDialog.h"
#include "title/frmTitolo.h"
#include "ui/EditHistory.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vsm;
using test::waitFor;

namespace {

constexpr int kCdTray = 3;

struct Window : test::DropWindow {
    Window() {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    const Composition& composition() const { return form.session().composition(); }
    QAction* entry(const char* name) const { return child<QAction>(name); }
    void undo() { entry("mnuUndo")->trigger(); }
    void redo() { entry("mnuRedo")->trigger(); }
    void chooseModel(int index) {
        for (QAction* format : child<QMenu>("mnuFormato")->actions())
            if (format->property("Index").toInt() == index) format->trigger();
    }
    QString openSavedProject() {
        Composition saved = composition();
        saved.titles.coverTitleText = "Saved";
        const QString path = dir.path("/saved.vsm");
        QString error;
        EXPECT_TRUE(ProjectFile::WriteProject(saved, path, &error));
        fakes.fileDialogs.nextAnswer = QStringList{path};
        entry("mnuApriDS")->trigger();
        form.projectCommands().waitForPictures();
        return path;
    }
    void choosePicture(const QString& path) {
        fakes.fileDialogs.nextAnswer = QStringList{path};
        entry("mnuFileApri")->trigger();
        form.projectCommands().waitForPictures();
    }
    QAction* zoneEntry(const char* zone, const char* name) {
        auto* view = child<ZoneView>(zone);
        const QPoint at = view->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &event);
        QMenu* menu = child<QMenu>("mnuZoneFit");
        QAction* action = menu->findChild<QAction*>(name);
        menu->close();
        return action;
    }
    void mouse(ZoneView* zone, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, zone->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(zone, &event);
    }
    void drag(const char* zoneName, QPointF step, int moves) {
        auto* zone = child<ZoneView>(zoneName);
        const QPointF from = zone->rect().center();
        mouse(zone, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int i = 1; i <= moves; ++i)
            mouse(zone, QEvent::MouseMove, from + step * i, Qt::LeftButton);
        mouse(zone, QEvent::MouseButtonRelease, from + step * moves, Qt::NoButton);
    }
    // Runs a modal dialog the window opens, acting in it while it is shown.
    template <typename Dialog>
    void inDialog(const std::function<void()>& open, const std::function<void(Dialog*)>& act) {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
                shown = true;
                act(dialog);
            }
        });
        open();
        EXPECT_TRUE(shown);
    }
    void findOnline() {
        entry("mnuFindCoverArt")->trigger();
        auto* dialog = form.findChild<LookupDialog*>("lookupDialog");
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit*>("lookupQuery")->setText("The Lanterns Harbour Lights");
        test::click(dialog->findChild<QPushButton*>("lookupSearch"));
        auto* results = dialog->findChild<QListWidget*>("lookupResults");
        ASSERT_TRUE(waitFor([&] { return results->count() == 3; }));
        ASSERT_TRUE(waitFor([&] { return results->item(0)->text().count('\n') == 2; }));
        test::click(dialog->findChild<QPushButton*>("lookupUse"));
        ASSERT_TRUE(waitFor([&] { return !dialog->isVisible(); }))
            << dialog->findChild<QLabel*>("lookupStatus")->text().toStdString();
    }
};

// The composition as its project lines, for a failure's message.
std::string lines(const Composition& c) { return ProjectFile::lines(c).join(" | ").toStdString(); }

}  // namespace

// Each change the user can make, as the user makes it, then every step undone to
// the saved project and redone to the end, the composition compared whole at each.
TEST(UndoRedo, EveryChangeUndoesToTheSavedProjectAndRedoesToTheEnd) {
    test::Services services;
    Window w;
    w.openSavedProject();
    ASSERT_EQ(w.composition().titles.coverTitleText, "Saved");
    EXPECT_FALSE(w.entry("mnuUndo")->isEnabled());
    EXPECT_FALSE(w.entry("mnuRedo")->isEnabled());
    std::vector<Composition> states{w.composition()};
    std::vector<std::string> names;
    const auto step = [&](const char* name, const std::function<void()>& change) {
        SCOPED_TRACE(name);
        change();
        EXPECT_FALSE(w.composition() == states.back()) << lines(w.composition());
        states.push_back(w.composition());
        names.push_back(name);
    };
    const QString red = w.picture("red.png", Qt::red, {600, 100});
    const QString blue = w.picture("blue.png", Qt::blue, {100, 600});
    step("model", [&] { w.chooseModel(kCdTray); });
    step("picture chosen", [&] { w.choosePicture(red); });
    step("picture dropped", [&] { w.drop({blue}, w.centreOf("Image8")); });
    step("fit mode", [&] { w.zoneEntry("Image1", "mnuFitMode1")->trigger(); });
    step("framing dragged", [&] { w.drag("Image1", {6, 0}, 5); });
    step("turn", [&] { w.zoneEntry("Image1", "mnuTurnRight")->trigger(); });
    QLineEdit* title = w.child<QLineEdit>("Text1");
    title->setFocus();
    title->selectAll();
    step("first word", [&] { QTest::keyClicks(title, "Harbour"); });
    step("second word", [&] { QTest::keyClicks(title, " Lights"); });
    step("title style", [&] {
        w.inDialog<frmTitolo>([&] { w.form.openTitleDialog(); }, [](frmTitolo* d) {
            d->findChild<QCheckBox*>("Check1")->click();  // bold
            d->findChild<QLineEdit*>("Text2")->setText("Spine");
            d->ok();
        });
    });
    step("back text", [&] {
        w.inDialog<BackTextDialog>([&] { w.form.openBackTextDialog(); }, [](BackTextDialog* d) {
            QTest::keyClicks(d->findChild<QPlainTextEdit*>("backTextEditor"), "1. Song 3:45");
            d->accept();
        });
    });
    step("outline switch", [&] { w.child<QCheckBox>("Check1")->click(); });
    step("found online", [&] { w.findOnline(); });
    step("picture removed", [&] { w.zoneEntry("Image8", "mnuRemovePicture")->trigger(); });
    EXPECT_FALSE(w.entry("mnuRedo")->isEnabled());

    for (size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE("undo " + names[i - 1]);
        ASSERT_TRUE(w.entry("mnuUndo")->isEnabled());
        w.undo();
        EXPECT_TRUE(w.composition() == states[i - 1]) << lines(w.composition()) << "\n" << lines(states[i - 1]);
        EXPECT_EQ(w.child<QLineEdit>("Text1")->text(), states[i - 1].titles.coverTitleText);
        EXPECT_EQ(w.child<QCheckBox>("Check1")->isChecked(), states[i - 1].outlineOn);
    }
    EXPECT_FALSE(w.entry("mnuUndo")->isEnabled());
    EXPECT_FALSE(w.form.projectCommands().compositionChanged());

    for (size_t i = 1; i < states.size(); ++i) {
        SCOPED_TRACE("redo " + names[i - 1]);
        ASSERT_TRUE(w.entry("mnuRedo")->isEnabled());
        w.redo();
        EXPECT_TRUE(w.composition() == states[i]) << lines(w.composition()) << "\n" << lines(states[i]);
        EXPECT_EQ(w.form.currentModel(), states[i].currentModel);
    }
    EXPECT_FALSE(w.entry("mnuRedo")->isEnabled());

    while (w.entry("mnuUndo")->isEnabled()) w.undo();
    EXPECT_TRUE(w.form.close());
    EXPECT_TRUE(w.fakes.questions.askedToSave.empty());
}

// A change made after an undo drops the steps that were undone; a refresh that
// changes nothing (a resize) is no step; a new project starts a fresh history.
TEST(UndoRedo, ANewChangeDropsTheRedoAndANewProjectStartsAfresh) {
    Window w;
    QLineEdit* title = w.child<QLineEdit>("Text1");
    title->setFocus();
    QTest::keyClicks(title, "One");
    w.form.resize(w.form.width() + 30, w.form.height());
    QTest::keyClick(title, Qt::Key_Tab);  // the focus leaving ends the word
    w.child<QCheckBox>("Check1")->click();
    w.undo();
    EXPECT_TRUE(w.entry("mnuRedo")->isEnabled());
    w.chooseModel(kCdTray);
    EXPECT_FALSE(w.entry("mnuRedo")->isEnabled());
    w.undo();
    w.undo();
    EXPECT_EQ(w.composition().titles.coverTitleText, "");
    EXPECT_FALSE(w.entry("mnuUndo")->isEnabled());
    w.redo();
    w.entry("mnuNew")->trigger();  // asks first: Don't save
    EXPECT_FALSE(w.entry("mnuUndo")->isEnabled());
    EXPECT_FALSE(w.entry("mnuRedo")->isEnabled());
}

// The keys work while the cover-title box has the focus, and take back its typing
// a word at a time, not the box's own undo.
TEST(UndoRedo, TheKeysUndoTheTitleAWordAtATime) {
    Window w;
    QLineEdit* title = w.child<QLineEdit>("Text1");
    title->setFocus();
    QTest::keyClicks(title, "Two words");
    ASSERT_EQ(QApplication::focusWidget(), title);
    const struct {
        QKeyCombination key;
        const char* title;
    } presses[] = {{Qt::CTRL | Qt::Key_Z, "Two"},
                   {Qt::CTRL | Qt::Key_Z, ""},
                   {Qt::CTRL | Qt::Key_Y, "Two"},
                   {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "Two words"}};
    for (const auto& p : presses) {
        QTest::keyClick(title, p.key.key(), p.key.keyboardModifiers());
        EXPECT_EQ(title->text(), p.title) << QKeySequence(p.key).toString().toStdString();
        EXPECT_EQ(w.composition().titles.coverTitleText, p.title);
    }
}

// The history on its own: a gesture is one step, one that ends where it began is
// none, and only the last hundred steps are kept.
TEST(CompositionHistory, GesturesMergeAndTheStepsAreBounded) {
    CompositionHistory h;
    Composition c;
    h.startAt(c);
    h.openGesture();
    for (const char* typed : {"W", "Wo", "Wor", "Word"}) {
        c.titles.coverTitleText = typed;
        h.record(c);
    }
    h.closeGesture();
    EXPECT_EQ(h.undo().titles.coverTitleText, "");
    EXPECT_FALSE(h.canUndo());
    EXPECT_EQ(h.redo().titles.coverTitleText, "Word");

    h.openGesture();
    c.outlineOn = true;
    h.record(c);
    c.outlineOn = false;
    h.record(c);
    h.closeGesture();
    EXPECT_EQ(h.undo().titles.coverTitleText, "");  // the gesture left no step

    for (int i = 0; i < CompositionHistory::kStepsKept + 20; ++i) {
        c.titles.spineTitleText = QString::number(i);
        EXPECT_TRUE(h.record(c));
    }
    int undone = 0;
    while (h.canUndo()) {
        h.undo();
        ++undone;
    }
    EXPECT_EQ(undone, CompositionHistory::kStepsKept);
    EXPECT_EQ(h.current().titles.spineTitleText, "19");
}

// Steps that hold pictures no longer shown go, oldest first, once those pictures
// pass the bound: a run of large photos cannot fill the memory.
TEST(CompositionHistory, PicturesNoLongerShownAreBounded) {
    const QImage one = test::solidPicture(320, 320, Qt::red);  // 400 KiB of pixels
    CompositionHistory h(one.sizeInBytes() * 2);
    Composition c;
    h.startAt(c);
    for (int i = 0; i < 5; ++i) {
        c.pictureSlots.put(1, test::solidPicture(320, 320, QColor(i * 40, 0, 0)), QString::number(i));
        h.record(c);
    }
    int undone = 0;
    while (h.canUndo()) {
        h.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 2);  // the two pictures before the one shown
    EXPECT_EQ(h.current().pictureSlots[1].path, "2");
    // Titles cost no pictures: their steps all stay.
    for (int i = 0; i < 10; ++i) {
        c = h.current();
        c.titles.coverTitleText = QString::number(i);
        h.record(c);
    }
    undone = 0;
    while (h.canUndo()) {
        h.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 10);
}

// Steps dropped by the bound, by a new change after an undo and by a fresh start
// are let go on a worker thread; their pixels must still be let go, whole.
TEST(CompositionHistory, DroppedStepsGiveTheirPicturesBack) {
    enum class Drop { PastTheBound, NewChangeAfterUndo, FreshStart };
    for (Drop drop : {Drop::PastTheBound, Drop::NewChangeAfterUndo, Drop::FreshStart}) {
        SCOPED_TRACE(int(drop));
        QImage pictures[] = {test::solidPicture(320, 320, Qt::red),
                             test::solidPicture(320, 320, Qt::green),
                             test::solidPicture(320, 320, Qt::blue)};
        CompositionHistory h(pictures[0].sizeInBytes() * 2);
        Composition c;
        h.startAt(c);
        for (int i = 0; i < 3; ++i) {
            c.pictureSlots.put(1, pictures[i], QString::number(i));
            h.record(c);
        }
        int letGo = 0;  // the picture only the dropped steps held
        if (drop == Drop::PastTheBound) {
            c.pictureSlots.put(1, test::solidPicture(320, 320, Qt::white), "3");
            h.record(c);
        } else if (drop == Drop::NewChangeAfterUndo) {
            c = h.undo();
            c.outlineOn = true;
            h.record(c);
            letGo = 2;
        } else {
            c = Composition();
            h.startAt(c);
        }
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_TRUE(pictures[letGo].isDetached()) << "a dropped step still holds the picture";
    }
}
