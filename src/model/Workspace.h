// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/AppFolder.h"
#include "model/CoverCatalogue.h"
#include "settings/OutputOptions.h"
#include "settings/Settings.h"
#include "settings/UiText.h"

#include <QLocale>
#include <QStringList>
#include <cstdint>

namespace vsm {

// What the program works with whatever the cover: its folder, the settings, the
// catalogue of case models, the interface texts and the output options. The
// printers' corrections are kept in the file the folder names
// (AppFolder::printerCorrectionsFile) and read for each job.
struct Workspace {
    AppFolder folder;
    Settings settings;
    CoverCatalogue catalogue;
    UiText uiText;
    std::int16_t modelCount = 0;
    OutputOptions output;  // bleed, crop marks, disc clipping

    void readSettings() { settings.read(folder.settingsFile()); }
    void loadCatalogue() { catalogue.load(folder.catalogueFile()); }
    // Output.ini beside the settings; a bad value is described in warnings.
    QString outputOptionsFile() const { return folder.outputOptionsFile(); }
    void readOutputOptions(QStringList* warnings) {
        output = OutputOptions::read(outputOptionsFile(), warnings);
    }
    // Takes the chosen options; Output.ini is written only when they changed, so a
    // missing file stays missing. False when it could not be written.
    bool keepOutputOptions(const OutputOptions& chosen);

    // When the settings name no language, the locale chooses one.
    void chooseLanguageIfBlank(const QLocale& locale);

    // Reads the language file, falling back to English.
    bool readLanguageFile();

    // Writes the settings, then the catalogue; each write on its own.
    void saveCatalogue(int modelIndex, int windowState) const;
};

}  // namespace vsm
