/*
 * Builds the query, sort field and row colour of the alert list, works out and saves the state of
 * the settings dialog, and writes the judgement of one EKA. The SQL texts and their parameter
 * lists grow side by side, so a condition and its value have to be added in the same order. Saving
 * settings ends with ResetEkaAlertInstellingen, which makes the next getter read the files again.
 */
#include "workflow/eka_alert_list.h"

#include "database/client_lists.h"
#include "database/sql_builder.h"
#include "foundation/ini_file.h"
#include "platform/ado/ado_value.h"
#include "returnmodel/code_tables.h"
#include "workflow/eka_alert.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

constexpr const char* kSectie = "EkaAlert";

// "Achternaam, voorvoegsels achtervoegsels" for a person, the company name otherwise; a missing part of the
// person's name stays empty instead of emptying the whole name.
std::string NaamKolom()
{
    return ConcatFields("HlvPersonen.Achternaam IS NULL", "COALESCE(HlvBedrijven.Bedrijfsnaam, '')",
                        "HlvPersonen.Achternaam || ', ' || COALESCE(HlvPersonen.Voorvoegsels, '') || ' ' || "
                        "COALESCE(HlvPersonen.Achtervoegsels, '')",
                        "Naam");
}

} // namespace

std::string EkaAlertLijstSql(const TEkaAlertLijstKeuze& keuze, std::vector<ado::Value>& parameters)
{
    // The office condition is only remembered here. It is added after the date condition below,
    // together with its value, which keeps question marks and parameters in step.
    std::string basis;
    std::string kantoor;
    if (keuze.AlleenPersoonlijkeKlanten || keuze.WelkeEKAs == 0) {
        basis = SqlJoinKlantenVanGebruiker(keuze.GebruikerID);
    } else {
        basis = "HlvKlanten";
        if (keuze.WelkeEKAs == 1)
            kantoor = "(HlvEKA.BECONnr = ?)";
    }
    std::string van = SqlJoin(basis, 0, "HlvEKA", "(HlvKlanten.ID = HlvEKA.KlantID)");
    van = SqlJoin(van, 1, "HlvPersonen", "(HlvKlanten.ID = HlvPersonen.KlantID)");
    van = SqlJoin(van, 1, "HlvBedrijven", "(HlvKlanten.ID = HlvBedrijven.KlantID)");

    const std::string kolommen =
        "HlvKlanten.TypeKlant, HlvEKA.ID, HlvEKA.BelastingSoort, HlvEKA.Aanslagsoort, HlvEKA.BelastingCode, "
        "HlvEKA.Aanslagnummer, HlvEKA.Dagtekening, HlvEKA.Aanslagperiode, HlvEKA.Gelezen, HlvEKA.Status, "
        "HlvEKA.UitersteBetDtm, HlvEKA.DocumentID as DocumentID," +
        NaamKolom();

    std::vector<std::string> condities{"(HlvEKA.Flag = 1)"};
    if (!keuze.InclusiefArchief)
        for (const int status : {10, 6, 17, 25, 20, 999})
            condities.push_back("(HlvEKA.Status <> " + std::to_string(status) + ")");
    // With today at 100 and a term of 42 days the date must be later than 58, so a copy dated 59
    // is listed and one dated 58 is not.
    if (!keuze.Verlopen) {
        condities.push_back("(HlvEKA.Dagtekening > ?)");
        parameters.push_back(ado::Value::DatumTijd(std::floor(keuze.Vandaag) - kEkaTermijnDagen));
    }
    if (!kantoor.empty()) {
        condities.push_back(kantoor);
        parameters.push_back(ado::Value(keuze.KantoorBECONnr));
    }
    condities.push_back("(HlvEKA.BelastingSoort <> 8)");
    return " SELECT " + kolommen + "\r\n FROM " + van + "\r\n WHERE " + SqlAnd(condities);
}

std::string EkaAlertSorteerVeld(const std::string& kolom, bool jet)
{
    // Translates a column name of the list into the field to sort on; a name without a translation
    // is returned unchanged. Naam is the alias of a computed column, which is replaced by a stored
    // field when jet is set.
    if (kolom == "Aanslag")
        return "Aanslagnummer";
    if (kolom == "Type")
        return "Aanslagsoort";
    if (kolom == "Uiterste_Betaaldatum")
        return "UitersteBetDtm";
    if (kolom == "Soort")
        return "BelastingCode";
    if (kolom == "StatusPic")
        return "Status";
    if (jet && kolom == "Naam")
        return "Bedrijfsnaam";
    return kolom;
}

TEkaRijKleur EkaAlertRijKleur(double dagtekening, std::int32_t status, double nu, std::int32_t dagenTermijn)
{
    // The age includes the time of day in nu. With a term of 42 and dagenTermijn 10, an open copy
    // gets the warning colour when older than 32 days up to and including 42. Beyond that it is
    // grey whatever its status, because that test comes first.
    const double leeftijd = nu - dagtekening;
    if (leeftijd > kEkaTermijnDagen)
        return TEkaRijKleur::Grijs;
    const bool open = status == 1 || status == 3 || status == 5 || status == 7 || status == 9;
    if (open && leeftijd > kEkaTermijnDagen - dagenTermijn)
        return TEkaRijKleur::Waarschuwing;
    return TEkaRijKleur::Normaal;
}

std::string EkaUitersteBetaaldatumTekst(const std::string& tekst)
{
    // Keeps printable ASCII only; control characters and the bytes of accented letters drop out.
    std::string uit;
    for (const char c : tekst)
        if (c >= ' ' && c <= '~')
            uit += c;
    return uit;
}

// ---- The settings dialog ----

std::string EkaAlertBeconKeuze(bool globaal, const std::string& kantoorBECONnr)
{
    return globaal ? "Beconnummer van het kantoor van de gebruiker" : "Beconnummer " + kantoorBECONnr;
}

TEkaAlertInstellingenStand BepaalEkaAlertInstellingenStand(const TEkaAlertInstellingenBron& bron)
{
    TEkaAlertInstellingenStand s;
    // The central choice is ticked when the network file has the section, but only an
    // administrator with a writable file can change it.
    if (bron.NetwerkIniOpen) {
        s.GlobaalZichtbaar = true;
        s.GlobaalAangevinkt = bron.NetwerkHeeftSectie;
        s.GlobaalIngeschakeld = bron.DbBeheerder && bron.NetwerkSchrijfbaar;
    }
    s.Keuzes = {"Klanten op de persoonlijke klantenlijst", EkaAlertBeconKeuze(s.GlobaalAangevinkt, bron.KantoorBECONnr),
                "Alle SBA's "};
    // "Alle SBA's" has to stay the last item, because this removes it for a user who is not an
    // administrator. A stored choice of 2 then falls outside the list and item 0 is selected.
    if (!bron.DbBeheerder)
        s.Keuzes.pop_back();
    s.GekozenKeuze = bron.WelkeEKAs >= 0 && bron.WelkeEKAs < static_cast<int>(s.Keuzes.size()) ? bron.WelkeEKAs : 0;
    s.KlantenZichtbaar = !bron.AlleenPersoonlijkeKlanten && !bron.AutoFilterWachtwoord;
    s.KeuzeIngeschakeld = !bron.AlleenPersoonlijkeKlanten;
    // The tests run from the mildest to the strongest obstacle, and a later message replaces an
    // earlier one. A missing number only gives a message, missing rights also lock the choices and
    // OK, and locked central settings disable the alert boxes as well.
    if (bron.KantoorBECONnr.empty())
        s.Melding = "Voor het huidige kantoor is geen BECON-nummer opgegeven";
    if (!bron.HeeftEkaRechten) {
        s.Melding = "Geen rechten op SBA's van kantoor " + bron.KantoorRegel;
        s.OkIngeschakeld = s.KeuzeIngeschakeld = s.KlantenIngeschakeld = false;
    }
    if (s.GlobaalAangevinkt && !s.GlobaalIngeschakeld) {
        s.AlertsIngeschakeld = false;
        s.Melding = "U heeft geen rechten om deze instellingen te wijzigen";
        s.OkIngeschakeld = s.KeuzeIngeschakeld = s.KlantenIngeschakeld = false;
    }
    return s;
}

namespace {

void SchrijfWaarden(TIniFile& ini, const TEkaAlertWaarden& w)
{
    ini.WriteBool(kSectie, "NieuweEKAs", w.NieuweEKAs);
    ini.WriteBool(kSectie, "Termijnbewaking", w.Termijnbewaking);
    ini.WriteBool(kSectie, "ShowEKAbijStart", w.ShowEKAbijStart);
    // Only the digits of the typed text are kept: "10 dagen" is stored as 10. Without digits the
    // key is deleted, so HaalEkaAlertInstellingen falls back to its default of 10.
    std::string cijfers;
    for (const char c : w.Dagen)
        if (std::isdigit(static_cast<unsigned char>(c)))
            cijfers += c;
    if (cijfers.empty())
        ini.DeleteKey(kSectie, "DagenTermijn");
    else
        ini.WriteString(kSectie, "DagenTermijn", cijfers);
    ini.WriteInteger(kSectie, "WelkeEKAs", w.WelkeEKAs);
    ini.UpdateFile();
}

} // namespace

bool BewaarEkaAlertInstellingen(const TEkaAlertWaarden& waarden, bool voorIedereen, TIniFile* gebruiker,
                                TIniFile* netwerk, std::string& fout)
{
    fout.clear();
    // Names the file being written, so the message in the handler can tell which step failed.
    const char* stap = "de persoonlijke instellingen";
    try {
        if (gebruiker) {
            // The settings are kept in one place. Saving for everyone erases the personal section,
            // and saving personally erases the central one, which would otherwise keep winning
            // when the settings are read. A failure in the personal file leaves the central one
            // untouched.
            if (voorIedereen) {
                gebruiker->EraseSection(kSectie);
                gebruiker->UpdateFile();
            } else {
                SchrijfWaarden(*gebruiker, waarden);
            }
        }
        stap = "het centrale instellingenbestand";
        if (netwerk) {
            if (voorIedereen)
                SchrijfWaarden(*netwerk, waarden);
            else if (netwerk->SectionExists(kSectie))
                netwerk->EraseSection(kSectie);
        }
    } catch (const std::exception& e) {
        fout = std::string("De instellingen van de SBA alert zijn niet volledig bewaard in ") + stap + ":\r\n" +
               e.what();
    }
    // Also done after a failure, because the first file may already have changed.
    ResetEkaAlertInstellingen();
    return fout.empty();
}

std::int32_t GekozenStatus(const std::string& statusLetter)
{
    if (statusLetter.empty())
        return 0;
    const auto letter = std::tolower(static_cast<unsigned char>(statusLetter.front()));
    // Only the first letter counts, in either case. Entry 0 of the table is skipped and the search
    // stops after entry 12; 0 means an empty text or no match.
    const auto& tabel = EkaStatusTabel();
    for (std::size_t i = 1; i < tabel.size() && i <= 12; ++i)
        if (std::tolower(static_cast<unsigned char>(tabel[i].Letter)) == letter)
            return tabel[i].Code;
    return 0;
}

} // namespace halvorin

#include "database/queries.h"
#include "database/transactions.h"

namespace halvorin {

void SchrijfEkaBeoordeling(std::int32_t id, std::int32_t klantID, bool gelezen, std::int32_t status)
{
    THlvTransactie transactie;
    THlvAdoQuery q(" SELECT ID, KlantID\r\n FROM HlvEKA\r\n WHERE (ID = ?)", 4, {id});
    // An UPDATE that matches no row would pass without an error, so the row is read first. Its
    // KlantID also decides whether that column is written.
    if (q.Eof())
        throw std::runtime_error("EKA record (id=" + std::to_string(id) + ") niet gevonden");
    const ado::Value& oud = q.FieldByName("KlantID");
    std::string sql = " UPDATE HlvEKA SET Gelezen = " + SqlBoolean(gelezen) + ", Status = ?";
    std::vector<ado::Value> parameters{status};
    // Client 0 is stored as NULL. An old 5 with klantID 0 becomes NULL, as does an old 0 through
    // the second test, while an old NULL with klantID 0 is left alone.
    if ((oud.IsNull() ? 0 : oud.AsInteger()) != klantID || (klantID == 0 && !oud.IsNull())) {
        sql += ", KlantID = ?";
        parameters.push_back(klantID == 0 ? ado::Value() : ado::Value(klantID));
    }
    // The ID belongs to the WHERE clause at the end of the text, so it is added after the optional
    // client.
    parameters.push_back(id);
    ExecSqlParams(sql + "\r\n WHERE (ID = ?)", parameters);
}

} // namespace halvorin
