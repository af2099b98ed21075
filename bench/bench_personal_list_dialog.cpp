// links: admin_ui admin database_ui database forms platform_ado foundation Qt6::Widgets
// The dialog "Aanpassen persoonlijke klantenlijst" on an office of 50,000 company clients in an SQLite file,
// under the offscreen platform: opening it (both lists filled and painted) and one move each way with << and
// >>, each followed by a paint. Prints the median of 5 runs of each. Then every client at once (Ctrl+A and <<,
// Ctrl+A and >>), the user having a role on 2,000 of them, each followed by a paint, on an SQLite file and, when
// its HALVORIN_TEST_PG* variables are set, on the PostgreSQL test server: the best of 3 runs of each.

#include "admin/personal_client_list.h"
#include "admin/ui/personal_client_list_dialog.h"
#include "database/data_module.h"
#include "database/return_lock_triggers.h"
#include "foundation/user_interaction.h"
#include "company_clients_bench.h"
#include "offscreen_office_bench.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace halvorin;
using bench::Mediaan;
using bench::Ms;

namespace {

constexpr int kKlanten = 50000;
constexpr int kRuns = 5;

// Selects the row of the view and clicks the button; the time until the dialog is painted again.
double Verplaats(TdlgKlantenGEbruiker& d, QListView* lijst, int rij, QPushButton* knop)
{
    lijst->selectionModel()->select(lijst->model()->index(rij, 0), QItemSelectionModel::ClearAndSelect);
    const auto t = std::chrono::steady_clock::now();
    knop->click();
    d.grab();
    return Ms(t);
}

// Ctrl+A in the list, then the button; the time until the dialog is painted again.
double VerplaatsAlle(TdlgKlantenGEbruiker& d, QListView* lijst, QPushButton* knop)
{
    const auto t = std::chrono::steady_clock::now();
    QKeyEvent alles(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(lijst, &alles);
    knop->click();
    d.grab();
    return Ms(t);
}

void MeetAlleKlanten(THlvDataModule& m, const char* engine)
{
    ado::Connection& v = *m.Verbinding();
    const std::int32_t gebruiker = bench::GebruikerMetRollen(v, kKlanten, 2000);
    // The server's own guards of the links, as an office's database has them.
    MaakAangifteSlotBewaking(m);
    double erin = 1e9, eruit = 1e9;
    std::size_t links = 0;
    for (int run = 0; run < 3; ++run) {
        v.Execute("DELETE FROM HlvKlantenGebruikers", {});
        TdlgKlantenGEbruiker d;
        d.resize(820, 560);
        if (!d.Initialiseer(gebruiker))
            return;
        d.show();
        d.grab();
        erin = std::min(erin, VerplaatsAlle(d, d.lbOverigeKlanten, d.sbIsKlant));
        links = d.Links().size();
        eruit = std::min(eruit, VerplaatsAlle(d, d.lbMijnKlanten, d.sbGeenKlant));
        d.reject();
    }
    std::printf("%-10s every client in (Ctrl+A, <<, %zu in the list): %7.1f ms   out (Ctrl+A, >>): %7.1f ms\n",
                engine, links, erin, eruit);
}

} // namespace

int main(int argc, char** argv)
{
    bench::TSchermKantoor kantoor(argc, argv);
    ado::Connection& v = *kantoor.m.Verbinding();
    const std::int32_t gebruiker = bench::TabellenMetGebruiker(
        v, "INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag) VALUES ('an', 'An', 1)");
    v.BeginTrans();
    bench::VoegBedrijfsklantenToe(v, kKlanten);
    v.CommitTrans();

    std::vector<double> open, erin, eruit;
    std::size_t links = 0, rechts = 0;
    for (int run = 0; run < kRuns; ++run) {
        auto d = std::make_unique<TdlgKlantenGEbruiker>();
        d->resize(820, 560);
        d->winId();
        auto t = std::chrono::steady_clock::now();
        if (!d->Initialiseer(gebruiker))
            return 1;
        d->show();
        d->grab();
        open.push_back(Ms(t));
        links = d->Links().size();
        rechts = d->Rechts().size();
        erin.push_back(Verplaats(*d, d->lbOverigeKlanten, 100, d->sbIsKlant));
        eruit.push_back(Verplaats(*d, d->lbMijnKlanten, 0, d->sbGeenKlant));
        if (d->Links().size() != links || d->Rechts().size() != rechts)
            return 2;
        d->reject();
    }
    std::printf("open with %zu + %zu clients:  %7.1f ms\n", links, rechts, Mediaan(open));
    std::printf("move one client in (<<):      %7.1f ms\n", Mediaan(erin));
    std::printf("move one client out (>>):     %7.1f ms\n", Mediaan(eruit));
    bench::OpBeideEngines([](THlvDataModule& m, const char* engine) {
        MaakStartSchema();
        MeetAlleKlanten(m, engine);
    });
    return 0;
}
