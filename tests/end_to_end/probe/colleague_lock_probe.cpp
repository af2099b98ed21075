// A colleague's program on another workplace, as far as opening a return goes: it logs in to the office server
// and asks for the return's lock, as opening it does, and prints what it got: "genomen 0" when it took the lock,
// "bezet <holder>" when the lock stays another's (the program would then ask what to do). Then it keeps the
// return open (its session, with its mark) until its input ends.
//
//   colleague_lock_probe HOST PORT DATABASE LOGIN PASSWORD DOCUMENT USER

#include "database/data_module.h"
#include "database/documents.h"
#include "foundation/connection_data.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 8) {
        std::fprintf(stderr, "gebruik: %s HOST PORT DATABASE LOGIN WACHTWOORD DOCUMENT GEBRUIKER\n", argv[0]);
        return 2;
    }
    try {
        halvorin::THlvDataModule module;
        halvorin::TConStrInfo& c = module.ConStrInfo();
        c.ProviderType = halvorin::ptSqlServer;
        c.dbAuthentication = 4;
        c.DataSource = std::string(argv[1]) + ":" + argv[2];
        c.InitialCatalog = argv[3];
        module.Verbind(argv[4], argv[5]);
        const std::int64_t document = std::stoll(argv[6]);
        const std::int64_t gebruiker = std::stoll(argv[7]);
        module.HuidigeGebruiker.ID = gebruiker;
        std::int64_t houder = 0;
        const bool genomen = halvorin::LockDocument(document, gebruiker, houder);
        std::printf("%s %lld\n", genomen ? "genomen" : "bezet", static_cast<long long>(houder));
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
