// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menus in every shipped language: the Format menu lists every
// model with the current one checked, and no two entries of one level share an
// access key.
#include "project/ProjectFile.h"
#include "support/MainWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <map>

using namespace vsm;

namespace {

QList<QAction*> formatEntries(const test::MainWindow& w) {
    return w.form.findChildren<QAction*>("mnuFormato1");
}

// The index of the one checked Format entry, -1 when none is, -2 when several are.
int checkedFormat(const test::MainWindow& w) {
    int checked = -1;
    for (QAction* entry : formatEntries(w))
        if (entry->isChecked()) checked = checked == -1 ? entry->property("Index").toInt() : -2;
    return checked;
}

}  // namespace

TEST(FormatMenu, ListsEveryModelAndChecksTheCurrentOne) {
    test::MainWindow w;
    auto* list = w.child<QComboBox>("Combo1");
    const QList<QAction*> entries = formatEntries(w);
    ASSERT_EQ(entries.size(), list->count());
    ASSERT_EQ(entries.size(), w.form.session().modelCount);
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i]->text(), list->itemText(i)) << i;
        EXPECT_TRUE(entries[i]->isCheckable()) << i;
        EXPECT_TRUE(entries[i]->actionGroup() && entries[i]->actionGroup()->isExclusive()) << i;
    }
    EXPECT_EQ(checkedFormat(w), 0);

    // Chosen in the list, in the menu, or by a project: the mark follows.
    list->setCurrentIndex(19);
    emit list->activated(19);
    EXPECT_EQ(checkedFormat(w), 19);
    for (int model : {18, 20, 21}) {
        entries[model]->trigger();
        EXPECT_EQ(w.form.currentModel(), model);
        EXPECT_EQ(checkedFormat(w), model);
    }
    QString error;
    Composition five = w.form.session().composition();
    five.currentModel = 5;
    ASSERT_TRUE(ProjectFile::WriteProject(five, w.dir.path("/five.vsm"), &error));
    w.form.projectCommands().OpenProject(w.dir.path("/five.vsm"));
    w.form.projectCommands().waitForPictures();
    EXPECT_EQ(w.form.currentModel(), 5);
    EXPECT_EQ(checkedFormat(w), 5);
}

namespace {

// The access key a caption gives, as the menus and labels read it; 0 for none.
int accessKey(const QString& caption) { return QKeySequence::mnemonic(caption)[0].toCombined(); }

// The captions that answer Alt+key together: the menu bar's titles and the
// window's labelled controls (buddied labels, buttons), outside every menu.
QStringList windowLevel(QMainWindow& form) {
    QStringList captions;
    for (QAction* a : form.menuBar()->actions()) captions << a->text();
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy()) captions << label->text();
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) captions << button->text();
    return captions;
}

QStringList menuLevel(const QMenu* menu) {
    QStringList captions;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    return captions;
}

// "key shared by 'A' and 'B'" for each clash among one level's captions.
QStringList clashes(const QStringList& captions) {
    std::map<int, QString> first;
    QStringList found;
    for (const QString& caption : captions) {
        const int key = accessKey(caption);
        if (!key) continue;
        const auto [at, fresh] = first.emplace(key, caption);
        if (!fresh)
            found << QStringLiteral("%1 shared by '%2' and '%3'")
                         .arg(QKeySequence(key).toString(), at->second, caption);
    }
    return found;
}

}  // namespace

// Each language is chosen as the user does (Tools > Language), and every menu of
// the window is walked, the zone's context menu included.
TEST(AccessKeys, NoTwoEntriesOfOneLevelShareAKeyInAnyLanguage) {
    test::MainWindow w;
    ASSERT_EQ(w.languageFiles().size(), 11);
    for (const QString& file : w.languageFiles()) {
        SCOPED_TRACE(file.toStdString());
        w.chooseLanguage(file);
        ASSERT_EQ(w.form.session().settings.languageName, file);
        auto* zone = w.child<QWidget>("Image1");
        emit zone->customContextMenuRequested(QPoint(1, 1));
        EXPECT_EQ(clashes(windowLevel(w.form)), QStringList()) << "the window";
        for (QMenu* menu : w.form.findChildren<QMenu*>()) {
            EXPECT_EQ(clashes(menuLevel(menu)), QStringList())
                << menu->objectName().toStdString() << " " << menu->title().toStdString();
            menu->close();
        }
    }
}
