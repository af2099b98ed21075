// The tax-interest printout as the line renderer collects it for the screen: the lines of the case, the
// choice between the interest table and the conclusion, and the sum lines only under more than one period.

#include "reports/line_report.h"
#include "workflow/tax_interest.h"
#include "workflow/tax_interest_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {
namespace {

// A screen device that opens and keeps nothing: the renderer collects the lines itself.
class StilApparaat : public RegelApparaat {
public:
    bool Open() override { return true; }
    void Sluit() override {}
    void NieuwePagina() override {}
    void StuurRegel(const std::string&) override {}
};

// The collected lines as a reader sees them: control bytes dropped, blanks folded, empty lines left out.
std::vector<std::string> Afdruk()
{
    StilApparaat apparaat;
    RegelApparaat* vorig = ZetRegelApparaat(&apparaat);
    auto& e = RegelEngine();
    e.OutputSoort = 0;
    e.Verzamelen = true;
    e.NieuweVerzameling = true;
    e.ValutaAfdrukken = false;
    PrintJob([] { DrukBelastingrente(); });
    e.Verzamelen = false;
    ZetRegelApparaat(vorig);
    std::vector<std::string> regels;
    for (const std::string& ruw : e.SchermRegels) {
        std::string tekst;
        for (char c : ruw) {
            if (static_cast<unsigned char>(c) < 32)
                continue;
            if (c == ' ' && (tekst.empty() || tekst.back() == ' '))
                continue;
            tekst += c;
        }
        while (!tekst.empty() && tekst.back() == ' ')
            tekst.pop_back();
        if (!tekst.empty())
            regels.push_back(tekst);
    }
    return regels;
}

bool Heeft(const std::vector<std::string>& regels, const std::string& regel)
{
    return std::find(regels.begin(), regels.end(), regel) != regels.end();
}

bool HeeftDeel(const std::vector<std::string>& regels, const std::string& deel)
{
    return std::any_of(regels.begin(), regels.end(),
                       [&](const std::string& r) { return r.find(deel) != std::string::npos; });
}

TBelastingrenteGegevens& NieuwGeval()
{
    Belastingrente() = TBelastingrente{};
    return Belastingrente().Gegevens;
}

// A new case of an assessment after a return: the tax ("i" or "v"), the kind of assessment, whether it follows
// the return ("j" or "n"), the tax year, the date the return was filed, the assessment's date and its amount.
TBelastingrenteGegevens& NieuwAangifteGeval(const std::string& soort, const std::string& type,
                                             const std::string& conform, std::int32_t jaar,
                                             const std::string& indiening, const std::string& dagtekening,
                                             std::int64_t bedrag)
{
    TBelastingrenteGegevens& d = NieuwGeval();
    d.Belastingsoort = soort;
    d.TypeAanslag = type;
    d.AanslagConform = conform;
    d.Belastingjaar = jaar;
    d.DatumIndiening = indiening;
    d.DagtekeningAanslag = dagtekening;
    d.AanslagBedrag = bedrag;
    return d;
}

TEST(BelastingrenteAfdruk, BrokenYearWithoutRequestAndOneOrTwoRatePeriods)
{
    TBelastingrenteGegevens& d = NieuwGeval();
    d.Belastingsoort = "v";
    d.TypeAanslag = "5";
    d.Belastingjaar = 2021;
    d.GebrokenBoekjaar = "j";
    d.EindDatum = "30062021";
    d.DagtekeningAanslag = "01022022";
    d.AanslagBedrag = 36000;
    BerekenBelastingrente();
    std::vector<std::string> regels = Afdruk();
    ASSERT_FALSE(regels.empty());
    EXPECT_EQ(regels[0], "Berekening belastingrente");
    EXPECT_EQ(regels[1], "Positieve navorderingsaanslag vennootschapsbelasting zonder verzoek");
    EXPECT_TRUE(Heeft(regels, "Einde belastingperiode 30-06-2021"));
    EXPECT_FALSE(HeeftDeel(regels, "Belastingjaar"));
    EXPECT_FALSE(HeeftDeel(regels, "Datum verzoek")) << "kind 5 has no request date";
    EXPECT_FALSE(HeeftDeel(regels, "conform"));
    EXPECT_TRUE(Heeft(regels, "Datum van de aanslag 01-02-2022"));
    EXPECT_TRUE(Heeft(regels, "Bedrag van de aanslag (te betalen) 36.000"));
    EXPECT_TRUE(Heeft(regels, "Datum aanvang berekening rente 01-01-2022"));
    EXPECT_TRUE(Heeft(regels, "Datum einde berekening rente 02-03-2022"));
    EXPECT_TRUE(Heeft(regels, "Van Tot en met Dagen Perc. Rente"));
    EXPECT_TRUE(Heeft(regels, "01-01-2022 02-03-2022 62 8,00% 496,00"));
    EXPECT_FALSE(HeeftDeel(regels, "+")) << "one period prints no sum lines";
    EXPECT_EQ(regels.back(), "Te betalen belastingrente 496");

    d.WettelijkeRente[2] = 6;
    BerekenBelastingrente();
    regels = Afdruk();
    EXPECT_TRUE(Heeft(regels, "01-01-2022 28-02-2022 60 8,00% 480,00"));
    EXPECT_TRUE(Heeft(regels, "01-03-2022 02-03-2022 2 6,00% 12,00"));
    EXPECT_TRUE(HeeftDeel(regels, "+ ---"));
    EXPECT_TRUE(Heeft(regels, "492,00"));
}

TEST(BelastingrenteAfdruk, CalendarYearReturnAndConclusionWithoutInterest)
{
    TBelastingrenteGegevens& d = NieuwAangifteGeval("v", "2", "j", 2021, "01042022", "01102022", 10000);
    BerekenBelastingrente();
    std::vector<std::string> regels = Afdruk();
    EXPECT_EQ(regels[1], "Positieve voorlopige aanslag vennootschapsbelasting na aangifte");
    EXPECT_TRUE(Heeft(regels, "Belastingjaar 2021"));
    EXPECT_TRUE(Heeft(regels, "Datum aangifte 01-04-2022"));
    EXPECT_TRUE(Heeft(regels, "Aanslag conform aangifte"));
    EXPECT_TRUE(HeeftDeel(regels, "Zes weken na datum aanslag"));
    EXPECT_TRUE(Heeft(regels, "(negentien weken na ontvangst aangifte)"));
    EXPECT_TRUE(Heeft(regels, "Datum aanvang berekening rente 01-07-2022"));

    // IB within the filing term: the conclusion takes the place of the table.
    d = TBelastingrenteGegevens{};
    d.Belastingsoort = "i";
    d.TypeAanslag = "3";
    d.AanslagConform = "n";
    d.Belastingjaar = 2021;
    d.DatumIndiening = "15042022";
    d.DagtekeningAanslag = "01092022";
    d.AanslagBedrag = -2500;
    BerekenBelastingrente();
    regels = Afdruk();
    EXPECT_EQ(regels[1], "Negatieve definitieve aanslag inkomstenbelasting");
    EXPECT_TRUE(Heeft(regels, "Aanslag niet conform aangifte"));
    EXPECT_TRUE(Heeft(regels, "Bedrag van de aanslag (terug te ontvangen) 2.500"));
    EXPECT_EQ(regels.back(), Belastingrente().Conclusie);
    EXPECT_FALSE(HeeftDeel(regels, "Dagen"));
}

// A period that runs past the last date of the rate table (31-12-2024): the days after it are printed as a row
// of their own, with the reason, not left out of the figure without a word. A period inside the table prints
// no such row.
TEST(BelastingrenteAfdruk, DaysAfterTheRateTableAreNamedWithTheirReason)
{
    TBelastingrenteGegevens& d = NieuwAangifteGeval("v", "3", "n", 2021, "30052022", "01032025", 77000);
    BerekenBelastingrente();
    const TBelastingrente& b = Belastingrente();
    EXPECT_EQ(b.Periode.VanDatum, "01072022");
    EXPECT_EQ(b.Periode.TotDatum, "12042025");
    EXPECT_EQ(b.NietBerekendVan, "01012025");
    EXPECT_EQ(b.NietBerekendTot, "12042025");
    EXPECT_EQ(b.NietBerekendeDagen, 102);
    EXPECT_EQ(b.TabelEinde, "31122024");
    EXPECT_EQ(b.RenteAfgerond, 15400) << "the counted days keep their interest";
    std::vector<std::string> regels = Afdruk();
    EXPECT_TRUE(Heeft(regels, "01-07-2022 31-12-2024 900 8,00% 15400,00")) << ::testing::PrintToString(regels);
    EXPECT_TRUE(Heeft(regels, "01-01-2025 12-04-2025 102 onbekend niet berekend")) << ::testing::PrintToString(regels);
    EXPECT_TRUE(Heeft(regels, "Over 102 dagen, van 01-01-2025 t/m 12-04-2025, is geen belastingrente berekend:"));
    EXPECT_TRUE(Heeft(regels, "na 31-12-2024 is geen rentepercentage bekend."));
    EXPECT_EQ(regels.back(), "Te betalen belastingrente 15.400");

    // An assessment whose period ends inside the table: every day counted, nothing named.
    d.DagtekeningAanslag = "01102024";
    BerekenBelastingrente();
    EXPECT_EQ(b.NietBerekendeDagen, 0);
    EXPECT_TRUE(b.NietBerekendVan.empty());
    regels = Afdruk();
    EXPECT_FALSE(HeeftDeel(regels, "niet berekend"));
    EXPECT_FALSE(HeeftDeel(regels, "rentepercentage"));
    EXPECT_TRUE(BelastingrenteNietBerekendTekst(b).empty());

    // An additional assessment without request: its month after the assessment ends past the table.
    d.TypeAanslag = "5";
    d.DagtekeningAanslag = "15012025";
    BerekenBelastingrente();
    EXPECT_EQ(b.Periode.TotDatum, "16022025");
    EXPECT_EQ(b.NietBerekendVan, "01012025");
    EXPECT_EQ(b.NietBerekendTot, "16022025");
    EXPECT_EQ(b.NietBerekendeDagen, 46);
}

} // namespace
} // namespace halvorin
