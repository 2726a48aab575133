// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/frmStampa.h"
#include "project/CommDlgs.h"
#include "project/ProjectFile.h"
#include "settings/frmOpzioni.h"
#include "support/MainWindow.h"
#include "title/frmTitolo.h"
#include "ui/Form1.h"
#include "ui/frmAbout2.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

// Wraps the test main window with shortcuts to the form's session and project commands. The
// constructor passes its text to start-up as the command line, so a window built with a project
// path opens that project while it starts.
struct Window : test::MainWindow {
    explicit Window(const QString& commandLine = QString()) : MainWindow(Start{commandLine}) {}
    Session& session() { return form.session(); }
    ProjectCommands& commands() { return form.projectCommands(); }
    // Writes a 400 x 300 JPEG of one colour under the test folder's "pics" subfolder and returns
    // its path, which the tests put straight into project lines and slot checks.
    QString picture(const char* name, QColor colour = Qt::green) {
        return MainWindow::picture(QString("pics/") + name, colour, QSize(400, 300), "JPEG");
    }
};

// Encodes each line as UTF-8 and ends every line with CRLF, the last line too. Fifteen lines
// therefore give fifteen line breaks and no trailing blank line, matching what the program itself
// writes.
QByteArray projectBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += l.toUtf8() + "\r\n";
    return out;
}

}  // namespace

// Picture paths are written as they are: a path of three spaces stays three spaces and the empty
// slot 3 gives an empty line. Flags and other whole numbers sit between two spaces.
TEST(ProjectWrite, FifteenLinesWithNumbersBetweenSpaces) {
    Window w;
    Session& s = w.session();
    s.pictureSlots[1].path = "/p/front.jpg";
    s.pictureSlots[2].path = "   ";
    s.outlineOn = true;
    s.titles = {"Cover", "Spine", "Liberation Serif", 8.25f, true, false, true, 0x00FF8040};
    s.coverTitleOn = 1;
    s.spineTitleOn = 0;
    // A German default locale would write 8.25 as "8,25". The expected bytes still show "8.25", so
    // the font size must be written independently of the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // decimal comma
    QString error;
    s.currentModel = 7;
    ASSERT_TRUE(ProjectFile::WriteProject(s, w.dir.path("/a.vsm"), &error));
    // The default locale goes back to C before any expectation runs, so a failing check cannot
    // leave later tests formatting numbers the German way.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(w.dir.read("/a.vsm"),
              QByteArray("/p/front.jpg\r\n   \r\n\r\n 1 \r\nCover\r\nSpine\r\nLiberation Serif\r\n"
                         "8.25\r\n 1 \r\n 0 \r\n 1 \r\n 16744512 \r\n 1 \r\n 0 \r\n 7 \r\n"));
    // For a negative number the minus sign takes the place of the leading space, and only the
    // trailing space remains.
    EXPECT_EQ(ProjectFile::numberItem(-1), "-1 ");
    // The font size line has no padding spaces: a whole size is written as "12" with no decimal
    // part.
    s.titles.fontSize = 12;
    s.currentModel = 0;
    EXPECT_EQ(ProjectFile::lines(s)[7], "12");
}

// Besides the session fields, the test checks what the window shows (the text box, the check box
// and the preview's first stroke), so opening must also refresh the widgets.
TEST(ProjectOpen, RestoresTheCompositionAndChangesModelLast) {
    Window w;
    const QString front = w.picture("front.jpg");
    w.dir.write("/p.vsm", projectBytes({front, "", "  ", " 1 ", "My Film", "Spine Text", "Arial",
                                        "8.25", " 1 ", " 0 ", " 1 ", " 65280 ", " 1 ", " 0 ",
                                        " 4 "}));
    w.commands().OpenProject(w.dir.path("/p.vsm"));
    // OpenProject decodes pictures behind the window, so every check waits for them to land first.
    w.commands().waitForPictures();
    Session& s = w.session();
    EXPECT_TRUE(w.fakes.prompts.shown.empty());
    EXPECT_EQ(s.pictureSlots[1].path, front);
    EXPECT_EQ(s.pictureSlots.master.source().size(), QSize(400, 300));
    // Blank slots take the model's template; a path of spaces is kept as it is.
    EXPECT_TRUE(s.pictureSlots[2].path.endsWith("CD-DVD Back/01 Empty Smile.jpg"));
    EXPECT_EQ(s.pictureSlots[3].path, "  ");
    EXPECT_TRUE(s.outlineOn);
    EXPECT_EQ(s.titles.coverTitleText, "My Film");
    // "8.25" in the file comes back as 8, so the reader keeps only the whole part of the size.
    EXPECT_EQ(s.titles.fontSize, 8.0f);  // read back as a whole number
    EXPECT_TRUE(s.titles.bold && !s.titles.italic && s.titles.underline);
    // 65280 is 0x00FF00, pure green.
    EXPECT_EQ(s.titles.colour, 0x00FF00u);
    EXPECT_EQ(s.spineTitleOn, 0);
    EXPECT_EQ(w.form.currentModel(), 4);
    EXPECT_EQ(w.commands().projectPath(), w.dir.path("/p.vsm"));
    EXPECT_EQ(w.form.findChild<QLineEdit*>("Text1")->text(), "My Film");
    EXPECT_TRUE(w.form.findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_EQ(s.preview.image1.picture.strokes().value(0).text, "My Film");
}

// Model 4 is already selected and the file names model 4 again, yet the preview must still show
// the new title "Fresh": opening refreshes even when the model does not change.
TEST(ProjectOpen, TheSameModelStillRefreshes) {
    Window w;
    w.form.selectModel(4);
    w.dir.write("/p.vsm", projectBytes({"", "", "", " 0 ", "Fresh", "", "Arial", "12", " 0 ",
                                        " 0 ", " 0 ", " 255 ", " 1 ", " 1 ", " 4 "}));
    w.commands().OpenProject(w.dir.path("/p.vsm"));
    w.commands().waitForPictures();
    EXPECT_EQ(w.session().preview.image1.picture.strokes().value(0).text, "Fresh");
}

TEST(ProjectOpen, FailuresKeepWhatCameBeforeAndForgetTheProjectPath) {
    Window w;
    const QString good = w.picture("good.jpg");
    const QStringList complete = {good, "", "", " 1 ", "Title", "", "Arial", "12", " 0 ", " 0 ",
                                  " 0 ", " 255 ", " 1 ", " 1 ", " 9 "};
    w.dir.write("/ok.vsm", projectBytes(complete));
    w.commands().OpenProject(w.dir.path("/ok.vsm"));
    w.commands().waitForPictures();
    ASSERT_EQ(w.commands().projectPath(), w.dir.path("/ok.vsm"));

    // Fewer than 15 lines: stops at the first missing line, keeping what it read.
    w.dir.write("/short.vsm", projectBytes(complete.mid(0, 6).replaceInStrings("Title", "Short")));
    w.commands().OpenProject(w.dir.path("/short.vsm"));
    w.commands().waitForPictures();
    ASSERT_EQ(w.fakes.prompts.shown.size(), 1u);
    EXPECT_EQ(w.fakes.prompts.shown[0].title, w.session().uiText[105]);
    EXPECT_TRUE(w.fakes.prompts.shown[0].text.contains("line 6"));
    EXPECT_EQ(w.session().titles.coverTitleText, "Short");
    EXPECT_EQ(w.form.findChild<QLineEdit*>("Text1")->text(), "Short");
    EXPECT_TRUE(w.commands().projectPath().isEmpty());
    // The model line is never reached, so the window keeps model 9 from the project opened before.
    EXPECT_EQ(w.form.currentModel(), 9);

    // A missing picture stops the restore at its slot.
    QStringList missing = complete;
    // Slot 1 names a file that does not exist. The cover title at index 4 comes after it, so "Not
    // restored" must never reach the session, which still holds "Short" from the previous attempt.
    missing[1] = w.dir.path("/pics/gone.jpg");
    missing[4] = "Not restored";
    w.dir.write("/missing.vsm", projectBytes(missing));
    w.commands().OpenProject(w.dir.path("/missing.vsm"));
    w.commands().waitForPictures();
    EXPECT_EQ(w.fakes.prompts.shown.size(), 2u);
    EXPECT_EQ(w.session().pictureSlots[1].path, good);
    EXPECT_EQ(w.session().titles.coverTitleText, "Short");
    EXPECT_TRUE(w.commands().projectPath().isEmpty());

    // A model outside the list, and a line that is no number.
    for (auto [line, text] : {std::pair{14, " 40 "}, {14, " -2 "}, {3, "yes"}}) {
        QStringList bad = complete;
        bad[line] = text;
        w.dir.write("/bad.vsm", projectBytes(bad));
        w.commands().OpenProject(w.dir.path("/bad.vsm"));
        w.commands().waitForPictures();
        EXPECT_TRUE(w.commands().projectPath().isEmpty()) << text;
    }
    EXPECT_EQ(w.fakes.prompts.shown.size(), 5u);
    EXPECT_EQ(w.form.currentModel(), 9);

    // No file there: nothing happens and nothing is shown.
    w.commands().OpenProject(w.dir.path("/nothing.vsm"));
    w.commands().waitForPictures();
    EXPECT_EQ(w.fakes.prompts.shown.size(), 5u);
}

// The cover title at index 4 is read before the font size "large" at index 7 fails, so the session
// holds a half-read composition. Its project path is cleared, so Save must ask for a new name
// rather than write over either file.
TEST(ProjectOpen, SaveAfterAFailedOpenAsksForANameAndTouchesNeitherFile) {
    Window w;
    const QStringList complete = {w.picture("good.jpg"), "", "", " 1 ", "Earlier", "", "Arial",
                                  "12", " 0 ", " 0 ", " 0 ", " 255 ", " 1 ", " 1 ", " 9 "};
    w.dir.write("/earlier.vsm", projectBytes(complete));
    w.commands().OpenProject(w.dir.path("/earlier.vsm"));
    w.commands().waitForPictures();
    QStringList broken = complete;
    broken[4] = "Half read";
    broken[7] = "large";
    w.dir.write("/broken.vsm", projectBytes(broken));
    w.commands().OpenProject(w.dir.path("/broken.vsm"));
    w.commands().waitForPictures();
    ASSERT_EQ(w.fakes.prompts.shown.size(), 1u);
    ASSERT_EQ(w.session().titles.coverTitleText, "Half read");

    const QByteArray earlier = w.dir.read("/earlier.vsm");
    const QByteArray brokenBytes = w.dir.read("/broken.vsm");
    w.commands().saveCommand();  // the user cancels the name dialog
    ASSERT_EQ(w.fakes.fileDialogs.kinds.size(), 1u);
    EXPECT_EQ(w.fakes.fileDialogs.kinds.back(), "save");
    EXPECT_EQ(w.dir.read("/earlier.vsm"), earlier);
    EXPECT_EQ(w.dir.read("/broken.vsm"), brokenBytes);
}

// No model is written as the line "-1 ", as numberItem(-1) shows. Opening that file in a window
// set to model 4 gives no model and no error, and keeps the project path.
TEST(ProjectOpen, AProjectSavedWithNoModelOpensWithNone) {
    Window w;
    w.form.selectModel(-1);
    w.session().titles.coverTitleText = "No model yet";
    QDir().mkpath(w.dir.path("/out"));
    w.fakes.fileDialogs.nextAnswer = {w.dir.path("/out/none.vsm")};
    w.commands().saveAsCommand();
    ASSERT_TRUE(w.dir.read("/out/none.vsm").endsWith("\r\n-1 \r\n"));

    Window other;
    other.form.selectModel(4);
    other.commands().OpenProject(w.dir.path("/out/none.vsm"));
    other.commands().waitForPictures();
    EXPECT_TRUE(other.fakes.prompts.shown.empty());
    EXPECT_EQ(other.form.currentModel(), -1);
    EXPECT_EQ(other.session().titles.coverTitleText, "No model yet");
    EXPECT_EQ(other.commands().projectPath(), w.dir.path("/out/none.vsm"));
}

TEST(ProjectOpen, AWindows1252PathLine) {
    Window w;
    const QString path = w.picture("caffè.jpg");
    QByteArray bytes = projectBytes({"", "", "", " 0 ", "", "", "Arial", "12", " 0 ", " 0 ",
                                     " 0 ", " 255 ", " 1 ", " 1 ", " 0 "});
    // The path is encoded as Latin-1, so "è" is one byte that is not valid UTF-8. The expected
    // slot path shows the reader still recovers it.
    bytes.prepend(path.toLatin1() + "\r\n");
    // The index just past the first CRLF is where the original empty first line starts. Removing
    // its two bytes leaves exactly fifteen lines, the first being the non-UTF-8 path.
    bytes.remove(bytes.indexOf("\r\n") + 2, 2);  // the first path line replaces line 1
    w.dir.write("/win.vsm", bytes);
    w.commands().OpenProject(w.dir.path("/win.vsm"));
    w.commands().waitForPictures();
    EXPECT_TRUE(w.fakes.prompts.shown.empty());
    EXPECT_EQ(w.session().pictureSlots[1].path, path);
}

TEST(ProjectSave, SaveAsAsksBeforeReplacingAndSaveReusesThePath) {
    Window w;
    // Sounds are switched on so that the click from a cancelled save can be counted.
    w.session().settings.soundsOn = true;
    // Save without a project path acts as Save as; cancelling writes nothing but
    // still plays the click.
    w.commands().saveCommand();
    // No answer is queued for the fake dialog, so this save dialog is cancelled.
    ASSERT_EQ(w.fakes.fileDialogs.kinds.back(), "save");
    const FileDialogRequest& r = w.fakes.fileDialogs.requests.back();
    EXPECT_EQ(r.proposedName, stripAmpersands(w.session().uiText[102]) + ".vsm");
    EXPECT_EQ(r.initialFolder, w.dir.path(""));
    EXPECT_EQ(r.filters.value(0).description, "File .vsm (Vessomar)");
    EXPECT_EQ(r.defaultExtension, "vsm");
    EXPECT_TRUE(w.commands().projectPath().isEmpty());
    EXPECT_EQ(w.fakes.sounds.played.size(), 1);

    QDir().mkpath(w.dir.path("/out"));
    w.fakes.fileDialogs.nextAnswer = {w.dir.path("/out/mine.vsm")};
    w.commands().saveAsCommand();
    // A default composition still writes exactly 15 lines, with no modes, back text or framing.
    EXPECT_EQ(w.dir.read("/out/mine.vsm").count("\r\n"), 15);
    EXPECT_EQ(w.commands().projectPath(), w.dir.path("/out/mine.vsm"));
    EXPECT_EQ(w.commands().saveFolder(), w.dir.path("/out"));
    EXPECT_TRUE(w.fakes.questions.asked.empty());

    // Replacing asks first; No writes nothing and changes nothing.
    w.dir.write("/out/other.vsm", "keep");
    // Answering No to the replace question must leave both the old file and the current project
    // path untouched.
    w.fakes.questions.answerYes = false;
    w.fakes.fileDialogs.nextAnswer = {w.dir.path("/out/other.vsm")};
    w.commands().saveAsCommand();
    ASSERT_EQ(w.fakes.questions.asked.size(), 1u);
    EXPECT_EQ(w.fakes.questions.asked[0].first, w.session().uiText[18]);
    EXPECT_EQ(w.fakes.questions.asked[0].second,
              w.session().uiText[103] + "\n\n" + w.session().uiText[104]);
    EXPECT_EQ(w.dir.read("/out/other.vsm"), QByteArray("keep"));
    EXPECT_EQ(w.commands().projectPath(), w.dir.path("/out/mine.vsm"));

    // Save writes to the current project without a dialog; the next Save as
    // proposes it.
    w.session().titles.coverTitleText = "Second";
    // The dialog count is taken first so the check can prove Save wrote to mine.vsm without
    // showing any dialog.
    const size_t dialogs = w.fakes.fileDialogs.requests.size();
    w.commands().saveCommand();
    EXPECT_EQ(w.fakes.fileDialogs.requests.size(), dialogs);
    EXPECT_TRUE(w.dir.read("/out/mine.vsm").contains("\r\nSecond\r\n"));
    w.commands().saveAsCommand();
    EXPECT_EQ(w.fakes.fileDialogs.requests.back().proposedName, w.dir.path("/out/mine.vsm"));
    EXPECT_EQ(w.fakes.fileDialogs.requests.back().initialFolder, w.dir.path("/out"));
}

TEST(ProjectOpen, OpenCommandRemembersTheFolderAndCommandLineOpensAtStart) {
    Window first;
    const QString front = first.picture("front.jpg");
    first.dir.write("/projects/p.vsm",
                    projectBytes({front, "", "", " 0 ", "From disk", "", "Arial", "12", " 0 ",
                                  " 0 ", " 0 ", " 255 ", " 1 ", " 1 ", " 15 "}));
    first.fakes.fileDialogs.nextAnswer = {first.dir.path("/projects/p.vsm")};
    first.commands().openCommand();
    first.commands().waitForPictures();
    EXPECT_EQ(first.session().settings.lastProjectFolder, first.dir.path("/projects"));
    // The opened project's folder is stored in the settings file at once, not only in memory.
    EXPECT_TRUE(first.dir.read("/Files/Vessomar.ini").contains(first.dir.path("/projects").toUtf8()));
    EXPECT_EQ(first.form.currentModel(), 15);
    EXPECT_EQ(first.fakes.fileDialogs.requests.back().title, "Open project");

    // Named on the command line, a project opens at the end of start-up, after
    // the saved model was selected.
    Window fromCommandLine(first.dir.path("/projects/p.vsm"));
    EXPECT_EQ(fromCommandLine.session().titles.coverTitleText, "From disk");
    EXPECT_EQ(fromCommandLine.form.currentModel(), 15);
    EXPECT_EQ(fromCommandLine.session().pictureSlots[1].path, front);
    Window nothing("/no/such/project.vsm");
    EXPECT_TRUE(nothing.fakes.prompts.shown.empty());
}

// Captions become titles without their access-key marks; "&&" is a literal "&".
TEST(DialogTitles, CaptionsLoseTheirAccessKeyMarks) {
    Window w;
    UiText& t = w.session().uiText;
    // Caption numbers whose text each checked title or question comes from. Each is set to
    // "&Caption && N", which should display as "Caption & N".
    const int captions[] = {15, 18, 19, 27, 38, 45, 50, 52, 101, 105};
    for (int i : captions) t.set(i, QString("&Caption && %1").arg(i));
    const auto expected = [](int i) { return QString("Caption & %1").arg(i); };
    const auto lastTitle = [&] { return w.fakes.fileDialogs.requests.back().title; };

    // No answer is queued here, so these dialogs only record their titles. open, ChoosePicture,
    // ChooseLanguage and saveAs take captions 101, 19, 45 and 52.
    w.commands().openCommand();
    w.commands().waitForPictures();
    EXPECT_EQ(lastTitle(), expected(101));
    w.commands().ChoosePicture(2);
    w.commands().waitForPictures();
    EXPECT_EQ(lastTitle(), expected(19));
    w.form.ChooseLanguage();
    EXPECT_EQ(lastTitle(), expected(45));
    w.dir.write("/taken.vsm", "old");
    w.fakes.questions.answerYes = false;
    w.fakes.fileDialogs.nextAnswer = {w.dir.path("/taken.vsm")};
    w.commands().saveAsCommand();
    EXPECT_EQ(lastTitle(), expected(52));
    ASSERT_FALSE(w.fakes.questions.asked.empty());
    EXPECT_EQ(w.fakes.questions.asked.back().first, expected(18));
    w.dir.write("/broken.vsm", "not a project\r\n");
    w.commands().OpenProject(w.dir.path("/broken.vsm"));
    w.commands().waitForPictures();
    ASSERT_FALSE(w.fakes.prompts.shown.empty());
    EXPECT_EQ(w.fakes.prompts.shown.back().title, expected(105));

    // The four dialogs are built directly with empty callbacks, only to read their window titles.
    const Platform p = w.fakes.services();
    PrintDialogState printState;
    EXPECT_EQ(frmStampa(p, w.session(), printState, [] {}).windowTitle(), expected(38));
    EXPECT_EQ(frmOpzioni(
                  p, w.session(), 0, [] {}, [] {})
                  .windowTitle(),
              expected(50));
    EXPECT_EQ(frmTitolo(p, w.session(), w.session(), [] {}).windowTitle(), expected(15));
    EXPECT_EQ(frmAbout2(p, w.session(), "https://example.org", &w.form).windowTitle(),
              expected(27));
}

// A folder name with a line break would shift the settings file's lines, so that
// the next start read the sound switch as the window state: it is not kept.
TEST(RememberedFolders, ANameWithALineBreakKeepsThePreviousFolder) {
    // Each name puts a line break in a different place: LF inside, CR inside, and CRLF at the end.
    for (const char* odd : {"/Pic\ntures", "/Pic\rtures", "/Pictures\r\n"}) {
        Window w;
        const QString earlier = w.picture("first.jpg");
        w.fakes.fileDialogs.nextAnswer = {earlier};
        w.commands().ChoosePicture(1);
        w.commands().waitForPictures();
        ASSERT_EQ(w.session().settings.lastPictureFolder, w.dir.path("/pics")) << odd;
        // Sounds off gives the next line in the settings file a known value. If a folder's line
        // break shifted the lines, reading the file back would show it as a changed switch or
        // window state.
        w.session().settings.soundsOn = false;

        QDir().mkpath(w.dir.path(odd));
        const QString later = w.dir.path(QString(odd) + "/second.jpg");
        QFile::copy(earlier, later);
        w.fakes.fileDialogs.nextAnswer = {later};
        w.commands().ChoosePicture(2);
        w.commands().waitForPictures();
        EXPECT_EQ(w.session().pictureSlots[2].path, later);  // the picture itself is taken
        EXPECT_EQ(w.session().settings.lastPictureFolder, w.dir.path("/pics"));
        const QByteArray file = w.dir.read("/Files/Vessomar.ini");
        // Six CRLF pairs and six LF characters in all: every LF belongs to a CRLF, so no stray
        // break from the odd folder name reached the file.
        EXPECT_EQ(file.count("\r\n"), 6);
        EXPECT_EQ(file.count('\n'), 6);
        Settings back;
        back.read(w.dir.path("/Files/Vessomar.ini"));
        EXPECT_EQ(back.lastPictureFolder, w.dir.path("/pics"));
        EXPECT_FALSE(back.soundsOn);
        EXPECT_EQ(back.savedWindowState, 0);
    }
}
