// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FitModeMenus.h"

#include "model/FramingEdit.h"

#include <QActionGroup>
#include <QMenu>

namespace vsm {

// Builds two kinds of picture-shape menus over the composition's slots: lasting File menus for
// slots 1 to 3, kept in slotMenus_, and a zone context menu rebuilt at each opening. Every mode
// entry calls choose, which asks setFitMode to change the slot and refreshes only when it reports
// a change; turns go through turnPicture and removals through the Hooks. After a choice, showModes
// re-checks the File entries from the composition, and applyLanguage renames them; both match the
// entries to kFitModes by position.
FitModeMenus::FitModeMenus(const UiText& texts, Composition& composition, QWidget* owner,
                           Hooks hooks)
    : QObject(owner),
      texts_(texts),
      composition_(composition), owner_(owner), hooks_(std::move(hooks)) {}

void FitModeMenus::addShapeMenus(QMenu* file) {
    shapes_ = file->addMenu(QString());
    shapes_->setObjectName(QStringLiteral("mnuFitShapes"));
    for (int slot = 1; slot <= 3; ++slot) {
        QMenu* menu = shapes_->addMenu(QString());
        menu->setObjectName(QStringLiteral("mnuFitSlot%1").arg(slot));
        addModeEntries(menu, slot);
        slotMenus_[size_t(slot - 1)] = menu;
    }
}

// Three exclusive entries, one per mode, each carrying its mode.
void FitModeMenus::addModeEntries(QMenu* menu, int slot) {
    auto* group = new QActionGroup(menu);
    for (const FitMode mode : kFitModes) {
        QAction* entry = menu->addAction(fitModeCaption(texts_, mode));
        entry->setObjectName(QStringLiteral("mnuFitMode%1").arg(int(mode)));
        entry->setCheckable(true);
        // The check mark starts from the slot's current mode; the group keeps one entry checked at
        // a time.
        entry->setChecked(composition_.pictureSlots[slot].mode == mode);
        entry->setActionGroup(group);
        // slot and mode are captured by value, so each entry keeps its own choice after the loop.
        connect(entry, &QAction::triggered, this, [this, slot, mode] { choose(slot, mode); });
    }
}

void FitModeMenus::openZoneMenu(int slot, const QPoint& at) {
    // The name moves to the new menu at once; the old one goes when Qt is done with it.
    if (zoneMenu_) {
        zoneMenu_->setObjectName(QString());
        zoneMenu_->deleteLater();
    }
    // Parented to the owner window and left open after closing until the next opening replaces it;
    // as a QPointer, zoneMenu_ reads null if the menu is deleted elsewhere.
    zoneMenu_ = new QMenu(owner_);
    zoneMenu_->setObjectName(QStringLiteral("mnuZoneFit"));
    addModeEntries(zoneMenu_, slot);
    addTurnEntries(zoneMenu_, slot);
    addRemovePictureEntry(zoneMenu_, slot);
    zoneMenu_->popup(at);
}

void FitModeMenus::addTurnEntries(QMenu* menu, int slot) {
    menu->addSeparator();
    const struct {
        TextId caption;
        const char* name;
        int quarterTurns;
    } turns[] = {{TextId::TurnLeft, "mnuTurnLeft", -1}, {TextId::TurnRight, "mnuTurnRight", 1}};
    for (const auto& t : turns) {
        QAction* entry = menu->addAction(texts_[t.caption]);
        entry->setObjectName(QString::fromLatin1(t.name));
        const int by = t.quarterTurns;
        connect(entry, &QAction::triggered, this, [this, slot, by] { turn(slot, by); });
    }
}

void FitModeMenus::turn(int slot, int quarterTurns) {
    turnPicture(composition_, slot, quarterTurns);
    hooks_.refresh();
    hooks_.pointedAt(slot);
}

void FitModeMenus::addRemovePictureEntry(QMenu* menu, int slot) {
    menu->addSeparator();
    QAction* remove = menu->addAction(texts_[TextId::RemovePicture]);
    remove->setObjectName(QStringLiteral("mnuRemovePicture"));
    // Whether the slot holds a chosen picture is asked when the menu opens, and the entry is
    // greyed when it does not.
    remove->setEnabled(hooks_.holdsChosenPicture(slot));
    connect(remove, &QAction::triggered, this, [this, slot] { hooks_.removePicture(slot); });
}

void FitModeMenus::choose(int slot, FitMode mode) {
    // The preview refreshes only when setFitMode reports a change, but the check marks and the
    // hint are updated either way.
    if (setFitMode(composition_, slot, mode)) hooks_.refresh();
    showModes();
    hooks_.pointedAt(slot);
}

void FitModeMenus::showModes() {
    for (int slot = 1; slot <= 3; ++slot) {
        // Entries are matched to kFitModes by index, which holds because addModeEntries is all
        // that fills these menus and adds them in that order.
        const QList<QAction*> entries = slotMenus_[size_t(slot - 1)]->actions();
        for (int i = 0; i < entries.size(); ++i)
            entries[i]->setChecked(composition_.pictureSlots[slot].mode == kFitModes[i]);
    }
}

void FitModeMenus::applyLanguage() {
    shapes_->setTitle(fitMenusCaption(texts_));
    for (int slot = 1; slot <= 3; ++slot) {
        QMenu* menu = slotMenus_[size_t(slot - 1)];
        menu->setTitle(fitMenuCaption(texts_, slot));
        const QList<QAction*> entries = menu->actions();
        for (int i = 0; i < entries.size(); ++i)
            entries[i]->setText(fitModeCaption(texts_, kFitModes[i]));
    }
}

}  // namespace vsm
