// SPDX-License-Identifier: GPL-3.0-or-later
// The back text on paper, through vessomar-render: read back from the PDF with
// pdftotext, and its ink measured on the page rasterised by pdftoppm.
#include "common/TextFile.h"
#include "model/Composition.h"
#include "model/CoverCatalogue.h"
#include "model/Zones.h"
#include "print/BatchRender.h"
#include "project/ProjectFile.h"
#include "support/MusicMaker.h"
#include "support/PageMeasure.h"
#include "support/Pictures.h"
#include "support/TempAppFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

using namespace vsm;
using test::MusicMaker;

namespace {

constexpr double kDpi = 600;
constexpr double kPx = kDpi / 25.4;
constexpr double kPointMm = 25.4 / 72;

// A word as pdftotext -bbox places it, in millimetres from the page's corner.
struct Word {
    QRectF mm;
    QString text;
};

QString run(const QString& program, const QStringList& args, int* exit = nullptr) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    if (exit) *exit = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page's text; with layout, each printed line on a line of its own.
QString textOf(const QString& pdf, bool layout = false) {
    QStringList args = {"-enc", "UTF-8", pdf, "-"};
    if (layout) args.prepend("-layout");
    return run("pdftotext", args);
}

std::vector<Word> wordsOf(const QString& pdf) {
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<Word> words;
    const QString html = run("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        words.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) * kPointMm,
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) * kPointMm),
                         text});
    }
    return words;
}

bool isDuration(const QString& word) {
    static const QRegularExpression duration(R"(^\(?\d+:\d\d(:\d\d)?\)?$)");
    return duration.match(word).hasMatch();
}

// Whether each text appears in the page's text after the one before it.
bool inOrder(const QString& page, const QStringList& texts) {
    qsizetype from = 0;
    for (const QString& t : texts) {
        from = page.indexOf(t, from);
        if (from < 0) return false;
        from += t.size();
    }
    return true;
}

// The pixels that the back text darkens: a page with it against the same page
// without it.
struct TextInk {
    QImage with, without;
    bool at(int x, int y) const {
        return qGray(with.pixel(x, y)) < 200 && qGray(without.pixel(x, y)) - qGray(with.pixel(x, y)) > 40;
    }
    // The box of that ink within a band of the page, in millimetres; empty: none.
    QRectF bounds(const QRectF& withinMm = QRectF()) const {
        QRect px = with.rect();
        if (!withinMm.isNull())
            px &= QRect(QPoint(int(withinMm.left() * kPx), int(withinMm.top() * kPx)),
                        QPoint(int(withinMm.right() * kPx), int(withinMm.bottom() * kPx)));
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                if (at(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
        if (right < 0) return {};
        return QRectF(QPointF(left, top) / kPx, QPointF(right, bottom) / kPx);
    }
};

// Forty distinct titles of two words, no title inside another.
QStringList titles(int count) {
    const QStringList first = {"Amber", "Broken", "Copper", "Distant", "Electric", "Frozen",
                               "Golden", "Hollow"};
    const QStringList second = {"Harbour", "Meadows", "Signals", "Lanterns", "Rivers"};
    QStringList out;
    for (int i = 0; i < count; ++i) out << first[i % 8] + " " + second[i / 8];
    return out;
}

QString trackList(const QStringList& titles) {
    QStringList lines;
    for (int i = 0; i < titles.size(); ++i)
        lines << QStringLiteral("%1. %2 %3:%4")
                     .arg(i + 1)
                     .arg(titles[i])
                     .arg(2 + i * 7 % 11)
                     .arg(i * 13 % 60, 2, 10, QLatin1Char('0'));
    return lines.join('\n') + '\n';
}

struct BackTextRender : ::testing::Test {
    test::TempAppFolder dir;
    CoverCatalogue catalogue;
    QString notes;  // what vessomar-render said on its error output

    void SetUp() override {
        QImageReader::setAllocationLimit(1024);  // an A4 page at 600 dpi
        const QString program = dir.path("/vessomar-render");
        ASSERT_TRUE(QFile::copy(test::buildFolder() + "/vessomar-render", program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        test::solidPicture(1500, 1500, Qt::white).save(dir.path("/white.png"));
        catalogue.load(dir.folder().catalogueFile());
    }

    // A project of white pictures and no titles for the model.
    QString plainProject(int model) const {
        const QString white = dir.path("/white.png");
        const QStringList lines = {white, white, white, " 0 ", "", "", "Liberation Sans", "12",
                                   " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ",
                                   QStringLiteral(" %1 ").arg(model)};
        dir.write("/plain.vsm", (lines.join("\r\n") + "\r\n").toUtf8());
        return dir.path("/plain.vsm");
    }

    // The project rendered to name.pdf with the options; the exit code.
    int render(const QString& project, const QString& name, const QStringList& options) {
        int exit = -1;
        QProcess p;
        p.start(dir.path("/vessomar-render"),
                QStringList{project, dir.path("/" + name + ".pdf")} + options);
        p.waitForFinished(120000);
        exit = p.exitCode();
        notes = QString::fromUtf8(p.readAllStandardError());
        return exit;
    }

    QString backTextFile(const QString& text) const {
        dir.write("/back.txt", text.toUtf8());
        return dir.path("/back.txt");
    }

    TextInk inkOf(const QString& with, const QString& without) const {
        return {test::rasterisePdf(dir.path("/" + with + ".pdf"), kDpi),
                test::rasterisePdf(dir.path("/" + without + ".pdf"), kDpi)};
    }

    // Zone's place and size on the page, from the catalogue's figures alone.
    QRectF zoneOnPage(int model, int zone) const {
        return test::expectedOutlines(catalogue, model).at(size_t(zone - 1)).mm;
    }

    double sizeSaid() const {
        const auto m = QRegularExpression(R"(The back text prints at ([\d.]+) pt)").match(notes);
        return m.hasMatch() ? m.captured(1).toDouble() : 0;
    }
};

}  // namespace

// Fourteen tracks on model 3's tray card: the titles read back in order; all the
// text's ink lies between the side strips, 6 mm in from the panel's edges; the
// durations end together at the right.
TEST_F(BackTextRender, FourteenTracksOnATrayCardStayInItsMiddlePanel) {
    const QStringList names = titles(14);
    const QString project = plainProject(3);
    ASSERT_EQ(render(project, "without", {}), 0) << notes.toStdString();
    ASSERT_EQ(render(project, "with", {"--back-text", backTextFile(trackList(names))}), 0)
        << notes.toStdString();
    EXPECT_TRUE(inOrder(textOf(dir.path("/with.pdf")), names)) << textOf(dir.path("/with.pdf")).toStdString();

    const QRectF card = zoneOnPage(3, 2);
    const double strip = card.width() * 7 / 151;
    const QRectF area = card.adjusted(strip + 6, 6, -strip - 6, -6);
    const TextInk ink = inkOf("with", "without");
    ASSERT_FALSE(ink.with.isNull());
    const QRectF text = ink.bounds();
    ASSERT_FALSE(text.isEmpty());
    constexpr double kPixel = 1 / kPx;
    EXPECT_GE(text.left(), area.left() - kPixel);
    EXPECT_GE(text.top(), area.top() - kPixel);
    EXPECT_LE(text.right(), area.right() + kPixel);
    EXPECT_LE(text.bottom(), area.bottom() + kPixel);

    // Each duration's ink, in the band of its line, ends at the same place.
    std::vector<double> ends;
    for (const Word& w : wordsOf(dir.path("/with.pdf")))
        if (isDuration(w.text)) ends.push_back(ink.bounds(w.mm.adjusted(-1, 0, 1, 0)).right());
    ASSERT_EQ(ends.size(), 14u);
    const auto [lowest, highest] = std::minmax_element(ends.begin(), ends.end());
    EXPECT_LE(*highest - *lowest, 0.2);
    EXPECT_GT(*lowest, area.center().x()) << "durations stand at the right";
}

// Forty tracks at 16 pt on a DVD box shrink to fit its back panel in two or more
// columns; the render says the size it printed at.
TEST_F(BackTextRender, FortyTracksShrinkIntoTheBackPanelInColumns) {
    const QStringList names = titles(40);
    const QString project = plainProject(0);
    ASSERT_EQ(render(project, "without", {}), 0) << notes.toStdString();
    ASSERT_EQ(render(project, "with",
                     {"--back-text", backTextFile(trackList(names)), "--back-size", "16"}),
              0)
        << notes.toStdString();
    const double said = sizeSaid();
    EXPECT_GE(said, 5) << notes.toStdString();
    EXPECT_LT(said, 16) << notes.toStdString();
    EXPECT_FALSE(notes.contains("do not fit")) << notes.toStdString();
    EXPECT_TRUE(inOrder(textOf(dir.path("/with.pdf")), {names.first(), names.last()}));

    const Zone cover = zonesOf(catalogue, 0).front();
    const QRectF zone = zoneOnPage(0, 1);
    const auto back = std::find_if(cover.panels.begin(), cover.panels.end(),
                                   [](const Panel& p) { return p.kind == PanelKind::Back; });
    ASSERT_NE(back, cover.panels.end());
    const QRectF panel(zone.left() + back->leftMm, zone.top(), back->widthMm, zone.height());
    const TextInk ink = inkOf("with", "without");
    const QRectF text = ink.bounds();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(panel.adjusted(6, 6, -6, -6).adjusted(-0.1, -0.1, 0.1, 0.1).contains(text))
        << text.left() << " " << text.top() << " " << text.right() << " " << text.bottom();

    // The durations' right ends, one place per column; and the size they show.
    std::vector<double> columnEnds;
    int durations = 0;
    for (const Word& w : wordsOf(dir.path("/with.pdf"))) {
        if (!isDuration(w.text)) continue;
        ++durations;
        if (std::none_of(columnEnds.begin(), columnEnds.end(),
                         [&](double end) { return std::abs(end - w.mm.right()) < 2; }))
            columnEnds.push_back(w.mm.right());
    }
    EXPECT_EQ(durations, 40);
    EXPECT_GE(columnEnds.size(), 2u);
}

// Twelve tagged files in five formats, read with --tracks-from: the lines come in
// track order, with the files' durations, Cyrillic and Greek as they went in.
TEST_F(BackTextRender, TracksFromTaggedFilesPrintInTrackOrder) {
    if (!MusicMaker::available()) GTEST_SKIP() << MusicMaker::missing();
    const QStringList formats = {"flac", "mp3", "ogg", "opus", "m4a"};
    const QString folder = dir.path("/album");
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList names;
    std::vector<QString> files;
    for (int n = 1; n <= 12; ++n) {
        names << (n == 3   ? QString::fromUtf8("Песня ветра")
                  : n == 8 ? QString::fromUtf8("Ωδή στη θάλασσα")
                           : QStringLiteral("Tone number %1").arg(n));
        // File names run against the track numbers.
        files.push_back(folder + QStringLiteral("/%1 take.%2").arg(QChar('a' + 12 - n)).arg(formats[n % 5]));
        ASSERT_TRUE(MusicMaker::make(files.back(), 1.3 + n,
                                     {{"title", names.back()}, {"artist", "The Tones"},
                                      {"album", "Sine Waves"}, {"track", QString::number(n)}}))
            << files.back().toStdString();
    }
    ASSERT_EQ(render(plainProject(3), "tracks", {"--tracks-from", folder}), 0) << notes.toStdString();

    const QString page = textOf(dir.path("/tracks.pdf"), true);
    EXPECT_TRUE(inOrder(page, names)) << page.toStdString();
    // Each title's line ends in its duration, within a second of the file's own.
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(names[n - 1].toStdString());
        const auto line = QRegularExpression(QRegularExpression::escape(names[n - 1]) +
                                             R"( +(\d+):(\d\d)\n)")
                              .match(page);
        ASSERT_TRUE(line.hasMatch()) << page.toStdString();
        const double printed = line.captured(1).toInt() * 60 + line.captured(2).toInt();
        const double own = run("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of",
                                           "default=nw=1:nk=1", files[size_t(n - 1)]})
                               .trimmed()
                               .toDouble();
        EXPECT_GT(own, 1);
        EXPECT_LE(std::abs(printed - own), 1.0) << printed << " against " << own;
    }
}

// A CUE sheet written on Windows, in Windows-1252: its accented titles print as
// they were typed, with the durations from the INDEX times; the last track, whose
// audio file is not there, prints without one.
TEST_F(BackTextRender, AWindowsCueSheetPrintsItsAccentedTitles) {
    const QString sheet = QString::fromUtf8(
        "PERFORMER \"Zoë Ensemble\"\r\nTITLE \"Chansons d'été\"\r\nFILE \"album.wav\" WAVE\r\n"
        "  TRACK 01 AUDIO\r\n    TITLE \"Café Müller\"\r\n    INDEX 01 00:00:00\r\n"
        "  TRACK 02 AUDIO\r\n    TITLE \"Señorita á la plage\"\r\n    INDEX 01 03:12:00\r\n"
        "  TRACK 03 AUDIO\r\n    TITLE \"Garçon œuvre\"\r\n    INDEX 01 07:01:00\r\n");
    const QByteArray bytes = TextFile::encode(sheet);
    ASSERT_TRUE(bytes.contains("\x9c")) << "œ in Windows-1252";
    dir.write("/album.cue", bytes);
    ASSERT_EQ(render(plainProject(3), "cue", {"--tracks-from", dir.path("/album.cue")}), 0)
        << notes.toStdString();
    const QString page = textOf(dir.path("/cue.pdf"), true);
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("Café Müller +3:12\\n")).match(page).hasMatch())
        << page.toStdString();
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("Señorita á la plage +3:49\\n")).match(page).hasMatch())
        << page.toStdString();
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("Garçon œuvre *\\n")).match(page).hasMatch())
        << page.toStdString();
}

// Text that cannot fit even at 5 pt is named with the number of lines left out,
// before the output is written: a render whose file cannot be written still says
// it. Those lines are the ones missing from the page, none more.
TEST_F(BackTextRender, TextThatCannotFitIsReportedBeforeTheOutput) {
    QStringList lines;
    for (int i = 1; i <= 400; ++i) lines << QStringLiteral("Credit line %1 end").arg(i, 3, 10, QLatin1Char('0'));
    const QString file = backTextFile(lines.join('\n'));
    const QString project = plainProject(3);

    RenderRequest request;
    request.project = project;
    request.output = dir.path("/no such folder/out.pdf");
    request.backTextFile = file;
    QString error;
    QStringList said;
    EXPECT_EQ(renderCover(request, dir.path(""), &error, nullPrinterSystem(), &said), 3);
    const QRegularExpression notFitting(R"(Lines of the back text that do not fit, even at the smallest size: (\d+)\.)");
    const auto match = notFitting.match(said.join('\n'));
    ASSERT_TRUE(match.hasMatch()) << said.join('\n').toStdString();
    const int missing = match.captured(1).toInt();
    EXPECT_GT(missing, 0);

    ASSERT_EQ(render(project, "crowded", {"--back-text", file}), 0) << notes.toStdString();
    EXPECT_EQ(sizeSaid(), 5) << notes.toStdString();
    EXPECT_TRUE(notes.contains(match.captured(0))) << notes.toStdString();
    const QString page = textOf(dir.path("/crowded.pdf"));
    const int shown = int(std::count_if(lines.begin(), lines.end(),
                                        [&](const QString& l) { return page.contains(l); }));
    EXPECT_EQ(shown + missing, 400) << shown << " shown";
}

// Kept at 14 pt, a title and a credit line too wide for the tray card's panel are
// cut short with an ellipsis inside it, never printed over the side strips; the
// notes count them.
TEST_F(BackTextRender, ALineTooWideStaysInsideThePanel) {
    const QString project = plainProject(3);
    const QString text = "1. Short 3:45\n"
                         "2. A title far too long for the panel of any tray card at all 12:01\n"
                         "Recorded, mixed and mastered at a studio with a very long name\n";
    ASSERT_EQ(render(project, "without", {}), 0) << notes.toStdString();
    ASSERT_EQ(render(project, "with",
                     {"--back-text", backTextFile(text), "--back-size", "14", "--no-shrink"}),
              0)
        << notes.toStdString();
    EXPECT_TRUE(notes.contains("Lines of the back text that do not fit, even at the smallest size: 2.")) << notes.toStdString();
    const QString page = textOf(dir.path("/with.pdf"));
    EXPECT_TRUE(page.contains(QChar(0x2026))) << page.toStdString();
    EXPECT_TRUE(page.contains("12:01")) << page.toStdString();

    const QRectF card = zoneOnPage(3, 2);
    const double strip = card.width() * 7 / 151;
    const QRectF area = card.adjusted(strip + 6, 6, -strip - 6, -6);
    const QRectF ink = inkOf("with", "without").bounds();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), area.left() - 0.1);
    EXPECT_LE(ink.right(), area.right() + 0.1) << "past the panel by " << ink.right() - area.right();
}

// A back text stored in a project prints as the same text with the same style
// given on the command line: every word at the same place, every pixel the same.
TEST_F(BackTextRender, AStoredBackTextPrintsAsTheCommandLineOne) {
    const QString text = QString::fromUtf8("Side A\n") + trackList(titles(9)) + "Recorded live";
    Composition c;
    c.currentModel = 0;
    c.backText.text = text;
    c.backText.fontName = QStringLiteral("DejaVu Serif");
    c.backText.pointSize = 9.5;
    c.backText.italic = true;
    c.backText.colour = 0x00663300;
    c.backText.alignment = TextAlignment::Centre;
    c.backText.columns = 2;
    c.backText.totalTime = true;
    QString error;
    ASSERT_TRUE(ProjectFile::WriteProject(c, dir.path("/stored.vsm"), &error)) << error.toStdString();
    ASSERT_EQ(render(dir.path("/stored.vsm"), "stored", {}), 0) << notes.toStdString();

    c.backText = BackText{};
    ASSERT_TRUE(ProjectFile::WriteProject(c, dir.path("/given.vsm"), &error)) << error.toStdString();
    ASSERT_EQ(render(dir.path("/given.vsm"), "given",
                     {"--back-text", backTextFile(text), "--back-font", "DejaVu Serif",
                      "--back-size", "9.5", "--back-italic", "--back-colour", "#003366",
                      "--back-align", "centre", "--back-columns", "2", "--total-time"}),
              0)
        << notes.toStdString();

    const std::vector<Word> stored = wordsOf(dir.path("/stored.pdf")),
                            given = wordsOf(dir.path("/given.pdf"));
    ASSERT_GT(stored.size(), 30u);
    ASSERT_EQ(stored.size(), given.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(stored[i].text, given[i].text);
        EXPECT_EQ(stored[i].mm, given[i].mm) << stored[i].text.toStdString();
    }
    EXPECT_TRUE(textOf(dir.path("/stored.pdf")).contains("Total time"));
    // The same shapes in the same colour.
    const QImage storedPage = test::rasterisePdf(dir.path("/stored.pdf"), 150, true);
    ASSERT_FALSE(storedPage.isNull());
    EXPECT_TRUE(storedPage == test::rasterisePdf(dir.path("/given.pdf"), 150, true));
}
