// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RealPlatform.h"

#include <QDir>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QEventLoop>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QStandardPaths>

namespace vsm {

// An absolute path is used only if that file itself is executable, while a bare name is looked up
// on the search path; either way an empty result fails before anything is started.
bool RealProcessLauncher::startDetached(const QString& program, const QStringList& arguments,
                                        const QString& workingFolder) {
    const QString found = QFileInfo(program).isAbsolute()
                              ? (QFileInfo(program).isExecutable() ? program : QString())
                              : QStandardPaths::findExecutable(program);
    if (found.isEmpty()) return false;
    QProcess process;
    process.setProgram(found);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    // The three standard streams go to the null device, so the detached child neither waits for
    // input nor writes into this program's console.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // The child runs on its own, so the QProcess going out of scope does not stop it.
    return process.startDetached();
}

LockFileInstanceGuard::LockFileInstanceGuard(QString lockPath)
    : lock_(std::make_unique<QLockFile>(lockPath)) {
    // With a stale time of 0 a held lock is never taken over because of its age, so a copy that
    // runs for hours keeps it.
    lock_->setStaleLockTime(0);  // the lock lives as long as the program, not 30 s
}

// Only a lock held by a live copy means another copy runs. Any other failure (no
// right to write the folder, a full disk) says nothing about other copies.
InstanceGuard::Result LockFileInstanceGuard::acquire() {
    // A second call on a guard that already holds the lock answers Owner again instead of trying
    // once more.
    if (lock_->isLocked()) return Result::Owner;
    // The folder is created first, because the lock file cannot be made in a missing folder; if
    // this fails, reasonForFailure reports it below.
    QDir().mkpath(QFileInfo(lock_->fileName()).absolutePath());
    // A timeout of 0 means one attempt with no waiting.
    if (lock_->tryLock(0)) return Result::Owner;
    // Only LockFailedError means the file is held by another live process.
    if (lock_->error() == QLockFile::LockFailedError) return Result::OtherCopyRunning;
    problem_ = QStringLiteral("cannot take the lock file %1: %2")
                   .arg(lock_->fileName(), reasonForFailure());
    return Result::Unavailable;
}

// The reasons are checked in order: a missing folder first, then a permission error, then a
// general one.
QString LockFileInstanceGuard::reasonForFailure() const {
    const QFileInfo folder(QFileInfo(lock_->fileName()).absolutePath());
    if (!folder.isDir()) return QStringLiteral("%1 is not a folder").arg(folder.filePath());
    if (lock_->error() == QLockFile::PermissionError)
        return QStringLiteral("no permission to create files in %1").arg(folder.filePath());
    return QStringLiteral("the file cannot be created or written");
}

// The runtime folder is used when the platform has one, otherwise the temporary folder.
QString LockFileInstanceGuard::defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/vessomar.lock");
}

void QtMessagePrompts::message(QWidget* owner, const QString& title, const QString& text,
                               Icon icon) {
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        // A box with no icon is left as it is.
        case Icon::None: break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

}  // namespace vsm

namespace vsm {

bool QtQuestionPrompts::askYesNo(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Any way out other than Yes, closing the box included, answers No.
    return box.exec() == QMessageBox::Yes;
}

QuestionPrompts::SaveAnswer QtQuestionPrompts::askSaveChanges(QWidget* owner, const QString& title,
                                                              const QString& text,
                                                              const SaveQuestionButtons& buttons) {
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    QPushButton* save = box.addButton(buttons.save, QMessageBox::AcceptRole);
    QPushButton* dontSave = box.addButton(buttons.dontSave, QMessageBox::DestructiveRole);
    // Cancel is the escape button, so Escape or closing the window ends on it, or on no clicked
    // button at all; both cases fall through to Cancel.
    box.setEscapeButton(box.addButton(buttons.cancel, QMessageBox::RejectRole));
    // Enter chooses Save.
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) return SaveAnswer::Save;
    if (box.clickedButton() == dontSave) return SaveAnswer::DontSave;
    return SaveAnswer::Cancel;
}

namespace {

// "*.jpg" becomes "*.[jJ][pP][gG]", so that the dialog's matching ignores case.
QString caseless(const QString& pattern) {
    QString out;
    for (QChar c : pattern) {
        // Only letters whose lower and upper case differ are bracketed. Digits, '*', '.' and
        // letters with a single case are copied unchanged.
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

// Each filter becomes "description (patterns)". For example, {"Pictures", "*.jpg; *.png"} is split
// on ';', each piece is trimmed and empty pieces are dropped, giving "Pictures (*.[jJ][pP][gG]
// *.[pP][nN][gG])".
QStringList nameFilters(const QList<FileFilter>& filters) {
    QStringList out;
    for (const FileFilter& f : filters) {
        QStringList patterns;
        for (const QString& p : f.pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << caseless(p.trimmed());
        out << QStringLiteral("%1 (%2)").arg(f.description, patterns.join(QLatin1Char(' ')));
    }
    return out;
}

QStringList runDialog(const FileDialogRequest& r, QFileDialog::FileMode mode,
                      QFileDialog::AcceptMode accept) {
    QFileDialog dialog(r.owner, r.title, r.initialFolder);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Only the descriptions are shown, so the bracketed caseless patterns stay hidden from the
    // user.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(nameFilters(r.filters));
    if (!r.filters.isEmpty())
        dialog.selectNameFilter(dialog.nameFilters().value(r.preselectedFilter));
    // The extension is added to a name typed without one. An empty extension adds nothing.
    dialog.setDefaultSuffix(r.defaultExtension);
    if (!r.proposedName.isEmpty()) dialog.selectFile(r.proposedName);
    dialog.setWindowModality(Qt::WindowModal);
    // On cancel the list is empty, so the single-path callers' value(0) returns an empty string.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

}  // namespace

QString QtFileDialogs::openFile(const FileDialogRequest& request) {
    return runDialog(request, QFileDialog::ExistingFile, QFileDialog::AcceptOpen).value(0);
}

QStringList QtFileDialogs::openFiles(const FileDialogRequest& request) {
    return runDialog(request, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::saveFile(const FileDialogRequest& request) {
    return runDialog(request, QFileDialog::AnyFile, QFileDialog::AcceptSave).value(0);
}

QString QtFileDialogs::openFolder(const FileDialogRequest& request) {
    // The request is copied, so clearing its filters leaves the caller's request unchanged.
    FileDialogRequest folderOnly = request;
    folderOnly.filters.clear();
    return runDialog(folderOnly, QFileDialog::Directory, QFileDialog::AcceptOpen).value(0);
}

}  // namespace vsm

namespace vsm {

std::optional<QColor> QtColourDialogs::chooseColour(QWidget* owner, const QColor& start,
                                                    std::array<QColor, 16>& customColours) {
    // QColorDialog keeps its custom colours for the whole process, so they are loaded before the
    // dialog opens and read back only after OK; on cancel the caller's array stays as it was.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, customColours[size_t(i)]);
    QColorDialog dialog(start, owner);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (!chosen) return std::nullopt;
    for (int i = 0; i < 16; ++i) customColours[size_t(i)] = QColorDialog::customColor(i);
    return dialog.selectedColor();
}

bool DesktopShell::open(const QString& fileOrAddress) {
    // A string containing "://" is taken as an address, and anything else, such as a plain folder
    // path, becomes a local-file URL.
    const QUrl url = fileOrAddress.contains(QLatin1String("://"))
                         ? QUrl(fileOrAddress)
                         : QUrl::fromLocalFile(fileOrAddress);
    return QDesktopServices::openUrl(url);
}

}  // namespace vsm

namespace vsm {

void QtSoundPlayer::playAndWait(const QString& wavPath) {
    // With no such file or no audio output, the call returns at once without waiting.
    if (!QFileInfo(wavPath).isFile() || QMediaDevices::audioOutputs().isEmpty()) return;
    QSoundEffect effect;
    QEventLoop loop;
    QTimer guard;  // a click lasts a tenth of a second; never wait long for it
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Playback starts only once the source has loaded, and a load error ends the wait.
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Ready) effect.play();
        if (effect.status() == QSoundEffect::Error) loop.quit();
    });
    // The wait ends when playing turns false, which means the sound has finished.
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying()) loop.quit();
    });
    effect.setSource(QUrl::fromLocalFile(wavPath));
    // The timer caps the wait at 1.5 s, so a sound that never loads or never stops cannot hold the
    // window forever.
    guard.start(1500);
    // The window does not react while the sound plays, as the click promises.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace vsm
