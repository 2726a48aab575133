// SPDX-License-Identifier: GPL-3.0-or-later
// No lost work: leaving a changed composition asks first, File > New, the common
// keys and a zone's Remove picture, driven as a user drives the window.
#include "common/TextFile.h"
#include "project/ProjectFile.h"
#include "support/DropWindow.h"
#include "support/WidgetEvents.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vsm;
using Answer = QuestionPrompts::SaveAnswer;

namespace {

constexpr int kDvdBox = 0;
constexpr int kCdTray = 3;

struct Window : test::DropWindow {
    Window() { activate(); }
    // Keys go to the active window, as on a desktop.
    void activate() {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    QLineEdit* coverTitle() const { return child<QLineEdit>("Text1"); }
    void type(const QString& text) { QTest::keyClicks(coverTitle(), text); }
    void trigger(const char* entry) { child<QAction>(entry)->trigger(); }
    size_t questions() const { return fakes.questions.askedToSave.size(); }
    void answer(Answer a) { fakes.questions.saveAnswer = a; }
    bool settingsWritten() const { return QFile::exists(dir.path("/Files/Vessomar.ini")); }
    QString title() const { return form.session().titles.coverTitleText; }
    // A project saved with the given cover title.
    QString project(const QString& name, const QString& coverTitle) {
        Composition s = form.session().composition();
        s.titles.coverTitleText = coverTitle;
        QString error;
        const QString path = dir.path("/" + name);
        EXPECT_TRUE(ProjectFile::WriteProject(s, path, &error));
        return path;
    }
    void open(const QString& path) {
        fakes.fileDialogs.nextAnswer = QStringList{path};
        trigger("mnuApriDS");
        waitForPictures();
    }
    QMenu* zoneMenu(const char* zone) {
        auto* view = child<ZoneView>(zone);
        const QPoint at = view->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &event);
        return child<QMenu>("mnuZoneFit");
    }
    QAction* removeEntry(const char* zone) {
        return zoneMenu(zone)->findChild<QAction*>("mnuRemovePicture");
    }
};

// Exit asks the application's event loop to end, and every event loop started
// after that ends at once. The tests go on in this process, so the request is
// run out here, in a loop of its own.
void runOutTheQuitRequest() {
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace

// The composition is compared by value: a change undone, a model chosen and
// chosen back, a save or an open leave nothing to ask about.
TEST(UnsavedWork, NothingAsksWhenTheCompositionIsAsLastOpenedOrSaved) {
    {
        Window w;
        w.type("Summer");
        for (int i = 0; i < 6; ++i) QTest::keyClick(w.coverTitle(), Qt::Key_Backspace);
        w.form.selectModel(kCdTray);
        w.form.selectModel(w.form.session().settings.savedModelIndex);
        w.form.resize(w.form.width() + 40, w.form.height());
        EXPECT_TRUE(w.form.close());
        EXPECT_EQ(w.questions(), 0u);
        EXPECT_TRUE(w.settingsWritten());
    }
    {
        Window w;
        w.open(w.project("a.vsm", "Autumn"));
        EXPECT_EQ(w.title(), "Autumn");
        w.type(" leaves");
        w.fakes.fileDialogs.nextAnswer = QStringList{w.dir.path("/b.vsm")};
        w.trigger("mnuSalvaConNome");
        EXPECT_TRUE(w.form.close());
        EXPECT_EQ(w.questions(), 0u);
    }
}

// Closing, Exit and opening another project each ask; each answer does what it says.
TEST(UnsavedWork, LeavingAChangedCompositionAsksAndFollowsTheAnswer) {
    {  // Cancel: the window stays with its work, nothing is written.
        Window w;
        w.type("Summer");
        w.answer(Answer::Cancel);
        EXPECT_FALSE(w.form.close());
        ASSERT_EQ(w.questions(), 1u);
        EXPECT_EQ(w.fakes.questions.askedToSave[0],
                  std::make_pair(w.form.session().uiText[153], w.form.session().uiText[152]));
        EXPECT_EQ(w.fakes.questions.saveButtons.dontSave, "Do&n't save");
        EXPECT_TRUE(w.form.isVisible());
        EXPECT_EQ(w.title(), "Summer");
        EXPECT_FALSE(w.settingsWritten());
    }
    {  // Don't save: closes as always, with the settings and the catalogue.
        Window w;
        w.type("Summer");
        EXPECT_TRUE(w.form.close());
        EXPECT_EQ(w.questions(), 1u);
        EXPECT_TRUE(w.settingsWritten());
        EXPECT_TRUE(w.fakes.fileDialogs.kinds.empty());
    }
    {  // Save with no file yet: Save as; cancelling its dialog cancels the close.
        Window w;
        w.type("Summer");
        w.answer(Answer::Save);
        EXPECT_FALSE(w.form.close());
        EXPECT_EQ(w.fakes.fileDialogs.kinds, std::vector<QString>{"save"});
        w.fakes.fileDialogs.nextAnswer = QStringList{w.dir.path("/summer.vsm")};
        EXPECT_TRUE(w.form.close());
        const auto saved = TextFile::readLines(w.dir.path("/summer.vsm"));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->value(4), "Summer");
    }
    {  // Save with a file: written in place.
        Window w;
        const QString file = w.project("a.vsm", "Autumn");
        w.open(file);
        w.type("!");
        w.answer(Answer::Save);
        EXPECT_TRUE(w.form.close());
        EXPECT_EQ(TextFile::readLines(file)->value(4), "Autumn!");
    }
    {  // Exit: Cancel stays (the next close asks again); Don't save leaves, unwritten.
        Window w;
        w.type("Summer");
        w.answer(Answer::Cancel);
        w.trigger("mnuFileEsci");
        EXPECT_EQ(w.questions(), 1u);
        w.answer(Answer::DontSave);
        w.trigger("mnuFileEsci");
        runOutTheQuitRequest();
        EXPECT_EQ(w.questions(), 2u);
        w.form.close();  // after Exit, closing writes nothing and asks nothing
        EXPECT_EQ(w.questions(), 2u);
        EXPECT_FALSE(w.settingsWritten());
    }
    {  // Opening another project: Cancel keeps the work, Don't save opens.
        Window w;
        const QString other = w.project("other.vsm", "Winter");
        w.type("Summer");
        w.answer(Answer::Cancel);
        w.open(other);
        EXPECT_EQ(w.questions(), 1u);
        EXPECT_EQ(w.title(), "Summer");
        EXPECT_EQ(w.coverTitle()->text(), "Summer");
        EXPECT_TRUE(w.form.projectCommands().projectPath().isEmpty());
        w.answer(Answer::DontSave);
        w.open(other);
        EXPECT_EQ(w.title(), "Winter");
        EXPECT_EQ(w.form.projectCommands().projectPath(), other);
    }
}

// Each part of the composition counts: pictures, fit modes, outline, title style, model.
TEST(UnsavedWork, EveryPartOfTheCompositionCounts) {
    const std::pair<const char*, std::function<void(Window&)>> changes[] = {
        {"picture", [](Window& w) { w.drop({w.picture("p.png", Qt::red)}, w.centreOf("Image1")); }},
        {"fit mode", [](Window& w) { w.form.fitModeMenus().choose(2, FitMode::Fill); }},
        {"outline", [](Window& w) { test::click(w.child<QWidget>("Check1")); }},
        {"title style", [](Window& w) {
             w.form.session().titles.bold = true;  // as the title dialog leaves it
             w.form.showComposition();
         }},
        {"model", [](Window& w) { w.form.selectModel(kCdTray); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Window w;
        change(w);
        w.answer(Answer::Cancel);
        EXPECT_FALSE(w.form.close());
        EXPECT_EQ(w.questions(), 1u);
    }
}

// A quit signal or the end of the desktop session closes at once, as before.
TEST(UnsavedWork, AQuitSignalNeverWaitsForAnAnswer) {
    Window w;
    w.type("Summer");
    w.answer(Answer::Cancel);
    w.form.closeForQuit();
    EXPECT_EQ(w.questions(), 0u);
    EXPECT_FALSE(w.form.isVisible());
    EXPECT_TRUE(w.settingsWritten());
}

TEST(NewProject, EmptiesTheCompositionKeepsTheModelAndAsksFirst) {
    Window w;
    w.form.selectModel(kCdTray);
    const QString file = w.project("a.vsm", "Autumn");
    w.open(file);
    w.drop({w.picture("p.png", Qt::red)}, w.centreOf("Image2"));
    w.form.fitModeMenus().choose(2, FitMode::Fit);
    w.type(" sun");
    test::click(w.child<QWidget>("Check1"));

    w.answer(Answer::Cancel);
    QTest::keyClick(&w.form, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(w.questions(), 2u);  // the open asked too: the model had changed
    EXPECT_EQ(w.title(), "Autumn sun");
    EXPECT_EQ(w.slot(2).path, w.dir.path("/p.png"));

    w.answer(Answer::DontSave);
    w.trigger("mnuNew");
    EXPECT_EQ(w.questions(), 3u);
    EXPECT_EQ(w.form.currentModel(), kCdTray);
    EXPECT_EQ(w.title(), "");
    EXPECT_EQ(w.coverTitle()->text(), "");
    EXPECT_FALSE(w.form.session().outlineOn);
    EXPECT_FALSE(w.child<QCheckBox>("Check1")->isChecked());
    for (int slot = 1; slot <= 2; ++slot) {  // the model's templates, stretched
        EXPECT_TRUE(w.slot(slot).path.contains("/Modelli/")) << w.slot(slot).path.toStdString();
        EXPECT_EQ(w.slot(slot).mode, FitMode::Stretch);
    }
    EXPECT_TRUE(w.form.projectCommands().projectPath().isEmpty());
    EXPECT_EQ(TextFile::readLines(file)->value(4), "Autumn");
    EXPECT_TRUE(w.form.close());  // a new composition is nothing to save
    EXPECT_EQ(w.questions(), 3u);
}

TEST(CommonKeys, EachKeyRunsItsCommand) {
    Window w;
    const UiText& t = w.form.session().uiText;
    // A modal dialog that a key opens is closed as soon as it shows.
    const auto closeModal = [] {
        QTimer::singleShot(0, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    };
    const struct {
        QKeyCombination key;
        QString dialogTitle;  // of the file dialog the key opens
    } fileKeys[] = {{Qt::CTRL | Qt::Key_O, dialogTitle(t[101])},
                    {Qt::CTRL | Qt::Key_S, dialogTitle(t[52])},
                    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, dialogTitle(t[52])}};
    for (const auto& c : fileKeys) {
        SCOPED_TRACE(c.dialogTitle.toStdString());
        const size_t before = w.fakes.fileDialogs.requests.size();
        QTest::keyClick(&w.form, c.key.key(), c.key.keyboardModifiers());
        ASSERT_EQ(w.fakes.fileDialogs.requests.size(), before + 1);
        EXPECT_EQ(w.fakes.fileDialogs.requests.back().title, c.dialogTitle);
    }
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_F12}) {
        bool printDialogShown = false;
        QTimer::singleShot(0, [&] {
            printDialogShown = QApplication::activeModalWidget() &&
                               QApplication::activeModalWidget()->objectName() == "frmStampa";
        });
        closeModal();
        QTest::keyClick(&w.form, key.key(), key.keyboardModifiers());
        EXPECT_TRUE(printDialogShown) << QKeySequence(key).toString().toStdString();
        w.activate();
    }
    w.type("Summer");
    w.answer(Answer::Cancel);
    QTest::keyClick(&w.form, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(w.questions(), 1u);  // Exit, which asks first
}

TEST(RemovePicture, TheSlotShowsWhatItShowsWithNoPictureChosen) {
    Window w;
    w.form.selectModel(kCdTray);
    const QString backTemplate = w.slot(2).path;
    ASSERT_TRUE(backTemplate.contains("/Modelli/"));
    QAction* remove = w.removeEntry("Image8");  // the mirror zone belongs to slot 2
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->text(), "&Remove picture");
    EXPECT_FALSE(remove->isEnabled());  // a template is no picture of the user's

    w.drop({w.picture("back.png", Qt::blue, QSize(640, 480))}, w.centreOf("Image2"));
    ASSERT_EQ(w.slot(2).path, w.dir.path("/back.png"));
    remove = w.removeEntry("Image8");
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    EXPECT_EQ(w.slot(2).path, backTemplate);
    EXPECT_EQ(w.child<ZoneView>("Image2")->picture().source().size(),
              w.form.session().templates.load(backTemplate)->sourceSize);

    // Slot 1 from a slim box's spine piece: back to its template, master copy too.
    w.form.selectModel(1);
    const QString slimTemplate = w.slot(1).path;
    w.drop({w.picture("front.png", Qt::red)}, w.centreOf("Image6"));
    ASSERT_EQ(w.slot(1).path, w.dir.path("/front.png"));
    w.removeEntry("Image6")->trigger();
    EXPECT_EQ(w.slot(1).path, slimTemplate);
    EXPECT_NE(w.form.session().pictureSlots.master.source().size(), QSize(30, 20));
}
