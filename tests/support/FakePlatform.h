// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "support/FakePrinterSystem.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace vsm::test {

// Records each start and reports success without launching anything.
struct FakeLauncher : ProcessLauncher {
    struct Start {
        QString program;
        QStringList arguments;
        QString workingFolder;
        // Program and arguments joined by single spaces, e.g. program "app" with arguments {"-a",
        // "b"} gives "app -a b".
        QString commandText() const { return (QStringList{program} + arguments).join(' '); }
    };
    std::vector<Start> starts;
    bool startDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder) override {
        starts.push_back({program, arguments, workingFolder});
        return true;
    }
};

struct FakeInstanceGuard : InstanceGuard {
    bool otherCopyRunning = false;
    QString unavailable;  // not empty: the lock cannot be taken, for this reason
    Result acquire() override {
        // Checked first, so a running copy wins even when unavailable is also set.
        if (otherCopyRunning) return Result::OtherCopyRunning;
        return unavailable.isEmpty() ? Result::Owner : Result::Unavailable;
    }
    QString problem() const override { return unavailable; }
};

// Records each message with its icon instead of showing it.
struct FakePrompts : MessagePrompts {
    struct Shown {
        QString title, text;
        Icon icon;
    };
    std::vector<Shown> shown;
    void message(QWidget*, const QString& title, const QString& text, Icon icon) override {
        shown.push_back({title, text, icon});
    }
};

struct FakeQuestions : QuestionPrompts {
    bool answerYes = true;
    std::vector<std::pair<QString, QString>> asked;  // title, text
    // Every question is recorded, and every one gets the same answerYes until a test changes it.
    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        asked.emplace_back(title, text);
        return answerYes;
    }
    // The question before unsaved work is left: Don't save unless a test says.
    SaveAnswer saveAnswer = SaveAnswer::DontSave;
    std::vector<std::pair<QString, QString>> askedToSave;  // title, text
    // Overwritten on every call, so only the last question's buttons remain.
    SaveQuestionButtons saveButtons;                       // of the last question
    SaveAnswer askSaveChanges(QWidget*, const QString& title, const QString& text,
                              const SaveQuestionButtons& buttons) override {
        askedToSave.emplace_back(title, text);
        saveButtons = buttons;
        return saveAnswer;
    }
};

// Returns prepared answers and records what each dialog was asked to show.
struct FakeFileDialogs : FileDialogs {
    QStringList nextAnswer;  // empty: the user cancels
    std::vector<FileDialogRequest> requests;
    std::vector<QString> kinds;  // "open", "openMany", "save", "folder"
    // value(0) on a cancelled (empty) answer gives an empty string.
    QString openFile(const FileDialogRequest& r) override { return record("open", r).value(0); }
    QStringList openFiles(const FileDialogRequest& r) override { return record("openMany", r); }
    QString saveFile(const FileDialogRequest& r) override { return record("save", r).value(0); }
    QString openFolder(const FileDialogRequest& r) override { return record("folder", r).value(0); }

private:
    // Each call logs the request and its kind at the same index, so requests[i] and kinds[i]
    // describe the same dialog.
    QStringList record(const char* kind, const FileDialogRequest& r) {
        requests.push_back(r);
        kinds.emplace_back(QString::fromLatin1(kind));
        // The answer is consumed, so a second dialog without a new nextAnswer is cancelled.
        return std::exchange(nextAnswer, {});
    }
};

struct FakeSounds : SoundPlayer {
    QStringList played;
    // Returns at once, so tests never wait for sound.
    void playAndWait(const QString& path) override { played << path; }
};

// Answers with a prepared colour (or a cancel) and records where it started.
struct FakeColourDialogs : ColourDialogs {
    // Empty means the user cancelled, and custom is then left untouched.
    std::optional<QColor> answer;
    std::vector<QColor> starts;
    std::optional<QColor> chooseColour(QWidget*, const QColor& start,
                                       std::array<QColor, 16>& custom) override {
        starts.push_back(start);
        if (answer) custom[0] = *answer;  // the user stored it as a custom colour too
        return answer;
    }
};

struct FakeShell : Shell {
    QStringList opened;
    bool works = true;
    // Logs the target even when works is false, so failed opens are still visible to tests.
    bool open(const QString& target) override {
        opened << target;
        return works;
    }
};

struct FakeLocale : LocaleSource {
    // English (United Kingdom) until a test sets another locale.
    QLocale locale{QLocale::English, QLocale::UnitedKingdom};
    QLocale userLocale() const override { return locale; }
};

// A full set of fakes.
struct FakePlatform {
    FakeLauncher launcher;
    FakeInstanceGuard instanceGuard;
    FakePrompts prompts;
    FakeLocale locale;
    FakeQuestions questions;
    FakeFileDialogs fileDialogs;
    FakeSounds sounds;
    FakePrinterSystem printers;
    FakeColourDialogs colourDialogs;
    FakeShell shell;
    // The Platform holds pointers into this object, so the FakePlatform must outlive every
    // Platform it hands out; they are listed in Platform's declared order.
    Platform services() {
        return {&launcher,    &instanceGuard, &prompts,  &locale,        &questions,
                &fileDialogs, &sounds,        &printers, &colourDialogs, &shell};
    }
};

}  // namespace vsm::test
