#include "admin/file_management.h"

#include "database/document_groups.h"
#include "database/sql_builder.h"
#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "returnmodel/code_tables.h"

#include <array>
#include <exception>

namespace halvorin {

namespace {

constexpr const char* kCrLf = "\r\n";

// The columns the list can be sorted on, as its title clicks name them.
constexpr std::array<const char*, 6> kSorteerKolommen = {"Klantnummer", "Bestandsnaam", "Bedrijfsnaam", "FiNummer",
                                                         "HlvDocumenten.DatumMutatie", "Gebruikersnaam"};

// Clears the main form's batch flags when the run ends, however it ends.
class TBatchAan {
public:
    explicit TBatchAan(const std::function<void(bool)>& zet) : zet_(zet)
    {
        if (zet_)
            zet_(true);
    }
    ~TBatchAan()
    {
        if (zet_)
            zet_(false);
    }
    TBatchAan(const TBatchAan&) = delete;
    TBatchAan& operator=(const TBatchAan&) = delete;

private:
    const std::function<void(bool)>& zet_;
};

// A "ddmmyyyy" search date as a day number since 30 December 1899; 0 when not a valid date.
double Dag(const std::string& ddmmyyyy)
{
    if (ddmmyyyy.size() != 8 || !IsGeldigeDatumTekst(ddmmyyyy))
        return 0;
    return CodeerDatum(std::stoi(ddmmyyyy.substr(4)), std::stoi(ddmmyyyy.substr(2, 2)), std::stoi(ddmmyyyy.substr(0, 2)));
}

std::string DatumVoorMelding(const std::string& ddmmyyyy)
{
    return ddmmyyyy.size() == 8 ? ddmmyyyy.substr(0, 2) + "-" + ddmmyyyy.substr(2, 2) + "-" + ddmmyyyy.substr(4)
                                : ddmmyyyy;
}

} // namespace

std::string GeldigeSorteerOp(const std::string& opgeslagen)
{
    for (const char* kolom : kSorteerKolommen)
        for (const char* richting : {" ASC", " DESC"})
            if (opgeslagen == std::string(kolom) + richting)
                return opgeslagen;
    return kStandaardSorteerOp;
}

std::string SorteerKolomVanVeld(const std::string& veld)
{
    if (veld == "FiNumStr")
        return "FiNummer";
    if (veld == "Gewijzigd")
        return "HlvDocumenten.DatumMutatie";
    return veld;
}

std::string VolgendeSorteerOp(const std::string& huidig, const std::string& veld)
{
    const std::string kolom = SorteerKolomVanVeld(veld);
    const bool oplopend = huidig.find(kolom) != std::string::npos && huidig.find(" ASC") != std::string::npos;
    return GeldigeSorteerOp(kolom + (oplopend ? " DESC" : " ASC"));
}

void LeesBestandsbeheer(TIniFile& ini, TBBInstellingen& instellingen, std::string& sorteerOp)
{
    instellingen.AssOfAcc = ini.ReadInteger(kBestandsbeheerSectie, "AssOfAcc", 0);
    instellingen.GeenConv = ini.ReadInteger(kBestandsbeheerSectie, "GeenConv", 0);
    sorteerOp = GeldigeSorteerOp(ini.ReadString(kBestandsbeheerSectie, "SorteerOp", kStandaardSorteerOp));
}

void SchrijfBestandsbeheer(TIniFile& ini, const TBBInstellingen& instellingen, const std::string& sorteerOp)
{
    ini.WriteInteger(kBestandsbeheerSectie, "AssOfAcc", instellingen.AssOfAcc);
    if (instellingen.GeenConvZichtbaar)
        ini.WriteInteger(kBestandsbeheerSectie, "GeenConv", instellingen.GeenConv);
    ini.WriteString(kBestandsbeheerSectie, "SorteerOp", GeldigeSorteerOp(sorteerOp));
}

std::string SoortDocumentConditie(const std::string& soortDocument)
{
    return SqlEqStr("HlvDocumenten.SoortDocument", soortDocument, true);
}

std::string BestandsbeheerSelectie(THlvDataModule& module, const std::string& soortConditie,
                                   const TBBInstellingen& instellingen, const TZoekvoorwaarden* zoek,
                                   std::int64_t gebruikerID, const std::string& sorteerOp,
                                   std::vector<ado::Value>& parameters, std::string& omschrijving)
{
    omschrijving.clear();
    const std::string kolommen =
        SqlFieldList("HlvKlanten", {"Klantnummer", "TypeKlant"}) + ", " +
        SqlFieldList("HlvBedrijven", {"KlantID", "FiNummer", "Bedrijfsnaam"}) + ", " +
        SqlFieldList("HlvUitSchatVelden", {"AangOfEcht", "AangifteStatus", "AangifteMedium", "AssistentID"}) + ", " +
        SqlFieldList("HlvDocumenten", {"ID", "Flag", "Blobtabel", "SoortDocument", "Bestandsnaam", "DatumMutatie",
                                       "AlleenLezen", "LockGebruikerID"}) +
        ", " + SqlFieldList("HlvGebruikers", {"Gebruikersnaam"}) +
        // The name as typed comes last, so that the columns before it keep their places.
        ", " + SqlFieldList("HlvBedrijven", {"Bedrijfsnaam_A"});
    std::string bron = SqlJoin("HlvKlanten", 0, "HlvBedrijven", SqlEqStr("HlvBedrijven.KlantID", "HlvKlanten.ID", false));
    bron = SqlJoin(bron, 0, "HlvUitSchatVelden",
                   SqlAnd({SqlEqInt("HlvUitSchatVelden.Jaar", 2021),
                           SqlEqStr("HlvUitSchatVelden.KlantID", "HlvKlanten.ID", false)}));
    bron = SqlJoin(bron, 0, "HlvKlantenDocumenten",
                   SqlAnd({SqlEqInt("HlvKlantenDocumenten.Flag", 1),
                           SqlEqStr("HlvKlanten.ID", "HlvKlantenDocumenten.KlantID", false)}));
    bron = SqlJoin(bron, 0, "HlvDocumenten", SqlEqStr("HlvDocumenten.ID", "HlvKlantenDocumenten.DocumentID", false));
    bron = SqlJoin(bron, 1, "HlvGebruikers", SqlEqStr("HlvDocumenten.LockGebruikerID", "HlvGebruikers.ID", false));

    std::string opslag;
    OpslagtabelFilter(module, opslag);
    std::vector<std::string> condities{soortConditie, opslag};
    if (!zoek) {
        condities.push_back(instellingen.GeenConv != 0
                                ? SqlEqInt("HlvDocumenten.Flag", 1)
                                : SqlOr({SqlEqInt("HlvDocumenten.Flag", 1), SqlEqInt("HlvDocumenten.Flag", 2)}));
        if (instellingen.Partners == 1)
            condities.push_back("(not HlvUitSchatVelden.AangOfEcht = 1)");
        if (instellingen.AssOfAcc == 1)
            condities.push_back(SqlOr({SqlEqInt("HlvUitSchatVelden.AssistentID", gebruikerID),
                                       SqlEqInt("HlvUitSchatVelden.AccordantID", gebruikerID)}));
    } else {
        condities.push_back(SqlEqInt("HlvDocumenten.Flag", 1));
        const TZoekvoorwaarden& z = *zoek;
        std::vector<std::string> criteria;
        if (z.AangifteStatus != 0)
            criteria.push_back(SqlEqInt("HlvUitSchatVelden.AangifteStatus", z.AangifteStatus));
        criteria.push_back(SqlEqStrParam("HlvUitSchatVelden.AangifteMedium", z.AangifteMedium, parameters));
        criteria.push_back(SqlZoekParam("HlvDocumenten.Bestandsnaam", z.Bestandsnaam, parameters));
        // The whole "to" day counts: the range ends before the start of the next day.
        std::vector<std::string> periode;
        if (const double van = Dag(z.GewijzigdVan); van != 0) {
            periode.push_back("(HlvDocumenten.DatumMutatie >= ?)");
            parameters.push_back(ado::Value::DatumTijd(van));
        }
        if (const double tot = Dag(z.GewijzigdTot); tot != 0) {
            periode.push_back("(HlvDocumenten.DatumMutatie < ?)");
            parameters.push_back(ado::Value::DatumTijd(tot + 1));
        }
        criteria.push_back(SqlAnd(periode));
        criteria.push_back(SqlLikeParam("HlvKlanten.Klantnummer", z.Klantnummer, parameters));
        // The names are compared in their search form, folded on both sides as the plain column is folded.
        criteria.push_back(SqlZoekParam("HlvBedrijven.Bedrijfsnaam", z.Bedrijfsnaam, parameters));
        criteria.push_back(SqlLikeParam("HlvBedrijven.FiNummer", z.FiNummer, parameters));
        condities.push_back(z.Combinatie == 1 ? SqlOr(criteria) : SqlAnd(criteria));

        const std::string woord = z.Combinatie == 1 ? " OF " : " EN ";
        const auto voeg = [&](const std::string& tekst) { omschrijving += woord + tekst; };
        if (!z.AangifteMedium.empty())
            voeg("aangiftemedium=" + VerzendMediumTekst(z.AangifteMedium));
        if (!z.Bestandsnaam.empty())
            voeg("bestandsnaam=" + z.Bestandsnaam);
        if (!z.Klantnummer.empty())
            voeg("klantnummer=" + z.Klantnummer);
        if (!z.Bedrijfsnaam.empty())
            voeg("bedrijfsnaam=" + z.Bedrijfsnaam);
        if (!z.FiNummer.empty())
            voeg("finummer=" + z.FiNummer);
        const std::string van = DatumVoorMelding(z.GewijzigdVan), tot = DatumVoorMelding(z.GewijzigdTot);
        if (!van.empty() && !tot.empty())
            voeg("gewijzigd tussen " + van + " en " + tot);
        else if (!van.empty())
            voeg("gewijzigd na " + van);
        else if (!tot.empty())
            voeg("gewijzigd voor " + tot);
        if (!omschrijving.empty())
            omschrijving.erase(0, woord.size());
    }
    return " SELECT " + kolommen + kCrLf + " FROM " + bron + kCrLf + " WHERE " + SqlAnd(condities) + kCrLf +
           " ORDER BY " + GeldigeSorteerOp(sorteerOp);
}

std::string BBFoutRegel(const std::string& bestandsnaam, const std::string& melding)
{
    return "  " + KolomTekst(bestandsnaam, 43) + " FOUT - " + melding;
}

std::vector<std::string> VerwerkDocumenten(const std::vector<TBBDocument>& documenten, const TBBStappen& stappen)
{
    std::vector<std::string> resultaten;
    TBatchAan batch(stappen.ZetBatch);
    int gedaan = 0;
    for (const TBBDocument& document : documenten) {
        if (stappen.Gestopt && stappen.Gestopt())
            break;
        try {
            resultaten.push_back(stappen.Verwerk ? stappen.Verwerk(document) : std::string());
        } catch (const std::exception& e) {
            resultaten.push_back(BBFoutRegel(document.Bestandsnaam, e.what()));
        }
        if (stappen.Voortgang)
            stappen.Voortgang(++gedaan);
    }
    return resultaten;
}

} // namespace halvorin
