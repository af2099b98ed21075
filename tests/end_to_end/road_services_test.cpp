// The road to the services that later parts fill at start-up, in the program as its entry routine installs it:
// the service slots, the office, the settings, the debug window, the print settings and printing every part of a
// return into PDF files.

#include "road.h"

namespace halvorin::testing {
namespace {

// ---- The services that later parts fill at start-up, in the program as its entry routine installs it ----

// The slots that the program leaves empty, each for its reason.
const std::vector<std::string> kMagLeegZijn = {
    // The frame hides "Onderwerpen in help" at start-up: the program ships no help file.
    "HoofdFrameKoppelingen.HelpOnderwerpen", "HelpToner", "TekstverwerkerHelp",
    // Empty means the built-in behaviour; tests put a clock, a file answer or a recorder in.
    "BeheerderVraag", "DebugVolger", "HoofdVensterKlok", "HuidigeFontMaten", "ImportBestandVraag",
    "PakketBestandVraag", "PrinterMaker", "UitschatBlobOpslag", "UitzonderingWeergave",
    "VandaagBron", "VerzendKlok", "ViewerToner", "VulWerkstroomSlot", "WerkmapBestandVraag",
    "ZvmBinder", "TekstverwerkerToner",
    // Empty means the main window's own path, which is what the user reaches (the test below walks each): the
    // lists keep their settings in the user's settings, a contents link and an annual-accounts jump go through
    // the main window's contents tree, and "Subnummers" opens the sub-numbers dialog.
    "DbLijstIniBron", "JaarstukToner", "SubnummersStarter", "TocNavigatie",
};

// Every slot that the registry knows, after the program's own installation: none empty but those on the list,
// and every name on the list is a slot that is empty today.
TEST_F(Weg, EveryServiceSlotIsFilledByTheProgramsInstallation)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    std::vector<std::string> alle;
    std::vector<std::string> leeg;
    VoorElkeGemeldeIngang([&](const std::string& naam, bool gevuld) {
        alle.push_back(naam);
        if (!gevuld)
            leeg.push_back(naam);
    });
    // The registry knows the slots before anything touched them: the grouped ones and the single ones alike.
    for (const char* naam : {"HoofdFrameKoppelingen.Zoeken", "KantoorGegevensLader", "ZoekAangifteDocumentSlot",
                             "WizardLaadBedrijf", "InstellingenBron", "BedrijfSyncDienst",
                             "OpslaggebiedKiezer.ZoekOpslaggebied", "WaarschuwingenDialoog"})
        EXPECT_NE(std::find(alle.begin(), alle.end(), naam), alle.end()) << naam;
    EXPECT_TRUE(IngangGevuld(hoofd.GebruikerGegevensLezer));

    std::vector<std::string> onverwacht;
    for (const std::string& naam : leeg)
        if (std::find(kMagLeegZijn.begin(), kMagLeegZijn.end(), naam) == kMagLeegZijn.end())
            onverwacht.push_back(naam);
    EXPECT_EQ(std::vector<std::string>{}, onverwacht);
    // A listed slot whose code the program does not link is not part of the program; one that it links must
    // still be empty.
    for (const std::string& naam : kMagLeegZijn)
        if (std::find(alle.begin(), alle.end(), naam) != alle.end()) {
            EXPECT_NE(std::find(leeg.begin(), leeg.end(), naam), leeg.end()) << naam << " is filled";
        }
}

// What the installation gives a return beyond the slot check: the printouts read the main window's settings;
// loading the client's data makes the client's office current (another office than the user's here); the
// office-data warning of the warnings dialog opens the office data; Ctrl+Shift+F5 on a page shows the debug
// window.
TEST_F(Weg, TheInstalledServicesReachTheOfficeTheSettingsAndTheDebugWindow)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    ASSERT_TRUE(hoofd.HeeftInibestand());
    EXPECT_EQ(static_cast<THlvIniFile*>(&hoofd.Inibestand()), RapportInstellingen());
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    const THuidigKantoor eigen = HuidigKantoor;

    // The client moves to a second office: its data carry that office's BECON number and name.
    THlvDataModule& module = hoofd.GetDataModule();
    module.ExecSqlRows("INSERT INTO HlvKantoren (Kantoornaam, BECONnr) VALUES ('Kantoor Deventer', '654321')");
    module.ExecSqlRows("UPDATE HlvKlanten SET KantoorID = (SELECT MAX(ID) FROM HlvKantoren) WHERE ID = " +
                       std::to_string(hoofd.KlantID()));
    ASSERT_TRUE(hoofd.LaadKlantGegevens());
    EXPECT_EQ("654321", HuidigKantoor.BECONnr);
    EXPECT_EQ("Kantoor Deventer", HuidigKantoor.Kantoornaam);
    EXPECT_NE(eigen.ID, HuidigKantoor.ID);

    // Without a BECON number the office-data warning's link opens the office data.
    HuidigKantoor.BECONnr.clear();
    bool kantoorGetoond = false;
    EXPECT_TRUE(Voer("axWaarschuwingen",
                     {Bij<TBapiMagDlg>([](TBapiMagDlg& d) {
                          for (int i = 0; i < d.HlvCheckList1->Count(); ++i)
                              if (d.HlvCheckList1->Item(i).Tekst.find("Beconnummer") != std::string::npos) {
                                  d.HlvCheckList1->OnHyperLinkCall(d.HlvCheckList1->Item(i).Waarde, "");
                                  return;
                              }
                          ADD_FAILURE() << "no office-data warning";
                          Klik(d.bClose);
                      }),
                      Bij<TdlgShowKantoor>([&kantoorGetoond](TdlgShowKantoor& d) {
                          kantoorGetoond = true;
                          Klik(d.bbSluiten);
                      })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(kantoorGetoond);
    HuidigKantoor = eigen;

    // Ctrl+Shift+F5 on the page shows the debug window.
    ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
    QApplication::processEvents();
    THlvSubForm* pagina = hoofd.HuidigeSubForm();
    ASSERT_NE(nullptr, pagina);
    pagina->activateWindow();
    QTest::keyClick(pagina, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(WachtAlsHetProgramma([] { return DebugDlg && DebugDlg->isVisible(); }, 5000));
    if (DebugDlg)
        DebugDlg->close();
}

// "Afdrukinstellingen..." of the main window and "&afdrukinstellingen" of the print dialog both open the layout
// dialog of the printouts.
TEST_F(Weg, BothPrintSettingsEntriesOpenTheLayoutDialog)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    int opmaak = 0;
    const auto sluit = [&opmaak](TOpmaakDlg& d) {
        ++opmaak;
        EXPECT_EQ(QStringLiteral("Afdrukinstellingen"), d.windowTitle());
        Klik(d.btSluiten);
    };
    EXPECT_TRUE(Voer("axAfdrukinstellingen", {Bij<TOpmaakDlg>(sluit)})) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, opmaak);
    EXPECT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([](TkxDruk& d) { Klik(d.btAfdrukinstellingen); }),
                                     Bij<TOpmaakDlg>(sluit),
                                     Bij<TkxDruk>([](TkxDruk& d) { Klik(d.btSluiten); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(2, opmaak);
    // Escape closes the layout dialog alone: the print dialog it came from stays open. The layout dialog stands
    // over the print dialog, not in the main window's chain of dialogs, whose end (seen under a window manager,
    // which activates the main window in between) closed the print dialog with it.
    bool drukNaEscape = false;
    EXPECT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([](TkxDruk& d) { Klik(d.btAfdrukinstellingen); }),
                                     Bij<TOpmaakDlg>([&opmaak](TOpmaakDlg& d) {
                                         ++opmaak;
                                         EXPECT_TRUE(dynamic_cast<TkxDruk*>(d.parentWidget()));
                                         QWidget* focus = QApplication::focusWidget();
                                         QTest::keyClick(focus && d.isAncestorOf(focus) ? focus : &d, Qt::Key_Escape);
                                     }),
                                     Bij<TkxDruk>([&drukNaEscape](TkxDruk& d) {
                                         drukNaEscape = d.isVisible();
                                         Klik(d.btSluiten);
                                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(3, opmaak);
    EXPECT_TRUE(drukNaEscape);
}

// Renders the first page of a PDF file as a PNG beside the test program (to be looked at).
void PdfPagina(const fs::path& pdf, const char* naam)
{
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                          QString::fromStdString(pdf.string()),
                                          QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam))});
    EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << pdf;
}

// A newcomer prints every part of a filled return into PDF files through the print dialog: the cover letters
// come from the letter models that the first start put into the letters folder, and the run says where the
// files are.
TEST_F(Weg, EveryPartOfAFilledReturnPrintsIntoPdfFilesWithTheShippedLetters)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    for (const char* model : {"xqBrief1.rtf", "xqBrief2.rtf", "xqBrief3.rtf"})
        EXPECT_TRUE(fs::is_regular_file(TekstNaarPad(hoofd.DirBrieven) / model)) << model;
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    ::halvorin::Aangifte().Strings[WaardePlek("_Ond_Tussen").Index] = "van der";
    ::halvorin::Aangifte().Strings[WaardePlek("_Ond_AchterNaam").Index] = "Berg";

    const TGeenMapOpener geenOpener;

    std::vector<int> aangevinkt;
    gebruiker_.meldingen.clear();
    auto gestart = std::make_shared<bool>(false);
    // The print dialog's printer set-up is there after the program's installation.
    EXPECT_TRUE(AfdrukDialoogDiensten().PrinterInstellingen);
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([&aangevinkt, gestart](TkxDruk& d) {
                                         Klik(d.btAlles);
                                         for (int nr = 0; nr < kAantalOnderdelen; ++nr)
                                             if (QCheckBox* cb = d.Vakje(nr); cb && cb->isChecked())
                                                 aangevinkt.push_back(nr);
                                         Schermafdruk(&d, "print_dialog.png");
                                         Klik(d.btPdf);
                                         *gestart = true;
                                     }),
                                     PdfKlaar(gestart)}))
        << ::testing::PrintToString(gebruiker_.meldingen);

    // Every ticked part, the three letters among them, is a PDF file in the client's folder.
    for (int nr : {0, 1, 17, 18, 19, 36})
        EXPECT_NE(std::find(aangevinkt.begin(), aangevinkt.end(), nr), aangevinkt.end()) << nr;
    const fs::path map = TekstNaarPad(hoofd.DirTeksten) / "Pdf bestanden" / "Bakkerij De Rijzende Zon B.V._812345678";
    ASSERT_TRUE(fs::is_directory(map)) << ::testing::PrintToString(gebruiker_.meldingen);
    std::set<std::string> bestanden;
    for (const auto& e : fs::directory_iterator(map)) {
        bestanden.insert(e.path().filename().string());
        EXPECT_GT(fs::file_size(e.path()), 0u) << e.path();
    }
    for (const char* bestand : {"Aangifte.pdf", "Opgaaf.pdf", "PrtBrief1.pdf", "PrtBrief2.pdf", "PrtBrief3.pdf",
                                "Verzendverslag.pdf"})
        EXPECT_EQ(bestanden.count(bestand), 1u) << bestand << " " << ::testing::PrintToString(bestanden);
    EXPECT_GE(bestanden.size(), aangevinkt.size() - 1) << ::testing::PrintToString(bestanden);
    EXPECT_TRUE(gebruiker_.Gemeld("De pdf bestanden staan in de map:\r\n" + Utf8ToCp1252(map.string())))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(gebruiker_.Gemeld("niet gevonden")) << ::testing::PrintToString(gebruiker_.meldingen);
    // The letter is filled from the return: the company and the signatory's name.
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {QString::fromStdString((map / "PrtBrief1.pdf").string()), QStringLiteral("-")});
    ASSERT_TRUE(tekst.waitForFinished(60000));
    const QString brief = QString::fromUtf8(tekst.readAllStandardOutput());
    EXPECT_TRUE(brief.contains(QStringLiteral("Bakkerij De Rijzende Zon B.V."))) << brief.toStdString();
    EXPECT_TRUE(brief.contains(QStringLiteral("Geachte heer, mevrouw Van der Berg,"))) << brief.toStdString();
    EXPECT_FALSE(brief.contains(QLatin1Char('#'))) << brief.toStdString();
    PdfPagina(map / "PrtBrief1.pdf", "print_letter1");
    PdfPagina(map / "PrtBrief3.pdf", "print_letter3");
    PdfPagina(map / "Aangifte.pdf", "print_return");

    // A model that is gone skips only its own letter, with a message; the rest still prints.
    fs::remove(TekstNaarPad(hoofd.DirBrieven) / "xqBrief2.rtf");
    gebruiker_.meldingen.clear();
    *gestart = false;
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([gestart](TkxDruk& d) {
                                         Klik(d.btAlles);
                                         EXPECT_FALSE(d.Vakje(18)->isEnabled());
                                         Klik(d.btPdf);
                                         *gestart = true;
                                     }),
                                     PdfKlaar(gestart)}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    const fs::path tweede = map.string() + "_01";
    ASSERT_TRUE(fs::is_directory(tweede));
    EXPECT_TRUE(fs::exists(tweede / "PrtBrief1.pdf"));
    EXPECT_FALSE(fs::exists(tweede / "PrtBrief2.pdf"));
    EXPECT_TRUE(fs::exists(tweede / "Aangifte.pdf"));
    EXPECT_TRUE(fs::exists(tweede / "Verzendverslag.pdf"));
}

TEST_F(Weg, ThePrinterSetUpLeavesThePrintDialogAsTheUserLeftIt)
{
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    bool gekozen = false;
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([&gekozen](TkxDruk& d) {
                                         // The user ticks a part, then opens the printer set-up.
                                         auto vrij = [&d](int nr) {
                                             QCheckBox* cb = d.Vakje(nr);
                                             return cb && cb->isEnabled() && !cb->isChecked();
                                         };
                                         int nr = 0;
                                         while (nr < kAantalOnderdelen && !vrij(nr))
                                             ++nr;
                                         ASSERT_LT(nr, kAantalOnderdelen);
                                         Klik(d.Vakje(nr));
                                         ASSERT_TRUE(d.Vakje(nr)->isChecked());
                                         Klik(d.btPrinterInstellingen);
                                         EXPECT_TRUE(gekozen);
                                         // Back from the set-up: the print dialog is there as it was.
                                         EXPECT_TRUE(d.isVisible());
                                         EXPECT_TRUE(d.Vakje(nr)->isChecked());
                                         EXPECT_EQ(QApplication::activeModalWidget(), &d);
                                         if (d.isVisible())
                                             Klik(d.btSluiten);
                                     }),
                                     Bij<QDialog>([&gekozen](QDialog& p) {
                                         EXPECT_TRUE(p.inherits("QPrintDialog"));
                                         gekozen = true;
                                         QTest::keyClick(&p, Qt::Key_Escape);
                                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
}

} // namespace
} // namespace halvorin::testing
