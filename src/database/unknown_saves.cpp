#include "database/unknown_saves.h"

#include "database/data_module.h"
#include "foundation/atomic_file_write.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace halvorin {

namespace {

constexpr char kScheiding = '\x1F';
constexpr const char* kCrLf = "\r\n";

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

std::string ZonderScheiding(std::string s)
{
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == kScheiding || c == '\n' || c == '\r'; }, ' ');
    return s;
}

std::vector<TRegel> LeesBestand()
{
    std::vector<TRegel> regels;
    std::ifstream in(TekstNaarPad(OnbekendeOpslagenBestand()), std::ios::binary);
    std::string regel;
    while (regels.size() < 1000 && std::getline(in, regel)) {
        const std::size_t a = regel.find(kScheiding);
        const std::size_t b = a == std::string::npos ? a : regel.find(kScheiding, a + 1);
        if (b == std::string::npos)
            continue;
        regels.push_back({regel.substr(0, a), regel.substr(a + 1, b - a - 1), regel.substr(b + 1)});
    }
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

} // namespace

std::string OnbekendeOpslagenBestand()
{
    return GetInstellingenMap() + "OnbekendeOpslagen.txt";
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
    std::vector<TRegel> regels = LeesBestand();
    for (const TOnbekend& o : lijst) {
        if (o.verbinding != c)
            continue;
        // A save whose outcome the connection found out meanwhile has no line any more.
        const std::string commit = c->UnknownCommitRecord(o.transactie);
        if (!commit.empty())
            regels.push_back({ZonderScheiding(o.database), ZonderScheiding(o.naam), ZonderScheiding(commit)});
    }
    std::erase_if(lijst, [&](const TOnbekend& o) { return o.verbinding == c; });
    SchrijfBestand(regels);
}

void MeldOnbekendeOpslagenVanVorigeKeer(THlvDataModule& module)
{
    std::vector<TRegel> regels = LeesBestand();
    ado::Connection* c = module.Verbinding();
    if (regels.empty() || !c || module.InTransactie())
        return;
    const std::string database = ZonderScheiding(module.DatabaseIdentiteit());
    std::vector<std::string> meldingen;
    std::erase_if(regels, [&](const TRegel& r) {
        if (r.database != database)
            return false;
        ado::Connection::CommitOutcome uitkomst = ado::Connection::CommitOutcome::Unknown;
        try {
            uitkomst = c->OutcomeOfRecordedCommit(r.commit);
        } catch (const std::exception& e) {
            module.LogSql(e.what());
        }
        std::string wat;
        switch (uitkomst) {
        case ado::Connection::CommitOutcome::StoredAfterLostAnswer:
            wat = "Nagegaan is dat de aangifte toen wel is opgeslagen in de database.";
            break;
        case ado::Connection::CommitOutcome::NotStored:
            wat = "Nagegaan is dat de aangifte toen niet is opgeslagen in de database: wat u bij dat opslaan "
                  "had ingevoerd, staat er niet in.";
            break;
        case ado::Connection::CommitOutcome::NotKnowable:
            wat = "Of de aangifte toen is opgeslagen, kan het programma niet nagaan: kijk de aangifte na.";
            break;
        default:
            return false;
        }
        meldingen.push_back(
            r.naam + kCrLf + "Bij het vorige opslaan gaf de databaseserver geen antwoord, en het " +
            "programma werd afgesloten voordat bekend was of de aangifte was opgeslagen. " + wat);
        return true;
    });
    SchrijfBestand(regels);
    for (const std::string& melding : meldingen)
        MessageDialog(melding, mtInformation, mbOKAlleen, 0);
}

} // namespace halvorin
