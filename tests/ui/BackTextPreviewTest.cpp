// SPDX-License-Identifier: GPL-3.0-or-later
// The back text in the window: drawn over the zone that carries it, named on the
// hint line, and asked about before printing when lines do not fit.
#include "print/frmStampa.h"
#include "support/MainWindow.h"
#include "support/WidgetEvents.h"
#include "ui/PreviewWidgets.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

constexpr int kDvdBox = 0, kCdTray = 3, kDisc = 10;

struct Window : test::MainWindow {
    Window() : MainWindow(Start{QString(), true}) {}
    Session& session() { return form.session(); }
    QString hint() const { return child<QLabel>("Label1")->text(); }
    QWidget* backText() const { return child<QWidget>("BackText"); }
    void setBackText(const QString& text, int model) {
        session().backText.text = text;
        form.selectModel(model);
        form.Combo1_Click();
    }
};

QString tracks(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) lines << QStringLiteral("%1. Song %1 3:%2").arg(i).arg(i % 60, 2, 10, QChar('0'));
    return lines.join('\n');
}

// How many dark pixels a widget's own painting has.
int inkOf(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += qGray(image.pixel(x, y)) < 200;
    return ink;
}

}  // namespace

// Over the tray card, over the DVD box's back half, over the disc: the view lies
// on the zone that carries the text, and paints it.
TEST(BackTextPreview, LiesOverTheZoneThatCarriesItAndPaintsIt) {
    struct Case {
        int model;
        const char* zone;
    } cases[] = {{kCdTray, "Image2"}, {kDvdBox, "Image1"}, {kDisc, "Image1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Window w;
        w.session().backText.pointSize = 24;
        w.setBackText(tracks(3), c.model);
        QWidget* view = w.backText();
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->geometry(), w.child<QWidget>(c.zone)->geometry());
        EXPECT_GT(inkOf(view), 100);
    }
    Window none;
    none.setBackText(QString(), kCdTray);
    EXPECT_FALSE(none.backText()->isVisible());
    EXPECT_EQ(inkOf(none.backText()), 0);
}

TEST(BackTextPreview, TheHintLineNamesTheSizeAndWhatDoesNotFit) {
    Window w;
    w.setBackText(tracks(14), kCdTray);
    EXPECT_TRUE(w.hint().contains("The back text prints at 10 pt.")) << w.hint().toStdString();
    w.setBackText(tracks(400), kCdTray);
    EXPECT_TRUE(w.hint().contains("The back text prints at 5 pt.")) << w.hint().toStdString();
    EXPECT_TRUE(w.hint().contains("Lines of the back text that do not fit, even at the smallest size: ")) << w.hint().toStdString();
}

// Lines that do not fit are told before printing; No cancels, Yes prints.
TEST(BackTextPreview, ThePrintDialogAsksWhenLinesDoNotFit) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        Window w;
        w.setBackText(tracks(400), kCdTray);
        w.fakes.questions.answerYes = yes;
        int printed = 0;
        PrintDialogState state;
        frmStampa dialog(w.services, w.session(), state, [&] { ++printed; });
        dialog.show();
        test::click(test::indexedChild<QLabel>(&dialog, "Label1", frmStampa::kPrintButton));
        ASSERT_EQ(w.fakes.questions.asked.size(), 1u);
        EXPECT_TRUE(w.fakes.questions.asked.back().second.contains("do not fit"));
        EXPECT_EQ(printed, yes ? 1 : 0);
    }
}
