#pragma once

// What the alert list "Nieuwe EKA's/SBA's" and its settings dialog decide, without a screen: the list's
// query and sort fields, the colour of a row, the texts of its calculated columns, what the settings dialog
// shows and allows, and how its settings are saved (the per-user settings first, then the central file).

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {

namespace ado {
class Value;
}
class TIniFile;

// The objection term of an assessment, in days after its date.
inline constexpr int kEkaTermijnDagen = 42;

// What the list's query depends on.
struct TEkaAlertLijstKeuze {
    bool AlleenPersoonlijkeKlanten = false; // the user sees only his personal client list
    std::int32_t WelkeEKAs = 0;             // 0 personal client list, 1 the office's BECON number, 2 all
    std::int32_t GebruikerID = 0;
    std::string KantoorBECONnr;
    bool InclusiefArchief = false; // "Inclusief beoordeelde EKA's/SBA's"
    bool Verlopen = false;         // "Toon EKA's/SBA's ouder dan 6 weken"
    double Vandaag = 0;            // a date value; only the date counts
};

// The statement without ORDER BY; the office's BECON number and the date limit go in as parameters. The
// name column never comes out empty for a missing infix or suffix (COALESCE on both engines).
std::string EkaAlertLijstSql(const TEkaAlertLijstKeuze& keuze, std::vector<ado::Value>& parameters);

// The field a column sorts on; on the file database "Naam" sorts on the company name.
std::string EkaAlertSorteerVeld(const std::string& kolom, bool jet);

enum class TEkaRijKleur { Normaal, Grijs, Waarschuwing };
// Grey when the copy is more than 42 days old; the warning colour when its status still asks for a verdict
// or an objection (1, 3, 5, 7, 9) and fewer than dagenTermijn days of the term are left; else normal.
TEkaRijKleur EkaAlertRijKleur(double dagtekening, std::int32_t status, double nu, std::int32_t dagenTermijn);

// The last payment date as shown: only the characters from blank to '~'.
std::string EkaUitersteBetaaldatumTekst(const std::string& tekst);

// ---- The settings dialog ----

// What the settings dialog starts from.
struct TEkaAlertInstellingenBron {
    bool NetwerkIniOpen = false;
    bool NetwerkHeeftSectie = false;
    bool NetwerkSchrijfbaar = false;
    bool DbBeheerder = false;
    bool AlleenPersoonlijkeKlanten = false;
    bool AutoFilterWachtwoord = false;
    bool HeeftEkaRechten = true;
    std::string KantoorBECONnr;
    std::string KantoorRegel; // the office's line of the office list
    std::int32_t WelkeEKAs = 0;
};

// What the settings dialog shows and allows.
struct TEkaAlertInstellingenStand {
    bool GlobaalZichtbaar = false;
    bool GlobaalAangevinkt = false;
    bool GlobaalIngeschakeld = true;
    std::vector<std::string> Keuzes; // the items of "Alleen SBA's voor"
    int GekozenKeuze = 0;
    bool KlantenZichtbaar = true;
    bool KlantenIngeschakeld = true;
    bool KeuzeIngeschakeld = true;
    bool OkIngeschakeld = true;
    bool AlertsIngeschakeld = true; // the three alert check boxes
    std::string Melding;            // the attention label; empty: hidden
};
TEkaAlertInstellingenStand BepaalEkaAlertInstellingenStand(const TEkaAlertInstellingenBron& bron);
// The second item when the box "for all users" is (un)ticked.
std::string EkaAlertBeconKeuze(bool globaal, const std::string& kantoorBECONnr);

// The values the dialog saves.
struct TEkaAlertWaarden {
    bool NieuweEKAs = false;
    bool Termijnbewaking = false;
    bool ShowEKAbijStart = true;
    std::string Dagen; // the typed days; only its digits count, none deletes the key
    std::int32_t WelkeEKAs = 0;
};

// Saves the values: for the user alone into the per-user settings (and the central section goes), for all
// users into the central file (and the user's own section goes). The per-user settings are written first;
// a write that fails stops the save and answers false with the reason in fout, so a half save is never
// taken for a whole one. The alert's settings are loaded again afterwards.
bool BewaarEkaAlertInstellingen(const TEkaAlertWaarden& waarden, bool voorIedereen, TIniFile* gebruiker,
                                TIniFile* netwerk, std::string& fout);

// ---- The comparison window's status letters ----

// The status code of a status letter (case ignored) in the assessment-status table; 0 when none matches.
std::int32_t GekozenStatus(const std::string& statusLetter);

} // namespace halvorin

namespace halvorin {

// ---- The viewer's write-back ----

// Stores the verdict of the comparison window in the EKA row (of any Flag) in one transaction: the client
// (only when it differs; 0 becomes NULL), the read mark and the status. Raises "EKA record (id=N) niet
// gevonden" for a missing row; the transaction then rolls back.
void SchrijfEkaBeoordeling(std::int32_t id, std::int32_t klantID, bool gelezen, std::int32_t status);

} // namespace halvorin
