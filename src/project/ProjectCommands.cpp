// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectCommands.h"

#include "model/Session.h"
#include "common/TextFile.h"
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

const QString kProjectFilter =
    CommDlgs::joinFilter({QStringLiteral("File .vsm (Vessomar)"), QStringLiteral("*.vsm")});

}  // namespace

ProjectCommands::ProjectCommands(const Platform& platform, Session& session,
                                 const QString& appFolder, MainWindowHooks hooks)
    : platform_(platform), session_(session), hooks_(std::move(hooks)), saveFolder_(appFolder) {}

void ProjectCommands::OpenProject(const QString& path) {
    if (!TextFile::isRegularFile(path)) return;
    projectPath_ = path;
    const ProjectFile::ReadOutcome outcome = ProjectFile::readInto(session_, path);
    hooks_.showComposition();
    hooks_.refresh();
    for (const QString& damaged : outcome.damagedPictures) warnDamaged(damaged);
    if (!outcome.ok) {
        // The session now mixes the lines read from this file with the earlier
        // composition; that belongs to neither file, so Save has to ask for a name.
        projectPath_.clear();
        showFailure(outcome.error);
        return;
    }
    if (*outcome.currentModel != hooks_.currentModel()) hooks_.selectModel(*outcome.currentModel);
    markSaved();
}

void ProjectCommands::openCommand() {
    const QString start = CommDlgs::existingFolderOr(session_.settings.lastProjectFolder, QDir::currentPath());
    const QString path = CommDlgs::ShowOpenDialog(
        *platform_.fileDialogs, hooks_.owner, 1, dialogTitle(session_.uiText[TextId::OpenProject]),
        QString(), kProjectFilter, start, QStringLiteral("vsm"));
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile() || !offerToSave()) return;
    session_.settings.lastProjectFolder = CommDlgs::TrovaPath(path);
    OpenProject(path);
    hooks_.saveSettings();
}

bool ProjectCommands::saveCommand() {
    bool written = false;
    if (projectPath_.isEmpty()) {
        written = saveAsCommand();
    } else {
        hooks_.busy(true);
        QString error;
        written = ProjectFile::WriteProject(session_, hooks_.currentModel(), projectPath_, &error);
        hooks_.busy(false);
        if (!written) {
            showFailure(error);
            return false;
        }
        markSaved();
    }
    playClick();
    return written;
}

bool ProjectCommands::saveAsCommand() {
    CommDlgs::FileDialogArguments dialog;
    dialog.initialFolder = CommDlgs::existingFolderOr(saveFolder_, QDir::currentPath());
    dialog.fileName =
        !projectPath_.isEmpty()
            ? projectPath_
            : stripAmpersands(session_.uiText[TextId::NewProjectName]) + QStringLiteral(".vsm");
    dialog.title = dialogTitle(session_.uiText[TextId::SaveAs]);
    dialog.filter = kProjectFilter;
    dialog.defaultExtension = QStringLiteral("vsm");
    dialog.owner = hooks_.owner;
    const QString path = CommDlgs::chooseFileToSave(*platform_.fileDialogs, *platform_.questions,
                                                    dialog, session_.uiText);
    if (path.isEmpty()) return false;
    hooks_.busy(true);
    saveFolder_ = CommDlgs::TrovaPath(path);
    projectPath_ = path;
    QString error;
    const bool written = ProjectFile::WriteProject(session_, hooks_.currentModel(), path, &error);
    hooks_.busy(false);
    if (!written) {
        showFailure(error);
        return false;
    }
    markSaved();
    return true;
}

void ProjectCommands::newCommand() {
    if (!offerToSave()) return;
    session_.startNewComposition();
    projectPath_.clear();
    hooks_.showComposition();
    hooks_.refresh();
    markSaved();
}

void ProjectCommands::markSaved() {
    savedLines_ = ProjectFile::lines(session_, hooks_.currentModel());
}

bool ProjectCommands::compositionChanged() const {
    return ProjectFile::lines(session_, hooks_.currentModel()) != savedLines_;
}

bool ProjectCommands::offerToSave() {
    if (!compositionChanged()) return true;
    const UiText& t = session_.uiText;
    switch (platform_.questions->askSaveChanges(
        hooks_.owner, t[TextId::UnsavedChanges], t[TextId::SaveChangesQuestion],
        {t[TextId::Save], t[TextId::DontSave], t[TextId::Cancel]})) {
        case QuestionPrompts::SaveAnswer::Save: return saveCommand();
        case QuestionPrompts::SaveAnswer::DontSave: return true;
        case QuestionPrompts::SaveAnswer::Cancel: break;
    }
    return false;
}

void ProjectCommands::ChoosePicture(int slot) {
    const QString start = CommDlgs::existingFolderOr(session_.settings.lastPictureFolder,
                                           session_.folder.templatesFolder());
    const QString filter = CommDlgs::joinFilter(
        {session_.uiText[TextId::AllPictures], readablePicturePatterns().join(QLatin1Char(';')),
         session_.uiText[TextId::JpegPictures], QStringLiteral("*.jpg;*.jpeg"),
         session_.uiText[TextId::AllFiles], QStringLiteral("*.*")});
    const QString path =
        CommDlgs::ShowOpenDialog(*platform_.fileDialogs, hooks_.owner, 1,
                                 dialogTitle(session_.uiText[TextId::ChoosePicture]), QString(),
                                 filter, start, QStringLiteral("jpg"));
    if (path.isEmpty()) return;
    session_.settings.lastPictureFolder = CommDlgs::TrovaPath(path);
    const auto picture = loadPicture(path);
    if (!picture) {
        refusePicture(path);
        return;
    }
    session_.pictureSlots.put(slot, picture->composed(), path);
    hooks_.refresh();
    if (picture->damaged) warnDamaged(path);
    hooks_.saveSettings();
}

void ProjectCommands::GotADrop(const QString& path) {
    const int slot = dropTargetSlot_.toInt();
    if (slot >= 1 && slot <= 3) {
        const auto picture = loadPicture(path);
        if (!picture) {
            refusePicture(path);
            return;
        }
        session_.pictureSlots.put(slot, picture->composed(), path);
        hooks_.refresh();
        if (picture->damaged) warnDamaged(path);
        return;
    }
    hooks_.refresh();
}

void ProjectCommands::removePicture(int slot) {
    session_.pictureSlots.put(slot, blankPicture(), QString());
    hooks_.refresh();
}

bool ProjectCommands::holdsChosenPicture(int slot) const {
    const QString& path = session_.pictureSlots[slot].path;
    return !path.trimmed().isEmpty() && !isTemplatePath(slot, path);
}

void ProjectCommands::refusePicture(const QString& path) {
    platform_.prompts->message(hooks_.owner, session_.uiText[TextId::CannotOpenFile],
                               session_.uiText[TextId::NotAPicture] + QStringLiteral("\n\n") +
                                   QDir::toNativeSeparators(path),
                               MessagePrompts::Icon::Exclamation);
}

void ProjectCommands::warnDamaged(const QString& path) {
    platform_.prompts->message(hooks_.owner, session_.uiText[TextId::DamagedPictureTitle],
                               session_.uiText[TextId::PictureDamaged] + QStringLiteral("\n\n") +
                                   QDir::toNativeSeparators(path),
                               MessagePrompts::Icon::Exclamation);
}

void ProjectCommands::showFailure(const QString& description) {
    platform_.prompts->message(hooks_.owner, dialogTitle(session_.uiText[TextId::ProjectFileError]),
                               description, MessagePrompts::Icon::Exclamation);
}

void ProjectCommands::playClick() {
    playInterfaceSound(session_.settings.soundsOn, platform_.sounds, session_.folder.clickSound());
}

}  // namespace vsm
