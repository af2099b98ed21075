#include "database/new_client_outcome.h"

#include "database/client_saving.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/file_lock.h"
#include "database/lookups.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/later_calls.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/ado/lock_waits.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halvorin {

namespace {

// A client waiting for the outcome of its return's first save: the connection that sent that COMMIT and the
// number it gave it; or, for a save known not stored whose take-back met a colleague's lock, only the
// connection, to try the take-back again at its next look.
struct TWachtendeKlant {
    const ado::Connection* verbinding = nullptr;
    // The save whose answer never came, to ask after; 0 when it is known not stored and only the take-back waits.
    std::int64_t transactie = 0;
    std::int32_t klant = 0;
    std::string stand; // the client as the wizard left it (NieuweKlantStand)
    // The log already says that a colleague's session holds the client: the next looks wait without a word.
    bool wachtGelogd = false;
    // The database of the client's line in the file of an earlier run (empty: none); the line goes once the
    // client is decided.
    std::string bewaard;
};

std::vector<TWachtendeKlant>& Wachtend()
{
    static std::vector<TWachtendeKlant> wachtend;
    return wachtend;
}

// The client's name, else its number.
std::string KlantNaam(std::int32_t klantID)
{
    std::string naam;
    try {
        naam = GetBedrijfsnaam(klantID);
    } catch (const std::exception&) {
    }
    return naam.empty() ? std::to_string(klantID) : naam;
}

// How the return is made for a client that stays: the wizard's choice of a company already in the database, so
// that no second client of the same name is made.
const char* const kAangifteVoorBestaandeKlant =
    "\r\nMaak de aangifte voor deze klant met Bestand > Nieuw en kies daarin \"Een bestaande onderneming in de "
    "database\".";

// The sentence that tells the user the client stays, without the return, because others used it meanwhile.
std::string KlantBlijftTekst(std::int32_t klantID)
{
    return "De klant " + KlantNaam(klantID) +
           " die u voor de nieuwe aangifte invoerde, blijft bewaard zonder de aangifte: intussen is de klant ook "
           "elders gebruikt of gewijzigd." +
           kAangifteVoorBestaandeKlant;
}

// The same, for a client that could not be taken out (the log holds the database's reason).
std::string KlantNietUitgenomenTekst(std::int32_t klantID)
{
    return "De klant " + KlantNaam(klantID) +
           " die u voor de nieuwe aangifte invoerde, blijft bewaard zonder de aangifte: het programma kon de klant "
           "niet verwijderen." +
           kAangifteVoorBestaandeKlant;
}

enum class TTerugname { Verwijderd, Blijft, Mislukt, Bezet };

// Takes the wizard's client back when nothing but the wizard's own rows refer to it. A failure goes to the log
// with the database's reason; the caller tells the user that the client stays. Bezet: a colleague's session held
// what the take-back needed, so it may be tried again; the log says once that the take-back waits for it
// (wachtGelogd: said already), not at every look. On every road (inside the save, a look, the last look before
// the connection closes) the take-back never waits for a colleague's lock: it gives up at once.
TTerugname NeemKlantUit(std::int32_t klantID, const std::string& stand, bool& wachtGelogd)
{
    const ado::TGeenSlotWacht nietWachten;
    try {
        return VerwijderOngebruikteNieuweKlant(klantID, stand) ? TTerugname::Verwijderd : TTerugname::Blijft;
    } catch (const std::exception& e) {
        if (!IsBezetFout(e)) {
            FoutMelding("TXqHoofdForm._NewDocumentDB()\r\nFout bij verwijderen nieuwe klant " +
                            std::to_string(klantID) + ":\r\n" + e.what(),
                        true);
            return TTerugname::Mislukt;
        }
        if (!wachtGelogd)
            FoutMelding("TXqHoofdForm._NewDocumentDB()\r\nNieuwe klant " + std::to_string(klantID) +
                            " wordt later verwijderd: een andere sessie houdt de klant vast. Het programma probeert"
                            " het opnieuw zodra die sessie de klant vrijgeeft:\r\n" + e.what(),
                        true);
        wachtGelogd = true;
        return TTerugname::Bezet;
    }
}

// What the user is told about the client after a take-back: nothing when it went.
std::string TerugnameTekst(TTerugname terugname, std::int32_t klantID)
{
    if (terugname == TTerugname::Blijft)
        return KlantBlijftTekst(klantID);
    if (terugname == TTerugname::Mislukt || terugname == TTerugname::Bezet)
        return KlantNietUitgenomenTekst(klantID);
    return {};
}

// Tells the user, in a later turn of the screen (a look at the connection runs inside other work), what became
// of the client.
void MeldStraks(std::string tekst)
{
    Straks(nullptr, [tekst = std::move(tekst)] { MessageDialog(tekst, mtInformation, mbOKAlleen, 0); });
}

// The clients whose save is known not stored and that a colleague's session still held as the connection closed,
// kept for the next start on the same database, which decides them (BeslisNieuweKlantenVanVorigeKeer). A line:
// the database, the client's number and its stand in hexadecimal, separated by kScheiding. The file is the
// user's own, beside his settings; a handful of lines at most: what is read of it is capped, and a line of
// another form is dropped.
constexpr char kScheiding = '\x1F';
constexpr const char* kBestandsnaam = "WachtendeNieuweKlanten.txt";
constexpr std::size_t kMaxRegels = 50;
constexpr std::size_t kMaxRegelLengte = 16384;

struct TBewaardeKlant {
    std::string database;
    std::int32_t klant = 0;
    std::string stand;
};

std::string Hex(const std::string& tekst)
{
    static constexpr char kCijfers[] = "0123456789abcdef";
    std::string uit;
    for (const char c : tekst) {
        const auto b = static_cast<unsigned char>(c);
        uit += kCijfers[b >> 4];
        uit += kCijfers[b & 0xF];
    }
    return uit;
}

bool UitHex(std::string_view hex, std::string& uit)
{
    if (hex.size() % 2 != 0)
        return false;
    uit.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned waarde = 0;
        const auto [p, fout] = std::from_chars(hex.data() + i, hex.data() + i + 2, waarde, 16);
        if (fout != std::errc() || p != hex.data() + i + 2)
            return false;
        uit += static_cast<char>(waarde);
    }
    return true;
}

// A database's identity as a field: no separator or line end.
std::string AlsVeld(std::string s)
{
    std::replace_if(s.begin(), s.end(), [](char c) { return c == kScheiding || c == '\n' || c == '\r'; }, ' ');
    return s;
}

std::filesystem::path BestandsPad()
{
    return TekstNaarPad(GetInstellingenMap() + kBestandsnaam);
}

// The lines of the file (or of a side file) of the form the program writes.
std::vector<TBewaardeKlant> LeesBewaard(const std::filesystem::path& pad)
{
    std::vector<TBewaardeKlant> uit;
    std::ifstream in(pad, std::ios::binary);
    std::string regel;
    while (in && uit.size() < kMaxRegels && std::getline(in, regel)) {
        if (regel.size() > kMaxRegelLengte)
            continue;
        const std::size_t a = regel.find(kScheiding);
        const std::size_t b = a == std::string::npos ? a : regel.find(kScheiding, a + 1);
        if (b == std::string::npos || regel.find(kScheiding, b + 1) != std::string::npos)
            continue;
        TBewaardeKlant k;
        k.database = regel.substr(0, a);
        const std::string_view nummer(regel.data() + a + 1, b - a - 1);
        const auto [p, fout] = std::from_chars(nummer.data(), nummer.data() + nummer.size(), k.klant);
        if (k.database.empty() || fout != std::errc() || p != nummer.data() + nummer.size() || k.klant <= 0 ||
            !UitHex(std::string_view(regel).substr(b + 1), k.stand))
            continue;
        uit.push_back(std::move(k));
    }
    return uit;
}

std::string Inhoud(const std::vector<TBewaardeKlant>& klanten)
{
    std::string inhoud;
    for (const TBewaardeKlant& k : klanten)
        inhoud += k.database + kScheiding + std::to_string(k.klant) + kScheiding + Hex(k.stand) + "\n";
    return inhoud;
}

// False, with the reason, when the file is not as asked.
bool SchrijfBewaard(const std::vector<TBewaardeKlant>& klanten, std::string& reden)
{
    std::error_code fout;
    if (klanten.empty()) {
        std::filesystem::remove(BestandsPad(), fout);
        if (fout)
            reden = SysteemFoutTekst(fout.value());
        return !fout;
    }
    std::filesystem::create_directories(BestandsPad().parent_path(), fout);
    return SchrijfBestandAtomisch(BestandsPad(), Inhoud(klanten), &reden);
}

// The file's lock (file_lock.h).
TBestandsSlot Slot()
{
    return TBestandsSlot(BestandsPad());
}

bool ZelfdeKlant(const TBewaardeKlant& a, const TBewaardeKlant& b)
{
    return a.database == b.database && a.klant == b.klant;
}

// Under the file's lock: the file's lines, followed by those of the side files that programs without the lock
// wrote and that the file does not hold yet; `apart` gets the side files read, which go once the file is written.
std::vector<TBewaardeKlant> LeesMetApart(std::vector<std::filesystem::path>& apart)
{
    std::vector<TBewaardeKlant> klanten = LeesBewaard(BestandsPad());
    apart = ApartBestanden(BestandsPad(), kMaxApartBestanden);
    for (const std::filesystem::path& pad : apart)
        for (TBewaardeKlant& k : LeesBewaard(pad))
            if (klanten.size() < kMaxRegels &&
                std::none_of(klanten.begin(), klanten.end(), [&](const TBewaardeKlant& b) { return ZelfdeKlant(b, k); }))
                klanten.push_back(std::move(k));
    return klanten;
}

// Under the file's lock: the file written as `klanten`, and the side files whose lines it now holds removed.
bool SchrijfEnRuimOp(const std::vector<TBewaardeKlant>& klanten, const std::vector<std::filesystem::path>& apart,
                     std::string& reden)
{
    if (!SchrijfBewaard(klanten, reden))
        return false;
    for (const std::filesystem::path& pad : apart) {
        std::error_code fout;
        std::filesystem::remove(pad, fout);
    }
    return true;
}

// The files read without a lock that works: the side files, and the file itself when it is there.
std::vector<std::filesystem::path> MetBestand(std::vector<std::filesystem::path> apart)
{
    std::error_code fout;
    if (std::filesystem::exists(BestandsPad(), fout))
        apart.push_back(BestandsPad());
    return apart;
}

// The clients of the file that are decided now (taken back, kept, or the user told), whose lines are still to go.
std::vector<TBewaardeKlant>& Beslist()
{
    static std::vector<TBewaardeKlant> beslist;
    return beslist;
}

// Takes the lines of the decided clients out of the file. One that cannot be taken out now (another program of
// the user holds the file's lock) goes at a later look, or as the connection closes.
void SchrapBeslist()
{
    if (Beslist().empty())
        return;
    const TBestandsSlot slot = Slot();
    if (!slot.Genomen() && !slot.WerktNiet())
        return;
    if (std::string melding = SlotWerktNietMelding(slot); !melding.empty())
        MeldStraks(std::move(melding));
    std::vector<std::filesystem::path> apart;
    std::vector<TBewaardeKlant> klanten = LeesMetApart(apart);
    std::erase_if(klanten, [](const TBewaardeKlant& k) {
        return std::any_of(Beslist().begin(), Beslist().end(), [&](const TBewaardeKlant& b) { return ZelfdeKlant(b, k); });
    });
    std::string reden;
    if (slot.Genomen() ? SchrijfEnRuimOp(klanten, apart, reden)
                       : VervangZonderSlot(BestandsPad(), MetBestand(apart), Inhoud(klanten), reden))
        Beslist().clear();
    else
        FoutMelding(std::string(kBestandsnaam) + ": niet bijgewerkt (" + reden + ")", true);
}

} // namespace

std::string NieuweKlantNaMisluktEersteOpslag(std::int32_t klantID, std::int32_t nieuweKlantID,
                                             const std::string& stand)
{
    if (nieuweKlantID == 0 || nieuweKlantID != klantID)
        return {};
    THlvDataModule* module = GetHlvDataModule();
    const ado::Connection* c = module ? module->Verbinding() : nullptr;
    if (c && c->LastCommitOutcome() == ado::Connection::CommitOutcome::Unknown) {
        // Without a number to ask after, the COMMIT may still land unseen: the client stays.
        if (c->UnknownCommitTransaction() != 0)
            Wachtend().push_back({c, c->UnknownCommitTransaction(), nieuweKlantID, stand, false, {}});
        return {};
    }
    bool wachtGelogd = false;
    const TTerugname terugname = NeemKlantUit(nieuweKlantID, stand, wachtGelogd);
    // A colleague's session holds the client at this moment: the next look tries again, and tells the user
    // once what became of the client.
    if (terugname == TTerugname::Bezet && c) {
        Wachtend().push_back({c, 0, nieuweKlantID, stand, wachtGelogd, {}});
        return {};
    }
    return TerugnameTekst(terugname, nieuweKlantID);
}

void BeslisWachtendeNieuweKlanten()
{
    auto& wachtend = Wachtend();
    if (wachtend.empty() && Beslist().empty())
        return;
    THlvDataModule* module = GetHlvDataModule();
    if (!module || module->InTransactie())
        return;
    ado::Connection* c = module->Verbinding();
    if (!c || c->Busy())
        return;
    // A client of the file is decided once what became of it is done or told: its line goes after that.
    const auto beslis = [](const TWachtendeKlant& w) {
        if (!w.bewaard.empty())
            Beslist().push_back({w.bewaard, w.klant, {}});
    };
    for (auto it = wachtend.begin(); it != wachtend.end();) {
        if (it->verbinding != c) {
            ++it;
            continue;
        }
        ado::Connection::CommitOutcome uitkomst = ado::Connection::CommitOutcome::Unknown;
        if (it->transactie == 0) {
            uitkomst = ado::Connection::CommitOutcome::NotStored;
        } else {
            try {
                uitkomst = c->CommitOutcomeOf(it->transactie, false);
            } catch (const std::exception& e) {
                module->LogSql(e.what());
            }
        }
        if (uitkomst == ado::Connection::CommitOutcome::Unknown) {
            ++it;
            continue;
        }
        const std::int32_t klant = it->klant;
        const std::string stand = it->stand;
        if (uitkomst != ado::Connection::CommitOutcome::NotStored) {
            beslis(*it);
            it = wachtend.erase(it);
            continue;
        }
        // A client that a colleague's session holds at this moment is looked at again at the next turn; any
        // other outcome is decided once, and the user told when the client stays.
        const TTerugname terugname = NeemKlantUit(klant, stand, it->wachtGelogd);
        if (terugname == TTerugname::Bezet) {
            // Known not stored now: only the take-back waits.
            it->transactie = 0;
            ++it;
            continue;
        }
        beslis(*it);
        it = wachtend.erase(it);
        if (std::string tekst = TerugnameTekst(terugname, klant); !tekst.empty())
            MeldStraks(std::move(tekst));
    }
    SchrapBeslist();
}

void BeslisNieuweKlantenVoorSluiten()
{
    THlvDataModule* module = GetHlvDataModule();
    if (!module || (Wachtend().empty() && Beslist().empty()))
        return;
    BeslisWachtendeNieuweKlanten();
    // Known not stored, but a colleague's session held the client at this last look: the next start on this
    // database decides it.
    std::vector<TBewaardeKlant> bewaren;
    const std::string database = AlsVeld(module->DatabaseIdentiteit());
    std::erase_if(Wachtend(), [&, c = module->Verbinding()](const TWachtendeKlant& w) {
        if (w.verbinding != c)
            return false;
        if (w.transactie == 0) {
            module->LogSql("De klant " + std::to_string(w.klant) +
                           " van een nieuwe aangifte die niet is opgeslagen, blijft bewaard tot de volgende start: een"
                           " andere sessie hield de klant vast toen de verbinding werd gesloten");
            bewaren.push_back({database, w.klant, w.stand});
        }
        return true;
    });
    if (bewaren.empty() && Beslist().empty())
        return;
    std::filesystem::path apartPad;
    std::string reden;
    std::string slotMelding;
    try {
        const TBestandsSlot slot = Slot();
        if (slot.Genomen()) {
            std::vector<std::filesystem::path> apart;
            std::vector<TBewaardeKlant> klanten = LeesMetApart(apart);
            std::erase_if(klanten, [](const TBewaardeKlant& k) {
                return std::any_of(Beslist().begin(), Beslist().end(),
                                   [&](const TBewaardeKlant& b) { return ZelfdeKlant(b, k); });
            });
            for (TBewaardeKlant& k : klanten)
                if (bewaren.size() < kMaxRegels &&
                    std::none_of(bewaren.begin(), bewaren.end(),
                                 [&](const TBewaardeKlant& b) { return ZelfdeKlant(b, k); }))
                    bewaren.push_back(std::move(k));
            if (SchrijfEnRuimOp(bewaren, apart, reden)) {
                Beslist().clear();
                return;
            }
        } else {
            reden = slot.Reden();
            slotMelding = SlotWerktNietMelding(slot);
        }
    } catch (const std::exception& e) {
        reden = e.what();
    }
    module->LogSql(std::string(kBestandsnaam) + ": " + reden);
    if (bewaren.empty()) {
        if (!slotMelding.empty())
            MessageDialog(slotMelding, mtWarning, mbOKAlleen, 0);
        return;
    }
    // Another program of the user holds the file's lock, or the file cannot be written: these clients go into a
    // file of their own, which the next start on the database takes in, and the user hears where they wait.
    std::string waarom;
    if (!SchrijfApart(BestandsPad(), Inhoud(bewaren), apartPad, &waarom)) {
        module->LogSql(std::string(kBestandsnaam) + ": ook apart niet vastgelegd (" + waarom + ")");
        if (!slotMelding.empty())
            MessageDialog(slotMelding, mtWarning, mbOKAlleen, 0);
        return;
    }
    std::string namen;
    for (const TBewaardeKlant& k : bewaren)
        namen += std::string("\r\n") + KlantNaam(k.klant);
    const std::string pad = PadNaarTekst(BestandsPad());
    MessageDialog((slotMelding.empty() ? std::string() : slotMelding + "\r\n\r\n") + "Het programma kon " + pad +
                      " niet bijwerken (" + reden + ")." +
                      " Deze klanten van nieuwe aangiften die niet zijn opgeslagen, zijn daarom vastgelegd in " +
                      PadNaarTekst(apartPad) + "; de volgende start verwijdert ze." + namen,
                  mtInformation, mbOKAlleen, 0);
}

void BeslisNieuweKlantenVanVorigeKeer(THlvDataModule& module)
{
    ado::Connection* c = module.Verbinding();
    std::error_code fout;
    if (!c || module.InTransactie() ||
        (!std::filesystem::exists(BestandsPad(), fout) && ApartBestanden(BestandsPad(), 1).empty()))
        return;
    const std::string database = AlsVeld(module.DatabaseIdentiteit());
    try {
        const TBestandsSlot slot = Slot();
        // Where the lock cannot work at all, the files are read without it: each is written whole by a rename.
        if (!slot.Genomen() && !slot.WerktNiet()) {
            module.LogSql(std::string(kBestandsnaam) + ": " + slot.Reden() + "; wat erin staat, blijft voor een "
                                                                              "volgende start");
            return;
        }
        if (std::string melding = SlotWerktNietMelding(slot); !melding.empty())
            MeldStraks(std::move(melding));
        std::vector<std::filesystem::path> apart;
        const std::vector<TBewaardeKlant> klanten = LeesMetApart(apart);
        // The side files' lines go into the file first, so that they stay until they are decided.
        std::string reden;
        if (slot.Genomen() && !apart.empty() && !SchrijfEnRuimOp(klanten, apart, reden))
            module.LogSql(std::string(kBestandsnaam) + ": niet bijgewerkt (" + reden + ")");
        // The lines stay in the file until their clients are decided: a program that ends before that leaves
        // them for the next start.
        for (const TBewaardeKlant& k : klanten)
            if (k.database == database &&
                std::none_of(Wachtend().begin(), Wachtend().end(),
                             [&](const TWachtendeKlant& w) { return w.verbinding == c && w.klant == k.klant; }))
                Wachtend().push_back({c, 0, k.klant, k.stand, false, database});
    } catch (const std::exception& e) {
        module.LogSql(e.what());
        return;
    }
    // Taken back now, or told once; one a colleague's session still holds waits for the looks of this run.
    BeslisWachtendeNieuweKlanten();

}

std::size_t WachtendeNieuweKlanten()
{
    return Wachtend().size();
}

} // namespace halvorin
