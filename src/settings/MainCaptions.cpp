// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/MainCaptions.h"

namespace vsm {

// Each pair is a control's name, the same in every language, and its caption from the language
// texts. The three add-picture items share one text and differ by the " &1", " &2", " &3" suffix.
// In Qt's convention the '&' makes the digit the item's keyboard mnemonic, so a language text
// needs no digit of its own.
QList<QPair<QString, QString>> mainWindowCaptions(const UiText& t) {
    // The names are fixed strings and are never translated; only the second item of each pair
    // changes with the language. The labels are listed together with the menus, so a single list
    // serves every caption this function covers.
    return {
        {QStringLiteral("mnuFile"), t[TextId::FileMenu]},
        {QStringLiteral("mnuFileApri"), t[TextId::AddPicture] + QStringLiteral(" &1...")},
        {QStringLiteral("mnuImg2"), t[TextId::AddPicture] + QStringLiteral(" &2...")},
        {QStringLiteral("mnuImg3"), t[TextId::AddPicture] + QStringLiteral(" &3...")},
        {QStringLiteral("mnuNew"), t[TextId::NewProject]},
        {QStringLiteral("mnuApriDS"), t[TextId::OpenProject] + QStringLiteral("...")},
        {QStringLiteral("mnuRecent"), t[TextId::RecentProjects]},
        {QStringLiteral("mnuSalva"), t[TextId::Save]},
        {QStringLiteral("mnuSalvaConNome"), t[TextId::SaveAs]},
        {QStringLiteral("mnuFileStampa"), t[TextId::PrintCommand]},
        {QStringLiteral("mnuPrintPreview"), t[TextId::PrintPreview]},
        {QStringLiteral("mnuExportPdf"), t[TextId::ExportPdf]},
        {QStringLiteral("mnuFileEsci"), t[TextId::Exit]},
        {QStringLiteral("mnuEdit"), t[TextId::EditMenu]},
        {QStringLiteral("mnuUndo"), t[TextId::Undo]},
        {QStringLiteral("mnuRedo"), t[TextId::Redo]},
        {QStringLiteral("mnuFormato"), t[TextId::FormatMenu]},
        {QStringLiteral("mnuStrumenti"), t[TextId::ToolsMenu]},
        {QStringLiteral("mnuOpzioni"), t[TextId::OptionsCommand]},
        {QStringLiteral("mnuPrinterCalibration"), t[TextId::PrinterCalibrationCommand]},
        {QStringLiteral("mnuCercaCover"), t[TextId::SearchCoversOnWeb]},
        {QStringLiteral("mnuLingua"), t[TextId::LanguageCommand]},
        {QStringLiteral("mnuTitolo"), t[TextId::AddTitles]},
        {QStringLiteral("mnuBackText"), t[TextId::BackTextCommand]},
        {QStringLiteral("mnuFindCoverArt"), t[TextId::FindCoverArtCommand]},
        {QStringLiteral("mnuDonazioni"), t[TextId::DonationsMenu]},
        {QStringLiteral("mnuDonazioniFaiunadonazione"), t[TextId::MakeDonation]},
        {QStringLiteral("mnuGuida"), t[TextId::HelpMenu]},
        {QStringLiteral("mnuMenu1Guida"), t[TextId::HelpCommand]},
        {QStringLiteral("mnuAggiornamenti"), t[TextId::CheckForUpdates]},
        {QStringLiteral("mnuMenu1Informazioni"), t[TextId::AboutCommand]},
        {QStringLiteral("Label1"), t[TextId::ProgramDescription]},
        {QStringLiteral("Label5"), t[TextId::Cover]},
        {QStringLiteral("Label6"), t[TextId::CutOutlines]},
        {QStringLiteral("mnuAggLingua"), t[TextId::GetMoreLanguages]},
        {QStringLiteral("mnuVersione"), t[TextId::VersionHistory]},
    };
}

// The name's text id is derived from TextId::FirstModelName and k by textAfter, so the model names
// need no separate entry in the caption list above. The caption list and the Format menu both take
// the same text this way.
QString modelName(const UiText& text, int k) {
    return text[textAfter(TextId::FirstModelName, k)];
}

}  // namespace vsm
