/*
 * Looks in HlvEKA for unread copies and for copies near the end of their 42-day term, on a
 * background thread. StartEKAwarning copies the settings, the date and the user;
 * TEkaAlertStaat::Start opens the connection on the calling thread and hands everything to a
 * thread that runs ControleerEkas. Findings come back as two flags and a failure as an error text,
 * which TEkaAlertSpiegel and NeemEKAwarningFout pass to the frame. A raised flag suspends its own
 * query until it is cleared, and a copy already in the reported list does not raise it again.
 */
#include "workflow/eka_alert.h"
#include "foundation/service_slots.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/lookups.h"
#include "database/offices.h"
#include "database/sql_builder.h"
#include "database/users.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "platform/ado/ado_connection.h"
#include "workflow/planning_settings.h"

#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

constexpr const char* kSectie = "EkaAlert";
constexpr int kTermijnDagen = 42;

THlvDataModule& Module()
{
    THlvDataModule* m = GetHlvDataModule();
    if (!m)
        throw std::runtime_error("Er is geen verbinding met de database");
    return *m;
}

std::int32_t KantoorVanGebruiker(THlvDataModule& m)
{
    THlvGebruikerRec gebruiker;
    // An unknown user gives office 0, which GetEKArechten treats as having no office.
    return GetGebruiker(m.HuidigeGebruiker.ID, gebruiker) ? gebruiker.KantoorID : 0;
}

// Adds the rows of the query that are not yet reported; true when any was added.
bool ZoekEkas(ado::Connection& verbinding, const TEkaControleInvoer& invoer, const std::string& voorwaarde,
              std::vector<ado::Value> parameters, TGemeldeEkas& lijst)
{
    std::string van = "HlvEKA";
    std::string extra;
    std::vector<ado::Value> vooraf;
    switch (invoer.Instellingen.WelkeEKAs) {
    case 0:
        van = " (HlvEKA INNER JOIN HlvKlantenGebruikers ON " +
              SqlAnd({"(HlvKlantenGebruikers.KlantID = HlvEKA.KlantID)", "(HlvKlantenGebruikers.GebruikerID = ?)",
                      "(HlvKlantenGebruikers.Relatie <> 'n')", "(HlvKlantenGebruikers.Flag = 1)"}) +
              ") \r\n";
        vooraf.emplace_back(invoer.GebruikerID);
        break;
    case 1:
        extra = "(HlvEKA.BECONnr = ?)";
        vooraf.emplace_back(invoer.Instellingen.KantoorBECONnr);
        break;
    default:
        break;
    }
    // Values are bound by position. The question mark of the user join or of the BECON condition
    // stands before those of voorwaarde in the SQL text, so its value has to come first.
    vooraf.insert(vooraf.end(), parameters.begin(), parameters.end());
    const std::string sql = " SELECT HlvEKA.ID,HlvEKA.Aanslagnummer,HlvEKA.Trefnaam\r\n FROM " + van +
                            "\r\n WHERE " + SqlAnd({extra, voorwaarde});
    const ado::QueryResult r = verbinding.Query(sql, vooraf);
    bool gevonden = false;
    for (const auto& rij : r.rows) {
        const auto id = static_cast<std::int32_t>(rij[0].AsInteger());
        // Only an ID that is not yet in the list counts as found. When a check finds 7 and 8 and
        // the flag is then cleared, the next check answers true only if it meets another ID, such
        // as 9.
        if (lijst.count(id))
            continue;
        lijst[id] = Trim(rij[1].AsText() + " " + rij[2].AsText());
        gevonden = true;
    }
    return gevonden;
}

} // namespace

// ---- Settings ----

TEkaAlertInstellingen& EkaAlertInstellingen()
{
    static TEkaAlertInstellingen instellingen;
    return instellingen;
}

HLV_INGANG(std::function<bool()>, ZokWinAanwezigBron);

bool GetEKArechten()
{
    try {
        THlvDataModule& m = Module();
        if (!IsBeveiligdeDatabase(m))
            return true;
        const std::int32_t kantoor = KantoorVanGebruiker(m);
        const std::string groep = GetKantoorEKAblobTabel(kantoor);
        if (!groep.empty())
            return RechtOpOpslagtabel(m, groep, "");
        HlvKantorenRec rec;
        if (kantoor == 0 || !GetKantoor(kantoor, rec))
            throw std::runtime_error("Geen kantoor gevonden bij gebruiker " + m.HuidigeGebruiker.Gebruikersnaam);
        // A missing document group is reported with instructions for setting it, while a missing
        // office goes through the exception below. Both end in false.
        FoutMelding("Geen documentgroep EKA's opgegeven voor kantoor " + rec.Kantoornaam + "\r\n" +
                    "Open in het QOB-programma dit kantoor en geef een documentgroep EKA's op");
        return false;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout in GetEKArechten: \r\n") + e.what());
        return false;
    }
}

void HaalEkaAlertInstellingen()
{
    TEkaAlertInstellingen& s = EkaAlertInstellingen();
    // The defaults are set before anything is read, so both alerts stay off when the program or
    // the rights are missing.
    s.HeeftRechten = false;
    s.NieuweEKAs = false;
    s.Termijnbewaking = false;
    s.DagenTermijn = 10;
    s.WelkeEKAs = 0;
    s.KantoorBECONnr.clear();
    try {
        const auto& zokWin = ZokWinAanwezigBron();
        // The order matters: GetEKArechten can show an error message, so it is asked only when the
        // other program is present.
        if (zokWin && zokWin() && GetEKArechten()) {
            s.HeeftRechten = true;
            TInstellingenBestanden* bestanden = InstellingenBestanden();
            TIniFile* ini = nullptr;
            // The section comes as a whole from one file. Once the network file has it, a key
            // missing there gets the default given below and not the local value.
            if (bestanden && bestanden->NetwerkIni() && bestanden->NetwerkIni()->SectionExists(kSectie))
                ini = bestanden->NetwerkIni();
            else if (bestanden)
                ini = bestanden->LokaleIni();
            if (ini) {
                s.NieuweEKAs = ini->ReadBool(kSectie, "NieuweEKAs", false);
                s.Termijnbewaking = ini->ReadBool(kSectie, "Termijnbewaking", false);
                s.ShowEKAbijStart = ini->ReadBool(kSectie, "ShowEKAbijStart", true);
                s.DagenTermijn = ini->ReadInteger(kSectie, "DagenTermijn", 10);
                s.WelkeEKAs = ini->ReadInteger(kSectie, "WelkeEKAs", 0);
            }
            s.KantoorBECONnr = GetBECONnrVanKantoor(KantoorVanGebruiker(Module())).substr(0, 255);
        }
        // A forced personal list overrides the choice read from the file, so this has to come
        // after the reading.
        if (THlvDataModule* m = GetHlvDataModule(); m && (m->PersoonlijkeLijst || m->AutoFilterWachtwoord))
            s.WelkeEKAs = 0;
        // Also set when the rights are missing, so the getters do not repeat the rights test and
        // its message on each call.
        s.Geladen = true;
    } catch (const std::exception& e) {
        s.Geladen = false;
        FoutMelding(std::string("Fout in TEKAwarning.HaalInstellingen:\r\n") + e.what());
    }
}

void ResetEkaAlertInstellingen()
{
    EkaAlertInstellingen().Geladen = false;
}

namespace {
const TEkaAlertInstellingen& Geladen()
{
    if (!EkaAlertInstellingen().Geladen)
        HaalEkaAlertInstellingen();
    return EkaAlertInstellingen();
}
} // namespace

bool GetEkaAlertRechten() { return Geladen().HeeftRechten; }
std::string GetEkaAlertBECONnr() { return Geladen().KantoorBECONnr; }
std::int32_t GetWelkeEKAs() { return Geladen().WelkeEKAs; }
bool GetNieuweEKAs() { return Geladen().NieuweEKAs; }
bool GetTermijnbewaking() { return Geladen().Termijnbewaking; }
bool GetShowEKAbijStart() { return Geladen().ShowEKAbijStart; }
std::int32_t GetDagenTermijn() { return Geladen().DagenTermijn; }

// ---- The check ----

void ControleerEkas(ado::Connection& verbinding, const TEkaControleInvoer& invoer, TEkaAlertStaat& staat)
{
    const TEkaAlertInstellingen& s = invoer.Instellingen;
    // Whole days are needed for the bounds. With today at 100 the oldest date still within the
    // term is 100 - 42 + 1 = 59.
    const double vandaag = std::floor(invoer.Vandaag);
    // Dated within the 42-day term: from the day after "today - 42" on (a time of day does not count).
    const ado::Value binnenTermijn = ado::Value::DatumTijd(vandaag - kTermijnDagen + 1);
    // Copies with these status codes are left out of both conditions. Each condition has the same
    // three cases: switched off lowers its flag, a flag already up skips the query, and otherwise
    // the query decides.
    const std::string gewoon = SqlAnd({"(HlvEKA.Status <> 10)", "(HlvEKA.Status <> 20)", "(HlvEKA.Status <> 999)"});
    if (!s.NieuweEKAs)
        staat.NieuweEKAsGevonden = false;
    else if (!staat.NieuweEKAsGevonden)
        staat.NieuweEKAsGevonden =
            ZoekEkas(verbinding, invoer, SqlAnd({"(" + SqlEqBool("HlvEKA.Gelezen", false) + ")", gewoon,
                                                 "(HlvEKA.Dagtekening >= ?)"}),
                     {binnenTermijn}, staat.GemeldeNieuweEKAs);
    // With today at 100 and DagenTermijn 10 the upper bound is 100 + 10 - 42 = 68 and the lower
    // bound 59. Dates from 59 up to but not including 68 match, which are copies 33 to 41 days
    // old. The values follow the order of the question marks, upper bound first.
    if (!s.Termijnbewaking)
        staat.TermijnEKAsGevonden = false;
    else if (!staat.TermijnEKAsGevonden)
        staat.TermijnEKAsGevonden =
            ZoekEkas(verbinding, invoer, SqlAnd({gewoon, "(HlvEKA.Dagtekening < ?)", "(HlvEKA.Dagtekening >= ?)"}),
                     {ado::Value::DatumTijd(vandaag + s.DagenTermijn - kTermijnDagen), binnenTermijn},
                     staat.GemeldeTermijnEKAs);
}

// ---- The shared state and the thread ----

TEkaAlertStaat::~TEkaAlertStaat()
{
    // Destroying a std::thread that is still joinable ends the process, so the join is required.
    // It waits without a time limit.
    if (draad_.joinable())
        draad_.join();
}

bool TEkaAlertStaat::Loopt() const
{
    std::lock_guard<std::mutex> slot(sectie_);
    return loopt_;
}

bool TEkaAlertStaat::GetFout(std::string& tekst)
{
    std::lock_guard<std::mutex> slot(sectie_);
    // The text is filled in even when the answer is false, so a caller has to test the answer.
    // foutGemeld_ is true while an error still waits to be reported.
    tekst = foutTekst_;
    if (!foutGemeld_)
        return false;
    foutGemeld_ = false;
    return true;
}

void TEkaAlertStaat::ZetFout(const std::string& tekst)
{
    std::lock_guard<std::mutex> slot(sectie_);
    // A newer error replaces one that has not been fetched yet.
    foutGemeld_ = true;
    foutTekst_ = tekst;
}

bool TEkaAlertStaat::Start(const TEkaControleInvoer& invoer,
                           const std::function<std::unique_ptr<ado::Connection>()>& verbindingBron)
{
    {
        // The running flag is tested and raised under one lock, so two callers cannot both start a
        // check. The block ends the lock before ZetFout below, which takes the same non-recursive
        // mutex.
        std::lock_guard<std::mutex> slot(sectie_);
        if (loopt_)
            return false;
        loopt_ = true;
    }
    // The previous check has ended (its flag is down): its thread only has to be joined.
    if (draad_.joinable())
        draad_.join();
    std::unique_ptr<ado::Connection> verbinding;
    try {
        if (!verbindingBron)
            throw std::runtime_error("Er is geen verbinding met de database");
        verbinding = verbindingBron();
    } catch (const std::exception& e) {
        // ZetFout comes before the lock because it locks sectie_ itself. The flag must go down
        // again here, since no thread was started to lower it and later calls would keep answering
        // false.
        ZetFout(e.what());
        std::lock_guard<std::mutex> slot(sectie_);
        loopt_ = false;
        return false;
    }
    // The thread owns its copy of the input and the connection but holds only a plain pointer to
    // this state, which therefore has to outlive it.
    draad_ = std::thread([this, invoer, v = std::shared_ptr<ado::Connection>(std::move(verbinding))] {
        try {
            ControleerEkas(*v, invoer, *this);
        } catch (const std::exception& e) {
            // An exception that leaves a thread function ends the process, so everything is caught
            // here and kept as text for the frame.
            ZetFout(e.what());
        } catch (...) {
            ZetFout("onbekende fout");
        }
        // Lowering the flag is the thread's last act on the state. Whoever then sees Loopt()
        // answer false under the same mutex also sees the finished lists.
        std::lock_guard<std::mutex> slot(sectie_);
        loopt_ = false;
    });
    return true;
}

bool TEkaAlertStaat::WachtOpEinde(std::chrono::milliseconds maximaal)
{
    // std::thread has no join with a time limit, so the flag is polled every 5 ms. Once it is
    // down, the join only waits for the thread to return.
    const auto einde = std::chrono::steady_clock::now() + maximaal;
    while (Loopt()) {
        if (std::chrono::steady_clock::now() >= einde)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (draad_.joinable())
        draad_.join();
    return true;
}

namespace {
// Made once and released at close-down only when no check runs any more; a check that outlives the wait keeps
// its state (and is left to end with the process) rather than touch released memory.
TEkaAlertStaat*& AlertStaat()
{
    // The pointer is handed out by reference so that StopEkaAlert can put a new state in its
    // place. A reference obtained earlier from EkaAlert() keeps pointing to the old one.
    static TEkaAlertStaat* staat = new TEkaAlertStaat;
    return staat;
}
} // namespace

TEkaAlertStaat& EkaAlert()
{
    return *AlertStaat();
}

void StopEkaAlert()
{
    TEkaAlertStaat*& staat = AlertStaat();
    if (staat->WachtOpEinde(std::chrono::seconds(5)))
        return;
    // Still running after the wait: the thread keeps the state; a new one serves whatever comes after.
    staat = new TEkaAlertStaat;
}

HLV_INGANG(std::function<std::unique_ptr<ado::Connection>()>, EkaAlertVerbindingBron,
           []() -> std::unique_ptr<ado::Connection> { return Module().OpenEigenVerbinding(); });

bool StartEKAwarning(double vandaag)
{
    TEkaControleInvoer invoer;
    // Geladen() may read the settings files and show messages, so it runs here and the thread gets
    // the copy. With both alerts off the check runs no query and only lowers the found flags.
    invoer.Instellingen = Geladen();
    invoer.Vandaag = vandaag;
    if (THlvDataModule* m = GetHlvDataModule())
        invoer.GebruikerID = static_cast<std::int32_t>(m->HuidigeGebruiker.ID);
    return EkaAlert().Start(invoer, EkaAlertVerbindingBron());
}

// ---- What the frame reads ----

void TEkaAlertSpiegel::Synchroniseer(TEkaAlertStaat& staat)
{
    // A mirror flag that is down while its last seen value is up was cleared by the frame, so the
    // alert's flag is lowered too. When the thread raised a flag since the last tick, mirror and
    // last seen value are both still down, and the new value is taken over below.
    if (NieuweKopieen != gezienNieuw_ && !NieuweKopieen)
        staat.NieuweEKAsGevonden = false;
    if (VerlopendeKopieen != gezienTermijn_ && !VerlopendeKopieen)
        staat.TermijnEKAsGevonden = false;
    NieuweKopieen = gezienNieuw_ = staat.NieuweEKAsGevonden;
    VerlopendeKopieen = gezienTermijn_ = staat.TermijnEKAsGevonden;
}

std::string NeemEKAwarningFout(TEkaAlertStaat& staat)
{
    std::string tekst;
    return staat.GetFout(tekst) ? tekst : std::string();
}

void WisEkaVondsten(TEkaAlertStaat& staat)
{
    // The reported lists stay filled, so the same copies do not bring the buttons back. The mirror
    // follows at its next Synchroniseer.
    staat.NieuweEKAsGevonden = false;
    staat.TermijnEKAsGevonden = false;
}

} // namespace halvorin
