// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/BackTextEdit.h"
#include "platform/Platform.h"
#include "settings/TextId.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QPlainTextEdit;
class QPushButton;

namespace vsm {

struct Workspace;

// Tools > Back text: the words on the back of the cover, their style, and an
// import of a track list from music files or CUE sheets. It edits the composition
// as the user types (the window's preview follows through the refresh); Cancel
// puts back what it started with.
class BackTextDialog : public QDialog {
    Q_OBJECT
public:
    BackTextDialog(const Platform& platform, const Workspace& workspace, Composition& composition,
                   std::function<void()> refresh, QWidget* parent = nullptr);

    void reject() override;

private:
    void build();
    void load(const BackText& b);
    QPushButton* button(TextId caption, const char* name, void (BackTextDialog::*slot)());
    BackText edited() const;
    void changed();
    void chooseColour();
    void showSwatch();
    void importFiles();
    void importFolder();
    void importFrom(const QStringList& paths);
    FileDialogRequest importRequest(TextId title);

    Platform platform_;
    const Workspace& workspace_;
    BackTextEdit edit_;
    QString fontName_;  // the chosen family, kept as written even when not installed
    StoredColour colour_ = 0;

    QPlainTextEdit* editor_ = nullptr;
    QFontComboBox* font_ = nullptr;
    QDoubleSpinBox* size_ = nullptr;
    QCheckBox *bold_ = nullptr, *italic_ = nullptr, *shrink_ = nullptr, *totalTime_ = nullptr,
              *titlesFromAlbum_ = nullptr;
    QComboBox *alignment_ = nullptr, *columns_ = nullptr;
    QPushButton* colourButton_ = nullptr;
};

}  // namespace vsm
