#include "database/unknown_saves.h"

#include "database/data_module.h"
#include "database/file_lock.h"
#include "database/save_mark_places.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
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

// The lines of the file (the file itself or a side file) that have the form the program writes; every other line,
// and whatever lies past what is read, is dropped and said in `overgeslagen`. No file: no lines. False, with the
// system's reason, when the file is there but cannot be read: then nothing of it may be written over.
bool LeesBestand(const std::filesystem::path& pad, std::vector<TRegel>& regels, std::vector<std::string>& overgeslagen,
                 std::string& reden)
{
    regels.clear();
    const std::string naam = PadNaarTekst(pad.filename());
    std::error_code fout;
    const auto status = std::filesystem::status(pad, fout);
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    if (fout) {
        reden = SysteemFoutTekst(fout.value());
        return false;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        reden = "geen bestand";
        return false;
    }
    errno = 0;
    std::ifstream in(pad, std::ios::binary);
    if (!in) {
        reden = errno != 0 ? SysteemFoutTekst(errno) : std::string("het bestand kan niet worden geopend");
        return false;
    }
    std::string inhoud(kMaxRegels * (kMaxRegelLengte + 1), '\0');
    in.read(inhoud.data(), static_cast<std::streamsize>(inhoud.size()));
    if (in.bad()) {
        reden = "het bestand kan niet worden gelezen";
        return false;
    }
    inhoud.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    const bool meer = in.peek() != std::char_traits<char>::eof();
    std::size_t begin = 0, nummer = 0, teVeel = 0;
    auto sla = [&](const std::string& wat) {
        overgeslagen.push_back(naam + ": regel " + std::to_string(nummer) + " overgeslagen (" +
                               wat + ")");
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
        overgeslagen.push_back(naam + ": " + std::to_string(teVeel) + " regels na de eerste " +
                               std::to_string(kMaxRegels) + " overgeslagen");
    if (meer)
        overgeslagen.push_back(naam + ": de rest van het bestand na " +
                               std::to_string(inhoud.size()) + " bytes niet gelezen");
    return true;
}

// Written to a new file renamed over the old one; no lines: no file. False with the system's reason when the
// file is not as asked (the old one, if any, is then as it was).
std::filesystem::path Pad()
{
    return TekstNaarPad(OnbekendeOpslagenBestand());
}

std::string Inhoud(const std::vector<TRegel>& regels)
{
    std::string inhoud;
    for (const TRegel& r : regels)
        inhoud += r.database + kScheiding + r.naam + kScheiding + r.commit + "\n";
    return inhoud;
}

bool SchrijfBestand(const std::vector<TRegel>& regels, std::string& reden)
{
    const std::filesystem::path pad = Pad();
    std::error_code fout;
    if (regels.empty()) {
        std::filesystem::remove(pad, fout);
        if (fout)
            reden = SysteemFoutTekst(fout.value());
        return !fout;
    }
    std::filesystem::create_directories(pad.parent_path(), fout);
    return SchrijfBestandAtomisch(pad, Inhoud(regels), &reden);
}

// Under the file's lock: the file's lines, followed by those of the side files that programs without the lock
// wrote (file_lock.h) and that the file does not hold yet, as far as the file can hold them; `apart` gets the side
// files read, which go once the file is written. False, with the reason, when the file itself cannot be read.
bool LeesMetApart(std::vector<TRegel>& regels, std::vector<std::filesystem::path>& apart,
                  std::vector<std::string>& overgeslagen, std::string& reden)
{
    apart.clear();
    if (!LeesBestand(Pad(), regels, overgeslagen, reden))
        return false;
    for (const std::filesystem::path& pad : ApartBestanden(Pad(), kMaxApartBestanden)) {
        std::vector<TRegel> erbij;
        std::string waarom;
        if (!LeesBestand(pad, erbij, overgeslagen, waarom)) {
            overgeslagen.push_back(PadNaarTekst(pad.filename()) + ": " + waarom + "; het blijft staan");
            continue;
        }
        apart.push_back(pad);
        for (TRegel& r : erbij) {
            if (std::any_of(regels.begin(), regels.end(),
                            [&](const TRegel& o) { return o.database == r.database && o.commit == r.commit; }))
                continue;
            if (regels.size() >= kMaxRegels) {
                overgeslagen.push_back(std::string(kBestandsnaam) + ": een regel van " +
                                       PadNaarTekst(pad.filename()) + " vervalt, het bestand is vol");
                continue;
            }
            regels.push_back(std::move(r));
        }
    }
    return true;
}

// The side files whose lines the file now holds.
void RuimApartOp(const std::vector<std::filesystem::path>& apart)
{
    for (const std::filesystem::path& pad : apart) {
        std::error_code fout;
        std::filesystem::remove(pad, fout);
    }
}

// The file's lock (file_lock.h). It is never held across a look at the server.
TBestandsSlot Slot()
{
    return TBestandsSlot(TekstNaarPad(OnbekendeOpslagenBestand()));
}

// The message that the lock cannot work, where there is one, ahead of the message it goes with: one box.
std::string MetSlotMelding(const std::string& slotMelding, const std::string& melding)
{
    return slotMelding.empty() ? melding : slotMelding + kCrLf + kCrLf + melding;
}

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

namespace {

// The names of the returns, one a line, for a message.
std::string Namen(const std::vector<TRegel>& regels)
{
    std::string namen;
    for (const TRegel& r : regels)
        namen += std::string(kCrLf) + r.naam;
    return namen;
}

// After a start looked its lines up: the file as it is now, read again under its lock with the side files that
// wait, without the lines of `database` whose save was told or dropped (`weg`) and without a second line of one
// save. A line another program wrote meanwhile stays. False, with the reason, when the file was not rewritten.
bool HerschrijfZonder(const std::string& database, const std::set<std::string>& weg, std::string& reden)
{
    const TBestandsSlot slot = Slot();
    if (!slot.Genomen()) {
        reden = slot.Reden();
        return false;
    }
    std::vector<TRegel> regels;
    std::vector<std::filesystem::path> apart;
    std::vector<std::string> alGemeld;
    if (!LeesMetApart(regels, apart, alGemeld, reden))
        return false;
    std::set<std::string> gezien;
    std::erase_if(regels, [&](const TRegel& r) {
        return r.database == database && (weg.count(r.commit) > 0 || !gezien.insert(r.commit).second);
    });
    if (!SchrijfBestand(regels, reden))
        return false;
    RuimApartOp(apart);
    return true;
}

} // namespace

void BewaarOnbekendeOpslagen(THlvDataModule& module)
{
    ado::Connection* c = module.Verbinding();
    auto& lijst = Onbekend();
    if (!c || std::none_of(lijst.begin(), lijst.end(), [&](const TOnbekend& o) { return o.verbinding == c; }))
        return;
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
    if (regels.empty())
        return;
    const std::vector<TRegel> nieuw = regels;
    std::vector<std::string> overgeslagen;
    std::string reden;
    bool geschreven = false;
    // Without the lock: the side file that holds this run's lines.
    std::filesystem::path apartPad;
    std::string slotMelding;
    {
        const TBestandsSlot slot = Slot();
        if (slot.Genomen()) {
            std::vector<TRegel> eerder;
            std::vector<std::filesystem::path> apart;
            // A file that is there but cannot be read is not written over: its lines would be lost.
            if (LeesMetApart(eerder, apart, overgeslagen, reden)) {
                for (const TRegel& r : eerder) {
                    if (std::any_of(nieuw.begin(), nieuw.end(), [&](const TRegel& n) {
                            return n.database == r.database && n.commit == r.commit;
                        }))
                        continue;
                    if (regels.size() >= kMaxRegels) {
                        overgeslagen.push_back(std::string(kBestandsnaam) +
                                               ": een oudere regel vervalt, het bestand is vol");
                        continue;
                    }
                    regels.push_back(r);
                }
                geschreven = SchrijfBestand(regels, reden);
                if (geschreven)
                    RuimApartOp(apart);
            }
        } else {
            // Another program of the user holds the file's lock (or it cannot be taken): the lines go into a file
            // of their own, which the next program that holds the lock merges.
            std::string waarom;
            reden = slot.Reden();
            slotMelding = SlotWerktNietMelding(slot);
            if (SchrijfApart(Pad(), Inhoud(nieuw), apartPad, &waarom)) {
                overgeslagen.push_back(std::string(kBestandsnaam) + ": " + reden + "; vastgelegd in " +
                                       PadNaarTekst(apartPad));
            } else {
                apartPad.clear();
                reden += "; " + waarom;
            }
        }
    }
    Log(overgeslagen);
    if (geschreven)
        return;
    const std::string pad = OnbekendeOpslagenBestand();
    std::string melding;
    if (!apartPad.empty()) {
        // Written beside the file: the next start tells these saves all the same; the user hears where they wait.
        const std::string apart = PadNaarTekst(apartPad);
        if (nieuw.size() == 1)
            melding = nieuw[0].naam + kCrLf + "Bij het opslaan gaf de databaseserver geen antwoord, en het is nog " +
                      "niet bekend of de aangifte is opgeslagen. Het programma kon dat niet vastleggen in " + pad +
                      " (" + reden + ") en heeft het daarom vastgelegd in " + apart +
                      ". De volgende start gaat na of de aangifte is opgeslagen en meldt het u.";
        else
            melding = std::string("Bij het opslaan van deze aangiften gaf de databaseserver geen antwoord, en het ") +
                      "is nog niet bekend of ze zijn opgeslagen. Het programma kon dat niet vastleggen in " + pad +
                      " (" + reden + ") en heeft het daarom vastgelegd in " + apart +
                      ". De volgende start gaat na of ze zijn opgeslagen en meldt het u." + Namen(nieuw);
        MessageDialog(MetSlotMelding(slotMelding, melding), mtInformation, mbOKAlleen, 0);
        return;
    }
    // Not written: the next start cannot tell these saves, so the user hears of them now.
    if (nieuw.size() == 1)
        melding = nieuw[0].naam + kCrLf + "Bij het opslaan gaf de databaseserver geen antwoord, en het is nog niet " +
                  "bekend of de aangifte is opgeslagen. Het programma kon dat niet vastleggen in " + pad + " (" +
                  reden + "), en kan het bij de volgende start dus niet nagaan: kijk de aangifte dan na.";
    else
        melding = std::string("Bij het opslaan van deze aangiften gaf de databaseserver geen antwoord, en het is "
                              "nog niet bekend of ze zijn opgeslagen. Het programma kon dat niet vastleggen in ") +
                  pad + " (" + reden + "), en kan het bij de volgende start dus niet nagaan: kijk deze aangiften " +
                  "dan na." + Namen(nieuw);
    MessageDialog(MetSlotMelding(slotMelding, melding), mtWarning, mbOKAlleen, 0);
}

void MeldOnbekendeOpslagenVanVorigeKeer(THlvDataModule& module)
{
    std::error_code fout;
    if (!std::filesystem::exists(Pad(), fout) && !fout && ApartBestanden(Pad(), 1).empty())
        return;
    std::vector<std::string> overgeslagen;
    // The file is read under its lock and let go before any look at the server; what the looks found is taken
    // out of the file as it is then, under the lock again. The message comes last.
    std::vector<TRegel> regels;
    // Where the lock cannot work at all, the files are read without it (each is written whole by a rename, so a
    // read never sees half of one), and the files read are replaced by one side file with what is left.
    bool zonderSlot = false;
    std::vector<std::filesystem::path> gelezenBestanden;
    std::string slotMelding;
    {
        const TBestandsSlot slot = Slot();
        std::string reden;
        std::vector<std::filesystem::path> apart;
        zonderSlot = !slot.Genomen() && slot.WerktNiet();
        slotMelding = SlotWerktNietMelding(slot);
        if (!slot.Genomen() && !zonderSlot)
            reden = slot.Reden();
        else if (LeesMetApart(regels, apart, overgeslagen, reden))
            reden.clear();
        else if (reden.empty())
            reden = "het bestand kan niet worden gelezen";
        if (zonderSlot) {
            gelezenBestanden = apart;
            if (std::filesystem::exists(Pad(), fout))
                gelezenBestanden.push_back(Pad());
        } else if (reden.empty() && !apart.empty()) {
            // The side files' lines go into the file before the lock is let go, so that they stay also when the
            // rewrite after the looks cannot be done.
            std::string waarom;
            if (SchrijfBestand(regels, waarom))
                RuimApartOp(apart);
            else
                overgeslagen.push_back(std::string(kBestandsnaam) + ": niet bijgewerkt (" + waarom + ")");
        }
        if (!reden.empty()) {
            Log({std::string(kBestandsnaam) + ": " + reden + "; wat erin staat, blijft voor een volgende start"});
            if (!slotMelding.empty())
                MessageDialog(slotMelding, mtWarning, mbOKAlleen, 0);
            return;
        }
    }
    const std::size_t gelezen = regels.size();
    ado::Connection* c = module.Verbinding();
    const std::string database = AlsVeld(module.DatabaseIdentiteit(), false, kMaxRegelLengte);
    // The saves told or dropped, by their COMMIT's line.
    std::set<std::string> weg;
    // The returns told, each with what became of its save.
    std::vector<std::pair<std::string, std::string>> gemeld;
    if (c && !module.InTransactie()) {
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
                overgeslagen.push_back(std::string(kBestandsnaam) +
                                       ": een regel die het programma niet schreef vervalt");
                weg.insert(r.commit);
                return true;
            }
            const std::string wat = OmschrijvingVanUitkomst(*uitkomst);
            if (wat.empty())
                return false;
            gemeld.emplace_back(r.naam, wat);
            weg.insert(r.commit);
            return true;
        });
    }
    if (!overgeslagen.empty() || regels.size() != gelezen) {
        std::string reden;
        if (zonderSlot ? !VervangZonderSlot(Pad(), gelezenBestanden, Inhoud(regels), reden)
                       : !HerschrijfZonder(database, weg, reden))
            overgeslagen.push_back(std::string(kBestandsnaam) + ": niet bijgewerkt (" + reden +
                                   "); wat nu gemeld is, meldt een volgende start opnieuw");
    }
    Log(overgeslagen);
    if (gemeld.empty()) {
        if (!slotMelding.empty())
            MessageDialog(slotMelding, mtWarning, mbOKAlleen, 0);
        return;
    }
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
    MessageDialog(MetSlotMelding(slotMelding, melding), mtInformation, mbOKAlleen, 0);
}

} // namespace halvorin
