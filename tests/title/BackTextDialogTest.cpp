// SPDX-License-Identifier: GPL-3.0-or-later
// Tools > Back text: the editor and the style controls edit the composition as the
// user works, Cancel puts it back, and Import reads CUE sheets and music files.
#include "common/TextFile.h"
#include "support/FakePlatform.h"
#include "support/MainWindow.h"
#include "support/MusicMaker.h"
#include "support/SessionFixture.h"
#include "title/BackTextDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace vsm;
using test::MusicMaker;

namespace {

// Gives each test a fresh session and fakes, then opens a dialog on them. refreshes counts the
// calls of the callback the dialog gets, so a test can tell when the preview was asked to redraw.
struct Dialog {
    test::SessionFixture f;
    test::FakePlatform fakes;
    int refreshes = 0;
    std::unique_ptr<BackTextDialog> dialog;

    // The English language file gives the dialog its texts, which later tests compare with. The
    // starting back text and titles are what the tests expect to see kept or put back. The spine
    // title starts off so that an album import can be seen to turn it on.
    Dialog() {
        f.session.uiText.readLanguageFile(f.dir.path("/Files/Lang/English.lng"));
        f.session.backText.text = "1. Intro 1:00";
        f.session.titles.coverTitleText = "Old cover";
        f.session.titles.spineTitleText = "Old spine";
        f.session.spineTitleOn = 0;
        open();
    }
    // Replaces any dialog opened before, so a test can change the session and call open again to
    // see the controls start from the new values.
    void open() {
        dialog = std::make_unique<BackTextDialog>(fakes.services(), f.session, f.session,
                                                  [this] { ++refreshes; });
        dialog->show();
    }
    template <typename T>
    T* child(const char* name) {
        // On a missing name the EXPECT records a failure naming it, and null is still returned.
        T* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPlainTextEdit* editor() { return child<QPlainTextEdit>("backTextEditor"); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    const BackText& backText() const { return f.session.backText; }
};

QByteArray cp1252(const QString& text) {
    // A size that differs from the text's means some character did not become one byte, so it lies
    // outside Windows-1252 and the sheet would not be written as a Windows program writes it.
    const QByteArray bytes = TextFile::encode(text);
    EXPECT_EQ(bytes.size(), text.size()) << "not all in Windows-1252";
    return bytes;
}

// A sheet as a Windows program writes it: Windows-1252, CRLF, accented titles,
// one performer for the album.
const QString kSheet = QString::fromUtf8(
    "PERFORMER \"Hélène Ségara\"\r\n"
    "TITLE \"Café crème à Noël\"\r\n"
    "FILE \"album.wav\" WAVE\r\n"
    "  TRACK 01 AUDIO\r\n"
    "    TITLE \"Déjà vu\"\r\n"
    "    INDEX 01 00:00:00\r\n"
    "  TRACK 02 AUDIO\r\n"
    "    TITLE \"Über die Brücke\"\r\n"
    "    INDEX 01 00:03:00\r\n"
    "  TRACK 03 AUDIO\r\n"
    "    TITLE \"Garçon\"\r\n"
    "    INDEX 01 00:07:00\r\n");

}  // namespace

TEST(BackTextDialog, TypingEditsTheBackTextAndRefreshesOkKeepsIt) {
    Dialog d;
    EXPECT_EQ(d.editor()->toPlainText(), "1. Intro 1:00");
    EXPECT_EQ(d.refreshes, 0);
    // The cursor goes to the end first so the new line follows the old one. Return plus the 13
    // characters of "2. Outro 2:30" make 14 keystrokes, hence 14 refreshes; pressing OK adds none.
    d.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(d.editor(), Qt::Key_Return);
    QTest::keyClicks(d.editor(), "2. Outro 2:30");
    EXPECT_EQ(d.backText().text, "1. Intro 1:00\n2. Outro 2:30");
    EXPECT_EQ(d.refreshes, 14);  // one a keystroke
    d.click("okButton");
    EXPECT_EQ(d.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(d.backText().text, "1. Intro 1:00\n2. Outro 2:30");
    EXPECT_EQ(d.refreshes, 14);
}

TEST(BackTextDialog, PasteReplacesTheSelectionAsInAnyEditor) {
    Dialog d;
    // The clipboard holds a CRLF line, an LF line and Greek letters; the back text gets LF only,
    // keeps the trailing newline and loses the selected old text.
    QApplication::clipboard()->setText("1. Über 3:45\r\n2. Ζωή 4:01\n");
    d.editor()->selectAll();
    d.editor()->paste();
    EXPECT_EQ(d.backText().text, QString::fromUtf8("1. Über 3:45\n2. Ζωή 4:01\n"));
}

TEST(BackTextDialog, CancelAndClosingPutBackWhatTheDialogStartedWith) {
    for (const char* how : {"cancel button", "escape key"}) {
        SCOPED_TRACE(how);
        Dialog d;
        // A copy taken before any edit; the rejected dialog must return the session to exactly
        // this.
        const Composition before = d.f.session;
        QTest::keyClicks(d.editor(), "New ");
        d.child<QCheckBox>("backTextBold")->setChecked(true);
        // Makes sure the edits reached the back text, so the equality after the rejection shows
        // something was put back.
        ASSERT_NE(d.backText(), before.backText);
        const int refreshesBefore = d.refreshes;
        if (std::string(how) == "cancel button")
            d.click("cancelButton");
        else
            QTest::keyClick(d.dialog.get(), Qt::Key_Escape);
        EXPECT_EQ(d.dialog->result(), QDialog::Rejected);
        // Compared as a Composition, so only the composition's fields count.
        EXPECT_TRUE(static_cast<const Composition&>(d.f.session) == before);
        EXPECT_EQ(d.refreshes, refreshesBefore + 1);  // the preview shows it again
    }
}

// Each case opens a fresh dialog, changes one control and checks its own field; related fields are
// checked in the case too, as bold without italic. The shrink case passes when the option ends
// off, since a click flips an option that starts on.
TEST(BackTextDialog, EachStyleControlReachesTheBackText) {
    const struct {
        const char* what;
        std::function<void(Dialog&)> change;
        std::function<bool(const BackText&)> holds;
    } cases[] = {
        {"font", [](Dialog& d) { d.child<QFontComboBox>("backTextFont")->setCurrentFont(QFont("Liberation Serif")); },
         [](const BackText& b) { return b.fontName == "Liberation Serif"; }},
        {"size", [](Dialog& d) { d.child<QDoubleSpinBox>("backTextSize")->setValue(7.5); },
         [](const BackText& b) { return b.pointSize == 7.5; }},
        {"bold", [](Dialog& d) { d.child<QCheckBox>("backTextBold")->click(); },
         [](const BackText& b) { return b.bold && !b.italic; }},
        {"italic", [](Dialog& d) { d.child<QCheckBox>("backTextItalic")->click(); },
         [](const BackText& b) { return b.italic && !b.bold; }},
        {"alignment", [](Dialog& d) { d.child<QComboBox>("backTextAlignment")->setCurrentIndex(2); },
         [](const BackText& b) { return b.alignment == TextAlignment::Right; }},
        {"columns", [](Dialog& d) { d.child<QComboBox>("backTextColumns")->setCurrentIndex(3); },
         [](const BackText& b) { return b.columns == 3; }},
        {"automatic columns", [](Dialog& d) {
             // Index 2 first makes the move to index 0 a real change, because setting the index
             // that is already current emits no change signal. The index is the column count, 0
             // being automatic, as the columns case and the start-up test show.
             d.child<QComboBox>("backTextColumns")->setCurrentIndex(2);
             d.child<QComboBox>("backTextColumns")->setCurrentIndex(0);
         },
         [](const BackText& b) { return b.columns == 0; }},
        {"shrink to fit", [](Dialog& d) { d.child<QCheckBox>("backTextShrink")->click(); },
         [](const BackText& b) { return !b.shrinkToFit; }},
        {"total time", [](Dialog& d) { d.child<QCheckBox>("backTextTotalTime")->click(); },
         [](const BackText& b) { return b.totalTime; }},
        {"colour", [](Dialog& d) {
             // The fake colour dialog answers red 0x12, green 0x34, blue 0x56; the stored value
             // 0x563412 has red in its low byte and blue in its high one.
             d.fakes.colourDialogs.answer = QColor(0x12, 0x34, 0x56);
             d.click("backTextColour");
         },
         [](const BackText& b) { return b.colour == StoredColour(0x563412); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d;
        const BackText before = d.backText();
        c.change(d);
        EXPECT_TRUE(c.holds(d.backText()));
        // At least one refresh is required, not exactly one.
        EXPECT_GE(d.refreshes, 1);
        BackText rest = d.backText();  // nothing else moved
        // The style fields are set back to their earlier values, so the comparison checks only the
        // rest, such as the text.
        rest.fontName = before.fontName, rest.pointSize = before.pointSize, rest.bold = before.bold;
        rest.italic = before.italic, rest.alignment = before.alignment, rest.columns = before.columns;
        rest.shrinkToFit = before.shrinkToFit, rest.totalTime = before.totalTime, rest.colour = before.colour;
        EXPECT_EQ(rest, before);
    }
}

TEST(BackTextDialog, TheControlsStartFromTheBackTextAndAFontNotInstalledStays) {
    Dialog d;
    BackText b;
    b.text = "x";
    b.fontName = "No Such Face 123";
    b.pointSize = 12.5, b.bold = true, b.alignment = TextAlignment::Centre, b.columns = 2;
    b.shrinkToFit = false, b.totalTime = true, b.colour = 0x0000FF;
    d.f.session.backText = b;
    // Opened again after the session changed, so the controls read this back text; Centre shows as
    // index 1 and 2 columns as index 2.
    d.open();
    EXPECT_DOUBLE_EQ(d.child<QDoubleSpinBox>("backTextSize")->value(), 12.5);
    EXPECT_EQ(d.child<QComboBox>("backTextAlignment")->currentIndex(), 1);
    EXPECT_EQ(d.child<QComboBox>("backTextColumns")->currentIndex(), 2);
    // The cursor starts at the beginning, so "y" lands before "x". The whole BackText must then
    // equal b apart from the text, so the font box kept a face that is not installed.
    QTest::keyClicks(d.editor(), "y");
    BackText expected = b;
    expected.text = "yx";
    EXPECT_EQ(d.backText(), expected);
}

// The sheet's last track ends where its audio file does; its album sets the
// titles when the option is on, and only then.
TEST(BackTextDialog, ImportOfAWindowsCueSheetFillsTheEditorAndTheTitles) {
    // Skipped where MusicMaker cannot make audio, since the last track's length comes from
    // album.wav.
    if (!MusicMaker::available()) GTEST_SKIP() << MusicMaker::missing();
    QTemporaryDir dir;
    ASSERT_TRUE(test::writeFile(dir.filePath("album.cue"), cp1252(kSheet)));
    // A 12 second file: with indexes at 0, 3 and 7 seconds the tracks last 3, 4 and 12 − 7 = 5
    // seconds, the times in lines.
    ASSERT_TRUE(MusicMaker::make(dir.filePath("album.wav"), 12));
    const QString lines = QString::fromUtf8("1. Déjà vu 0:03\n2. Über die Brücke 0:04\n3. Garçon 0:05");
    for (bool titlesFromAlbum : {true, false}) {
        SCOPED_TRACE(titlesFromAlbum);
        Dialog d;
        // Both values are set explicitly, so the test does not rest on the box's starting state.
        d.child<QCheckBox>("titlesFromAlbum")->setChecked(titlesFromAlbum);
        d.fakes.fileDialogs.nextAnswer = {dir.filePath("album.cue")};
        d.click("importButton");
        // Exactly one file dialog, of the kind that picks several files; its first filter takes
        // sheets and music files together.
        ASSERT_EQ(d.fakes.fileDialogs.kinds, std::vector<QString>{"openMany"});
        const FileDialogRequest& asked = d.fakes.fileDialogs.requests.at(0);
        EXPECT_TRUE(asked.filters.value(0).pattern.contains("*.cue"));
        EXPECT_TRUE(asked.filters.value(0).pattern.contains("*.flac"));
        EXPECT_EQ(d.editor()->toPlainText(), lines);
        EXPECT_EQ(d.backText().text, lines);
        // No prompt, since every file was read.
        EXPECT_TRUE(d.fakes.prompts.shown.empty());
        const TitleSettings& t = d.f.session.titles;
        // With the option on, the cover gets the album title and the spine joins performer and
        // album with an en dash; with it off, the old titles stay.
        EXPECT_EQ(t.coverTitleText, titlesFromAlbum ? QString::fromUtf8("Café crème à Noël") : "Old cover");
        EXPECT_EQ(t.spineTitleText, titlesFromAlbum
                                        ? QString::fromUtf8("Hélène Ségara – Café crème à Noël")
                                        : "Old spine");
        EXPECT_EQ(d.f.session.spineTitleOn, titlesFromAlbum ? 1 : 0);
        // One undo brings back the text from before, so the import replaced the editor's text as a
        // single edit.
        d.editor()->undo();  // the import is one step
        EXPECT_EQ(d.backText().text, "1. Intro 1:00");
    }
}

TEST(BackTextDialog, ImportFolderTakesTheSheetInItAndCancelUndoesTheTitles) {
    if (!MusicMaker::available()) GTEST_SKIP() << MusicMaker::missing();
    QTemporaryDir dir;
    ASSERT_TRUE(test::writeFile(dir.filePath("album.cue"), cp1252(kSheet)));
    ASSERT_TRUE(MusicMaker::make(dir.filePath("album.wav"), 12));
    Dialog d;
    const Composition before = d.f.session;
    // The fake answers with the folder itself; the dialog finds album.cue in it.
    d.fakes.fileDialogs.nextAnswer = {dir.path()};
    d.click("importFolderButton");
    ASSERT_EQ(d.fakes.fileDialogs.kinds, std::vector<QString>{"folder"});
    EXPECT_TRUE(d.backText().text.startsWith(QString::fromUtf8("1. Déjà vu 0:03\n")));
    EXPECT_EQ(d.f.session.titles.coverTitleText, QString::fromUtf8("Café crème à Noël"));
    // Cancel must undo the titles as well as the text.
    d.click("cancelButton");
    EXPECT_TRUE(static_cast<const Composition&>(d.f.session) == before);
}

// A sheet without a performer names no artist: the spine takes the album alone.
TEST(BackTextDialog, AnAlbumWithoutAnArtistGivesTheSpineTheAlbumAlone) {
    // No MusicMaker check is needed here: no audio is made.
    QTemporaryDir dir;
    QString sheet = kSheet;
    // Without the PERFORMER line the album has no artist.
    sheet.remove(QString::fromUtf8("PERFORMER \"Hélène Ségara\"\r\n"));
    ASSERT_TRUE(test::writeFile(dir.filePath("album.cue"), cp1252(sheet)));
    Dialog d;
    d.fakes.fileDialogs.nextAnswer = {dir.filePath("album.cue")};
    d.click("importButton");  // the audio file is missing: that is named too
    EXPECT_EQ(d.f.session.titles.coverTitleText, QString::fromUtf8("Café crème à Noël"));
    // The spine gets no artist and no dash, just the album.
    EXPECT_EQ(d.f.session.titles.spineTitleText, QString::fromUtf8("Café crème à Noël"));
}

// What cannot be read is named in a message; what can is imported. An import
// that reads nothing leaves the text as it was.
TEST(BackTextDialog, FilesThatCannotBeReadAreNamedThroughThePrompts) {
    if (!MusicMaker::available()) GTEST_SKIP() << MusicMaker::missing();
    QTemporaryDir dir;
    // Two seconds with title and track tags, which import as "1. Good 0:02".
    ASSERT_TRUE(MusicMaker::make(dir.filePath("01 good.flac"), 2, {{"title", "Good"}, {"track", "1"}}));
    // A FLAC stream marker followed by filler: it looks like FLAC but the test expects it to be
    // unreadable.
    ASSERT_TRUE(test::writeFile(dir.filePath("broken.flac"), QByteArray("fLaC") + QByteArray(300, '\x7f')));
    const struct {
        const char* what;
        QStringList chosen;
        QString text;
        QStringList named;
    } cases[] = {
        {"a damaged file beside a good one", {dir.filePath("01 good.flac"), dir.filePath("broken.flac")},
         "1. Good 0:02", {"broken.flac"}},
        {"only a damaged file", {dir.filePath("broken.flac")}, "1. Intro 1:00", {"broken.flac"}},
        {"a sheet whose audio is missing", {dir.filePath("lonely.cue")},
         QString::fromUtf8("1. Déjà vu 0:03\n2. Über die Brücke 0:04\n3. Garçon"), {"album.wav"}},
    };
    // Written before the loop with no album.wav beside it, so its last track has no end and gets
    // no time, while the first two take theirs from the index gaps.
    ASSERT_TRUE(test::writeFile(dir.filePath("lonely.cue"), cp1252(kSheet)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d;
        d.fakes.fileDialogs.nextAnswer = c.chosen;
        d.click("importButton");
        EXPECT_EQ(d.backText().text, c.text);
        // One prompt for each import, naming every file that failed.
        ASSERT_EQ(d.fakes.prompts.shown.size(), 1u);
        const test::FakePrompts::Shown& shown = d.fakes.prompts.shown[0];
        EXPECT_EQ(shown.title, "Back text");
        EXPECT_TRUE(shown.text.startsWith("These files could not be read")) << shown.text.toStdString();
        for (const QString& name : c.named) EXPECT_TRUE(shown.text.contains(name)) << shown.text.toStdString();
        EXPECT_EQ(shown.icon, MessagePrompts::Icon::Exclamation);
        if (c.chosen.size() == 2)  // files without an album leave the titles
            EXPECT_EQ(d.f.session.titles.coverTitleText, "Old cover");
    }
}

TEST(BackTextDialog, ACancelledFileDialogChangesNothing) {
    Dialog d;
    // No answer is set on the fakes, so both dialogs come back empty as if cancelled.
    d.click("importButton");
    d.click("importFolderButton");
    EXPECT_EQ(d.fakes.fileDialogs.kinds, (std::vector<QString>{"openMany", "folder"}));
    EXPECT_EQ(d.backText().text, "1. Intro 1:00");
    EXPECT_EQ(d.refreshes, 0);
    EXPECT_TRUE(d.fakes.prompts.shown.empty());
}

// Tools > Back text on the real window: the dialog opens with the window's caption
// texts, and what is typed shows in the window's composition at once.
TEST(BackTextDialog, TheToolsMenuEntryOpensIt) {
    test::MainWindow w;
    const UiText& t = w.form.session().uiText;
    auto* entry = w.child<QAction>("mnuBackText");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), t[TextId::BackTextCommand]);
    QString title, typedText;
    // The trigger opens the dialog modally; this zero timer fires inside its event loop, types
    // into it and accepts it so that the trigger returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<BackTextDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        title = dialog->windowTitle();
        QTest::keyClicks(dialog->findChild<QPlainTextEdit*>("backTextEditor"), "1. Song 3:45");
        // Read while the dialog is still open: the composition already holds the typed text.
        typedText = w.form.session().backText.text;
        dialog->accept();
    });
    entry->trigger();
    // The title goes through dialogTitle, not the raw language text.
    EXPECT_EQ(title, dialogTitle(t[TextId::BackTextTitle]));
    EXPECT_EQ(typedText, "1. Song 3:45");
    EXPECT_EQ(w.form.session().backText.text, "1. Song 3:45");
}
