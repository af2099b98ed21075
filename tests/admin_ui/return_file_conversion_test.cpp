// "Converteren aangifte van Kelvra2021 naar Kelvra2022" on an office database (SQLite file and PostgreSQL
// server): last year's return files are written by the return stream with last year's version; the main
// form's side is a recording one that reads and keeps the return for real and looks returns up in the
// database.

#include "admin/return_file_conversion.h"
#include "admin/ui/new_return_wizard.h"
#include "admin/ui/return_file_conversion_dialog.h"
#include "database/clients.h"
#include "database/lookups.h"
#include "returnmodel/previous_year.h"
#include "database/document_files.h"
#include "new_return_rows.h"
#include "database/return_info_repairs.h"
#include "forms/modal_helpers.h"
#include "foundation/layered_settings.h"
#include "foundation/memory_stream.h"
#include "foundation/text_encoding.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin::testing {
namespace {

// A return stream that writes documents as last year's program did.
class TVorigJaarStroom : public TXQ_IOStream {
public:
    explicit TVorigJaarStroom(std::int32_t versie = 2021005) : TXQ_IOStream("V21", "A", {}, {}) { SetProgramVersion(versie); }
};

// The main form's side: the return is read and kept for real, the rest is recorded.
class TOpnameHoofdForm : public TConversieHoofdForm {
public:
    TXQ_IOStream Stroom{"V22", "A", {}, {}};
    THlvWinstData Winst;
    THalvorinINI Ini;
    std::string Map;
    std::vector<std::string> Stappen;
    std::string NawDatabase;
    std::string NawConversie;
    bool GewijzigdVlag = false;
    std::int32_t NieuwDocument = 0;   // the document the new-return operation makes; 0: the wizard is cancelled
    std::int32_t NieuweKlant = 0;     // the client the wizard hands back when it was 0
    // What the wizard showed when the new-return operation ran.
    std::string WizardItem0;
    bool WizardOpBedrijfskeuze = false;

    TXQ_IOStream& AangifteStroom() override { return Stroom; }
    THlvWinstData& WinstData() override { return Winst; }
    THalvorinINI& LokaleInstellingen() override { return Ini; }
    std::string NieuweBestandenMap() override { return Map; }
    void ResetAlles() override
    {
        InitAangifte();
        Stappen.push_back("reset");
    }
    void ZetGewijzigd(bool gewijzigd) override { GewijzigdVlag = gewijzigd; }
    std::int32_t ZoekAangifteVanKlant(std::int32_t periode) override
    {
        Stappen.push_back("zoek " + std::to_string(periode));
        klant_ = ZoekActiefBedrijfOpFiNummer(AangifteFiNummer());
        std::int32_t id = 0;
        std::string naam;
        if (klant_ == 0 || !ZoekAangifteDocument(klant_, 2021, static_cast<std::uint8_t>(periode), 4, 0, id, naam))
            return 0;
        return id;
    }
    bool LeesBestaandeNAW(std::int32_t documentID) override
    {
        Stappen.push_back("lees " + std::to_string(documentID));
        NawDatabase = KleineLettersTekst(GetBedrijfsnaam(klant_));
        return true;
    }
    void VulConversieNAW() override { NawConversie = Aangifte().Strings[1]; }
    void WisConversieNAW() override { NawConversie.clear(); }
    bool VergelijkNAW(std::string& databaseTekst, std::string& aangifteTekst) override
    {
        databaseTekst = NawDatabase;
        aangifteTekst = KleineLettersTekst(NawConversie);
        return databaseTekst == aangifteTekst;
    }
    void SchrijfNAWNaarDatabase(std::int32_t klantID) override
    {
        Stappen.push_back("schrijf naw " + std::to_string(klantID));
    }
    void ZetActieveDialoogOpzij() override { Stappen.push_back("dialoog opzij"); }
    void HerstelActieveDialoog() override { Stappen.push_back("dialoog terug"); }
    bool NieuweAangifte(const std::string& naam, std::int32_t& klantID, std::int32_t periode) override
    {
        Stappen.push_back("nieuw " + naam + " " + std::to_string(klantID) + " " + std::to_string(periode));
        TNieuwDbRec rec{naam, klantID, periode};
        TdlgNieuwDb wizard;
        wizard.Initialiseer(&rec);
        WizardItem0 = wizard.rbNieuw->text().toStdString();
        WizardOpBedrijfskeuze = wizard.PageControl->currentWidget() == wizard.tshKiesBedrijfs;
        if (NieuwDocument == 0)
            return false;
        if (klantID == 0)
            klantID = NieuweKlant;
        return true;
    }
    std::int32_t HuidigDocumentID() override { return NieuwDocument; }
    bool LaadKlantGegevens() override
    {
        Stappen.push_back("klantgegevens");
        return true;
    }
    void WerkStatusBij() override { Stappen.push_back("status"); }
    void Herbereken() override { Stappen.push_back("herbereken"); }
    void ZetDocumentGegevens(const std::string& naam, std::int32_t documentID, std::int32_t klantID) override
    {
        Stappen.push_back("document " + naam + " " + std::to_string(documentID) + " " + std::to_string(klantID));
        GewijzigdVlag = true;
    }

private:
    std::int32_t klant_ = 0;
};

// A file chooser that answers with a given file and records what it was asked.
class TScriptKiezer : public TBestandKiezer {
public:
    bool Kies(const std::string& titel, const std::string& filter, const std::string& startMap,
              const std::string& /*voorkeur*/, std::string& gekozen) override
    {
        Titel = titel;
        Filter = filter;
        StartMap = startMap;
        gekozen = Antwoord;
        return !Antwoord.empty();
    }
    std::string Antwoord;
    std::string Titel;
    std::string Filter;
    std::string StartMap;
};

class ConversieTest : public NieuweAangifteDatabaseTest {
protected:
    void SetUp() override
    {
        NieuweAangifteDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        MaakAangifte();
        ado::Connection& c = *Module().Verbinding();
        Bedrijf(c, 1, "Bakkerij De Rijzende Zon", "123456782");
        AangifteRij(c, 10, 1, 1, "bakkerij.v22a");
        bronMap_ = map_.filePath("vorig jaar").toStdString();
        std::filesystem::create_directories(TekstNaarPad(bronMap_));
        VorigJaarBestand("Onbekend", "Onbekend B.V.", "111111110");
        VorigJaarBestand("Bakkerij", "BAKKERIJ de rijzende zon", "123456782");
        VorigJaarBestand("Anders", "Bakkerij Nieuwe Naam", "123456782");
        std::ofstream(Bestand("Kapot")) << "geen aangifte van vorig jaar";
        hoofd_ = std::make_unique<TOpnameHoofdForm>();
        hoofd_->Map = bronMap_;
        vorigeKiezer_ = InstalleerBestandKiezer(&kiezer_);
    }
    void TearDown() override
    {
        InstalleerBestandKiezer(vorigeKiezer_);
        hoofd_.reset();
        VrijAangifte();
        NieuweAangifteDatabaseTest::TearDown();
    }
    std::string Bestand(const std::string& naam) const { return bronMap_ + "/" + naam + ".V21A"; }
    // Last year's return of a company, as last year's program wrote it.
    void VorigJaarBestand(const std::string& naam, const std::string& bedrijf, const std::string& fiNummer,
                          std::int32_t versie = 2021005)
    {
        InitAangifte();
        Aangifte().Strings[1] = bedrijf;
        Aangifte().Strings[4] = fiNummer;
        Aangifte().Strings[7] = "01012021";
        Aangifte().Strings[8] = "31122021";
        TCFMoederRec& verlies = Aangifte().Lijsten.CFMoederList->GetRegel(0);
        verlies.Boekjaarbegin = "01012019";
        verlies.boekjaareind = "31122019";
        verlies.Resteert = 5001;
        TVorigJaarStroom oud(versie);
        TMemoryStream blob;
        ASSERT_TRUE(oud.SaveToStream(blob));
        ASSERT_TRUE(blob.SaveToFile(Bestand(naam)));
        InitAangifte();
    }
    bool Converteer(const std::string& naam, bool lang = false, long double koers = 0)
    {
        TXQConv conversie(&hoofd_->Stroom);
        TConversieKeuzes keuzes;
        keuzes.Bronbestand = Bestand(naam);
        keuzes.Map = bronMap_ + "/";
        keuzes.LangBoekjaar = lang;
        keuzes.Koers = koers;
        return ConverteerVorigJaarBestand(*hoofd_, keuzes);
    }
    // The recorded steps that name the NAW, the new return and the document.
    std::vector<std::string> Hoofdstappen() const
    {
        std::vector<std::string> uit;
        for (const std::string& s : hoofd_->Stappen)
            if (s.rfind("schrijf", 0) == 0 || s.rfind("nieuw", 0) == 0 || s.rfind("document", 0) == 0)
                uit.push_back(s);
        return uit;
    }

    std::string bronMap_;
    std::unique_ptr<TOpnameHoofdForm> hoofd_;
    TScriptKiezer kiezer_;
    TBestandKiezer* vorigeKiezer_ = nullptr;
};

TEST_P(ConversieTest, AnUnknownFiscalNumberOpensTheWizardAtTheCompanyChoice)
{
    hoofd_->NieuwDocument = 77;
    hoofd_->NieuweKlant = 9;
    ASSERT_TRUE(Converteer("Onbekend"));
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    EXPECT_EQ((std::vector<std::string>{"nieuw Onbekend 0 40", "document Onbekend 77 9"}), Hoofdstappen());
    EXPECT_EQ("Nieuwe onderneming wordt toegevoegd aan de hand van te converteren aangifte", hoofd_->WizardItem0);
    EXPECT_TRUE(hoofd_->WizardOpBedrijfskeuze);
    // The converted return stays open and changed, not saved; the hand-over record is empty again.
    EXPECT_EQ("Onbekend B.V.", Aangifte().Strings[1]);
    EXPECT_EQ("31122022", Aangifte().Strings[8]);
    EXPECT_TRUE(hoofd_->GewijzigdVlag);
    EXPECT_FALSE(ConversieNAWGevuld());
    EXPECT_EQ("", hoofd_->NawConversie);
    EXPECT_FALSE(hoofd_->Winst.ConversionArmed());
    EXPECT_EQ(bronMap_ + "/", hoofd_->Ini.ReadDirectory("Kelvra2022", "Dir_VorigJaar"));

    // A cancelled wizard resets the return.
    hoofd_->NieuwDocument = 0;
    EXPECT_FALSE(Converteer("Onbekend"));
    EXPECT_EQ("", Aangifte().Strings[1]);
    EXPECT_FALSE(hoofd_->GewijzigdVlag);
    EXPECT_FALSE(ConversieNAWGevuld());
}

TEST_P(ConversieTest, AnExistingReturnIsOverwrittenAfterTheQuestionAndEqualDataAskNothingMore)
{
    ASSERT_TRUE(Converteer("Bakkerij"));
    EXPECT_EQ((std::vector<std::string>{"Aangifte Kelvra2022 met fiscaalnummer 123456782 bestaat al.\nBestandsnaam is "
                                        "bakkerij.v22a. Overschrijf dit bestand?"}),
              Meldingen());
    EXPECT_EQ((std::vector<std::string>{"document Bakkerij 10 1"}), Hoofdstappen());
    EXPECT_TRUE(hoofd_->GewijzigdVlag);
    EXPECT_FALSE(ConversieNAWGevuld());

    // Refusing to overwrite stops with the return reset.
    hoofd_->Stappen.clear();
    scherm_->ZetAntwoord(mrCancel);
    EXPECT_FALSE(Converteer("Bakkerij"));
    EXPECT_EQ(1u, Meldingen().size());
    EXPECT_EQ(std::vector<std::string>{}, Hoofdstappen());
    EXPECT_EQ("reset", hoofd_->Stappen.back());
    EXPECT_FALSE(hoofd_->GewijzigdVlag);
}

TEST_P(ConversieTest, DifferingNameAndAddressDataAskTheThreeWayQuestion)
{
    const struct {
        int antwoord;
        bool voltooid;
        std::vector<std::string> stappen;
    } gevallen[] = {
        {mrYes, true, {"schrijf naw 1", "document Anders 10 1"}},
        {mrNo, true, {"document Anders 10 1"}},
        {mrCancel, false, {}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.antwoord);
        hoofd_->Stappen.clear();
        scherm_->ZetAntwoord(mrOk);
        scherm_->ZetAntwoord(g.antwoord);
        EXPECT_EQ(g.voltooid, Converteer("Anders"));
        const auto meldingen = Meldingen();
        ASSERT_EQ(2u, meldingen.size());
        EXPECT_EQ("De NAW-gegevens in de database: \n\rbakkerij de rijzende zon\n\r\n\rwijken af van de NAW-gegevens in de"
                  " aangifte: \n\rbakkerij nieuwe naam\n\r\n\rWil u de NAW-gegevens in de database overschrijven met"
                  " de\n\rNAW-gegevens uit de aangifte?",
                  meldingen[1]);
        EXPECT_EQ(g.stappen, Hoofdstappen());
        EXPECT_EQ(g.voltooid, hoofd_->GewijzigdVlag);
        EXPECT_FALSE(ConversieNAWGevuld());
        // The active dialog is always put back.
        EXPECT_NE(hoofd_->Stappen.end(), std::find(hoofd_->Stappen.begin(), hoofd_->Stappen.end(), "dialoog terug"));
    }
}

TEST_P(ConversieTest, AFactorDividesLastYearsAmountsAndZeroLeavesThem)
{
    hoofd_->NieuwDocument = 80;
    for (auto [koers, verlies] : {std::pair{0.0L, 5001.0L}, std::pair{2.0L, 2501.0L}}) {
        SCOPED_TRACE(static_cast<double>(koers));
        ASSERT_TRUE(Converteer("Onbekend", false, koers));
        EXPECT_EQ(verlies, Aangifte().Lijsten.CFMoederList->GetRegel(0).VerliesDochter);   // 2500.5 away from zero
    }
}

TEST_P(ConversieTest, AfterALongBookYearTheExtraPeriodIsLookedUpAndTheNameEndsInExt)
{
    hoofd_->NieuwDocument = 78;
    ASSERT_TRUE(Converteer("Bakkerij", true));
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    EXPECT_EQ((std::vector<std::string>{"nieuw Bakkerij_Ext 1 41", "document Bakkerij_Ext 78 1"}), Hoofdstappen());
    EXPECT_FALSE(hoofd_->WizardOpBedrijfskeuze);
    EXPECT_EQ(std::count(hoofd_->Stappen.begin(), hoofd_->Stappen.end(), "zoek 41"), 2);
    EXPECT_EQ("31122021", Aangifte().Strings[8]);   // a long book year keeps last year's dates
}

TEST_P(ConversieTest, MissingAndUnreadableFilesAreReportedAndLeaveNothingOpen)
{
    EXPECT_FALSE(Converteer("Weg"));
    EXPECT_EQ(std::vector<std::string>{"Kan bestand " + Bestand("Weg") + " niet vinden"}, Meldingen());
    // A file that cannot be read says why, under an error icon.
    {
        std::ifstream goed(TekstNaarPad(Bestand("Bakkerij")), std::ios::binary);
        const std::string inhoud((std::istreambuf_iterator<char>(goed)), {});
        std::ofstream(TekstNaarPad(Bestand("Afgebroken")), std::ios::binary) << inhoud.substr(0, inhoud.size() / 3);
    }
    std::ofstream(TekstNaarPad(Bestand("Leeg")), std::ios::binary).close();
    VorigJaarBestand("AnderJaar", "Eerder B.V.", "111111110", 2020005);
    VorigJaarBestand("Nieuwer", "Later B.V.", "111111110", 2099005);
    const struct {
        const char* bestand;
        std::string reden;
    } gevallen[] = {
        {"Kapot", "Het bestand is geen aangiftebestand vennootschapsbelasting 2021 van dit programma."},
        {"Leeg", "Het bestand is leeg."},
        {"Afgebroken", "Het bestand is beschadigd of onvolledig en kan niet worden gelezen."},
        {"AnderJaar", "Fout. Data is van het jaar 2020 en niet van 2021"},
        {"Nieuwer", "Er is een update nodig om de gegevens te lezen"},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.bestand);
        EXPECT_FALSE(Converteer(geval.bestand));
        // The one message, in Dutch: the reader's own English errors ("General error reading: Stream read
        // error") never reach the user.
        const auto gezien = scherm_->Meldingen();
        ASSERT_EQ(gezien.size(), 1u) << ::testing::PrintToString(Meldingen());
        EXPECT_EQ(gezien.back().tekst, "Kan bestand " + Bestand(geval.bestand) + " niet converteren.\r\n" + geval.reden);
        EXPECT_EQ(gezien.back().dialoogSoort, mtError);
        Meldingen();
    }
    EXPECT_EQ(std::vector<std::string>{}, Hoofdstappen());
    EXPECT_FALSE(ConversieNAWGevuld());
    EXPECT_FALSE(hoofd_->Winst.ConversionArmed());
    EXPECT_EQ("", hoofd_->Ini.ReadDirectory("Kelvra2022", "Dir_VorigJaar"));
}

TEST_P(ConversieTest, TheDialogChoosesAFileChecksTheFactorAndClosesAfterTheRun)
{
    hoofd_->NieuwDocument = 79;
    TConvertDlg d(*hoofd_);
    d.show();
    QApplication::processEvents();
    EXPECT_EQ("Converteren aangifte van Kelvra2021 naar Kelvra2022", d.windowTitle().toStdString());
    // No setting names a folder: the main form's folder for new returns, with the pattern.
    EXPECT_EQ(bronMap_ + "/*.V21A", d.Bronbestand());
    EXPECT_FALSE(d.bStart->isEnabled());

    kiezer_.Antwoord = Bestand("Onbekend");
    d.bSelect->click();
    EXPECT_EQ("Selecteer Kelvra2021 (bron-)bestand", kiezer_.Titel);
    EXPECT_EQ("Kelvra2021 bestand (*.V21A)|*.V21A", kiezer_.Filter);
    EXPECT_EQ(bronMap_ + "/", kiezer_.StartMap);
    EXPECT_EQ(Bestand("Onbekend"), d.pSource->text().toStdString());
    EXPECT_TRUE(d.bStart->isEnabled());
    d.kgVgKoers->setText("0,01");
    test::BewaarBeeld(&d, "converteren_aangifte.png");
    d.bStart->click();
    EXPECT_EQ(std::vector<std::string>{"Het getal moet vallen binnen het bereik: \r\n0 of 0,02 .. 20"}, Meldingen());
    EXPECT_TRUE(d.isVisible());
    // The cursor is in the refused factor, at its end, for the user to correct it.
    EXPECT_EQ(d.focusWidget(), d.kgVgKoers);
    EXPECT_FALSE(d.kgVgKoers->hasSelectedText());
    EXPECT_EQ(d.kgVgKoers->text().size(), d.kgVgKoers->cursorPosition());

    d.kgVgKoers->setText("");
    d.bStart->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QDialog::Accepted, d.result());
    EXPECT_EQ((std::vector<std::string>{"nieuw Onbekend 0 40", "document Onbekend 79 0"}), Hoofdstappen());

    // The stored folder comes first the next time.
    TConvertDlg tweede(*hoofd_);
    tweede.show();
    EXPECT_EQ(bronMap_ + "/*.V21A", tweede.Bronbestand());
    EXPECT_EQ(bronMap_ + "/", hoofd_->Ini.ReadDirectory("Kelvra2022", "Dir_VorigJaar"));
}

HALVORIN_BEIDE_ENGINES(ConversieTest);

} // namespace
} // namespace halvorin::testing
