// Placing a send file in the file edition of the filing module's store, in a storage area made by the fake
// filing module; the period parser and the message-ID test.

#include "filing/filing_store_links.h"
#include "filing/send_file_store.h"
#include "filing/sendings_database.h"
#include "filing/status_record.h"
#include "foundation/date_routines.h"
#include "foundation/memory_stream.h"
#include "zvm_test_support.h"

#include <QProcess>
#include <QStringList>

#include <iterator>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

std::string Alles(const fs::path& pad)
{
    std::ifstream in(pad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SendFileStore : public ZvmOmgevingTest {
protected:
    SendFileStore()
    {
        vorigeMappen_ = InstalleerOpslaggebieden(&ZvmOpslaggebieden());
        vorigeWacht_ = InstalleerWachtFunctie([](int, bool) {});
        vorigeKlok_ = InstalleerVerzendKlok([] { return CodeerDatum(2022, 3, 4) + CodeerTijd(9, 5, 0, 0); });
    }
    ~SendFileStore() override
    {
        InstalleerOpslaggebieden(vorigeMappen_);
        InstalleerWachtFunctie(vorigeWacht_);
        InstalleerVerzendKlok(vorigeKlok_);
    }

    // The file edition's storage area, made by the fake module and chosen for this user.
    void Opslaggebied()
    {
        QProcess p;
        p.start(QString::fromUtf8(FAKE_FILING_MODULE),
                {"opslaggebied", QString::fromStdString(S(Data())), "Solo", "12.7.3"});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(0, p.exitCode());
        Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
    }

    static TVerzendInfo Verzending()
    {
        TVerzendInfo v = NieuweVerzendInfo();
        v.BerichtGUID = "123456789V-21-01";
        v.FiNummer = "123456789";
        v.Naam = "Bakkerij Jans\xE9n B.V.";
        v.Achternaam = "Jans\xE9n";
        v.BelastingMiddel = 4;
        v.Periode = 40;
        v.Jaar = 2021;
        v.Runnummer = 1;
        v.WelkProgramma = 206;
        v.VerzendMedium = "d";
        v.VerzendStatus = 100;
        v.Bestandsnaam = "123456789V-21-01.xbrl";
        v.JNPinCode = "n";
        return v;
    }

    const std::vector<std::string> xbrl_ = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                            "<xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\">",
                                            "</xbrli:xbrl>"};

private:
    const OpslaggebiedMappen* vorigeMappen_ = nullptr;
    WachtFunctie vorigeWacht_;
    TVerzendKlok vorigeKlok_;
};

TEST_F(SendFileStore, FileEditionWritesSendFileReportAndWaitingRecord)
{
    Opslaggebied();
    TMemoryStream pdf;
    const std::string verslag = "%PDF-1.4\n%verslag\n";
    pdf.Write(verslag.data(), verslag.size());
    std::string melding;
    ASSERT_TRUE(PlaatsVerzendbestand(Verzending(), xbrl_, &pdf, melding)) << melding;
    EXPECT_EQ("", melding);
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<xbrli:xbrl xmlns:xbrli=\"http://www.xbrl.org/2003/instance\">\r\n</xbrli:xbrl>\r\n",
              Alles(Data() / "Verzenden/EDIfact/123456789V-21-01.xbrl"));
    EXPECT_EQ(verslag, Alles(Data() / "Verzendverslagen/123456789V-21-01.pdf"));

    TStatusRec verwacht;
    verwacht.BerichtID = "123456789V-21-01";
    verwacht.Naam = "Bakkerij Jans\xE9n B.V.";
    verwacht.Achternaam = "Jans\xE9n";
    verwacht.FiNummer = "123456789";
    verwacht.BelastingMiddel = 4;
    verwacht.Periode = 40;
    verwacht.Jaar = 2021;
    verwacht.Runnummer = 1;
    verwacht.ProgramID = 206;
    verwacht.VerzendMedium = "d";
    verwacht.BelastingNummer = "123456789V";
    verwacht.StatusDatum = verwacht.AanmaakDatum = "04032022";
    verwacht.StatusTijd = verwacht.AanmaakTijd = "0905";
    verwacht.StatusIndex = 1;
    verwacht.Bestandsnaam = "123456789V-21-01.xbrl";
    verwacht.GebruikPin = "n";
    const std::string lijst = Alles(WaitingLijstNaam());
    ASSERT_EQ(kStatusRecGrootte, lijst.size());
    EXPECT_EQ(StatusRecBytes(verwacht), lijst);

    // The list of sendings of the file edition is the waiting list.
    scherm->Wis();
    ShowStatusLijst();
    ASSERT_EQ(1u, scherm->Vastgelegd().size());
    const auto& getoond = scherm->Vastgelegd()[0];
    EXPECT_EQ("Voor verzending gereedstaande aangiften", getoond.tekst);
    // Three lines above the list say that the filing module sends the files.
    ASSERT_EQ(6u, getoond.regels.size());
    EXPECT_EQ("VpB 2021   Bakkerij Jans\xE9n B.V.     123456789 1   04-03-2022 Ok", getoond.regels[5]);
}

TEST_F(SendFileStore, FileEditionNotesRefusalsAndTaxNumbers)
{
    Opslaggebied();
    std::string melding;
    // Status 0 is placed as 100 with a note.
    TVerzendInfo v = Verzending();
    v.VerzendStatus = 0;
    EXPECT_TRUE(PlaatsVerzendbestand(v, xbrl_, nullptr, melding));
    EXPECT_EQ("foutieve verzendStatus 0", melding);
    EXPECT_FALSE(fs::exists(Data() / "Verzendverslagen/123456789V-21-01.pdf"));

    // VAT with sub-number 1, its tax kind found from the program code.
    TVerzendInfo ob = Verzending();
    ob.BerichtGUID = "123456789B01-OB";
    ob.BelastingMiddel = 0;
    ob.WelkProgramma = 208;
    ob.SubNummer = 1;
    {
        EXPECT_TRUE(PlaatsVerzendbestand(ob, xbrl_, nullptr, melding)) << melding;
        const std::string lijst = Alles(WaitingLijstNaam());
        ASSERT_EQ(2 * kStatusRecGrootte, lijst.size());
        const TStatusRec rec = LeesStatusRec(reinterpret_cast<const unsigned char*>(lijst.data()) + kStatusRecGrootte);
        EXPECT_EQ("123456789B01", rec.BelastingNummer);
        EXPECT_EQ(3, rec.BelastingMiddel);
    }

    // Refusals: nothing placed.
    EXPECT_FALSE(PlaatsVerzendbestand(Verzending(), {"  ", ""}, nullptr, melding));
    EXPECT_EQ("Fout bij plaatsen in ZVM:\r\nVerzendbestand niet gevuld", melding);
    TVerzendInfo punt = Verzending();
    punt.BerichtGUID = "123456789V-21.01";
    EXPECT_FALSE(PlaatsVerzendbestand(punt, xbrl_, nullptr, melding));
    EXPECT_EQ("Bericht identificatie niet Ok (123456789V-21.01)", melding);
    EXPECT_FALSE(fs::exists(Data() / "Verzenden/EDIfact/123456789V-21.01.xbrl"));
}

TEST_F(SendFileStore, CheckWithoutStorageArea)
{
    std::string melding;
    EXPECT_FALSE(CheckZVM(melding));
    EXPECT_FALSE(melding.empty());
    EXPECT_FALSE(PlaatsVerzendbestand(Verzending(), xbrl_, nullptr, melding));
    EXPECT_FALSE(melding.empty());
    Opslaggebied();
    melding.clear();
    EXPECT_TRUE(CheckZVM(melding)) << melding;
}

TEST(SendFileStoreTexts, PeriodCodesOfDescriptions)
{
    const std::vector<std::pair<std::string, int>> gevallen = {
        {"2021", 40},
        {" 2021 ", 40},
        {"12345678X", 41},
        {"januari - maart 2021", 21},
        {"april t/m juni", 24},
        {"juli t/m december", 52},
        {"januari t/m juni", 51},
        {"januari - december", 40},
        {"februari - januari", 41},
        {"januari - februari", 71},
        {"april/mei", 72},
        {"maart", 3},
        {"Maart 2021", 3},
        {"augustus", 8},
        {"geen maand", 40},
        {"", 40},
    };
    for (const auto& [tekst, code] : gevallen)
        EXPECT_EQ(code, PeriodeCodeUitTekst(tekst)) << tekst;
}

TEST(SendFileStoreTexts, MessageIDs)
{
    EXPECT_TRUE(BerichtIDOk(""));
    EXPECT_TRUE(BerichtIDOk("123456789V-21-01"));
    EXPECT_TRUE(BerichtIDOk("Az_09-"));
    for (const char* fout : {"a.b", "../x", "a b", "a/b", "\xE9"})
        EXPECT_FALSE(BerichtIDOk(fout)) << fout;
}

TEST(SendFileStoreTexts, StatusCodesAndDisplayModes)
{
    EXPECT_EQ("Ter akkoord te sturen", VerzendStatusNaam(10));
    EXPECT_EQ("Fout ontvangstbevestiging", VerzendStatusNaam(220));
    EXPECT_EQ("", VerzendStatusNaam(15));
    EXPECT_EQ(6000, WorkflowCodeBijVerzendStatus(140));
    EXPECT_EQ(0, WorkflowCodeBijVerzendStatus(210));
    EXPECT_EQ(5150, WorkflowCodeBijKlantAkkoord(3));
    EXPECT_EQ(0, WorkflowCodeBijKlantAkkoord(7));
    const std::vector<std::pair<int, int>> modi = {{10, 5}, {20, 10}, {60, 10}, {100, 20}, {140, 20},
                                                   {150, 30}, {160, 30}, {170, 40}, {0, 40}};
    for (const auto& [status, modus] : modi)
        EXPECT_EQ(modus, DisplayModeBijVerzendStatus(status)) << status;
    EXPECT_EQ(100, VerzendStatusBijDisplayMode(0));
    EXPECT_EQ(160, VerzendStatusBijDisplayMode(30));
}

// The waiting list names a sending only once its send file is in place: a send folder that cannot take it
// places nothing; a report that cannot be saved is reported, and the sending is placed without it.
TEST_F(SendFileStore, TheWaitingListNamesOnlyAPlacedSendFile)
{
    Opslaggebied();
    const fs::path verzendMap = Data() / "Verzenden/EDIfact";
    fs::remove_all(verzendMap);
    Leeg(verzendMap);   // a file where the folder should be
    TMemoryStream pdf;
    pdf.Write("%PDF-1.4\n", 9);
    scherm->Wis();
    std::string melding;
    EXPECT_FALSE(PlaatsVerzendbestand(Verzending(), xbrl_, &pdf, melding));
    EXPECT_EQ("Kon verzendbestand 123456789V-21-01 niet opslaan in: " + MetSlash(verzendMap), melding);
    ASSERT_FALSE(scherm->Vastgelegd().empty());
    EXPECT_EQ(0u, scherm->Vastgelegd()[0].tekst.rfind("Fout bij opslaan document:\r\nKon opslaggebied niet maken:", 0))
        << scherm->Vastgelegd()[0].tekst;
    EXPECT_FALSE(fs::exists(WaitingLijstNaam()));
    EXPECT_FALSE(fs::exists(Data() / "Verzendverslagen/123456789V-21-01.pdf"));

    fs::remove(verzendMap);
    const fs::path verslagMap = Data() / "Verzendverslagen";
    fs::remove_all(verslagMap);
    Leeg(verslagMap);
    scherm->Wis();
    ASSERT_TRUE(PlaatsVerzendbestand(Verzending(), xbrl_, &pdf, melding)) << melding;
    ASSERT_FALSE(scherm->Vastgelegd().empty());
    EXPECT_EQ(0u, scherm->Vastgelegd()[0].tekst.rfind("Fout bij opslaan document:", 0));
    EXPECT_TRUE(fs::is_regular_file(verzendMap / "123456789V-21-01.xbrl"));
    EXPECT_EQ(kStatusRecGrootte, Alles(WaitingLijstNaam()).size());
}

} // namespace
} // namespace halvorin::testing
