// SPDX-License-Identifier: GPL-3.0-or-later
#include "title/BackTextDialog.h"

#include "model/Workspace.h"
#include "settings/UiText.h"
#include "title/ShowColor.h"
#include "tracks/MusicFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace vsm {

namespace {

// The size box runs from BackText::kSmallestPointSize up to this largest size, in tenths of a
// point.
constexpr double kLargestSize = 144;

}  // namespace

// The edit wraps the composition and the refresh. build() must come before load(), because load()
// fills the widgets that build() creates.
BackTextDialog::BackTextDialog(const Platform& platform, const Workspace& workspace,
                               Composition& composition, std::function<void()> refresh,
                               QWidget* parent)
    : QDialog(parent), platform_(platform), workspace_(workspace),
      edit_(composition, std::move(refresh)) {
    setObjectName(QStringLiteral("backTextDialog"));
    setWindowTitle(dialogTitle(workspace.uiText[TextId::BackTextTitle]));
    build();
    load(edit_.backText());
}

// Each button reads its caption from the workspace's UI text and calls the given member when
// clicked.
QPushButton* BackTextDialog::button(TextId caption, const char* name,
                                    void (BackTextDialog::*slot)()) {
    auto* b = new QPushButton(workspace_.uiText[caption], this);
    b->setObjectName(QLatin1String(name));
    // With auto-default off, a focused button does not become the dialog's default, so Enter does
    // not press it.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

void BackTextDialog::build() {
    const UiText& t = workspace_.uiText;
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    editor_ = named(new QPlainTextEdit(this), "backTextEditor");
    // Without wrapping, each line on screen is exactly one line of the back text, so a track stays
    // on one line.
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    font_ = named(new QFontComboBox(this), "backTextFont");
    size_ = named(new QDoubleSpinBox(this), "backTextSize");
    size_->setRange(BackText::kSmallestPointSize, kLargestSize);
    size_->setDecimals(1);
    bold_ = named(new QCheckBox(QStringLiteral("B"), this), "backTextBold");
    italic_ = named(new QCheckBox(QStringLiteral("i"), this), "backTextItalic");
    QFont boldFace = bold_->font(), italicFace = italic_->font();
    boldFace.setBold(true);
    italicFace.setItalic(true);
    bold_->setFont(boldFace);
    italic_->setFont(italicFace);
    colourButton_ = button(TextId::Colour, "backTextColour", &BackTextDialog::chooseColour);
    alignment_ = named(new QComboBox(this), "backTextAlignment");
    // The items are added in the order of TextAlignment's values (Left 0, Centre 1, Right 2), so
    // the combo's index converts straight to the enum in edited().
    alignment_->addItems({t[TextId::AlignLeft], t[TextId::AlignCentre], t[TextId::AlignRight]});
    columns_ = named(new QComboBox(this), "backTextColumns");
    // Index 0 is "automatic" and index n is n columns, which matches BackText::columns, where 0
    // chooses. For example, picking "2" gives index 2 and columns = 2.
    columns_->addItem(t[TextId::ColumnsAutomatic]);
    for (int n = 1; n <= BackText::kMostColumns; ++n) columns_->addItem(QString::number(n));
    shrink_ = named(new QCheckBox(t[TextId::ShrinkToFit], this), "backTextShrink");
    totalTime_ = named(new QCheckBox(t[TextId::TotalTime], this), "backTextTotalTime");
    titlesFromAlbum_ = named(new QCheckBox(t[TextId::TitlesFromAlbum], this), "titlesFromAlbum");
    // Ticked from the start, so an import takes its titles from the album unless the user unticks
    // it.
    titlesFromAlbum_->setChecked(true);

    auto* style = new QGridLayout;
    const auto labelled = [&](int row, int column, TextId caption, QWidget* field) {
        auto* label = new QLabel(t[caption], this);
        label->setBuddy(field);
        style->addWidget(label, row, column);
        style->addWidget(field, row, column + 1);
    };
    labelled(0, 0, TextId::Font, font_);
    labelled(0, 2, TextId::Size, size_);
    auto* faces = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(bold_), static_cast<QWidget*>(italic_),
                       static_cast<QWidget*>(colourButton_)})
        faces->addWidget(w);
    faces->addStretch();
    style->addLayout(faces, 0, 4);
    labelled(1, 0, TextId::Alignment, alignment_);
    labelled(1, 2, TextId::Columns, columns_);
    auto* switches = new QHBoxLayout;
    switches->addWidget(shrink_);
    switches->addWidget(totalTime_);
    switches->addStretch();
    style->addLayout(switches, 1, 4);
    // Column 1 holds the font combo; it takes the spare width.
    style->setColumnStretch(1, 1);

    auto* imports = new QHBoxLayout;
    imports->addWidget(button(TextId::ImportTracks, "importButton", &BackTextDialog::importFiles));
    imports->addWidget(
        button(TextId::ImportTrackFolder, "importFolderButton", &BackTextDialog::importFolder));
    imports->addWidget(titlesFromAlbum_);
    imports->addStretch();

    QPushButton* ok = button(TextId::Ok, "okButton", &BackTextDialog::accept);
    QPushButton* cancel = button(TextId::Cancel, "cancelButton", &BackTextDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_, 1);
    layout->addLayout(style);
    layout->addLayout(imports);
    layout->addLayout(buttons);
    // The dialog opens at least 640 by 480, or larger if the layout needs it.
    resize(sizeHint().expandedTo(QSize(640, 480)));
}

// fontName_ is kept from the back text itself, not read back from the combo, because the combo may
// show another family when this one is not installed.
void BackTextDialog::load(const BackText& b) {
    fontName_ = b.fontName;
    colour_ = b.colour;
    // The blocker keeps setCurrentFont from emitting a font change while the dialog is being
    // filled.
    const QSignalBlocker quietFont(font_);
    font_->setCurrentFont(QFont(b.fontName));
    size_->setValue(b.pointSize);
    bold_->setChecked(b.bold);
    italic_->setChecked(b.italic);
    alignment_->setCurrentIndex(int(b.alignment));
    // A stored column count outside 0..3 is clamped. For example, 5 selects "3".
    columns_->setCurrentIndex(qBound(0, b.columns, BackText::kMostColumns));
    shrink_->setChecked(b.shrinkToFit);
    totalTime_->setChecked(b.totalTime);
    editor_->setPlainText(b.text);
    showSwatch();

    // The signals are connected only after every widget is filled, so loading does not push a
    // change into the composition.
    connect(editor_, &QPlainTextEdit::textChanged, this, &BackTextDialog::changed);
    connect(font_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        fontName_ = font.family();
        changed();
    });
    connect(size_, &QDoubleSpinBox::valueChanged, this, &BackTextDialog::changed);
    for (QCheckBox* c : {bold_, italic_, shrink_, totalTime_})
        connect(c, &QCheckBox::toggled, this, &BackTextDialog::changed);
    for (QComboBox* c : {alignment_, columns_})
        connect(c, &QComboBox::currentIndexChanged, this, &BackTextDialog::changed);
}

// Builds a whole BackText from the widgets plus the kept font name and colour.
BackText BackTextDialog::edited() const {
    BackText b;
    b.text = editor_->toPlainText();
    b.fontName = fontName_;
    b.pointSize = size_->value();
    b.bold = bold_->isChecked();
    b.italic = italic_->isChecked();
    b.colour = colour_;
    b.alignment = TextAlignment(alignment_->currentIndex());
    b.columns = columns_->currentIndex();
    b.shrinkToFit = shrink_->isChecked();
    b.totalTime = totalTime_->isChecked();
    return b;
}

// Each widget change hands the complete edited back text to the edit, so the composition follows
// every keystroke and toggle.
void BackTextDialog::changed() { edit_.change(edited()); }

// The colour button shows the colour as its background. The caption is white on a dark colour
// (lightness below 128) and black otherwise; for example, black 0x000000 has lightness 0 and gets
// a white caption.
void BackTextDialog::showSwatch() {
    colourButton_->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #555; "
                                                "padding: 2px 8px; background: %1; color: %2; }")
                                     .arg(toQColor(colour_).name(),
                                          toQColor(colour_).lightness() < 128 ? QStringLiteral("white")
                                                                           : QStringLiteral("black")));
}

// A new chooser every time, starting from the back text's colour.
void BackTextDialog::chooseColour() {
    // Without colour dialogs on this platform the button does nothing.
    if (!platform_.colourDialogs) return;
    ShowColor chooser(*platform_.colourDialogs);
    chooser.hOwner(this);
    chooser.setRGBResult(colour_);
    chooser.showColor();
    // A cancelled chooser leaves the colour and the composition as they were.
    if (chooser.ColorAnnulla()) return;
    colour_ = chooser.RGBResult();
    showSwatch();
    changed();
}

// Shared by both imports: the dialog owns the chooser, and the chooser's title comes from the
// given text.
FileDialogRequest BackTextDialog::importRequest(TextId title) {
    FileDialogRequest request;
    request.owner = this;
    request.title = dialogTitle(workspace_.uiText[title]);
    return request;
}

void BackTextDialog::importFiles() {
    if (!platform_.fileDialogs) return;
    // The first filter lists CUE sheets and every music extension as patterns joined by
    // semicolons. The second filter allows any file.
    QStringList patterns = {QStringLiteral("*.cue")};
    for (const QString& extension : musicFileExtensions()) patterns << QStringLiteral("*.") + extension;
    FileDialogRequest request = importRequest(TextId::ImportTracks);
    request.filters = {{workspace_.uiText[TextId::MusicFilesAndCueSheets], patterns.join(QLatin1Char(';'))},
                       {workspace_.uiText[TextId::AllFiles], QStringLiteral("*")}};
    importFrom(platform_.fileDialogs->openFiles(request));
}

void BackTextDialog::importFolder() {
    if (!platform_.fileDialogs) return;
    const QString folder = platform_.fileDialogs->openFolder(importRequest(TextId::ImportTrackFolder));
    // An empty folder means the chooser was cancelled.
    if (!folder.isEmpty()) importFrom({folder});
}

// The editor takes the tracks' lines (an import that read none keeps the text),
// and what could not be read is listed.
void BackTextDialog::importFrom(const QStringList& paths) {
    // No paths means nothing was chosen, so nothing is imported or reported.
    if (paths.isEmpty()) return;
    const BackTextEdit::Import imported =
        edit_.import(paths, workspace_.uiText, titlesFromAlbum_->isChecked());
    // When no tracks were read, the typed text stays as it is.
    if (imported.anyTracks) {
        QTextCursor all(editor_->document());  // one step the user can undo
        all.select(QTextCursor::Document);
        all.insertText(imported.text);
    }
    // Problems are listed under one heading, one per line, and only when the platform can show
    // prompts.
    if (!imported.problems.isEmpty() && platform_.prompts)
        platform_.prompts->message(
            this, windowTitle(),
            workspace_.uiText[TextId::SomeFilesNotRead] + QLatin1Char('\n') +
                imported.problems.join(QLatin1Char('\n')),
            MessagePrompts::Icon::Exclamation);
}

// Cancel and Escape both come here. The edit puts the composition back to what it was when the
// dialog opened, and then the dialog closes.
void BackTextDialog::reject() {
    edit_.restore();
    QDialog::reject();
}

}  // namespace vsm
