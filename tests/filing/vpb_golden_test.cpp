// The instances of a single company with its previous-year balance and of a fiscal unity of a parent and two
// subsidiaries, one joined on 1 April 2021, compared byte for byte with hand-checked golden files; and the
// complete instances, with every detail list filled, of a single company, a fiscal unity and a non-resident
// (C) return. With XBRL_GOLDEN_WRITE set the files are written instead (to be checked by hand before they are
// committed).

#include "vpb_complete_return.h"
#include "vpb_instance_fixture.h"

#include "filing/vpb_declarant.h"
#include "profit/landbouw.h"
#include "returnmodel/return_records.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace halvorin {
namespace {

using testing::ZetItem;

class VpbGolden : public testing::VpbInstanceTest {
protected:
    void Compare(const std::string& fileName)
    {
        const std::string path = std::string(TEST_DATA_DIR) + "/" + fileName;
        if (std::getenv("XBRL_GOLDEN_WRITE")) {
            std::ofstream(path, std::ios::binary) << instance;
            return;
        }
        std::ifstream file(path, std::ios::binary);
        ASSERT_TRUE(file.good()) << path;
        std::ostringstream golden;
        golden << file.rdbuf();
        EXPECT_EQ(instance, golden.str());
    }

    // A small balance sheet and profit and loss account on package `p`, last year's figures beside it.
    void Figures(int p, long double scale)
    {
        ZetItem(*winst, p, 4, 1000 * scale, 0, 1200 * scale);         // goodwill
        winst->GiveRowData(p, 4)->KostenIn = 3000 * scale;
        ZetItem(*winst, p, 9, 5000 * scale, -400 * scale, 4500 * scale);  // machines, fiscal adjustment
        ZetItem(*winst, p, 26, 2500 * scale, 0, 2000 * scale);         // trade receivables
        ZetItem(*winst, p, 36, 4000 * scale, 0, 4000 * scale);         // paid-up capital
        ZetItem(*winst, p, 39, 2500.5L * scale, 0, 1500 * scale);      // profit reserves
        ZetItem(*winst, p, 46, 1000 * scale, 0, 600 * scale, "Reorganisatie");
        ZetItem(*winst, p, 52, 1000 * scale, 0, 1000 * scale);         // suppliers
        ZetItem(*winst, p, 121, 90000 * scale);                        // turnover
        ZetItem(*winst, p, 139, 60000 * scale);                        // wages
        ZetItem(*winst, p, 97, 0, 0, 700 * scale);                     // taxed compartment reserve, last year
    }
};

TEST_F(VpbGolden, SingleCompanyWithPreviousYearBalance)
{
    Make(0);
    Figures(-1, 1);
    ZetItem(*winst, -1, 41, 300, 0, 0, "Garantie <2021> & later");
    THerInvAfsc& herinv = *winst->GetWHerInv().NieuweRij();
    herinv.Omsch = "Bedrijfspand";
    herinv.BoekWinst = 20000;
    herinv.BoekWaard = 80000;
    herinv.AfscPerc = 2.5L;
    herinv.JaarVreemd = "2020";
    winst->GetBTWSpec().OBBoekjaar = 1250;
    Aangifte().JaNee[142] = "j";
    Build();
    Compare("vpb_single_company.xbrl");
}

TEST_F(VpbGolden, FiscalUnityOfAParentAndTwoSubsidiaries)
{
    Make(3);
    const char* names[] = {"Moeder Holding BV", "Dochter Noord BV", "Dochter Zuid BV"};
    const char* numbers[] = {"", "8001.23.456", "800 223 344"};
    for (int p = 0; p < 3; ++p) {
        winst->GetSlave(p)->Bedrijfsnaam = names[p];
        winst->GetSlave(p)->FiscNum = numbers[p];
        winst->GetSlave(p)->Activiteit = "Groothandel";
        Figures(p, p + 1);
    }
    winst->GetSlave(2)->WasGevoegd = "j";
    winst->GetSlave(2)->StartBoekjaarGeVoegdedochter = "01042021";
    winst->ActivateMaster();
    Aangifte().JaNee[142] = "j";
    Build();
    Compare("vpb_fiscal_unity.xbrl");

    // Every fact is one the element table allows its party: the declarant G, the parent I, a subsidiary K,
    // and for the start of the period F, J and L; upper case for an instant.
    for (pugi::xml_node fact : doc.document_element().children()) {
        const std::string context = fact.attribute("contextRef").value();
        if (context.empty())
            continue;
        const bool begin = context.size() > 3 && context.compare(context.size() - 3, 3, "VJI") == 0;
        char cube = context.rfind("Decl", 0) == 0 ? 'G' : context.rfind("Moedermij", 0) == 0 ? 'I' : 'K';
        if (begin)
            cube = static_cast<char>(cube == 'G' ? 'F' : cube + 1);
        const int index = VpbElementIndex(fact.name());
        ASSERT_NE(index, 0) << fact.name();
        const bool instant = VpbElement(index).Instant == 1;
        const char letter = instant ? cube : static_cast<char>(cube - 'A' + 'a');
        EXPECT_NE(std::string(VpbElement(index).CubeLetters).find(letter), std::string::npos)
            << fact.name() << " in " << context;
    }
}

// The complete instances (the fiscal unity: a parent, a subsidiary that left, one joined on 1 April 2021 and
// one dissolved). Each is built twice from the same return and must come out the same text.
class VpbCompleteGolden : public VpbGolden {
protected:
    // The agricultural enterprise's rows on top of the chart the facts read.
    void MaakMetLandbouw(int members)
    {
        testing::NieuweAangifte();
        std::vector<int> rows = testing::VpbRowNumbers();
        for (int n = 420; n <= 440; ++n)
            rows.push_back(n);
        winst = testing::MaakVpbWinst(grid, members, rows);
    }

    void Landbouw()
    {
        TLandbouw& l = winst->GetLandbouw();
        l.jnAGR = "j";
        l.jnALT = true;
        l.jnAVG = true;
        l.NaamOnderneming = "Hoeve De Linde";
        l.ArdTekst = "Melkveehouderij";
        l.IsInBelgieDuits = "n";
        l.IsVervreemdAanBoer = "j";
        for (int i = 1; i <= 2; ++i) {
            TOmschBedrag& afwijking = *l.ALTList.NieuweRij();
            afwijking.Omsch = "Afwijking " + std::to_string(i);
            afwijking.Bedrag = 1200.0L * i;
            TKadasRec& perceel = *l.AVGList.NieuweRij();
            perceel.DatumKoop = "1" + std::to_string(i) + "052021";
            perceel.Perceel = "Hoorn";
            perceel.Sectie = "B " + std::to_string(100 + i);
            perceel.Maat = std::to_string(i) + " ha";
            perceel.VervremPrijs = 50000.0L * i;
            perceel.BoekVremd = 20000.0L * i;
            perceel.Verzend = "j";
        }
    }

    void Adviseur()
    {
        info.Beroepsvereniging = "Register Belastingadviseurs";
        info.KantoorBecon = "123456";
        info.Adviseur.Voorletters = "J.";
        info.Adviseur.Achternaam = "Jansen";
        info.Adviseur.Telefoon = "020-1234567";
    }

    // A single company, an agricultural enterprise with a functional currency.
    void MaakEenmanszaak()
    {
        MaakMetLandbouw(0);
        Figures(-1, 1);
        testing::VulElkeLijst(*winst);
        Landbouw();
        Adviseur();
        Aangifte().JaNee[142] = "j";
        testing::ZetJaNee("jn_functioneel", "j");
        testing::ZetBedrag("b_koersfunctioneelinput", 1.12345678L);
        testing::ZetBedrag("b_factorFunctioneelInput", 1);
        testing::ZetBedrag("b_PosTeBelasten_guldens", 150000);
        testing::ZetBedrag("IncSpecAPV", 1);
    }

    // The fiscal unity, with the answers and amounts its own loss and interest tuples need.
    void MaakFiscaleEenheid()
    {
        Make(4);
        const char* names[] = {"Moeder Holding BV", "Dochter Noord BV", "Dochter Zuid BV", "Dochter Oost BV"};
        const char* numbers[] = {"", "800122334", "800223344", "800334455"};
        for (int p = 0; p < 4; ++p) {
            winst->GetSlave(p)->Bedrijfsnaam = names[p];
            winst->GetSlave(p)->FiscNum = numbers[p];
            winst->GetSlave(p)->Activiteit = "Groothandel";
            Figures(p, p + 1);
        }
        winst->GetSlave(1)->WasOntvoegd = "j";
        winst->GetSlave(1)->ToepArt15ai = "n";
        winst->GetSlave(2)->WasGevoegd = "j";
        winst->GetSlave(2)->StartBoekjaarGeVoegdedochter = "01042021";
        winst->GetSlave(3)->WasOntbonden = "j";
        winst->GetSlave(3)->OnbSchuldVereffDoMa = 1500;
        winst->ActivateMaster();
        testing::VulElkeLijst(*winst);
        Adviseur();
        Aangifte().JaNee[142] = "j";
        testing::ZetJaNee("Jn_FiscaleEenheid", "j");
        testing::ZetBedrag("vp_rab_verrekenbareGestaldeRente", 6000);
        testing::ZetBedrag("_verrekendVorigjaar", 2500);
        Aangifte().VpArray[191] = 4000;
    }

    // A non-resident return with its annual accounts, two Dutch business parts, substantial interests and
    // executives.
    void MaakCBiljet()
    {
        Make(0);
        Figures(-1, 1);
        testing::VulElkeLijst(*winst);
        Adviseur();
        testing::ZetJaNee("jn_cbiljetkeus", "j");
        testing::ZetJaNee("jn_CBiljetMeesturenJaarstuk", "j");
        testing::ZetBedrag("b_CBiljetWinstTotaal", 20000);
        for (int i = 1; i <= 2; ++i) {  // the tables count from 1
            const std::string n = std::to_string(i);
            ZetRecordTekst(Aangifte().OndRecords[i], ondrecord::NaamOnd, 70, "Filiaal " + n);
            ZetRecordTekst(Aangifte().OndRecords[i], ondrecord::ActiviteitenOND, 70, "Handel");
            ZetRecordTekst(Aangifte().OndRecords[i], ondrecord::Adresond, 40, "Coolsingel");
            ZetRecordTekst(Aangifte().OndRecords[i], ondrecord::Huisnummerond, 10, n);
            ZetRecordTekst(Aangifte().OndRecords[i], ondrecord::PostcodeOnd, 10, "3011AD");
            ZetRecordTekst(Aangifte().OndRecords[i], ondrecord::PlaatsOnd, 40, "Rotterdam");
            ZetRecordTekst(Aangifte().ABRecords[i], abrecord::NaamVennootschap, 70, "Belang " + n + " BV");
            ZetRecordTekst(Aangifte().ABRecords[i], abrecord::SoortAB, 70, "Gewone aandelen");
            ZetRecordTekst(Aangifte().ABRecords[i], abrecord::AdresAB, 40, "Markt");
            ZetRecordTekst(Aangifte().ABRecords[i], abrecord::HuisnummerAB, 10, n);
            ZetRecordTekst(Aangifte().ABRecords[i], abrecord::PostcodeAB, 10, "5611EB");
            ZetRecordTekst(Aangifte().ABRecords[i], abrecord::PlaatsAB, 40, "Eindhoven");
            auto& b = Aangifte().Bestuurders[i];
            ZetRecordTekst(b, bestuurder::Voorletter, 10, "P.");
            ZetRecordTekst(b, bestuurder::AchterNaam, 40, "Visser " + n);
            ZetRecordTekst(b, bestuurder::woonland, 10, "BEL");
            ZetRecordTekst(b, bestuurder::woonplaats, 40, "Gent");
            ZetRecordTekst(b, bestuurder::MerkAuto, 40, "Volvo");
        }
    }

    // Builds the return twice, compares the second text with the first and the first with the golden file.
    void CompareBuiltTwice(const std::string& fileName)
    {
        Build();
        const std::string first = instance;
        Build();
        EXPECT_EQ(instance, first) << "two builds of one return differ";
        Compare(fileName);
    }
};

TEST_F(VpbCompleteGolden, SingleCompanyWithEveryList)
{
    MaakEenmanszaak();
    CompareBuiltTwice("vpb_complete_single_company.xbrl");
}

TEST_F(VpbCompleteGolden, FiscalUnityWithEveryList)
{
    MaakFiscaleEenheid();
    CompareBuiltTwice("vpb_complete_fiscal_unity.xbrl");
}

TEST_F(VpbCompleteGolden, NonResidentReturnWithEveryList)
{
    MaakCBiljet();
    CompareBuiltTwice("vpb_complete_cbiljet.xbrl");
}

// Together the complete instances send every tuple of the declarant's sequence: each tuple writer runs on a
// filled list at least once.
TEST_F(VpbCompleteGolden, TogetherTheySendEveryTupleOfTheSequence)
{
    std::set<std::string> tuples;
    for (int soort = 0; soort < 3; ++soort) {
        if (soort == 0) MaakEenmanszaak();
        if (soort == 1) MaakFiscaleEenheid();
        if (soort == 2) MaakCBiljet();
        Build();
        for (const pugi::xpath_node& n : doc.select_nodes("//*[starts-with(name(), 'bd-t:')]"))
            tuples.insert(n.node().name());
    }
    std::vector<TDeclFeit> rows(DeclarantSequenceFirstHalf().begin(), DeclarantSequenceFirstHalf().end());
    rows.insert(rows.end(), DeclarantSequenceSecondHalf().begin(), DeclarantSequenceSecondHalf().end());
    for (const TDeclFeit& row : rows)
        if (row.Soort == TFeitSoort::Tuple) {
            EXPECT_TRUE(tuples.count(row.Element)) << row.Element;
        }
}

} // namespace
} // namespace halvorin
