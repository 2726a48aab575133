// SPDX-License-Identifier: GPL-3.0-or-later
// The picture chooser's filters and the messages for files that are no pictures,
// and a project file of random bytes, each through the window's own commands.
#include "project/ProjectFile.h"
#include "support/DropWindow.h"

#include <QAction>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vsm;
using Window = test::DropWindow;

namespace {

bool matchesFilter(const FileFilter& filter, const QString& fileName) {
    for (const QString& pattern : filter.pattern.split(';', Qt::SkipEmptyParts)) {
        const QRegularExpression re(
            QRegularExpression::wildcardToRegularExpression(pattern.trimmed()),
            QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch()) return true;
    }
    return false;
}

// The smallest GIF: one white pixel (Qt reads GIF but does not write it).
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

const QByteArray kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>"
    "<rect width='40' height='30' fill='red'/></svg>";

}  // namespace

// "All pictures" comes first and shows every format the loader reads; each such
// file, chosen, goes into the slot. Then JPEG alone, then every file.
TEST(PictureChooser, AllPicturesShowsEveryFormatTheLoaderReads) {
    Window w;
    w.form.selectModel(0);
    const UiText& t = w.form.session().uiText;
    QStringList files;
    for (const char* format : {"jpg", "png", "webp", "tiff", "bmp", "ico"}) {
        const QString name = QString("photo.%1").arg(format);
        const QImage picture = test::solidPicture(40, 30, Qt::red);
        ASSERT_TRUE(picture.save(w.dir.path("/" + name), format))
            << format;
        files << name;
    }
    w.dir.write("/photo.gif", kGif);
    w.dir.write("/drawing.svg", kSvg);
    w.dir.write("/CAMERA.JPEG", w.dir.read("/photo.jpg"));
    files << "photo.gif" << "drawing.svg" << "CAMERA.JPEG";
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        w.fakes.fileDialogs.nextAnswer = QStringList{w.dir.path("/" + name)};
        w.child<QAction>("mnuFileApri")->trigger();
        w.waitForPictures();
        const FileDialogRequest& r = w.fakes.fileDialogs.requests.back();
        ASSERT_EQ(r.filters.size(), 3);
        EXPECT_EQ(r.preselectedFilter, 0);
        EXPECT_EQ(r.filters[0].description, t[157]);
        EXPECT_TRUE(matchesFilter(r.filters[0], name));
        EXPECT_EQ(r.filters[1].description, t[20]);
        EXPECT_EQ(matchesFilter(r.filters[1], name), name.toLower().contains(".jp"));
        EXPECT_EQ(r.filters[2].pattern, "*");
        EXPECT_EQ(w.slot(1).path, w.dir.path("/" + name));
        EXPECT_TRUE(w.fakes.prompts.shown.empty());
    }
    EXPECT_FALSE(matchesFilter(w.fakes.fileDialogs.requests.back().filters[0], "notes.txt"));
}

// A file that is no picture, chosen or dropped, is refused with one message in
// the interface language that names it; the slot keeps its picture.
TEST(PictureChooser, AFileThatIsNoPictureIsNamedInTheUsersLanguage) {
    for (const char* language : {"English.lng", "Deutsch.lng", "Russian.lng"}) {
        SCOPED_TRACE(language);
        Window w;
        w.form.session().settings.languageName = language;
        w.form.ApplyLanguage();
        w.form.selectModel(0);
        const UiText& t = w.form.session().uiText;
        w.dir.write("/notes.txt", "shopping list\n");
        const QString notes = w.dir.path("/notes.txt");
        const QString before = w.slot(1).path;

        w.fakes.fileDialogs.nextAnswer = QStringList{notes};
        w.child<QAction>("mnuFileApri")->trigger();
        w.waitForPictures();
        w.drop({notes}, w.centreOf("Image1"));
        ASSERT_EQ(w.fakes.prompts.shown.size(), 2u);
        for (const auto& shown : w.fakes.prompts.shown) {
            EXPECT_EQ(shown.title, t[158]);
            EXPECT_EQ(shown.text, t[159] + "\n\n" + notes);
            EXPECT_EQ(shown.icon, MessagePrompts::Icon::Exclamation);
        }
        EXPECT_EQ(w.slot(1).path, before);
        if (QString(language) != "English.lng")  // translated, not the English text
            EXPECT_NE(t[159], "This file is not a picture Vessomar can read:");
    }
}

// Random bytes opened as a project: the message quotes at most 80 characters of
// the bad line, with nothing a message box cannot show.
TEST(ProjectOpen, ARandomFileIsQuotedShortAndShowable) {
    Window w;
    QRandomGenerator random(18);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QByteArray bytes(4096, 0);
        for (char& b : bytes) b = char(random.bounded(256));
        if (round % 2) bytes.prepend("\r\n\r\n\r\n");  // blank paths: the number lines fail
        w.dir.write("/random.vsm", bytes);
        w.fakes.prompts.shown.clear();
        w.fakes.fileDialogs.nextAnswer = QStringList{w.dir.path("/random.vsm")};
        w.child<QAction>("mnuApriDS")->trigger();
        w.waitForPictures();
        ASSERT_EQ(w.fakes.prompts.shown.size(), 1u);
        const QString text = w.fakes.prompts.shown[0].text;
        const qsizetype open = text.indexOf('"'), close = text.lastIndexOf('"');
        ASSERT_LT(open, close) << text.toStdString();
        const QString quote = text.mid(open + 1, close - open - 1);
        EXPECT_LE(quote.toUcs4().size(), 80) << text.toStdString();
        for (const uint c : text.toUcs4()) {
            const QChar::Category category = QChar::category(char32_t(c));
            EXPECT_NE(category, QChar::Other_Control) << std::hex << c;
            EXPECT_NE(category, QChar::Other_Surrogate) << std::hex << c;
        }
    }
}

// The quote keeps both ends of a long line and replaces only what cannot show.
TEST(ProjectOpen, TheQuoteOfABadLineKeepsItsEnds) {
    Session s;
    s.modelCount = 22;
    const QString longPath = "/home/user/" + QString(100, 'x') + "/missing.jpg";
    auto outcome = ProjectFile::readLines({longPath}, s, s.modelCount);
    EXPECT_TRUE(outcome.error.contains("/home/user/xxx")) << outcome.error.toStdString();
    const qsizetype open = outcome.error.indexOf('"'), close = outcome.error.lastIndexOf('"');
    const QString quote = outcome.error.mid(open + 1, close - open - 1);
    EXPECT_EQ(quote.size(), 80);
    EXPECT_TRUE(quote.startsWith("/home/user/xxx")) << quote.toStdString();
    EXPECT_TRUE(quote.endsWith(QString(QChar(0x2026)) + QString(28, 'x') + "/missing.jpg"))
        << quote.toStdString();
    const QString unshowable = QString("1\x01\x7f") + QChar(0xFFFF) + "2";
    outcome = ProjectFile::readLines({"", "", "", unshowable}, s, s.modelCount);
    EXPECT_TRUE(outcome.error.endsWith(QString("\"1") + QString(3, QChar(0xFFFD)) + "2\"."))
        << outcome.error.toStdString();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // a surrogate pair, kept
    outcome = ProjectFile::readLines({"", "", "", "x" + emoji}, s, s.modelCount);
    EXPECT_TRUE(outcome.error.contains("\"x" + emoji + "\"")) << outcome.error.toStdString();
}
