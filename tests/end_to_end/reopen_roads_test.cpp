// A return that this program showed before, opened again after a colleague changed it, on the embedded database
// and on an office's PostgreSQL server, in the program as its entry routine installs it: whatever road opens it
// (the recent entry of the Bestand menu, Ctrl+O, F2's list, the return list's own open), read-only while the
// colleague holds it and writable after he closed it, every page shows the colleague's figures and a save stores
// them; nothing a page kept from the earlier opening is written over them. A take-out and its put-back after the
// colleague's change show and store his figures too. The colleague is the lock probe in a
// process of its own, which stores a return saved beforehand with his figures.

#include "office_group_server.h"
#include "program_start.h"

#include "common/stored_documents.h"
#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/return_choice_entries.h"
#include "admin/ui/return_list_dialog.h"
#include "common/file_dialog_typing.h"
#include "forms/folder_chooser.h"
#include "foundation/str_types.h"

#include <QFileDialog>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

// The figures typed on each kind of page: the reserve row "8f. Winstreserves", the item list of "12a. Netto-omzet"
// and "Activiteiten onderneming" on the plain page "Bedrijfsgegevens".
struct TCijfers {
    std::string winstreserves;
    std::string omzet;
    std::string activiteiten;
};
const TCijfers kEerder{"108110", "5000", "Drukwerk"};
const TCijfers kCollega{"333333", "7777", "Drukwerk en uitgeverij"};
constexpr int kWinstreserves = 39;
constexpr int kNettoOmzet = 121;

// Digits only: the amounts are shown with their thousands marks.
std::string Cijfers(const std::string& tekst)
{
    std::string uit;
    for (char c : tekst)
        if (c >= '0' && c <= '9')
            uit += c;
    return uit;
}

// The user answers the question of a held return with "Bestand als Alleen-lezen openen" and the save question
// of a return he leaves with "Nee".
class TGebruikerAlleenLezen final : public TGebruiker {
public:
    int MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
                  const std::vector<std::string>& keuzes, bool verplicht, int standaard, std::string& gekozen) override
    {
        if (kop == "Wat wilt u doen" && keuzes.size() > 1 && keuzes[1] == "Bestand als Alleen-lezen openen") {
            gekozen = keuzes[1];
            return 1;
        }
        return TGebruiker::MaakKeuze(melding, kop, keuzes, verplicht, standaard, gekozen);
    }
};

class Heropenen : public TProgrammaMetCollega<TProgrammaStart<TGebruikerAlleenLezen>> {
protected:
    Heropenen() : TProgrammaMetCollega({.actief = true}) {}

    TKolomGrid* Activiteiten()
    {
        EXPECT_TRUE(hoofd_->GaNaarPagina("Bedrijfsgegevens"));
        QApplication::processEvents();
        THlvSubForm* pagina = hoofd_->HuidigeSubForm();
        return pagina ? pagina->findChild<TKolomGrid*>(QStringLiteral("kgActiviteiten")) : nullptr;
    }
    // The figures typed on the three pages, each field left as the user leaves it.
    void Typ(const TCijfers& c)
    {
        TypPost(*hoofd_, {kWinstreserves, "Winstreserve", c.winstreserves.c_str()});
        TypPost(*hoofd_, {kNettoOmzet, "Omzet drukwerk", c.omzet.c_str()});
        TKolomGrid* activiteiten = Activiteiten();
        ASSERT_NE(activiteiten, nullptr);
        TypInCel(activiteiten, 0, 0, QString::fromStdString(c.activiteiten));
    }
    // What the three pages show, each page visited as the user does.
    void VerwachtGetoond(const TCijfers& verwacht)
    {
        const auto post = [&](int rij) {
            TKolomGrid* grid = nullptr;
            NaarItemGrid(*hoofd_, rij, grid);
            return grid ? Cijfers(grid->GetCells(1, grid->Model().GridRij(0))) : std::string("<no page>");
        };
        EXPECT_EQ(verwacht.winstreserves, post(kWinstreserves)) << "8f. Winstreserves";
        EXPECT_EQ(verwacht.omzet, post(kNettoOmzet)) << "12a. Netto-omzet";
        TKolomGrid* a = Activiteiten();
        EXPECT_EQ(verwacht.activiteiten, a ? TrimSpaties(a->GetCells(0, 0)) : std::string("<no page>"))
            << "Activiteiten onderneming";
    }
    void Opslaan()
    {
        ASSERT_TRUE(ToetsInHoofd(Qt::Key_S, Qt::ControlModifier, {}));
        ASSERT_FALSE(Gewijzigd) << ::testing::PrintToString(gebruiker_.meldingen);
    }
    void Sluiten()
    {
        ASSERT_TRUE(Voer("kqSluitenAangifte", {})) << ::testing::PrintToString(gebruiker_.meldingen);
        ASSERT_FALSE(hoofd_->DocumentOpen());
    }
    // The program started and the return "Anker 2021" made (AankerMetCollega); the colleague's return saved with
    // his figures into the file `vanCollega`, then the return stored with the figures from before, which this
    // program shows; it stays open.
    void MaakAangifte(std::string& vanCollega)
    {
        Start();
        ASSERT_FALSE(HasFatalFailure());
        id_ = AankerMetCollega();
        if (HasFatalFailure() || id_ == 0)
            return;
        Typ(kCollega);
        Opslaan();
        vanCollega = BewaarOpgeslagen("collega.v22a");
        Typ(kEerder);
        Opslaan();
        VerwachtGetoond(kEerder);
    }
    // The stored return written to a file of the test's home, for the colleague's program to store.
    std::string BewaarOpgeslagen(const std::string& naam)
    {
        const std::string pad = (Thuis() / naam).string();
        std::ofstream uit(pad, std::ios::binary);
        uit << OpgeslagenInhoud(id_);
        return pad;
    }
    // The colleague opens the return, stores the file as the return, and keeps it open or closes it.
    void CollegaSlaatOp(const std::string& pad, bool sluiten)
    {
        EXPECT_EQ('1', Collega().Vraag("open " + std::to_string(id_) + " " + collegaID_ + " 0 0").front());
        const std::string opgeslagen = Collega().Vraag("bewaarbestand " + std::to_string(id_) + " " + pad);
        EXPECT_EQ(std::to_string(id_), opgeslagen.substr(0, opgeslagen.find(' '))) << opgeslagen;
        if (sluiten) {
            EXPECT_EQ("ok", Collega().Vraag("sluit " + std::to_string(id_)));
        }
    }

    int id_ = 0;
};

// A road that opens a return.
struct TWeg {
    const char* naam;
    std::function<void()> open;
};

TEST_P(Heropenen, EveryRoadShowsAndStoresTheColleaguesFiguresAndNoPageWritesACopyKeptFromBefore)
{
    std::string vanCollega;
    MaakAangifte(vanCollega);
    if (HasFatalFailure())
        return;
    const std::string eerder = BewaarOpgeslagen("eerder.v22a");
    Sluiten();

    const std::vector<TWeg> wegen = {
        {"Bestand > 1.", [this] { ASSERT_TRUE(Voer("axReopen1", {})); }},
        {"Ctrl+O",
         [this] {
             ASSERT_TRUE(ToetsInHoofd(Qt::Key_O, Qt::ControlModifier, {ZoekOpNaam(QStringLiteral("Anker 2021"))}));
         }},
        {"Ctrl+O, F2, Openen",
         [this] {
             ASSERT_TRUE(ToetsInHoofd(Qt::Key_O, Qt::ControlModifier,
                                      {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) { QTest::keyClick(&z, Qt::Key_F2); }),
                                       Bij<TdbBeheerDlg>([](TdbBeheerDlg& d) { Klik(d.sbOpen); })}));
         }},
        {"the return list's open",
         [this] {
             ASSERT_TRUE(SpeelTijdens({Bij<TdbBeheerDlg>([](TdbBeheerDlg& d) { Klik(d.sbOpen); })},
                                      [this] { KiesEnOpenAangifteUitLijst(hoofd_.get()); }));
         }},
    };
    for (const TWeg& weg : wegen) {
        for (const bool alleenLezen : {true, false}) {
            SCOPED_TRACE(std::string(weg.naam) + (alleenLezen ? ", read-only" : ", writable"));
            // This program shows every page of the return as it is, and closes it.
            Openen(QStringLiteral("Anker 2021"));
            if (HasFatalFailure())
                return;
            VerwachtGetoond(kEerder);
            Sluiten();
            // The colleague stores his figures.
            CollegaSlaatOp(vanCollega, !alleenLezen);
            gebruiker_.meldingen.clear();
            weg.open();
            ASSERT_FALSE(HasFatalFailure()) << ::testing::PrintToString(gebruiker_.meldingen);
            ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
            ASSERT_EQ(id_, hoofd_->DocumentID());
            EXPECT_EQ(alleenLezen, hoofd_->AlleenLezen());
            VerwachtGetoond(kCollega);
            if (alleenLezen) {
                // The colleague closes it; this program opens it writable by the same road.
                Sluiten();
                EXPECT_EQ("ok", Collega().Vraag("sluit " + std::to_string(id_)));
                weg.open();
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_FALSE(hoofd_->AlleenLezen());
                VerwachtGetoond(kCollega);
            }
            Gewijzigd = true;
            Opslaan();
            Sluiten();
            Openen(QStringLiteral("Anker 2021"));
            if (HasFatalFailure())
                return;
            VerwachtGetoond(kCollega);
            Sluiten();
            // The return as it was before, for the next road.
            CollegaSlaatOp(eerder, true);
        }
    }
}

// A return taken out ("Uitnemen aangifte") and put back ("Terugplaatsen aangifte") after a colleague changed it:
// while it is out no colleague can change it, so the take-out and the put-back read what the colleague stored;
// both show his figures, and a save after the put-back stores them.
TEST_P(Heropenen, ATakeOutAndPutBackAfterAColleaguesChangeShowAndStoreHisFigures)
{
    std::string vanCollega;
    MaakAangifte(vanCollega);
    if (HasFatalFailure())
        return;
    Sluiten();
    CollegaSlaatOp(vanCollega, true);

    Openen(QStringLiteral("Anker 2021"));
    ASSERT_FALSE(HasFatalFailure());
    const std::filesystem::path uit = Thuis() / "uitgenomen";
    std::filesystem::create_directories(uit);
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("kqdbUitnemen", {Bij<TDirDlg>([&uit](TDirDlg& d) {
                                         d.ESelectedDir->selectAll();
                                         QTest::keyClicks(d.ESelectedDir, QString::fromStdString(uit.string()));
                                         Klik(d.OKBtn);
                                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(gebruiker_.Gemeld("De aangifte is uitgenomen als bestand")) << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(hoofd_->DocumentOpen());
    VerwachtGetoond(kCollega);
    // The one file the take-out wrote.
    std::filesystem::path bestand;
    for (const auto& e : std::filesystem::directory_iterator(uit))
        bestand = e.path();
    ASSERT_FALSE(bestand.empty());

    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("kqdbTerugplatsen", {Bij<QFileDialog>([&bestand](QFileDialog& d) {
                                             TypInBestandsDialoog(d, QString::fromStdString(bestand.string()));
                                         })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_EQ(id_, hoofd_->DocumentID());
    EXPECT_FALSE(hoofd_->AlleenLezen());
    VerwachtGetoond(kCollega);
    Gewijzigd = true;
    Opslaan();
    Sluiten();
    Openen(QStringLiteral("Anker 2021"));
    ASSERT_FALSE(HasFatalFailure());
    VerwachtGetoond(kCollega);
}

// The row of "Kies aangifte" that shows the text (file names are stored in small letters); nullptr when the list has none.
QTreeWidgetItem* RijMetNaam(TdbBeheerDlg& d, const QString& naam)
{
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
        for (int k = 0; k < d.ListView1->columnCount(); ++k)
            if (d.ListView1->topLevelItem(i)->text(k).contains(naam, Qt::CaseInsensitive))
                return d.ListView1->topLevelItem(i);
    return nullptr;
}

// A road to the list of returns: it starts the choice and plays the dialogs given (the list's own steps) in it.
struct TLijstWeg {
    const char* naam;
    std::function<bool(std::vector<TDaad>)> kies;
};

TEST_P(Heropenen, AReturnDeletedWhileTheListIsOpenDoesNotOpenAndTheListIsReadAgainWithoutIt)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    const int eerste = AankerMetCollega();
    if (HasFatalFailure() || eerste == 0)
        return;
    Opslaan();
    Sluiten();
    NieuweAangifte(QStringLiteral("Drukkerij De Boog B.V."), QStringLiteral("850123458"), QStringLiteral("Boog 2021"),
                   {}, GetParam() ? groep_ : std::string());
    if (HasFatalFailure())
        return;
    const int tweede = hoofd_->DocumentID();
    Opslaan();
    Sluiten();

    const std::vector<TLijstWeg> wegen = {
        {"Kies aangifte",
         [this](std::vector<TDaad> stappen) {
             return SpeelTijdens(std::move(stappen), [this] { EXPECT_FALSE(KiesEnOpenAangifteUitLijst(hoofd_.get())); });
         }},
        {"Ctrl+O, F2",
         [this](std::vector<TDaad> stappen) {
             stappen.insert(stappen.begin(),
                            Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) { QTest::keyClick(&z, Qt::Key_F2); }));
             return ToetsInHoofd(Qt::Key_O, Qt::ControlModifier, std::move(stappen));
         }},
    };
    const std::pair<int, QString> aangiften[] = {{eerste, QStringLiteral("Anker 2021")},
                                                 {tweede, QStringLiteral("Boog 2021")}};
    for (std::size_t i = 0; i < std::size(wegen); ++i) {
        SCOPED_TRACE(wegen[i].naam);
        const auto& [id, naam] = aangiften[i];
        gebruiker_.meldingen.clear();
        int eerst = -1;
        int daarna = -1;
        bool nogGetoond = true;
        bool lijstOpnieuw = false;
        ASSERT_TRUE(wegen[i].kies(
            {Bij<TdbBeheerDlg>([&](TdbBeheerDlg& d) {
                 eerst = d.ListView1->topLevelItemCount();
                 QTreeWidgetItem* rij = RijMetNaam(d, naam);
                 ASSERT_NE(nullptr, rij);
                 QTest::mouseClick(d.ListView1->viewport(), Qt::LeftButton, {},
                                   d.ListView1->visualItemRect(rij).center());
                 // The colleague deletes the return while this list shows it.
                 EXPECT_EQ('1', Collega().Vraag("verwijder " + std::to_string(id) + " " + collegaID_).front());
                 Klik(d.sbOpen);
             }),
             Bij<TdbBeheerDlg>([&](TdbBeheerDlg& d) {
                 lijstOpnieuw = true;
                 daarna = d.ListView1->topLevelItemCount();
                 nogGetoond = RijMetNaam(d, naam) != nullptr;
                 Klik(d.ebClose);
             })}));
        EXPECT_TRUE(lijstOpnieuw);
        EXPECT_FALSE(nogGetoond);
        EXPECT_EQ(eerst - 1, daarna);
        EXPECT_FALSE(hoofd_->DocumentOpen());
        // One message: deleted, by whom (the colleague, not this program's user) and when, and that it does not
        // open.
        ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
        const std::string& melding = gebruiker_.meldingen.front();
        EXPECT_NE(std::string::npos, melding.find("is verwijderd door Piet Pietersen (")) << melding;
        EXPECT_NE(std::string::npos, melding.find("De aangifte wordt niet geopend.")) << melding;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Heropenen, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("PostgreSQL") : std::string("SQLite");
                         });

} // namespace
} // namespace halvorin::testing
