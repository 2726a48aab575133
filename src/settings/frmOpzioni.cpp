// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/frmOpzioni.h"

#include "model/Workspace.h"
#include "common/LeadingNumber.h"
#include "settings/InterfaceSound.h"

#include "common/Rounding.h"
#include "model/CaseKinds.h"
#include "settings/MainCaptions.h"
#include "widgets/PictureButtons.h"
#include "widgets/PlaceControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <initializer_list>

namespace vsm {

namespace {

// This is a value out of 255; load turns it into the window opacity.
constexpr int kOpacity = 245;
// Each position row holds a left field and a top field, so rows 0 to 2 own fields 0 to 5.
constexpr int kPositionRows = 3;
using Field = CatalogueEdit::Field;

// Designed places in twips: left, top, width, height. The captions left of the
// fields and above them have room for the longest of the shipped languages.
constexpr int kMargin = 240, kLeftColumn = 3240, kRightColumn = 4740;
constexpr int kFieldWidth = 1200, kFieldHeight = 315, kSizeRowTop = 3240;
// 4740 + 1200 + 240 = 6180 twips: the right field column plus one margin.
constexpr int kDialogWidth = kRightColumn + kFieldWidth + kMargin;
// 6180 - 2 × 240 = 5700 twips between the two margins.
constexpr int kFullWidth = kDialogWidth - 2 * kMargin;
// 3240 - 120 - 240 = 2880 twips, which leaves a 120-twip gap before the left field column.
constexpr int kCaptionWidth = kLeftColumn - 120 - kMargin;  // left of the fields
constexpr int kIndent = 315;  // under a check box, level with its text
// The dialog is 6180 by 7740 twips.
const TwipsRect kDialogSize = TwipsRect::of(0, 0, kDialogWidth, 7740);
const TwipsRect kLabel3 = TwipsRect::of(kMargin, 120, kFullWidth, 255),
                kCombo1 = TwipsRect::of(kMargin, 420, kFullWidth, 345);
const TwipsRect kLabel2 = TwipsRect::of(kMargin, 960, kFullWidth, 255),
                kLabel4 = TwipsRect::of(kMargin, 2640, kFullWidth, 255);
const TwipsRect kLabel6 = TwipsRect::of(kLeftColumn, 2940, kRightColumn - kLeftColumn, 255),
                kLabel7 = TwipsRect::of(kRightColumn, 2940, kDialogWidth - kRightColumn - 60, 255);
// Row r of the position fields starts at 1290 + 420 × r, giving 1290, 1710 and 2130.
constexpr int kFirstRowTop = 1290, kRowStep = 420;
// The output options, then the sound switch and the buttons at the foot.
const TwipsRect kOutputTitle = TwipsRect::of(kMargin, 4200, kFullWidth, 255);
const TwipsRect kBleedLabel = TwipsRect::of(kMargin, 4560, kCaptionWidth, 255),
                kBleed = TwipsRect::of(kLeftColumn, 4530, kFieldWidth, 315);
const TwipsRect kCropMarks = TwipsRect::of(kMargin, 4950, kFullWidth, 285);
const TwipsRect kClipDiscs = TwipsRect::of(kMargin, 5310, kFullWidth, 285);
const TwipsRect kHoleLabel = TwipsRect::of(kMargin + kIndent, 5640, kCaptionWidth - kIndent, 255),
                kHole = TwipsRect::of(kLeftColumn, 5610, kFieldWidth, 315);
const TwipsRect kPdfPaperLabel = TwipsRect::of(kMargin, 6060, kCaptionWidth, 255),
                kPdfPaper = TwipsRect::of(kLeftColumn, 6030, kDialogWidth - kMargin - kLeftColumn, 315);
constexpr int kFootTop = 6480;
const TwipsRect kCheck1 = TwipsRect::of(kMargin, kFootTop + 180, 255, 255),
                kLabel8 = TwipsRect::of(kMargin + kIndent, kFootTop + 180, 2100, 255);
// The picture buttons keep their places from the dialog's right edge.
constexpr int kButtonsShift = kDialogWidth - 5400;
// 6180 - 5400 = 780, so OK's picture starts at 3840 and Cancel's at 5160, and Cancel's picture
// ends 300 twips from the dialog's right edge.
const TwipsRect kImage1[2] = {TwipsRect::of(3060 + kButtonsShift, kFootTop, 720, 720),
                              TwipsRect::of(4380 + kButtonsShift, kFootTop, 720, 720)};
// Each caption starts 240 twips left of its 720-twip picture and is 1200 wide, so caption and
// picture share a centre: 2820 + 600 = 3060 + 360.
const TwipsRect kLabel1[2] = {TwipsRect::of(2820 + kButtonsShift, kFootTop + 780, 1200, 255),
                              TwipsRect::of(4140 + kButtonsShift, kFootTop + 780, 1200, 255)};

TwipsRect fieldRect(int column, int top) {
    return TwipsRect::of(column, top, kFieldWidth, kFieldHeight);
}

// Even indexes go to the left column and odd ones to the right; index 3 is row 1, right column,
// top 1710.
TwipsRect positionField(int index) {
    const int row = index / 2;
    return fieldRect(index % 2 ? kRightColumn : kLeftColumn, kFirstRowTop + row * kRowStep);
}

// The 30-twip drop centres a 255-twip caption on a 315-twip field.
TwipsRect rowCaption(int row) {
    return TwipsRect::of(kMargin, kFirstRowTop + row * kRowStep + 30, kCaptionWidth, 255);
}

// Fields are counted from Field::kWidth in pairs: offsets 0 and 1 share the row at 3240, offsets 2
// and 3 share the row at 3660, left column first.
TwipsRect sizeField(int index) {
    const int offset = index - Field::kWidth;
    return fieldRect(offset % 2 ? kRightColumn : kLeftColumn, kSizeRowTop + offset / 2 * kRowStep);
}

// The diameter caption may use the room of the hidden height caption.
TwipsRect widthCaption(bool disc) {
    // For a disc, the caption's right edge moves to Label7's. Label6 spans 3240 to 4740 and Label7
    // ends at 4740 + 1380 = 6120, so the caption widens from 1500 to 2880 twips.
    if (!disc) return kLabel6;
    const QRectF& width = kLabel6.twips;
    return {width.adjusted(0, 0, kLabel7.twips.right() - width.right(), 0)};
}

void setAllVisible(std::initializer_list<QWidget*> widgets, bool visible) {
    for (QWidget* w : widgets) w->setVisible(visible);
}

// Only a focus-out counts as leaving a field; eventFilter writes the field back when it sees one.
bool isLeftField(QEvent* event) {
    if (event->type() != QEvent::FocusOut) return false;
    // Switching to another program or opening the field's own menu leaves nothing.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// A click is taken on the left button's release, not on its press.
bool isLeftClick(QEvent* event) {
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
}

}  // namespace

// edit_ works on the workspace's catalogue. The controls are built before load fills them, and
// load ends by selecting currentModel, which shows that model's figures.
frmOpzioni::frmOpzioni(const Platform& platform, Workspace& workspace, int currentModel,
                       std::function<void()> saveCatalogue, std::function<void()> reload,
                       QWidget* parent)
    : QDialog(parent),
      platform_(platform),
      workspace_(workspace),
      saveCatalogue_(std::move(saveCatalogue)),
      reload_(std::move(reload)),
      edit_(workspace.catalogue, platform.locale) {
    setObjectName(QStringLiteral("frmOpzioni"));
    buildControls();
    load(currentModel);
}

// --- Controls ---

void frmOpzioni::buildControls() {
    // The size is fixed from the designed twips, since every control has a fixed designed place.
    setFixedSize(twipsToPixels(kDialogSize).size());
    buildModelBox();
    buildPositionRows();
    buildSizeFields();
    buildSoundSwitch();
    buildButtons();
    // The buttons must exist before load registers them with buttons_. The order in which the
    // children are created also gives Qt's default tab order.
    buildOutputOptions();
}

QLabel* frmOpzioni::addLabel(const char* name, const TwipsRect& twips) {
    return placeControl<QLabel>(this, name, twips);
}

// Every field shares the name Text1 and is told apart by its Index property and its slot in
// text1_. The filter lets eventFilter write the field back when it loses focus.
QLineEdit* frmOpzioni::addField(int index, const TwipsRect& twips) {
    auto* field = placeControl<QLineEdit>(this, "Text1", twips);
    field->setProperty("Index", index);
    field->installEventFilter(this);
    text1_[size_t(index)] = field;
    return field;
}

void frmOpzioni::buildModelBox() {
    label3_ = addLabel("Label3", kLabel3);
    combo1_ = placeControl<QComboBox>(this, "Combo1", kCombo1);
    // Each change of selection shows the chosen model; fillModelList blocks this signal while it
    // refills the list.
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
}

void frmOpzioni::buildPositionRows() {
    label2_ = addLabel("Label2", kLabel2);
    for (int row = 0; row < kPositionRows; ++row) {
        // The three row captions share the name Label5 and differ only by their Index property.
        QLabel* caption = addLabel("Label5", rowCaption(row));
        caption->setProperty("Index", row);
        label5_[size_t(row)] = caption;
        addField(2 * row, positionField(2 * row));
        addField(2 * row + 1, positionField(2 * row + 1));
    }
}

void frmOpzioni::buildSizeFields() {
    label4_ = addLabel("Label4", kLabel4);
    label6_ = addLabel("Label6", kLabel6);
    label7_ = addLabel("Label7", kLabel7);
    // Fields from Field::kWidth to kFieldCount - 1 are placed by sizeField.
    for (int i = Field::kWidth; i < kFieldCount; ++i) addField(i, sizeField(i));
}

void frmOpzioni::buildSoundSwitch() {
    check1_ = placeControl<QCheckBox>(this, "Check1", kCheck1);
    label8_ = addLabel("Label8", kLabel8);
    label8_->installEventFilter(this);  // a click on the caption toggles the switch
}

void frmOpzioni::buildButtons() {
    // kImage1 and kLabel1 hold two places each, so kOkButton and kCancelButton must both lie in 0
    // to 1.
    for (int i : {kOkButton, kCancelButton}) {
        QLabel* image = addLabel("Image1", kImage1[i]);
        image->setPixmap(i == kOkButton ? PictureButtons::okPicture(image->size())
                                        : PictureButtons::cancelPicture(image->size()));
        QLabel* label = addLabel("Label1", kLabel1[i]);
        label->setAlignment(Qt::AlignCenter);
        image->setProperty("Index", i);
        label->setProperty("Index", i);
        image1_[size_t(i)] = image;
        label1_[size_t(i)] = label;
    }
    // The hover sound follows the check box as it stands now, not the saved setting, so unticking
    // it silences the dialog at once. A click calls buttonClicked.
    buttons_ = new PictureButtons(
        this, [this] { playSoundIfTicked(workspace_.folder.hoverSound()); },
        [this](int index) { buttonClicked(index); });
}

namespace {

// Values show one decimal place, step by 0.5 mm and are kept between low and high.
QDoubleSpinBox* millimetres(QWidget* parent, const char* name, const TwipsRect& at, double low,
                            double high) {
    auto* box = placeControl<QDoubleSpinBox>(parent, name, at);
    box->setRange(low, high);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    return box;
}

}  // namespace

void frmOpzioni::buildOutputOptions() {
    outputTitle_ = addLabel("OutputTitle", kOutputTitle);
    bleedLabel_ = addLabel("BleedLabel", kBleedLabel);
    bleed_ = millimetres(this, "BleedMm", kBleed, 0, OutputOptions::kMaxBleedMm);
    cropMarks_ = placeControl<QCheckBox>(this, "CropMarks", kCropMarks);
    clipDiscs_ = placeControl<QCheckBox>(this, "ClipDiscs", kClipDiscs);
    holeLabel_ = addLabel("HoleLabel", kHoleLabel);
    hole_ = millimetres(this, "HoleMm", kHole, OutputOptions::kMinHoleMm,
                        OutputOptions::kMaxHoleMm);
    // The hole field can be used only while disc faces are clipped.
    connect(clipDiscs_, &QCheckBox::toggled, hole_, &QWidget::setEnabled);
    pdfPaperLabel_ = addLabel("PdfPaperLabel", kPdfPaperLabel);
    pdfPaper_ = placeControl<QComboBox>(this, "PdfPaper", kPdfPaper);
    // Each sheet's key is stored as item data, so the choice is found and read back by key, not by
    // its shown name.
    for (const PaperSheet& sheet : paperSheets()) pdfPaper_->addItem(sheet.shown, sheet.key);
}

void frmOpzioni::showOutputOptions() {
    const UiText& t = workspace_.uiText;
    outputTitle_->setText(t[TextId::OutputForCutting]);
    bleedLabel_->setText(t[TextId::Bleed]);
    cropMarks_->setText(t[TextId::CropMarks]);
    clipDiscs_->setText(t[TextId::ClipDiscFaces]);
    holeLabel_->setText(t[TextId::HoleDiameter]);
    pdfPaperLabel_->setText(t[TextId::PdfPaperLabel]);
    const OutputOptions& o = workspace_.output;
    bleed_->setValue(o.bleedMm);
    cropMarks_->setChecked(o.cropMarks);
    clipDiscs_->setChecked(o.clipDiscs);
    hole_->setValue(o.holeMm);
    // This is set here as well because setChecked emits toggled only when the state changes; a box
    // already in that state would otherwise leave the hole field's enabled state unchanged.
    hole_->setEnabled(o.clipDiscs);
    // A key missing from the list gives index -1, which leaves no paper selected.
    pdfPaper_->setCurrentIndex(pdfPaper_->findData(o.pdfPaper.key));
}

OutputOptions frmOpzioni::chosenOutputOptions() const {
    OutputOptions o;
    o.bleedMm = bleed_->value();
    o.cropMarks = cropMarks_->isChecked();
    o.clipDiscs = clipDiscs_->isChecked();
    o.holeMm = hole_->value();
    // When no sheet is found under the selected key, pdfPaper keeps the default of a fresh
    // OutputOptions.
    if (const PaperSheet* sheet = paperSheetNamed(pdfPaper_->currentData().toString()))
        o.pdfPaper = *sheet;
    return o;
}

void frmOpzioni::saveOutputOptions() {
    // The message appears only when keeping the options fails and the platform offers prompts; the
    // options file's name fills the text's placeholder.
    if (!workspace_.keepOutputOptions(chosenOutputOptions()) && platform_.prompts)
        platform_.prompts->message(
            this, windowTitle(),
            workspace_.uiText[TextId::OutputOptionsNotSaved].arg(workspace_.outputOptionsFile()),
            MessagePrompts::Icon::Exclamation);
}

// --- Load ---

void frmOpzioni::load(int currentModel) {
    setCaptions();                                    // 1
    check1_->setChecked(workspace_.settings.soundsOn);  // 2
    setRowCaptions();                                 // 3
    for (int i : {kOkButton, kCancelButton})          // 4: rest positions
        buttons_->add(image1_[size_t(i)], label1_[size_t(i)]);
    fillModelList();                         // 5
    // fillModelList left the list at -1 with its signal blocked, so this change emits
    // currentIndexChanged and shows the model. A currentModel of -1 is no change, so the fields
    // stay empty.
    combo1_->setCurrentIndex(currentModel);  // 6
    // 245 / 255 is about 0.96.
    setWindowOpacity(kOpacity / 255.0);      // 7
    showOutputOptions();
}

void frmOpzioni::setCaptions() {
    const UiText& t = workspace_.uiText;
    // dialogTitle drops the access-key marks that a menu caption carries.
    setWindowTitle(dialogTitle(t[TextId::Options]));
    label1_[kOkButton]->setText(t[TextId::Ok]);
    label1_[kCancelButton]->setText(t[TextId::Cancel]);
    label2_->setText(t[TextId::PrintPosition]);
    // The model prompt is padded with one space on each side.
    label3_->setText(QLatin1Char(' ') + t[TextId::ChooseModel] + QLatin1Char(' '));
    label4_->setText(t[TextId::PictureSize]);
    label6_->setText(t[TextId::Width]);
    label7_->setText(t[TextId::Height]);
    label8_->setText(t[TextId::EnableSounds]);
    // The dialog takes the icon of its parent's top-level window, when it has a parent.
    if (parentWidget()) setWindowIcon(parentWidget()->window()->windowIcon());
}

void frmOpzioni::setRowCaptions() {
    // An English Picture text gives "Picture 1 (mm)" to "Picture 3 (mm)"; the first arg fills %1,
    // and the row number then fills the remaining %2.
    for (int row = 0; row < kPositionRows; ++row)
        label5_[size_t(row)]->setText(
            QStringLiteral("%1 %2 (mm)").arg(workspace_.uiText[TextId::Picture]).arg(row + 1));
}

void frmOpzioni::fillModelList() {
    // Filling an empty list selects its first entry by itself; that is no choice.
    const QSignalBlocker quiet(combo1_);
    combo1_->clear();
    for (int i = 0; i < workspace_.modelCount; ++i) combo1_->addItem(modelName(workspace_.uiText, i));
    // Leaving no entry selected makes the later setCurrentIndex in load a real change, so that
    // call emits the signal.
    combo1_->setCurrentIndex(-1);
}

// --- Selecting a model ---

void frmOpzioni::Combo1_Click() {
    const int index = combo1_->currentIndex();
    const CoverModel* m = edit_.select(index);
    // When select gives no model, every field keeps what it showed before.
    if (!m) return;
    // The order matters: showZone1 fills the zone 2 width field that showSizeFields reads to
    // decide whether zone 2's size is shown.
    showZone1(*m);
    showSizeFields(*m);
    showZone2Positions(*m);
    showZone3Positions(index);
}

void frmOpzioni::showZone1(const CoverModel& m) {
    text1_[Field::kZone1Left]->setText(m.zone1Left.trimmed());
    text1_[Field::kZone1Top]->setText(m.zone1Top.trimmed());
    text1_[Field::kWidth]->setText(QString::number(m.zone1Width));
    text1_[Field::kHeight]->setText(QString::number(m.zone1Height));
    text1_[Field::kZone2Width]->setText(QString::number(m.zone2Width));
    text1_[Field::kZone2Height]->setText(QString::number(m.zone2Height));
}

void frmOpzioni::showSizeFields(const CoverModel& m) {
    const bool disc = CatalogueEdit::isDisc(m);
    // Zone 2's size fields show only for a model that is not a disc and whose zone 2 width text
    // gives a nonzero leadingNumber.
    const bool zone2Shown = !disc && leadingNumber(text1_[Field::kZone2Width]->text()) != 0;
    text1_[Field::kHeight]->setHidden(disc);
    text1_[Field::kZone2Width]->setVisible(zone2Shown);
    text1_[Field::kZone2Height]->setVisible(zone2Shown);
    label7_->setHidden(disc);
    // A disc needs one figure: the height field and its caption are hidden, and Label6 reads
    // Diameter in the widened place.
    label6_->setText(workspace_.uiText[disc ? TextId::Diameter : TextId::Width]);
    label6_->setGeometry(twipsToPixels(widthCaption(disc)));
}

// Hidden fields keep the texts of the model shown before; they are not written back.
void frmOpzioni::showZone2Positions(const CoverModel& m) {
    // zone2PositionsShown is asked of edit_, which has just selected this model.
    const bool shown = edit_.zone2PositionsShown();
    if (shown) {
        text1_[Field::kZone2Left]->setText(m.zone2Left.trimmed());
        text1_[Field::kZone2Top]->setText(m.zone2Top.trimmed());
    }
    setAllVisible({text1_[Field::kZone2Left], text1_[Field::kZone2Top], label5_[1]}, shown);
}

void frmOpzioni::showZone3Positions(int model) {
    // Row 2 (fields 4 and 5, caption 2) belongs to the case kind's third zone. Its figures come
    // from the catalogue, where all models share them, not from the model itself.
    const bool shown = caseKind(model).thirdZone;
    if (shown) {
        text1_[4]->setText(workspace_.catalogue.zone3Left.trimmed());
        text1_[5]->setText(workspace_.catalogue.zone3Top.trimmed());
    }
    setAllVisible({text1_[4], text1_[5], label5_[2]}, shown);
}

// --- Write-back ---

void frmOpzioni::writeBack(int field) {
    // leave may give a new zone 2 top text. It is shown first, so the second fieldTexts call, made
    // for store, includes it.
    if (const auto top = edit_.leave(field, fieldTexts()))
        text1_[Field::kZone2Top]->setText(*top);
    edit_.store(combo1_->currentIndex(), fieldTexts());
}

CatalogueEdit::Texts frmOpzioni::fieldTexts() const {
    CatalogueEdit::Texts texts;
    // Each entry of Texts is read from text1_ at the same index.
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = text1_[i]->text();
    return texts;
}

// --- Buttons ---

void frmOpzioni::buttonClicked(int index) {
    // closing_ stops eventFilter from writing the field back a second time on that focus-out.
    closing_ = true;  // the focused field loses its focus as the dialog closes
    playSoundIfTicked(workspace_.folder.clickSound());
    // The field texts are stored through edit_ before either button acts, under the index edit_
    // reports as the last field left.
    writeBack(edit_.lastFieldLeft());
    if (index == kOkButton) {
        // Only OK copies the switch into the settings. The catalogue is saved before the output
        // options, and the dialog is accepted last.
        workspace_.settings.soundsOn = check1_->isChecked();
        if (saveCatalogue_) saveCatalogue_();
        saveOutputOptions();
        accept();
    } else {
        // Cancel leaves soundsOn and the output options as they were, and calls reload_ when one
        // was given.
        if (reload_) reload_();
        reject();
    }
}

void frmOpzioni::playSoundIfTicked(const QString& file) {
    // The sound plays only while the check box is ticked.
    playInterfaceSound(check1_->isChecked(), platform_.sounds, file);
}

// --- Events ---

int frmOpzioni::fieldIndexOf(QObject* watched) const {
    // This is a linear search; it gives -1 for anything that is not a field, such as Label8.
    for (size_t i = 0; i < text1_.size(); ++i)
        if (text1_[i] == watched) return int(i);
    return -1;
}

bool frmOpzioni::eventFilter(QObject* watched, QEvent* event) {
    // A left click on the sound caption toggles the switch and is consumed.
    if (watched == label8_ && isLeftClick(event)) {
        check1_->toggle();
        return true;
    }
    const int field = fieldIndexOf(watched);
    // Focus leaving a field writes that field back unless the dialog is closing; the event then
    // goes on to QDialog's filter as usual.
    if (field >= 0 && !closing_ && isLeftField(event)) writeBack(field);
    return QDialog::eventFilter(watched, event);
}

}  // namespace vsm
