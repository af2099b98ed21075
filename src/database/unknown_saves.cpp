#include "database/unknown_saves.h"

#include "database/data_module.h"
#include "database/save_mark_places.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <QLockFile>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace halvorin {

namespace {

constexpr char kScheiding = '\x1F';
constexpr const char* kCrLf = "\r\n";
constexpr const char* kBestandsnaam = "OnbekendeOpslagen.txt";

// The program writes a line per save it left not known, a handful at most: what is read of the file is capped,
// and a line longer than the program writes is not its own. The name of a return is shown to the user.
constexpr std::size_t kMaxRegels = 50;
constexpr std::size_t kMaxRegelLengte = 1024;
constexpr std::size_t kMaxNaam = 255;
// What one start looks up and tells at most; the rest of this database's lines wait for the next start.
constexpr std::size_t kMaxGevraagd = 10;

// A save left not known: the database, the connection and its number, and the name of the return.
struct TOnbekend {
    std::string database;
    const ado::Connection* verbinding = nullptr;
    std::int64_t transactie = 0;
    std::string naam;
};

std::vector<TOnbekend>& Onbekend()
{
    static std::vector<TOnbekend> lijst;
    return lijst;
}

// A line of the file: the database, the name of the return and the COMMIT as the connection wrote it.
struct TRegel {
    std::string database, naam, commit;
};

// A field as the program writes it: no separator, line end or other control character (a tab only inside the
// COMMIT's own record).
std::string AlsVeld(std::string s, bool metTab, std::size_t lengte)
{
    std::replace_if(
        s.begin(), s.end(),
        [&](char c) {
            const auto b = static_cast<unsigned char>(c);
            return (b < 0x20 && !(metTab && c == '\t')) || b == 0x7F;
        },
        ' ');
    if (s.size() > lengte)
        s.resize(lengte);
    return s;
}

bool IsVeld(std::string_view s, bool metTab, std::size_t lengte)
{
    return !s.empty() && s.size() <= lengte && std::none_of(s.begin(), s.end(), [&](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && !(metTab && c == '\t')) || b == 0x7F;
    });
}

// The lines of the file that have the form the program writes; every other line, and whatever lies past what
// is read, is dropped and said in `overgeslagen`.
std::vector<TRegel> LeesBestand(std::vector<std::string>& overgeslagen)
{
    std::vector<TRegel> regels;
    std::ifstream in(TekstNaarPad(OnbekendeOpslagenBestand()), std::ios::binary);
    if (!in)
        return regels;
    std::string inhoud(kMaxRegels * (kMaxRegelLengte + 1), '\0');
    in.read(inhoud.data(), static_cast<std::streamsize>(inhoud.size()));
    inhoud.resize(static_cast<std::size_t>(in.gcount()));
    const bool meer = in.peek() != std::char_traits<char>::eof();
    std::size_t begin = 0, nummer = 0, teVeel = 0;
    auto sla = [&](const std::string& reden) {
        overgeslagen.push_back(std::string(kBestandsnaam) + ": regel " + std::to_string(nummer) + " overgeslagen (" +
                               reden + ")");
    };
    while (begin < inhoud.size()) {
        const std::size_t eind = inhoud.find('\n', begin);
        std::string_view regel(inhoud.data() + begin,
                               (eind == std::string::npos ? inhoud.size() : eind) - begin);
        const bool afgekapt = eind == std::string::npos && meer;
        begin = eind == std::string::npos ? inhoud.size() : eind + 1;
        ++nummer;
        if (!regel.empty() && regel.back() == '\r')
            regel.remove_suffix(1);
        if (regel.empty())
            continue;
        if (regels.size() >= kMaxRegels) {
            ++teVeel;
            continue;
        }
        if (afgekapt || regel.size() > kMaxRegelLengte) {
            sla("te lang");
            continue;
        }
        const std::size_t a = regel.find(kScheiding);
        const std::size_t b = a == std::string_view::npos ? a : regel.find(kScheiding, a + 1);
        if (b == std::string_view::npos || regel.find(kScheiding, b + 1) != std::string_view::npos) {
            sla("geen drie velden");
            continue;
        }
        TRegel r{std::string(regel.substr(0, a)), std::string(regel.substr(a + 1, b - a - 1)),
                 std::string(regel.substr(b + 1))};
        if (!IsVeld(r.database, false, kMaxRegelLengte) || !IsVeld(r.naam, false, kMaxNaam) ||
            !IsVeld(r.commit, true, kMaxRegelLengte)) {
            sla("tekens of lengte die het programma niet schrijft");
            continue;
        }
        regels.push_back(std::move(r));
    }
    if (teVeel > 0)
        overgeslagen.push_back(std::string(kBestandsnaam) + ": " + std::to_string(teVeel) + " regels na de eerste " +
                               std::to_string(kMaxRegels) + " overgeslagen");
    if (meer)
        overgeslagen.push_back(std::string(kBestandsnaam) + ": de rest van het bestand na " +
                               std::to_string(inhoud.size()) + " bytes niet gelezen");
    return regels;
}

// Written to a new file renamed over the old one; no lines: no file.
void SchrijfBestand(const std::vector<TRegel>& regels)
{
    const std::filesystem::path pad = TekstNaarPad(OnbekendeOpslagenBestand());
    std::error_code fout;
    if (regels.empty()) {
        std::filesystem::remove(pad, fout);
        return;
    }
    std::filesystem::create_directories(pad.parent_path(), fout);
    std::string inhoud;
    for (const TRegel& r : regels)
        inhoud += r.database + kScheiding + r.naam + kScheiding + r.commit + "\n";
    SchrijfBestandAtomisch(pad, inhoud);
}

// The file's lock: two programs of one user read and rewrite the file one after the other, so that neither loses
// a line the other wrote nor tells a line the other told. A program that waits for it gets it within the time
// another takes to look up and tell its lines; one that ended without giving it up leaves a lock that is taken
// over (QLockFile knows its process is gone).
class TBestandsSlot {
public:
    explicit TBestandsSlot(int wachtMs)
        : slot_(QString::fromStdString(TekstNaarPad(OnbekendeOpslagenBestand() + ".lock").string()))
    {
        std::error_code fout;
        std::filesystem::create_directories(TekstNaarPad(OnbekendeOpslagenBestand()).parent_path(), fout);
        slot_.setStaleLockTime(0);
        genomen_ = slot_.tryLock(wachtMs);
    }
    bool Genomen() const { return genomen_; }

private:
    QLockFile slot_;
    bool genomen_ = false;
};

// How long a start waits for the file's lock before it leaves the file for a later start, and how long a close
// waits before it writes its lines all the same (they would be lost otherwise).
constexpr int kStartSlotMs = 5000;
constexpr int kSluitSlotMs = 30000;

// What was dropped, in one entry of the program's log.
void Log(const std::vector<std::string>& regels)
{
    if (regels.empty())
        return;
    std::string tekst;
    for (const std::string& r : regels)
        tekst += (tekst.empty() ? "" : kCrLf) + r;
    FoutMelding(tekst, true);
}

std::string OmschrijvingVanUitkomst(ado::Connection::CommitOutcome uitkomst)
{
    switch (uitkomst) {
    case ado::Connection::CommitOutcome::StoredAfterLostAnswer:
        return "Nagegaan is dat de aangifte toen wel is opgeslagen in de database.";
    case ado::Connection::CommitOutcome::NotStored:
        return "Nagegaan is dat de aangifte toen niet is opgeslagen in de database: wat u bij dat opslaan "
               "had ingevoerd, staat er niet in.";
    case ado::Connection::CommitOutcome::NotKnowable:
        return "Of de aangifte toen is opgeslagen, kan het programma niet nagaan: kijk de aangifte na.";
    default:
        return {};
    }
}

} // namespace

std::string OnbekendeOpslagenBestand()
{
    return GetInstellingenMap() + kBestandsnaam;
}

void OnthoudOnbekendeOpslag(std::int64_t transactie, const std::string& naam)
{
    THlvDataModule* m = GetHlvDataModule();
    if (transactie == 0 || !m || !m->Verbinding())
        return;
    Onbekend().push_back({m->DatabaseIdentiteit(), m->Verbinding(), transactie, naam});
}

void VergeetOnbekendeOpslag(std::int64_t transactie)
{
    std::erase_if(Onbekend(), [&](const TOnbekend& o) { return o.transactie == transactie; });
}

void BewaarOnbekendeOpslagen(THlvDataModule& module)
{
    ado::Connection* c = module.Verbinding();
    auto& lijst = Onbekend();
    if (!c || std::none_of(lijst.begin(), lijst.end(), [&](const TOnbekend& o) { return o.verbinding == c; }))
        return;
    std::vector<std::string> overgeslagen;
    const TBestandsSlot slot(kSluitSlotMs);
    if (!slot.Genomen())
        overgeslagen.push_back(std::string(kBestandsnaam) + ": geschreven zonder het slot van het bestand, dat een "
                                                            "ander programma vasthoudt");
    const std::vector<TRegel> eerder = LeesBestand(overgeslagen);
    // This run's lines first: what the file can hold beyond them goes.
    std::vector<TRegel> regels;
    for (const TOnbekend& o : lijst) {
        if (o.verbinding != c)
            continue;
        // A save whose outcome the connection found out meanwhile has no line any more.
        const std::string commit = c->UnknownCommitRecord(o.transactie);
        if (!commit.empty())
            regels.push_back({AlsVeld(o.database, false, kMaxRegelLengte), AlsVeld(o.naam, false, kMaxNaam),
                              AlsVeld(commit, true, kMaxRegelLengte)});
    }
    std::erase_if(lijst, [&](const TOnbekend& o) { return o.verbinding == c; });
    for (const TRegel& r : eerder) {
        if (regels.size() >= kMaxRegels) {
            overgeslagen.push_back(std::string(kBestandsnaam) + ": een oudere regel vervalt, het bestand is vol");
            continue;
        }
        regels.push_back(r);
    }
    SchrijfBestand(regels);
    Log(overgeslagen);
}

void MeldOnbekendeOpslagenVanVorigeKeer(THlvDataModule& module)
{
    if (!std::filesystem::exists(TekstNaarPad(OnbekendeOpslagenBestand())))
        return;
    std::vector<std::string> overgeslagen;
    // The file is read, looked up and rewritten under its lock; the message comes after, without it.
    auto slot = std::make_unique<TBestandsSlot>(kStartSlotMs);
    if (!slot->Genomen()) {
        Log({std::string(kBestandsnaam) + ": een ander programma houdt het bestand vast; het blijft voor een "
                                          "volgende start"});
        return;
    }
    std::vector<TRegel> regels = LeesBestand(overgeslagen);
    const std::size_t gelezen = regels.size();
    ado::Connection* c = module.Verbinding();
    if (!c || module.InTransactie()) {
        if (!overgeslagen.empty())
            SchrijfBestand(regels);
        Log(overgeslagen);
        return;
    }
    const std::string database = AlsVeld(module.DatabaseIdentiteit(), false, kMaxRegelLengte);
    // The returns told, each with what became of its save.
    std::vector<std::pair<std::string, std::string>> gemeld;
    std::set<std::string> gezien;
    std::size_t gevraagd = 0;
    std::erase_if(regels, [&](const TRegel& r) {
        if (r.database != database)
            return false;
        if (!gezien.insert(r.commit).second) {
            overgeslagen.push_back(std::string(kBestandsnaam) + ": een dubbele regel vervalt");
            return true;
        }
        if (gevraagd >= kMaxGevraagd)
            return false;
        ++gevraagd;
        std::optional<ado::Connection::CommitOutcome> uitkomst = ado::Connection::CommitOutcome::Unknown;
        try {
            uitkomst = c->OutcomeOfRecordedCommit(r.commit, kOpslagMerkPlaatsen);
        } catch (const std::exception& e) {
            module.LogSql(e.what());
        }
        if (!uitkomst) {
            overgeslagen.push_back(std::string(kBestandsnaam) + ": een regel die het programma niet schreef vervalt");
            return true;
        }
        const std::string wat = OmschrijvingVanUitkomst(*uitkomst);
        if (wat.empty())
            return false;
        gemeld.emplace_back(r.naam, wat);
        return true;
    });
    if (!overgeslagen.empty() || regels.size() != gelezen)
        SchrijfBestand(regels);
    slot.reset();
    Log(overgeslagen);
    if (gemeld.empty())
        return;
    // One message, for all returns told.
    std::string melding;
    if (gemeld.size() == 1) {
        melding = gemeld[0].first + kCrLf + "Bij het vorige opslaan gaf de databaseserver geen antwoord, en het " +
                  "programma werd afgesloten voordat bekend was of de aangifte was opgeslagen. " + gemeld[0].second;
    } else {
        melding = std::string("Bij het vorige opslaan van deze aangiften gaf de databaseserver geen antwoord, en ") +
                  "het programma werd afgesloten voordat bekend was of ze waren opgeslagen.";
        for (const auto& [naam, wat] : gemeld)
            melding += kCrLf + naam + ": " + wat;
    }
    MessageDialog(melding, mtInformation, mbOKAlleen, 0);
}

} // namespace halvorin
