// SPDX-License-Identifier: GPL-3.0-or-later
// Typing a cover title runs the whole refresh at every keystroke. This measures
// it with three 12-megapixel photos in the slots and, in the same run, with the
// blank pictures, and with the photos filled and fitted to their zones, on a
// disc-face model with three zones and a slim model. Last, typing in a back text
// of forty tracks, shrunk to fit, over three 48-megapixel photos, on a DVD box
// and a CD tray card: each keystroke changes the back text, runs the refresh and
// lays the back text out as the preview does. Then a drag: a filled 48-megapixel
// photo panned in the DVD box's zone by mouse moves sent to the zone, each timed
// from the event to the window repainted.
//
//   bench_refresh --generate DIR     writes the photos (a separate process, so
//                                    that making them does not count as memory)
//   bench_refresh DIR                measures
#include "BenchSupport.h"
#include "model/CoverBackText.h"
#include "model/PictureFit.h"
#include "picture/PictureLoader.h"
#include "support/FakePlatform.h"
#include "support/TempAppFolder.h"
#include "ui/Form1.h"
#include "ui/PreviewWidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <cstdio>

using namespace vsm;

namespace {

const QString kTitle = QStringLiteral("Summer holidays 2026");  // 20 characters

std::vector<double> typeTitle(Form1& form, int model) {
    form.selectModel(model);
    auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    text1->clear();
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 1; i <= kTitle.size(); ++i) {
        timer.start();
        text1->setText(kTitle.left(i));  // runs the refresh
        form.repaint();                  // and shows it
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return times;
}

std::vector<double> typeOnBothModels(Form1& form) {
    std::vector<double> all = typeTitle(form, 14);
    const std::vector<double> slim = typeTitle(form, 20);
    all.insert(all.end(), slim.begin(), slim.end());
    return all;
}

// Forty tracks; the twentieth's title is the one being typed.
QString fortyTracks(const QString& typed) {
    QStringList lines;
    for (int n = 1; n <= 40; ++n)
        lines << QStringLiteral("%1. %2 %3:%4")
                     .arg(n)
                     .arg(n == 20 ? typed : QStringLiteral("A song of the album, number %1").arg(n))
                     .arg(2 + n % 5)
                     .arg(n * 7 % 60, 2, 10, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n'));
}

std::vector<double> typeBackText(Form1& form, int model) {
    form.selectModel(model);
    Session& session = form.session();
    session.backText.pointSize = 14;  // larger than the panels hold: it shrinks
    std::vector<double> times;
    QElapsedTimer timer;
    std::optional<CoverBackText> laidOut;
    for (int i = 1; i <= kTitle.size(); ++i) {
        timer.start();
        session.backText.text = fortyTracks(kTitle.left(i));
        form.Combo1_Click();  // the refresh the window runs
        laidOut = coverBackText(session, session, model);  // as the preview lays it out
        form.repaint();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    if (laidOut)
        std::printf("model %d: the back text prints at %.1f pt, columns: %d\n", model,
                    laidOut->layout.pointSize, laidOut->layout.columns);
    else
        std::fprintf(stderr, "no back text laid out on model %d\n", model);
    return times;
}

std::vector<double> typeBackTextOnBothModels(Form1& form) {
    std::vector<double> all = typeBackText(form, 0);
    const std::vector<double> trayCard = typeBackText(form, 3);
    all.insert(all.end(), trayCard.begin(), trayCard.end());
    return all;
}

// Moves of 3 pixels, to and fro, so that the picture never stops at an edge.
std::vector<double> dragPicture(Form1& form) {
    auto* zone = form.findChild<ZoneView*>(QStringLiteral("Image1"));
    const QPointF start = QRectF(zone->rect()).center();
    const auto send = [zone](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        QMouseEvent event(type, at, zone->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(zone, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    std::vector<double> times;
    QElapsedTimer timer;
    QPointF at = start;
    int panned = 0;
    const Framing& framing = form.session().pictureSlots[1].framing;
    for (int i = 0; i < 120; ++i) {
        const QPointF pan = framing.pan;
        const double way = (i / 20) % 2 ? -3 : 3;
        at += QPointF(way, way);
        timer.start();
        send(QEvent::MouseMove, at, Qt::LeftButton);  // runs the refresh
        form.repaint();                                 // and shows it
        if (i >= 2) times.push_back(double(timer.nsecsElapsed()) / 1e6);  // past the drag distance
        panned += framing.pan != pan;
    }
    if (panned < 100) std::fprintf(stderr, "only %d of the moves panned the picture\n", panned);
    send(QEvent::MouseButtonRelease, at, Qt::NoButton);
    return times;
}

std::vector<double> dragFilledPhoto(Form1& form) {
    Session& session = form.session();
    session.backText = {};
    form.selectModel(0);
    setFitMode(session, 1, FitMode::Fill);
    session.pictureSlots[1].framing.zoom = 1.5;  // room to move both ways
    form.Combo1_Click();
    dragPicture(form);  // first pass makes the display copy once
    return dragPicture(form);
}

// Turn right from the zone's menu: the pixels are turned once, then refreshed.
double turnFilledPhoto(Form1& form) {
    QElapsedTimer timer;
    timer.start();
    form.fitModeMenus().turn(1, 1);
    form.repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    form.fitModeMenus().turn(1, -1);
    return ms;
}

bool putPhotos(Form1& form, const QString& folder, const QString& stem, double* decodedMb) {
    for (int n = 1; n <= 3; ++n) {
        const QString path = folder + QStringLiteral("/%1%2.jpg").arg(stem).arg(n);
        const auto photo = loadPicture(path);
        if (!photo) {
            std::fprintf(stderr, "cannot load %s\n", qPrintable(path));
            return false;
        }
        if (decodedMb) *decodedMb += double(photo->pixels.sizeInBytes()) / (1024.0 * 1024.0);
        form.session().pictureSlots.put(n, photo->composed(), path);
    }
    return true;
}

int generate(const QString& folder) {
    const struct {
        const char* stem;
        int width, height;
    } sizes[] = {{"photo", 4000, 3000}, {"large", 8000, 6000}};
    for (const auto& size : sizes)
        for (int i = 0; i < 3; ++i) {
            const QString path = folder + QStringLiteral("/%1%2.jpg").arg(size.stem).arg(i + 1);
            if (!bench::photoLikePicture(size.width, size.height, 11u + unsigned(i))
                     .save(path, "JPEG", 90))
                return 1;
        }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--generate")) return generate(args[2]);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bench_refresh [--generate] FOLDER\n");
        return 2;
    }
    test::TempAppFolder dir;
    test::FakePlatform fakes;
    Form1 form(fakes.services(), dir.folder(), QString());
    form.load();
    form.show();
    QCoreApplication::processEvents();

    typeOnBothModels(form);  // warm up: fonts, templates and display copies
    const std::vector<double> blank = typeOnBothModels(form);
    double decodedMb = 0;
    if (!putPhotos(form, args[1], QStringLiteral("photo"), &decodedMb)) return 1;
    typeOnBothModels(form);  // first pass makes the display copies once
    const std::vector<double> photos = typeOnBothModels(form);
    // The same photos cut to their zones and laid inside them.
    setFitMode(form.session(), 1, FitMode::Fill);
    for (int n = 2; n <= 3; ++n) setFitMode(form.session(), n, FitMode::Fit);
    typeOnBothModels(form);
    const std::vector<double> fitted = typeOnBothModels(form);
    const double peakMb = bench::peakMegabytes();  // before the larger photos

    // The back text over 48-megapixel photos, stretched as a user drops them.
    for (int n = 1; n <= 3; ++n) setFitMode(form.session(), n, FitMode::Stretch);
    if (!putPhotos(form, args[1], QStringLiteral("large"), nullptr)) return 1;
    typeBackTextOnBothModels(form);  // first pass makes the display copies once
    const std::vector<double> backText = typeBackTextOnBothModels(form);
    const std::vector<double> drag = dragFilledPhoto(form);
    const double turnMs = turnFilledPhoto(form);

    const double photoMedian = bench::median(photos), blankMedian = bench::median(blank);
    std::printf("keystrokes per run: %zu (models 14 and 20)\n", photos.size());
    std::printf("photos: median %.2f ms, p95 %.2f ms; blank: median %.2f ms, p95 %.2f ms\n",
                photoMedian, bench::percentile(photos, 95), blankMedian,
                bench::percentile(blank, 95));
    std::printf("fitted photos (Fill, Fit, Fit): median %.2f ms, p95 %.2f ms\n",
                bench::median(fitted), bench::percentile(fitted, 95));
    std::printf("decoded pictures %.0f MB; memory budget %.0f MB\n", decodedMb,
                2.5 * decodedMb + 150);
    std::printf("back text, 40 tracks shrunk to fit over 48-megapixel photos (models 0 and 3): "
                "median %.2f ms, p95 %.2f ms, %zu keystrokes\n",
                bench::median(backText), bench::percentile(backText, 95), backText.size());
    std::printf("drag of a filled 48-megapixel photo (model 0): median %.2f ms, p95 %.2f ms, "
                "%zu moves\n",
                bench::median(drag), bench::percentile(drag, 95), drag.size());
    std::printf("a quarter turn of a 48-megapixel photo, once, refresh included: %.1f ms\n", turnMs);
    std::printf("bench refresh: median_ms=%.2f p95_ms=%.2f blank_median_ms=%.2f "
                "blank_p95_ms=%.2f ratio=%.2f fitted_median_ms=%.2f fitted_p95_ms=%.2f "
                "peak_mb=%.0f backtext_median_ms=%.2f backtext_p95_ms=%.2f "
                "backtext_peak_mb=%.0f drag_median_ms=%.2f\n",
                photoMedian, bench::percentile(photos, 95), blankMedian,
                bench::percentile(blank, 95), photoMedian / blankMedian, bench::median(fitted),
                bench::percentile(fitted, 95), peakMb, bench::median(backText),
                bench::percentile(backText, 95), bench::peakMegabytes(), bench::median(drag));
    return 0;
}
