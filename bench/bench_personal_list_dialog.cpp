// links: admin_ui admin database_ui database forms platform_ado foundation Qt6::Widgets
// The dialog "Aanpassen persoonlijke klantenlijst" on an office of 50,000 company clients in an SQLite file,
// under the offscreen platform: opening it (both lists filled and painted) and one move each way with << and
// >>, each followed by a paint. Prints the median of 5 runs of each.

#include "admin/personal_client_list.h"
#include "admin/ui/personal_client_list_dialog.h"
#include "database/data_module.h"
#include "foundation/user_interaction.h"
#include "company_clients_bench.h"
#include "offscreen_office_bench.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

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
    return 0;
}
