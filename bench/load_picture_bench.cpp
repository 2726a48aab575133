// SPDX-License-Identifier: GPL-3.0-or-later
// Dropping a photo on a zone until it is shown (decoded behind the window, landed,
// refreshed and repainted), against a bare full-size libjpeg-turbo decode of the
// same file by djpeg; the longest the window's event loop stalls while the largest
// photo loads; a project naming three 48 megapixel photos opened until all three
// are shown, against the same three dropped one after another. The decode alone,
// as a drop decodes it, is measured against djpeg too (decode_ratio_*), and so is
// how fast the system hands out memory not used before, which every photo's
// pixels take while the undo steps keep the photos before it.
//
//   bench_load_picture --generate DIR    writes 12, 24, 48, 108 and 200 megapixel JPEGs,
//                                        and two more of 48
//   bench_load_picture DIR               measures
//   bench_load_picture --three DIR       peak memory with a 108 megapixel photo in
//                                        each of the three slots (a process of its own)
#include "BenchSupport.h"
#include "picture/PictureLoader.h"
#include "project/ProjectFile.h"
#include "support/FakePlatform.h"
#include "support/TempAppFolder.h"
#include "ui/Form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace vsm;

namespace {

struct Size {
    const char* name;
    int width, height;
};
constexpr Size kSizes[] = {{"12mp", 4000, 3000},  {"24mp", 6000, 4000},   {"48mp", 8000, 6000},
                           {"108mp", 12000, 9000}, {"200mp", 16320, 12240}};
constexpr Size k48 = kSizes[2];
constexpr Size k108 = kSizes[3];
constexpr int kRuns = 5;

QString photoPath(const QString& folder, const Size& s) {
    return folder + QStringLiteral("/photo-%1.jpg").arg(QLatin1String(s.name));
}

// Two more 48 megapixel photos, of other pixels, for a project of three.
QString otherPhotoPath(const QString& folder, int n) {
    return folder + QStringLiteral("/photo-48mp-%1.jpg").arg(n);
}

void untilLanded(Form1& form) {
    ProjectCommands& p = form.projectCommands();
    while (p.isLoading(1) || p.isLoading(2) || p.isLoading(3))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    form.repaint();
}

// The drop path: the window's drop handler hands the file to the slot of the zone,
// and the window's event loop runs until the picture is shown.
double dropOnZone(Form1& form, int slot, const QString& path) {
    QElapsedTimer timer;
    timer.start();
    form.projectCommands().setDropTargetSlot(QString::number(slot));
    form.projectCommands().GotADrop(path);
    untilLanded(form);
    return double(timer.nsecsElapsed()) / 1e6;
}

// The longest gap between the ticks of a 1 ms timer while the photo is dropped
// and shown: how long the window does not answer.
double longestStall(Form1& form, const QString& path) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed(), longest = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticks.start(1);
    form.projectCommands().setDropTargetSlot(QStringLiteral("1"));
    form.projectCommands().GotADrop(path);
    untilLanded(form);
    const qint64 now = clock.nsecsElapsed();
    return double(std::max(longest, now - last)) / 1e6;
}

// A project naming a 48 megapixel photo in each of the three slots of model 14,
// opened until all three are shown, over the three dropped one after another.
double projectOpenRatio(Form1& form, const QString& folder) {
    const QStringList photos = {photoPath(folder, k48), otherPhotoPath(folder, 2),
                                otherPhotoPath(folder, 3)};
    form.selectModel(14);
    QCoreApplication::processEvents();
    Composition c = form.session();
    for (int slot = 1; slot <= 3; ++slot) c.pictureSlots.put(slot, blankPicture(), photos[slot - 1]);
    c.currentModel = 14;
    const QString project = folder + QStringLiteral("/three.vsm");
    QString error;
    if (!ProjectFile::WriteProject(c, project, &error)) return -1;
    std::vector<double> opened, oneByOne;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        form.projectCommands().OpenProject(project);
        untilLanded(form);
        opened.push_back(double(timer.nsecsElapsed()) / 1e6);
        double sequential = 0;
        for (int slot = 1; slot <= 3; ++slot) sequential += dropOnZone(form, slot, photos[slot - 1]);
        oneByOne.push_back(sequential);
    }
    const double o = bench::median(opened), s = bench::median(oneByOne);
    std::printf("three 48mp photos: project open %.1f ms, one after another %.1f ms\n", o, s);
    return o / s;
}

void openWindow(Form1& form, int model) {
    form.load();
    form.show();
    form.selectModel(model);
    QCoreApplication::processEvents();
}

// Model 14 shows all three slots.
int measureThree(const QString& folder) {
    test::TempAppFolder dir;
    test::FakePlatform fakes;
    Form1 form(fakes.services(), dir.folder(), QString());
    openWindow(form, 14);
    double total = 0;
    for (int slot = 1; slot <= 3; ++slot) total += dropOnZone(form, slot, photoPath(folder, k108));
    std::printf("three 108mp photos: %.0f ms in all, peak %.0f MB\n", total, bench::peakMegabytes());
    std::printf("peak_mb_three_108mp=%.0f\n", bench::peakMegabytes());
    return fakes.prompts.shown.empty() ? 0 : 1;
}

double decodeOnly(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    const auto picture = loadPicture(path, PictureLimits::alone());  // as a drop decodes it
    return picture ? double(timer.nsecsElapsed()) / 1e6 : -1;
}

// How fast the system hands the program memory it has not used before, as a
// photo's pixels take it: a page at a time. Kept until the end, so that each
// measure takes new memory, as a drop does while the undo steps keep the photos
// before it.
double freshMemoryGbPerSecond() {
    static std::vector<QImage> kept;
    std::vector<double> rates;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        QImage pixels(k48.width, k48.height, QImage::Format_RGB32);
        uchar* bits = pixels.bits();
        for (qsizetype at = 0; at < pixels.sizeInBytes(); at += 4096) bits[at] = 0;
        rates.push_back(double(pixels.sizeInBytes()) / double(timer.nsecsElapsed()));
        kept.push_back(pixels);
    }
    return bench::median(rates);
}

double djpeg(const QString& program, const QString& path) {
    QElapsedTimer timer;
    timer.start();
    QProcess::execute(program, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), path});
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--generate")) {
        unsigned seed = 1;
        for (const Size& s : kSizes)
            if (!bench::photoLikePicture(s.width, s.height, seed++).save(photoPath(args[2], s), "JPEG", 90))
                return 1;
        for (int n = 2; n <= 3; ++n)
            if (!bench::photoLikePicture(k48.width, k48.height, seed++)
                     .save(otherPhotoPath(args[2], n), "JPEG", 90))
                return 1;
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("--three")) return measureThree(args[2]);
    const QString djpegProgram = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    if (args.size() != 2 || djpegProgram.isEmpty()) {
        std::fprintf(stderr, "usage: bench_load_picture [--generate] FOLDER (needs djpeg)\n");
        return 2;
    }
    test::TempAppFolder dir;
    test::FakePlatform fakes;
    Form1 form(fakes.services(), dir.folder(), QString());
    openWindow(form, 0);

    QString summary;
    double loaderTotal = 0, djpegTotal = 0, previewRatio48 = 0, worstRatio = 0;
    for (const Size& s : kSizes) {
        std::vector<double> loader, bare, decoding;
        const double cold = dropOnZone(form, 1, photoPath(args[1], s));  // first touch of its memory
        std::printf("%s: first load %.1f ms\n", s.name, cold);
        for (int i = 0; i < kRuns; ++i) {
            loader.push_back(dropOnZone(form, 1, photoPath(args[1], s)));
            bare.push_back(djpeg(djpegProgram, photoPath(args[1], s)));
            decoding.push_back(decodeOnly(photoPath(args[1], s)));
        }
        const double l = bench::median(loader), d = bench::median(bare);
        if (&s == &kSizes[2]) previewRatio48 = l / d;
        loaderTotal += l;
        djpegTotal += d;
        worstRatio = std::max(worstRatio, l / d);
        std::printf("%s: shown after %.1f ms (decoding %.1f ms), djpeg %.1f ms, ratio %.2f\n",
                    s.name, l, bench::median(decoding), d, l / d);
        summary += QStringLiteral(" median_ms_%1=%2 djpeg_ms_%1=%3 ratio_%1=%4 decode_ratio_%1=%5")
                       .arg(QLatin1String(s.name))
                       .arg(l, 0, 'f', 1)
                       .arg(d, 0, 'f', 1)
                       .arg(l / d, 0, 'f', 2)
                       .arg(bench::median(decoding) / d, 0, 'f', 2);
    }
    std::vector<double> stalls;
    for (int i = 0; i < kRuns; ++i) stalls.push_back(longestStall(form, photoPath(args[1], kSizes[4])));
    const double maxStall = *std::max_element(stalls.begin(), stalls.end());
    const double openRatio = projectOpenRatio(form, args[1]);
    const double freshMemory = freshMemoryGbPerSecond();
    if (!fakes.prompts.shown.empty()) {
        std::fprintf(stderr, "a photo was refused: %s\n", qPrintable(fakes.prompts.shown[0].text));
        return 1;
    }
    std::printf("bench load-picture:%s ratio=%.2f worst_ratio=%.2f preview_ratio_48mp=%.2f "
                "max_stall_ms=%.1f project_open_ratio_three_48mp=%.2f fresh_memory_gb_per_s=%.2f peak_mb=%.0f\n",
                qPrintable(summary), loaderTotal / djpegTotal, worstRatio, previewRatio48, maxStall,
                openRatio, freshMemory, bench::peakMegabytes());
    return 0;
}
