// The road of a return from the first start to the placed sending, as a newcomer walks it in the real program
// (in-process, offscreen, a fresh home): the storage area of the filing module set from its menu, a client and a
// return through the new-return wizard and the company dialog, values on the pages, the warnings, and
// "Verzenden > Verzendbestand maken" up to the placed sending; then the filing module's answer read back at the
// next start, on the embedded database and on an office server.

#include "road.h"

namespace halvorin::testing {
namespace {

TEST_F(Weg, FileEditionFromFirstStartToThePlacedSending)
{
    // The filing module is installed beside the program: its storage area of the file edition.
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "Solo", "12.7.3"}));

    // First start: the embedded database is proposed and taken; the storage area is not known yet.
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    ASSERT_TRUE(gebruiker_.Gemeld("Er is geen centraal instellingenbestand aangetroffen."));
    ASSERT_TRUE(fs::exists(GetGebruikersMap() + "Data/Halvorin.db"));

    BestandsOpslaggebied();

    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    // The typed figures reach the calculation: the section totals, the profit and the return's profit balance.
    const TSaldoData* omzet = hoofd.HlvWinstData1().GiveSaldo(-1, 1041);
    ASSERT_NE(omzet, nullptr);
    EXPECT_EQ(80000, omzet->Fiscaal);
    EXPECT_EQ(50000, hoofd.HlvWinstData1().GiveSaldo(-1, 1065)->Fiscaal);
    EXPECT_EQ(68000, hoofd.HlvWinstData1().GiveSaldo(-1, 1063)->Fiscaal);
    EXPECT_EQ(50000, ::halvorin::Aangifte().GwwArray[24]);
    // And the checks: a bank balance typed too low leaves the balance open, the right one closes it.
    EXPECT_FALSE(Bevat(Waarschuwingen(), "Verschil in einde jaar fiscale balans"));
    TypPost(hoofd, {34, "Rabobank", "50000", "18000"});
    EXPECT_TRUE(Bevat(Waarschuwingen(), "Verschil in einde jaar fiscale balans activa (50.000) en passiva (68.000)"));
    TypPost(hoofd, {34, "Rabobank", "68000", "18000"});
    EXPECT_FALSE(Bevat(Waarschuwingen(), "Verschil in einde jaar fiscale balans"));
    Verzenden();
    if (HasFatalFailure())
        return;

    // The newcomer's letters folder holds the program's letter models: the report takes the letter without a
    // word.
    EXPECT_EQ(0u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);

    // The send file: well-formed, and the instance the XBRL builder makes of the same return.
    const std::string id = "812345678V-21-01";
    const fs::path verzendbestand = Zvm() / "Verzenden/EDIfact" / (id + ".xbrl");
    ASSERT_TRUE(fs::exists(verzendbestand));
    const std::string inhoud = Alles(verzendbestand);
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_string(inhoud.c_str())) << inhoud.substr(0, 200);
    EXPECT_STREQ("xbrli:xbrl", xml.document_element().name());
    EXPECT_NE(std::string::npos, inhoud.find(">Jansen<")) << "the signatory typed in the send settings";
    // The program's version as the window title shows it, also in the log's heads.
    const std::string versie = hoofd.Inibestand().pc_Versienummer;
    ASSERT_FALSE(versie.empty());
    EXPECT_TRUE(hoofd.windowTitle().contains(QString::fromStdString(versie))) << hoofd.windowTitle().toStdString();
    EXPECT_EQ(versie, xml.document_element().child("bd-i:SoftwarePackageVersion").text().get());
    EXPECT_TRUE(MaakLogKop().ends_with(" " + versie)) << MaakLogKop();
    // The figures typed on the pages of the annual accounts.
    for (const auto& [element, waarde] : {std::pair{"bd-i:TurnoverNetFiscal", "80000"},
                                          std::pair{"bd-i:WagesSalariesFiscal", "30000"},
                                          std::pair{"bd-i:PaidCalledUpCapitalFiscal", "18000"},
                                          std::pair{"bd-i:LiquidAssetsTotalFiscal", "68000"}}) {
        const pugi::xml_node feit = xml.document_element().child(element);
        EXPECT_STREQ(waarde, feit.text().get()) << element;
    }
    {
        TXbrl_Vpb vpb(hoofd.HlvWinstData1());
        std::vector<TXbrlMessage> meldingen;
        ASSERT_TRUE(vpb.Build(XbrlBerichtInfo(hoofd.BerichtInfo(verzendbestand.string(), 1)), &meldingen));
        EXPECT_EQ(vpb.InstanceText + "\r\n", inhoud);
    }
    // The sending report and the waiting record.
    bool verslag = false;
    for (const auto& e : fs::directory_iterator(Zvm() / "Verzendverslagen"))
        verslag = verslag || (e.path().stem() == id && fs::file_size(e.path()) > 0);
    EXPECT_TRUE(verslag);
    const std::string waiting = Alles(Zvm() / "Status/Waiting.bpi");
    ASSERT_EQ(kStatusRecGrootte, waiting.size());
    const TStatusRec rec = LeesStatusRec(reinterpret_cast<const unsigned char*>(waiting.data()));
    EXPECT_EQ(id, rec.BerichtID);
    EXPECT_EQ("812345678", rec.FiNummer);
    EXPECT_EQ("Bakkerij De Rijzende Zon B.V.", rec.Naam);
    EXPECT_EQ(1, rec.Runnummer);
    EXPECT_EQ(206, rec.ProgramID);
    EXPECT_EQ(2021, rec.Jaar);
    EXPECT_EQ(40, rec.Periode);
    EXPECT_EQ("d", rec.VerzendMedium);

    // In the office database: the computed assessment, the client's year, the workflow and the run number.
    const std::int32_t klant = hoofd.KlantID();
    ASSERT_NE(0, klant);
    const std::string k = std::to_string(klant);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvAanslagen WHERE KlantID = " + k +
                     " AND AanslagCode = 'CALC' AND BelastingSoort = 200"));
    EXPECT_EQ("d", Tekst("SELECT AangifteMedium FROM HlvUitSchatVelden WHERE Jaar = 2021 AND KlantID = " + k));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AangifteVerzonden IS NULL AND KlantID = " + k));
    const std::int32_t aangifte = GetAangifteID(klant, 2021, 40, 4, 0);
    // One 6000 line from the placing of the sending record, one from the flow's own workflow step.
    EXPECT_EQ(2, Int("SELECT COUNT(*) FROM HlvStatusRegel WHERE StatusCode = 6000 AND AangifteID = " +
                     std::to_string(aangifte)));
    EXPECT_EQ(1, hoofd.AangifteStroom().VerzendVolgnummer());

    // The filing module sends it: the record moves to the processing list as accepted.
    ASSERT_EQ(0, Fake({"verplaats", QString::fromStdString((Zvm() / "Status/Waiting.bpi").string()),
                       QString::fromStdString(HuidigeOpslaggebieden().ProcessingLijstNaam()),
                       QString::fromStdString(id), "index", "8"}));

    // The office's filing module keeps its instance in the database (the sendings of the office belong to it).
    ASSERT_EQ(0, Fake({"zvm-instantie", QString::fromStdString("sqlite:" + GetGebruikersMap() + "Data/Halvorin.db"),
                       QString::fromStdString(Zvm().string()), "Standaardopslagtabel"}));

    // The next start reads it back: a sending row, the return's status 6200 and the client's sent dates.
    Gewijzigd = false;
    hoofd_->close();
    hoofd_.reset();
    gebruiker_.meldingen.clear();
    Start();
    EXPECT_EQ(170, Int("SELECT VerzendStatus FROM HlvVerzendInfo WHERE BerichtGUID = '" + id + "'"))
        << ::testing::PrintToString(gebruiker_.meldingen) << ::testing::PrintToString(gebruiker_.resultaten);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvStatusRegel WHERE StatusCode = 6200 AND AangifteID = " +
                     std::to_string(aangifte)));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE AangifteVerzonden IS NOT NULL AND KlantID = " +
                     k));
}

// A new user who presses Enter on every question: no help file, no filing module of his own. He is asked
// only for the central settings file and his own data, and the in-process filing module's storage area is
// made beside the embedded database, so that a return made through the wizard is placed as a send file
// there and listed by "Start Zendmodule" without any set-up.
TEST_F(Weg, AQuietFirstStartSendsThroughTheDefaultStorageArea)
{
    fs::remove_all(home_.Program() / "Kelvra2022.chm");
    // The splash is up while the program starts, as the entry routine has it: the new database's upgrade goes
    // on it step by step.
    std::unique_ptr<TfrmAbout> splash(MaakSplash());
    TXqHoofdForm& hoofd = Start(true);
    EXPECT_TRUE(splash->lbVoortgang->isVisible());
    EXPECT_EQ("Database bijwerken: stap 63 van 63", splash->lbVoortgang->text().toStdString());
    splash.reset();
    EXPECT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(gebruiker_.Gemeld("Er is geen centraal instellingenbestand aangetroffen."));
    const fs::path zvm = TekstNaarPad(StandaardOpslaggebied());
    EXPECT_EQ(fs::path(GetGebruikersMap()) / "Zendmodule/", zvm);
    for (const char* sub : {"", "Status", "Verzenden/EDIfact", "Verzendverslagen", "EKA"})
        EXPECT_TRUE(fs::is_directory(zvm / sub)) << sub;
    EXPECT_EQ(fs::perms::owner_all, fs::status(zvm).permissions() & fs::perms::all);
    EXPECT_TRUE(fs::exists(GetGebruikersMap() + "Data/Halvorin.db"));

    // Qt's own dialogs and buttons speak Dutch.
    {
        QDialogButtonBox knoppen(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
        EXPECT_EQ("Annuleren", knoppen.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')).toStdString());
        EXPECT_EQ("Openen", knoppen.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')).toStdString());
    }

    // F1 says that there is no help.
    gebruiker_.meldingen.clear();
    Actie("axHelp")->trigger();
    EXPECT_EQ(std::vector<std::string>{"Geen help beschikbaar"}, gebruiker_.meldingen);

    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    Verzenden();
    if (HasFatalFailure())
        return;
    const std::string id = "812345678V-21-01";
    EXPECT_TRUE(fs::exists(zvm / "Verzenden/EDIfact" / (id + ".xbrl"))) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::string waiting = Alles(zvm / "Status/Waiting.bpi");
    ASSERT_EQ(kStatusRecGrootte, waiting.size());
    EXPECT_EQ(id, LeesStatusRec(reinterpret_cast<const unsigned char*>(waiting.data())).BerichtID);

    // "Verzenden > Start Zendmodule": the sending among the returns ready to be sent.
    gebruiker_.resultaten.clear();
    Actie("axStartZVM")->trigger();
    QApplication::processEvents();
    bool getoond = false;
    for (const auto& [kop, regels] : gebruiker_.resultaten)
        if (kop == "Voor verzending gereedstaande aangiften")
            for (const std::string& r : regels)
                getoond = getoond || r.find("812345678") != std::string::npos;
    EXPECT_TRUE(getoond) << ::testing::PrintToString(gebruiker_.resultaten);

    // The next start asks nothing.
    Gewijzigd = false;
    hoofd_->close();
    hoofd_.reset();
    gebruiker_.meldingen.clear();
    Start();
    EXPECT_EQ(std::vector<std::string>{}, gebruiker_.meldingen);
}

// The flow's turns in the file edition: a cancel anywhere places nothing and keeps the run number, the office
// rule for the client's approval, a placing that fails, and a failure while the client's year is marked.
TEST_F(Weg, TheSendFlowPlacesNothingUntilDoorgaanAndReportsWhatFails)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "Solo", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    BestandsOpslaggebied();
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    const fs::path verzenden = Zvm() / "Verzenden/EDIfact";
    const auto Bestanden = [&] {
        int n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(verzenden))
            ++n;
        return n;
    };
    const std::string k = std::to_string(hoofd.KlantID());

    // Cancel in the send settings, then in the pre-send dialog: nothing placed, no run number, no assessment;
    // the settings the user went on with are kept locally.
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbCancel); })}));
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
        Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Klik(d.bClose); }),
    }));
    EXPECT_EQ(0, Bestanden());
    EXPECT_EQ(0, hoofd.AangifteStroom().VerzendVolgnummer());
    EXPECT_EQ(0, Int("SELECT COUNT(*) FROM HlvAanslagen"));
    THalvorinINI& ini = hoofd.Inibestand();
    EXPECT_EQ("n", ini.ReadString("Kelvra2022", "TaalVerslag", "?"));
    EXPECT_EQ("a", ini.ReadString("Kelvra2022", "HoeAkkoord", "?"));
    EXPECT_FALSE(ini.ReadBool("Kelvra2022", "MetAkkoord", true));
    EXPECT_FALSE(ini.ReadBool("Kelvra2022", "ViaWebservice", true));

    // The office always waits for the client's approval, here by e-mail: status 10, approval kind 120, 5000.
    SchrijfIniString(kSectieVerzendInstellingen, "WachtOpAkkoord", "a");
    ::halvorin::Aangifte().JaNee[JaNeeIndex("jn_wachtOpAkkoordKlant")] = "n";
    ::halvorin::Aangifte().JaNee[JaNeeIndex("Antw_HoeAkkoordKlant")] = "e";
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
        Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Doorgaan(d); }),
    }));
    const std::string waiting = Alles(Zvm() / "Status/Waiting.bpi");
    ASSERT_EQ(kStatusRecGrootte, waiting.size());
    const TStatusRec rec = LeesStatusRec(reinterpret_cast<const unsigned char*>(waiting.data()));
    EXPECT_EQ(120, rec.KlantAkkoordVia);
    EXPECT_EQ(1, hoofd.AangifteStroom().VerzendVolgnummer());
    EXPECT_TRUE(ini.ReadBool("Kelvra2022", "MetAkkoord", false));
    const std::string aangifte = std::to_string(GetAangifteID(hoofd.KlantID(), 2021, 40, 4, 0));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvStatusRegel WHERE StatusCode = 5000 AND AangifteID = " + aangifte));
    SchrijfIniString(kSectieVerzendInstellingen, "WachtOpAkkoord", "v");

    // The send folder cannot take the file: the message, and the run number the return had.
    fs::rename(verzenden, Zvm() / "weg");
    std::ofstream(verzenden) << "geen map";
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
        Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Doorgaan(d); }),
    }));
    EXPECT_TRUE(gebruiker_.Gemeld("Kon verzendbestand 812345678V-21-02 niet opslaan in: "))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, hoofd.AangifteStroom().VerzendVolgnummer());
    fs::remove(verzenden);
    fs::rename(Zvm() / "weg", verzenden);

    // The assessments cannot be stored: the sending stays, the marking reports why.
    hoofd.GetDataModule().Verbinding()->Execute("DROP TABLE HlvAanslagen", {});
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
        Bij<TBapiMagDlg>([](TBapiMagDlg& d) { Doorgaan(d); }),
    }));
    EXPECT_TRUE(gebruiker_.Gemeld("Fout bij aanmaken aanslagrecords:\r\n")) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(fs::exists(verzenden / "812345678V-21-02.xbrl"));
    EXPECT_EQ(2, hoofd.AangifteStroom().VerzendVolgnummer());
}

// Answers the login dialog of a PostgreSQL office with the test server's account.
// The database edition of the filing module, on the embedded database and on a PostgreSQL office server.
class WegDb : public Weg, public ::testing::WithParamInterface<bool>, protected TKantoorMetGroep {
protected:
    // The filing module's database edition set up through "Opslaggebieden Zendmodule": its instance in the office
    // database for the storage area and document group, chosen in the dialog, started with the program.
    void ActiveerZendmodule(int& instantie)
    {
        const std::string blobtabel = GetParam() ? "HlvB_" + groep_ : "Standaardopslagtabel";
        QProcess p;
        p.start(QString::fromUtf8(FAKE_FILING_MODULE),
                {"zvm-instantie", FakeDb(), QString::fromStdString(Zvm().string()), QString::fromStdString(blobtabel)});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(0, p.exitCode()) << p.readAllStandardError().toStdString();
        instantie = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toInt();
        ASSERT_NE(0, instantie);

        OpslaggebiedKiezer().VraagDir = [this](const std::string& kop, const std::string&, const std::string&,
                                               std::string& gekozen) {
            gekozen = (kop.find("programmabestanden") != std::string::npos ? Zvm() / "DLL" : Zvm()).string();
            return true;
        };
        ASSERT_TRUE(Voer("axOpslagZVM", {
            Bij<TfrmBapiOpslaggebieden>([](TfrmBapiOpslaggebieden& d) {
                Klik(d.sbProgs);
                Klik(d.sbZVM);  // the instances of the database edition
            }),
            Bij<TdlgComboKeuze>([&instantie](TdlgComboKeuze& k) {
                k.ComboBox1->setCurrentIndex(k.IDlijst().IndexOfID(instantie));
                Klik(k.bbOk);
            }),
            Bij<TfrmBapiOpslaggebieden>([](TfrmBapiOpslaggebieden& d) {
                if (!d.cbxOpstarten->isChecked())
                    Klik(d.cbxOpstarten);
                Klik(d.bbOk);
            }),
        })) << ::testing::PrintToString(gebruiker_.meldingen);
    }

    void SetUp() override
    {
        Weg::SetUp();
        if (!GetParam() || HasFatalFailure() || IsSkipped())
            return;
        // The office's server: the schema by the program's own connect, then one document group.
        MaakKantoor();
        db_.reset();
    }
    void TearDown() override
    {
        Weg::TearDown();
        RuimKantoorOp();
    }
    // The database as the fake filing module reaches it.
    QString FakeDb() const
    {
        if (!GetParam())
            return QString::fromStdString("sqlite:" + GetGebruikersMap() + "Data/Halvorin.db");
        qputenv("FAKE_ZVM_WACHTWOORD", QByteArray::fromStdString(pg_.password));
        return QString::fromStdString("pg:" + pg_.host + ":" + pg_.port + ":" + database_ + ":" + pg_.user);
    }

};

TEST_P(WegDb, DatabaseEditionPlacesTheSendingUnderTheReturn)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "db", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    ASSERT_FALSE(hoofd.ApplicatieBeeindigd());
    int instantie = 0;
    ActiveerZendmodule(instantie);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(gebruiker_.Gemeld("Zendmodule is geactiveerd")) << ::testing::PrintToString(gebruiker_.meldingen);

    NieuweAangifteEnVerzenden(hoofd, GetParam() ? groep_ : std::string());
    if (HasFatalFailure())
        return;

    // The sending row with its send file and report, both under the return's document.
    const std::string id = "812345678V-21-01";
    const std::string waar = " FROM HlvVerzendInfo WHERE BerichtGUID = '" + id + "'";
    EXPECT_EQ(100, Int("SELECT VerzendStatus" + waar)) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(instantie, Int("SELECT ZvmID" + waar));
    EXPECT_EQ(1, Int("SELECT Runnummer" + waar));
    const std::int64_t bestand = Int("SELECT VerzendDocumentID" + waar);
    const std::int64_t verslag = Int("SELECT VerzendVerslagID" + waar);
    EXPECT_GT(bestand, 0);
    EXPECT_GT(verslag, 0);
    const std::string document = std::to_string(hoofd.DocumentID());
    EXPECT_EQ(2, Int("SELECT COUNT(*) FROM HlvSubDocumenten WHERE HoofdDocumentID = " + document));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvDocumenten WHERE Bestandsnaam = '" + id + ".xbrl'"));
    int modus = 0;
    int zvm = 0;
    ASSERT_TRUE(GetZvmDisplayMode(modus, zvm));
    EXPECT_EQ(20, modus);
    EXPECT_EQ(1, hoofd.AangifteStroom().VerzendVolgnummer());

    // "Verzenden > Start Zendmodule": the sending among the returns ready to be sent.
    gebruiker_.resultaten.clear();
    hoofd.findChild<QAction*>(QStringLiteral("axStartZVM"))->trigger();
    QApplication::processEvents();
    bool getoond = false;
    for (const auto& [kop, regels] : gebruiker_.resultaten)
        if (kop == "Voor verzending gereedstaande aangiften")
            for (const std::string& r : regels)
                getoond = getoond || r.find("812345678 1") != std::string::npos;
    EXPECT_TRUE(getoond) << ::testing::PrintToString(gebruiker_.resultaten);

    // "Vrijgeven aangiften": the open return is closed first, then the release list shows the locked returns
    // (none once the return is closed), with the holder's login under a Dutch title.
    gebruiker_.regels.push_back({"wordt eerst gesloten. Doorgaan?", mrOk});
    int vergrendeld = -1;
    EXPECT_TRUE(Voer("kqdbVrijgevenAangiften", {Bij<TdlgBBvrijgeven>([&vergrendeld](TdlgBBvrijgeven& d) {
                         vergrendeld = d.RijAantal();
                         EXPECT_EQ("Gebruiker",
                                   d.DBgridKlanten->KolomTitel(d.DBgridKlanten->KolomIndex("Gebruikersnaam")));
                         Klik(d.bbTerug);
                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(0, vergrendeld);
    EXPECT_TRUE(gebruiker_.Gemeld("wordt eerst gesloten. Doorgaan?"));
}

// A user of one office opens a return of a client of another office in the same database: the return's office is
// the current office from the open on, so the warnings test that office's BECON number, the sending carries its
// BECON number and name, and the filing module's instance is recorded for that office.
TEST_P(WegDb, AReturnOfAnotherOfficesClientIsCheckedAndSentForThatOffice)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "db", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    ASSERT_FALSE(hoofd.ApplicatieBeeindigd());
    int instantie = 0;
    ActiveerZendmodule(instantie);
    if (HasFatalFailure())
        return;

    // The user's own office has no BECON number; the client belongs to a second office that has one.
    const std::int64_t eigen = HuidigKantoor.ID;
    ASSERT_NE(0, eigen);
    ASSERT_TRUE(HuidigKantoor.BECONnr.empty());
    NieuweAangifte(hoofd, GetParam() ? groep_ : std::string());
    if (HasFatalFailure())
        return;
    Sql("INSERT INTO HlvKantoren (Kantoornaam, BECONnr) VALUES ('Kantoor Deventer', '731407')");
    const std::int64_t ander = Int("SELECT MAX(ID) FROM HlvKantoren");
    ASSERT_NE(eigen, ander);
    Sql("UPDATE HlvKlanten SET KantoorID = " + std::to_string(ander) + " WHERE ID = " + std::to_string(hoofd.KlantID()));
    hoofd.axOpslaanExecute();
    ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
    ASSERT_FALSE(hoofd.DocumentOpen());

    // "Bestand > Openen": the return found by its name.
    ASSERT_TRUE(Voer("axOpenen", {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) {
                                      for (QAbstractButton* knop : z.rgKnoppen->buttons())
                                          if (knop->text() == QStringLiteral("Bestandsnaam"))
                                              Klik(knop);
                                      QTest::mouseClick(z.LabeledEdit1, Qt::LeftButton);
                                      QTest::keyClick(z.LabeledEdit1, Qt::Key_A, Qt::ControlModifier);
                                      QTest::keyClicks(z.LabeledEdit1, QStringLiteral("Bakkerij 2021"));
                                      Klik(z.bbOk);
                                  })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(hoofd.DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(ander, HuidigKantoor.ID);
    const TBerichtInfo info = hoofd.BerichtInfo("verzendbestand.xbrl", 1);
    EXPECT_EQ("Kantoor Deventer", info.Kantoornaam);
    EXPECT_EQ("731407", info.BECONnr);
    EXPECT_FALSE(Bevat(Waarschuwingen(), "Beconnummer")) << "the checks tested the user's own office";
    EXPECT_EQ(-1, Int("SELECT ZvmID FROM HlvKantoren WHERE ID = " + std::to_string(ander)));

    Verzenden();
    if (HasFatalFailure())
        return;
    // The send file names the client's office's BECON number; the filing module's instance is that office's.
    const std::string waar = " FROM HlvVerzendInfo WHERE BerichtGUID = '812345678V-21-01'";
    const std::int64_t blob = Int("SELECT VerzendDocumentID" + waar);
    ASSERT_GT(blob, 0) << ::testing::PrintToString(gebruiker_.meldingen);
    TMemoryStream inhoud;
    ASSERT_TRUE(LaadBlob(Tekst("SELECT Blobtabel" + waar), blob, inhoud));
    const std::string xbrl(inhoud.Memory().begin(), inhoud.Memory().end());
    EXPECT_NE(xbrl.find(">731407<"), std::string::npos) << xbrl.substr(0, 3000);
    EXPECT_EQ(instantie, Int("SELECT ZvmID FROM HlvKantoren WHERE ID = " + std::to_string(ander)));
}

// A client without an office (0) is filed for the user's own office, never for the office of the return opened
// before it: the office data of the return, the BECON number in its send file.
TEST_F(Weg, AClientWithoutAnOfficeIsFiledForTheUsersOfficeNotForThePreviousReturns)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "Solo", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    BestandsOpslaggebied();
    if (HasFatalFailure())
        return;

    // Two offices: the user's own, and one in Deventer that the first client belongs to.
    const std::int64_t eigen = HuidigKantoor.ID;
    ASSERT_NE(0, eigen);
    Sql("UPDATE HlvKantoren SET Kantoornaam = 'Kantoor Zwolle', BECONnr = '612340' WHERE ID = " + std::to_string(eigen));
    Sql("INSERT INTO HlvKantoren (Kantoornaam, BECONnr) VALUES ('Kantoor Deventer', '731407')");
    const std::int64_t deventer = Int("SELECT MAX(ID) FROM HlvKantoren");
    ASSERT_NE(eigen, deventer);
    TProgrammaStart::NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("850123458"),
                                    QStringLiteral("Anker 2021"));
    if (HasFatalFailure())
        return;
    Sql("UPDATE HlvKlanten SET KantoorID = " + std::to_string(deventer) + " WHERE ID = " +
        std::to_string(hoofd.KlantID()));
    hoofd.axOpslaanExecute();

    // The second client's office is 0.
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    Sql("UPDATE HlvKlanten SET KantoorID = NULL WHERE ID = " + std::to_string(hoofd.KlantID()));
    hoofd.axOpslaanExecute();

    // Opened after the Deventer client's return: the user's own office.
    Openen(QStringLiteral("Anker 2021"));
    if (HasFatalFailure())
        return;
    ASSERT_EQ(deventer, HuidigKantoor.ID);
    Openen(QStringLiteral("Bakkerij 2021"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(eigen, HuidigKantoor.ID);
    const TBerichtInfo info = hoofd.BerichtInfo("verzendbestand.xbrl", 1);
    EXPECT_EQ("Kantoor Zwolle", info.Kantoornaam);
    EXPECT_EQ("612340", info.BECONnr);

    Verzenden();
    if (HasFatalFailure())
        return;
    const std::string inhoud = Alles(Zvm() / "Verzenden/EDIfact" / "812345678V-21-01.xbrl");
    EXPECT_NE(inhoud.find(">612340<"), std::string::npos) << inhoud.substr(0, 3000);
    EXPECT_EQ(inhoud.find("731407"), std::string::npos) << inhoud.substr(0, 3000);
}

// Two equal items of a provision only show in the send file: the full check before sending finds them there,
// and the pre-send dialog offers no "Doorgaan".
TEST_F(Weg, RowsThatWouldBeSentTwiceBlockTheSendFile)
{
    ASSERT_EQ(0, Fake({"opslaggebied", QString::fromStdString(Zvm().string()), "Solo", "12.7.3"}));
    gebruiker_.regels = {{"Opslaggebied Zendmodule niet gevonden", mrNo}};
    TXqHoofdForm& hoofd = Start(true);
    BestandsOpslaggebied();
    NieuweAangifte(hoofd);
    if (HasFatalFailure())
        return;
    // A provision of two equal items, and the bank balance that keeps the balance sheet closed.
    TKolomGrid* grid = nullptr;
    NaarItemGrid(hoofd, 46, grid);
    ASSERT_NE(grid, nullptr);
    for (int regel : {0, 1}) {
        TypInCel(grid, 0, regel, QStringLiteral("Reorganisatie"));
        TypInCel(grid, 1, regel, QStringLiteral("250"));
    }
    TypPost(hoofd, {34, "Rabobank", "68500", "18000"});
    if (HasFatalFailure())
        return;

    const fs::path verzenden = Zvm() / "Verzenden/EDIfact";
    std::vector<std::string> regels;
    bool doorgaan = true;
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal", {
        Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) {
            TypInCel(d.kgNaam_ond, 0, 0, QStringLiteral("P."));
            TypInCel(d.kgNaam_ond, 2, 0, QStringLiteral("Jansen"));
            TypInCel(d.kgFunctie_ond, 0, 0, QStringLiteral("Directeur"));
            Klik(d.bbDoorgaan);
        }),
        Bij<TBapiMagDlg>([&](TBapiMagDlg& d) {
            d.HlvCheckList1->GetItemLines(regels);
            doorgaan = d.bbKeepSending->isVisible() && d.bbKeepSending->isEnabled();
            Schermafdruk(&d, "road_duplicate_rows.png");
            Klik(d.bClose);
        }),
    })) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(Bevat(regels, "Meerdere regels met dezelfde inhoud (")) << ::testing::PrintToString(regels);
    EXPECT_FALSE(doorgaan);
    std::error_code ec;
    EXPECT_TRUE(fs::is_empty(verzenden, ec) || !fs::exists(verzenden));
    EXPECT_EQ(0, hoofd.AangifteStroom().VerzendVolgnummer());
}

INSTANTIATE_TEST_SUITE_P(Engines, WegDb, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "PostgreSQL" : "SQLite"; });

} // namespace
} // namespace halvorin::testing
