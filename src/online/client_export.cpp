/*
 * Writes an XML export for a list of client IDs: a header, then client records, filing extensions
 * and fiscal cards for one fixed tax year. Document IDs are first turned into client IDs, which go
 * as a comma-separated text into the exporter; BuildContent parses that text and hands the IDs to
 * the three group writers in turn. They share a cache of client rows with their fiscal numbers,
 * filled while the client records are written and topped up on demand by the two later groups.
 * Remarks and BECON numbers are read for all clients before the first record, so that order has to
 * stay.
 */
#include "online/client_export.h"

#include "database/addresses_notes.h"
#include "database/assessments.h"
#include "database/client_saving.h"
#include "database/client_year_record.h"
#include "database/clients.h"
#include "database/data_module.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/upgrade_repairs.h"
#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "online/client_models.h"
#include "returnmodel/eleven_test.h"

#include <charconv>

namespace halvorin {

namespace {

// Limits the extension and fiscal card queries. The default book year dates in Uitstel spell out
// the same year as text, so they must change together with this constant.
constexpr std::int32_t kJaar = 2021;

// "dd-mm-yyyy hh:mm:ss"; empty for no date.
std::string DatumTijd(double waarde)
{
    // Values up to 0.1, zero and negatives included, count as no date. In the format text "nn"
    // stands for the minutes, because "mm" is already the month.
    return waarde <= 0.1 ? std::string() : DatumTijdOpmaak("dd-mm-yyyy hh:nn:ss", waarde);
}

// A stored "ddmmyyyy" text as a date-time text; a text that is no date raises the date routine's error.
std::string DatumTekstTijd(const std::string& tekst)
{
    // A blank text returns early and never reaches the date routine, so an unfilled date field
    // does not stop the export.
    return Trim(tekst).empty() ? std::string() : DatumTijd(TekstNaarDatumTijd(tekst, ""));
}

// Splits on commas and keeps order and duplicates. A part that is not entirely a whole number is
// dropped without an error: "12, 7x,,30" gives 12 and 30.
std::vector<std::int64_t> LeesIDs(const std::string& tekst)
{
    std::vector<std::int64_t> ids;
    std::size_t begin = 0;
    // The "<=" gives an empty text, or the piece after a trailing comma, one more pass with an
    // empty part, which is then skipped. After the last part begin becomes size + 1, which ends
    // the loop.
    while (begin <= tekst.size()) {
        std::size_t eind = tekst.find(',', begin);
        if (eind == std::string::npos)
            eind = tekst.size();
        const std::string deel = Trim(tekst.substr(begin, eind - begin));
        std::int64_t id = 0;
        const auto [p, fout] = std::from_chars(deel.data(), deel.data() + deel.size(), id);
        // from_chars stops at the first character it cannot use, so "7x" would pass as 7 without
        // the test that p reached the end. A number too large for 64 bits is refused through fout.
        if (!deel.empty() && fout == std::errc() && p == deel.data() + deel.size())
            ids.push_back(id);
        begin = eind + 1;
    }
    return ids;
}

// The query must return a column named KlantID; the IDs come back in the order of its rows.
std::vector<std::int64_t> KlantIDsVan(const std::string& sql)
{
    std::vector<std::int64_t> ids;
    for (THlvAdoQuery q(sql, 4); !q.Eof(); q.Next())
        ids.push_back(q.AsInteger("KlantID"));
    return ids;
}

// One non-blank field is enough, so a postal address holding just a country counts as filled and
// is not replaced by the visiting address in AdresBlok.
bool AdresGevuld(const HlvAdressenRec& a)
{
    return !(Trim(a.StraatPostbus).empty() && Trim(a.Huisnr).empty() && Trim(a.Huisnr2).empty() &&
             Trim(a.Postcode).empty() && Trim(a.Plaats).empty() && Trim(a.Land).empty() && Trim(a.Locatie).empty());
}

// Translates the stored status to the code used in the export. The stored values 3 and 4 both
// become "6", so the translation cannot be reversed; a value outside 1 to 5 gives an empty text.
std::string AanwijsStatusTekst(std::int32_t status)
{
    switch (status) {
    case 1: return "1";
    case 2: return "3";
    case 3:
    case 4: return "6";
    case 5: return "5";
    default: return {};
    }
}

} // namespace

// Kinds 110 and 125 add up three parts and subtract the tax credits; other kinds use the Ext
// amounts alone and ignore the credits. Take BelastingExt 1000, Belasting2 100, Belasting3 50,
// fines 20, interest 10, credits 200 and paid 500. Kind 110 gives a tax of 1150 and 1150 + 20 + 10
// - 200 - 500 = 480 to pay; kind 180 gives 1000 and 530. The amount to pay turns negative when
// more was paid than is due.
TFiscaleKaartTotalen FiscaleKaartTotalen(const THlvAanslagRec& a)
{
    TFiscaleKaartTotalen t;
    if (a.BelastingSoort == 110 || a.BelastingSoort == 125) {
        t.TotaalBelasting = a.Belasting2 + a.BelastingExt + a.Belasting3;
        t.TotaalBelastbaarInkomen = a.Belastbaar2 + a.BelastbaarBedragExt + a.Belastbaar3;
        t.TeBetalen = t.TotaalBelasting + a.Boetes + a.HeffingsRente - a.HeffingsKortingen - a.Betaald;
    } else {
        t.TotaalBelasting = a.BelastingExt;
        t.TotaalBelastbaarInkomen = a.BelastbaarBedragExt;
        t.TeBetalen = a.BelastingExt + a.Boetes + a.HeffingsRente - a.Betaald;
    }
    return t;
}

void TZokRecordsXML::BuildContent()
{
    // Empties the client cache, so that a second run on the same object reads the clients afresh.
    klanten_.clear();
    const std::vector<std::int64_t> ids = LeesIDs(KlantIDs);
    const bool gevuld = WriteGroup("ZokWin", {}, [&] {
        WriteText("aanmaakdatum", DatumTijd(Nu()));
        WriteText("versienummer", Versienummer);
        WriteText("programma", Programma);
        // When no valid ID is left, the three groups are skipped and none of their queries is run.
        if (!ids.empty()) {
            // Klanten goes first because it fills klanten_ from the rows it opens anyway. If
            // Uitstel ran earlier, KlantMetNummer would read each of its clients separately, and
            // the later emplace would not replace those entries.
            WriteGroup("KlantenIbVpblijst", {}, [&] { Klanten(ids); });
            WriteGroup("Uitstel", {}, [&] { Uitstel(ids); });
            WriteGroup("FiscaleKaart", {}, [&] { FiscaleKaart(ids); });
        }
    });
    if (!gevuld)
        AddError("Lege XML-file", "ZokRecordsXML", {});
}

// A null post means that no Postadres group is written at all, while a post with only blank fields
// gives one that repeats the visiting address.
void TZokRecordsXML::AdresBlok(const HlvAdressenRec& bezoek, const HlvAdressenRec* post)
{
    const auto schrijf = [this](const HlvAdressenRec& a) {
        WriteText("StraatPostbus", a.StraatPostbus);
        WriteText("Huisnummer", a.Huisnr);
        WriteText("HuisnrToevoeging", a.Huisnr2);
        WriteText("Postcode", a.Postcode);
        WriteText("Plaats", a.Plaats);
        WriteText("Land", a.Land);
        WriteText("Regio", a.Locatie);
    };
    WriteGroup("Bezoekadres", {}, [&] { schrijf(bezoek); });
    if (post)
        WriteGroup("Postadres", {}, [&] { schrijf(AdresGevuld(*post) ? *post : bezoek); });
}

// Sorts the IDs into companies and persons by the table they occur in. An ID found in neither
// table gets no record here, and all companies are written before the persons, whatever the order
// of the IDs.
void TZokRecordsXML::Klanten(const std::vector<std::int64_t>& ids)
{
    InitVoortgang("Verzamelen klantgegevens...", 2, false);
    ZetVoortgang(0);
    const std::vector<std::int64_t> personen =
        KlantIDsVan(" SELECT KlantID\r\n FROM HlvPersonen" + SqlWhere(SqlInInts("KlantID", ids)));
    const std::vector<std::int64_t> bedrijven =
        KlantIDsVan(" SELECT KlantID\r\n FROM HlvBedrijven" + SqlWhere(SqlInInts("KlantID", ids)));
    // Has to come before the loops: both record writers take the remark and the BECON number from
    // the maps filled here and do not query them per client.
    VoorafLezen(ids);
    const int aantal = static_cast<int>(personen.size() + bedrijven.size());
    InitVoortgang("Aanmaken klantgegevens (" + std::to_string(aantal) + ")", aantal, false);
    for (const std::int64_t id : bedrijven) {
        // The record writers take no argument and read the client from this member, so it must be
        // set before WriteGroup is called.
        CurrentKlantID = static_cast<std::int32_t>(id);
        WriteGroup("Record", {}, [this] { BedrijfInhoud(); });
        ZetVoortgang(0);
    }
    for (const std::int64_t id : personen) {
        CurrentKlantID = static_cast<std::int32_t>(id);
        WriteGroup("Record", {}, [this] { PersoonInhoud(); });
        ZetVoortgang(0);
    }
    EindeVoortgang();
}

void TZokRecordsXML::BedrijfInhoud()
{
    HlvKlantenRec k;
    HlvBedrijvenRec b;
    HlvAdressenRec bezoek;
    HlvAdressenRec post;
    OpenBedrijf(CurrentKlantID, k, b, bezoek, post);
    // Cached before the number is checked, so the later groups find the client even if its own
    // record stays without these fields; they judge the number themselves. An entry already
    // present for this ID is kept.
    klanten_.emplace(CurrentKlantID, TKlantNummer{k, FiscaalNummerNegenCijfers(b.FiNummer)});
    const std::string nummer = ModelFiscaalNummer(b.FiNummer, k.Flag);
    if (FiNummerOk(nummer)) {
        // Only client types "b" and "v" get a postal address; for other types the null pointer
        // leaves that group out.
        AdresBlok(bezoek, k.TypeKlant == "b" || k.TypeKlant == "v" ? &post : nullptr);
        WriteText("Klant_nummer", k.Klantnummer);
        WriteText("IB_VPB_KlantGUID", k.KlantGUID);
        WriteText("Sofi_nummer", nummer);
        WriteText("Klant_tot", DatumTekstTijd(k.DatumKlantTot));
        WriteText("Email_adres", b.Email);
        WriteText("Telefoon", b.Telefoon);
        WriteText("Fax_nummer", b.Fax);
        WriteText("TeamDossierNr", k.TeamDossierNr);
        WriteText("OpmerkingUS", Opmerking(CurrentKlantID));
        WriteText("KvKNummer", b.KvKNummer);
        WriteText("CorvaneBedrijfsNaam", b.Bedrijfsnaam);
        // Mutation and entry dates are stored as numbers and go straight to DatumTijd. Dates such
        // as DatumKlantSinds are stored as "ddmmyyyy" text and need DatumTekstTijd, so the two
        // helpers are not interchangeable.
        WriteText("KlantMutatieDatum", DatumTijd(b.DatumMutatie));
        WriteText("BezoekAdresMutatieDatum", DatumTijd(bezoek.DatumMutatie));
        WriteText("PostAdresMutatieDatum", DatumTijd(post.DatumMutatie));
        // The type, two spaces, then a letter for each tax the company pays, in the fixed order V,
        // B, L. Type "b" with VPB and LB set gives "b  VL". Persons get the bare type.
        std::string soort = k.TypeKlant + "  ";
        if (b.BetaaltVPB == 1)
            soort += "V";
        if (b.BetaaltBTW == 1)
            soort += "B";
        if (b.BetaaltLB == 1)
            soort += "L";
        WriteText("TypeKlant", soort);
        // A client without an entry in the map gets no Becon_nummer element written from here.
        if (const auto it = becons_.find(CurrentKlantID); it != becons_.end())
            WriteText("Becon_nummer", it->second);
        WriteText("DatumInvoer", DatumTijd(b.DatumInvoer));
        WriteText("DatumKlantSinds", DatumTekstTijd(k.DatumKlantSinds));
        WriteText("VolMachtOntvangen", DatumTekstTijd(k.VolMachtOntvangen));
        WriteInt("Nr_bk", k.Inspectiecode, false, false);
    }
    if (b.BetaaltBTW == 1)
        WriteInt("SubNummer", 1, false, false);
}

void TZokRecordsXML::PersoonInhoud()
{
    HlvKlantenRec k;
    HlvPersonenRec p;
    HlvAdressenRec a;
    OpenPersoon(CurrentKlantID, k, p, a);
    // Done before the return below for the same reason as with companies: the extensions and
    // fiscal cards still look this client up.
    klanten_.emplace(CurrentKlantID, TKlantNummer{k, FiscaalNummerNegenCijfers(p.SoFiNummer)});
    const std::string nummer = ModelFiscaalNummer(p.SoFiNummer, k.Flag);
    // With a number that fails the check nothing is written inside this client's record, not even
    // the address.
    if (!SoFiNummerOk(nummer))
        return;
    // A person has a single address row, so no postal address is passed and only Bezoekadres is
    // written.
    AdresBlok(a, nullptr);
    WriteText("Klant_nummer", k.Klantnummer);
    WriteText("IB_VPB_KlantGUID", k.KlantGUID);
    WriteText("Sofi_nummer", nummer);
    WriteText("Klant_tot", DatumTekstTijd(k.DatumKlantTot));
    // The address goes out twice: in separate fields inside Bezoekadres, and here with street and
    // house number joined into one text.
    WriteText("Adres", VoegAdresSamen(a.StraatPostbus, a.Huisnr, a.Huisnr2));
    WriteText("Post_code", a.Postcode);
    WriteText("Plaats", a.Plaats);
    WriteText("Email_adres", p.Email);
    WriteText("Telefoon", p.Telefoon);
    WriteText("TelefoonWerk", p.TelefoonWerk);
    WriteText("Telefoon_mobiel", p.TelefoonMobiel);
    WriteText("Fax_nummer", p.Fax);
    WriteText("TeamDossierNr", k.TeamDossierNr);
    WriteText("OpmerkingUS", Opmerking(CurrentKlantID));
    WriteText("CorvaneVoornaam", p.Voornaam);
    WriteText("CorvaneVoorvoegsels", p.Voorvoegsels);
    WriteText("CorvaneTussenvoegsels", p.Tussenvoegsels);
    WriteText("CorvaneAchternaam", p.Achternaam);
    WriteText("CorvaneTitel", p.Titel);
    WriteText("CorvaneAchtervoegsels", p.Achtervoegsels);
    WriteText("KlantMutatieDatum", DatumTijd(p.DatumMutatie));
    WriteText("BezoekAdresMutatieDatum", DatumTijd(a.DatumMutatie));
    WriteText("GeboorteDatum", DatumTekstTijd(p.GeboorteDatum));
    WriteText("DatumOverlijden", DatumTekstTijd(p.DatumOverlijden));
    WriteText("Geslacht", p.Geslacht);
    WriteText("TypeKlant", k.TypeKlant);
    if (const auto it = becons_.find(CurrentKlantID); it != becons_.end())
        WriteText("Becon_nummer", it->second);
    WriteText("DatumInvoer", DatumTijd(p.DatumInvoer));
    WriteText("DatumKlantSinds", DatumTekstTijd(k.DatumKlantSinds));
    WriteText("VolMachtOntvangen", DatumTekstTijd(k.VolMachtOntvangen));
    WriteInt("Nr_bk", k.Inspectiecode, false, false);
}

// Two tables with the same fields are read through one reader and written to the same group, first
// all rows of one and then those of the other. A client with a row in both therefore gets two
// records.
void TZokRecordsXML::Uitstel(const std::vector<std::int64_t>& ids)
{
    InitVoortgang("Verzamelen uitstelgegevens...", 2, false);
    ZetVoortgang(0);
    const std::string waar = SqlWhere(SqlAnd({SqlEqInt("Jaar", kJaar), SqlInInts("KlantID", ids)}));
    THlvDataSet eerste(4, " SELECT *\r\n FROM HlvUitSchatVelden" + waar);
    THlvDataSet tweede(4, " SELECT *\r\n FROM HlvUitExtraJaar" + waar);
    const int aantal = eerste.GetRecordCount() + tweede.GetRecordCount();
    InitVoortgang("Aanmaken uitstelgegevens (" + std::to_string(aantal) + ")", aantal, false);
    for (THlvDataSet* q : {&eerste, &tweede}) {
        for (; !q->Eof(); q->Next()) {
            ZetVoortgang(0);
            UitschatveldenRec r;
            LeesUitSchatVelden(*q, r);
            // Null means that the client row could not be read; the extension row is then skipped.
            const TKlantNummer* kn = KlantMetNummer(r.KlantID);
            if (!kn)
                continue;
            const HlvKlantenRec& k = kn->klant;
            // Entries made by the record writers already went through this conversion, but those
            // KlantMetNummer adds itself hold the number as ZoekFiNummer returned it, so it is
            // applied here to both.
            const std::string nummer = FiscaalNummerNegenCijfers(kn->nummer);
            if (nummer.empty() || !FiNummerOk(nummer))
                continue;
            // A missing start or end is filled in separately with the calendar year, so a row with
            // only a start of "01072021" gets "31122021" as its end.
            if (r.BeginBoekJaar.empty())
                r.BeginBoekJaar = "01012021";
            if (r.EindeBoekJaar.empty())
                r.EindeBoekJaar = "31122021";
            WriteGroup("Record", {}, [&] {
                WriteInt("Belasting_Jaar", r.Jaar, false, false);
                WriteText("IB_VPB_KlantGUID", k.KlantGUID);
                WriteText("UitstelVerzonden", DatumTekstTijd(r.UitstelVerzonden));
                WriteText("TerugkopUit", DatumTekstTijd(r.TerugkopUit));
                WriteText("Uitstel_tot", DatumTekstTijd(r.UitstelTot));
                WriteText("Begin_boekjaar", DatumTekstTijd(r.BeginBoekJaar));
                WriteText("Einde_boekjaar", DatumTekstTijd(r.EindeBoekJaar));
                WriteText("Aangifte_datum", DatumTekstTijd(r.AangifteVerzonden));
                WriteText("UitstelBijDerden", JaNeeTekst(r.VaVtFoutNu));
                // Anything other than a lower-case "j" or "n" is passed on as an empty text.
                WriteText("AanwijsPost", r.AanwijsPost == "j" ? "Ja" : r.AanwijsPost == "n" ? "Nee" : "");
                WriteText("AanwijsStatus", AanwijsStatusTekst(r.AanwijsStatus));
                // The letter decides which elements appear. "B" with status 3 writes
                // BijzonderUitstel 5, BijzInciUitstel "j" and the motivation; with another status
                // the 5 becomes 1. "d" writes IndividueelUitstel "j" but BijzInciUitstel "n",
                // without motivation. An unknown or empty code writes just the "n".
                const std::string code = LoCaseStr(r.BijzInciUitstel);
                const std::int64_t stand = r.UitstelStatus == 3 ? 5 : 1;
                if (code == "b")
                    WriteInt("BijzonderUitstel", stand, false, false);
                else if (code == "i")
                    WriteInt("IncidenteelUitstel", stand, false, false);
                else if (code == "d")
                    WriteText("IndividueelUitstel", "j");
                if (code == "b" || code == "i") {
                    WriteText("BijzInciUitstel", "j");
                    WriteText("Motivering", r.Motivering);
                } else {
                    WriteText("BijzInciUitstel", "n");
                }
                WriteText("OpParkeerLijstOms", JaNeeOfLeeg(r.OpParkeerLijst));
                WriteText("BlokRegJN", JaNeeTekst(r.BlokRegJN));
                WriteText("Uitstel_medium", r.UitstelRegeling);
                WriteText("OpmerkingUSJaarAfh", r.OpmerkingUSJaarAfh);
                WriteInt("UitstelStatus", r.UitstelStatus, false, true);
                WriteText("Sofi_nummer", nummer);
                WriteText("TypeKlant", k.TypeKlant);
            });
        }
    }
    EindeVoortgang();
}

// Writes a record per selected assessment row, so a client with rows of several tax kinds gets
// several cards.
void TZokRecordsXML::FiscaleKaart(const std::vector<std::int64_t>& ids)
{
    InitVoortgang("Verzamelen fiscale kaartgegevens...", 2, false);
    ZetVoortgang(0);
    // Runs before the select, so that the rows below are read after the repair. Without a data
    // module this step is skipped and the export goes on.
    if (THlvDataModule* module = GetHlvDataModule())
        RepareerDatumInAanslagen(*module);
    // Only the kinds 110, 180 and 200 are selected, although the totals also know kind 125.
    THlvDataSet q(4, " SELECT *\r\n FROM HlvAanslagen" +
                         SqlWhere(SqlAnd({SqlEqInt("Jaar", kJaar), SqlEqStr("AanslagCode", "CALC", true),
                                          SqlInInts("KlantID", ids),
                                          SqlInInts("BelastingSoort", {110, 180, 200})})));
    const int aantal = q.GetRecordCount();
    InitVoortgang("Aanmaken fiscale kaarten (" + std::to_string(aantal) + ")", aantal, false);
    for (; !q.Eof(); q.Next()) {
        ZetVoortgang(0);
        THlvAanslagRec a;
        LeesAanslag(q, a);
        const TKlantNummer* kn = KlantMetNummer(a.KlantID);
        if (!kn)
            continue;
        const HlvKlantenRec& k = kn->klant;
        // The number is only trimmed here, and a blank one is the sole reason to drop a card once
        // the client is found; the conversion and check that Uitstel applies are not repeated.
        const std::string nummer = Trim(kn->nummer);
        if (nummer.empty())
            continue;
        const TFiscaleKaartTotalen t = FiscaleKaartTotalen(a);
        WriteGroup("Record", {}, [&] {
            WriteText("IB_VPB_KlantGUID", k.KlantGUID);
            WriteText("TypeKlant", k.TypeKlant);
            WriteText("BSN", nummer);
            WriteText("DatumKlantTot", DatumTekstTijd(k.DatumKlantTot));
            WriteFloat("Totaal_Belasting", xkInteger, false, true, t.TotaalBelasting);
            WriteFloat("Totaal_Belastbaar_Inkomen", xkInteger, false, true, t.TotaalBelastbaarInkomen);
            WriteFloat("TeBetalen", xkInteger, false, true, t.TeBetalen);
            WriteText("AanmaakDatum", DatumTijd(a.Datum));
            WriteInt("Jaar", a.Jaar, false, false);
            WriteInt("BelastingSoort", a.BelastingSoort, false, false);
            WriteText("AanslagCode", a.AanslagCode);
            WriteText("Omschrijving", a.Omschrijving);
            // BelastbaarBedrag and Belasting go out as stored and play no part in the totals
            // above, which are built on the Ext amounts.
            WriteInt("BelastbaarBedrag", a.BelastbaarBedrag, false, true);
            WriteInt("Belasting", a.Belasting, false, true);
            WriteText("Aanslagnummer", a.Aanslagnummer);
            WriteInt("Belastbaar2", a.Belastbaar2, false, false);
            WriteInt("Belasting2", a.Belasting2, false, false);
            WriteInt("Belastbaar3", a.Belastbaar3, false, false);
            WriteInt("Belasting3", a.Belasting3, false, false);
            WriteInt("HeffingsKortingen", a.HeffingsKortingen, false, false);
            WriteInt("HeffingsRente", a.HeffingsRente, false, false);
            WriteInt("Tariefaanpassing", a.Tariefaanpassing, false, false);
            WriteInt("AftrekEldersBlst", a.AftrekEldersBlst, false, false);
            WriteInt("Boetes", a.Boetes, false, false);
            WriteInt("Betaald", a.Betaald, false, false);
            WriteInt("WijktAf", a.WijktAf, false, false);
            WriteText("Toelichting", a.Toelichting);
            WriteFloat("BelastbaarBedragExt", xkInteger, false, true, a.BelastbaarBedragExt);
            WriteFloat("BelastingExt", xkInteger, false, true, a.BelastingExt);
        });
    }
    EindeVoortgang();
}

void TZokRecordsXML::VoorafLezen(const std::vector<std::int64_t>& ids)
{
    // Each client's latest remark and its office's BECON number, read for all clients at once instead of
    // per record (what LaatsteOpmerkingUS and GetBECONnrVanKlant read one by one).
    opmerkingen_.clear();
    becons_.clear();
    // The newest year comes first per client and emplace keeps the first entry, so rows for 2021
    // and 2019 leave the 2021 remark. Empty remarks are filtered out in the query; a client whose
    // 2021 remark is empty therefore falls back to the one of 2019. The year is not limited to
    // kJaar.
    for (THlvAdoQuery q(" SELECT KlantID, Jaar, OpmerkingUS\r\n FROM HlvUitSchatVelden" +
                            SqlWhere(SqlAnd({SqlInInts("KlantID", ids), "OpmerkingUS <> ''"})) +
                            "\r\n ORDER BY KlantID, Jaar DESC",
                        4);
         !q.Eof(); q.Next())
        opmerkingen_.emplace(static_cast<std::int32_t>(q.AsInteger("KlantID")), q.AsString("OpmerkingUS"));
    for (THlvAdoQuery q(" SELECT HlvKlanten.ID as KlantID, HlvKantoren.BECONnr as W\r\n FROM " +
                            SqlJoin("HlvKantoren", 0, "HlvKlanten",
                                    SqlEqStr("HlvKlanten.KantoorID", "HlvKantoren.ID", false)) +
                            SqlWhere(SqlInInts("HlvKlanten.ID", ids)),
                        4);
         !q.Eof(); q.Next())
        becons_.emplace(static_cast<std::int32_t>(q.AsInteger("KlantID")), q.AsString("W"));
}

// Gives an empty text for a client without any remark; VoorafLezen must have run first.
std::string TZokRecordsXML::Opmerking(std::int32_t klantID) const
{
    const auto it = opmerkingen_.find(klantID);
    return it == opmerkingen_.end() ? std::string() : it->second;
}

// Returns a pointer into the cache, which stays the owner; it must not be kept past the clear at
// the start of BuildContent.
const TZokRecordsXML::TKlantNummer* TZokRecordsXML::KlantMetNummer(std::int32_t klantID)
{
    // The extension rows and the fiscal cards name the same clients: each is read once per export.
    const auto it = klanten_.find(klantID);
    // A key with an empty optional records an earlier failed read. It gives null at once, without
    // querying the database again for each further row of that client.
    if (it != klanten_.end())
        return it->second ? &*it->second : nullptr;
    std::optional<TKlantNummer> kn;
    HlvKlantenRec k;
    if (GetKlant(klantID, k))
        kn = TKlantNummer{k, ZoekFiNummer(klantID, 0)};
    // Stored even when GetKlant failed and kn is still empty, which is what makes the failure
    // remembered.
    const auto& [plek, nieuw] = klanten_.emplace(klantID, std::move(kn));
    (void)nieuw;
    return plek->second ? &*plek->second : nullptr;
}

// The fields must be filled before MakeXml, since BuildContent takes the IDs and the header values
// from them. The result is that of MakeXml.
bool ExportKlantenXml(const std::string& klantIDs, const std::string& fileName, const std::string& versie,
                      const std::string& programma)
{
    TZokRecordsXML xml;
    xml.Encoding = 1;
    xml.KlantIDs = klantIDs;
    xml.Versienummer = versie;
    xml.Programma = programma;
    return xml.MakeXml(fileName);
}

// Finds the clients linked to the documents and exports them. Returns false without making a file
// when no documents are given or no client is linked to them.
bool MaakKlantenXML(const std::vector<std::int64_t>& documentIDs, const std::string& fileName,
                    const std::string& versie, const std::string& programma)
{
    if (documentIDs.empty())
        return false;
    std::string lijst;
    // Two documents of client 12 give "12,12". The repeat does no harm, because the IDs are used
    // only as a set in the conditions of the queries.
    for (THlvAdoQuery q(" SELECT KlantID\r\n FROM HlvKlantenDocumenten" +
                            SqlWhere(SqlInInts("DocumentID", documentIDs)),
                        4);
         !q.Eof(); q.Next())
        lijst += (lijst.empty() ? "" : ",") + std::to_string(q.AsInteger("KlantID"));
    return !lijst.empty() && ExportKlantenXml(lijst, fileName, versie, programma);
}

} // namespace halvorin
