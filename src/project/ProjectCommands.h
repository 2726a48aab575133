// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture/PendingPictures.h"
#include "platform/Platform.h"
#include "project/ProjectFile.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vsm {

struct Composition;
struct Workspace;

// What the project and picture commands need of the main window.
struct MainWindowHooks {
    QWidget* owner = nullptr;
    std::function<void()> refresh;           // the model-selection refresh
    std::function<void(int)> selectModel;    // selects a model, which refreshes
    std::function<void()> showComposition;   // puts titles and switches on the controls
    std::function<void(bool)> busy;          // busy pointer on or off
    std::function<void()> saveSettings;      // writes the settings file
    std::function<void()> showLoading;       // the zones mark the slots isLoading names
    std::function<void()> startedAfresh;     // another project or a new one replaced the work
    std::function<void()> saved;             // the composition now counts as saved
    std::function<void(const QString&)> projectUsed;  // a project opened or saved there
};

// Opening and saving projects, choosing and dropping pictures.
class ProjectCommands {
public:
    // Save as starts in the program folder until the first save elsewhere.
    ProjectCommands(const Platform& platform, Workspace& workspace, Composition& composition,
                    const QString& appFolder, MainWindowHooks hooks);

    // Restores a composition. A path with no file behind it does nothing. A failure
    // is shown and leaves the lines read before it applied, with no project path,
    // so that a later Save asks for a name and overwrites neither project.
    // The project's pictures decode in parallel behind the window; the composition
    // changes when they all have landed, and what is still pending is dropped.
    void OpenProject(const QString& path);

    // Asks to save a changed composition before another project replaces it.
    void openCommand();
    // True when the composition was written.
    bool saveCommand();
    bool saveAsCommand();
    // File > New: after the save question, an empty composition for the same model.
    void newCommand();

    // The picture chooser for slot 1, 2 or 3. The picture decodes behind the window
    // and lands in the slot, then the refresh runs; a later choice for the slot wins.
    void ChoosePicture(int slot);

    // Puts a dropped file into the slot named by dropTargetSlot, as ChoosePicture.
    void GotADrop(const QString& path);

    // The slot's picture still decoding will not land (a later choice came).
    void forgetPendingPicture(int slot) { pictures_.forgetSlot(slot); }
    // Whether a picture for the slot is still decoding.
    bool isLoading(int slot) const { return pictures_.isLoading(slot); }
    // Lands every pending picture, with the busy pointer while it waits: what
    // saves, prints or leaves the composition never misses a chosen picture.
    void waitForPictures();

    // The slot goes back to what it shows with no picture chosen.
    void removePicture(int slot);
    // Whether the slot holds a picture the user put in (not blank, not a template).
    bool holdsChosenPicture(int slot) const;

    // Work kept from an earlier run, as unsaved changes to its project (empty: an
    // unnamed one), so that Save writes that project.
    void takeRecovered(const QStringList& lines, const QString& projectPath);

    // The composition as it is now counts as saved: nothing asks before leaving it.
    void markSaved();
    // Whether the composition differs from the one last opened or saved, compared as
    // the lines the project file would hold.
    bool compositionChanged() const;
    // Before the composition is left: when it changed, asks Save, Don't save or
    // Cancel. False when the user stays (Cancel, or a save that did not happen).
    bool offerToSave();

    QString projectPath() const { return projectPath_; }
    QString saveFolder() const { return saveFolder_; }
    QString dropTargetSlot() const { return dropTargetSlot_; }
    void setDropTargetSlot(const QString& slot) { dropTargetSlot_ = slot; }

private:
    void showFailure(const QString& description);
    // The file is not a picture the loader reads: says so, naming it.
    void refusePicture(const QString& path);
    // Tells the user that the picture shown is only the part of the file that
    // could be read.
    void warnDamaged(const QString& path);
    void playClick();
    // The picture lands in the slot and the refresh runs; after() then, if it loaded.
    void decodeIntoSlot(int slot, const QString& path, std::function<void()> after = {});
    void landPicture(int slot, const QString& path, const DecodedPicture& picture);
    void landProject(const QString& path, const ProjectFile::ReadOutcome& outcome);
    void tellProjectUsed();

    Platform platform_;
    Workspace& workspace_;
    Composition& composition_;
    MainWindowHooks hooks_;
    QString projectPath_;
    QString saveFolder_;
    QString dropTargetSlot_;
    QStringList savedLines_;
    PendingPictures pictures_;
};

}  // namespace vsm
