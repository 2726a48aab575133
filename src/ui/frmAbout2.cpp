// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frmAbout2.h"

#include "common/AppFolder.h"
#include "common/Version.h"
#include "model/Workspace.h"
#include "widgets/PlaceControl.h"
#include "widgets/TransparentPixmap.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace vsm {

namespace {

// Interval of the credits timer. Each tick advances the scroller once.
constexpr int kTickMilliseconds = 10;
// Twips between the title's right edge and the release text.
constexpr int kVersionGap = 200;
constexpr int kVersionTop = 540;
// The panel's fixed left edge and width, in twips inside the viewport.
constexpr int kPanelLeft = 60;
constexpr int kPanelWidth = 5775;

// Built once, on first use.
const QString& productName() {
    static const QString name = QStringLiteral("Vessomar");
    return name;
}

QString creditLine() {
    return QStringLiteral(
        "Vessomar is written in C++ with the Qt toolkit.\n"
        "Printing goes through CUPS.\n"
        "Fonts: the Liberation family.\n"
        "JPEG decoding: libjpeg-turbo.\n"
        "Cover templates and icons were drawn for Vessomar.");
}

// A disc seen from above: silver face, clear centre ring, hole.
QPixmap discPicture(QSize size) {
    QPixmap pixmap = transparentPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the 1-pixel outline is not clipped at the pixmap's edge.
    const QRectF face = QRectF(pixmap.rect()).adjusted(1, 1, -1, -1);
    // A radial gradient runs from a near-white centre to grey at the rim.
    QRadialGradient shine(face.center(), face.width() / 2);
    shine.setColorAt(0, QColor(250, 250, 255));
    shine.setColorAt(1, QColor(150, 160, 185));
    p.setBrush(shine);
    p.setPen(QPen(QColor(90, 90, 110), 1));
    p.drawEllipse(face);
    const QPointF centre = face.center();
    p.setBrush(QColor(225, 228, 235));
    // The clear ring has a radius of 16% of the face and the hole 6%.
    p.drawEllipse(centre, face.width() * 0.16, face.height() * 0.16);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, face.width() * 0.06, face.height() * 0.06);
    return pixmap;
}

// A disc case standing open a little: box, spine, and the disc peeking out.
QPixmap casePicture(QSize size) {
    QPixmap pixmap = transparentPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(size.width() * 0.1, 1, size.width() * 0.55, size.height() - 2);
    // The disc is 80% of the picture's height, in whole pixels.
    const QSize disc(int(size.height() * 0.8), int(size.height() * 0.8));
    // The disc is drawn first and centred on the box's right edge, so the box then covers its left
    // half.
    p.drawPixmap(QPointF(box.right() - disc.width() / 2.0, (size.height() - disc.height()) / 2.0),
                 discPicture(disc));
    p.setPen(QPen(QColor(40, 40, 60), 1));
    p.setBrush(QColor(45, 70, 140));
    p.drawRect(box);
    p.setBrush(QColor(30, 45, 95));
    // The spine is a darker strip along the box's first 12% of width.
    p.drawRect(QRectF(box.left(), box.top(), box.width() * 0.12, box.height()));
    return pixmap;
}

bool isLeftClick(const QObject* target, const QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const auto* widget = qobject_cast<const QWidget*>(target);
    // A release outside the widget, such as a press dragged off it, is not a click. A target that
    // is not a widget never is.
    return mouse->button() == Qt::LeftButton && widget &&
           widget->rect().contains(mouse->position().toPoint());
}

}  // namespace

// Has no parent, so it is a top-level window of its own.
frmAbout2::frmAbout2(const Platform& platform, const Workspace& workspace, QString homePage,
                     QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window),
      platform_(platform),
      homePage_(std::move(homePage)),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frmAbout2"));
    // Order matters: the widgets must exist before load starts the timer, and the title needs its
    // text before placeVersion can size it.
    build();
    load();
    setCaptions(workspace.uiText);
    placeVersion();
}

frmAbout2::~frmAbout2() = default;

void frmAbout2::build() {
    setFixedSize(twipsToPixels(QRectF(0, 0, 6420, 3720)).size());
    buildTitle();
    frame1_ = placeControl<QFrame>(this, "Frame1", 120, 1080, 6180, 2475);
    frame1_->setFrameShape(QFrame::Box);
    frame1_->setFrameShadow(QFrame::Sunken);
    // The credits panel is Picture1's child. It moves inside it and shows only through its area.
    picture1_ = placeControl<QWidget>(this, "Picture1", 240, 1200, 5940, kViewportHeight);
    buildPanel();
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, &frmAbout2::Timer1_Timer);
    // The filter goes on every child that exists now, nested ones included, so this must run after
    // all widgets are built. Later children would get no filter.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls) control->installEventFilter(this);
}

void frmAbout2::buildTitle() {
    imgTitle_ = placeControl<QLabel>(this, "imgTitle", 240, 240, 720, 720);
    imgTitle_->setPixmap(discPicture(imgTitle_->size()));
    lblTitle_ = placeControl<QLabel>(this, "lblTitle", 1080, 300, 0, 600);
    QFont titleFont = lblTitle_->font();
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    lblTitle_->setFont(titleFont);
    lblVersion_ = placeControl<QLabel>(this, "lblVersion", 0, kVersionTop, 0, 300);
}

// Only the panel's top changes while the window is open; its children stay put.
void frmAbout2::buildPanel() {
    // The panel starts at the scroller's start position, and load moves it to the scroller's
    // actual top.
    picture2_ = placeControl<QWidget>(picture1_, "Picture2", kPanelLeft,
                                      CreditsScroller::kStartTop, kPanelWidth, kPanelHeight);
    picture2_->setAutoFillBackground(true);
    picture2_->setBackgroundRole(QPalette::Base);
    lblDescription_ = placeControl<QLabel>(picture2_, "lblDescription", 120, 120, 5535, 720);
    lblDescription_->setWordWrap(true);
    lblDescription_->setAlignment(Qt::AlignCenter);
    lblHomePageCap_ = placeControl<QLabel>(picture2_, "lblHomePageCap", 120, 960, 1200, 255);
    // This caption is fixed and does not come from the UI texts.
    lblHomePageCap_->setText(QStringLiteral("Home Page:"));
    lblHomePage_ = placeControl<QLabel>(picture2_, "lblHomePage", 1320, 960, 4335, 255);
    lblHomePage_->setText(homePage_);
    lblHomePage_->setStyleSheet(QStringLiteral("color: #1a4fb4; text-decoration: underline;"));
    lblHomePage_->setCursor(Qt::PointingHandCursor);
    lblCredits_ = placeControl<QLabel>(picture2_, "lblCredits", 120, 1380, 5535, 1740);
    lblCredits_->setWordWrap(true);
    lblCredits_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    image1_ = placeControl<QLabel>(picture2_, "Image1", 2408, 3240, 960, 720);
    image1_->setPixmap(casePicture(image1_->size()));
}

void frmAbout2::load() {
    timer1_->setInterval(kTickMilliseconds);
    // The scroller is reset and the panel placed before the first tick, so the panel never shows
    // at a stale top.
    scroller_.restart();
    showPanelTop();
    timer1_->start();
}

void frmAbout2::setCaptions(const UiText& text) {
    setWindowTitle(dialogTitle(text[TextId::AboutTitle]));
    lblTitle_->setText(productName());
    // The release comes from the Version constants, for example "Rel. 2.1.0".
    lblVersion_->setText(QStringLiteral("Rel. %1.%2.%3")
                             .arg(Version::kMajor)
                             .arg(Version::kMinor)
                             .arg(Version::kRevision));
    lblDescription_->setText(text[TextId::ProgramDescription]);
    // The credits label shows the motto, then " - ", then the fixed credits text.
    lblCredits_->setText(text[TextId::ProgramMotto] + QStringLiteral(" - ") + creditLine());
}

// The title sizes itself to its text; the release follows its right edge.
void frmAbout2::placeVersion() {
    lblTitle_->adjustSize();
    lblVersion_->adjustSize();
    // The title's right edge is converted from pixels back to twips. If that edge is at R twips,
    // the release goes to R + 200.
    const int titleRight = (lblTitle_->x() + lblTitle_->width()) * kTwipsPerPixel;
    // The rectangle's size is zero; only its top-left corner is used.
    const QRectF at(titleRight + kVersionGap, kVersionTop, 0, 0);
    lblVersion_->move(twipsToPixels(at).topLeft());
}

void frmAbout2::open() {
    // The main window is hidden while this one is open. closeEvent shows it again.
    if (mainWindow_) mainWindow_->hide();
    show();
}

void frmAbout2::Timer1_Timer() {
    scroller_.tick();
    // Only the panel's top changes; its left stays at kPanelLeft.
    showPanelTop();
}

void frmAbout2::showPanelTop() {
    picture2_->move(twipsToPixels(QRectF(kPanelLeft, scroller_.top(), 0, 0)).topLeft());
}

// A failing shell is ignored: the window stays as it is.
void frmAbout2::openHomePage() {
    // Without a shell, nothing happens.
    if (platform_.shell) platform_.shell->open(homePage_);
}

bool frmAbout2::closesOnClick(const QObject* control) const {
    // Only these five labels close the window. The home page label, its caption and the case
    // picture do not.
    for (const QLabel* closing : {imgTitle_, lblTitle_, lblVersion_, lblDescription_, lblCredits_})
        if (control == closing) return true;
    return false;
}

void frmAbout2::closeEvent(QCloseEvent* event) {
    // Stopping the timer keeps the panel from moving while the window is closed.
    timer1_->stop();
    if (mainWindow_) mainWindow_->show();
    QWidget::closeEvent(event);
}

void frmAbout2::mouseReleaseEvent(QMouseEvent* event) {
    // A left click on the window's own background closes it.
    if (isLeftClick(this, event)) close();
}

// Every control takes its own clicks, so none reaches the background.
bool frmAbout2::eventFilter(QObject* watched, QEvent* event) {
    // Everything other than a mouse release is passed on unchanged.
    if (event->type() != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, event);
    if (isLeftClick(watched, event)) {
        // The home page opens but the window stays, since that label is not among the closing
        // ones.
        if (watched == lblHomePage_) openHomePage();
        if (closesOnClick(watched)) close();
    }
    // Every release is consumed, including right clicks and those on controls that neither open
    // nor close anything.
    return true;
}

}  // namespace vsm
