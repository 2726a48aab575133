// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lookup/ReleaseLookup.h"

#include <QDialog>
#include <QSet>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vsm {

class UiText;

// Tools > Find cover art and track list: a search of MusicBrainz and the Cover Art
// Archive. It is not modal: the window stays in use while it searches and fetches.
// A chosen release goes to `take` with the titles switch; closing the dialog
// cancels what is still running.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    using Take = std::function<void(const ReleaseFill& fill, bool setTitles)>;
    // zones gives the zones of the model shown when a release is chosen.
    LookupDialog(const UiText& texts, std::function<FillZones()> zones, QString coversFolder,
                 Take take, QWidget* parent = nullptr);

    ReleaseLookup& lookup() { return lookup_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void build();
    void startSearch();
    void showResults(const std::vector<ReleaseSummary>& releases);
    void showArt(const QString& id, bool front, bool back, const QImage& thumbnail);
    void askArtOfVisibleRows();
    void useChosenRelease();
    void showFailure(const LookupFailure& failure);
    void cancel();
    void setWorking(const QString& what);
    void setIdle(const QString& status);

    const UiText& texts_;
    std::function<FillZones()> zones_;
    QString coversFolder_;
    Take take_;
    ReleaseLookup lookup_;
    std::vector<ReleaseSummary> releases_;
    QSet<QString> artAsked_;

    QLineEdit* query_ = nullptr;
    QPushButton* search_ = nullptr;
    QListWidget* results_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QCheckBox* setTitles_ = nullptr;
    QPushButton* use_ = nullptr;
};

}  // namespace vsm
