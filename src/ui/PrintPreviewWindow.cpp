// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PrintPreviewWindow.h"

#include "settings/UiText.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vsm {

// Takes the page preview by value and moves it in, so each window owns its own zoom and viewport;
// openPrintDialog may be empty, and the print button then does nothing.
PrintPreviewWindow::PrintPreviewWindow(PagePreview preview, const UiText& t,
                                       std::function<void()> openPrintDialog, QWidget* parent)
    : QDialog(parent), preview_(std::move(preview)), openPrintDialog_(std::move(openPrintDialog)) {
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(dialogTitle(t[TextId::PrintPreview]));

    auto* bar = new QHBoxLayout;
    // The group is exclusive by default, so checking one zoom button unchecks the others.
    auto* zooms = new QButtonGroup(this);
    // The labels here and the object names below pair up by index with the loop's bound of 3, so a
    // new zoom needs an entry in both arrays and a new bound.
    const std::pair<PagePreview::Zoom, QString> choices[] = {
        {PagePreview::Zoom::FitPage, t[TextId::FitPage]},
        {PagePreview::Zoom::Actual, QStringLiteral("&100 %")},
        {PagePreview::Zoom::Double, QStringLiteral("&200 %")}};
    const char* names[] = {"fitPageButton", "zoom100Button", "zoom200Button"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(choices[i].second, this);
        button->setObjectName(QLatin1String(names[i]));
        button->setCheckable(true);
        // The button matching the preview's starting zoom begins checked.
        button->setChecked(choices[i].first == preview_.zoom());
        zooms->addButton(button);
        bar->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, z = choices[i].first] { setZoom(z); });
    }
    zoomLabel_ = new QLabel(this);
    zoomLabel_->setObjectName(QStringLiteral("lblZoom"));
    bar->addWidget(zoomLabel_);
    bar->addStretch();
    auto* print = new QPushButton(t[TextId::PrintCommand], this);
    print->setObjectName(QStringLiteral("cmdStampa"));
    connect(print, &QPushButton::clicked, this, [this] {
        if (openPrintDialog_) openPrintDialog_();
    });
    bar->addWidget(print);
    auto* close = new QPushButton(t[TextId::Close], this);
    close->setObjectName(QStringLiteral("cmdChiudi"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    bar->addWidget(close);

    // Made without a parent; setWidget below hands it to the scroll area, which owns it from then
    // on.
    page_ = new QLabel;
    page_->setObjectName(QStringLiteral("page"));
    page_->setAlignment(Qt::AlignCenter);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("pageScroller"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(page_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    // Stretch 1 gives the scroll area all the spare height, leaving the button bar at its natural
    // height.
    layout->addWidget(scroll_, 1);
    resize(900, 760);
    showPage();
}

void PrintPreviewWindow::setZoom(PagePreview::Zoom zoom) {
    preview_.setZoom(zoom);
    showPage();
}

QImage PrintPreviewWindow::shownPage() const { return page_->pixmap().toImage(); }

void PrintPreviewWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only the fitted zoom depends on the window's size; fixed zooms keep their page and just
    // scroll.
    if (preview_.zoom() == PagePreview::Zoom::FitPage) showPage();
}

// The page is drawn at the zoom's resolution rather than scaled, so what is shown
// is what the renderer makes at that size. The resolution counts the screen's
// pixels, so the room to fit is measured in them too.
void PrintPreviewWindow::showPage() {
    // Room leaves out the frame on both sides plus a margin of 8: with a frame width of 1 and a
    // 900 by 700 scroll area, the room is 890 by 690, and at a pixel ratio of 2 the viewport
    // handed on is 1780 by 1380.
    const int frame = 2 * scroll_->frameWidth() + 8;
    const QSize room = scroll_->size() - QSize(frame, frame);
    // Before the layout has sized the viewport, an empty size is passed instead of a meaningless
    // room.
    preview_.setViewport(scroll_->viewport()->size().isEmpty() ? QSize()
                                                               : room * devicePixelRatioF());
    const QImage& image = preview_.page();
    QPixmap pixmap = QPixmap::fromImage(image);
    // With the ratio set, a 1780-pixel-wide page at ratio 2 takes 890 logical pixels, so it
    // appears at its real size rather than doubled.
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    page_->setPixmap(pixmap);
    page_->resize(pixmap.deviceIndependentSize().toSize());
    zoomLabel_->setText(QStringLiteral("%1 %").arg(preview_.percent()));
}

}  // namespace vsm
