// A second program on the office database for the lock tests: a data module and a connection of its own, in a
// process of its own, driven line by line on stdin. Every command answers one line on stdout.
//   document_lock_probe sqlite <file>
//   document_lock_probe pg <host:port> <database> <login>     (the password in HALVORIN_PROBE_WACHTWOORD)
// Commands:
//   lock <doc> <user>        LockDocument               -> "<0|1> <holder>"
//   houdt <doc> <user>       HoudtDocumentLock          -> "<0|1> <holder>"
//   over <doc> <user>        NeemDocumentLockOver       -> "<0|1> <holder>"
//   los <doc>                UnLockDocument             -> "ok"
//   open <doc> <user> <choice> <answer>   opens the return as the program does, the choice and the answer
//                            given to the lock question and the release question -> "<0|1> <messages>"
//   bewaar <doc> <text>      saves the text as the return -> "<id> <messages>"
//   bewaarlezend <doc> <text>  saves as bewaar, with a user who reads each message: it answers "melding <text>"
//                            and waits for a line ("ok") before the message closes -> "<id> <messages>"
//   bewaarbestand <doc> <file>  saves the file's bytes (a whole return) under the name the open read
//                            -> "<id> <messages>"
//   sluit <doc>              closes the return as the program does (BestandVrijgevenDocument) -> "ok"
//   verwijder <doc> <user>   deletes the return as the return list does (ZetDocumentFlag 0) -> "<0|1> <messages>"
//   begin / einde            begins / ends a transaction of the data module -> "ok"
//   verbind                  a new connection, as a program that starts now -> "ok"
//   samen <file> <command>   answers "wacht", waits until it gets a shared lock on the file (which the test
//                            holds until both programs wait), and then runs the command
// An exception answers "fout <text>".

#include "common/forwarding_interaction.h"
#include "database/data_module.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "foundation/memory_stream.h"
#include "foundation/open_transactions.h"
#include "foundation/user_interaction.h"
#include "shell/document_access.h"
#include "shell/document_window_double.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace halvorin;

using ProbeVenster = halvorin::testing::VensterVelden;
using halvorin::testing::TDoorgeefInteractie;

// The messages shown during the command, on one line.
std::string Meldingen(const RecordingUserInteraction& scherm)
{
    std::string uit;
    for (const auto& m : scherm.Vastgelegd()) {
        std::string tekst = m.tekst;
        for (const std::string& regel : m.regels)
            tekst += " / " + regel;
        for (char& c : tekst)
            if (c == '\r' || c == '\n')
                c = ' ';
        uit += (uit.empty() ? "" : " | ") + tekst;
    }
    return uit;
}

// A user who reads each message before he closes it: the message goes out on stdout, and it closes when the
// test sends a line. The rest is recorded as the recording one does.
class LezendeGebruiker final : public TDoorgeefInteractie {
public:
    using TDoorgeefInteractie::TDoorgeefInteractie;
    int ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen, int help) override
    {
        std::string regel = melding;
        for (char& c : regel)
            if (c == '\r' || c == '\n')
                c = ' ';
        std::cout << "melding " << regel << std::endl;
        std::string gelezen;
        std::getline(std::cin, gelezen);
        return TDoorgeefInteractie::ToonMelding(melding, soort, knoppen, help);
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // As in the tests' own programs: nothing is asked while a transaction is open; this program stops loudly.
    ZetTransactieBewaker([](const std::string& wat) {
        std::cerr << "Gevraagd terwijl een databasetransactie open is: " << wat << std::endl;
        std::abort();
    });
    if (argc < 3)
        return 2;
    TConStrInfo velden;
    std::string login, wachtwoord;
    if (std::string(argv[1]) == "sqlite") {
        velden.ProviderType = 0;
        velden.dbAuthentication = 2;
        velden.DataSource = argv[2];
    } else if (argc >= 5) {
        velden.ProviderType = 1;
        velden.dbAuthentication = 4;
        velden.DataSource = argv[2];
        velden.InitialCatalog = argv[3];
        login = argv[4];
        const char* w = std::getenv("HALVORIN_PROBE_WACHTWOORD");
        wachtwoord = w ? w : "";
    } else {
        return 2;
    }
    // A fresh recording one for every command: answers preset for one command never reach the next.
    auto scherm = std::make_unique<RecordingUserInteraction>();
    std::unique_ptr<THlvDataModule> module;
    const auto verbind = [&] {
        module.reset();
        module = std::make_unique<THlvDataModule>();
        module->ConStrInfo() = velden;
        module->Verbind(login, wachtwoord);
        module->HuidigeGebruiker.Gebruikersnaam = login.empty() ? "Algemeen" : login;
        SetHuidigeOpslagtabel(*module, "Standaardopslagtabel");
    };
    ProbeVenster venster;
    TDocumentToegang toegang(venster);
    std::string regel;
    while (std::getline(std::cin, regel)) {
        std::istringstream in(regel);
        std::string opdracht;
        in >> opdracht;
        if (opdracht == "samen") {
            std::string pad;
            in >> pad >> opdracht;
            std::cout << "wacht" << std::endl;
            const int fd = ::open(pad.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd >= 0) {
                ::flock(fd, LOCK_SH);
                ::close(fd);
            }
        }
        std::string antwoord;
        scherm = std::make_unique<RecordingUserInteraction>();
        InstallUserInteraction(scherm.get());
        try {
            if (!module)
                verbind();
            std::int64_t doc = 0, gebruiker = 0, houder = 0;
            if (opdracht == "lock" || opdracht == "houdt" || opdracht == "over") {
                in >> doc >> gebruiker;
                const bool ja = opdracht == "lock"    ? LockDocument(doc, gebruiker, houder)
                                : opdracht == "houdt" ? HoudtDocumentLock(doc, gebruiker, houder)
                                                      : NeemDocumentLockOver(doc, gebruiker, houder);
                antwoord = std::string(ja ? "1 " : "0 ") + std::to_string(houder);
            } else if (opdracht == "los") {
                in >> doc;
                UnLockDocument(doc);
                antwoord = "ok";
            } else if (opdracht == "open") {
                int keuze = 0, ja = 0;
                in >> doc >> gebruiker >> keuze >> ja;
                venster.gebruiker = gebruiker;
                venster.alleenLezen = false;
                scherm->ZetKeuze(keuze);
                scherm->ZetAntwoord(ja);
                const bool geopend = toegang.LeesGegevens(static_cast<int>(doc));
                antwoord = std::string(geopend ? "1 " : "0 ") + Meldingen(*scherm);
            } else if (opdracht == "bewaar" || opdracht == "bewaarlezend") {
                std::string tekst;
                in >> doc >> tekst;
                LezendeGebruiker lezer(*scherm);
                if (opdracht == "bewaarlezend")
                    InstallUserInteraction(&lezer);
                venster.bestand = "alpha bv 2021";
                venster.stream.Clear();
                venster.stream.Write(tekst.data(), static_cast<std::int64_t>(tekst.size()));
                const int id = toegang.BewaarDocument(static_cast<int>(doc));
                InstallUserInteraction(scherm.get());
                antwoord = std::to_string(id) + " " + Meldingen(*scherm);
            } else if (opdracht == "bewaarbestand") {
                std::string pad;
                in >> doc >> pad;
                std::ifstream bestand(pad, std::ios::binary);
                const std::string bytes{std::istreambuf_iterator<char>(bestand), std::istreambuf_iterator<char>()};
                if (!bestand && bytes.empty())
                    throw std::runtime_error("niet gelezen: " + pad);
                venster.stream.Clear();
                venster.stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
                const int id = toegang.BewaarDocument(static_cast<int>(doc));
                antwoord = std::to_string(id) + " " + Meldingen(*scherm);
            } else if (opdracht == "sluit") {
                in >> doc;
                toegang.BestandVrijgevenDocument(static_cast<int>(doc));
                antwoord = "ok";
            } else if (opdracht == "verwijder") {
                in >> doc >> gebruiker;
                module->HuidigeGebruiker.ID = gebruiker;
                const bool ja = ZetDocumentFlag(doc, 0);
                antwoord = std::string(ja ? "1 " : "0 ") + Meldingen(*scherm);
            } else if (opdracht == "begin") {
                module->BeginTransaction();
                antwoord = "ok";
            } else if (opdracht == "einde") {
                module->EndTransaction();
                antwoord = "ok";
            } else if (opdracht == "verbind") {
                verbind();
                antwoord = "ok";
            } else {
                antwoord = "fout onbekende opdracht";
            }
        } catch (const std::exception& e) {
            antwoord = std::string("fout ") + e.what();
            for (char& c : antwoord)
                if (c == '\r' || c == '\n')
                    c = ' ';
        }
        std::cout << antwoord << std::endl;
    }
    return 0;
}
