// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectCommands.h"

#include "common/TextFile.h"
#include "model/Composition.h"
#include "model/Workspace.h"
#include "project/CommDlgs.h"
#include "picture/PictureLoader.h"
#include "project/ProjectFile.h"
#include "model/Templates.h"
#include "settings/InterfaceSound.h"
#include "settings/UiText.h"

#include <QDir>
#include <QFileInfo>

namespace vsm {

namespace {

// One pair: the description and the pattern "*.vsm".
const QString kProjectFilter =
    CommDlgs::joinFilter({QStringLiteral("File .vsm (Vessomar)"), QStringLiteral("*.vsm")});

}  // namespace

ProjectCommands::ProjectCommands(const Platform& platform, Workspace& workspace,
                                 Composition& composition, const QString& appFolder,
                                 MainWindowHooks hooks)
    : platform_(platform),
      workspace_(workspace),
      composition_(composition),
      hooks_(std::move(hooks)),
      saveFolder_(appFolder) {
    // Loading changes reach the window only when it has set showLoading.
    pictures_.loadingChanged = [this] {
        if (hooks_.showLoading) hooks_.showLoading();
    };
}

void ProjectCommands::OpenProject(const QString& path) {
    // Anything that is not a regular file returns with no message.
    if (!TextFile::isRegularFile(path)) return;
    const auto fileLines = TextFile::readLines(path);
    // When the lines cannot be read, ProjectFile::read is used instead; its failed read carries
    // the earlier composition and an error, which landProject shows.
    if (!fileLines) {
        landProject(path, ProjectFile::read(path, composition_, workspace_.modelCount));
        return;
    }
    // The first three lines are the picture paths, with blank ones cleared; they decode together,
    // and the callback gets them in the same order.
    const QStringList paths = ProjectFile::picturePaths(*fileLines);
    pictures_.startSet(paths, {}, [this, path, paths, lines = *fileLines](
                                      const std::vector<DecodedPicture>& decoded) {
        // A path the reader asks for that is not among them gives an empty picture, which the
        // reader treats as unreadable. indexOf finds the first match, so a repeated path uses one
        // decoding.
        const auto decodedPicture = [&](const QString& picture) {
            const qsizetype at = paths.indexOf(picture);
            return at >= 0 ? decoded[size_t(at)] : DecodedPicture();
        };
        // The lines are held by copy, so the callback reads the file as it was when opened.
        landProject(path, ProjectFile::readLines(lines, composition_, workspace_.modelCount,
                                                 decodedPicture));
    });
}

void ProjectCommands::landProject(const QString& path, const ProjectFile::ReadOutcome& outcome) {
    projectPath_ = path;
    // The refresh keeps the model the list shows; the file's is selected below.
    composition_ = outcome.composition;
    hooks_.showComposition();
    hooks_.refresh();
    // Each damaged picture gets its own message, before any failure message.
    for (const QString& damaged : outcome.damagedPictures) warnDamaged(damaged);
    if (!outcome.ok) {
        // The composition now mixes the lines read from this file with the earlier
        // composition; that belongs to neither file, so Save has to ask for a name.
        projectPath_.clear();
        if (hooks_.startedAfresh) hooks_.startedAfresh();
        showFailure(outcome.error);
        return;
    }
    // The model comes from the outcome because composition_ has been through the refresh by now;
    // selectModel refreshes once more.
    const int model = outcome.composition.currentModel;
    if (model != composition_.currentModel) hooks_.selectModel(model);
    // Only a read that succeeded updates savedLines_; after a failure the snapshot stays as it
    // was.
    markSaved();
    if (hooks_.startedAfresh) hooks_.startedAfresh();
    tellProjectUsed();
}

void ProjectCommands::waitForPictures() {
    // Nothing pending: no busy pointer at all.
    if (!pictures_.anyPending()) return;
    if (hooks_.busy) hooks_.busy(true);
    pictures_.waitForAll();
    if (hooks_.busy) hooks_.busy(false);
}

void ProjectCommands::openCommand() {
    const QString start = CommDlgs::existingFolderOr(workspace_.settings.lastProjectFolder, QDir::currentPath());
    const QString path = CommDlgs::ShowOpenDialog(
        *platform_.fileDialogs, hooks_.owner, 1, dialogTitle(workspace_.uiText[TextId::OpenProject]),
        QString(), kProjectFilter, start, QStringLiteral("vsm"));
    // The save question comes after the dialog, so cancelling either one leaves the current
    // project open and the folder setting untouched.
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile() || !offerToSave()) return;
    // The folder is remembered before OpenProject, which may still be decoding when the settings
    // are written.
    workspace_.settings.lastProjectFolder = CommDlgs::TrovaPath(path);
    OpenProject(path);
    hooks_.saveSettings();
}

bool ProjectCommands::saveCommand() {
    // Pictures still decoding must land first, or the file would miss them.
    waitForPictures();
    bool written = false;
    // With no project path (new, unnamed recovered work, or a failed open) Save becomes Save as.
    if (projectPath_.isEmpty()) {
        written = saveAsCommand();
    } else {
        hooks_.busy(true);
        QString error;
        written = ProjectFile::WriteProject(composition_, projectPath_, &error);
        hooks_.busy(false);
        if (!written) {
            showFailure(error);
            return false;
        }
        markSaved();
        tellProjectUsed();
    }
    // Reached after saveAsCommand, whatever its result, and after a direct write that succeeded.
    playClick();
    return written;
}

bool ProjectCommands::saveAsCommand() {
    waitForPictures();
    CommDlgs::FileDialogArguments dialog;
    dialog.initialFolder = CommDlgs::existingFolderOr(saveFolder_, QDir::currentPath());
    // The proposed name is the current path, or else the new-project name without ampersands plus
    // ".vsm"; ShowFileDialog cuts it to 256 characters.
    dialog.fileName =
        !projectPath_.isEmpty()
            ? projectPath_
            : stripAmpersands(workspace_.uiText[TextId::NewProjectName]) + QStringLiteral(".vsm");
    dialog.title = dialogTitle(workspace_.uiText[TextId::SaveAs]);
    dialog.filter = kProjectFilter;
    dialog.defaultExtension = QStringLiteral("vsm");
    dialog.owner = hooks_.owner;
    const QString path = CommDlgs::chooseFileToSave(*platform_.fileDialogs, *platform_.questions,
                                                    dialog, workspace_.uiText);
    if (path.isEmpty()) return false;
    hooks_.busy(true);
    // The folder and the path change before writing, so after a failed write Save tries the same
    // file again.
    saveFolder_ = CommDlgs::TrovaPath(path);
    projectPath_ = path;
    QString error;
    const bool written = ProjectFile::WriteProject(composition_, path, &error);
    hooks_.busy(false);
    if (!written) {
        showFailure(error);
        return false;
    }
    markSaved();
    tellProjectUsed();
    return true;
}

void ProjectCommands::newCommand() {
    if (!offerToSave()) return;
    composition_ = composition_.emptied();
    projectPath_.clear();
    hooks_.showComposition();
    hooks_.refresh();
    // The empty composition counts as saved, so leaving it at once asks nothing.
    markSaved();
    if (hooks_.startedAfresh) hooks_.startedAfresh();
}

void ProjectCommands::takeRecovered(const QStringList& lines, const QString& projectPath) {
    // Pictures load here through the loader, not through pictures_.
    const ProjectFile::ReadOutcome outcome =
        ProjectFile::readLines(lines, composition_, workspace_.modelCount);
    composition_ = outcome.composition;
    projectPath_ = projectPath;
    // lines() always holds at least fifteen items, so an empty snapshot never matches: the
    // recovered work counts as changed until saved.
    savedLines_.clear();
    hooks_.showComposition();
    hooks_.refresh();
    const int model = outcome.composition.currentModel;
    if (model != composition_.currentModel) hooks_.selectModel(model);
    if (hooks_.startedAfresh) hooks_.startedAfresh();
    for (const QString& damaged : outcome.damagedPictures) warnDamaged(damaged);
    // Unlike landProject, the project path stays after a failure.
    if (!outcome.ok) showFailure(outcome.error);  // a picture gone since: the lines before it
}

void ProjectCommands::markSaved() {
    // The snapshot is the file's text, so changes that are not stored in the file do not count.
    savedLines_ = ProjectFile::lines(composition_);
    if (hooks_.saved) hooks_.saved();
}

bool ProjectCommands::compositionChanged() const {
    return ProjectFile::lines(composition_) != savedLines_;
}

bool ProjectCommands::offerToSave() {
    waitForPictures();
    // An unchanged composition is left without a question.
    if (!compositionChanged()) return true;
    const UiText& t = workspace_.uiText;
    switch (platform_.questions->askSaveChanges(
        hooks_.owner, t[TextId::UnsavedChanges], t[TextId::SaveChangesQuestion],
        {t[TextId::Save], t[TextId::DontSave], t[TextId::Cancel]})) {
        // A save that does not happen (Save as cancelled, or a write error) returns false, so the
        // user stays.
        case QuestionPrompts::SaveAnswer::Save: return saveCommand();
        case QuestionPrompts::SaveAnswer::DontSave: return true;
        case QuestionPrompts::SaveAnswer::Cancel: break;
    }
    return false;
}

void ProjectCommands::ChoosePicture(int slot) {
    // Starts in the last picture folder, or else in the templates folder.
    const QString start = CommDlgs::existingFolderOr(workspace_.settings.lastPictureFolder,
                                           workspace_.folder.templatesFolder());
    // The "*.*" pattern becomes "*" in parseFilter, so files without an extension show too.
    const QString filter = CommDlgs::joinFilter(
        {workspace_.uiText[TextId::AllPictures], readablePicturePatterns().join(QLatin1Char(';')),
         workspace_.uiText[TextId::JpegPictures], QStringLiteral("*.jpg;*.jpeg"),
         workspace_.uiText[TextId::AllFiles], QStringLiteral("*.*")});
    const QString path =
        CommDlgs::ShowOpenDialog(*platform_.fileDialogs, hooks_.owner, 1,
                                 dialogTitle(workspace_.uiText[TextId::ChoosePicture]), QString(),
                                 filter, start, QStringLiteral("jpg"));
    if (path.isEmpty()) return;
    // The folder is remembered at once, but the settings are written only after the picture has
    // loaded.
    workspace_.settings.lastPictureFolder = CommDlgs::TrovaPath(path);
    decodeIntoSlot(slot, path, hooks_.saveSettings);
}

void ProjectCommands::GotADrop(const QString& path) {
    // A slot text that is not a number gives 0, so the drop only refreshes.
    const int slot = dropTargetSlot_.toInt();
    if (slot >= 1 && slot <= 3) {
        decodeIntoSlot(slot, path);
        return;
    }
    hooks_.refresh();
}

void ProjectCommands::decodeIntoSlot(int slot, const QString& path, std::function<void()> after) {
    pictures_.startSlot(slot, path, {}, [this, slot, path, after](const DecodedPicture& picture) {
        landPicture(slot, path, picture);
        // after() runs only for a picture that decoded.
        if (picture && after) after();
    });
}

void ProjectCommands::landPicture(int slot, const QString& path, const DecodedPicture& picture) {
    // A failed decode leaves the slot as it was and only tells the user.
    if (!picture) {
        refusePicture(path);
        return;
    }
    composition_.pictureSlots.put(slot, picture->composed(), path);
    hooks_.refresh();
    // The warning comes after the refresh, so the damaged picture already shows behind it.
    if (picture->damaged) warnDamaged(path);
}

void ProjectCommands::removePicture(int slot) {
    // Forgetting first keeps a decoding still in progress from landing in the cleared slot.
    pictures_.forgetSlot(slot);
    composition_.pictureSlots.put(slot, blankPicture(), QString());
    hooks_.refresh();
}

bool ProjectCommands::holdsChosenPicture(int slot) const {
    const QString& path = composition_.pictureSlots[slot].path;
    // A path of only spaces counts as none.
    return !path.trimmed().isEmpty() && !isTemplatePath(slot, path);
}

void ProjectCommands::refusePicture(const QString& path) {
    // The path shows with the platform's separators.
    platform_.prompts->message(hooks_.owner, workspace_.uiText[TextId::CannotOpenFile],
                               workspace_.uiText[TextId::NotAPicture] + QStringLiteral("\n\n") +
                                   QDir::toNativeSeparators(path),
                               MessagePrompts::Icon::Exclamation);
}

void ProjectCommands::warnDamaged(const QString& path) {
    platform_.prompts->message(hooks_.owner, workspace_.uiText[TextId::DamagedPictureTitle],
                               workspace_.uiText[TextId::PictureDamaged] + QStringLiteral("\n\n") +
                                   QDir::toNativeSeparators(path),
                               MessagePrompts::Icon::Exclamation);
}

void ProjectCommands::showFailure(const QString& description) {
    platform_.prompts->message(hooks_.owner, dialogTitle(workspace_.uiText[TextId::ProjectFileError]),
                               description, MessagePrompts::Icon::Exclamation);
}

void ProjectCommands::tellProjectUsed() {
    // The path is the one just opened or saved.
    if (hooks_.projectUsed) hooks_.projectUsed(projectPath_);
}

void ProjectCommands::playClick() {
    playInterfaceSound(workspace_.settings.soundsOn, platform_.sounds, workspace_.folder.clickSound());
}

}  // namespace vsm
