#include "workflow/tax_interest_report.h"

#include "foundation/float_routines.h"
#include "reports/line_report.h"
#include "workflow/tax_interest.h"

#include <cmath>
#include <cstdlib>

namespace halvorin {

namespace {

void LabelRegel(const std::string& label, const std::string& waarde)
{
    SchrijfTekstTekst(label, waarde, RegelEngine().LabelKolommen);
}

void BedragRegel(const std::string& label, std::int64_t bedrag)
{
    SchrijfTekstBedrag(label, RegelEngine().LabelKolommen, bedrag);
}

std::string Getal(long double waarde, int decimalen)
{
    return FloatToStrFixedSep(waarde, decimalen, ',');
}

std::string Rechts(const std::string& tekst, int breedte)
{
    return tekst.size() >= static_cast<std::size_t>(breedte) ? tekst
                                                             : std::string(breedte - tekst.size(), ' ') + tekst;
}

// The case in words, at most 70 characters.
std::string Omschrijving(const TBelastingrenteGegevens& g)
{
    const std::string belasting = g.Belastingsoort == "v" ? "vennootschapsbelasting" : "inkomstenbelasting";
    std::string soort;
    if (g.TypeAanslag == "1")
        soort = " voorlopige aanslag " + belasting + " na verzoek";
    else if (g.TypeAanslag == "2")
        soort = " voorlopige aanslag " + belasting + " na aangifte";
    else if (g.TypeAanslag == "3")
        soort = " definitieve aanslag " + belasting;
    else if (g.TypeAanslag == "4")
        soort = " navorderingsaanslag " + belasting + " op verzoek";
    else if (g.TypeAanslag == "5")
        soort = " navorderingsaanslag " + belasting + " zonder verzoek";
    else
        return {};
    return ((g.AanslagBedrag < 0 ? "Negatieve" : "Positieve") + soort).substr(0, 70);
}

} // namespace

std::string DatumMetStreepjes(std::string_view datum)
{
    if (datum.size() != 8)
        return std::string(datum);
    return std::string(datum.substr(0, 2)) + "-" + std::string(datum.substr(2, 2)) + "-" +
           std::string(datum.substr(4));
}

void DrukBelastingrente()
{
    const TBelastingrente& b = Belastingrente();
    const TBelastingrenteGegevens& g = b.Gegevens;
    InitKopRegels();
    SchrijfKopje("Berekening belastingrente");
    SchrijfRegel(Omschrijving(g));
    if (g.EindePeriode.rfind("3112", 0) == 0)
        LabelRegel("Belastingjaar", std::to_string(g.Belastingjaar));
    else
        LabelRegel("Einde belastingperiode", DatumMetStreepjes(b.Periode.EindeTijdvak));
    const std::string stuk = g.TypeAanslag == "1" ? "verzoek"
                             : g.TypeAanslag == "2" || g.TypeAanslag == "3" ? "aangifte"
                                                                            : "";
    if (g.TypeAanslag != "5")
        LabelRegel("Datum " + stuk, DatumMetStreepjes(g.DatumIndiening));
    SchrijfLegeRegel();
    LabelRegel("Datum van de aanslag", DatumMetStreepjes(g.DagtekeningAanslag));
    if (g.TypeAanslag == "1" || g.TypeAanslag == "2" || g.TypeAanslag == "3") {
        SchrijfRegel((g.AanslagConform == "j" ? "Aanslag conform " : "Aanslag niet conform ") + stuk);
        LabelRegel("Zes weken na datum aanslag", DatumMetStreepjes(b.Periode.ZesWekenNaAanslag));
    }
    if (g.AanslagBedrag < 0)
        BedragRegel("Bedrag van de aanslag (terug te ontvangen)", std::llabs(g.AanslagBedrag));
    else
        BedragRegel("Bedrag van de aanslag (te betalen)", g.AanslagBedrag);
    SchrijfLegeRegel();
    if (b.RenteStatus != 1) {
        SchrijfRegel(b.Conclusie);
        LeegRegelBuffer();
        return;
    }
    LabelRegel("Datum aanvang berekening rente", DatumMetStreepjes(b.Periode.VanDatum));
    LabelRegel("Datum einde berekening rente", DatumMetStreepjes(b.Periode.TotDatum));
    if (!b.ExtraTekst.empty())
        SchrijfRegel(b.ExtraTekst);
    SchrijfLegeRegel();
    SchrijfRegel("Van        _Tot en met _" + Rechts("Dagen", 6) + " _" + Rechts("Perc.", 10) + Rechts("Rente", 15));
    SchrijfLegeRegel();
    const auto& perioden = g.Belastingsoort == "v" ? b.Tabel.VPB : b.Tabel.IB;
    int regels = 0;
    for (const TBelastingrenteTariefPeriode& p : perioden) {
        if (p.Bedrag == 0)
            continue;
        SchrijfRegel(DatumMetStreepjes(p.VanDeel) + " _" + DatumMetStreepjes(p.TotDeel) + " _" +
                     Rechts(std::to_string(p.Dagen), 6) + " _" + Rechts(Getal(p.Rente, 2) + "%", 10) +
                     Rechts(Getal(p.Bedrag, 2), 15));
        ++regels;
    }
    // The days after the table's last rate period: shown as a row of their own, without a rate or interest.
    if (b.NietBerekendeDagen > 0)
        SchrijfRegel(DatumMetStreepjes(b.NietBerekendVan) + " _" + DatumMetStreepjes(b.NietBerekendTot) + " _" +
                     Rechts(std::to_string(b.NietBerekendeDagen), 6) + " _" + Rechts("onbekend", 10) +
                     Rechts("niet berekend", 15));
    if (regels > 1) {
        SchrijfRegel(RechtsUitlijnen(PlusLijnVeld(), 57));
        SchrijfRegel(RechtsUitlijnen(Getal(b.RenteBedrag, 2), 57));
    }
    SchrijfLegeRegel();
    if (const std::vector<std::string> niet = BelastingrenteNietBerekendTekst(b); !niet.empty()) {
        for (const std::string& regel : niet)
            SchrijfRegel(regel);
        SchrijfLegeRegel();
    }
    BedragRegel(g.AanslagBedrag < 0 ? "Terug te ontvangen belastingrente" : "Te betalen belastingrente",
                b.RenteAfgerond);
    LeegRegelBuffer();
}

} // namespace halvorin
