// The filing module's side of the file-based store, for tests. It works on the store through the same
// status-list code as the program, under the same lock protocol.
//
//   fake_filing_module opslaggebied DATA MODE VERSION    folders, ZVM.INI and the module's program file
//   fake_filing_module voeg-toe LIST COUNT PREFIX        appends COUNT records one by one, each retried
//                                                        until placed (message IDs PREFIX-1 ...)
//   fake_filing_module verplaats FROM TO ID [index N] [status S]
//                                                        moves a record to another list
//   fake_filing_module akkoord STS ANSWER [REASON [DATE]]
//                                                        a client's answer in a .sts file + UpdateNodig
//   fake_filing_module geplaatst STS DATE                the placing in the module + UpdateNodig
//   fake_filing_module houd-lock LIST MILLISECONDS       takes the list's lock, prints "vast", holds it
//   fake_filing_module zvm-instantie DB MAP BLOBTABEL    an instance (HlvZVM row) of the database edition for
//                                                        the storage area and document group; prints its ID
//   fake_filing_module verzending DB GUID STATUS BIJWERKEN
//                                                        moves a sending row on: its status and BijwerkenNodig
//
// DB is "sqlite:FILE" or "pg:HOST:PORT:DATABASE:USER", the password in FAKE_ZVM_WACHTWOORD; the database is
// reached through the program's own data layer.
//
// Exit code 0 on success, 1 on failure, 2 on wrong use.

#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "database/sending_info.h"
#include "filing/filing_store_links.h"
#include "filing/status_list.h"
#include "foundation/atomic_file_write.h"
#include "foundation/ini_file.h"
#include "foundation/path_texts.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace halvorin;
namespace fs = std::filesystem;

namespace {

void Slaap(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string Tekst(const char* argument)
{
    return PadNaarTekst(fs::path(argument));
}

int Opslaggebied(const std::string& data, const std::string& modus, const std::string& versie)
{
    const fs::path d = TekstNaarPad(data);
    for (const char* sub : {"Status", "Verzenden/EDIfact", "EKA", "Verzendverslagen", "DLL"})
        fs::create_directories(d / sub);
    IniTekst ini;
    ini.Zet("ZVM", "ZvmMode", modus);
    ini.Zet("ZVM", "Versie", versie);
    ini.Zet("Bapi", "Bapi_DIR", MetBackslashes(data));
    if (!SchrijfBestandAtomisch(d / "DLL/ZVM.INI", ini.Tekst()))
        return 1;
    const char* programma = GelijkZonderHoofdletters(modus, "db") ? "ZvmDb.exe" : "ZvmSolo.exe";
    std::ofstream(d / "DLL" / programma) << "fake\n";
    return 0;
}

int VoegToe(const std::string& lijstNaam, int aantal, const std::string& prefix)
{
    for (int i = 1; i <= aantal; ++i) {
        TStatusRec rec;
        rec.BerichtID = prefix + "-" + std::to_string(i);
        rec.FiNummer = "123456789";
        rec.ProgramID = 206;
        rec.Runnummer = i;
        rec.StatusIndex = 1;
        for (;;) {
            TStatuslijst lijst;
            lijst.SetFileNaam(lijstNaam);
            if (lijst.ReadLijst(1, true)) {
                lijst.VoegToe(rec);
                lijst.SchrijfLijst();
                break;
            }
        }
    }
    return 0;
}

int Verplaats(const std::string& van, const std::string& naar, const std::string& id, int index, int status)
{
    TStatuslijst bron;
    TStatuslijst doel;
    bron.SetFileNaam(van);
    doel.SetFileNaam(naar);
    if (!bron.ReadLijst(1, true))
        return 1;
    if (!doel.ReadLijst(1, true)) {
        bron.BestandVrijgeven();
        return 1;
    }
    int gevonden = -1;
    for (int i = 0; i < bron.Count(); ++i) {
        if (bron.GetRec(i).BerichtID == id)
            gevonden = i;
    }
    if (gevonden >= 0) {
        TStatusRec rec = bron.GetRec(gevonden);
        bron.Verwijder(gevonden);
        if (index >= 0)
            rec.StatusIndex = static_cast<std::uint8_t>(index);
        if (status >= 0)
            rec.VerzendStatus = status;
        doel.VoegToe(rec);
    }
    bron.SchrijfLijst();
    doel.SchrijfLijst();
    return gevonden >= 0 ? 0 : 1;
}

int SchrijfAntwoord(const std::string& sts, const std::vector<std::pair<std::string, std::string>>& sleutels,
                    const char* sectie)
{
    const fs::path pad = TekstNaarPad(sts);
    std::ifstream in(pad, std::ios::binary);
    IniTekst ini(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    for (const auto& [sleutel, waarde] : sleutels)
        ini.Zet(sectie, sleutel, waarde);
    if (!SchrijfBestandAtomisch(pad, ini.Tekst()))
        return 1;
    std::ofstream(pad.parent_path() / "UpdateNodig") << "";
    return 0;
}

int HoudLock(const std::string& lijstNaam, int ms)
{
    TStatuslijst lijst;
    lijst.SetFileNaam(lijstNaam);
    if (!lijst.ReadLijst(1, true))
        return 1;
    std::printf("vast\n");
    std::fflush(stdout);
    Slaap(ms);
    lijst.SchrijfLijst();
    return 0;
}

// A data module logged in to the database that DB names.
std::unique_ptr<THlvDataModule> Verbind(const std::string& db)
{
    auto module = std::make_unique<THlvDataModule>();
    TConStrInfo& v = module->ConStrInfo();
    std::vector<std::string> delen;
    std::stringstream in(db);
    for (std::string deel; std::getline(in, deel, ':');)
        delen.push_back(deel);
    if (db.rfind("sqlite:", 0) == 0) {
        v.ProviderType = 0;
        v.dbAuthentication = 2;
        v.DataSource = db.substr(7);
        module->Verbind("", "");
    } else if (delen.size() == 5 && delen[0] == "pg") {
        v.ProviderType = 1;
        v.dbAuthentication = 4;
        v.DataSource = delen[1] + ":" + delen[2];
        v.InitialCatalog = delen[3];
        const char* wachtwoord = std::getenv("FAKE_ZVM_WACHTWOORD");
        module->Verbind(delen[4], wachtwoord ? wachtwoord : "");
    } else {
        throw std::runtime_error("onbekende database: " + db);
    }
    return module;
}

int ZvmInstantie(const std::string& db, const std::string& map, const std::string& blobtabel)
{
    const auto module = Verbind(db);
    if (ExecSqlParams("INSERT INTO HlvZVM (Omschrijving, Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
                      "VALUES (?, ?, ?, ?, 1, 1)",
                      {ado::Value(std::string("Zendmodule")), ado::Value(UNCPadZonderSlash(map)),
                       ado::Value(blobtabel), ado::Value(blobtabel)}) != 1)
        return 1;
    THlvAdoQuery q(" SELECT MAX(ID) AS Hoogste FROM HlvZVM", 4);
    std::printf("%d\n", GetIntVeld(q, "Hoogste"));
    return 0;
}

int Verzending(const std::string& db, const std::string& guid, int status, bool bijwerken)
{
    const auto module = Verbind(db);
    THlvVerzendInfoRec rec;
    if (!GetVerzendInfoBijGUID(guid, rec))
        return 1;
    rec.VerzendStatus = status;
    rec.BijwerkenNodig = bijwerken;
    rec.Flag = 1;
    BergVerzendInfo(rec);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Short real waits: the lock protocol's own waits would make a busy store slow to test.
    InstalleerWachtFunctie([](int, bool) { Slaap(2); });
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return 2;
    const std::string& opdracht = args[0];
    try {
        if (opdracht == "opslaggebied" && args.size() == 4)
            return Opslaggebied(Tekst(argv[2]), args[2], args[3]);
        if (opdracht == "voeg-toe" && args.size() == 4)
            return VoegToe(Tekst(argv[2]), std::atoi(argv[3]), args[3]);
        if (opdracht == "verplaats" && args.size() >= 4) {
            int index = -1;
            int status = -1;
            for (std::size_t i = 4; i + 1 < args.size(); i += 2) {
                if (args[i] == "index")
                    index = std::atoi(args[i + 1].c_str());
                else if (args[i] == "status")
                    status = std::atoi(args[i + 1].c_str());
            }
            return Verplaats(Tekst(argv[2]), Tekst(argv[3]), args[3], index, status);
        }
        if (opdracht == "akkoord" && args.size() >= 3) {
            std::vector<std::pair<std::string, std::string>> sleutels = {{"StatusGezet", "0"},
                                                                         {"KlantAkkoord", args[2]}};
            if (args.size() > 3)
                sleutels.emplace_back("RedenNietAkkoord", args[3]);
            if (args.size() > 4)
                sleutels.emplace_back("Datum", args[4]);
            return SchrijfAntwoord(Tekst(argv[2]), sleutels, "AkkoordKlant");
        }
        if (opdracht == "geplaatst" && args.size() == 3)
            return SchrijfAntwoord(Tekst(argv[2]), {{"StatusGezet", "0"}, {"InZVMgeplaatst", args[2]}},
                                   "Verzending");
        if (opdracht == "zvm-instantie" && args.size() == 4)
            return ZvmInstantie(args[1], Tekst(argv[3]), args[3]);
        if (opdracht == "verzending" && args.size() == 5)
            return Verzending(args[1], args[2], std::atoi(argv[4]), std::atoi(argv[5]) != 0);
        if (opdracht == "houd-lock" && args.size() == 3)
            return HoudLock(Tekst(argv[2]), std::atoi(argv[3]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
