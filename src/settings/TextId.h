// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vsm {

// The interface texts by name. Each value is the line of the language files
// (Files/Lang/*.lng) that holds the text, so the values never change; a new text
// takes the next free line. The lines left empty in every language have no name.
enum class TextId : int {
    // The tool bar's buttons, in their order, and the menu entries that share them.
    AddPicture = 0,
    PrintCommand = 1,
    SupportWithDonation = 2,
    AddTitles = 3,
    AboutCommand = 4,
    HelpCommand = 5,
    Save = 6,
    SheetPreviewHint = 7,
    SearchCoversOnWeb = 8,
    OptionsCommand = 9,

    ProgramDescription = 14,
    Titles = 15,
    CutOutlines = 16,
    CheckForUpdates = 17,
    Warning = 18,
    ChoosePicture = 19,
    JpegPictures = 20,
    AllFiles = 21,
    PrintedWith = 22,
    ProgramMotto = 23,
    AboutTitle = 27,
    OutlinesHint = 29,
    ChooseModel = 30,
    MakeDonation = 31,
    FormatMenu = 32,
    PrinterLabel = 33,
    OrientationLabel = 34,
    PrintQualityLabel = 35,
    CopiesLabel = 36,
    Cancel = 37,
    Print = 38,
    OnCoverAndSpine = 39,
    FileMenu = 40,
    Exit = 41,
    DonationsMenu = 42,
    HelpMenu = 43,
    LanguageCommand = 44,
    ChooseLanguage = 45,
    LanguageFiles = 46,
    PrintPosition = 47,
    PictureSize = 48,
    Picture = 49,
    Options = 50,
    Ok = 51,
    SaveAs = 52,

    // The cover models' names, one a model in the catalogue's order (53 to 74).
    FirstModelName = 53,

    Width = 86,
    Height = 87,
    Diameter = 88,
    Font = 89,
    Size = 90,
    Colour = 91,
    CoverTitle = 92,
    SpineTitle = 93,
    GetMoreLanguages = 94,

    // The print qualities, from the best to the draft (quality codes -4 to -1).
    QualityHigh = 95,
    QualityMedium = 96,
    QualityLow = 97,
    QualityDraft = 98,

    ToolsMenu = 99,
    VersionHistory = 100,
    OpenProject = 101,
    NewProjectName = 102,
    FileAlreadyExists = 103,
    ReplaceFileQuestion = 104,
    ProjectFileError = 105,
    OpenProjectHint = 106,
    AlreadyRunning = 107,
    EnableSounds = 108,
    PictureDamaged = 109,
    DamagedPictureTitle = 110,
    CalibrationPageHeading = 111,
    CalibrationPageMeasuring = 112,
    CalibrationPageEntering = 113,
    PrinterCalibrationCommand = 114,
    PrintableArea = 115,
    ZonesOutsidePrintableArea = 116,
    ZoneOutside = 117,  // no longer shown: the four edges below replaced it
    PrintAnyway = 118,
    PrinterCalibration = 119,
    CrossFromEdges = 120,
    RulerLength = 121,
    PrintCalibrationPage = 122,
    Reset = 123,
    FiguresRefused = 124,
    NoA4Paper = 125,
    ExportPdf = 126,
    PrintPreview = 127,
    FitPage = 128,
    PdfDocument = 129,
    PdfNotSaved = 130,
    Close = 131,
    SoftPicture = 132,

    // The picture shapes, in the order of FitMode.
    FitModeStretch = 133,
    FitModeFill = 134,
    FitModeFit = 135,

    PictureShape = 136,
    PictureResolution = 137,
    OutputForCutting = 140,
    Bleed = 141,
    CropMarks = 142,
    ClipDiscFaces = 143,
    HoleDiameter = 144,
    OutputOptionsNotSaved = 145,
    ChoosePrinterFirst = 146,
    BeyondLeftEdge = 147,
    BeyondRightEdge = 148,
    BeyondTopEdge = 149,
    BeyondBottomEdge = 150,
    PaperThatHolds = 151,
    SaveChangesQuestion = 152,
    UnsavedChanges = 153,
    DontSave = 154,
    NewProject = 155,
    RemovePicture = 156,
    AllPictures = 157,
    CannotOpenFile = 158,
    NotAPicture = 159,
    Cover = 160,
    NoPrinterChosen = 161,
    NotANumber = 162,
    OffsetBeyondLimit = 163,
    ScaleOutsideRange = 164,
    RulerNotPositive = 165,
    CannotBeWritten = 166,

    // A track import: the heading of each disc, and why a file or line was left out.
    DiscHeading = 167,
    ImportFileMissing = 168,
    ImportFileUnreadable = 169,
    ImportNotMusic = 170,
    ImportFileDamaged = 171,
    ImportSheetTooLarge = 172,
    ImportLineNotUnderstood = 173,
    ImportMoreLines = 174,
    ImportNoTracks = 175,
    ImportTooManyTracks = 176,
    ImportNoAudioLength = 177,

    // Titles drawn smaller to fit their panels.
    CoverTitleMadeSmaller = 178,
    SpineTitleMadeSmaller = 179,
    CoverTitleDoesNotFit = 180,
    SpineTitleDoesNotFit = 181,

    // The back text.
    TotalTime = 182,
    BackTextPrintsAt = 183,
    BackTextLinesDoNotFit = 184,

    // Tools > Back text.
    BackTextCommand = 185,
    BackTextTitle = 186,
    ImportTracks = 187,
    ImportTrackFolder = 188,
    TitlesFromAlbum = 189,
    Alignment = 190,
    AlignLeft = 191,
    AlignCentre = 192,
    AlignRight = 193,
    Columns = 194,
    ColumnsAutomatic = 195,
    ShrinkToFit = 196,
    MusicFilesAndCueSheets = 197,
    SomeFilesNotRead = 198,
};

// The text `offset` lines after `first`, for the texts kept as a run: the tool bar's
// buttons, the model names, the print qualities and the picture shapes.
constexpr TextId textAfter(TextId first, int offset) {
    return static_cast<TextId>(static_cast<int>(first) + offset);
}

}  // namespace vsm
