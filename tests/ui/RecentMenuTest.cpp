// SPDX-License-Identifier: GPL-3.0-or-later
// File > Recent projects, as a user meets it: projects opened and saved appear,
// newest first, in the next window too; one that has gone is taken off.
#include "common/TextFile.h"
#include "support/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

struct Window : test::MainWindow {
    void open(const QString& path) {
        fakes.fileDialogs.nextAnswer = QStringList{path};
        child<QAction>("mnuApriDS")->trigger();
        form.projectCommands().waitForPictures();
    }
    void saveAs(const QString& path) {
        fakes.fileDialogs.nextAnswer = QStringList{path};
        child<QAction>("mnuSalvaConNome")->trigger();
    }
};

// The menu's entries as it shows them when opened.
QList<QAction*> entries(const Form1& form) {
    auto* menu = form.findChild<QMenu*>("mnuRecent");
    emit menu->aboutToShow();
    return menu->actions();
}

QStringList captions(const Form1& form) {
    QStringList out;
    for (QAction* entry : entries(form)) out << entry->text();
    return out;
}

}  // namespace

TEST(RecentMenu, ProjectsOpenedAndSavedComeBackInTheNextWindow) {
    Window w;
    EXPECT_EQ(captions(w.form), QStringList{"No recent projects"});
    EXPECT_FALSE(entries(w.form)[0]->isEnabled());
    const QString first = w.savedProject("First & last.vsm", "First");
    w.open(first);
    w.form.session().titles.coverTitleText = "Second";
    w.saveAs(w.dir.path("/Second.vsm"));
    w.open(first);  // again: it moves to the top
    const QStringList expected = {"&1 " + QString(first).replace("&", "&&"),
                                  "&2 " + w.dir.path("/Second.vsm")};
    EXPECT_EQ(captions(w.form), expected);

    Form1 next(w.services, w.dir.folder(), QString());
    ASSERT_TRUE(next.load());
    EXPECT_EQ(captions(next), expected);
    entries(next)[1]->trigger();
    next.projectCommands().waitForPictures();
    EXPECT_EQ(next.session().titles.coverTitleText, "Second");
    EXPECT_EQ(next.projectCommands().projectPath(), w.dir.path("/Second.vsm"));
    EXPECT_TRUE(w.fakes.prompts.shown.empty());
}

TEST(RecentMenu, AProjectThatHasGoneIsNamedAndTakenOff) {
    Window w;
    const QString kept = w.savedProject("Kept.vsm", "Kept");
    const QString gone = w.savedProject("Gone.vsm", "Gone");
    w.open(kept);
    w.open(gone);
    ASSERT_TRUE(QFile::remove(gone));
    entries(w.form)[0]->trigger();
    w.form.projectCommands().waitForPictures();
    ASSERT_EQ(w.fakes.prompts.shown.size(), 1u);
    EXPECT_TRUE(w.fakes.prompts.shown[0].text.contains("no longer there"));
    EXPECT_TRUE(w.fakes.prompts.shown[0].text.endsWith(gone));
    EXPECT_EQ(w.form.session().titles.coverTitleText, "Gone");  // nothing else changed
    EXPECT_EQ(captions(w.form), QStringList{"&1 " + kept});
    Form1 next(w.services, w.dir.folder(), QString());
    ASSERT_TRUE(next.load());
    EXPECT_EQ(captions(next), QStringList{"&1 " + kept});
}

// Choosing a project while the composition has unsaved changes asks first, and
// Cancel keeps the work.
TEST(RecentMenu, ChoosingAProjectAsksBeforeLeavingUnsavedWork) {
    Window w;
    w.open(w.savedProject("Saved.vsm", "Saved"));
    w.form.session().titles.coverTitleText = "Unsaved";
    w.fakes.questions.saveAnswer = QuestionPrompts::SaveAnswer::Cancel;
    entries(w.form)[0]->trigger();
    w.form.projectCommands().waitForPictures();
    EXPECT_EQ(w.fakes.questions.askedToSave.size(), 1u);
    EXPECT_EQ(w.form.session().titles.coverTitleText, "Unsaved");
}
