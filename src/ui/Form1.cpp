// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Form1.h"

#include "model/CoverBackText.h"
#include "model/FramingEdit.h"

#include "common/Logging.h"
#include "common/Version.h"
#include "model/PictureFit.h"
#include "model/TitleDrawing.h"

#include "project/CommDlgs.h"
#include "project/RecentProjects.h"
#include "settings/HelpPages.h"
#include "settings/InterfaceSound.h"
#include "settings/frmOpzioni.h"
#include "lookup/LookupDialog.h"
#include "title/BackTextDialog.h"
#include "title/frmTitolo.h"
#include "settings/MainCaptions.h"
#include "settings/PortableMode.h"
#include "settings/QtTranslations.h"
#include "ui/EditHistory.h"
#include "ui/PreviewWidgets.h"
#include "ui/RecoveryKeeper.h"
#include "project/ProjectFile.h"
#include "settings/WindowPlace.h"
#include "ui/Backdrop.h"
#include "ui/RecentMenu.h"
#include "ui/Toolbar.h"
#include "ui/ZoneFraming.h"
#include "ui/WebAddresses.h"
#include "ui/frmAbout2.h"
#include "widgets/KeepOnScreen.h"
#include "widgets/PlaceControl.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace vsm {

namespace {

// The resize layout and the minimum size convert their twips offsets by whole
// division, not by twipsToPixels: rounding would move the anchored furniture and
// the minimum by a pixel from where the window has always put them.
constexpr int k = kTwipsPerPixel;

// Builds and runs the main window. The constructor creates the menus, shortcuts, controls and
// command objects; load then reads settings, catalogue and language, refuses a second copy,
// selects the saved model and opens any project named on the command line. Combo1_Click is the one
// refresh path: edits, model changes, resizes and dialog callbacks end there, recomputing the
// preview from session_, redrawing zones, hints and check marks, and feeding the undo history and
// the recovery keeper. Layout works in twips divided by k, and the furniture is re-anchored on
// each resize after load. A close asks mayLeaveComposition before unload, while Exit does its own
// shorter leave and marks exiting_.
constexpr int kLine1Y = 780;
// The hint line's height in twips; the outline switch and the title box are placed up from it.
constexpr int kHintHeight = 300;

}  // namespace

// The order matters: the fit-mode menus must exist before buildMenus adds them to File, the named
// entries before setCommonKeys and wireCommands look them up by object name, and the controls
// before wireCommands connects them.
Form1::Form1(const Platform& platform, const AppFolder& folder, QString commandLine,
             QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      folderGiven_(folder),
      commandLine_(std::move(commandLine)),
      recentProjects_(std::make_unique<RecentProjects>(folder.recentProjectsFile())) {
    setObjectName(QStringLiteral("Form1"));
    new KeepOnScreen(this);
    buildFitModeMenus();
    buildMenus();
    setCommonKeys();
    buildControls();
    wireCommands();
    keepMinimumSize();
    // The menu bar's height is added so the canvas starts at its designed size.
    resize(twipsToPixels(kDesignedInnerWidth),
           twipsToPixels(kDesignedInnerHeight) + menuBar()->sizeHint().height());
}

Form1::~Form1() = default;

// Returns false only when another copy runs; the language is applied before that check so its
// warning is in the user's language. markSaved and startAfresh follow the command-line project, so
// that project is neither unsaved nor undoable, and the recovery offer waits for the event loop
// through a zero timer.
bool Form1::load() {
    registerDropTarget();
    setVersionCaption();
    setAppFolder();
    giveZonesBlankPictures();
    initialiseScale();
    readSettings();
    loadCatalogue();
    chooseLanguageFromLocale();
    setModelCount();
    ApplyLanguage();
    if (refuseSecondCopy()) return false;
    placeSideZones();
    loaded_ = true;
    selectSavedModel();
    switchTitlesOnAndRefresh();
    openCommandLineProject();
    projectCommands_->markSaved();
    editHistory_->startAfresh();
    QTimer::singleShot(0, this, &Form1::offerRecovery);
    return true;
}

void Form1::registerDropTarget() { setAcceptDrops(true); }

void Form1::setVersionCaption() { setWindowTitle(Version::caption()); }

void Form1::setAppFolder() { session_.folder = folderGiven_; }

void Form1::giveZonesBlankPictures() {
    // Each of slots 1 to 3 starts with a blank picture and no file name.
    for (int n = 1; n <= 3; ++n) session_.pictureSlots.put(n, blankPicture(), QString());
}

void Form1::initialiseScale() {
    session_.model.previewScale = 20;
    // scaleHeight reads the canvas, which the constructor has already sized to the designed
    // height.
    session_.model.loadScaleHeight = static_cast<std::int16_t>(scaleHeight());
}

void Form1::readSettings() {
    // Output options are read before the window's place and state are applied; their warnings go
    // to the terminal log, not to a dialog.
    session_.readSettings();
    readOutputOptions();
    applyStoredPlace();
    applyStoredWindowState();
}

// The window opens where it was; KeepOnScreen brings it within the screen.
void Form1::applyStoredPlace() {
    const auto place = WindowPlace::read(session_.folder.windowPlaceFile());
    // With no stored place the constructor's designed size stays.
    if (!place) return;
    resize(place->size());
    move(place->topLeft());
}

// Only a normal window's place is kept: a maximised one returns to it.
void Form1::keepPlace() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    WindowPlace::write(session_.folder.windowPlaceFile(), QRect(pos(), size()));
}

void Form1::readOutputOptions() {
    QStringList warnings;
    session_.readOutputOptions(&warnings);
    for (const QString& w : warnings) qCWarning(terminalLog).noquote() << w;
}

void Form1::loadCatalogue() { session_.loadCatalogue(); }

void Form1::chooseLanguageFromLocale() {
    // The locale picks a language only when the settings name none.
    session_.chooseLanguageIfBlank(platform_.locale->userLocale());
}

void Form1::setModelCount() { session_.modelCount = session_.catalogue.modelCount; }

// Only a live copy refuses the start; a lock that cannot be taken for another
// reason is reported and the program starts anyway.
bool Form1::refuseSecondCopy() {
    switch (platform_.instanceGuard->acquire()) {
        case InstanceGuard::Result::Owner:
            return false;
        case InstanceGuard::Result::Unavailable:
            qCWarning(terminalLog).noquote().nospace()
                << platform_.instanceGuard->problem() << "; starting without the one-copy check";
            return false;
        case InstanceGuard::Result::OtherCopyRunning:
            break;
    }
    // Only the OtherCopyRunning case reaches this message.
    platform_.prompts->message(nullptr, dialogTitle(session_.uiText[TextId::Warning]),
                               session_.uiText[TextId::AlreadyRunning],
                               MessagePrompts::Icon::Exclamation);
    return true;
}

void Form1::placeSideZones() {
    PreviewControls& p = session_.preview;
    // image2 is lined up right of image1 first, so image3 follows image2's new position.
    p.image2.rect.twips.moveLeft(p.image1.rect.twips.right());
    p.image3.rect.twips.moveLeft(p.image2.rect.twips.right());
}

void Form1::selectSavedModel() { selectModel(session_.settings.savedModelIndex); }

void Form1::switchTitlesOnAndRefresh() {
    // Both titles are switched on before the first refresh, so the preview draws them.
    session_.coverTitleOn = 1;
    session_.spineTitleOn = 1;
    Combo1_Click();
}

void Form1::openCommandLineProject() {
    // A blank or all-space command line opens nothing.
    if (!commandLine_.trimmed().isEmpty()) projectCommands_->OpenProject(commandLine_);
}

void Form1::wireCommands() {
    // The hooks let ProjectCommands refresh, select models and show the composition without
    // knowing the window.
    MainWindowHooks hooks;
    hooks.owner = this;
    hooks.refresh = [this] { Combo1_Click(); };
    hooks.selectModel = [this](int model) { selectModel(model); };
    hooks.showComposition = [this] { showComposition(); };
    // The wait cursor is pushed and popped, so each on must be matched by an off.
    hooks.busy = [](bool on) {
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    hooks.saveSettings = [this] { SalvaOpzioni(); };
    hooks.showLoading = [this] { showLoadingMarks(); };
    hooks.startedAfresh = [this] { editHistory_->startAfresh(); };
    hooks.saved = [this] { recovery_->settle(); };
    hooks.projectUsed = [this](const QString& path) { recentProjects_->add(path); };
    projectCommands_ =
        std::make_unique<ProjectCommands>(platform_, session_, session_, folderGiven_.root, hooks);
    // A raw pointer for the lambdas below; it stays valid while projectCommands_ holds the object.
    ProjectCommands* p = projectCommands_.get();
    // Comes after projectCommands_ exists, since the keeper's hooks call it.
    keepUnsavedWork();
    // PrintWindows gets callbacks, not values, so it reads the model and project path when it
    // needs them.
    printWindows_ = std::make_unique<PrintWindows>(
        platform_, session_, this, [this] { return currentModel(); }, [p] { return p->projectPath(); },
        [p] { p->waitForPictures(); });
    printWindows_->connectMenus();
    // Finds an entry built by buildMenus by its object name and connects its triggered signal.
    const auto on = [this](const char* name, auto slot) {
        connect(findChild<QAction*>(QLatin1String(name)), &QAction::triggered, this, slot);
    };
    // Typing in the cover-title box becomes one undo step per word.
    editHistory_->watchTyping(text1_);
    on("mnuTitolo", [this] { openTitleDialog(); });
    on("mnuBackText", [this] { openBackTextDialog(); });
    on("mnuFindCoverArt", [this] { openLookupDialog(); });
    on("mnuOpzioni", [this] { openOptionsDialog(); });
    on("mnuLingua", [this] { ChooseLanguage(); });
    on("mnuMenu1Guida", [this] { OpenHelpPage(); });
    on("mnuAggLingua", [this] { openWithShell(WebAddresses::languages()); });
    on("mnuDonazioniFaiunadonazione", [this] { openWithShell(WebAddresses::donation()); });
    on("mnuAggiornamenti", [this] { openWithShell(WebAddresses::product()); });
    on("mnuVersione",
       [this] { openWithShell(session_.folder.path(QStringLiteral("/Versioni.txt"))); });
    on("mnuMenu1Informazioni", [this] { openAboutWindow(); });
    on("mnuNew", [p] { p->newCommand(); });
    on("mnuApriDS", [p] { p->openCommand(); });
    on("mnuSalva", [p] { p->saveCommand(); });
    on("mnuSalvaConNome", [p] { p->saveAsCommand(); });
    on("mnuFileApri", [p] { p->ChoosePicture(1); });
    on("mnuImg2", [p] { p->ChoosePicture(2); });
    on("mnuImg3", [p] { p->ChoosePicture(3); });
    for (ZoneView* zone : zones()) {
        // The slot comes from the zone's object name; hovering names the slot a dragged file would
        // go to, and the context menu opens at the click's global point.
        const int slot = slotOfZone(zone->objectName());
        connect(zone, &ZoneView::clicked, this, [p, slot] { p->ChoosePicture(slot); });
        connect(zone, &ZoneView::hovered, this, [this, p, slot] {
            p->setDropTargetSlot(QString::number(slot));
            zoneHovered(slot);
        });
        // wireZoneFraming gets Combo1_Click as its refresh.
        wireZoneFraming(zone, slot, session_, [this] { Combo1_Click(); });
        editHistory_->watchGestures(zone);
        zone->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(zone, &QWidget::customContextMenuRequested, this, [this, zone, slot](QPoint at) {
            fitModeMenus_->openZoneMenu(slot, zone->mapToGlobal(at));
        });
    }
}

// Each zone whose slot's next picture is still decoding says so.
void Form1::showLoadingMarks() {
    // Called through the showLoading hook; an empty string clears a zone's mark once its slot is
    // done.
    for (ZoneView* zone : {image1_, image2_, image3_, image4_, image6_, image7_, image8_}) {
        const bool loading = projectCommands_->isLoading(slotOfZone(zone->objectName()));
        zone->setLoadingMark(loading ? session_.uiText[TextId::PictureLoading] : QString());
    }
}

// One exclusive entry per record of the catalogue, as the model list has.
void Form1::buildFormatMenu(QMenu* format) {
    // All entries share one object name, so the "Index" property tells them apart;
    // showCurrentFormat compares it with the list's current index, and ApplyLanguage gives the
    // captions.
    auto* group = new QActionGroup(format);
    for (int i = 0; i < CoverCatalogue::kModelRecords; ++i) {
        QAction* entry = addEntry(format, QStringLiteral("mnuFormato1"));
        entry->setProperty("Index", i);
        entry->setCheckable(true);
        entry->setActionGroup(group);
        connect(entry, &QAction::triggered, this, [this, i] { selectModel(i); });
        formatEntries_ << entry;
    }
}

void Form1::buildEditMenu() {
    EditHistory::Hooks hooks;
    // shown returns the live composition by reference, so each note sees it as it is then.
    hooks.shown = [this]() -> const Composition& { return session_.composition(); };
    hooks.show = [this](const Composition& step) { showStep(step); };
    // Built inside buildMenus, so editHistory_ exists before wireCommands and the first refresh
    // use it.
    editHistory_ = new EditHistory(addMenu(QStringLiteral("mnuEdit")), std::move(hooks), this);
}

void Form1::keepUnsavedWork() {
    RecoveryKeeper::Hooks hooks;
    hooks.unsaved = [this] { return projectCommands_->compositionChanged(); };
    hooks.work = [this] {
        // Built afresh each time the keeper asks: the project file's lines for the shown
        // composition, the current project path and a UTC time.
        return RecoveredWork{ProjectFile::lines(session_.composition()),
                             projectCommands_->projectPath(), QDateTime::currentDateTimeUtc()};
    };
    recovery_ = new RecoveryKeeper(folderGiven_, std::move(hooks), this);
}

// Asked once the window is up. A quit while the question is open leaves the file
// for the next start.
void Form1::offerRecovery() {
    if (unloaded_ || exiting_) return;
    if (const auto left = recovery_->claimLeftWork()) {
        const UiText& t = session_.uiText;
        const bool restore = platform_.questions->askYesNo(
            this, t[TextId::UnsavedCover], restoreQuestion(t, *left, platform_.locale->userLocale()));
        // Checked again after the answer, since a quit may have come while the question was open;
        // the keeper is then not activated either.
        if (unloaded_ || exiting_) return;
        if (restore) projectCommands_->takeRecovered(left->lines, left->projectPath);
    }
    recovery_->activate();
}

// The model is selected last: its refresh shows the rest.
void Form1::showStep(const Composition& step) {
    // The whole composition is replaced before anything is shown.
    session_.composition() = step;
    showComposition();
    selectModel(step.currentModel);
}

// The check mark follows the model however it was chosen; none when none is.
void Form1::showCurrentFormat() {
    for (QAction* entry : std::as_const(formatEntries_))
        entry->setChecked(entry->property("Index").toInt() == currentModel());
}

// The hint line keeps saying which pictures print soft, and which titles are
// drawn smaller to fit, while they are.
void Form1::showStandingHints() {
    // Joined with two spaces into one line; an empty list gives an empty string.
    const QStringList hints = softPictureWarnings(session_, currentModel()) +
                              titleFitNotes(session_.uiText, session_.titleFits) +
                              shownBackTextHints();
    toolbar_->setStandingHint(hints.join(QStringLiteral("  ")));
}

// What the hint line says of the back text, from the layout the preview shows.
QStringList Form1::shownBackTextHints() const {
    const BackTextControl& shown = session_.preview.backText;
    // Nothing is said of a back text the preview hides.
    return shown.visible ? backTextHints(session_.uiText, shown.layout) : QStringList();
}

void Form1::zoneHovered(int slot) {
    // The soft-picture warning is set after the framing hint, so when both apply to the slot, the
    // warning is what stays shown.
    if (framingEditFor(session_, slot)) label1_->setText(session_.uiText[TextId::FramingHint]);
    for (const SoftPicture& soft : softPictures(session_, currentModel()))
        if (soft.slot == slot) label1_->setText(softPictureWarning(session_.uiText, soft));
}

void Form1::openTitleDialog() {
    // The callback refreshes on each edit the dialog makes while it is open.
    frmTitolo dialog(platform_, session_, session_, [this] {
        showComposition();
        Combo1_Click();
    }, this);
    // The notes are worked out for the composition the dialog hands in, not for the session's.
    dialog.showFitNotes([this](const Composition& edited) {
        return titleFitNotes(session_.uiText, titleFitsWith(session_, edited));
    });
    // Running exec inside asOneStep makes all the dialog's edits one undo step.
    editHistory_->asOneStep([&dialog] { dialog.exec(); });
}

// The preview follows every edit; the titles may change with an import.
void Form1::openBackTextDialog() {
    BackTextDialog dialog(platform_, session_, session_, [this] {
        showComposition();
        Combo1_Click();
    }, this);
    editHistory_->asOneStep([&dialog] { dialog.exec(); });
}

// The dialog stays beside the window: the user types titles while it searches. A
// chosen release changes the composition as chosen pictures and an import do.
void Form1::openLookupDialog() {
    // Built on first use and kept modeless; later calls only show, raise and activate it.
    if (!lookupDialog_) {
        lookupDialog_ = new LookupDialog(
            session_.uiText, [this] { return FillZones::of(session_.catalogue, currentModel()); },
            downloadedCoversFolder(),
            [this](const ReleaseFill& fill, bool setTitles) {
                // The found pictures are the later choice. A project still opening
                // lands first, so that they go on top of it rather than under it.
                if (fill.front) projectCommands_->forgetPendingPicture(1);
                if (fill.back) projectCommands_->forgetPendingPicture(2);
                projectCommands_->waitForPictures();
                // The fill changes the composition directly, so its texts and preview are shown
                // again after it.
                applyReleaseFill(fill, session_, session_.uiText, setTitles);
                showComposition();
                Combo1_Click();
            },
            this);
    }
    lookupDialog_->show();
    lookupDialog_->raise();
    lookupDialog_->activateWindow();
}

void Form1::openOptionsDialog() {
    frmOpzioni dialog(
        platform_, session_, currentModel(),
        [this] { session_.saveCatalogue(currentModel(), storedWindowState()); },
        [this] {
            session_.readSettings();
            session_.loadCatalogue();
        },
        this);
    // Output options are compared before and after, so a dialog that changes no output costs no
    // refresh.
    const OutputOptions before = session_.output;
    dialog.exec();
    if (session_.output != before) Combo1_Click();  // a disc face may be clipped now
}

void Form1::ChooseLanguage() {
    const QString filter =
        CommDlgs::joinFilter({session_.uiText[TextId::LanguageFiles], QStringLiteral("*.lng"),
                              session_.uiText[TextId::AllFiles], QStringLiteral("*")});
    const QString path = CommDlgs::ShowOpenDialog(
        *platform_.fileDialogs, this, 1, dialogTitle(session_.uiText[TextId::ChooseLanguage]),
        QString(), filter, session_.folder.langFolder(), QStringLiteral("lng"));
    // A cancelled dialog gives an empty path and changes nothing.
    if (path.isEmpty()) return;
    // ApplyLanguage refills the model list, so the chosen model is kept aside and selected again,
    // and the layout reruns for the new captions.
    const int model = currentModel();
    session_.settings.languageName = languageNameFromPath(path, session_.settings.languageName);
    SalvaOpzioni();
    ApplyLanguage();
    selectModel(model);
    Form_Resize();
}

void Form1::openAboutWindow() {
    auto* about = new frmAbout2(platform_, session_, WebAddresses::kHome, this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->open();
}

void Form1::OpenHelpPage() {
    const QString page = session_.folder.path(helpPageFor(session_.settings.languageName));
    // Opens nothing when there is no shell or the language's help page file does not exist.
    if (platform_.shell && QFileInfo::exists(page)) platform_.shell->open(page);
}

void Form1::SalvaOpzioni() {
    // Writes the settings with the current model and the window state code from storedWindowState.
    session_.settings.write(session_.folder.settingsFile(), currentModel(), storedWindowState());
}

void Form1::showComposition() {
    // Signals are blocked so setting the box and switch here runs neither onCoverTitleEdited nor
    // onOutlineSwitch, which would write back into session_ and refresh.
    const QSignalBlocker quietText(text1_);
    const QSignalBlocker quietSwitch(check1_);
    text1_->setText(session_.titles.coverTitleText);
    text2_->setText(session_.titles.spineTitleText);
    check1_->setChecked(session_.outlineOn);
    showTitleFont();
}

// While a file is dragged, the zone under the pointer names the slot it goes to;
// anything else (background, tool bar) names none.
void Form1::setDropTargetFrom(QWidget* under) {
    // A slot of 0, as for no widget, sends an empty slot name.
    const int slot = under ? slotOfZone(under->objectName()) : 0;
    projectCommands_->setDropTargetSlot(slot ? QString::number(slot) : QString());
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying URLs are accepted; anything else gets no drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Form1::dragMoveEvent(QDragMoveEvent* event) {
    // The pointer is mapped from the window into the canvas; childAt may give null over empty
    // canvas.
    setDropTargetFrom(canvas_->childAt(canvas_->mapFrom(this, event->position().toPoint())));
    event->acceptProposedAction();
}

// Files dragged over the cover-title box go where they go over any other place
// outside the zones, instead of becoming the title's text.
bool Form1::routeTitleBoxFileDrag(QEvent* event) {
    const QEvent::Type type = event->type();
    // Other events, and drags whose first URL is not a local file, go back to the box, so text
    // drags still land in it.
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* drag = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drag->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile()) return false;
    if (type == QEvent::Drop) {
        // Handled as a window drop; returning true keeps the box from inserting the path as text.
        dropEvent(drag);
    } else {
        // The title box is not a zone, so this clears the drop target.
        setDropTargetFrom(text1_);
        drag->acceptProposedAction();
    }
    return true;
}

void Form1::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // An empty URL list leaves the drop unaccepted.
    if (urls.isEmpty()) return;
    event->acceptProposedAction();
    // Only the first file of a drop counts.
    projectCommands_->GotADrop(urls.first().toLocalFile());
}

void Form1::applyStoredWindowState() {
    // 1 and 2 are the stored codes for minimised and maximised, as storedWindowState writes them;
    // any other value opens a normal window.
    switch (session_.settings.savedWindowState) {
        case 1: setWindowState(Qt::WindowMinimized); break;
        case 2: setWindowState(Qt::WindowMaximized); break;
        default: setWindowState(Qt::WindowNoState); break;
    }
}

int Form1::storedWindowState() const {
    // Minimised is tested first, so a window both minimised and maximised stores 1.
    if (windowState() & Qt::WindowMinimized) return 1;
    if (windowState() & Qt::WindowMaximized) return 2;
    return 0;
}

// Canvas size in twips, multiplying pixels by k; the layout divides back by k.
int Form1::scaleWidth() const { return canvas_->width() * k; }
int Form1::scaleHeight() const { return canvas_->height() * k; }

// The model comes from the list, the preview is recomputed for the inner size and drawn, then
// hints, fit and format check marks follow; the history and recovery keeper note the change last,
// so they see the finished state.
void Form1::Combo1_Click() {
    session_.currentModel = combo1_->currentIndex();
    refreshPreview(session_, innerSize());
    showPreview();
    showStandingHints();
    fitModeMenus_->showModes();
    showCurrentFormat();
    editHistory_->noteChange();
    recovery_->noteChange();
}

void Form1::showPreview() {
    const PreviewControls& p = session_.preview;
    // Each control's twips rectangle from the preview becomes pixels here; hidden controls still
    // get their geometry.
    label3_->setGeometry(twipsToPixels(p.label3));
    label3_->setVisible(p.label3Visible);
    bordo_->setGeometry(twipsToPixels(p.bordo));
    bordo_->setVisible(p.bordoVisible);
    const std::pair<ZoneView*, const ZoneControl*> zones[] = {
        {image1_, &p.image1}, {image2_, &p.image2}, {image3_, &p.image3}, {image4_, &p.image4},
        {image6_, &p.image6}, {image7_, &p.image7}, {image8_, &p.image8}};
    for (const auto& [view, zone] : zones) {
        view->setGeometry(twipsToPixels(zone->rect));
        view->setPicture(zone->picture);
        view->setVisible(zone->visible);
        showFramable(view, slotOfZone(view->objectName()), session_);
    }
    const std::pair<OutlineView*, const OutlineControl*> outlines[] = {
        {shape1_, &p.shape1}, {shape2_, &p.shape2}, {shape3_, &p.shape3}};
    for (const auto& [view, outline] : outlines) {
        view->setGeometry(twipsToPixels(outline->rect));
        view->setOutline(*outline);
        view->setVisible(outline->visible);
    }
    backText_->setGeometry(twipsToPixels(p.backText.zone));
    backText_->setBackText(p.backText);
    backText_->setVisible(p.backText.visible);
    // Raised so the back text stays above the zones and outlines created before it.
    backText_->raise();
}

void Form1::selectModel(int index) {
    // An index outside the list clears the selection with -1 rather than keeping the old one, and
    // the refresh runs either way.
    combo1_->setCurrentIndex(index >= 0 && index < combo1_->count() ? index : -1);
    Combo1_Click();
}

int Form1::currentModel() const { return combo1_->currentIndex(); }

void Form1::ApplyLanguage() {
    session_.readLanguageFile();
    applyQtTranslation();
    // The lookup dialog is built in the language it opened in: a closed one goes.
    if (lookupDialog_ && !lookupDialog_->isVisible()) delete lookupDialog_;
    fillModelList();
    // Renamed by position, which equals their Index property since buildFormatMenu set both in the
    // same order.
    for (int i = 0; i < formatEntries_.size(); ++i)
        formatEntries_[i]->setText(modelName(session_.uiText, i));
    toolbar_->captureRestPositions();
    toolbar_->setTexts(session_.uiText);
    // Each name is tried as an action, then a menu, then a label; a name matching none is skipped.
    for (const auto& [name, caption] : mainWindowCaptions(session_.uiText)) {
        if (auto* action = findChild<QAction*>(name)) action->setText(caption);
        else if (auto* menu = findChild<QMenu*>(name)) menu->setTitle(caption);
        else if (auto* label = findChild<QLabel*>(name)) label->setText(caption);
    }
    text1_->setPlaceholderText(stripAmpersands(session_.uiText[TextId::CoverTitle]));
    // PictureNumber's "%1" becomes the zone's slot.
    for (ZoneView* zone : zones())
        zone->setAccessibleName(
            session_.uiText[TextId::PictureNumber].arg(slotOfZone(zone->objectName())));
    fitModeMenus_->applyLanguage();
}

QList<ZoneView*> Form1::zones() const {
    return {image1_, image2_, image3_, image4_, image6_, image7_, image8_};
}

// Tab goes through the tool bar and the model list as they read, then the zones,
// then the controls below them.
void Form1::setKeyboardOrder() {
    QList<QWidget*> order = toolbar_->keyboardOrder(combo1_);
    for (ZoneView* zone : zones()) order << zone;
    order << check1_ << text1_;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    combo1_->setFocus();  // where the window has always opened with the focus
}

// Qt's own dialogs and buttons follow the interface language where Qt has it.
void Form1::applyQtTranslation() {
    qtTranslations_.apply(session_.settings.languageName);
}

void Form1::fillModelList() {
    // Signals are blocked while the list is cleared and refilled, one entry per model the
    // catalogue counts.
    const QSignalBlocker quiet(combo1_);
    combo1_->clear();
    for (int i = 0; i < session_.modelCount; ++i) combo1_->addItem(modelName(session_.uiText, i));
}

void Form1::onCoverTitleEdited(const QString& text) {
    // Each keystroke in the title box refreshes the whole preview.
    session_.titles.coverTitleText = text;
    Combo1_Click();
}

void Form1::onOutlineSwitch() {
    session_.outlineOn = check1_->isChecked();
    Combo1_Click();
}

// The cover-title box shows the titles' font and colour.
void Form1::showTitleFont() {
    const TitleSettings& t = session_.titles;
    QFont font(t.fontName);
    font.setPointSizeF(t.fontSize);
    font.setBold(t.bold);
    font.setItalic(t.italic);
    font.setUnderline(t.underline);
    text1_->setFont(font);
    QPalette palette = text1_->palette();
    palette.setColor(QPalette::Text, toQColor(t.colour));
    // White is set as the box's base colour even on a dark desktop.
    palette.setColor(QPalette::Base, Qt::white);  // as on the cover, on a dark desktop too
    text1_->setPalette(palette);
}

void Form1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Resizes that come before load sets loaded_ skip the layout, the constructor's own resize
    // among them.
    if (loaded_) Form_Resize();
}

void Form1::Form_Resize() {
    // The furniture is hidden by anchorFurniture and fitModelList while it is placed, and the
    // closing loop shows it again with tool bar buttons 0, 1, 2, 8 and 9.
    keepMinimumSize();
    anchorFurniture();
    // Rest positions are taken after anchorFurniture has moved button 2.
    toolbar_->captureRestPositions();
    Combo1_Click();
    fitModelList();
    for (QWidget* w : std::initializer_list<QWidget*>{combo1_, label1_, sfondo1_, check1_, label6_,
                                                      shape5_, image5(0), image5(1), image5(2),
                                                      image5(8), image5(9)})
        w->show();
}

// The minimum is an outer size, so it follows the frame the desktop draws. A window
// manager that gives a smaller size anyway (a tiling one) still gets a laid-out
// window: the resize that brought it runs the layout as any other.
void Form1::keepMinimumSize() {
    // The frame's extra size is the outer size less the inner one; the outer minimum in twips,
    // divided by k, less that extra, is the inner minimum setMinimumSize takes.
    const QSize frame = frameGeometry().size() - size();
    setMinimumSize(kMinimumOuterWidth / k - frame.width(),
                   kMinimumOuterHeight / k - frame.height());
}

void Form1::anchorFurniture() {
    for (QWidget* w : std::initializer_list<QWidget*>{label1_, sfondo1_, image5(2), check1_,
                                                      label6_, shape5_})
        w->hide();
    // Canvas size in pixels; the hint line is pinned to its bottom edge across the full width.
    const int sw = scaleWidth() / k, sh = scaleHeight() / k;
    label1_->setGeometry(0, sh - label1_->height(), sw, label1_->height());
    const QSize outer = frameGeometry().size();
    // The backdrop starts at the separator line and spans the outer width and height less that
    // top.
    sfondo1_->setGeometry(0, kLine1Y / k, outer.width(), outer.height() - kLine1Y / k);
    // Button 2 keeps its height and ends 160 twips before the right edge.
    image5(2)->move(sw - image5(2)->width() - 160 / k, image5(2)->y());
    // The outline switch sits 200 twips above the hint line, its caption on the same row, and the
    // title box is centred across the canvas on the switch's middle.
    check1_->move(check1_->x(), label1_->y() - check1_->height() - 200 / k);
    label6_->move(label6_->x(), check1_->y());
    shape5_->setGeometry(label1_->geometry());
    text1_->move((sw - text1_->width()) / 2, check1_->y() + check1_->height() / 2 - text1_->height() / 2);
    // The separator runs from its own x to the outer width.
    line1_->setGeometry(line1_->x(), line1_->y(), outer.width() - line1_->x(), line1_->height());
}

// The model list is 4000 twips wide, right of its label and the search button,
// and narrowed to end 150 twips before the right-hand button.
void Form1::fitModelList() {
    combo1_->hide();
    // The list starts 100 twips right of its label, or 150 right of button 8 when that is further;
    // when 4000 twips would end less than 150 before button 2, the width shrinks, never below 0.
    int left = label5_->x() + label5_->width() + 100 / k;
    int width = 4000 / k;
    const int searchRight = image5(8)->x() + image5(8)->width() + 150 / k;
    if (searchRight > left) left = searchRight;
    const int rightButton = image5(2)->x() - 150 / k;
    if (rightButton < left + width) width = rightButton - left;
    combo1_->setGeometry(left, combo1_->y(), std::max(0, width), combo1_->height());
}

void Form1::exitImmediately() {
    // A refused save question keeps the program running.
    if (!mayLeaveComposition()) return;
    recovery_->discard();
    keepPlace();
    // Set so that closeEvent and a pending offerRecovery do nothing more.
    exiting_ = true;
    QApplication::exit(0);
}

void Form1::closeForQuit() {
    // quitting_ makes the close skip the save question and keep unsaved work for recovery.
    quitting_ = true;
    close();
}

// A quit signal or the end of the session never waits for an answer.
bool Form1::mayLeaveComposition() {
    // Before load there is nothing to leave, so leaving is allowed; otherwise offerToSave decides.
    return !loaded_ || quitting_ || projectCommands_->offerToSave();
}

void Form1::closeEvent(QCloseEvent* event) {
    // After Exit or an earlier unload the leaving is already done, so the close is accepted at
    // once.
    if (!exiting_ && !unloaded_) {
        if (!mayLeaveComposition()) {
            event->ignore();
            return;
        }
        unload();
    }
    event->accept();
}

void Form1::unload() {
    // Set first so a pending offerRecovery gives up.
    unloaded_ = true;
    // Only a close that asked nobody keeps unsaved work.
    if (quitting_) recovery_->keepBeforeQuit();
    else recovery_->discard();
    // The catalogue is saved with the current model and window state on every unload, asked or
    // not.
    session_.saveCatalogue(currentModel(), storedWindowState());
    keepPlace();
    if (PortableMode::isPortable(session_.folder))
        PortableMode::runCleanup(*platform_.launcher, session_.folder);
    setAcceptDrops(false);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    // The backdrop has a style sheet of its own, so the canvas hears of a new theme.
    if (watched == canvas_ && event->type() == QEvent::PaletteChange) {
        const QString style = backdropStyleSheet(palette());
        // The sheet is set again only when it differs, so repeated palette events restyle nothing.
        if (sfondo1_->styleSheet() != style) sfondo1_->setStyleSheet(style);
    }
    if (watched == text1_)
        return routeTitleBoxFileDrag(event) || QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        // Moves over the background tell the tool bar, then fall through to the checks below.
        if (watched == canvas_ || watched == sfondo1_) toolbar_->backgroundMoved();
        // These moves must not reach the background behind the controls.
        if (watched == check1_) {
            toolbar_->outlineSwitchHovered(session_.uiText[TextId::OutlinesHint]);
            return true;
        }
        if (watched == label5_) {
            toolbar_->modelLabelHovered(session_.uiText[TextId::ChooseModel]);
            return true;
        }
    }
    if (watched == label6_ && event->type() == QEvent::MouseButtonRelease) {
        check1_->toggle();  // clicking the caption toggles the switch
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QMenu* Form1::addMenu(const QString& name) {
    // The title starts as the object name until ApplyLanguage replaces it by that name. The menu's
    // own action takes the name plus "Action", so looking up an action by the bare name does not
    // find it and ApplyLanguage reaches the menu.
    QMenu* menu = menuBar()->addMenu(name);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + QStringLiteral("Action"));
    return menu;
}

QAction* Form1::addEntry(QMenu* menu, const QString& name) {
    // The caption is the object name until ApplyLanguage; wireCommands and setCommonKeys find the
    // entry by it.
    QAction* action = menu->addAction(name);
    action->setObjectName(name);
    return action;
}

void Form1::addSeparator(QMenu* menu, const QString& name) {
    menu->addSeparator()->setObjectName(name);
}

void Form1::buildFitModeMenus() {
    FitModeMenus::Hooks hooks;
    hooks.refresh = [this] { Combo1_Click(); };
    hooks.pointedAt = [this](int slot) { zoneHovered(slot); };
    hooks.holdsChosenPicture = [this](int slot) {
        return projectCommands_->holdsChosenPicture(slot);
    };
    hooks.removePicture = [this](int slot) { projectCommands_->removePicture(slot); };
    // The hooks reach projectCommands_, which exists only after wireCommands, so they can run only
    // on user actions after construction.
    fitModeMenus_ = new FitModeMenus(session_.uiText, session_, this, std::move(hooks));
}

void Form1::buildMenus() {
    QMenu* file = addMenu(QStringLiteral("mnuFile"));
    addEntry(file, QStringLiteral("mnuNew"));
    addEntry(file, QStringLiteral("mnuApriDS"));
    buildRecentMenu(file);
    addSeparator(file, QStringLiteral("div"));
    addEntry(file, QStringLiteral("mnuSalva"));
    addEntry(file, QStringLiteral("mnuSalvaConNome"));
    addSeparator(file, QStringLiteral("sep"));
    addEntry(file, QStringLiteral("mnuFileApri"));
    addEntry(file, QStringLiteral("mnuImg2"));
    addEntry(file, QStringLiteral("mnuImg3"));
    fitModeMenus_->addShapeMenus(file);
    addSeparator(file, QStringLiteral("sep2"));
    addEntry(file, QStringLiteral("mnuFileStampa"));
    addEntry(file, QStringLiteral("mnuPrintPreview"));
    addEntry(file, QStringLiteral("mnuExportPdf"));
    addSeparator(file, QStringLiteral("mnuFileMenu1"));
    // Exit goes through exitImmediately, not through close().
    connect(addEntry(file, QStringLiteral("mnuFileEsci")), &QAction::triggered, this,
            &Form1::exitImmediately);

    buildEditMenu();
    buildFormatMenu(addMenu(QStringLiteral("mnuFormato")));

    QMenu* tools = addMenu(QStringLiteral("mnuStrumenti"));
    addEntry(tools, QStringLiteral("mnuOpzioni"));
    addEntry(tools, QStringLiteral("mnuPrinterCalibration"));
    addSeparator(tools, QStringLiteral("mnuLinea"));
    addEntry(tools, QStringLiteral("mnuTitolo"));
    addEntry(tools, QStringLiteral("mnuBackText"));
    addEntry(tools, QStringLiteral("mnuFindCoverArt"));
    addSeparator(tools, QStringLiteral("rop"));
    coverSearchMenu_ = tools->addMenu(QStringLiteral("mnuCercaCover"));
    coverSearchMenu_->setObjectName(QStringLiteral("mnuCercaCover"));
    for (const WebAddresses::CoverSearchSite& site : WebAddresses::coverSearchSites()) {
        QAction* entry = coverSearchMenu_->addAction(site.caption);
        entry->setObjectName(QStringLiteral("mnuCercaCoverSito"));
        // Every site entry shares one object name; each lambda keeps its own address by value.
        connect(entry, &QAction::triggered, this, [this, a = site.address] { openWithShell(a); });
    }
    addSeparator(tools, QStringLiteral("s1"));
    addEntry(tools, QStringLiteral("mnuLingua"));
    addEntry(tools, QStringLiteral("mnuAggLingua"));

    QMenu* donations = addMenu(QStringLiteral("mnuDonazioni"));
    addEntry(donations, QStringLiteral("mnuDonazioniFaiunadonazione"));

    QMenu* help = addMenu(QStringLiteral("mnuGuida"));
    addEntry(help, QStringLiteral("mnuMenu1Guida"))->setShortcut(QKeySequence(Qt::Key_F1));
    addSeparator(help, QStringLiteral("mnuMenu1Menu2"));
    addEntry(help, QStringLiteral("mnuVersione"));
    addEntry(help, QStringLiteral("mnuAggiornamenti"));
    addSeparator(help, QStringLiteral("R1"));
    addEntry(help, QStringLiteral("mnuMenu1Informazioni"))
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
}

void Form1::buildRecentMenu(QMenu* file) {
    QMenu* recent = file->addMenu(QStringLiteral("mnuRecent"));
    recent->setObjectName(QStringLiteral("mnuRecent"));
    new RecentMenu(recent, *recentProjects_, session_.uiText, [this](const QString& path) {
        openRecentProject(path, *recentProjects_, *projectCommands_, platform_, session_.uiText,
                          this);
    });
}

// The keys every desktop program answers to; Ctrl+F12 still prints as well.
void Form1::setCommonKeys() {
    const std::pair<const char*, QList<QKeySequence>> keys[] = {
        {"mnuNew", {Qt::CTRL | Qt::Key_N}},
        {"mnuApriDS", {Qt::CTRL | Qt::Key_O}},
        {"mnuSalva", {Qt::CTRL | Qt::Key_S}},
        {"mnuSalvaConNome", {Qt::CTRL | Qt::SHIFT | Qt::Key_S}},
        {"mnuFileStampa", {Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_F12}},
        {"mnuFileEsci", {Qt::CTRL | Qt::Key_Q}},
        {"mnuFindCoverArt", {Qt::CTRL | Qt::Key_F}},
    };
    // setShortcuts replaces any keys an entry had, so each named entry ends with exactly these.
    for (const auto& [name, sequences] : keys)
        findChild<QAction*>(QLatin1String(name))->setShortcuts(sequences);
}

void Form1::buildControls() {
    canvas_ = new QWidget(this);
    canvas_->setObjectName(QStringLiteral("Canvas"));
    canvas_->resize(twipsToPixels(kDesignedInnerWidth), twipsToPixels(kDesignedInnerHeight));
    setCentralWidget(canvas_);
    canvas_->setMouseTracking(true);
    // The canvas is filtered for palette changes and mouse moves; see eventFilter.
    canvas_->installEventFilter(this);
    const int w = kDesignedInnerWidth, h = kDesignedInnerHeight;

    sfondo1_ = placeControl<QLabel>(canvas_, "Sfondo1", 0, kLine1Y, w, h - kLine1Y);
    sfondo1_->setStyleSheet(backdropStyleSheet(palette()));
    sfondo1_->setMouseTracking(true);
    sfondo1_->installEventFilter(this);

    // The line overhangs 30 twips to the left and is centred on kLine1Y by its 30-twip height.
    line1_ = placeControl<QFrame>(canvas_, "Line1", -30, kLine1Y - 15, w + 30, 30);
    line1_->setFrameShape(QFrame::HLine);
    line1_->setFrameShadow(QFrame::Sunken);

    buildPreview();

    label5_ = placeControl<QLabel>(canvas_, "Label5", 2600, 300, 1000, 285);
    label5_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    combo1_ = placeControl<QComboBox>(canvas_, "Combo1", 3700, 255, 4000, 345);
    combo1_->setMaxVisibleItems(22);
    // activated fires only on a user's choice, so index changes made in code refresh through
    // selectModel instead.
    connect(combo1_, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    label5_->setBuddy(combo1_);  // the caption's access key opens the list

    check1_ =
        placeControl<QCheckBox>(canvas_, "Check1", 150, h - kHintHeight - 255 - 200, 255, 255);
    connect(check1_, &QCheckBox::toggled, this, &Form1::onOutlineSwitch);
    label6_ = placeControl<QLabel>(canvas_, "Label6", 420, h - kHintHeight - 255 - 200, 2400, 255);
    label6_->installEventFilter(this);
    for (QWidget* hinted : std::initializer_list<QWidget*>{check1_, label5_}) {
        hinted->setMouseTracking(true);
        hinted->installEventFilter(this);
    }

    text1_ =
        placeControl<QLineEdit>(canvas_, "Text1", (w - 4200) / 2, h - kHintHeight - 600, 4200, 480);
    text1_->setAlignment(Qt::AlignCenter);
    connect(text1_, &QLineEdit::textChanged, this, &Form1::onCoverTitleEdited);
    text1_->installEventFilter(this);
    text2_ = new QLineEdit(canvas_);  // the spine title; edited in the title dialog
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->hide();
    // Applied here so the box shows the title font before the first refresh.
    showTitleFont();

    label1_ = placeControl<QLabel>(canvas_, "Label1", 0, h - kHintHeight, w, kHintHeight);
    label1_->setIndent(6);
    shape5_ = new QFrame(canvas_);
    shape5_->setObjectName(QStringLiteral("Shape5"));
    shape5_->setFrameShape(QFrame::Panel);
    shape5_->setFrameShadow(QFrame::Sunken);
    // Only a sunken border over the hint line; clicks pass through it.
    shape5_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape5_->setGeometry(label1_->geometry());
    // Built last because it takes label1_, and setKeyboardOrder needs the list, zones, switch and
    // title box.
    buildToolbar();
}

// The sheet behind the zones, the zones behind their outlines.
void Form1::buildPreview() {
    // Later siblings are drawn above earlier ones, so this creation order sets the stacking; all
    // start hidden until showPreview sets them.
    bordo_ = new QFrame(canvas_);
    bordo_->setObjectName(QStringLiteral("Bordo"));
    bordo_->setStyleSheet(QStringLiteral("background: #8a94a3;"));
    bordo_->hide();
    label3_ = new QLabel(canvas_);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setStyleSheet(QStringLiteral("background: white;"));
    label3_->hide();
    const auto zone = [this](const char* name) {
        auto* view = new ZoneView(QString::fromLatin1(name), canvas_);
        view->hide();
        return view;
    };
    image1_ = zone("Image1");
    image2_ = zone("Image2");
    image3_ = zone("Image3");
    image4_ = zone("Image4");
    image6_ = zone("Image6");
    image7_ = zone("Image7");
    image8_ = zone("Image8");
    const auto outline = [this](const char* name) {
        auto* view = new OutlineView(QString::fromLatin1(name), canvas_);
        view->hide();
        return view;
    };
    shape1_ = outline("Shape1");
    shape2_ = outline("Shape2");
    shape3_ = outline("Shape3");
    backText_ = new BackTextView(canvas_);
    backText_->hide();
}

void Form1::buildToolbar() {
    Toolbar::Hooks hooks;
    hooks.hoverSound = [this] { playSound(session_.folder.hoverSound()); };
    hooks.clicked = [this](int index) { toolbarClicked(index); };
    // Guarded because the tool bar is built in the constructor before wireCommands creates
    // projectCommands_.
    hooks.clearDropTarget = [this] {
        if (projectCommands_) projectCommands_->setDropTargetSlot(QString());
    };
    toolbar_ = new Toolbar(canvas_, label1_, hooks);
    setKeyboardOrder();
}

// Tool bar buttons are labels reached by index.
QLabel* Form1::image5(int index) const { return toolbar_->button(index); }

void Form1::playSound(const QString& file) {
    playInterfaceSound(session_.settings.soundsOn, platform_.sounds, file);
}

void Form1::toolbarClicked(int index) {
    // The click sound plays for every button, 6 and 7 too.
    playSound(session_.folder.clickSound());
    switch (index) {
        case 0: projectCommands_->openCommand(); break;
        case 1: printCommands().openPrintDialog(); break;
        case 2: openWithShell(WebAddresses::donation()); break;
        case 3: openOptionsDialog(); break;
        case 4: openAboutWindow(); break;
        case 5: OpenHelpPage(); break;
        // Button 8 pops the cover-search menu up at the pointer.
        case 8: coverSearchMenu_->popup(QCursor::pos()); break;
        case 9: openTitleDialog(); break;
        default: break;  // buttons 6 and 7 only click
    }
}

void Form1::openWithShell(const QString& address) {
    // Without a shell nothing opens and nothing is reported.
    if (platform_.shell) platform_.shell->open(address);
}

}  // namespace vsm
