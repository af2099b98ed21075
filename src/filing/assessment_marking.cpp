#include "filing/assessment_marking.h"

#include "database/assessments.h"
#include "database/client_year_record.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/last_error.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/return_info.h"
#include "database/transactions.h"
#include "filing/vpb_declarant.h"
#include "foundation/date_routines.h"
#include "returnmodel/return_data.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace halvorin {

namespace {

constexpr std::int32_t kTaakCodeNieuweAangifte = 100;

// The assessment kind of a tax kind and return period (the return record a computed assessment is linked to).
struct TAanslagSoortKoppeling {
    std::int32_t Soort;
    std::int32_t BelastingMiddel;
    std::int32_t Periode;
};
constexpr TAanslagSoortKoppeling kKoppelingen[] = {
    {110, 1, 40}, {125, 1, 99}, {180, 6, 40}, {190, 6, 99}, {200, 4, 40}, {210, 4, 99},
};

// The return record of the client's year, tax kind and period; a new one (task 100) when there is none.
std::int32_t AangifteRecordVoor(std::int32_t klantID, std::int32_t jaar, std::int32_t middel, std::int32_t periode)
{
    THlvAangifteInfoRec rec;
    if (GetAangifteInfoBijSleutel(klantID, jaar, periode, middel, 0, rec))
        return rec.ID;
    rec = THlvAangifteInfoRec{};
    rec.KlantID = klantID;
    rec.Jaar = jaar;
    rec.Periode = periode;
    rec.BelastingMiddel = middel;
    rec.SubNummer = 0;
    rec.HuidigeTaakCode = kTaakCodeNieuweAangifte;
    BergAangifteInfo(rec);
    return rec.ID;
}

struct TBerekendeAanslag {
    std::int32_t Soort = 0;
    TCalcRecord Calc;
};

// Stores the computed assessment: the client's live assessment of the year, kind and code is updated, else a
// new one is added.
void BergBerekendeAanslag(std::int32_t klantID, std::int32_t jaar, std::int32_t middel, std::int32_t periode,
                          std::int64_t berekend, const TBerekendeAanslag& a)
{
    THlvAanslagRec nieuw;
    nieuw.KlantID = klantID;
    nieuw.Jaar = jaar;
    nieuw.AanslagCode = "CALC";
    nieuw.AangifteID = AangifteRecordVoor(klantID, jaar, middel, periode);
    nieuw.BelastingSoort = a.Soort;
    nieuw.Omschrijving = a.Calc.Omschrijving;
    nieuw.Datum = IsGeldigeDatumTekst(a.Calc.Datum) ? TekstNaarDatumTijd(a.Calc.Datum, "") : 0;
    nieuw.BelastbaarBedrag = AanslagGeheelBedrag(a.Calc.BelastbaarBedrag);
    nieuw.BelastbaarBedragExt = a.Calc.BelastbaarBedrag;
    nieuw.Belasting = AanslagGeheelBedrag(a.Calc.Belasting);
    nieuw.BelastingExt = a.Calc.Belasting;
    nieuw.Betaald = static_cast<std::int32_t>(berekend);

    THlvAanslagRec bestaand;
    if (GetAanslagBijSoort(klantID, jaar, a.Soort, "CALC", bestaand)) {
        nieuw.ID = bestaand.ID;
        nieuw.Nieuw = false;
    }
    if (nieuw.AangifteID == 0)
        for (const TAanslagSoortKoppeling& k : kKoppelingen)
            if (k.Soort == a.Soort)
                nieuw.AangifteID = GetAangifteID(klantID, jaar, k.Periode, k.BelastingMiddel, 0);
    BergAanslag(nieuw);
    // The whole-euro columns as this marking defines them (the value + 0.01 truncated, 0 out of range); the
    // store itself rounds, and keeps an old row's value when the amount is out of range.
    if (ExecSqlParams(" UPDATE HlvAanslagen SET BelastbaarBedrag = ?, Belasting = ?" + SqlWhere("ID = ?"),
                      {ado::Value(nieuw.BelastbaarBedrag), ado::Value(nieuw.Belasting), ado::Value(nieuw.ID)}) < 0)
        GooiLaatsteFout();
}

// The general sent marking: the client-year record and the computed assessments asked for, in one
// transaction.
void ZetVerzonden(std::int32_t klantID, std::int32_t jaar, const std::string& datum, std::int32_t middel,
                  const std::string& medium, bool langBoekjaar, std::int64_t berekend,
                  const std::vector<TBerekendeAanslag>& aanslagen)
{
    if (middel != 1 && middel != 4)
        return;
    const bool extraJaar = middel == 4 && langBoekjaar;
    const std::string tabel = extraJaar ? kUitExtraJaar : kUitSchatVelden;
    const std::int32_t periode = extraJaar ? 41 : 40;
    THlvTransactie transactie;
    THlvAdoQuery q(0);
    if (!SelectUitSchatVelden(q, klantID, tabel, jaar))
        throw EIDnotFound("Klant met ID = " + std::to_string(klantID) + " en jaar = " + std::to_string(jaar) +
                          " niet gevonden");
    OpenVoorBerg(false, q, tabel);
    SchrijfEnPost(q, [&] {
        ZetDatumVeld(q, "AangifteVerzonden", datum);
        q.SetField("AangifteMedium", ado::Value(medium.substr(0, 1)));
    });
    for (const TBerekendeAanslag& a : aanslagen)
        BergBerekendeAanslag(klantID, jaar, middel, periode, berekend, a);
}

} // namespace

std::int32_t AanslagGeheelBedrag(long double waarde)
{
    if (!(waarde > -2147483647.0L && waarde < 2147483647.0L))
        return 0;
    return static_cast<std::int32_t>(std::trunc(waarde + 0.01L));
}

void VulCalcRecord(const std::string& datum, TCalcRecord& rec)
{
    rec = TCalcRecord{};
    rec.AanslagCode = "CALC";
    rec.EuroKeus = JaNeeByName("jn_eurokeus").substr(0, 1);
    rec.BelastbaarBedrag = AmountByName("b_PosTeBelasten_guldens");
    rec.Belasting = AmountByName("b_belNaElders");
    rec.Datum = datum;
}

void ZetAangifteVerzonden(std::int32_t klantID, std::int32_t jaar, bool langBoekjaar, std::int64_t berekend,
                          const TCalcRecord& calc, const std::string& medium, const std::string& datum)
{
    ZetVerzonden(klantID, jaar, datum, 4, medium, langBoekjaar, berekend, {TBerekendeAanslag{200, calc}});
}

void ZetVerzondenDatumMedium(std::int32_t klantID, std::int32_t jaar, const std::string& datum,
                             std::int32_t belastingMiddel, const std::string& medium)
{
    ZetVerzonden(klantID, jaar, datum, belastingMiddel, medium, false, 0, {});
}

} // namespace halvorin
