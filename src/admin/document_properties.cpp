/*
 * Supports a document properties dialog: texts for flags and dates, hints on duplicate names, the
 * check and saving of a new name, the user list and moving a document to another group. A typed
 * name is cleaned and given the record's existing extension, and that one result is used by the
 * hint, the check and the save alike. The check and the save are separate calls, and the save does
 * no checking itself.
 */
#include "admin/document_properties.h"

#include "database/document_links.h"
#include "database/document_moves.h"
#include "database/documents.h"
#include "database/data_module.h"
#include "database/users.h"
#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"

#include <bitset>

namespace halvorin {

namespace {

// The record flags that count when looking for duplicate names. Flag 0 (deleted) and flag 2
// (converted, not yet in use) are left out, so their names can be given again.
std::bitset<256> LevendOfGemigreerd()
{
    std::bitset<256> flags;
    flags.set(1);
    flags.set(3);
    return flags;
}

std::string Extensie(const std::string& bestandsnaam)
{
    const std::size_t punt = bestandsnaam.find_last_of('.');
    // The dot is part of the result: "a.b.pdf" gives ".pdf", and a name without a dot gives
    // nothing.
    return punt == std::string::npos ? std::string() : bestandsnaam.substr(punt);
}

bool ZelfdeNaam(const std::string& a, const std::string& b)
{
    return GelijkZonderHoofdletters(Trim(a), Trim(b));
}

std::string DagTekst(const ado::Value& waarde)
{
    if (waarde.IsNull())
        return {};
    const double dag = waarde.AsDateTime();
    // Values below 1 count as no date and stay blank, just like null.
    return dag < 1 ? std::string() : DatumTijdOpmaak("dd-mm-yyyy", dag);
}

} // namespace

bool IsDocumentNaamTeken(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b == ' ' || b == '!' || (b >= '#' && b <= ')') || (b >= '+' && b <= '-') || (b >= '0' && b <= '9') ||
           b == ';' || b == '=' || (b >= '@' && b <= '[') || (b >= ']' && b <= '{') || b == '}' || b == '~';
}

std::string AlleenDocumentNaamTekens(const std::string& naam)
{
    std::string uit;
    for (char c : naam)
        if (IsDocumentNaamTeken(c))
            uit += c;
    return uit;
}

std::string DocumentFlagTekst(std::int32_t flag)
{
    switch (flag) {
    case 0: return "Document is gemarkeerd als VERWIJDERD";
    case 1: return {};
    case 2: return "Geconverteerd, nog niet in gebruik genomen";
    case 3: return "Gemigreerd naar on-line";
    default: return "FLAG = " + std::to_string(flag);
    }
}

std::string EigenschapDatumTekst(double moment)
{
    return moment < 1 ? std::string() : DatumTijdOpmaak("dd-mm-yyyy hh:nn", moment);
}

int TelDocumentenMetNaam(const std::string& bestandsnaam, const std::string& soortDocument, std::int32_t& laatsteID)
{
    int aantal = 0;
    laatsteID = ZoekDocumentOpBestandsnaam(bestandsnaam, soortDocument, LevendOfGemigreerd(), aantal);
    return aantal;
}

std::string BeginHint(const HlvDocumentenRec& rec)
{
    std::int32_t id = 0;
    const int aantal = TelDocumentenMetNaam(rec.Bestandsnaam, rec.SoortDocument, id);
    // A count of 1 is normal for a record's own name, so the hint starts at 2.
    return aantal < 2 ? std::string() : "Komt " + std::to_string(aantal) + "x voor";
}

std::string NieuweDocumentBestandsnaam(const std::string& naam, const HlvDocumentenRec& rec)
{
    // "Brief 12/3" for a record named "oud.v2.pdf" becomes "Brief 123.pdf". Trimming comes after
    // the cleaning, because removed characters can leave blanks at the ends.
    return Trim(AlleenDocumentNaamTekens(naam)) + Extensie(rec.Bestandsnaam);
}

std::string DubbelHint(const std::string& naam, const HlvDocumentenRec& rec, const std::string& huidig)
{
    if (naam.empty())
        return " << invullen";
    const std::string nieuw = NieuweDocumentBestandsnaam(naam, rec);
    // Ignoring case and outer blanks, the name is unchanged, so the hint the caller already shows
    // is kept and no search is done.
    if (ZelfdeNaam(nieuw, rec.Bestandsnaam))
        return huidig;
    std::int32_t id = 0;
    const int aantal = TelDocumentenMetNaam(nieuw, rec.SoortDocument, id);
    // The id tells something only when there is a single hit: if that is this record itself, there
    // is no conflict.
    if (aantal == 1 && id != rec.ID)
        return "Bestaat al";
    return aantal < 2 ? std::string() : "Komt " + std::to_string(aantal) + "x voor";
}

std::string ControleerDocumentNaam(const std::string& naam, const HlvDocumentenRec& rec)
{
    if (Trim(AlleenDocumentNaamTekens(naam)).empty())
        return "U moet een bestandsnaam opgeven";
    const std::string nieuw = NieuweDocumentBestandsnaam(naam, rec);
    // The record's own name is let through first; otherwise the search would find the record
    // itself and block saving just a new description.
    if (!ZelfdeNaam(nieuw, rec.Bestandsnaam) &&
        ZoekDocumentIDOpBestandsnaam(nieuw, rec.SoortDocument, LevendOfGemigreerd()) != 0)
        return "De opgegeven nieuwe bestandsnaam bestaan al.\r\nKies een andere naam.";
    return {};
}

std::vector<std::string> DocumentGebruikersRegels(std::int64_t documentID)
{
    const auto res = GetHlvDataModule()->OpenVerbinding().Query(
        " SELECT GebruikerID, DatumInvoer, DatumMutatie\r\n FROM HlvDocumentenGebruikers\r\n WHERE (DocumentID = ?)\r\n"
        " ORDER BY DatumMutatie DESC",
        {ado::Value(documentID)});
    std::vector<std::string> regels;
    // A null user is looked up as 0. Names are padded to 30 so that the entry and change dates
    // line up in a fixed-width font.
    for (const auto& r : res.rows)
        regels.push_back(PadRightSpaces(GetGebruikerNaam(r[0].IsNull() ? 0 : r[0].AsInteger()), 30) + DagTekst(r[1]) +
                         "   " + DagTekst(r[2]));
    return regels;
}

void VerplaatsNaarGroep(const HlvDocumentenRec& rec, const std::string& nieuweTabel)
{
    VerplaatsDocument(rec.ID, nieuweTabel, false, 0);
    THlvSubDocumentList subs;
    // The sub-documents are looked up by the main document's ID and follow it to the same table.
    GetSubDocumenten(rec.ID, "", subs);
    for (const THlvSubDocument& sub : subs)
        VerplaatsDocument(sub.ID, nieuweTabel, false, 0);
}

void BewaarDocumentNaam(HlvDocumentenRec& rec, const std::string& naam, const std::string& omschrijving)
{
    // The extension is read from the old Bestandsnaam before the assignment replaces it. Run
    // ControleerDocumentNaam first: a name that cleans to nothing would be stored as the extension
    // alone. The caller's rec is changed in place.
    rec.Bestandsnaam = NieuweDocumentBestandsnaam(naam, rec);
    rec.Omschrijving = omschrijving;
    BergOvrDocumentInfo(rec);
}

} // namespace halvorin
