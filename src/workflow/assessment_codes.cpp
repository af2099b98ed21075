/*
 * Translates between the codings of a tax assessment and finds the return row it belongs to. A
 * fixed table turns text codes into names, and AangifteSoortVanEKA reduces the tax kind, code and
 * period of an EKA to one declaration kind. BepaalAangifteID goes the other way: from the
 * declaration kind to a tax kind, period and sub-number, which together are the search key of a
 * return. VulAanslagUitEKA chains the two and must set the record's kind first, because the search
 * reads it. Period 99 stands for the provisional variant in both directions.
 */
#include "workflow/assessment_codes.h"

#include "database/lookups.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/error_routine.h"
#include "foundation/str_types.h"
#include "returnmodel/code_tables.h"
#include "workflow/status_services.h"

#include <cctype>

namespace halvorin {

namespace {

struct TBelastingCode {
    const char* Code;
    const char* Naam;
    const char* Afkorting;
};

// Searched from the top and compared case-sensitively, so a code has to be unique and in upper
// case. Codes are not all two letters long: VIA and SBU have three. ZF and ZW share one name and
// short form, so the code cannot be recovered from either text.
const TBelastingCode kCodes[] = {
    {"IB", "Inkomstenbelasting", "IB"},
    {"IP", "Inkomstenbelasting / premie volksverzekering", "IB/PV"},
    {"PV", "Premie volksverzekering", "PV"},
    {"VB", "Vermogensbelasting", "VrmB"},
    {"OB", "Omzetbelasting", "OB"},
    {"LB", "Loonbelasting", "LB"},
    {"VP", "Vennootschapsbelasting", "VpB"},
    {"WA", "Wet arbeidsongeschiktheidsverzekeringen zelfstandigen", "Waz"},
    {"ZF", "Ziekenfondswet", "Zfw"},
    {"ZW", "Ziekenfondswet", "Zfw"},
    {"CA", "Conserverende aanslag", "CA"},
    {"ZO", "Zorgverzekeringswet", "Zvw"},
    {"GH", "Gewijzigde heffingsgrondslag", "GH"},
    {"VI", "Voorlopige aanslag inkomstenbelasting", "VA-IB"},
    {"VZ", "Voorlopige aanslag zorgverzekeringswet", "VA-Zvw"},
    {"VIA", "Vooraf ingevulde aangifte", "VIA"},
    {"TS", "Toeslagen", "TSG"},
    {"SBU", "Service bericht uitstel", "SBU"},
};

// The result points into the static table, so it stays valid and must not be freed. Null means an
// unknown code; both callers then build a text from the code itself.
const TBelastingCode* Zoek(const std::string& code)
{
    for (const TBelastingCode& c : kCodes)
        if (code == c.Code)
            return &c;
    return nullptr;
}

std::string Hoofdletters(std::string tekst)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which accented characters have where char is signed.
    for (char& c : tekst)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return tekst;
}

// The live EKA row of the ID; false when there is none.
bool LeesLevendeEKA(std::int32_t id, THlvEKARec& eka)
{
    THlvAdoQuery q(4);
    if (!SelectEKA(q, id, false))
        return false;
    LeesEKA(q, eka);
    return true;
}

// Whether the assessment-period text ends the book year that the period-41 return covers.
bool IsTweedeBoekjaar(const std::string& aanslagperiode, std::int32_t jaar)
{
    // The last eight digits are read as day, month and year of the end date, so separators do not
    // matter. For 2019 a text ending in 31-12-2019 gives "3112" and 2019 and is true, one ending
    // in 30-06-2019 is false, and any end date in 2020 is true.
    const std::string cijfers = AlleenCijfers(aanslagperiode);
    if (cijfers.size() < 8)
        return false;
    const int eindJaar = std::stoi(cijfers.substr(cijfers.size() - 4));
    const std::string dagMaand = cijfers.substr(cijfers.size() - 8, 4);
    return eindJaar == jaar + 1 || (eindJaar == jaar && dagMaand == "3112");
}

} // namespace

std::string BelastingCodeNaam(const std::string& code)
{
    const TBelastingCode* c = Zoek(code);
    return c ? c->Naam : "onbekende belastingsoort (" + code + ")";
}

std::string BelastingCodeAfkorting(const std::string& code)
{
    const TBelastingCode* c = Zoek(code);
    return c ? c->Afkorting : code;
}

std::int32_t BasisAangifteSoort(std::int32_t soort)
{
    switch (soort) {
    case 125: return 110;
    case 190: return 180;
    case 210: return 200;
    default: return soort;
    }
}

std::int32_t AangifteSoortVanEKA(const THlvEKARec& eka)
{
    // Used only by tax kinds 1, 4 and 6. Under tax kind 1 the text code is tested before it, so
    // code "zo" with period 99 gives 180 and not 125.
    const bool voorlopig = eka.Periode == 99;
    switch (eka.BelastingSoort) {
    case 1: {
        const std::string code = Hoofdletters(eka.BelastingCode);
        if (code == "WA")
            return 140;
        if (code == "ZF" || code == "ZW")
            return 150;
        if (code == "ZO")
            return 180;
        if (code == "VZ")
            return 190;
        if (code == "CA")
            return 170;
        return voorlopig ? 125 : 110;
    }
    case 2: return 400;
    case 3: return 300;
    case 4: return voorlopig ? 210 : 200;
    case 5: return 310;
    case 6: return voorlopig ? 190 : 180;
    case 7: return 160;
    case 8: return 155;
    case 13: return 165;
    default: return 99;
    }
}

bool DefAangifteAlGedaan(std::int32_t klantID, std::int32_t jaar, double datum)
{
    if (jaar < 2000 || klantID == 0 || datum < 0.1)
        return false;
    // A database failure is reported and then answered like "not sent", so Vul_AanslagRec_CALC
    // goes on with the provisional kind.
    try {
        THlvAdoQuery q(" SELECT AangifteVerzonden\r\n FROM HlvUitSchatVelden" +
                           SqlWhere(SqlAnd({"KlantID = ?", "Jaar = ?", "AangifteVerzonden IS NOT NULL "})),
                       0, {ado::Value(klantID), ado::Value(jaar)});
        if (q.Eof())
            return false;
        const double verzonden = q.FieldByName("AangifteVerzonden").AsDateTime();
        // The comparison is strict: an assessment dated exactly at the moment of sending does not
        // count as later. A stored value of 0.1 or less counts as no date.
        return verzonden > 0.1 && datum > verzonden;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in DefAangifteAlGedaan: ") + e.what(), mtError, mbOKAlleen, 0, false);
        return false;
    }
}

std::int32_t BepaalAangifteID(const THlvAanslagRec& rec)
{
    std::int32_t periode = 0;
    std::int32_t sub = 0;
    return BepaalAangifteID(rec, periode, sub, "");
}

// For tax kinds 2, 3 and 5 the period is input as well as output: with a period text given, a
// nonzero value is kept and 0 asks for one derived from that text. The other kinds handled here
// overwrite it. When the first check fails, both outputs keep what the caller put in them.
std::int32_t BepaalAangifteID(const THlvAanslagRec& rec, std::int32_t& periode, std::int32_t& subNummer,
                              const std::string& aanslagperiode)
{
    if (rec.KlantID == 0 || rec.Jaar == 0 || rec.BelastingSoort < 100)
        return 0;
    try {
        const std::int32_t middel = AangifteSoortNaarBelastingMiddel(rec.BelastingSoort);
        const auto zoek = [&](std::int32_t p, std::int32_t s) { return ZoekAangifteID(rec.KlantID, middel, p, s, rec.Jaar); };
        // Decided on the declaration kind, since the switch below sees only the tax kind, and that
        // does not tell 200 from 210: AangifteSoortVanEKA derives both from tax kind 4.
        if (rec.BelastingSoort == 125 || rec.BelastingSoort == 190 || rec.BelastingSoort == 210) {
            periode = 99;
            subNummer = 0;
            return zoek(99, 0);
        }
        switch (middel) {
        case 1:
        case 6:
            periode = 40;
            subNummer = 0;
            return zoek(40, 0);
        // One year can have two returns here, under periods 40 and 41. If only one exists, it is
        // taken. If both exist, the period text decides, and 40 stands when the text is missing or
        // too short. With neither, the answer is 0 with period 40.
        case 4: {
            subNummer = 0;
            const std::int32_t id40 = zoek(40, 0);
            const std::int32_t id41 = zoek(41, 0);
            periode = 40;
            if (id41 != 0 && id40 == 0) {
                periode = 41;
                return id41;
            }
            if (id40 != 0 && id41 != 0) {
                std::string tekst = aanslagperiode;
                THlvEKARec eka;
                if (tekst.empty() && LeesLevendeEKA(rec.EkaID, eka))
                    tekst = eka.Aanslagperiode;
                if (IsTweedeBoekjaar(tekst, rec.Jaar)) {
                    periode = 41;
                    return id41;
                }
            }
            return id40;
        }
        case 2:
        case 3:
        case 5: {
            subNummer = RoepHaalSubnummerUitFiscNr(rec.Aanslagnummer);
            std::string tekst = aanslagperiode;
            // Without a text the EKA supplies both values and replaces a period passed in; without
            // a live EKA the search ends with 0.
            if (tekst.empty()) {
                THlvEKARec eka;
                if (!LeesLevendeEKA(rec.EkaID, eka))
                    return 0;
                periode = eka.Periode;
                tekst = eka.Aanslagperiode;
            }
            // The mask keeps the low seven bits, so the derived period lies between 0 and 127.
            if (periode == 0)
                periode = RoepPeriodeUitAanslagperiode(tekst) & 0x7F;
            return zoek(periode, subNummer);
        }
        default:
            return 0;
        }
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in BepaalAangifteID:\r\n") + e.what(), mtError, mbOKAlleen, 0, false);
        return 0;
    }
}

void VulAanslagUitEKA(THlvEKARec& eka, THlvAanslagRec& rec)
{
    rec = THlvAanslagRec{};
    // The record is cleared again after a failed lookup, so a new assessment starts from defaults
    // whatever the lookup left in it.
    if (!GetAanslagBijEka(eka.ID, rec)) {
        rec = THlvAanslagRec{};
        rec.Nieuw = true;
    }
    // From here the EKA wins over the stored row for these fields, while the amounts and the ID of
    // a stored row are kept.
    rec.BelastingSoort = AangifteSoortVanEKA(eka);
    rec.EkaID = eka.ID;
    rec.KlantID = eka.KlantID;
    rec.Jaar = eka.Belastingjaar;
    rec.Aanslagnummer = eka.Aanslagnummer;
    rec.Datum = eka.Dagtekening;
    rec.AanslagCode = eka.Aanslagsoort;
    rec.WijktAf = eka.Status;
    // Cleared before the check below, so an EKA without tax kind, client or year ends up without a
    // link instead of keeping the stored one.
    rec.AangifteID = 0;
    if (eka.BelastingSoort <= 0 || eka.KlantID == 0 || eka.Belastingjaar <= 0)
        return;
    std::int32_t sub = 0;
    if (eka.BelastingSoort == 3 || eka.BelastingSoort == 5)
        sub = RoepHaalSubnummerUitFiscNr(eka.Aanslagnummer);
    if (eka.Periode != 0) {
        rec.AangifteID = ZoekAangifteID(eka.KlantID, eka.BelastingSoort, eka.Periode, sub, eka.Belastingjaar);
        return;
    }
    // Only an EKA without a period gets here. The period can be filled in even when no return is
    // found, because BepaalAangifteID sets it before it searches.
    std::int32_t periode = 0;
    rec.AangifteID = BepaalAangifteID(rec, periode, sub, eka.Aanslagperiode);
    eka.Periode = periode;
}

} // namespace halvorin
