// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/PictureFit.h"
#include "model/Composition.h"
#include "settings/UiText.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

class QMenu;
class QPoint;
class QWidget;

namespace vsm {

// The picture-shape menus: File > Picture shape > Picture 1 to 3, and a zone's
// context menu with its shapes, Turn left, Turn right and Remove picture. They show the slots' fit
// modes and forward a choice; the rule is setFitMode's.
class FitModeMenus : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> refresh;            // the composition changed
        std::function<void(int slot)> pointedAt;  // a slot's zone or entry was used
        std::function<bool(int slot)> holdsChosenPicture;
        std::function<void(int slot)> removePicture;
    };

    FitModeMenus(const UiText& texts, Composition& composition, QWidget* owner, Hooks hooks);

    // Adds the Picture shape sub-menu to the File menu.
    void addShapeMenus(QMenu* file);
    void openZoneMenu(int slot, const QPoint& at);
    // A slot's fit mode, from a zone's context menu or the File menu: the preview
    // follows at once.
    void choose(int slot, FitMode mode);
    // Turn left and Turn right: a quarter turn of the slot's picture, any mode.
    void turn(int slot, int quarterTurns);
    // The check marks follow the slots' modes.
    void showModes();
    void applyLanguage();

private:
    void addModeEntries(QMenu* menu, int slot);
    void addRemovePictureEntry(QMenu* menu, int slot);
    void addTurnEntries(QMenu* menu, int slot);

    const UiText& texts_;
    Composition& composition_;
    QWidget* owner_;
    Hooks hooks_;
    QMenu* shapes_ = nullptr;
    std::array<QMenu*, 3> slotMenus_{};  // pictures 1 to 3
    QPointer<QMenu> zoneMenu_;           // made when it opens
};

}  // namespace vsm
