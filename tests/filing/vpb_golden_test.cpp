// The instances of a single company with its previous-year balance and of a fiscal unity of a parent and two
// subsidiaries, one joined on 1 April 2021, compared byte for byte with hand-checked golden files. With
// XBRL_GOLDEN_WRITE set the files are written instead (to be checked by hand before they are committed).

#include "vpb_instance_fixture.h"

#include <cstdlib>
#include <fstream>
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

} // namespace
} // namespace halvorin
