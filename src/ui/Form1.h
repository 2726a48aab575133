// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Session.h"
#include "model/Refresh.h"
#include "platform/Platform.h"
#include "project/ProjectCommands.h"
#include "settings/QtTranslations.h"
#include "ui/FitModeMenus.h"
#include "ui/PrintWindows.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;

namespace vsm {

class OutlineView;
class BackTextView;
class EditHistory;
class RecoveryKeeper;
class LookupDialog;
class RecentProjects;
class Toolbar;
class ZoneView;

// The main window: menus, tool bar, model list, the preview and the hint line.
// It shows the session's state and forwards events to it.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // Designed inner size in twips.
    static constexpr int kDesignedInnerWidth = 9930;
    static constexpr int kDesignedInnerHeight = 7290;
    static constexpr int kMinimumOuterWidth = 8600;
    static constexpr int kMinimumOuterHeight = 5500;

    Form1(const Platform& platform, const AppFolder& folder, QString commandLine,
          QWidget* parent = nullptr);
    ~Form1() override;

    // Runs the load steps in their fixed order. False when this copy must end at
    // once (another copy is running).
    bool load();

    // The refresh: brings the preview up to date for the selected model.
    void Combo1_Click();

    // Selects model k in the list, which runs the refresh.
    void selectModel(int k);

    // The model list's selection, -1 when none.
    int currentModel() const;

    // Window state as stored: 0 normal, 1 minimised, 2 maximised.
    int storedWindowState() const;

    // Inner area size in twips.
    int scaleWidth() const;
    int scaleHeight() const;
    InnerSize innerSize() const { return {scaleWidth(), scaleHeight()}; }

    // Puts the current language's texts on the menus, labels and model list.
    void ApplyLanguage();

    // Re-anchors the window's furniture to its size and refreshes the preview.
    void Form_Resize();

    // File > Exit: ends at once, without the unload steps, after the question
    // about a changed composition.
    void exitImmediately();
    // A quit signal or the end of the desktop session: closes as a close does, but
    // never asks (nobody may be there to answer).
    void closeForQuit();

    // Tools > Add title: the title dialog.
    void openTitleDialog();
    void openBackTextDialog();
    // Tools > Find cover art and track list: the lookup, beside the window.
    void openLookupDialog();
    // Tools > Options: the options dialog.
    void openOptionsDialog();
    // Tools > Language: a language file chosen in a file dialog becomes the
    // interface language at once.
    void ChooseLanguage();
    // Help > Help: the help page of the current language in the desktop's browser.
    void OpenHelpPage();
    // Help > About: the about window, while the main window hides.
    void openAboutWindow();

    Toolbar& toolbar() { return *toolbar_; }

    // Shows the titles and switches of the composition on the window's controls.
    void showComposition();

    FitModeMenus& fitModeMenus() { return *fitModeMenus_; }
    EditHistory& editHistory() { return *editHistory_; }
    ProjectCommands& projectCommands() { return *projectCommands_; }
    PrintCommands& printCommands() { return printWindows_->commands(); }
    Session& session() { return session_; }
    const Session& session() const { return session_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFitModeMenus();
    void buildMenus();
    void buildRecentMenu(QMenu* file);
    void setCommonKeys();
    QMenu* addMenu(const QString& name);
    QAction* addEntry(QMenu* menu, const QString& name);
    void addSeparator(QMenu* menu, const QString& name);
    void buildControls();
    void buildPreview();
    void buildToolbar();
    void setKeyboardOrder();
    QList<ZoneView*> zones() const;
    void applyStoredWindowState();
    void applyStoredPlace();
    void keepPlace();
    void fillModelList();
    void applyQtTranslation();
    void showPreview();
    void showTitleFont();
    void onCoverTitleEdited(const QString& text);
    void onOutlineSwitch();
    void keepMinimumSize();
    void anchorFurniture();
    void fitModelList();
    QLabel* image5(int index) const;
    void toolbarClicked(int index);
    void playSound(const QString& file);
    void openWithShell(const QString& address);
    void unload();
    void wireCommands();
    void showLoadingMarks();
    void setDropTargetFrom(QWidget* under);
    bool routeTitleBoxFileDrag(QEvent* event);
    void SalvaOpzioni();
    void buildFormatMenu(QMenu* format);
    void buildEditMenu();
    void keepUnsavedWork();
    // Offers the work a crashed or killed run left, then keeps this run's.
    void offerRecovery();
    // Puts a composition from the history back on the window.
    void showStep(const Composition& step);
    void showCurrentFormat();
    void showStandingHints();
    QStringList shownBackTextHints() const;
    void zoneHovered(int slot);
    // The save question, unless nobody can answer it; false when the user stays.
    bool mayLeaveComposition();

    // The load steps, one function each, in the order load() runs them.
    void registerDropTarget();
    void setVersionCaption();
    void setAppFolder();
    void giveZonesBlankPictures();
    void initialiseScale();
    void readSettings();
    void readOutputOptions();
    void loadCatalogue();
    void chooseLanguageFromLocale();
    void setModelCount();
    bool refuseSecondCopy();
    void placeSideZones();
    void selectSavedModel();
    void switchTitlesOnAndRefresh();
    void openCommandLineProject();

    Platform platform_;
    AppFolder folderGiven_;
    QString commandLine_;
    Session session_;
    std::unique_ptr<ProjectCommands> projectCommands_;
    std::unique_ptr<PrintWindows> printWindows_;
    std::unique_ptr<RecentProjects> recentProjects_;
    QtTranslations qtTranslations_;
    bool loaded_ = false;
    bool unloaded_ = false;
    bool exiting_ = false;
    bool quitting_ = false;

    QWidget* canvas_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* label6_ = nullptr;
    QLabel* sfondo1_ = nullptr;
    QFrame* shape5_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QFrame* line1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLabel* label3_ = nullptr;
    QFrame* bordo_ = nullptr;
    ZoneView *image1_, *image2_, *image3_, *image4_, *image6_, *image7_, *image8_;
    OutlineView *shape1_, *shape2_, *shape3_;
    BackTextView* backText_ = nullptr;
    Toolbar* toolbar_ = nullptr;
    QMenu* coverSearchMenu_ = nullptr;
    QPointer<LookupDialog> lookupDialog_;
    QList<QAction*> formatEntries_;
    FitModeMenus* fitModeMenus_ = nullptr;
    EditHistory* editHistory_ = nullptr;
    RecoveryKeeper* recovery_ = nullptr;
};

}  // namespace vsm
