// "Aanpassen persoonlijke klantenlijst" driven offscreen on an office database (SQLite file and PostgreSQL
// server): moves by button and Delete, the views, the file, and the user who may not change his list.

#include "admin/ui/personal_client_list_dialog.h"
#include "admin/ui/personal_client_list_model.h"
#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/office_database_fixture.h"
#include "database/sql_builder.h"
#include "forms/modal_helpers.h"
#include "foundation/ini_file.h"
#include "online/client_fixture.h"
#include "palette_colours.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QItemSelectionModel>
#include <QListView>
#include <QSignalSpy>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>

namespace halvorin::testing {
namespace {

class KlantenlijstDialoogTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ZetPaletKleuren();
        Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Naam, Flag, BijwerkenNodig) VALUES ('an', 'An', 1, " +
            SqlBoolean(true) + ")");
        an_ = static_cast<std::int32_t>(
            Module().Verbinding()->Query("SELECT MAX(ID) FROM HlvGebruikers", {}).rows[0][0].AsInteger());
        PersoonGegevens p;
        persoon_ = p.Bewaar();
        BedrijfGegevens b;
        bedrijf_ = b.Bewaar();
        BedrijfGegevens c;
        c.bedrijf.Bedrijfsnaam = "Accordant BV";
        c.bedrijf.FiNummer = "111111110";
        c.klant.KlantGUID.clear();
        rol_ = c.Bewaar();
        UitschatveldenRec r;
        r.KlantID = rol_;
        r.Jaar = 2021;
        r.AccordantID = an_;
        BergUitSchatVelden(r);
    }
    std::map<int, std::string> Links()
    {
        std::map<int, std::string> uit;
        for (const auto& r : Module()
                                 .Verbinding()
                                 ->Query("SELECT KlantID, Relatie FROM HlvKlantenGebruikers WHERE GebruikerID = ? "
                                         "AND Flag = 1",
                                         {an_})
                                 .rows)
            uit[static_cast<int>(r[0].AsInteger())] = r[1].AsText();
        return uit;
    }
    static void Selecteer(QListView* lijst, const QString& tekst)
    {
        lijst->clearSelection();
        for (int i = 0; i < Aantal(lijst); ++i)
            if (Tekst(lijst, i) == tekst)
                lijst->selectionModel()->select(lijst->model()->index(i, 0), QItemSelectionModel::Select);
    }
    static int Aantal(QListView* lijst) { return lijst->model()->rowCount(); }
    static QString Tekst(QListView* lijst, int rij) { return lijst->model()->index(rij, 0).data().toString(); }
    // The names of a list as the dialog holds it, and as a full fill makes it now.
    static std::vector<std::string> Namen(const std::vector<TKlantenlijstRegel>& regels)
    {
        std::vector<std::string> uit;
        for (const auto& r : regels)
            uit.push_back(std::to_string(r.KlantID) + " " + r.Naam);
        return uit;
    }
    void VergelijkMetVolledigeLijsten(TdlgKlantenGEbruiker& d, int weergave)
    {
        TKlantenlijstKeuze keuze;
        keuze.Weergave = weergave;
        std::vector<TKlantenlijstRegel> links, rechts;
        VulKlantenlijsten(an_, keuze, links, rechts);
        EXPECT_EQ(Namen(links), Namen(d.Links()));
        EXPECT_EQ(Namen(rechts), Namen(d.Rechts()));
        EXPECT_EQ(static_cast<int>(links.size()), Aantal(d.lbMijnKlanten));
        EXPECT_EQ("Aantal " + std::to_string(rechts.size()), d.lblAantalRechts->text().toStdString());
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }
    std::int32_t an_ = 0, persoon_ = 0, bedrijf_ = 0, rol_ = 0;
};

TEST_P(KlantenlijstDialoogTest, MovesViewsAndTheFile)
{
    TdlgKlantenGEbruiker d;
    ASSERT_TRUE(d.Initialiseer(an_));
    d.show();
    // A user without an office sees the clients of every office, no office chosen.
    EXPECT_EQ(-1, d.cbxKantoorKlantLijst->currentIndex());
    EXPECT_EQ("Persoonlijke klantenlijst van An", d.LPersoonlijkeKlantenlijst->text().toStdString());
    ASSERT_EQ(1, Aantal(d.lbMijnKlanten));
    EXPECT_EQ("Accordant BV", Tekst(d.lbMijnKlanten, 0).toStdString());
    EXPECT_EQ(2, Aantal(d.lbOverigeKlanten));
    EXPECT_EQ("Aantal 2", d.lblAantalRechts->text().toStdString());

    // In by button gives "j"; the role client out by Delete gives "n" and it stays right. A move changes the
    // rows it moves, never the whole lists, and leaves them as a full fill makes them.
    QSignalSpy opnieuwLinks(d.lbMijnKlanten->model(), &QAbstractItemModel::modelReset);
    QSignalSpy opnieuwRechts(d.lbOverigeKlanten->model(), &QAbstractItemModel::modelReset);
    Selecteer(d.lbOverigeKlanten, "Holding BV");
    d.sbIsKlant->click();
    VergelijkMetVolledigeLijsten(d, 0);
    Selecteer(d.lbMijnKlanten, "Accordant BV");
    QTest::keyClick(d.lbMijnKlanten, Qt::Key_Delete);
    VergelijkMetVolledigeLijsten(d, 0);
    EXPECT_EQ(0, opnieuwLinks.count());
    EXPECT_EQ(0, opnieuwRechts.count());
    EXPECT_EQ((std::map<int, std::string>{{bedrijf_, "j"}, {rol_, "n"}}), Links());
    // Out again by button: the link of a client added by hand goes, and it is among the other clients.
    Selecteer(d.lbMijnKlanten, "Holding BV");
    d.sbGeenKlant->click();
    VergelijkMetVolledigeLijsten(d, 0);
    Selecteer(d.lbOverigeKlanten, "Holding BV");
    d.sbIsKlant->click();
    d.VerversLijsten();
    EXPECT_EQ(1, Aantal(d.lbMijnKlanten));
    EXPECT_EQ(2, Aantal(d.lbOverigeKlanten));
    QApplication::processEvents();
    EXPECT_TRUE(test::BewaarBeeld(&d, "persoonlijke_klantenlijst.png"));

    // View 1 hides clients added as "a": the information says so.
    d.KiesWeergave(1);
    EXPECT_EQ("Toegevoegd aan de klantenlijst van An", d.LPersoonlijkeKlantenlijst->text().toStdString());
    Selecteer(d.lbOverigeKlanten, "Accordant BV");
    d.VerplaatsGeselecteerde(true);
    EXPECT_EQ((std::vector<std::string>{"Niet (al) uw aanpassingen worden in deze weergave getoond. \r\nKies de "
                                        "weergave \"Persoonlijke klantenlijst\" voor een compleet overzicht."}),
              Meldingen());
    VergelijkMetVolledigeLijsten(d, 1);
    d.KiesWeergave(2);
    EXPECT_FALSE(d.bbSave->isVisible());
    EXPECT_FALSE(d.cbxPersonen->isVisible());
    EXPECT_EQ(1, Aantal(d.lbMijnKlanten));
    QApplication::processEvents();
    EXPECT_TRUE(test::BewaarBeeld(&d, "persoonlijke_klantenlijst_rollen.png"));
    d.KiesWeergave(0);

    // The file holds the left list's numbers; saving says where.
    const std::string bestand = map_.filePath("Klantenlijst.txt").toStdString();
    d.BestandKeuze = [&](bool opslaan, const std::string&, std::string& gekozen) {
        EXPECT_TRUE(opslaan);
        gekozen = bestand;
        return true;
    };
    d.bbSaveClick();
    EXPECT_EQ((std::vector<std::string>{"Klantenlijst opgeslagen als: \r\n" + bestand}), Meldingen());
    std::ifstream in(bestand, std::ios::binary);
    const std::string tekst((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(2u, static_cast<std::size_t>(std::count(tekst.begin(), tekst.end(), '\n')));
    EXPECT_NE(std::string::npos, tekst.find("111111110\r\n"));
    d.bbOkClick();
}

// "Alles selecteren" (Ctrl+A) in a list longer than the view has been handed yet, then a move button: every
// client of the list moves, also those the view had not fetched, both ways.
TEST_P(KlantenlijstDialoogTest, CtrlAMovesEveryClientOfTheListAlsoThoseNotFetchedYet)
{
    const int veel = TKlantenlijstModel::kPagina + 50;
    Module().BeginTransaction();
    for (int i = 0; i < veel; ++i) {
        BedrijfGegevens b;
        b.bedrijf.Bedrijfsnaam = "Klant " + std::to_string(1000 + i);
        b.klant.KlantGUID.clear();
        b.Bewaar();
    }
    Module().EndTransaction();
    TdlgKlantenGEbruiker d;
    ASSERT_TRUE(d.Initialiseer(an_));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The wait cursor shows while the lists change, and goes after.
    const auto allesEnVerplaats = [](QListView* lijst, QPushButton* knop) {
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {},
                          lijst->visualRect(lijst->model()->index(0, 0)).center());
        QTest::keyClick(lijst, Qt::Key_A, Qt::ControlModifier);
        std::vector<Qt::CursorShape> cursors;
        const auto verbinding = QObject::connect(lijst->model(), &QAbstractItemModel::rowsRemoved, [&] {
            cursors.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                             : Qt::ArrowCursor);
        });
        QTest::mouseClick(knop, Qt::LeftButton);
        QObject::disconnect(verbinding);
        EXPECT_EQ(std::vector<Qt::CursorShape>{Qt::WaitCursor}, cursors);
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
    };
    ASSERT_LT(Aantal(d.lbOverigeKlanten), static_cast<int>(d.Rechts().size()));
    allesEnVerplaats(d.lbOverigeKlanten, d.sbIsKlant);
    EXPECT_TRUE(d.Rechts().empty()) << d.Rechts().size();
    EXPECT_EQ(static_cast<std::size_t>(veel + 3), d.Links().size());
    VergelijkMetVolledigeLijsten(d, 0);

    // Read again, the list is handed to the view a page at a time.
    d.VerversLijsten();
    ASSERT_LT(Aantal(d.lbMijnKlanten), static_cast<int>(d.Links().size()));
    allesEnVerplaats(d.lbMijnKlanten, d.sbGeenKlant);
    EXPECT_TRUE(d.Links().empty()) << d.Links().size();
    VergelijkMetVolledigeLijsten(d, 0);
    d.bbOkClick();
}

// A move of three clients whose second write the server refuses, after the first is written: by button into the
// list (a new link), by Delete out of it (a link deleted) and by button out of it for clients with a role (a link
// changed). The move is one transaction: nothing of it is stored, both lists show exactly the stored links, and the
// user is told in the dialog's own words why the clients did not move.
TEST_P(KlantenlijstDialoogTest, AMoveTheServerRefusesHalfwayStoresNothingAndTheListsShowWhatIsStored)
{
    const struct {
        const char* naam;
        bool naarLijst;      // the clients start on the right and move in, else they start left and move out
        bool rol;            // the clients have a role: out of the list their link changes to "n"
        const char* actie;   // the statement the server refuses
    } gevallen[] = {
        {"in by button", true, false, "INSERT"},
        {"out by Delete", false, false, "DELETE"},
        {"role clients out by button", false, true, "UPDATE"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Sql("DELETE FROM HlvKlantenGebruikers WHERE GebruikerID = ?", {an_});
        std::vector<std::int32_t> klanten;
        for (const char* naam : {"Klant A", "Klant B", "Klant C"}) {
            BedrijfGegevens b;
            b.bedrijf.Bedrijfsnaam = std::string(naam) + " " + g.actie;
            b.bedrijf.FiNummer.clear();
            b.klant.KlantGUID.clear();
            klanten.push_back(b.Bewaar());
            if (g.rol) {
                UitschatveldenRec r;
                r.KlantID = klanten.back();
                r.Jaar = 2021;
                r.AssistentID = an_;
                BergUitSchatVelden(r);
            } else if (!g.naarLijst) {
                KoppelKlantenGebruikers(klanten.back(), an_, 'j');
            }
        }
        const std::int32_t geweigerd = klanten[1];
        TdlgKlantenGEbruiker d;
        ASSERT_TRUE(d.Initialiseer(an_));
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // A colleague puts Holding BV in An's list while the dialog is open: the lists after the failure show it.
        KoppelKlantenGebruikers(bedrijf_, an_, 'j');
        const auto opgeslagen = Links();
        Meldingen();

        // The server refuses the second client's write; the first is written by then.
        WeigerKlant("HlvKlantenGebruikers", g.actie, geweigerd);
        QListView* lijst = g.naarLijst ? d.lbOverigeKlanten : d.lbMijnKlanten;
        while (lijst->model()->canFetchMore({}))
            lijst->model()->fetchMore({});
        Qt::KeyboardModifiers erbij = {};
        for (const std::int32_t k : klanten) {
            int regel = -1;
            for (int i = 0; i < Aantal(lijst); ++i)
                if (lijst->model()->index(i, 0).data(Qt::UserRole).toInt() == k)
                    regel = i;
            ASSERT_GE(regel, 0) << k;
            const QModelIndex index = lijst->model()->index(regel, 0);
            lijst->scrollTo(index);
            QTest::mouseClick(lijst->viewport(), Qt::LeftButton, erbij, lijst->visualRect(index).center());
            erbij = Qt::ControlModifier;
        }
        ASSERT_EQ(3, lijst->selectionModel()->selectedRows().size());
        if (g.naarLijst)
            QTest::mouseClick(d.sbIsKlant, Qt::LeftButton);
        else if (g.rol)
            QTest::mouseClick(d.sbGeenKlant, Qt::LeftButton);
        else
            QTest::keyClick(d.lbMijnKlanten, Qt::Key_Delete);

        EXPECT_EQ(opgeslagen, Links());
        VergelijkMetVolledigeLijsten(d, 0);
        const auto plaats = [&](std::int32_t klant) {
            for (const auto& r : d.Links())
                if (r.KlantID == klant)
                    return 'L';
            for (const auto& r : d.Rechts())
                if (r.KlantID == klant)
                    return 'R';
            return '-';
        };
        const char begin = g.naarLijst ? 'R' : 'L';
        EXPECT_EQ((std::vector<char>{begin, begin, begin, 'L'}),
                  (std::vector<char>{plaats(klanten[0]), plaats(klanten[1]), plaats(klanten[2]), plaats(bedrijf_)}));
        const auto meldingen = Meldingen();
        ASSERT_EQ(1u, meldingen.size()) << ::testing::PrintToString(meldingen);
        EXPECT_THAT(meldingen[0], ::testing::StartsWith("Fout bij aanpassen klantenlijst:\r\n"));
        EXPECT_THAT(meldingen[0], ::testing::HasSubstr("geweigerd"));
        EXPECT_EQ(0, Module().TransActionlevel);
        GeenWeigering("HlvKlantenGebruikers");
        d.bbOkClick();
    }
}

// The list model hands its rows over in pages; rows put in or taken out where the view has not come yet change
// nothing the view holds, and a name keeps its place by its plain letters.
TEST(KlantenlijstModel, PagesAndMovesByRow)
{
    std::vector<TKlantenlijstRegel> regels;
    for (int i = 0; i < 1200; ++i) {
        char naam[32];
        std::snprintf(naam, sizeof naam, "Bedrijf %04d", i * 2);
        regels.push_back({i + 1, naam});
    }
    TKlantenlijstModel model;
    model.Zet(regels);
    EXPECT_EQ(TKlantenlijstModel::kPagina, model.rowCount());
    EXPECT_TRUE(model.canFetchMore({}));
    QSignalSpy erbij(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy eraf(&model, &QAbstractItemModel::rowsRemoved);
    const struct {
        TKlantenlijstRegel regel;
        int rij;       // where it lands, -1: past the fetched rows
    } gevallen[] = {
        {{5001, "Bedrijf 0003"}, 2},
        {{5002, "bedrijf 0001"}, 1},
        {{5003, "B\xE9" "drijf 0005"}, 5},  // sorts as "Bedrijf 0005"
        {{5004, "Bedrijf 2001"}, -1},
        {{5005, "Zeeman"}, -1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.regel.Naam);
        const int voor = erbij.count();
        model.VoegIn(g.regel);
        if (g.rij < 0) {
            EXPECT_EQ(voor, erbij.count());
        } else {
            ASSERT_EQ(voor + 1, erbij.count());
            EXPECT_EQ(g.rij, erbij.back().at(1).toInt());
            EXPECT_EQ(g.regel.KlantID, model.index(g.rij, 0).data(Qt::UserRole).toInt());
        }
    }
    EXPECT_EQ(1205u, model.Regels().size());
    // Rows 0 and 1 go as one run; 5004, past the fetched rows, tells the view nothing.
    model.Verwijder({5002, 5004, 1});
    ASSERT_EQ(1, eraf.count());
    EXPECT_EQ((QList<QVariant>{QModelIndex(), 0, 1}), eraf.back());
    EXPECT_EQ(1202u, model.Regels().size());
    EXPECT_EQ("Bedrijf 0002", model.index(0, 0).data().toString().toStdString());
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(1202, model.rowCount());
    EXPECT_EQ("Zeeman", model.index(1201, 0).data().toString().toStdString());
    // A row at the end of a list the view has whole shows at once.
    model.VoegIn({6000, "Zz"});
    EXPECT_EQ(1203, model.rowCount());
}

// Many rows put in or taken out at once land as one row after the other would land: the list sorted as a full fill
// sorts it (among equal keys the rows that were there first), the view holding the rows it held and those that
// land among them, and told of each change so that it can follow (Qt's model tester watches), a run of rows at a
// time or, past many runs, as a new list.
TEST(KlantenlijstModel, ManyRowsAtOnceLandAsOneAfterTheOther)
{
    // Three spellings of one key to a number, so that the order among equal keys counts.
    const auto regel = [](int id, int k) {
        const char* soort[] = {"bedrijf", "Bedrijf", "B\xE9" "drijf"};
        char naam[32];
        std::snprintf(naam, sizeof naam, "%s %05d", soort[k % 3], k / 3 * 3);
        return TKlantenlijstRegel{id, naam};
    };
    const auto reeks = [&](int eerste, int van, int tot, int stap) {
        std::vector<TKlantenlijstRegel> uit;
        for (int k = van; k < tot; k += stap)
            uit.push_back(regel(eerste + k, k));
        return uit;
    };
    const struct {
        const char* naam;
        int bestaand;  // rows 0, 2, 4, ... of that many
        int paginas;   // pages the view holds; -1 all
        std::vector<TKlantenlijstRegel> erin;
        std::set<int> eruit;
        int runs;      // runs the view is told of; -1 a new list
    } gevallen[] = {
        {"a few among the first page, one past it", 1200, 1, {regel(90001, 7), regel(90002, 1), regel(90003, 7),
                                                              regel(90004, 4000)}, {}, 2},
        {"many among a list held whole", 300, -1, reeks(50000, 1, 600, 2), {}, -1},
        {"only past the rows held", 1200, 1, reeks(50000, 3001, 3100, 1), {}, 0},
        {"every row into an empty list", 0, 0, reeks(50000, 0, 2000, 1), {}, 1},
        {"many among the first page", 1200, 1, reeks(50000, 1, 999, 2), {}, -1},
        {"a block out of the rows held and past them", 1200, 2, {}, {5, 6, 7, 8, 9, 1100}, 1},
        {"every other row out of a list held whole", 600, -1, {}, [] {
             std::set<int> s;
             for (int i = 1; i <= 600; i += 2)
                 s.insert(i);
             return s;
         }(), -1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::vector<TKlantenlijstRegel> lijst;
        for (int i = 0; i < g.bestaand; ++i)
            lijst.push_back(regel(i + 1, 2 * i));
        std::stable_sort(lijst.begin(), lijst.end(), [](const auto& a, const auto& b) {
            return KlantenlijstSleutel(a.Naam) < KlantenlijstSleutel(b.Naam);
        });
        TKlantenlijstModel model;
        model.Zet(lijst);
        for (int p = 1; g.paginas < 0 ? model.canFetchMore({}) : p < g.paginas; ++p)
            model.fetchMore({});
        const int gehouden = model.rowCount();
        const bool heel = gehouden == static_cast<int>(lijst.size());

        // What one after the other gives: the new rows after the old among equal keys, in the order given.
        std::vector<TKlantenlijstRegel> verwacht = lijst;
        int erbijGehouden = 0;
        for (const auto& r : g.erin) {
            verwacht.push_back(r);
            if (heel || (gehouden > 0 && KlantenlijstSleutel(r.Naam) <
                                             KlantenlijstSleutel(lijst[static_cast<std::size_t>(gehouden - 1)].Naam)))
                ++erbijGehouden;
        }
        std::stable_sort(verwacht.begin(), verwacht.end(), [](const auto& a, const auto& b) {
            return KlantenlijstSleutel(a.Naam) < KlantenlijstSleutel(b.Naam);
        });
        int eraf = 0;
        for (int i = 0; i < gehouden; ++i)
            eraf += g.eruit.contains(lijst[static_cast<std::size_t>(i)].KlantID) ? 1 : 0;
        std::erase_if(verwacht, [&](const auto& r) { return g.eruit.contains(r.KlantID); });

        // What a view holds, kept from the model's signals alone: after each it must be what the model shows.
        std::vector<int> spiegel;
        const auto leesModel = [&model] {
            std::vector<int> uit;
            for (int i = 0; i < model.rowCount(); ++i)
                uit.push_back(model.index(i, 0).data(Qt::UserRole).toInt());
            return uit;
        };
        spiegel = leesModel();
        int signalen = 0, opnieuw = 0, fout = 0;
        const auto bijgewerkt = [&] {
            ++signalen;
            if (spiegel != leesModel())
                ++fout;
        };
        QObject ontvanger;
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &ontvanger,
                         [&](const QModelIndex&, int eerste, int laatste) {
                             for (int i = eerste; i <= laatste; ++i)
                                 spiegel.insert(spiegel.begin() + i, model.index(i, 0).data(Qt::UserRole).toInt());
                             bijgewerkt();
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &ontvanger,
                         [&](const QModelIndex&, int eerste, int laatste) {
                             spiegel.erase(spiegel.begin() + eerste, spiegel.begin() + laatste + 1);
                             bijgewerkt();
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &ontvanger, [&] {
            ++opnieuw;
            spiegel = leesModel();
        });
        if (!g.erin.empty())
            model.VoegIn(g.erin);
        if (!g.eruit.empty())
            model.Verwijder(std::vector<std::int32_t>(g.eruit.begin(), g.eruit.end()));
        EXPECT_EQ(0, fout);
        EXPECT_EQ(g.runs < 0 ? 1 : 0, opnieuw);
        EXPECT_EQ(g.runs < 0 ? 0 : g.runs, signalen);
        EXPECT_EQ(gehouden + erbijGehouden - eraf, model.rowCount());
        std::vector<int> volgens;
        for (int i = 0; i < model.rowCount(); ++i)
            volgens.push_back(verwacht[static_cast<std::size_t>(i)].KlantID);
        EXPECT_EQ(volgens, spiegel);
        while (model.canFetchMore({}))
            model.fetchMore({});
        EXPECT_EQ(0, fout);
        std::vector<int> alle, verwachteIds;
        for (const auto& r : model.Regels())
            alle.push_back(r.KlantID);
        for (const auto& r : verwacht)
            verwachteIds.push_back(r.KlantID);
        EXPECT_EQ(verwachteIds, alle);
        EXPECT_EQ(static_cast<int>(verwacht.size()), model.rowCount());
    }
}

TEST_P(KlantenlijstDialoogTest, AUserRestrictedToHisListGetsNoDialog)
{
    Module().AutoFilterDatabase = true;
    Module().LijstOperator = false;
    TdlgKlantenGEbruiker d;
    EXPECT_FALSE(d.Initialiseer(an_));
    EXPECT_EQ((std::vector<std::string>{"U heeft geen rechten om de persoonlijke klantenlijst aan te passen"}),
              Meldingen());
    Module().AutoFilterDatabase = false;
}

HALVORIN_BEIDE_ENGINES(KlantenlijstDialoogTest);

} // namespace
} // namespace halvorin::testing
