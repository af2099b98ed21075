/*
 * Finds, reads and stores address rows and the notes on a return. Both kinds take the same path: a
 * Select method puts a query on the row, a Lees method copies that row into a record, and a Berg
 * method selects once more to choose between a new row and an edit before it writes. An address is
 * found by its ID alone, a note by return, page form, page and mark together.
 */
#include "database/addresses_notes.h"

#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "foundation/date_routines.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"

#include <stdexcept>

namespace halvorin {

namespace {

// A note's key texts as they are stored: the first 50 characters.
std::string NotitieSleutel(const std::string& tekst)
{
    // Storing and searching both go through this cut; with it on one side only, a longer name
    // would no longer find its own note.
    return tekst.substr(0, 50);
}

} // namespace

void SplitsPostbusNummer(HlvAdressenRec& adres)
{
    const std::string laag = LoCaseStr(adres.StraatPostbus);
    if (laag.find("postbus") == std::string::npos && laag.find("antwoordn") == std::string::npos)
        return;
    // A house number that is already there is kept. This also makes a second call harmless once
    // the number has moved.
    if (!adres.Huisnr.empty() || !adres.Huisnr2.empty())
        return;
    const std::string cijfers = AlleenCijfers(adres.StraatPostbus);
    if (cijfers.empty())
        return;
    // The digits must stand together in the line. "Postbus 1234" gives "1234", which is found at
    // position 8 and moved; "Postbus 12 34" also gives "1234", but that run does not occur in the
    // line, so the address stays as it is.
    const std::size_t p = adres.StraatPostbus.find(cijfers);
    if (p == std::string::npos)
        return;
    adres.StraatPostbus.erase(p, cijfers.size());
    adres.Huisnr2 = cijfers;
}

bool SelectAdres(THlvAdoQuery& q, std::int64_t id)
{
    return SelectRecord(id, "ID", "HlvAdressen", q);
}

bool BestaatAdres(std::int64_t id)
{
    THlvAdoQuery q(4);
    return SelectAdres(q, id);
}

void LeesAdres(const THlvRijenSet& q, HlvAdressenRec& rec)
{
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
    rec.StraatPostbus = GetTekst255(q, "StraatPostbus");
    rec.Huisnr = GetTekst255(q, "Huisnr");
    rec.Huisnr2 = GetTekst255(q, "Huisnr2");
    rec.Postcode = GetTekst255(q, "Postcode");
    rec.Plaats = GetTekst255(q, "Plaats");
    rec.Land = GetTekst255(q, "Land");
    rec.Locatie = GetTekst255(q, "Locatie");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
}

bool GetAdres(std::int64_t id, HlvAdressenRec& rec)
{
    THlvAdoQuery q(4);
    if (!SelectAdres(q, id))
        return false;
    LeesAdres(q, rec);
    return true;
}

void BergAdres(HlvAdressenRec& rec)
{
    SplitsPostbusNummer(rec);
    THlvAdoQuery q(1);
    // The table decides whether the row is new, not the value the caller left in Nieuw.
    rec.Nieuw = !SelectAdres(q, rec.ID);
    OpenVoorBerg(rec.Nieuw, q, "HlvAdressen");
    SchrijfEnPost(q, [&] {
        q.SetField("StraatPostbus", rec.StraatPostbus);
        q.SetField("Huisnr", rec.Huisnr);
        q.SetField("Huisnr2", rec.Huisnr2);
        // The formatted postcode goes into the row only; the record keeps the text as it was
        // entered.
        q.SetField("Postcode", PostcodeOpmaak(rec.Postcode));
        q.SetField("Plaats", rec.Plaats);
        q.SetField("Land", rec.Land);
        q.SetField("Locatie", rec.Locatie);
        ZetStempels(q, rec.Nieuw);
    });
    rec.Nieuw = false;
    rec.ID = GetIntVeld(q, "ID");
}

std::int64_t TelAdresVerwijzingen(std::int64_t id)
{
    // A company or office that uses the address for both visits and post counts once, because both
    // tests sit in one OR condition.
    const std::string adres = SqlOr({SqlEqInt("BezoekAdresID", id), SqlEqInt("PostAdresID", id)});
    return TelRecords("HlvPersonen", SqlEqInt("AdresID", id)) + TelRecords("HlvBedrijven", adres) +
           TelRecords("HlvKantoren", adres);
}

bool SelectNotitie(THlvAdoQuery& q, std::int64_t aangifteID, const std::string& subForm, const std::string& pagina,
                   std::int32_t kenmerk)
{
    if (aangifteID == 0)
        return false;
    // The key texts are compared exactly as they are stored (cut to 50), bound as parameters; a name with
    // accents finds its own note, never another page's.
    q.OpenSQL(" SELECT *\r\n FROM HlvNotitie" +
                  SqlWhere(SqlAnd({SqlEqInt("HlvNotitie.AangifteID", aangifteID), "HlvNotitie.SubForm = ?",
                                   "HlvNotitie.Pagina = ?",
                                   "(HlvNotitie.Kenmerk = " + std::to_string(kenmerk) + ")"})),
              {ado::Value(NotitieSleutel(subForm)), ado::Value(NotitieSleutel(pagina))});
    return !q.Eof();
}

std::vector<THlvNotitieRec> NotitiesVanAangifte(std::int64_t aangifteID, const std::string& subForm)
{
    std::vector<THlvNotitieRec> notities;
    if (aangifteID == 0)
        return notities;
    // Notes without a text drop out here, since BergNotitie stores an empty text as NULL.
    std::vector<std::string> voorwaarden{SqlEqInt("HlvNotitie.AangifteID", aangifteID), "HlvNotitie.Tekst IS NOT NULL"};
    std::vector<ado::Value> parameters;
    if (!subForm.empty()) {
        voorwaarden.push_back("HlvNotitie.SubForm = ?");
        parameters.push_back(ado::Value(NotitieSleutel(subForm)));
    }
    THlvAdoQuery q(4);
    q.OpenSQL(" SELECT *\r\n FROM HlvNotitie" + SqlWhere(SqlAnd(voorwaarden)) + "\r\n ORDER BY HlvNotitie.SubForm, HlvNotitie.Pagina, HlvNotitie.Kenmerk", parameters);
    for (; !q.Eof(); q.Next()) {
        THlvNotitieRec rec;
        LeesNotitie(q, rec);
        notities.push_back(std::move(rec));
    }
    return notities;
}

bool BestaatNotitie(std::int64_t aangifteID, const std::string& subForm, const std::string& pagina,
                    std::int32_t kenmerk)
{
    THlvAdoQuery q(4);
    return SelectNotitie(q, aangifteID, subForm, pagina, kenmerk);
}

void LeesNotitie(const THlvRijenSet& q, THlvNotitieRec& rec)
{
    rec = THlvNotitieRec{};
    rec.Nieuw = false;
    rec.AangifteID = GetIntVeld(q, "AangifteID");
    rec.Kenmerk = GetIntVeld(q, "Kenmerk");
    rec.Severity = GetIntVeld(q, "Severity");
    rec.SubForm = GetTekst255(q, "SubForm");
    rec.Pagina = GetTekst255(q, "Pagina");
    rec.Titel = GetTekst255(q, "Titel");
    rec.DatumDeadline = GetDatumVeld(q, "DatumDeadline");
    rec.Tekst = q.AsString("Tekst");
    rec.DatumInvoer = GetDatumTijd(q, "DatumInvoer");
    rec.DatumMutatie = GetDatumTijd(q, "DatumMutatie");
}

bool BeperkTotAscii(std::string& tekst)
{
    // With "Tarief é" the text is cut before the é, the blank left behind is trimmed and "Tarief"
    // remains, with false as the answer. A leading or trailing blank alone also gives false.
    std::string t = tekst.substr(0, 50);
    for (std::size_t i = 0; i < t.size(); ++i)
        if (static_cast<unsigned char>(t[i]) >= 128) {
            t.resize(i);
            break;
        }
    t = Trim(t);
    const bool gelijk = t == tekst;
    tekst = t;
    return gelijk;
}

void BergNotitie(THlvNotitieRec& rec)
{
    rec.SubForm = NotitieSleutel(rec.SubForm);
    rec.Pagina = NotitieSleutel(rec.Pagina);
    // SelectNotitie answers false for return 0, which would look like a new note below; this check
    // keeps a note without a return out of the table.
    if (rec.AangifteID == 0)
        throw std::runtime_error("BergNotitie: aangifteID = 0");
    if (rec.SubForm.empty())
        throw std::runtime_error("BergNotitie: naam Subform ontbreekt");
    if (rec.Pagina.empty())
        throw std::runtime_error("BergNotitie: naam Pagina ontbreekt");
    THlvAdoQuery q(1);
    rec.Nieuw = !SelectNotitie(q, rec.AangifteID, rec.SubForm, rec.Pagina, rec.Kenmerk);
    OpenVoorBerg(rec.Nieuw, q, "HlvNotitie");
    SchrijfEnPost(q, [&] {
        // The key is written for a new row only; an existing row was found by these same values.
        if (rec.Nieuw) {
            q.SetField("AangifteID", rec.AangifteID);
            q.SetField("SubForm", rec.SubForm);
            q.SetField("Pagina", rec.Pagina);
            q.SetField("Kenmerk", rec.Kenmerk);
        }
        q.SetField("Titel", rec.Titel);
        ZetDatumVeld(q, "DatumDeadline", rec.DatumDeadline);
        q.SetField("Severity", rec.Severity);
        // The whole text: both engines keep texts of any length.
        q.SetField("Tekst", rec.Tekst.empty() ? ado::Value::Null() : ado::Value(rec.Tekst));
        ZetStempels(q, rec.Nieuw);
    });
    rec.Nieuw = false;
}

} // namespace halvorin
