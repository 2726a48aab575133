// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/frmStampa.h"

#include "model/CoverBackText.h"

#include "model/Session.h"
#include "model/PictureFit.h"
#include "settings/InterfaceSound.h"
#include "widgets/BusyPointer.h"
#include "widgets/PictureButtons.h"
#include "widgets/PlaceControl.h"
#include "widgets/TransparentPixmap.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSignalBlocker>
#include <algorithm>

namespace vsm {

namespace {

// Combo2's list offers 1 to 10 copies. The box is editable, so other values can still be typed.
constexpr int kMaxCopiesInList = 10;
// Out of 255: 245 gives a window opacity of about 0.96.
constexpr int kOpacity = 245;

// Designed places in twips: left, top, width, height.
const TwipsRect kDialogSize = TwipsRect::of(0, 0, 5400, 4860);
const TwipsRect kShape1 = TwipsRect::of(120, 120, 5160, 840),
                kLabel3 = TwipsRect::of(240, 180, 2400, 255),
                kCombo1 = TwipsRect::of(240, 480, 4920, 345);
const TwipsRect kShape2 = TwipsRect::of(120, 1080, 2520, 840),
                kLabel2 = TwipsRect::of(240, 1140, 2280, 255),
                kCboQualita = TwipsRect::of(240, 1440, 2280, 345);
const TwipsRect kShape4 = TwipsRect::of(2760, 1080, 2520, 840),
                kLabel5 = TwipsRect::of(2880, 1140, 2280, 255),
                kCombo2 = TwipsRect::of(2880, 1440, 1200, 345);
const TwipsRect kShape3 = TwipsRect::of(120, 2040, 2520, 1740),
                kLabel4 = TwipsRect::of(240, 2100, 2280, 255),
                kImage2 = TwipsRect::of(1080, 2460, 600, 840),
                kImage3 = TwipsRect::of(960, 2580, 840, 600);
// The paper box below the rest, as wide as the printer's.
const TwipsRect kPaperFrame = TwipsRect::of(120, 3900, 5160, 840),
                kPaperLabel = TwipsRect::of(240, 3960, 4920, 255),
                kPaperList = TwipsRect::of(240, 4260, 4920, 345);
// Index 0 is the print button and 1 the cancel button, matching kPrintButton and kCancelButton,
// which buildButtons uses as indexes here.
const TwipsRect kImage1[2] = {TwipsRect::of(3060, 2220, 720, 720),
                              TwipsRect::of(4380, 2220, 720, 720)};
const TwipsRect kLabel1[2] = {TwipsRect::of(2820, 3000, 1200, 255),
                              TwipsRect::of(4140, 3000, 1200, 255)};

// A sheet with a folded corner and a few text lines, in the label's shape.
QPixmap pagePicture(QSize size) {
    QPixmap pixmap = transparentPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The 2.5-pixel inset keeps the pen's stroke inside the pixmap. The fold is a quarter of the
    // shorter side: a 40×56 label gives a 35×51 page and a fold of 8.75.
    const QRectF page = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2.5, 2.5, -2.5, -2.5);
    const double fold = std::min(page.width(), page.height()) / 4;
    QPainterPath outline(page.topLeft());
    outline.lineTo(page.right() - fold, page.top());
    outline.lineTo(page.right(), page.top() + fold);
    outline.lineTo(page.bottomRight());
    outline.lineTo(page.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(outline);
    // The crease of the folded corner, drawn over the cut that the outline made.
    p.drawPolyline(QPolygonF({QPointF(page.right() - fold, page.top()),
                              QPointF(page.right() - fold, page.top() + fold),
                              QPointF(page.right(), page.top() + fold)}));
    p.setPen(QPen(QColor(150, 160, 175), 1.5));
    // Text lines every 5 pixels start just below the fold and stop before the bottom edge.
    for (double y = page.top() + fold + 5; y < page.bottom() - 4; y += 5)
        p.drawLine(QPointF(page.left() + 5, y), QPointF(page.right() - 5, y));
    return pixmap;
}

// A printer icon drawn back to front: the paper going in, the body covering its lower part, the
// paper coming out in front, and a green light.
QPixmap printPicture(QSize size) {
    QPixmap pixmap = transparentPixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    p.setPen(QPen(QColor(50, 50, 50), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(w * 0.28, h * 0.08, w * 0.44, h * 0.34));  // paper in
    p.setBrush(QColor(90, 98, 112));
    p.drawRoundedRect(QRectF(w * 0.1, h * 0.36, w * 0.8, h * 0.34), 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(w * 0.24, h * 0.6, w * 0.52, h * 0.32));  // paper out
    p.setBrush(QColor(90, 200, 90));
    p.drawEllipse(QPointF(w * 0.78, h * 0.45), w * 0.04, w * 0.04);
    return pixmap;
}

// A combo box the user types into; typing neither completes nor adds items.
QComboBox* editableCombo(QWidget* parent, const char* name, const TwipsRect& twips) {
    auto* combo = placeControl<QComboBox>(parent, name, twips);
    combo->setEditable(true);
    // With NoInsert and no completer, what the user types stays in the edit field only. Each edit
    // reaches currentTextChanged as it is.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    return combo;
}

}  // namespace

// choice_ is built before any control and starts from the session's current orientation. load then
// fills the controls from it.
frmStampa::frmStampa(const Platform& platform, const Session& session, PrintDialogState& state,
                     std::function<void()> stampaCopertina, QWidget* parent)
    : QDialog(parent),
      platform_(platform),
      session_(session),
      choice_(platform, state, session.model.currentOrientation, this),
      stampaCopertina_(std::move(stampaCopertina)) {
    setObjectName(QStringLiteral("frmStampa"));
    buildControls();
    load();
}

// --- Controls ---

void frmStampa::buildControls() {
    // The dialog keeps its designed size, converted from twips.
    setFixedSize(twipsToPixels(kDialogSize).size());
    buildPrinterBox();
    buildQualityBox();
    buildCopiesBox();
    buildOrientationBox();
    buildPaperBox();
    buildButtons();
}

QLabel* frmStampa::addLabel(const char* name, const TwipsRect& twips) {
    return placeControl<QLabel>(this, name, twips);
}

QFrame* frmStampa::addFrame(const char* name, const TwipsRect& twips) {
    auto* frame = placeControl<QFrame>(this, name, twips);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Frames sit behind the controls placed over them and let clicks through to those controls.
    frame->lower();
    return frame;
}

void frmStampa::buildPrinterBox() {
    addFrame("Shape1", kShape1);
    label3_ = addLabel("Label3", kLabel3);
    combo1_ = editableCombo(this, "Combo1", kCombo1);
    // Fires for typed text as well as for picked items. FillPrinterList and Combo1_Click block it
    // while they set the text themselves.
    connect(combo1_, &QComboBox::currentTextChanged, this, [this] { Combo1_Click(); });
}

void frmStampa::buildQualityBox() {
    addFrame("Shape2", kShape2);
    label2_ = addLabel("Label2", kLabel2);
    cboQualita_ = placeControl<QComboBox>(this, "cboQualita", kCboQualita);
    // showQualities blocks this signal while it refills the box, so clearing the box never sends
    // an index to the choice.
    connect(cboQualita_, &QComboBox::currentIndexChanged, this,
            [this](int index) { choice_.chooseQuality(index); });
}

void frmStampa::buildCopiesBox() {
    addFrame("Shape4", kShape4);
    label5_ = addLabel("Label5", kLabel5);
    combo2_ = editableCombo(this, "Combo2", kCombo2);
}

void frmStampa::buildPaperBox() {
    addFrame("PaperFrame", kPaperFrame);
    paperLabel_ = addLabel("PaperLabel", kPaperLabel);
    paperList_ = placeControl<QComboBox>(this, "cboPaper", kPaperList);
    // A paper the printer refuses after all leaves the list on the one it prints on.
    connect(paperList_, &QComboBox::currentIndexChanged, this, [this](int index) {
        choice_.choosePaper(index);
        if (choice_.paperIndex() != index) showPapers();
    });
}

void frmStampa::buildOrientationBox() {
    addFrame("Shape3", kShape3);
    label4_ = addLabel("Label4", kLabel4);
    image2_ = addLabel("Image2", kImage2);
    image3_ = addLabel("Image3", kImage3);
    // Both pictures are the same drawing in a tall and a wide label. showOrientation shows one at
    // a time, and eventFilter turns a click on it into a toggle.
    for (QLabel* picture : {image2_, image3_}) {
        picture->setPixmap(pagePicture(picture->size()));
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
    }
}

void frmStampa::buildButtons() {
    // Both pictures share the object name "Image1" and both captions "Label1". The "Index"
    // property tells them apart by button number.
    for (int i : {kPrintButton, kCancelButton}) {
        QLabel* image = addLabel("Image1", kImage1[i]);
        image->setPixmap(i == kPrintButton ? printPicture(image->size())
                                           : PictureButtons::cancelPicture(image->size()));
        QLabel* label = addLabel("Label1", kLabel1[i]);
        label->setAlignment(Qt::AlignCenter);
        image->setProperty("Index", i);
        label->setProperty("Index", i);
        image1_[size_t(i)] = image;
        label1_[size_t(i)] = label;
    }
    // Hovering plays the hover sound and a click calls buttonClicked with the button's index. A
    // click counts only if the mouse is released inside the button.
    buttons_ = new PictureButtons(
        this, [this] { playSound(session_.folder.hoverSound()); },
        [this](int index) { buttonClicked(index); });
    buttons_->clickOnlyOnReleaseInside();
}

// --- Load ---

void frmStampa::load() {
    showOrientation();                           // 1
    setCaptions();                               // 2
    fillLists();                                 // 3
    // The pictures and captions are handed to buttons_ only here, after they have been placed and
    // captioned.
    for (int i : {kPrintButton, kCancelButton})  // 4: rest positions
        buttons_->add(image1_[size_t(i)], label1_[size_t(i)]);
    fillCopiesList();                    // 5
    setWindowOpacity(kOpacity / 255.0);  // 6
}

void frmStampa::setCaptions() {
    // Without a parent the dialog keeps its default icon.
    if (parentWidget()) setWindowIcon(parentWidget()->window()->windowIcon());
    const UiText& t = session_.uiText;
    label1_[kPrintButton]->setText(t[TextId::Print]);
    label1_[kCancelButton]->setText(t[TextId::Cancel]);
    label3_->setText(t[TextId::PrinterLabel]);
    label4_->setText(t[TextId::OrientationLabel]);
    label2_->setText(t[TextId::PrintQualityLabel]);
    label5_->setText(t[TextId::CopiesLabel]);
    paperLabel_->setText(t[TextId::PaperLabel]);
    setWindowTitle(dialogTitle(t[TextId::Print]));
}

void frmStampa::fillLists() {
    // The busy pointer lasts until fillLists returns, covering the printer listing and the quality
    // probe.
    const BusyPointer busy;
    FillPrinterList();
    // Qualities are probed after the printer list, once the choice has opened on its starting
    // printer.
    choice_.probeQualities();
    showQualities();
    showPapers();
}

void frmStampa::fillCopiesList() {
    combo2_->clear();
    for (int n = 1; n <= kMaxCopiesInList; ++n) combo2_->addItem(QString::number(n));
    // Starts on one copy. The edit text is set because applyToJob later reads the current text,
    // not an index.
    combo2_->setEditText(QStringLiteral("1"));
}

// --- Printer box ---

// The box shows the printer that prints from the start; filling it is no choice
// of the user's, so it raises no notification.
void frmStampa::FillPrinterList() {
    const QStringList names = choice_.installedPrinters();
    const QSignalBlocker quiet(combo1_);
    combo1_->clear();
    combo1_->addItems(names);
    const QString shown = choice_.openOnStartingPrinter();
    // If the starting printer is not in the list, indexOf gives -1, which selects no item.
    // setEditText still shows the name.
    combo1_->setCurrentIndex(names.indexOf(shown));
    combo1_->setEditText(shown);
}

void frmStampa::Combo1_Click() {
    // When the choice wants a different text shown, it is put back with the signal blocked so this
    // handler does not run again.
    const PrintChoice::TextOutcome outcome = choice_.printerTextChanged(combo1_->currentText());
    if (outcome.shows) {
        const QSignalBlocker quiet(combo1_);
        combo1_->setEditText(*outcome.shows);
    }
    // Every change of the printer text refreshes both lists, since they belong to the printer.
    showQualities();
    showPapers();
}

// --- Paper box ---

// Shows the papers the choice listed, with the one the printer starts on selected.
void frmStampa::showPapers() {
    const QSignalBlocker quiet(paperList_);
    paperList_->clear();
    for (const PrintChoice::PaperEntry& paper : choice_.papers()) paperList_->addItem(paper.shown);
    paperList_->setCurrentIndex(choice_.paperIndex());
    // With one paper or none there is nothing to choose, so the list is disabled.
    paperList_->setEnabled(paperList_->count() > 1);
}

// --- Quality box ---

// Shows the qualities the choice found; it has already selected the remembered one.
void frmStampa::showQualities() {
    const QSignalBlocker quiet(cboQualita_);
    cboQualita_->clear();
    for (int code : choice_.qualities())
        cboQualita_->addItem(session_.uiText[PrintChoice::qualityTextNumber(code)], code);
    cboQualita_->setCurrentIndex(choice_.qualityIndex());
}

// --- Orientation and buttons ---

void frmStampa::showOrientation() {
    const bool portrait = choice_.orientation() == PageOrientation::Portrait;
    // image2_ is the portrait page and image3_ the landscape one.
    image2_->setHidden(!portrait);
    image3_->setHidden(portrait);
}

void frmStampa::toggleOrientation() {
    choice_.toggleOrientation();
    showOrientation();
}

void frmStampa::buttonClicked(int index) {
    playSound(session_.folder.clickSound());
    // Any index other than the print button's closes the dialog as a cancel.
    if (index != kPrintButton) {
        reject();
        return;
    }
    // A typed name that is no printer's would print elsewhere: wait for a choice.
    if (!choice_.boxNamesCurrentPrinter(combo1_->currentText())) {
        // Without prompts the dialog only moves the focus to the printer box.
        if (platform_.prompts)
            platform_.prompts->message(this, dialogTitle(session_.uiText[TextId::Print]),
                                       session_.uiText[TextId::ChoosePrinterFirst],
                                       MessagePrompts::Icon::Exclamation);
        combo1_->setFocus();
        return;
    }
    // No to the soft-picture question, or to lines of the back text that do not
    // fit, is a cancel.
    const UiText& t = session_.uiText;
    // Thanks to ||, the back-text question is asked only after the soft-picture question has been
    // answered yes.
    if (!choice_.askBeforePrinting(dialogTitle(t[TextId::PictureResolution]),
                                  softPictureWarnings(session_, session_.currentModel),
                                  t[TextId::PrintAnyway]) ||
        !choice_.askBeforePrinting(dialogTitle(t[TextId::Print]),
                                  backTextWarnings(session_, session_, session_.currentModel),
                                  t[TextId::PrintAnyway])) {
        reject();
        return;
    }
    // The job is printed before accept, so the dialog is still open while it prints.
    print();
    accept();
}

void frmStampa::print() {
    const QString caption = windowTitle();
    // The title shows progress while printing. The inner scope ends the busy pointer before the
    // old title is restored.
    setWindowTitle(QStringLiteral("Stampa in corso..."));
    {
        const BusyPointer busy;
        // The copies box's text goes to the choice as typed; how it is read is up to applyToJob.
        choice_.applyToJob(combo2_->currentText());
        if (stampaCopertina_) stampaCopertina_();
    }
    setWindowTitle(caption);
}

void frmStampa::playSound(const QString& file) {
    playInterfaceSound(session_.settings.soundsOn, platform_.sounds, file);
}

// --- Events ---

bool frmStampa::eventFilter(QObject* watched, QEvent* event) {
    // A left click inside either orientation picture toggles the orientation and is consumed.
    // Other events go on to QDialog.
    if ((watched == image2_ || watched == image3_) && isLeftClickInside(watched, event)) {
        toggleOrientation();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vsm
