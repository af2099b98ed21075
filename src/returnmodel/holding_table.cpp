/*
 * Fills, computes, writes and reads a fixed amounts table whose last row is derived from the two
 * rows above it. LeesRegel and LeesEigenWaarden take the stored values, after which NaLezen
 * restores the row count and recomputes, so totals held in a document are replaced. Code that
 * changes an amount in the first two rows must call BerekenTotalen before it uses a row total or
 * the last row.
 */
#include "returnmodel/holding_table.h"

#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/return_data.h"
#include "returnmodel/row_field_helpers.h"

#include <array>

namespace halvorin {

using rijveld::Cap;

namespace {
// The factor with which each of the first two rows enters the last.
constexpr std::array<int, 2> kRijFactoren = {+1, -1};
} // namespace

void TModelBData::MaakLeeg()
{
    *this = TModelBData();
}

bool TModelBData::IsLeeg() const
{
    return Houdster == 0 && Licentie == 0 && Financiering == 0 && Overige == 0 && Totaal == 0;
}

bool TModelBData::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteFloatXML("Houdster", Houdster);
    s.WriteFloatXML("Licentie", Licentie);
    s.WriteFloatXML("Financiering", Financiering);
    s.WriteFloatXML("Overige", Overige);
    s.WriteFloatXML("Totaal", Totaal);
    return true;
}

bool TModelBData::LeesRegel(TLijstLezer& l)
{
    MaakLeeg();
    // The reads name no field, so they must keep the exact order in which SchrijfRegel writes.
    Houdster = l.ReadFloat();
    Licentie = l.ReadFloat();
    Financiering = l.ReadFloat();
    Overige = l.ReadFloat();
    Totaal = l.ReadFloat();
    return true;
}

void TModelBData::BerekenRijTotaal()
{
    Totaal = Houdster + Licentie + Financiering + Overige;
}

TModelB::TModelB() : TSpecLijst(TLijstSoort::ObjectLijst)
{
    for (int i = 0; i < kAantalRijen; ++i) NieuweRegel();
}

void TModelB::BerekenTotalen()
{
    // Needs the three rows in place: the target is then index 2, apart from the sources at 0 and
    // 1. It is cleared first because the loop adds to it. With 100, 50, 0, 0 in row 1 and 30, 10,
    // 0, 0 in row 2, the row totals are 150 and 40, and the last row becomes 70, 40, 0, 0 with
    // total 110.
    TModelBData& laatste = GetRegel(Count() - 1);
    laatste.MaakLeeg();
    for (std::size_t i = 0; i < kRijFactoren.size(); ++i) {
        TModelBData& rij = GetRegel(static_cast<int>(i));
        rij.BerekenRijTotaal();
        const long double f = kRijFactoren[i];
        laatste.Houdster += f * rij.Houdster;
        laatste.Licentie += f * rij.Licentie;
        laatste.Financiering += f * rij.Financiering;
        laatste.Overige += f * rij.Overige;
        laatste.Totaal += f * rij.Totaal;
    }
}

bool TModelB::HeeftGegevens() const
{
    for (int i = 0; i < Count() && i < kAantalRijen; ++i) {
        if (!GetRegel(i).IsLeeg()) return true;
    }
    return false;
}

bool TModelB::IsVanToepassing(const std::string& jnModelBGeldtmaarIsLeeg) const
{
    return HeeftGegevens() || jnModelBGeldtmaarIsLeeg == "j";
}

void TModelB::VulTestgegevens()
{
    WerkzaamhedenBinnenConcern = "j";
    BeroepOpVerdrag = "j";
    VereistenAanwezigheid = "j";
    // Stops before the last row, which BerekenTotalen overwrites. Houdster becomes 2819 and 5632,
    // so that column of the last row ends at -2813.
    for (int k = 1; k < Count(); ++k) {
        TModelBData& rij = GetRegel(k - 1);
        rij.Houdster = k * 2813 + 6;
        rij.Licentie = k * 2813 + 7;
        rij.Financiering = k * 2813 + 8;
        rij.Overige = k * 2813 + 9;
    }
    BerekenTotalen();
}

bool TModelB::SchrijfEigenWaarden(TLijstSchrijver& s)
{
    s.WriteJaNeeXML(WerkzaamhedenBinnenConcern, "WerkzaamhedenBinnenConcern");
    s.WriteJaNeeXML(BeroepOpVerdrag, "BeroepOpVerdrag");
    s.WriteJaNeeXML(VereistenAanwezigheid, "VereistenAanwezigheid");
    return true;
}

bool TModelB::LeesEigenWaarden(TLijstLezer& l)
{
    WerkzaamhedenBinnenConcern = Cap(l.ReadString(), 1);
    BeroepOpVerdrag = Cap(l.ReadString(), 1);
    VereistenAanwezigheid = Cap(l.ReadString(), 1);
    return true;
}

void TModelB::NaLezen()
{
    // A document may hold any count; the computation needs the three rows and their meaning is fixed.
    while (Count() > kAantalRijen) Delete(Count() - 1);
    VulAan(kAantalRijen);
    // Must follow the correction of the row count, because BerekenTotalen writes to whichever row
    // is last.
    BerekenTotalen();
}

namespace {

// Installed when this unit is linked in, which creating the table guarantees.
const bool gekoppeld = [] {
    TLijstRekenstappen& stappen = LijstRekenstappen();
    stappen.ModelBIsVanToepassing = [](TAangifteData& a) { return a.Lijsten.ModelB->IsVanToepassing(a.JaNee[15]); };
    stappen.ModelBBerekenTotalen = [](TAangifteData& a) { a.Lijsten.ModelB->BerekenTotalen(); };
    return true;
}();

} // namespace

} // namespace halvorin
