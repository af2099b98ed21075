#include "database/document_groups.h"

#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/database_settings.h"
#include "database/last_error.h"
#include "database/schema_operations.h"
#include "database/sql_builder.h"
#include "platform/ado/server_error.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <algorithm>
#include <stdexcept>

namespace halvorin {

std::string RolKolom = "GroupName";

namespace {

std::string Klein(std::string tekst)
{
    for (char& c : tekst)
        c = static_cast<char>(KleineLetter(static_cast<unsigned char>(c)));
    return tekst;
}

// The membership list: one row per login and role it is a direct member of, with the columns "LoginName" and
// the role column named by RolKolom. Limited to one login when given.
ado::QueryResult HelpUser(THlvDataModule& m, const std::string& login)
{
    std::string sql = "SELECT m.rolname AS \"LoginName\", r.rolname AS " + ado::QuoteIdentifier(RolKolom) +
                      " FROM pg_auth_members a JOIN pg_roles r ON r.oid = a.roleid"
                      " JOIN pg_roles m ON m.oid = a.member";
    std::vector<ado::Value> parameters;
    if (!login.empty()) {
        sql += " WHERE lower(m.rolname) = lower(?)";
        parameters.push_back(login);
    }
    m.LogSql(sql);
    return m.OpenVerbinding().Query(sql, parameters);
}

bool BevatZonderHoofdletters(const std::vector<std::string>& lijst, const std::string& naam)
{
    return std::any_of(lijst.begin(), lijst.end(),
                       [&](const std::string& s) { return GelijkZonderHoofdletters(s, naam); });
}

void SorteerZonderHoofdletters(std::vector<std::string>& lijst)
{
    std::stable_sort(lijst.begin(), lijst.end(),
                     [](const std::string& a, const std::string& b) { return Klein(a) < Klein(b); });
}

bool IsGroep(const std::string& groep, const std::string& rol)
{
    return GelijkZonderHoofdletters(groep, rol);
}

} // namespace

void SetSQLversie(THlvDataModule& m)
{
    if (m.ConStrInfo().ProviderType == 0)
        return;
    m.SQLversie = 0;
    try {
        const ado::QueryResult r = m.OpenVerbinding().Query("SELECT current_setting('server_version')", {});
        const std::string tekst = r.rows.at(0).at(0).AsText();
        m.SQLversie = std::stoi(tekst.substr(0, tekst.find('.')));
    } catch (const std::exception& e) {
        m.SQLversie = 0;
        MeldDatabaseFout("SetSQLversie", "Het nagaan van de versie van de databaseserver", e.what());
    }
}

int GetSQLversie(THlvDataModule& m)
{
    if (m.SQLversie < 0)
        SetSQLversie(m);
    return m.SQLversie;
}

void ZetRolKolom(THlvDataModule& m)
{
    RolKolom = "GroupName";
    if (GetSQLversie(m) > 9)
        RolKolom = "RoleName";
}

bool IsInRol(THlvDataModule& m, const std::string& rol)
{
    if (!IsBeveiligdeDatabase(m) || IsDbBeheerder(m))
        return true;
    const std::string& login = m.HuidigeGebruiker.Gebruikersnaam;
    if (login.empty())
        return false;
    const ado::QueryResult r = HelpUser(m, login);
    const int loginKolom = r.ColumnIndex("LoginName");
    const int rolKolom = r.ColumnIndex(RolKolom);
    for (const auto& rij : r.rows)
        if (GelijkZonderHoofdletters(rij[loginKolom].AsText(), login) &&
            GelijkZonderHoofdletters(rij[rolKolom].AsText(), rol))
            return true;
    return false;
}

bool IsZokOp(THlvDataModule& m) { return IsInRol(m, "er_zokop"); }
bool IsQobOp(THlvDataModule& m) { return IsInRol(m, "er_qobop"); }
bool IsLijstOp(THlvDataModule& m) { return IsInRol(m, "er_lijstop"); }
bool IsNAWOp(THlvDataModule& m) { return IsInRol(m, "er_NAWop"); }

void GetOpslagtabellen(THlvDataModule& m, std::vector<std::string>& lijst, bool zonderZokOp)
{
    std::vector<std::string> groepen;
    for (const std::string& naam : m.OpenVerbinding().Tables()) {
        if (!IsOpslagtabelNaam(naam) || naam.size() == 5)
            continue;
        if (zonderZokOp && GelijkZonderHoofdletters(naam, "HlvB_er_zokop"))
            continue;
        groepen.push_back(naam.substr(5));
    }
    SorteerZonderHoofdletters(groepen);
    lijst = std::move(groepen);
}

bool GetUserAccounts(THlvDataModule& m, const std::string& gebruikerIn, std::vector<std::string>& lijst,
                     bool zokProgramma, bool zonderZokOp)
{
    lijst.clear();
    if (!IsBeveiligdeDatabase(m))
        return false;
    if (zokProgramma && IsZokProgramma()) {
        lijst.push_back("er_zokop");
        return true;
    }
    try {
        const std::string gebruiker = Klein(Trim(gebruikerIn));
        if (gebruiker.empty())
            throw std::runtime_error("GetUserAccounts: Username is leeg");
        std::vector<std::string> groepen;
        GetOpslagtabellen(m, groepen, zonderZokOp);
        if (groepen.empty()) {
            if (IsBeheerProgramma())
                ErrorMessage("Er is nog geen documentgroep aangemaakt in deze beveiligde database.\n\r\n\r"
                             "Sommige onderdelen in QobWin zijn pas te gebruiken \n\r"
                             "nadat er minstens \xE9\xE9n documentgroep is aangemaakt",
                             mtInformation, mbOKAlleen, 0, false);
            else
                throw std::runtime_error(
                    "Geen opslagtabellen gevonden in beveiligde database.\r\n\r\n"
                    "Er is nog geen documentgroep. De beheerder maakt er minstens \xE9\xE9n aan, verbonden met de "
                    "database als haar eigenaar, met de opdrachten onder \"Document groups on the office server\" "
                    "in de README van het programma, en meldt daarna opnieuw aan.");
            return false;
        }
        if (IsDbBeheerder(m) && GelijkZonderHoofdletters(gebruiker, Trim(m.HuidigeGebruiker.Gebruikersnaam))) {
            lijst = groepen;
            return true;
        }
        const ado::QueryResult r = HelpUser(m, "");
        if (r.rows.empty())
            throw std::runtime_error("Geen gebruikers gevonden");
        const int loginKolom = r.ColumnIndex("LoginName");
        const int rolKolom = r.ColumnIndex(RolKolom);
        std::vector<std::string> gevonden;
        for (const auto& rij : r.rows) {
            if (Klein(rij[loginKolom].AsText()) != gebruiker)
                continue;
            const std::string rol = rij[rolKolom].AsText();
            if (BevatZonderHoofdletters(groepen, rol) && !BevatZonderHoofdletters(gevonden, rol))
                gevonden.push_back(rol);
        }
        if (gevonden.empty())
            throw std::runtime_error("Geen documentgroep voor gebruiker " + gebruiker + " gevonden" +
                                     "\r\n\r\nZonder documentgroep kan de login het programma niet gebruiken. De "
                                     "beheerder zet de login in een documentgroep, verbonden met de database als "
                                     "haar eigenaar:\r\n\r\n  GRANT <documentgroep> TO " + gebruiker +
                                     ";\r\n\r\nMeld daarna opnieuw aan.");
        SorteerZonderHoofdletters(gevonden);
        lijst = std::move(gevonden);
        return true;
    } catch (const std::exception& e) {
        m.LaatsteFout = e.what();
        return false;
    }
}

const std::vector<std::string>& GetDocumentgroepen(THlvDataModule& m)
{
    if (m.DocumentgroepCache.empty()) {
        std::vector<std::string> groepen;
        if (!GetUserAccounts(m, m.HuidigeGebruiker.Gebruikersnaam, groepen, false, true))
            GooiLaatsteFout();
        m.DocumentgroepCache = std::move(groepen);
    }
    return m.DocumentgroepCache;
}

std::string GetHuidigeOpslagtabel(THlvDataModule& m)
{
    return IsBeveiligdeDatabase(m) ? m.HuidigeOpslagtabel : std::string(kStandaardOpslagtabel);
}

void SetHuidigeOpslagtabel(THlvDataModule& m, const std::string& tekst)
{
    if (!IsBeveiligdeDatabase(m))
        return;
    const std::string groep = DocumentgroepVanOpslagtabel(tekst);
    if (!IsGroep(groep, "er_zokop") && !RechtOpOpslagtabel(m, groep, ""))
        throw std::runtime_error("Geen rechten op documentgroep " + groep);
    m.HuidigeOpslagtabel = OpslagtabelVanDocumentgroep(groep);
}

std::string GetAlgemeneOpslagtabel(THlvDataModule& m)
{
    return IsBeveiligdeDatabase(m) ? std::string("HlvB_er_zokop") : std::string(kStandaardOpslagtabel);
}

bool RechtOpOpslagtabel(THlvDataModule& m, const std::string& tekst, const std::string& gebruiker)
{
    if (!IsBeveiligdeDatabase(m))
        return true;
    if (GelijkZonderHoofdletters(Trim(tekst), kStandaardOpslagtabel)) {
        if (TableExists(kStandaardOpslagtabel))
            return true;
        throw std::runtime_error("Standaardopslagtabel niet gevonden in de database");
    }
    if (IsDbBeheerder(m)) {
        const std::string tabel = OpslagtabelVanDocumentgroep(tekst);
        if (TableExists(tabel))
            return true;
        throw std::runtime_error("Tabel " + tabel + " niet gevonden in de database");
    }
    const std::string groep = DocumentgroepVanOpslagtabel(tekst);
    if (groep == "er_zokop")
        return IsZokOp(m);
    if (!gebruiker.empty() && !GelijkZonderHoofdletters(gebruiker, m.HuidigeGebruiker.Gebruikersnaam)) {
        std::vector<std::string> groepen;
        if (!GetUserAccounts(m, gebruiker, groepen, false, true))
            GooiLaatsteFout();
        return BevatZonderHoofdletters(groepen, groep);
    }
    return BevatZonderHoofdletters(GetDocumentgroepen(m), groep);
}

bool RechtOpDocument(THlvDataModule& m, std::int64_t gebruikerID, std::int64_t documentID)
{
    if (!IsBeveiligdeDatabase(m) || gebruikerID == 0)
        return true;
    try {
        ado::Connection& v = m.OpenVerbinding();
        const std::string sqlGebruiker = " SELECT Gebruikersnaam\r\n FROM HlvGebruikers WHERE ID = ?";
        m.LogSql(sqlGebruiker);
        const ado::QueryResult g = v.Query(sqlGebruiker, {gebruikerID});
        if (g.rows.empty())
            throw std::runtime_error("Gebruiker met ID = " + std::to_string(gebruikerID) + " niet gevonden");
        const std::string sqlDocument = " SELECT Blobtabel\r\n FROM HlvDocumenten WHERE ID = ?";
        m.LogSql(sqlDocument);
        const ado::QueryResult d = v.Query(sqlDocument, {documentID});
        if (d.rows.empty())
            throw std::runtime_error("Document met ID = " + std::to_string(documentID) + " niet gevonden");
        return RechtOpOpslagtabel(m, DocumentgroepVanOpslagtabel(d.rows[0][0].AsText()), g.rows[0][0].AsText());
    } catch (const std::exception& e) {
        // Access is withheld when the test cannot be made.
        MeldDatabaseFout("RechtOpDocument", "Het nagaan van uw recht op het document", e.what());
        return false;
    }
}

void OpslagtabelFilter(THlvDataModule& m, std::string& filter)
{
    filter.clear();
    if (!IsBeveiligdeDatabase(m))
        return;
    std::vector<std::string> groepen;
    if (!GetUserAccounts(m, m.HuidigeGebruiker.Gebruikersnaam, groepen, false, true) || groepen.empty()) {
        // A login in no group sees no document: an empty filter would add no condition at all. Only the
        // administrator of a database that has no groups yet keeps the unlimited list.
        if (!IsDbBeheerder(m))
            filter = "(1 = 0)";
        return;
    }
    // The lists read the groups afresh, and the rights on what they show follow them: a login put in a group
    // (or taken out) while the program runs opens what the list shows without a restart.
    m.DocumentgroepCache = groepen;
    filter = SqlEqStr("HlvDocumenten.Blobtabel", "HlvB_" + groepen[0], true);
    for (std::size_t i = 1; i < groepen.size(); ++i)
        filter += " OR " + SqlEqStr("HlvDocumenten.Blobtabel", "HlvB_" + groepen[i], true);
    if (groepen.size() > 1)
        filter = "(" + filter + ")";
}

bool IsGeenRechtFout(const std::exception& fout)
{
    // The server's code where the error reaches here as the driver raised it; an error passed on as text
    // only keeps the server's (English) words.
    const std::string code = ServerCodeVan(fout);
    if (!code.empty())
        return code == "42501";
    return std::string(fout.what()).find("permission denied") != std::string::npos;
}

std::string GeenGroepsrechtBijOpslaan(const std::string& bestand, const std::string& groep, const std::string& login)
{
    return "De aangifte " + bestand + " is niet opgeslagen.\r\nU heeft geen rechten meer op de documentgroep " +
           groep + ", waarin deze aangifte staat.\r\nUw wijzigingen staan nog op het scherm. Bewaar ze met "
           "Bestand > \"Exporteren naar een solo bestand\", en vraag de beheerder u weer in de groep te zetten "
           "(GRANT " + groep + " TO " + login + ";) als u de aangifte in de database wilt opslaan.";
}

namespace {

// Whether the session's login is still a member of the group's role, also through another role; false when it
// cannot be told (the group is then named, as before the look).
bool NogInGroep(THlvDataModule& m, const std::string& groep)
{
    ado::Connection* verbinding = m.Verbinding();
    if (!verbinding)
        return false;
    try {
        return verbinding->IsMemberOfRole(Klein(groep));
    } catch (const std::exception&) {
        return false;   // the group's role is gone, or the look failed: the group is named
    }
}

// The server's refusal in its own words: its first line without the severity.
std::string ServerWeigering(const std::string& tekst)
{
    std::string regel = tekst.substr(0, tekst.find_first_of("\r\n"));
    for (const char* ernst : {"ERROR:", "FATAL:"})
        if (regel.rfind(ernst, 0) == 0)
            regel = regel.substr(std::string(ernst).size());
    return Trim(regel);
}

// The table the engine names in its own refusal of a right ("permission denied for table hlvopslagmerkrijen"; older
// servers say "relation"); empty for any other refusal, such as an office's rule in words of its own.
std::string TabelZonderRecht(const std::string& weigering)
{
    for (const char* begin : {"permission denied for table ", "permission denied for relation "}) {
        if (weigering.rfind(begin, 0) != 0)
            continue;
        std::string tabel = Trim(weigering.substr(std::string(begin).size()));
        if (tabel.size() >= 2 && tabel.front() == '"' && tabel.back() == '"')
            tabel = tabel.substr(1, tabel.size() - 2);
        return tabel;
    }
    return {};
}

} // namespace

bool IsOpslagGeweigerd(const std::exception& fout)
{
    return IsGeenRechtFout(fout) || ServerCodeVan(fout) == "25006";
}

std::string OpslagGeweigerdMelding(THlvDataModule& m, const std::exception& fout, const std::string& bestand,
                                   const std::string& opslagtabel)
{
    const std::string kop = "De aangifte " + bestand + " is niet opgeslagen.\r\n";
    const std::string bewaren = "Uw wijzigingen staan nog op het scherm. Bewaar ze met Bestand > \"Exporteren naar "
                                "een solo bestand\"";
    if (ServerCodeVan(fout) == "25006")
        return kop + "De database neemt op dit moment geen wijzigingen aan (de server staat op alleen lezen).\r\n" +
               bewaren + ", en vraag de beheerder van de database de server weer wijzigingen te laten aannemen.";
    const std::string groep = DocumentgroepVanOpslagtabel(opslagtabel);
    if (!GelijkZonderHoofdletters(Trim(opslagtabel), kStandaardOpslagtabel) && !NogInGroep(m, groep))
        return GeenGroepsrechtBijOpslaan(bestand, groep, m.HuidigeGebruiker.Gebruikersnaam);
    const std::string weigering = ServerWeigering(fout.what());
    // The engine's own refusal of a right is told in words; its (English) text stays in the log.
    if (const std::string tabel = TabelZonderRecht(weigering); !tabel.empty())
        return kop + "Uw login heeft geen recht om te schrijven in de tabel " + tabel + " van de database.\r\n" +
               bewaren + ", en vraag de beheerder van de database u dat recht te geven.";
    return kop + "De databaseserver weigerde het opslaan: " + weigering + "\r\n" + bewaren +
           ", en vraag de beheerder om hulp.";
}

std::string OpslagtabelVoorSql(THlvDataModule& m, const std::string& naam)
{
    const std::string t = Trim(naam);
    std::string tabel;
    if (GelijkZonderHoofdletters(t, kStandaardOpslagtabel))
        tabel = kStandaardOpslagtabel;
    else if (IsOpslagtabelNaam(t) && t.size() > 5)
        tabel = t;
    else
        throw std::runtime_error("Ongeldige opslagtabel: " + naam);
    const std::string gevonden = m.OpenVerbinding().FindTable(tabel);
    if (gevonden.empty())
        throw std::runtime_error("Tabel " + tabel + " niet gevonden in de database");
    return ado::QuoteIdentifier(gevonden);
}

bool GrantDeleteOnKoppeltabellen(THlvDataModule& m)
{
    if (!IsBeveiligdeDatabase(m))
        return true;
    try {
        for (const char* tabel : {"HlvZvmDispMode", "HlvSubDocumenten", "HlvKlantenGebruikers", "HlvKlantenDocumenten",
                                  "HlvDocumentenGebruikers", "HlvConversie", "HlvProgrammaGebruikers"})
            GrantTabel(tabel, "SELECT, INSERT, DELETE, UPDATE");
        return true;
    } catch (const std::exception& e) {
        MeldDatabaseFout("GrantDeleteOnKoppeltabellen", "Het geven van rechten op de koppeltabellen",
                         e.what());
        return false;
    }
}

void BepaalAutoFilter(THlvDataModule& m)
{
    m.NAWOperator = false;
    m.LijstOperator = false;
    m.PersoonlijkeLijst = false;
    m.AutoFilterDatabase = false;
    m.AutoFilterWachtwoord = false;
    if (!IsBeveiligdeDatabase(m))
        return;
    m.AutoFilterDatabase = TableExists("HlvAutoFilter");
    if (m.AutoFilterDatabase) {
        m.NAWOperator = IsNAWOp(m) && !IsDbBeheerder(m);
        m.LijstOperator = IsLijstOp(m);
        m.PersoonlijkeLijst = !m.LijstOperator;
        return;
    }
    std::string wachtwoord;
    IniReadString(m, "Algemeen", "WantAutoFilterPassWord", wachtwoord, "");
    if (!wachtwoord.empty() && !IsDbBeheerder(m)) {
        m.AutoFilterWachtwoord = true;
        m.AutoFilterWachtwoordGezet = true;
    }
}

bool GebruikPersoonlijkeKlantenlijst(const THlvDataModule& m)
{
    return m.PersoonlijkeLijst || m.AutoFilterWachtwoordGezet;
}

bool IsLijstOperator(const THlvDataModule& m)
{
    return m.LijstOperator;
}

bool IsNAWOperator(const THlvDataModule& m)
{
    return m.NAWOperator;
}

} // namespace halvorin
