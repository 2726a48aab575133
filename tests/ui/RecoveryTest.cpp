// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing lost to a crash: the unsaved composition is kept beside the settings
// while it is unsaved, offered back at the next start, and removed once nothing
// is unsaved; a second copy leaves the first one's file alone; and thirty runs
// killed three seconds after a change each get the change back whole.
#include "common/TextFile.h"
#include "project/ProjectFile.h"
#include "project/RecoveryFile.h"
#include "support/MainWindow.h"
#include "support/RecoveryTrialChild.h"
#include "support/WidgetEvents.h"

#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

using namespace vsm;
using test::waitFor;

namespace {

const QString kRecovery = QStringLiteral("/Files/Recovery.dat");

// A start of the window over the folder, as the program starts, the question
// about left work answered Yes unless told.
struct ProgramRun {
    const test::TempAppFolder& dir;
    test::FakePlatform fakes;
    Form1 form;

    explicit ProgramRun(const test::TempAppFolder& folder, bool restore = true)
        : dir(folder), form(fakes.services(), folder.folder(), QString()) {
        fakes.questions.answerYes = restore;
        EXPECT_TRUE(form.load());
        form.show();
        QCoreApplication::processEvents();  // the offer comes once the window is up
    }
    template <typename T>
    T* child(const char* name) const {
        return form.findChild<T*>(QLatin1String(name));
    }
    bool kept() const { return QFile::exists(dir.path(kRecovery)); }
    QByteArray keptBytes() const { return dir.read(kRecovery); }
    QLineEdit* title() const { return child<QLineEdit>("Text1"); }
    void type(const QString& text) {
        title()->setFocus();
        QTest::keyClicks(title(), text);
    }
    QString openProject(const QString& coverTitle) {
        Composition c = form.session().composition();
        c.titles.coverTitleText = coverTitle;
        const QString path = dir.path("/saved project.vsm");
        QString error;
        EXPECT_TRUE(ProjectFile::WriteProject(c, path, &error));
        fakes.fileDialogs.nextAnswer = QStringList{path};
        child<QAction>("mnuApriDS")->trigger();
        form.projectCommands().waitForPictures();
        return path;
    }
};

RecoveredWork work(const QStringList& lines) {
    return {lines, QStringLiteral("/p.vsm"), QDateTime::currentDateTimeUtc()};
}

}  // namespace

TEST(Recovery, AKeptChangeIsOfferedAtTheNextStartAndRestoredAsUnsaved) {
    test::TempAppFolder dir;
    QString project;
    {
        ProgramRun first(dir);
        project = first.openProject("Harbour");
        EXPECT_FALSE(first.kept());
        first.type(" Lights");
        ASSERT_TRUE(waitFor([&] { return first.kept(); }));
    }  // ends as a killed run does: the file stays
    ProgramRun second(dir);
    const UiText& t = second.form.session().uiText;
    ASSERT_EQ(second.fakes.questions.asked.size(), 1u);
    const auto& [title, text] = second.fakes.questions.asked[0];
    EXPECT_EQ(title, t[236]);
    EXPECT_TRUE(text.startsWith(t[233].section("%1", 0, 0))) << text.toStdString();
    EXPECT_TRUE(text.contains(project)) << text.toStdString();
    const Session& s = second.form.session();
    EXPECT_EQ(s.titles.coverTitleText, "Harbour Lights");
    EXPECT_EQ(second.title()->text(), "Harbour Lights");
    EXPECT_FALSE(s.outlineOn);
    EXPECT_EQ(second.form.projectCommands().projectPath(), project);
    EXPECT_TRUE(second.form.projectCommands().compositionChanged());
    EXPECT_FALSE(second.child<QAction>("mnuUndo")->isEnabled());
    ASSERT_TRUE(waitFor([&] { return second.kept(); }));  // still unsaved, so still kept
    second.child<QAction>("mnuSalva")->trigger();         // Save writes the project
    EXPECT_FALSE(second.kept());
    EXPECT_EQ(TextFile::readLines(project)->value(4), "Harbour Lights");
}

// An unnamed project is named so; No removes the file and starts as always.
TEST(Recovery, AnUnnamedProjectIsSaidAndNoRemovesTheFile) {
    test::TempAppFolder dir;
    {
        ProgramRun first(dir);
        first.type("Draft");
        ASSERT_TRUE(waitFor([&] { return first.kept(); }));
    }
    ProgramRun second(dir, false);
    ASSERT_EQ(second.fakes.questions.asked.size(), 1u);
    EXPECT_TRUE(second.fakes.questions.asked[0].second.contains(second.form.session().uiText[235]));
    EXPECT_EQ(second.form.session().titles.coverTitleText, "");
    EXPECT_FALSE(second.kept());
    EXPECT_FALSE(second.form.projectCommands().compositionChanged());
}

// The file goes when nothing is left unsaved, and stays, whole, when the window
// closes without asking (a quit, a logout).
TEST(Recovery, GoesOnSaveDontSaveAndACleanCloseButStaysForAQuit) {
    const struct {
        const char* what;
        std::function<void(ProgramRun&)> leave;
    } leaves[] = {
        {"save as", [](ProgramRun& r) {
             r.fakes.fileDialogs.nextAnswer = QStringList{r.dir.path("/as.vsm")};
             r.child<QAction>("mnuSalvaConNome")->trigger();
         }},
        {"don't save", [](ProgramRun& r) {
             EXPECT_TRUE(r.form.close());
             EXPECT_EQ(r.fakes.questions.askedToSave.size(), 1u);
         }},
        {"undone, then a close with nothing unsaved", [](ProgramRun& r) {
             r.child<QAction>("mnuUndo")->trigger();
             EXPECT_TRUE(waitFor([&] { return !r.kept(); }));
             EXPECT_TRUE(r.form.close());
             EXPECT_TRUE(r.fakes.questions.askedToSave.empty());
         }},
    };
    for (const auto& l : leaves) {
        SCOPED_TRACE(l.what);
        test::TempAppFolder dir;
        ProgramRun r(dir);
        r.type("Work");
        ASSERT_TRUE(waitFor([&] { return r.kept(); }));
        l.leave(r);
        EXPECT_FALSE(r.kept());
    }
    {
        SCOPED_TRACE("quit");
        test::TempAppFolder dir;
        ProgramRun r(dir);
        r.type("Logout");
        r.child<QCheckBox>("Check1")->click();
        r.form.closeForQuit();  // at once, before the delay
        ASSERT_TRUE(r.kept());
        const auto kept = RecoveryFile::workFrom(TextFile::splitLines(TextFile::decode(r.keptBytes())));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->lines, ProjectFile::lines(r.form.session().composition()));
    }
}

TEST(RecoveryFile, TheNewestWriteWinsAndARemovalDropsThoseQueued) {
    test::TempAppFolder dir(false);
    RecoveryFile file(dir.path("/Recovery.dat"), dir.path("/Recovery.lock"));
    ASSERT_TRUE(file.claim());
    for (int i = 0; i < 200; ++i) file.keep(work({QString::number(i)}));
    file.waitForWrites();
    ASSERT_TRUE(file.left());
    EXPECT_EQ(file.left()->lines, QStringList{"199"});
    for (int i = 0; i < 200; ++i) file.keep(work({QString::number(i)}));
    file.remove();
    file.waitForWrites();
    EXPECT_FALSE(QFile::exists(dir.path("/Recovery.dat")));
}

// A second copy finds the first one's lock: it neither offers, writes nor removes
// the file; once the first has gone, the file is there for the next start.
TEST(RecoveryFile, ASecondCopyLeavesTheFirstOnesWorkAlone) {
    test::TempAppFolder dir(false);
    const QString path = dir.path("/Recovery.dat"), lock = dir.path("/Recovery.lock");
    auto first = std::make_unique<RecoveryFile>(path, lock);
    ASSERT_TRUE(first->claim());
    first->keep(work({"first"}));
    first->waitForWrites();
    RecoveryFile second(path, lock);
    EXPECT_FALSE(second.claim());
    EXPECT_FALSE(second.left());
    second.keep(work({"second"}));
    second.remove();
    second.waitForWrites();
    EXPECT_EQ(first->left()->lines, QStringList{"first"});
    first.reset();
    ASSERT_TRUE(second.claim());
    EXPECT_EQ(second.left()->lines, QStringList{"first"});
}

// Only a whole file is offered; a damaged one is removed at the start, unasked.
TEST(RecoveryFile, OnlyAWholeFileIsOffered) {
    RecoveredWork odd{{"a", "", "ж é"}, "/home/u/two\nlines %41.vsm",
                      QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC)};
    const QStringList whole = RecoveryFile::linesOf(odd);
    const auto back = RecoveryFile::workFrom(whole);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lines, odd.lines);
    EXPECT_EQ(back->projectPath, odd.projectPath);
    EXPECT_EQ(back->keptAt, odd.keptAt);
    const struct {
        const char* what;
        QStringList lines;
    } damaged[] = {
        {"empty", {}},
        {"cut short", whole.mid(0, whole.size() - 1)},
        {"another program's file", QStringList{"[Settings]", "a=1", "", "1", "x"}},
        {"no time", QStringList(whole).replaceInStrings("2026-03-01T09:30:00Z", "soon")},
        {"a count that is no number", QStringList(whole.mid(0, 3)) << "three" << whole.mid(4)},
    };
    for (const auto& d : damaged) EXPECT_FALSE(RecoveryFile::workFrom(d.lines)) << d.what;
    test::TempAppFolder folder;
    folder.write(kRecovery, "Vessomar unsaved cover\r\n\r\n2026-03-01T09:30:00Z\r\n9\r\nshort\r\n");
    ProgramRun r(folder);
    EXPECT_TRUE(r.fakes.questions.asked.empty());
    EXPECT_FALSE(r.kept());
}

// The trial's runs: the window in a process of its own, over the folder the trial
// names. It says what the start offered, then, when asked to, changes the
// composition and waits to be killed. Started by test_main, not as a test.
int vsm::test::runRecoveryTrialChild(const QString& root) {
    test::FakePlatform fakes;
    Form1 form(fakes.services(), AppFolder{root, {}}, QString());
    if (!form.load()) return 1;
    form.show();
    QCoreApplication::processEvents();
    const Session& s = form.session();
    std::printf("offered %d title [%s] outline %d\n", int(fakes.questions.asked.size()),
                s.titles.coverTitleText.toUtf8().constData(), int(s.outlineOn));
    std::fflush(stdout);
    const QString typed = qEnvironmentVariable("VESSOMAR_TRIAL_TYPE");
    if (typed.isEmpty()) return 0;
    auto* box = form.findChild<QLineEdit*>("Text1");
    box->setFocus();
    QTest::keyClicks(box, typed);
    form.findChild<QCheckBox*>("Check1")->click();
    std::printf("changed\n");
    std::fflush(stdout);
    for (;;) QTest::qWait(100);
}

// The built program, started on a folder where a run left work, is asked to quit
// (SIGTERM, as at a logout) while it offers the work back: nobody answered, so the
// file stays for the next start, unchanged.
TEST(RealProgram, AQuitDuringTheOfferLeavesTheWorkForTheNextStart) {
    test::TempAppFolder dir;
    ASSERT_TRUE(QFile::copy(test::buildFolder() + "/Vessomar", dir.path("/Vessomar")));
    QFile::setPermissions(dir.path("/Vessomar"),
                          QFile::permissions(dir.path("/Vessomar")) | QFile::ExeOwner);
    Composition left;
    left.titles.coverTitleText = QStringLiteral("Left behind");
    const QStringList lines = RecoveryFile::linesOf(
        {ProjectFile::lines(left), QString(), QDateTime::currentDateTimeUtc()});
    ASSERT_TRUE(TextFile::writeLines(dir.path(kRecovery), lines));
    const QByteArray before = dir.read(kRecovery);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", dir.path("/run"));
    env.insert("XDG_DATA_HOME", dir.path("/data-home"));
    env.insert("XDG_CONFIG_HOME", dir.path("/config-home"));
    QDir().mkpath(dir.path("/run"));
    QFile::setPermissions(dir.path("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    program.setProcessEnvironment(env);
    program.start(dir.path("/Vessomar"), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    // The lock is taken just before the question.
    QDeadlineTimer deadline(20000);
    while (!QFile::exists(dir.path("/Files/Recovery.lock")) && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(QFile::exists(dir.path("/Files/Recovery.lock")));
    QThread::msleep(500);
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(dir.read(kRecovery), before);
    EXPECT_FALSE(QFile::exists(dir.path("/Files/Recovery.lock")));
}

namespace {

// One trial: a run that changes the composition and is killed, then a new start.
struct Trial {
    test::TempAppFolder dir;
    QString typed;
    QProcess process;
    QByteArray output;

    void start(bool change) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VESSOMAR_TRIAL_FOLDER", dir.path(""));
        if (change) env.insert("VESSOMAR_TRIAL_TYPE", typed);
        else env.remove("VESSOMAR_TRIAL_TYPE");
        output.clear();
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {});
    }
    bool said(const QByteArray& words, int ms) {
        QDeadlineTimer deadline(ms);
        while (!output.contains(words) && !deadline.hasExpired()) {
            process.waitForReadyRead(50);
            output += process.readAllStandardOutput();
        }
        return output.contains(words);
    }
};

}  // namespace

// Thirty trials, a few at a time: change, wait three seconds, kill -9, start
// again; every start offers the change, all of it.
TEST(RecoveryTrials, EveryStartAfterAKillOffersTheChangeWhole) {
    constexpr int kTrials = 30, kTogether = 6;
    for (int first = 0; first < kTrials; first += kTogether) {
        std::vector<std::unique_ptr<Trial>> trials;
        for (int i = first; i < std::min(kTrials, first + kTogether); ++i) {
            auto trial = std::make_unique<Trial>();
            trial->typed = QStringLiteral("Trial %1 of %2 words").arg(i).arg(QString(i % 7, 'x'));
            trial->start(true);
            trials.push_back(std::move(trial));
        }
        for (auto& t : trials) {
            ASSERT_TRUE(t->said("changed", 60000)) << t->output.constData();
            EXPECT_TRUE(t->output.contains("offered 0 ")) << t->output.constData();
        }
        QThread::sleep(3);
        for (auto& t : trials) {
            ::kill(static_cast<pid_t>(t->process.processId()), SIGKILL);
            ASSERT_TRUE(t->process.waitForFinished(10000));
            EXPECT_EQ(t->process.exitStatus(), QProcess::CrashExit);
            t->start(false);
        }
        for (auto& t : trials) {
            SCOPED_TRACE(t->typed.toStdString());
            const QByteArray expected = "offered 1 title [" + t->typed.toUtf8() + "] outline 1";
            EXPECT_TRUE(t->said(expected, 60000)) << t->output.constData();
            EXPECT_TRUE(t->process.waitForFinished(30000));
        }
    }
}
