// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/NullPrinterSystem.h"
#include "platform/PrinterSystem.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QWidget;

namespace vsm {

// Starts programs as separate, hidden processes that are not waited for.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts program with its arguments (never through a shell). False when the
    // program cannot be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder) = 0;
};

// Tells whether another copy of the program is already running.
class InstanceGuard {
public:
    enum class Result {
        Owner,             // this copy is the only one and stays the owner until it ends
        OtherCopyRunning,  // a live copy holds the lock
        Unavailable,       // the lock cannot be taken for another reason: see problem()
    };
    virtual ~InstanceGuard() = default;
    virtual Result acquire() = 0;
    // After Unavailable: which lock could not be taken, and why.
    virtual QString problem() const = 0;
};

// Message boxes; modal on screen, recorded in tests.
class MessagePrompts {
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };
    virtual ~MessagePrompts() = default;
    virtual void message(QWidget* owner, const QString& title, const QString& text,
                         Icon icon) = 0;
};

// The captions of a question's three answers, in the interface language.
struct SaveQuestionButtons {
    QString save;
    QString dontSave;
    QString cancel;
};

// Yes/No questions; true for Yes. And the question before unsaved work is left,
// answered Save, Don't save or Cancel (closing the box cancels).
class QuestionPrompts {
public:
    enum class SaveAnswer { Save, DontSave, Cancel };
    virtual ~QuestionPrompts() = default;
    virtual bool askYesNo(QWidget* owner, const QString& title, const QString& text) = 0;
    virtual SaveAnswer askSaveChanges(QWidget* owner, const QString& title, const QString& text,
                                      const SaveQuestionButtons& buttons) = 0;
};

// A filter entry of a file dialog: a description and its patterns ("*.jpg").
struct FileFilter {
    QString description;
    QString pattern;
};

// What a file dialog is asked to show.
struct FileDialogRequest {
    QWidget* owner = nullptr;
    QString title;
    QList<FileFilter> filters;
    int preselectedFilter = 0;  // index into filters
    QString initialFolder;
    QString proposedName;
    QString defaultExtension;  // without dot; appended to a name typed without one
};

// Modal open, save and folder dialogs. Every call returns full paths, empty on cancel.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QString openFile(const FileDialogRequest& request) = 0;
    virtual QStringList openFiles(const FileDialogRequest& request) = 0;
    // Does not ask about overwriting; the caller asks.
    virtual QString saveFile(const FileDialogRequest& request) = 0;
    // An existing folder; the request's filters are not used.
    virtual QString openFolder(const FileDialogRequest& request) = 0;
};

// Interface sounds, played to the end before the call returns. Without an audio
// device they are silent.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void playAndWait(const QString& wavPath) = 0;
};

// The modal colour dialog. It starts on the given colour and shows and updates
// the sixteen custom colours it is handed; nothing when the user cancels.
class ColourDialogs {
public:
    virtual ~ColourDialogs() = default;
    virtual std::optional<QColor> chooseColour(QWidget* owner, const QColor& start,
                                               std::array<QColor, 16>& customColours) = 0;
};

// The desktop's "open": a file with its associated program, an address in the
// browser. Failures are the caller's to ignore.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QString& fileOrAddress) = 0;
};

// The user's locale.
class LocaleSource {
public:
    virtual ~LocaleSource() = default;
    virtual QLocale userLocale() const = 0;
};

// The platform services the program reaches through seams. The pointers are not
// owned; the real set lives in main, tests build one from fakes. A platform
// without printers has the null printer system, never a null pointer.
struct Platform {
    ProcessLauncher* launcher = nullptr;
    InstanceGuard* instanceGuard = nullptr;
    MessagePrompts* prompts = nullptr;
    LocaleSource* locale = nullptr;
    QuestionPrompts* questions = nullptr;
    FileDialogs* fileDialogs = nullptr;
    SoundPlayer* sounds = nullptr;
    PrinterSystem* printers = &nullPrinterSystem();
    ColourDialogs* colourDialogs = nullptr;
    Shell* shell = nullptr;
};

}  // namespace vsm
