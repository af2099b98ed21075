#include "admin/return_choice.h"

#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "database/field_operations.h"
#include "database/sql_builder.h"
#include "foundation/accents.h"
#include "foundation/date_routines.h"
#include "foundation/str_types.h"
#include "reports/line_report.h"
#include "returnmodel/eleven_test.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

// The client source: the user's own clients when the personal list is in force, else every client.
std::string KlantenBron(THlvDataModule& module)
{
    if (GebruikPersoonlijkeKlantenlijst(module))
        return SqlJoinKlantenVanGebruiker(static_cast<std::int32_t>(module.HuidigeGebruiker.ID));
    return "HlvKlanten";
}

// A text column followed by one space when it is filled, empty otherwise.
std::string MetSpatieSql(const std::string& kolom)
{
    return "(CASE WHEN COALESCE(" + kolom + ", '') = '' THEN '' ELSE " + kolom + " || ' ' END)";
}

} // namespace

std::string ConvDBSorteerSleutel(const TConvDBInfo& r, int kolom)
{
    // Names sort as their plain column sorts: without accents.
    const std::string naam = RemoveAccents(r.Bedrijfsnaam);
    switch (kolom) {
    case 0: return r.Gekozen ? "a" + naam + r.FiNummer : "x";
    case 1: return r.Blobtabel + naam + r.FiNummer;
    case 2: return r.Klantnummer + naam;
    case 3: return r.Bestandsnaam + r.FiNummer;
    case 4: return naam;
    case 5: return r.FiNummer;
    case 6: return std::to_string(r.Periode) + naam + r.FiNummer;
    case 7: return r.Gebruikersnaam;
    case 8: return std::to_string(std::llround(r.DatumMutatie * 1e11));
    default: return "x";
    }
}

std::vector<int> SorteerConvDBInfo(const std::vector<TConvDBInfo>& rijen, int kolom, bool oplopend)
{
    std::vector<std::string> sleutels;
    sleutels.reserve(rijen.size());
    for (const TConvDBInfo& r : rijen)
        sleutels.push_back(ConvDBSorteerSleutel(r, kolom));
    return SorteerOpSleutels(sleutels, oplopend);
}

std::vector<int> SorteerOpSleutels(const std::vector<std::string>& sleutels, bool oplopend)
{
    // Every key in its search form: names and file names sort folded, as the plain column sorts.
    std::vector<std::string> klein;
    klein.reserve(sleutels.size());
    for (const std::string& s : sleutels)
        klein.push_back(ZoekVorm(s));
    std::vector<int> volgorde(sleutels.size());
    for (std::size_t i = 0; i < volgorde.size(); ++i)
        volgorde[i] = static_cast<int>(i);
    std::stable_sort(volgorde.begin(), volgorde.end(), [&](int a, int b) { return klein[a] < klein[b]; });
    if (!oplopend)
        std::reverse(volgorde.begin(), volgorde.end());
    return volgorde;
}

std::string BouwAangifteSelectie(THlvDataModule& module)
{
    return BouwDocumentSelectie(module, KlantenBron(module), kSoortDocumentAangifte, false);
}

std::string BouwDocumentSelectie(THlvDataModule& module, const std::string& klantenBron, const std::string& soort,
                                 bool alleenLiveKlanten)
{
    const std::string kolommen =
        SqlFieldList("HlvKlanten", {"Klantnummer", "TypeKlant"}) + ", " +
        SqlFieldList("HlvBedrijven", {"KlantID", "FiNummer", "Bedrijfsnaam"}) + ", " +
        SqlFieldList("HlvAangifte", {"Periode"}) + ", " +
        SqlFieldList("HlvDocumenten", {"ID", "Flag", "Blobtabel", "BlobID", "SoortDocument", "Bestandsnaam",
                                       "DatumMutatie", "AlleenLezen", "LockGebruikerID"}) +
        ", " + SqlFieldList("HlvGebruikers", {"Gebruikersnaam"}) +
        // The name as typed comes last, so that the columns before it keep their places.
        ", " + SqlFieldList("HlvBedrijven", {"Bedrijfsnaam_A"});
    std::string bron = klantenBron;
    bron = SqlJoin(bron, 0, "HlvBedrijven", SqlEqStr("HlvBedrijven.KlantID", "HlvKlanten.ID", false));
    bron = SqlJoin(bron, 0, "HlvKlantenDocumenten",
                   SqlAnd({SqlEqInt("HlvKlantenDocumenten.Flag", 1),
                           SqlEqStr("HlvKlanten.ID", "HlvKlantenDocumenten.KlantID", false)}));
    bron = SqlJoin(bron, 0, "HlvDocumenten", SqlEqStr("HlvDocumenten.ID", "HlvKlantenDocumenten.DocumentID", false));
    bron = SqlJoin(bron, 0, "HlvAangifte", SqlEqStr("HlvAangifte.DocumentID", "HlvDocumenten.ID", false));
    bron = SqlJoin(bron, 1, "HlvGebruikers", SqlEqStr("HlvDocumenten.LockGebruikerID", "HlvGebruikers.ID", false));
    std::string opslag;
    OpslagtabelFilter(module, opslag);
    std::string conditie = SqlAnd({SqlAnd({opslag, SqlEqStr("SoortDocument", soort, true)}),
                                   SqlOr({SqlEqInt("HlvDocumenten.Flag", 1), SqlEqInt("HlvDocumenten.Flag", 2)})});
    if (alleenLiveKlanten)
        conditie = SqlAnd({conditie, SqlEqInt("HlvKlanten.Flag", 1)});
    return " SELECT " + kolommen + "\r\n FROM " + bron + "\r\n" + SqlWhere(conditie) + "\r\n ORDER BY Bestandsnaam";
}

std::vector<TConvDBInfo> LeesAangiften(THlvDataModule& module)
{
    return LeesDocumentRijen(module, BouwAangifteSelectie(module), {});
}

std::vector<TConvDBInfo> LeesDocumentRijen(THlvDataModule& module, const std::string& selectie,
                                           const std::function<void()>& perRij)
{
    // The rows are read one at a time straight into the list's rows: a list of tens of thousands of returns
    // needs no copy of every value in between.
    int klantID = -1, id = -1, klantnummer = -1, bestandsnaam = -1, bedrijfsnaam = -1, fiNummer = -1, blobtabel = -1,
        blobID = -1, datum = -1, gebruiker = -1, periode = -1, bedrijfsnaamA = -1;
    const auto kolommen = [&](const std::vector<ado::ResultColumn>& velden) {
        ado::QueryResult kop;
        kop.columns = velden;
        auto kol = [&](const char* naam) {
            const int i = kop.ColumnIndex(naam);
            if (i < 0)
                throw std::runtime_error(std::string("Veld ") + naam + " ontbreekt");
            return i;
        };
        klantID = kol("KlantID");
        id = kol("ID");
        klantnummer = kol("Klantnummer");
        bestandsnaam = kol("Bestandsnaam");
        bedrijfsnaam = kol("Bedrijfsnaam");
        fiNummer = kol("FiNummer");
        blobtabel = kol("Blobtabel");
        blobID = kol("BlobID");
        datum = kol("DatumMutatie");
        gebruiker = kol("Gebruikersnaam");
        periode = kol("Periode");
        // The name as typed.
        bedrijfsnaamA = kol("Bedrijfsnaam_A");
    };
    ado::Connection& verbinding = module.OpenVerbinding();
    // Room for as many rows as there are documents, made at once: a list that grows row by row moves tens of
    // thousands of rows several times into new memory, which costs more than reading them. Room that stays
    // unused is never touched; a list far smaller than its room is moved into one of its own size at the end.
    std::vector<TConvDBInfo> rijen;
    rijen.reserve(static_cast<std::size_t>(
        std::max<std::int64_t>(0, verbinding.Query("SELECT COUNT(*) FROM HlvDocumenten").rows.at(0).at(0).AsInteger())));
    verbinding.QueryRows(selectie, {}, kolommen, [&](const std::vector<ado::Value>& rij) {
        if (perRij)
            perRij();
        TConvDBInfo& r = rijen.emplace_back();
        r.KlantID = static_cast<std::int32_t>(rij[klantID].AsInteger());
        r.DocumentID = static_cast<std::int32_t>(rij[id].AsInteger());
        r.Klantnummer = rij[klantnummer].AsText();
        r.Bestandsnaam = rij[bestandsnaam].AsText();
        r.Bedrijfsnaam = TekstMetAccenten(rij[bedrijfsnaam].AsText(), rij[bedrijfsnaamA].AsText());
        r.FiNummer = rij[fiNummer].AsText();
        r.Blobtabel = rij[blobtabel].AsText();
        r.BlobID = static_cast<std::int32_t>(rij[blobID].AsInteger());
        r.DatumMutatie = rij[datum].IsNull() ? 0 : rij[datum].AsDateTime();
        r.Gebruikersnaam = rij[gebruiker].AsText();
        r.Periode = static_cast<std::int32_t>(rij[periode].AsInteger());
    });
    if (rijen.capacity() > 2 * rijen.size() + 1024)
        rijen.shrink_to_fit();
    return rijen;
}

std::string AangifteDatumTekst(double datumMutatie)
{
    return datumMutatie < 0.1 ? std::string() : DatumTijdOpmaak("dd-mm-yyyy hh:nn", datumMutatie);
}

std::string AangifteLijstKop()
{
    return PadRightSpaces("Klantnummer", 12) + "_" + PadRightSpaces("Finummer", 12) + "_" +
           PadRightSpaces("Naam onderneming", 50) + "_" + PadRightSpaces("Gewijzigd", 15);
}

std::string AangifteLijstRegel(const TConvDBInfo& r)
{
    return PadRightSpaces(r.Klantnummer, 12) + "_" + PadRightSpaces(r.FiNummer, 12) + "_" +
           PadRightSpaces(r.Bedrijfsnaam, 50) + "_" + PadRightSpaces(AangifteDatumTekst(r.DatumMutatie), 15);
}

void DrukAangifteLijst(const std::vector<const TConvDBInfo*>& items)
{
    std::vector<std::string> regels;
    regels.reserve(items.size());
    for (const TConvDBInfo* r : items)
        regels.push_back(AangifteLijstRegel(*r));
    DrukLijstPerPagina(AangifteLijstKop(), regels);
}

void DrukLijstPerPagina(const std::string& kop, const std::vector<std::string>& regels)
{
    for (std::size_t i = 0; i < regels.size(); ++i) {
        if (i % 50 == 0) {
            if (i != 0) {
                LeegRegelBuffer();
                PaginaEinde();
            }
            SchrijfKopje(kop);
        }
        SchrijfRegel(regels[i]);
    }
    LeegRegelBuffer();
}

std::string SnelZoekKolom(const std::string& veld)
{
    if (veld == "Bedrijfsnaam")
        return "HlvBedrijven.Bedrijfsnaam";
    if (veld == "Finummer")
        return "HlvBedrijven.FiNummer";
    if (veld == "Bestandsnaam")
        return "HlvDocumenten.Bestandsnaam";
    if (veld == "Klantnummer")
        return "HlvKlanten.Klantnummer";
    throw std::runtime_error("Foutieve zoekvoorwaarde in dlgSnelzoeken");
}

std::string AlleenCijfers(const std::string& tekst)
{
    std::string uit;
    for (char c : tekst)
        if (c >= '0' && c <= '9')
            uit += c;
    return uit;
}

std::string SnelZoekFiNummer(const std::string& waarde)
{
    std::string cijfers = AlleenCijfers(waarde);
    if (cijfers.size() == 8)
        cijfers.insert(0, "0");
    return cijfers;
}

bool SnelZoekFiNummerOk(const std::string& cijfers)
{
    return cijfers.size() != 9 || FiNummerOk(cijfers);
}

std::string SnelZoekFiNummerMelding(const std::string& cijfers)
{
    return "Het opgegeven Finummer (" + cijfers + ")  is niet correct.";
}

std::string BouwBedrijfSelectie(THlvDataModule& module, const TKiesBedrijfRec& rec, const std::string& sortering,
                                std::vector<ado::Value>& parameters)
{
    // Beside the columns: the shown address (street and number each followed by a space when filled, then
    // the addition) and the fiscal number that the list shows grouped.
    const std::string kolommen =
        "HlvKlanten.Klantnummer, HlvBedrijven.FiNummer, HlvBedrijven.Bedrijfsnaam, HlvBedrijven.KlantID, "
        "HlvAdressen.StraatPostbus, HlvAdressen.Huisnr, HlvAdressen.Huisnr2, HlvAdressen.Plaats, " +
        MetSpatieSql("HlvAdressen.StraatPostbus") + " || " + MetSpatieSql("HlvAdressen.Huisnr") +
        " || COALESCE(HlvAdressen.Huisnr2, '') AS Adres, HlvBedrijven.FiNummer AS FiNumStr, "
        // The name as typed comes last, so that the columns before it keep their places.
        "HlvBedrijven.Bedrijfsnaam_A";
    const std::string bedrijven =
        SqlJoin("HlvBedrijven", 1, "HlvAdressen", SqlEqStr("HlvBedrijven.BezoekAdresID", "HlvAdressen.ID", false));
    const std::string bron =
        SqlJoin(KlantenBron(module), 0, bedrijven,
                SqlAnd({SqlEqStr("HlvBedrijven.KlantID", "HlvKlanten.ID", false), SqlEqInt("HlvKlanten.Flag", 1)}));
    // The filters are bound; the name is compared in its search form, folded on both sides.
    const std::string conditie =
        SqlAnd({SqlZoekParam("HlvBedrijven.Bedrijfsnaam", rec.Bedrijfsnaam, parameters),
                SqlLikeParam("HlvKlanten.Klantnummer", rec.Klantnummer, parameters),
                SqlLikeParam("HlvBedrijven.FiNummer", AlleenCijfers(rec.FiNummer), parameters)});
    // The sort column ("Kolom ASC|DESC") by its table, in its search form on either engine (ZoekVorm: case and
    // accents folded), so that "\xC9mile" sorts beside "Emile".
    const std::size_t spatie = sortering.find(' ');
    const std::string kolom = sortering.substr(0, spatie);
    const std::string richting = spatie == std::string::npos ? std::string() : sortering.substr(spatie);
    const char* tabel = kolom == "StraatPostbus" || kolom == "Plaats" ? "HlvAdressen."
                        : kolom == "Klantnummer"                      ? "HlvKlanten."
                                                                      : "HlvBedrijven.";
    return " SELECT " + kolommen + "\r\n FROM " + bron + SqlWhere(conditie) + " ORDER BY " +
           TekstGevouwen(HuidigDialect(), tabel + kolom) + richting;
}

std::string VolgendeBedrijfSortering(const std::string& huidig, const std::string& veld)
{
    std::string kolom = "FiNummer";
    if (veld == "Bedrijfsnaam")
        kolom = "Bedrijfsnaam";
    else if (veld == "Adres")
        kolom = "StraatPostbus";
    else if (veld == "Plaats")
        kolom = "Plaats";
    else if (veld == "KlantNummer")
        kolom = "Klantnummer";
    const bool aflopend = huidig.find(kolom) != std::string::npos && huidig.find(" ASC") != std::string::npos;
    return kolom + (aflopend ? " DESC" : " ASC");
}

std::string BedrijfFilterTekst(const TKiesBedrijfRec& rec)
{
    const std::string cijfers = AlleenCijfers(rec.FiNummer);
    if (rec.Bedrijfsnaam.empty() && cijfers.empty() && rec.Klantnummer.empty())
        return {};
    std::string tekst = "Geselecteerd op:";
    if (!rec.Bedrijfsnaam.empty())
        tekst += "  Bedrijfsnaam=" + rec.Bedrijfsnaam;
    if (!cijfers.empty())
        tekst += "  Finummer=" + cijfers;
    if (!rec.Klantnummer.empty())
        tekst += "  klantnummer=" + rec.Klantnummer;
    return tekst;
}

} // namespace halvorin
