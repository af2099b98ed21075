// The send flow's parts without screens: the run number of a new sending in the file edition (existing send
// files are never overwritten) and the send settings with their local-setting fallbacks.

#include "filing/send_flow.h"
#include "filing/send_file_store.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/string_list.h"
#include "shell/return_checker_slot.h"
#include "shell/return_lifecycle.h"
#include "vpb_test_profit.h"
#include "filing/storage_areas.h"
#include "filing/vpb_declarant.h"
#include "foundation/layered_settings.h"
#include "returnmodel/return_data.h"
#include "zvm_test_support.h"

#include <QProcess>
#include <QStringList>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class VerzendFlowKern : public ZvmOmgevingTest {
protected:
    VerzendFlowKern() { MaakAangifte(); }
    ~VerzendFlowKern() override { VrijAangifte(); }

    void Opslaggebied()
    {
        QProcess p;
        p.start(QString::fromUtf8(FAKE_FILING_MODULE),
                {"opslaggebied", QString::fromStdString(S(Data())), "Solo", "12.7.3"});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(0, p.exitCode());
        Zet(Lokaal(), "Bapi", "Bapi_DIR", S(Data()));
        ASSERT_TRUE(Haal()) << reden;
    }
    void Verzendbestand(int n)
    {
        const std::string nn = n < 10 ? "0" + std::to_string(n) : std::to_string(n);
        std::ofstream(GetVerzendDir() + "123456789V-21-" + nn + ".xbrl") << "x";
    }
    static std::string& Jn(const char* naam) { return Aangifte().JaNee[JaNeeIndex(naam)]; }
};

TEST_F(VerzendFlowKern, TheFileEditionSkipsEverySendFileThatExists)
{
    Opslaggebied();
    TRunnummer r = BepaalRunnummer("123456789", 0, 40, false);
    EXPECT_EQ(1, r.Nummer);
    EXPECT_EQ("123456789V-21-01", r.BerichtID);
    EXPECT_EQ(GetVerzendDir() + "123456789V-21-01.xbrl", r.Bestand);
    EXPECT_EQ("123456789V-L21-01", BepaalRunnummer("123456789", 0, 41, false).BerichtID);

    for (int n = 1; n <= 98; ++n)
        Verzendbestand(n);
    EXPECT_EQ(99, BepaalRunnummer("123456789", 0, 40, false).Nummer);
    EXPECT_EQ(99, BepaalRunnummer("123456789", -5, 40, false).Nummer);
    // A return that kept 99 gets 100 at once.
    r = BepaalRunnummer("123456789", 99, 40, false);
    EXPECT_EQ(100, r.Nummer);
    EXPECT_EQ("123456789V-21-100", r.BerichtID);
    // With 99 taken too, the search goes on rather than overwrite a send file.
    Verzendbestand(99);
    EXPECT_EQ(100, BepaalRunnummer("123456789", 0, 40, false).Nummer);
}

TEST_F(VerzendFlowKern, TheSendSettingsFallBackOnTheLocalSettings)
{
    const std::string sectie = "Kelvra2022";
    THlvIniFile ini((home.Root() / "lokaal.ini").string());
    struct Geval {
        const char* Naam;
        char Regel;
        const char* Taal; const char* Wacht; const char* Hoe; const char* Via;    // the return's answers
        const char* TaalIni; int MetAkkoord; const char* HoeIni; int ViaWebservice;
        const char* Taal2; const char* Wacht2; const char* Hoe2; const char* Via2;  // after
    };
    const Geval gevallen[] = {
        {"leeg, standaard", 'v', "", "", "", "", nullptr, -1, nullptr, -1, "n", "n", "a", "d"},
        {"leeg, uit de instellingen", 'v', "", "", "", "", "engels", 1, "h", 1, "e", "j", "h", "w"},
        {"ongeldige instellingen", 'v', "x", "?", "q", "z", "frans", 2, "z", 3, "n", "n", "a", "d"},
        {"eigen antwoorden blijven", 'v', "e", "j", "e", "w", "n", 0, "a", 0, "e", "j", "e", "w"},
        {"altijd akkoord", 'a', "n", "n", "e", "d", nullptr, -1, nullptr, -1, "n", "j", "e", "d"},
        {"nooit akkoord", 'n', "n", "j", "h", "d", nullptr, 1, nullptr, -1, "n", "n", "h", "d"},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.Naam);
        ini.EraseSection(sectie);
        if (g.TaalIni)
            ini.WriteString(sectie, "TaalVerslag", g.TaalIni);
        if (g.MetAkkoord >= 0)
            ini.WriteInteger(sectie, "MetAkkoord", g.MetAkkoord);
        if (g.HoeIni)
            ini.WriteString(sectie, "HoeAkkoord", g.HoeIni);
        if (g.ViaWebservice >= 0)
            ini.WriteInteger(sectie, "ViaWebservice", g.ViaWebservice);
        Jn("Antw_TAAL") = g.Taal;
        Jn("jn_wachtOpAkkoordKlant") = g.Wacht;
        Jn("Antw_HoeAkkoordKlant") = g.Hoe;
        Jn("Antw_VerzendenVia") = g.Via;
        PasVerzendInstellingenToe(g.Regel, ini, sectie);
        EXPECT_EQ(g.Taal2, Jn("Antw_TAAL"));
        EXPECT_EQ(g.Wacht2, Jn("jn_wachtOpAkkoordKlant"));
        EXPECT_EQ(g.Hoe2, Jn("Antw_HoeAkkoordKlant"));
        EXPECT_EQ(g.Via2, Jn("Antw_VerzendenVia"));
    }

    // The answers go back as the local settings.
    ini.EraseSection(sectie);
    BewaarVerzendInstellingen(ini, sectie);
    EXPECT_FALSE(ini.ReadBool(sectie, "MetAkkoord", true));
    EXPECT_EQ("h", ini.ReadString(sectie, "HoeAkkoord", ""));
    EXPECT_FALSE(ini.ReadBool(sectie, "ViaWebservice", true));
    EXPECT_EQ("n", ini.ReadString(sectie, "TaalVerslag", ""));
}

// A checker that always finds one warning.
class EenWaarschuwing final : public TAangifteControleur {
public:
    std::uint8_t BepaalWinstaangiftemag(bool, TStringList& lijst, bool) override
    {
        ++aanroepen;
        lijst.Add("Controle");
        return 2;
    }
    int aanroepen = 0;
};

TEST_F(VerzendFlowKern, TheSendingRecordFollowsTheAnswersAndTheBookYear)
{
    Opslaggebied();
    VpbGrid grid;
    auto winst = MaakVpbWinst(grid, 0, VpbRowNumbers());
    auto& naw = Aangifte().Strings;
    naw[1] = "Bakkerij";
    naw[4] = "812345678";
    EenWaarschuwing checker;
    int geladen = 0, herberekend = 0;
    TVerzendBron bron;
    bron.WinstData = winst.get();
    bron.Controleur = &checker;
    bron.Bestandsnaam = "bakkerij.V22A";
    bron.LaadKlantGegevens = [&] { ++geladen; };
    bron.Herbereken = [&] { ++herberekend; };
    bron.BerichtInfo = [&](const std::string& pad, int n) {
        return VulBerichtInfo(winst.get(), Aangifte(), pad, n, "", "");
    };
    const TVerzendKlok klok = InstalleerVerzendKlok([] { return CodeerDatum(2022, 3, 4); });

    // Waiting for the client's approval by the signature service, a long book year: ID, period, status.
    Jn("jn_wachtOpAkkoordKlant") = "j";
    Jn("Antw_HoeAkkoordKlant") = "h";
    Jn("Antw_VerzendenVia") = "";
    bron.AangiftePeriode = 41;
    TVerzendInfo v = NieuweVerzendInfo();
    std::string melding, bestand;
    TStringList waarschuwingen;
    std::vector<std::string> xbrl;
    EXPECT_EQ(2, MaakXbrlVerzending(bron, v, melding, waarschuwingen, xbrl, bestand));
    EXPECT_EQ(1, geladen);
    EXPECT_EQ(1, herberekend);
    EXPECT_EQ("812345678V-L21-01", v.BerichtGUID);
    EXPECT_EQ(41, v.Periode);
    EXPECT_EQ(10, v.VerzendStatus);
    EXPECT_EQ(200, v.KlantAkkoordVia);
    EXPECT_EQ("d", v.VerzendMedium);
    EXPECT_EQ(206, v.WelkProgramma);
    EXPECT_EQ(4, v.BelastingMiddel);
    EXPECT_EQ(2021, v.Jaar);
    EXPECT_EQ(1, v.Runnummer);
    EXPECT_EQ(0, v.FoutCode);
    EXPECT_EQ("Bakkerij", v.Naam);
    EXPECT_EQ("bakkerij.V22A", v.Bestandsnaam);
    EXPECT_EQ(CodeerDatum(2022, 3, 4), v.DatumGemaakt);
    EXPECT_EQ(GetVerzendDir() + "812345678V-L21-01.xbrl", bestand);
    ASSERT_FALSE(xbrl.empty());
    EXPECT_EQ(0u, xbrl.front().find("<?xml"));
    EXPECT_EQ("Controle", waarschuwingen.Strings(0));

    // Without checks (the developers' build) only the build's own messages can be in the list; no approval.
    Jn("jn_wachtOpAkkoordKlant") = "n";
    bron.ZonderControle = true;
    bron.AangiftePeriode = 40;
    waarschuwingen.Clear();
    EXPECT_EQ(0, MaakXbrlVerzending(bron, v, melding, waarschuwingen, xbrl, bestand));
    EXPECT_EQ(1, checker.aanroepen);
    for (int i = 0; i < waarschuwingen.Count(); ++i)
        EXPECT_NE("Controle", waarschuwingen.Strings(i));
    EXPECT_EQ("812345678V-21-01", v.BerichtGUID);
    EXPECT_EQ(100, v.VerzendStatus);
    EXPECT_EQ(0, v.KlantAkkoordVia);
    InstalleerVerzendKlok(klok);
}

// The fingerprint of a return's figures, which tells whether a send file still carries them: the same figures give
// the same fingerprint in another version of the program and in another office (its BECON number, the user's
// data, which the send file carries too); an answer changed gives another, and set back the first again.
TEST_F(VerzendFlowKern, TheFingerprintFollowsTheReturnsFiguresNotTheVersionOrTheOffice)
{
    VpbGrid grid;
    auto winst = MaakVpbWinst(grid, 0, VpbRowNumbers());
    Aangifte().Strings[1] = "Bakkerij";
    Aangifte().Strings[4] = "812345678";
    const auto info = [&](const std::string& becon, const std::string& gebruiker) {
        TBerichtInfo i = VulBerichtInfo(winst.get(), Aangifte(), "", 0, gebruiker, "0101234567");
        i.BECONnr = becon;
        return i;
    };
    ZetProgrammaVersieBron([] { return std::string("21.3.0"); });
    const std::string eerst = AangifteVingerafdruk(info("123456", "A. Jansen"));
    EXPECT_EQ(64u, eerst.size());
    ZetProgrammaVersieBron([] { return std::string("21.4.1"); });
    EXPECT_EQ(eerst, AangifteVingerafdruk(info("654321", "B. de Vries")));

    Jn("jn_Art15_18Art36_38NietToep") = "j";
    const std::string ander = AangifteVingerafdruk(info("123456", "A. Jansen"));
    EXPECT_NE(eerst, ander);
    Jn("jn_Art15_18Art36_38NietToep") = "";
    EXPECT_EQ(eerst, AangifteVingerafdruk(info("123456", "A. Jansen")));
    ZetProgrammaVersieBron(nullptr);
}

} // namespace
} // namespace halvorin::testing
