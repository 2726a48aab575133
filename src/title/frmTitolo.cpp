// SPDX-License-Identifier: GPL-3.0-or-later
#include "title/frmTitolo.h"

#include "model/Composition.h"
#include "model/Workspace.h"
#include "common/LeadingNumber.h"
#include "settings/InterfaceSound.h"
#include "title/ShowColor.h"
#include "widgets/BusyPointer.h"
#include "widgets/PictureButtons.h"
#include "widgets/PlaceControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace vsm {

namespace {

// Window opacity on a 0 to 255 scale; load divides it by 255, so 245 leaves the dialog about 96%
// opaque.
constexpr int kOpacity = 245;
// The largest size, in points, that a typed size can take; onSizeText ignores anything above it.
constexpr double kLargestSize = 1638;

// The dialog's own labels ask for a playful face; the platform substitutes it
// where it is missing.
QFont labelFont() {
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setStyleHint(QFont::Cursive);
    return font;
}

}  // namespace

// Holds the composition by reference but changes it only in ok; until then every edit lives in the
// widgets and in preview_, previewSize_ and swatch_.
frmTitolo::frmTitolo(const Platform& platform, const Workspace& workspace,
                     Composition& composition, std::function<void()> refresh,
                     QWidget* parent)
    : QDialog(parent), platform_(platform), workspace_(workspace),
      composition_(composition), refresh_(std::move(refresh)) {
    setObjectName(QStringLiteral("frmTitolo"));
    // build must run before load, which fills and reads the widgets build creates and looks
    // captions up among them.
    build();
    load();
}

frmTitolo::~frmTitolo() = default;

void frmTitolo::build() {
    // Positions and sizes here are in twips, turned into pixels by twipsToPixels and placeControl.
    setFixedSize(twipsToPixels(QRectF(0, 0, 6600, 6000)).size());
    label3_ = placeControl<QLabel>(this, "Label3", 120, 120, 6360, 300);
    label10_ = placeControl<QLabel>(this, "Label10", 120, 480, 3000, 255);
    text1_ = placeControl<QLineEdit>(this, "Text1", 120, 750, 6360, 345);
    label11_ = placeControl<QLabel>(this, "Label11", 120, 1200, 3000, 255);
    text2_ = placeControl<QLineEdit>(this, "Text2", 120, 1470, 6360, 345);
    label4_ = placeControl<QLabel>(this, "Label4", 120, 1950, 2000, 255);
    combo1_ = placeControl<QComboBox>(this, "Combo1", 120, 2220, 3600, 345);
    label5_ = placeControl<QLabel>(this, "Label5", 3840, 1950, 1200, 255);
    combo2_ = placeControl<QComboBox>(this, "Combo2", 3840, 2220, 1000, 345);
    combo2_->setEditable(true);
    combo2_->setInsertPolicy(QComboBox::NoInsert);
    check1_ = placeControl<QCheckBox>(this, "Check1", 4880, 2220, 540, 345);
    check2_ = placeControl<QCheckBox>(this, "Check2", 5440, 2220, 480, 345);
    check3_ = placeControl<QCheckBox>(this, "Check3", 5940, 2220, 540, 345);
    label2_ = placeControl<QLabel>(this, "Label2", 120, 2700, 6360, 900);
    label2_->setAlignment(Qt::AlignCenter);
    label2_->setFrameShape(QFrame::StyledPanel);
    label6_ = placeControl<QLabel>(this, "Label6", 120, 3720, 1200, 255);
    // shape16_, label7_ and label35_ share one rectangle: shape16_ shows the colour through its
    // style sheet, and the two labels made after it lie over it and take the clicks that open the
    // colour chooser.
    shape16_ = placeControl<QLabel>(this, "Shape16", 1320, 3690, 600, 330);
    label7_ = placeControl<QLabel>(this, "Label7", 1320, 3690, 600, 330);
    label35_ = placeControl<QLabel>(this, "Label35", 1320, 3690, 600, 330);
    label35_->setToolTip(QStringLiteral("Cliccarvi per cambiare il colore del bordo delle foto"));
    label35_->setCursor(Qt::PointingHandCursor);
    check4_ = placeControl<QCheckBox>(this, "Check4", 2300, 3720, 255, 255);
    label8_ = placeControl<QLabel>(this, "Label8", 2580, 3720, 1800, 255);
    check5_ = placeControl<QCheckBox>(this, "Check5", 2300, 4020, 255, 255);
    label9_ = placeControl<QLabel>(this, "Label9", 2580, 4020, 1800, 255);
    note_ = placeControl<QLabel>(this, "Label12", 120, 4740, 6360, 1140);
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* l : {label3_, label10_, label11_, label4_, label5_, label6_, label8_, label9_})
        l->setFont(labelFont());
    // These labels react to clicks through eventFilter: the two title captions toggle their check
    // boxes, and the swatch labels open the chooser.
    for (QLabel* l : {label8_, label9_, label7_, label35_}) l->installEventFilter(this);
    // Watched so that Return or Enter in either title field acts as OK.
    for (QLineEdit* e : {text1_, text2_}) e->installEventFilter(this);

    // Hovering plays the hover sound; a click on button 0 is OK, and a click on any other is
    // Cancel.
    buttons_ = new PictureButtons(
        this, [this] { playSound(workspace_.folder.hoverSound()); },
        [this](int index) { index == 0 ? ok() : cancel(); });
    // The cancel caption is left empty here; setCaptions gives it its text by taking the second
    // child named Label1, so both captions keep that name and the OK one is added first.
    const char* captions[2] = {"Ok", ""};
    for (int i = 0; i < 2; ++i) {
        auto* picture = placeControl<QLabel>(this, "Image1", 4560 + i * 1020, 3600, 720, 720);
        auto* caption = placeControl<QLabel>(this, "Label1", 4440 + i * 1020, 4350, 960, 255);
        picture->setProperty("Index", i);
        caption->setProperty("Index", i);
        picture->setPixmap(i == 0 ? PictureButtons::okPicture(picture->size())
                                  : PictureButtons::cancelPicture(picture->size()));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(labelFont());
        caption->setText(QString::fromLatin1(captions[i]));
        buttons_->add(picture, caption);
    }
    // textActivated follows only the user's choice, so the programmatic selection in load leaves
    // preview_ as load set it.
    connect(combo1_, &QComboBox::textActivated, this, [this](const QString& family) {
        preview_.setFamily(family);
        showPreview();
    });
    // The size field is editable, so typed text arrives here as well as picks from the list.
    connect(combo2_, &QComboBox::currentTextChanged, this, &frmTitolo::onSizeText);
    for (QCheckBox* c : {check1_, check2_, check3_})
        connect(c, &QCheckBox::toggled, this, &frmTitolo::onStyleSwitch);
    // Switching a title on or off, or editing its text, only refreshes the fit note; the preview
    // shows the typeface alone.
    for (QCheckBox* c : {check4_, check5_})
        connect(c, &QCheckBox::toggled, this, &frmTitolo::showNote);
    for (QLineEdit* e : {text1_, text2_})
        connect(e, &QLineEdit::textChanged, this, &frmTitolo::showNote);
}

// Fills the widgets from the composition; the numbered comments mark the order of its steps.
void frmTitolo::load() {
    const TitleSettings& t = composition_.titles;
    text1_->setText(t.coverTitleText);                      // 1
    text2_->setText(t.spineTitleText);
    setCaptions();                                          // 2
    // Only a stored 1 counts as on; writeTitles writes back 1 or 0.
    check4_->setChecked(composition_.coverTitleOn == 1);  // 3
    check5_->setChecked(composition_.spineTitleOn == 1);
    /* 4: the picture buttons remember their rest positions as they are added */
    fillLists();                                            // 5, 6
    // preview_ starts with only the family; showPreview later adds the size, and onStyleSwitch
    // adds the style.
    preview_ = QFont(t.fontName);                           // 7
    previewSize_ = t.fontSize;
    swatch_ = t.colour;
    showSwatch();
    // Signals are blocked so that each setChecked does not run onStyleSwitch on a half-set style;
    // it runs once below.
    for (auto [check, on] : {std::pair{check1_, t.bold}, {check2_, t.italic}, {check3_, t.underline}}) {
        const QSignalBlocker quiet(check);
        check->setChecked(on);
    }
    // findText gives -1 for a family the system lacks, which leaves the list with no selection.
    combo1_->setCurrentIndex(combo1_->findText(preview_.family()));  // 8
    // The field shows only the whole part: the default 15.75 shows as 15.
    combo2_->setEditText(QString::number(int(previewSize_)));
    onStyleSwitch();                                        // 9
    setWindowOpacity(kOpacity / 255.0);                     // 10
}

void frmTitolo::setCaptions() {
    const UiText& u = workspace_.uiText;
    label10_->setText(u[TextId::CoverTitle]);
    label11_->setText(u[TextId::SpineTitle]);
    label4_->setText(u[TextId::Font]);
    label5_->setText(u[TextId::Size]);
    label6_->setText(u[TextId::Colour]);
    label8_->setText(u[TextId::CoverTitle]);
    label9_->setText(u[TextId::SpineTitle]);
    label3_->setText(QStringLiteral(" ") + u[TextId::Titles] + QStringLiteral(" ") +
                     u[TextId::OnCoverAndSpine] + QStringLiteral(" "));
    check1_->setText(QStringLiteral("B"));
    check2_->setText(QStringLiteral("i"));
    check3_->setText(QStringLiteral("S"));
    // value(1) is the second caption made in build's loop, the Cancel one.
    findChildren<QLabel*>(QStringLiteral("Label1")).value(1)->setText(u[TextId::Cancel]);
    setWindowTitle(dialogTitle(u[TextId::Titles]));
}

void frmTitolo::fillLists() {
    // Blocked so that adding the first size, "6", does not reach onSizeText and overwrite the size
    // load sets afterwards.
    const QSignalBlocker quietFonts(combo1_);
    const QSignalBlocker quietSizes(combo2_);
    combo1_->addItems(QFontDatabase::families());
    // The list offers 6 to 80; other sizes from 1 to kLargestSize can still be typed.
    for (int size = 6; size <= 80; ++size) combo2_->addItem(QString::number(size));
}

// The size field is read by its leading number; only 1 to 1638 takes effect.
void frmTitolo::onSizeText(const QString& text) {
    const double size = leadingNumber(text);
    // Text such as "0" or "2000" leaves the previous size in place.
    if (size < 1 || size > kLargestSize) return;
    previewSize_ = float(size);
    showPreview();
}

void frmTitolo::onStyleSwitch() {
    preview_.setBold(check1_->isChecked());
    preview_.setItalic(check2_->isChecked());
    preview_.setUnderline(check3_->isChecked());
    showPreview();
}

void frmTitolo::showPreview() {
    // Both the label's copy and preview_ get the size, so previewFont returns the size as well as
    // the face.
    QFont shown = preview_;
    shown.setPointSizeF(previewSize_);
    preview_.setPointSizeF(previewSize_);
    label2_->setFont(shown);
    // The label names the family in that family's own face.
    label2_->setText(preview_.family());
    showNote();
}

void frmTitolo::showFitNotes(FitNotes notesFor) {
    fitNotes_ = std::move(notesFor);
    showNote();
}

void frmTitolo::showNote() {
    // Until showFitNotes gives a callback, edits leave the note empty.
    if (!fitNotes_) return;
    // The notes are worked out on a copy carrying the current edits, so composition_ stays
    // unchanged until OK.
    Composition edited = composition_;
    writeTitles(edited);
    note_->setText(fitNotes_(edited).join(QLatin1Char('\n')));
}

void frmTitolo::writeTitles(Composition& c) const {
    TitleSettings& t = c.titles;
    t.coverTitleText = text1_->text();
    t.fontName = preview_.family();
    t.fontSize = previewSize_;
    t.bold = preview_.bold();
    t.italic = preview_.italic();
    t.underline = preview_.underline();
    t.colour = swatch_;
    t.spineTitleText = text2_->text();
    // Stored as 1 or 0, the form load reads back.
    c.coverTitleOn = check4_->isChecked() ? 1 : 0;
    c.spineTitleOn = check5_->isChecked() ? 1 : 0;
}

void frmTitolo::showSwatch() {
    shape16_->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #555;")
                                .arg(toQColor(swatch_).name()));
}

// A new chooser every time, starting from the composition's colour.
void frmTitolo::chooseColour() {
    // Without a colour dialog on this platform, clicking the swatch does nothing.
    if (!platform_.colourDialogs) return;
    ShowColor chooser(*platform_.colourDialogs);
    chooser.hOwner(this);
    chooser.setRGBResult(composition_.titles.colour);
    chooser.showColor();
    // A cancelled chooser keeps the swatch as it was.
    if (chooser.ColorAnnulla()) return;
    swatch_ = chooser.RGBResult();
    showSwatch();
}

void frmTitolo::playSound(const QString& file) {
    playInterfaceSound(workspace_.settings.soundsOn, platform_.sounds, file);
}

void frmTitolo::ok() {
    // closing_ lets only the first of ok and cancel run, for example when Enter and a button click
    // both arrive.
    if (closing_) return;
    closing_ = true;
    playSound(workspace_.folder.clickSound());
    // Hidden before the write and refresh_, so the dialog is gone from view while they run.
    hide();
    {
        // The busy pointer lasts only for the write and is gone before refresh_ runs.
        BusyPointer busy;
        writeTitles(composition_);
    }
    refresh_();
    accept();
}

void frmTitolo::cancel() {
    if (closing_) return;
    closing_ = true;
    playSound(workspace_.folder.clickSound());
    // The main window is refreshed on cancel too, though nothing was written.
    refresh_();
    reject();
}

bool frmTitolo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == text1_ || watched == text2_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ok();
            // Consumed so the line edit does not also handle the key.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == label8_) check4_->toggle();
        if (watched == label9_) check5_->toggle();
        if (watched == label7_ || watched == label35_) chooseColour();
        // Clicks on these labels are consumed here and go no further.
        if (watched == label8_ || watched == label9_ || watched == label7_ || watched == label35_)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vsm
