// The database list on an office database (SQLite file and PostgreSQL server): first show, stored layout and
// sort, title clicks that keep the record, refused sorts, failures, settings per list, the popup menu, keys,
// the client-type icons and the fiscal-number column; with a screenshot of a client list.

#include "admin/ui/db_list.h"
#include "admin/ui/db_list_search_dialog.h"
#include "admin/ui/db_list_export.h"
#include "admin/list_export.h"
#include "admin/list_print.h"
#include "admin/ui/db_list_print.h"
#include "reports/line_report.h"
#include "reports/ui/line_devices.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "foundation/processes.h"
#include "foundation/date_routines.h"
#include "client_rows.h"
#include "palette_colours.h"
#include "database/office_database_fixture.h"
#include "database/queries.h"
#include "forms/hlv_form.h"
#include "forms/house_images.h"
#include "foundation/ini_file.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace halvorin::testing {
namespace {

constexpr int kKlanten = 60;

class ProefForm : public THlvForm {
public:
    explicit ProefForm(const char* naam) : THlvForm(nullptr, true)
    {
        setObjectName(naam);
        resize(720, 270);
    }
    void UpdateVerzoek() override {}
};

// A client list as the client screens define it: icon column, number, company, fiscal number, place.
THlvDbLijst* MaakKlantenLijst(ProefForm& form, const char* naam = "dblKlanten")
{
    auto* lijst = new THlvDbLijst(&form);
    lijst->setObjectName(naam);
    lijst->setGeometry(0, 0, 720, 270);
    lijst->ZokKleuren = true;
    lijst->VeldSofiNum = "FiNummer";
    lijst->OnSetSQLStr = [](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) { sql = KlantenLijstSql(); };
    lijst->DefinieerKolommen({{"Klantnummer", 80, TUitlijning::Links, "Klant_nummer", true},
                              {"Bedrijfsnaam", 170, TUitlijning::Links, "Bedrijfs_naam", true},
                              {"FiNummer", 100, TUitlijning::Links, "Fiscaal_nummer", true},
                              {"Plaats", 140, TUitlijning::Links, "Plaats", true},
                              {"ID", 50, TUitlijning::Rechts, "ID", false}});
    return lijst;
}

class LijstTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        VulKlanten(*Module().Verbinding(), kKlanten);
        ini_ = std::make_unique<TIniFile>(map_.filePath("gebruiker.ini").toStdString());
        ZetLijstGebruikersIniBron([this] { return ini_.get(); });
    }
    void TearDown() override
    {
        formen_.clear();
        ZetLijstGebruikersIniBron(nullptr);
        KantoorDatabaseTest::TearDown();
    }

    ProefForm& Form(const char* naam = "frmKlanten")
    {
        formen_.push_back(std::make_unique<ProefForm>(naam));
        return *formen_.back();
    }
    std::string Ini(const char* sleutel, const char* sectie = "dblKlanten")
    {
        return ini_->ReadString(sectie, sleutel, "");
    }
    std::string Indeling(const THlvDbGrid& l)
    {
        std::string n, b;
        l.GetKolomIndeling(n, b);
        return n + "|" + b;
    }
    std::string Tekst(const THlvDbLijst& l, int rij, const char* veld)
    {
        const ado::Value* v = l.Veld(rij, veld);
        return v ? v->AsText() : "<geen>";
    }
    void KlikTitel(THlvDbLijst& l, const char* kolom)
    {
        QHeaderView* kop = l.horizontalHeader();
        const int i = l.KolomIndex(kolom);
        QTest::mouseClick(kop->viewport(), Qt::LeftButton, {},
                          QPoint(kop->sectionViewportPosition(i) + 5, kop->height() / 2));
    }

    std::unique_ptr<TIniFile> ini_;
    std::vector<std::unique_ptr<ProefForm>> formen_;
};

TEST_P(LijstTest, FirstShowAppliesTheStoredLayoutAndSort)
{
    ini_->WriteString("dblKlanten", "KolomNamen", "Plaats;TypeKlantKleur;Klantnummer;Bedrijfsnaam;FiNummer;");
    ini_->WriteString("dblKlanten", "KolomBreedten", "100;17;0;150;3;");
    ini_->WriteString("dblKlanten", "OrderBy", "Plaats");
    ini_->WriteInteger("dblKlanten", "SortOrder", 1);
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    EXPECT_FALSE(lijst->Geinitialiseerd());
    form.show();
    ASSERT_TRUE(lijst->Geinitialiseerd());
    EXPECT_EQ("dblKlanten", lijst->IniSection);
    EXPECT_EQ("Plaats;TypeKlantKleur;Klantnummer;Bedrijfsnaam;FiNummer;ID;|100;17;0;150;8;0;", Indeling(*lijst));
    EXPECT_EQ(" ORDER BY Plaats DESC", lijst->OrderByTekst());
    ASSERT_EQ(kKlanten, lijst->RijAantal());
    EXPECT_EQ("Zwolle", Tekst(*lijst, 0, "Plaats"));
    EXPECT_EQ("'s-Hertogenbosch", Tekst(*lijst, kKlanten - 1, "Plaats"));
    EXPECT_TRUE(scherm_->Meldingen().empty());
    // Only visible fields are exported, in the grid's order.
    ASSERT_FALSE(lijst->GetQuery().Weergave.empty());
    EXPECT_EQ("Plaats", lijst->GetQuery().Weergave[0].Label);
}

TEST_P(LijstTest, FixedSortAlwaysOpensOnItsColumn)
{
    ini_->WriteString("dblKlanten", "OrderBy", "Plaats");
    ini_->WriteInteger("dblKlanten", "SortOrder", 2);
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->VasteSortering = true;
    lijst->StandaardOrderBy = "Klantnummer";
    lijst->StandaardSortOrder = 1;
    form.show();
    EXPECT_EQ(" ORDER BY Klantnummer DESC", lijst->OrderByTekst());
    EXPECT_EQ("K00060", Tekst(*lijst, 0, "Klantnummer"));
}

TEST_P(LijstTest, AStoredColumnTheListNoLongerHasGivesAnUnsortedList)
{
    ini_->WriteString("dblKlanten", "OrderBy", "Verdwenen");
    ini_->WriteInteger("dblKlanten", "SortOrder", 2);
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    form.show();
    EXPECT_EQ("", lijst->OrderByTekst());
    EXPECT_EQ("", lijst->SorteerKolom());
    EXPECT_EQ(kKlanten, lijst->RijAantal());
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(LijstTest, TitleClickSortsWritesTheSortAndKeepsTheRecord)
{
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->StandaardOrderBy = "Klantnummer";
    form.show();
    ASSERT_EQ(" ORDER BY Klantnummer ASC", lijst->OrderByTekst());
    // Client 30 on the fourth screen row; sorted by company name it stands at row 30.
    lijst->GaNaarID(30);
    ASSERT_EQ(29, lijst->HuidigeRij());
    lijst->ZetSchermRij(29, 4);
    ASSERT_EQ(26, lijst->BovensteRij());

    KlikTitel(*lijst, "Bedrijfsnaam");
    EXPECT_EQ(" ORDER BY Bedrijfsnaam ASC", lijst->OrderByTekst());
    EXPECT_EQ("Bedrijfsnaam", Ini("OrderBy"));
    EXPECT_EQ("2", Ini("SortOrder"));
    EXPECT_EQ(30, lijst->GetHuidigID());
    EXPECT_EQ(30, lijst->HuidigeRij());
    EXPECT_EQ(27, lijst->BovensteRij());
    EXPECT_EQ("Bedrijf 00000", Tekst(*lijst, 0, "Bedrijfsnaam"));

    // Again: descending; client 30 moves to row 29, still on the fourth screen row.
    KlikTitel(*lijst, "Bedrijfsnaam");
    EXPECT_EQ(" ORDER BY Bedrijfsnaam DESC", lijst->OrderByTekst());
    EXPECT_EQ("1", Ini("SortOrder"));
    EXPECT_EQ(30, lijst->GetHuidigID());
    EXPECT_EQ(29, lijst->HuidigeRij());
    EXPECT_EQ(26, lijst->BovensteRij());

    // A record near the end keeps being current and in view.
    lijst->GaNaarID(3);
    KlikTitel(*lijst, "Klantnummer");
    EXPECT_EQ(3, lijst->GetHuidigID());
    EXPECT_EQ(2, lijst->HuidigeRij());
    EXPECT_TRUE(lijst->viewport()->rect().contains(lijst->visualRect(lijst->currentIndex()).center()));
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(LijstTest, ARefusedSortShowsItsMessageAndLeavesTheListUnsorted)
{
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->OnSetVeldNaam = [](THlvDbGrid*, std::string& naam) {
        if (naam == "Plaats")
            naam = "GeenKolom";
    };
    form.show();
    KlikTitel(*lijst, "Plaats");
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ("Sorteren < ORDER BY GeenKolom ASC> niet gelukt. ", scherm_->Meldingen()[0].tekst);
    EXPECT_EQ("", lijst->OrderByTekst());
    EXPECT_EQ("", lijst->SorteerKolom());
    EXPECT_EQ(kKlanten, lijst->RijAantal());
    EXPECT_EQ("Plaats", Ini("OrderBy"));
}

TEST_P(LijstTest, OtherFailuresNameTheOwnerAndTheList)
{
    ProefForm& form = Form("frmProef");
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->OnSetSQLStr = [](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
        sql = " SELECT * FROM GeenTabel";
    };
    form.show();
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    EXPECT_EQ(0u, scherm_->Meldingen()[0].tekst.rfind("Fout in frmProef.dblKlanten bij uitvoeren query:\r\n", 0))
        << scherm_->Meldingen()[0].tekst;
    EXPECT_NE(std::string::npos, scherm_->Meldingen()[0].tekst.find("\r\n SELECT * FROM GeenTabel\r\n"));
    EXPECT_EQ(0, lijst->RijAantal());
    EXPECT_EQ(0, lijst->GetHuidigID());
}

TEST_P(LijstTest, TheOwnersParametersAreBound)
{
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    std::string filter = "0001";
    lijst->OnSetSQLStr = [&](THlvDbLijst*, std::string& sql, std::vector<ado::Value>& parameters) {
        sql = KlantenLijstSql() + SqlWhere(SqlLikeParam("HlvBedrijven.Bedrijfsnaam", filter, parameters));
    };
    form.show();
    EXPECT_EQ(11, lijst->RijAantal());  // 00001 and 00010 to 00019
    filter = "' OR '1'='1";
    lijst->UitvoerenQuery();
    EXPECT_EQ(0, lijst->RijAantal());
    EXPECT_TRUE(scherm_->Meldingen().empty());
}

TEST_P(LijstTest, ListsOnTwoFormsKeepTheirOwnSectionsWrittenAtClose)
{
    ini_->WriteString("dblKlanten", "KolomNamen", "Plaats;Klantnummer;");
    ini_->WriteString("dblKlanten", "KolomBreedten", "120;x;");
    ProefForm& a = Form("frmKlanten");
    THlvDbLijst* klanten = MaakKlantenLijst(a);
    ProefForm& b = Form("frmGebruikers");
    THlvDbLijst* gebruikers = MaakKlantenLijst(b, "dblGebruikers");
    a.show();
    b.show();
    // The bad width ended the layout after Plaats; it was logged, not shown, and the texts wait for the close.
    EXPECT_EQ(0, klanten->KolomIndex("Plaats"));
    EXPECT_EQ(120, klanten->KolomBreedte(0));
    EXPECT_TRUE(scherm_->Meldingen().empty());
    EXPECT_EQ("120;x;", Ini("KolomBreedten"));
    klanten->ZetKolomBreedte(klanten->KolomIndex("Klantnummer"), 66);
    gebruikers->ZetKolomBreedte(gebruikers->KolomIndex("Bedrijfsnaam"), 77);
    a.close();
    b.close();
    EXPECT_EQ("Plaats;TypeKlantKleur;Klantnummer;Bedrijfsnaam;FiNummer;ID;", Ini("KolomNamen"));
    EXPECT_EQ("120;17;66;170;100;0;", Ini("KolomBreedten"));
    EXPECT_EQ("TypeKlantKleur;Klantnummer;Bedrijfsnaam;FiNummer;Plaats;ID;", Ini("KolomNamen", "dblGebruikers"));
    EXPECT_EQ("17;80;77;100;140;0;", Ini("KolomBreedten", "dblGebruikers"));
}

TEST_P(LijstTest, IconsFiscalNumbersAndTheScreenshot)
{
    Sql("UPDATE HlvKlanten SET TypeKlant = 'P' WHERE ID = 5");
    Sql("UPDATE HlvKlanten SET TypeKlant = 'x' WHERE ID = 6");
    Sql("UPDATE HlvBedrijven SET FiNummer = '123456789' WHERE KlantID = 7");
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->StandaardOrderBy = "Klantnummer";
    lijst->StandaardSortOrder = 2;
    lijst->TitleFont.setPointSize(16);
    form.show();
    ASSERT_EQ(kKlanten, lijst->RijAantal());
    const int fiscaal = lijst->KolomIndex("FiNummer");
    EXPECT_EQ("1234 56 789", lijst->WeergaveTekst(6, fiscaal));
    EXPECT_EQ("123456789", lijst->CelTekst(6, fiscaal));
    EXPECT_EQ(0, lijst->KlantIcoon(4));
    EXPECT_EQ(-1, lijst->KlantIcoon(5));
    EXPECT_EQ(3, lijst->KlantIcoon(2));  // client 3: 'v'

    // The icon cell: filled with the row colour, the picture at 2 pixels from the left; "x" leaves it empty.
    lijst->GaNaarID(1);
    auto cel = [&](int rij) {
        QImage beeld(17, 18, QImage::Format_ARGB32);
        beeld.fill(Qt::black);
        QPainter p(&beeld);
        QStyleOptionViewItem optie;
        optie.rect = QRect(0, 0, 17, 18);
        lijst->TekenCel(p, optie, rij, 0);
        return beeld;
    };
    auto verwacht = [&](int rij, int icoon) {
        QImage beeld(17, 18, QImage::Format_ARGB32);
        beeld.fill(THlvDbGrid::Q((rij + 1) % 2 ? lijst->OddRowColor : lijst->EvenRowColor));
        if (icoon >= 0) {
            QPainter p(&beeld);
            p.drawPixmap(2, 0, dmHlvImages()->imlKlantTypen.Beeld(icoon));
        }
        return beeld;
    };
    EXPECT_EQ(verwacht(4, 0), cel(4));
    EXPECT_EQ(verwacht(5, -1), cel(5));
    EXPECT_NE(verwacht(5, -1), cel(4));

    lijst->GaNaarID(7);
    ZetPaletKleuren();
    QApplication::processEvents();
    const QString pad = QCoreApplication::applicationDirPath() + "/klantenlijst.png";
    ASSERT_TRUE(form.grab().save(pad));
    ZetSysteemKleurOplosser(nullptr);
}

TEST_P(LijstTest, WheelAndMarkingKeys)
{
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->StandaardOrderBy = "Klantnummer";
    form.show();
    lijst->setFocus();
    lijst->GaNaarID(10);
    auto wiel = [&](int stap, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(50, 50), lijst->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, stap),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(lijst->viewport(), &e);
    };
    wiel(-120, Qt::NoModifier);
    EXPECT_EQ(11, lijst->GetHuidigID());
    wiel(120, Qt::NoModifier);
    wiel(120, Qt::NoModifier);
    EXPECT_EQ(9, lijst->GetHuidigID());

    QTest::keyClick(lijst, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(kKlanten - 8, static_cast<int>(lijst->GeselecteerdeRijen().size()));
    // With Ctrl the wheel keeps the marks; without it clears them.
    wiel(-120, Qt::ControlModifier);
    EXPECT_EQ(10, lijst->GetHuidigID());
    EXPECT_EQ(kKlanten - 8, static_cast<int>(lijst->GeselecteerdeRijen().size()));
    wiel(-120, Qt::NoModifier);
    EXPECT_EQ(1u, lijst->GeselecteerdeRijen().size());
    QTest::keyClick(lijst, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(kKlanten, static_cast<int>(lijst->GeselecteerdeRijen().size()));
    // The marks survive a re-query by their IDs, also a sort that restores the position.
    lijst->UitvoerenQuery();
    EXPECT_EQ(kKlanten, static_cast<int>(lijst->GeselecteerdeRijen().size()));
    wiel(-120, Qt::NoModifier);
    QTest::keyClick(lijst, Qt::Key_End, Qt::ShiftModifier);
    const int gemarkeerd = static_cast<int>(lijst->GeselecteerdeRijen().size());
    const int huidig = lijst->GetHuidigID();
    lijst->SorteerOp("Bedrijfsnaam");
    EXPECT_EQ(huidig, lijst->GetHuidigID());
    EXPECT_EQ(gemarkeerd, static_cast<int>(lijst->GeselecteerdeRijen().size()));
}

HALVORIN_BEIDE_ENGINES(LijstTest);

// The popup menu and the keys need no rows.
TEST(LijstMenuTest, OwnItemsFirstThenTheDesignersAndKeys)
{
    ScopedRecordingInteraction scherm;
    ProefForm form("frmMenu");
    QMenu ontwerp;
    QAction* eigen = ontwerp.addAction("Eigen actie");
    eigen->setObjectName("mEigen");
    auto* lijst = new THlvDbLijst(&form);
    lijst->setObjectName("dblMenu");
    lijst->GeenQueryBijStart = true;
    lijst->ZetPopupMenu(&ontwerp);
    form.show();
    std::vector<std::string> teksten;
    for (QAction* a : ontwerp.actions())
        teksten.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ((std::vector<std::string>{"-", "Afdrukken lijst...", "Kolommen kiezen...", "Excel export", "-",
                                        "Zoeken...", "Eigen actie"}),
              teksten);
    // Enter without OnDblClick does nothing of its own.
    QTest::keyClick(lijst, Qt::Key_Return);

    ProefForm tweede("frmMenu2");
    auto* open = new THlvDbLijst(&tweede);
    open->setObjectName("dblOpen");
    open->GeenQueryBijStart = true;
    int geopend = 0;
    int nieuw = 0;
    open->OnDblClick = [&] { ++geopend; };
    open->OnNieuw = [&] { ++nieuw; };
    open->MenuTextCtrlN = "Nieuwe klant...";
    tweede.show();
    ASSERT_NE(nullptr, open->PopupMenu());
    EXPECT_EQ("PopUpMenu1", open->PopupMenu()->objectName().toStdString());
    EXPECT_EQ("Openen...", open->PopupMenu()->actions().at(0)->text().toStdString());
    EXPECT_EQ("Nieuwe klant...", open->PopupMenu()->actions().at(1)->text().toStdString());
    EXPECT_EQ("Ctrl+N", open->PopupMenu()->actions().at(1)->shortcut().toString().toStdString());
    QTest::keyClick(open, Qt::Key_Return);
    QTest::keyClick(open, Qt::Key_N, Qt::ControlModifier);
    open->PopupMenu()->actions().at(0)->trigger();
    EXPECT_EQ(2, geopend);
    EXPECT_EQ(1, nieuw);
}

// ---- Searching a list.

TEST(LijstZoekRegels, ValuesMatchByKindAndLength)
{
    struct Geval {
        const char* naam;
        ado::Value waarde;
        TSoortVeld soort;
        const char* zoek;
        bool past;
    };
    const Geval gevallen[] = {
        {"two letters begin", ado::Value(std::string("Bakkerij de Vries")), svTekst, "ba", true},
        {"two letters inside", ado::Value(std::string("De Bakker")), svTekst, "ba", false},
        {"three letters inside", ado::Value(std::string("De Bakker")), svTekst, "bak", true},
        {"signs dropped", ado::Value(std::string("A.B.C. Holding")), svTekst, "abc", true},
        {"blank kept", ado::Value(std::string("De Vries")), svTekst, "de vries", true},
        {"words written together", ado::Value(std::string("Devries")), svTekst, "de vries", false},
        {"null text", ado::Value(), svTekst, "x", false},
        // What is typed is folded as the plain column is: accents and the signs above the ASCII range.
        {"accent typed, plain column", ado::Value(std::string("Cafe de Zon B.V.")), svTekst, "caf\xE9", true},
        {"capital accent typed", ado::Value(std::string("Cafe de Zon B.V.")), svTekst, "CAF\xC9 DE", true},
        {"plain typed, text as typed", ado::Value(std::string("Caf\xE9 de Zon")), svTekst, "cafe", true},
        {"diaeresis", ado::Value(std::string("Reunie & Zn")), svTekst, "r\xE9\xFCnie", true},
        {"cedilla", ado::Value(std::string("Facade Bouw")), svTekst, "fa\xE7" "ade", true},
        {"ampersand kept", ado::Value(std::string("Jansen & Zonen")), svTekst, "n & z", true},
        {"euro as the plain column keeps it", ado::Value(std::string("Euro ? Bouw")), svTekst, "o \x80 b", true},
        {"number", ado::Value(std::int64_t{42}), svGeheel, "42", true},
        {"other number", ado::Value(std::int64_t{42}), svGeheel, "4", false},
        {"no number", ado::Value(std::int64_t{42}), svGeheel, "4x", false},
        {"date", ado::Value::DatumTijd(TekstNaarDatumTijd("05012022", "") + 0.5), svDatum, "5/1/2022", false},
        {"date digits", ado::Value::DatumTijd(TekstNaarDatumTijd("05012022", "") + 0.5), svDatum, "05-01-2022", true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        EXPECT_EQ(CheckGevonden(g.waarde, g.soort, ZoekTekstVoorbereid(g.zoek)), g.past);
    }
    EXPECT_THROW(CheckGevonden(ado::Value(), svGeen, "x"), std::runtime_error);
}

TEST(LijstZoekRegels, ScanDirectionsAndTypeAhead)
{
    const std::vector<bool> rijen = {false, true, false, false, true, false};
    const auto past = [&](int r) { return static_cast<bool>(rijen[static_cast<std::size_t>(r)]); };
    EXPECT_EQ(ZoekRij(6, 3, false, kZoekAlles, past), 1);
    EXPECT_EQ(ZoekRij(6, 1, true, kZoekOmlaag, past), 4);
    EXPECT_EQ(ZoekRij(6, 4, true, kZoekOmlaag, past), 1);  // from the top again
    EXPECT_EQ(ZoekRij(6, 4, true, kZoekOmhoog, past), 1);
    EXPECT_EQ(ZoekRij(6, 1, true, kZoekOmhoog, past), 4);  // from the bottom again
    EXPECT_EQ(ZoekRij(6, 2, false, kZoekOmhoog, [](int) { return false; }), -1);

    TTypVooruit typ;
    bool verder = false;
    EXPECT_EQ(typ.Letter('B', 10.0, verder), "B");
    EXPECT_TRUE(verder);
    typ.Resultaat(true);
    EXPECT_EQ(typ.Letter('E', 11.0, verder), "BE");
    EXPECT_FALSE(verder);
    typ.Resultaat(true);
    EXPECT_EQ(typ.Letter('D', 13.0, verder), "D");
    EXPECT_TRUE(verder);
    typ.Resultaat(false);
    EXPECT_EQ(typ.Letter('E', 13.5, verder), "E");
}

TEST_P(LijstTest, SearchDialogFindsStoresItsChoiceAndReportsAMiss)
{
    InstalleerLijstZoeken();
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->VeldKlantNaam = "Bedrijfsnaam";
    form.show();
    ASSERT_TRUE(lijst->Geinitialiseerd());
    const std::vector<TZoekVeld> velden = ZoekVelden(*lijst);
    ASSERT_GE(velden.size(), 3u);
    EXPECT_EQ(velden[1].Naam, "Bedrijfsnaam");
    EXPECT_EQ(velden[1].Soort, svTekst);

    const int start = 20;
    const std::string naam = Tekst(*lijst, 10, "Bedrijfsnaam");
    LijstZoeken().ToonDialoog = [&](TfrmDbLijstZoeken& d) {
        d.ZetVeld(1);
        d.ZetZoekString(naam);
        d.SetZoekRichting(kZoekAlles);
        ASSERT_TRUE(d.Zoek());
        d.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lijst_zoeken.png")));
    };
    LijstZoeken().Zoeken(*lijst);
    EXPECT_EQ(Tekst(*lijst, lijst->HuidigeRij(), "Bedrijfsnaam"), naam);
    EXPECT_EQ(Ini("ZoekVeld"), "Bedrijfsnaam");
    EXPECT_EQ(Ini("ZoekString"), naam);
    EXPECT_EQ(Ini("ZoekRichting"), "0");

    // Searching up for a text no row holds: one pass, back to the row it started on, and the message.
    lijst->ZetHuidigeRij(start);
    scherm_->Wis();
    LijstZoeken().ToonDialoog = [&](TfrmDbLijstZoeken& d) {
        EXPECT_EQ(d.Veld(), 1);
        EXPECT_EQ(d.ZoekString(), naam);
        d.ZetZoekString("Nergens");
        d.SetZoekRichting(kZoekOmhoog);
        EXPECT_FALSE(d.Zoek());
    };
    LijstZoeken().Zoeken(*lijst);
    EXPECT_EQ(lijst->HuidigeRij(), start);
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    EXPECT_EQ(scherm_->Meldingen()[0].tekst, "Bedrijfsnaam \"Nergens\" niet gevonden.");
    EXPECT_EQ(Ini("ZoekString"), "Nergens");
    EXPECT_EQ(Ini("ZoekRichting"), "2");
    LijstZoeken().ToonDialoog = [](TfrmDbLijstZoeken& d) { d.exec(); };

    // Type-ahead: two letters in quick succession search the two-letter text.
    double nu = 100.0;
    LijstZoeken().Klok = [&] { return nu; };
    lijst->setFocus();
    QTest::keyClick(lijst, Qt::Key_B);
    nu += 0.5;
    QTest::keyClick(lijst, Qt::Key_E);
    EXPECT_EQ(Tekst(*lijst, lijst->HuidigeRij(), "Bedrijfsnaam").rfind("Be", 0), 0u);
    InstalleerLijstDiensten(nullptr);
}

// A found row is never under the search dialog: a dialog standing over the list moves below the row, or above it
// where the screen has no room below, and one standing elsewhere stays where it is.
TEST_P(LijstTest, TheSearchDialogMovesOffTheRowItFound)
{
    InstalleerLijstZoeken();
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    form.show();
    ASSERT_TRUE(lijst->Geinitialiseerd());
    const QRect werk = form.screen()->availableGeometry();
    form.setGeometry(werk.adjusted(20, 40, -20, -20));
    QApplication::processEvents();
    const struct {
        int rij;
        bool bovenOpLijst;  // the dialog starts over the list's top rows, else over its bottom rows
    } gevallen[] = {{2, true}, {8, true}, {lijst->RijAantal() - 1, false}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.rij);
        const std::string naam = Tekst(*lijst, g.rij, "Bedrijfsnaam");
        QRect kaderVoor, kaderNa, rijOpScherm;
        LijstZoeken().ToonDialoog = [&](TfrmDbLijstZoeken& d) {
            d.show();
            QApplication::processEvents();
            const QRect lijstOpScherm(lijst->mapToGlobal(QPoint()), lijst->size());
            d.move(lijstOpScherm.left() + 40, g.bovenOpLijst ? lijstOpScherm.top() + 10
                                                             : lijstOpScherm.bottom() - d.frameGeometry().height());
            QApplication::processEvents();
            kaderVoor = d.frameGeometry();
            d.ZetVeld(1);
            d.ZetZoekString(naam);
            d.SetZoekRichting(kZoekAlles);
            ASSERT_TRUE(d.Zoek());
            QApplication::processEvents();
            kaderNa = d.frameGeometry();
            const int rij = lijst->HuidigeRij();
            const QRect inZicht(0, lijst->rowViewportPosition(rij), lijst->viewport()->width(), lijst->rowHeight(rij));
            rijOpScherm = QRect(lijst->viewport()->mapToGlobal(inZicht.topLeft()), inZicht.size());
            d.close();
        };
        LijstZoeken().Zoeken(*lijst);
        EXPECT_EQ(Tekst(*lijst, lijst->HuidigeRij(), "Bedrijfsnaam"), naam);
        EXPECT_FALSE(kaderNa.intersects(rijOpScherm)) << "row " << rijOpScherm.top() << "-" << rijOpScherm.bottom()
                                                      << ", dialog " << kaderNa.top() << "-" << kaderNa.bottom();
        EXPECT_TRUE(werk.contains(kaderNa));
        if (!kaderVoor.intersects(rijOpScherm)) {
            EXPECT_EQ(kaderNa, kaderVoor);
        }
    }
    LijstZoeken().ToonDialoog = [](TfrmDbLijstZoeken& d) { d.exec(); };
    InstalleerLijstDiensten(nullptr);
}

TEST(LijstExport, WorksheetNamesAndTheWorkbook)
{
    EXPECT_EQ(WerkbladNaam("Klanten [actief] 2021/2022 *"), "Klanten actief 20212022 ");
    EXPECT_EQ(WerkbladNaam("Een heel lange titel van een lijst met klanten"), "Een heel lange titel van een li");
    EXPECT_EQ(WerkbladNaam("Caf\xE9 \\ ?"), "Caf  ");

    QTemporaryDir map;
    const std::string bestand = map.filePath("lijst.xlsx").toStdString();
    std::string fout;
    ASSERT_TRUE(SchrijfWerkboek(bestand, "Klanten",
                                {{"Klantnummer", false}, {"Bedrijfsnaam", false}, {"Sinds", true}},
                                {{ado::Value("K00001"), ado::Value("Caf\xE9 de Vries"), ado::Value::DatumTijd(44566)},
                                 {ado::Value(std::int64_t{2}), ado::Value(), ado::Value()}},
                                fout))
        << fout;
    // The workbook is a zip package whose shared strings hold the titles and texts (in UTF-8).
    int zipFout = 0;
    zip_t* zip = zip_open(bestand.c_str(), ZIP_RDONLY, &zipFout);
    ASSERT_NE(zip, nullptr);
    const auto lees = [&](const char* naam) {
        std::string inhoud;
        if (zip_file_t* f = zip_fopen(zip, naam, 0)) {
            char buf[4096];
            for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;)
                inhoud.append(buf, static_cast<std::size_t>(n));
            zip_fclose(f);
        }
        return inhoud;
    };
    const std::string teksten = lees("xl/sharedStrings.xml");
    EXPECT_NE(teksten.find("Bedrijfsnaam"), std::string::npos);
    EXPECT_NE(teksten.find("Caf\xC3\xA9 de Vries"), std::string::npos);
    EXPECT_NE(lees("xl/workbook.xml").find("name=\"Klanten\""), std::string::npos);
    EXPECT_NE(lees("xl/worksheets/sheet1.xml").find("<v>44566</v>"), std::string::npos);
    zip_close(zip);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(map.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_P(LijstTest, ExportGoesIntoTheDocumentsFolderSaysWhereAndOverwritesNothing)
{
    QTemporaryDir documenten;
    const QByteArray vorige = qgetenv("XDG_DOCUMENTS_DIR");
    qputenv("XDG_DOCUMENTS_DIR", documenten.path().toUtf8());
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->Caption = "Klanten [alle]";
    form.show();
    std::vector<std::string> geopend;
    LijstExportOpener() = [&](const std::string& bestand) {
        geopend.push_back(bestand);
        return 0;
    };
    scherm_->ZetAntwoord(mrNo);
    EXPECT_FALSE(ExporteerLijst(*lijst));
    EXPECT_TRUE(geopend.empty());

    lijst->ZetHuidigeRij(5);
    ASSERT_TRUE(ExporteerLijst(*lijst));
    ASSERT_EQ(geopend.size(), 1u);
    EXPECT_EQ(geopend[0], documenten.path().toStdString() + "/Klanten alle.xlsx");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(geopend[0])));
    EXPECT_EQ(lijst->HuidigeRij(), 5);
    EXPECT_EQ(scherm_->Meldingen()[1].tekst, "Wilt u deze lijst (Klanten [alle]) naar Excel exporteren?");
    EXPECT_EQ(scherm_->Meldingen().back().tekst, "De lijst is opgeslagen in:\r\n" + geopend[0]);

    // A second export of the same list goes beside the first, whether or not anything opens it.
    LijstExportOpener() = [&](const std::string& bestand) {
        geopend.push_back(bestand);
        return 1155;
    };
    ASSERT_TRUE(ExporteerLijst(*lijst));
    ASSERT_EQ(geopend.size(), 2u);
    EXPECT_EQ(geopend[1], documenten.path().toStdString() + "/Klanten alle (2).xlsx");
    EXPECT_EQ(scherm_->Meldingen().back().tekst, "De lijst is opgeslagen in:\r\n" + geopend[1]);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(geopend[0])));
    LijstExportOpener() = [](const std::string& bestand) { return OpenMetShell(bestand); };
    if (vorige.isEmpty())
        qunsetenv("XDG_DOCUMENTS_DIR");
    else
        qputenv("XDG_DOCUMENTS_DIR", vorige);
}

TEST_P(LijstTest, PrintoutHasThePageHeadTitlesAndRowsAndTheExtraHeadOnce)
{
    RegelEngine() = TRegelEngine{};
    ApparaatMaten() = TApparaatMaten{};
    InstalleerLijnApparaten();
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->Caption = "Klanten";
    lijst->ExtraPrintKop = {"Selectie: alle klanten"};
    form.show();
    lijst->ZetMultiSelect(false);
    const auto regels = [] {
        std::string alles;
        for (const std::string& r : RegelEngine().SchermRegels)
            for (const char c : r)
                if (static_cast<unsigned char>(c) >= ' ')
                    alles += c;
        return alles;
    };
    TfrmDbLijstSchermAf voorbeeld(*lijst, false);
    voorbeeld.VulAfdruk();
    std::string tekst = regels();
    EXPECT_NE(tekst.find("Klanten"), std::string::npos);
    EXPECT_NE(tekst.find("Datum: "), std::string::npos);
    EXPECT_NE(tekst.find("Blad:"), std::string::npos);
    EXPECT_NE(tekst.find("Selectie: alle klanten"), std::string::npos);
    EXPECT_NE(tekst.find("Fiscaal"), std::string::npos);  // the upper title line
    EXPECT_NE(tekst.find(Tekst(*lijst, 0, "Bedrijfsnaam")), std::string::npos);
    EXPECT_NE(tekst.find(Tekst(*lijst, kKlanten - 1, "Bedrijfsnaam")), std::string::npos);
    EXPECT_EQ(voorbeeld.Weergave & 8, 0);
    EXPECT_TRUE(lijst->ExtraPrintKop.empty());

    // The second printout has no extra head; a list wider than a portrait line prints in landscape.
    for (int k = 0; k < lijst->KolomAantal(); ++k)
        lijst->ZetKolomBreedte(k, 400);
    TfrmDbLijstSchermAf tweede(*lijst, false);
    tweede.VulAfdruk();
    EXPECT_EQ(regels().find("Selectie: alle klanten"), std::string::npos);
    EXPECT_EQ(tweede.Weergave & 8, 8);
    tweede.resize(900, 700);
    tweede.show();
    QApplication::processEvents();
    tweede.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lijst_afdruk.png")));
    tweede.close();
    RegelEngine() = TRegelEngine{};
}

// A preview of the list's printout that saves its PDF where the test says.
class LijstVoorbeeldNaarPdf : public TfrmDbLijstSchermAf {
public:
    LijstVoorbeeldNaarPdf(THlvDbLijst& lijst, std::string pdf) : TfrmDbLijstSchermAf(lijst, false), pdf_(std::move(pdf))
    {
    }
    bool KiesPdfBestand(std::string& bestand) override
    {
        bestand = pdf_;
        return true;
    }

private:
    std::string pdf_;
};

// The list printout split its pages by a line count of the portrait page while the landscape page was drawn,
// and by a count that left the column titles out: about a quarter of the rows never reached the PDF and every
// other page had no titles. A name was cut to its column's screen width while the line had room for it.
TEST_P(LijstTest, APrintedListHoldsEveryRowAndEveryPageItsTitlesInBothOrientations)
{
    RegelEngine() = TRegelEngine{};
    ApparaatMaten() = TApparaatMaten{};
    InstalleerRapportUitvoer();
    InstalleerLijnApparaten();
    VulKlanten(*Module().Verbinding(), 150 - kKlanten, kKlanten + 1);
    const std::string langeNaam = "Bouwbedrijf Jansen & Zonen B.V.";
    Module().Verbinding()->Execute("UPDATE HlvBedrijven SET Bedrijfsnaam = ? WHERE KlantID = 1", {langeNaam});
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    int aantal = 0;
    lijst->OnSetSQLStr = [&](THlvDbLijst*, std::string& sql, std::vector<ado::Value>& parameters) {
        sql = std::string(KlantenLijstSql()) + " WHERE HlvKlanten.ID <= ?";
        parameters = {aantal};
    };
    lijst->Caption = "Klanten";
    form.show();
    QTemporaryDir uitvoer;
    const struct {
        int rijen;
        int naamBreedte;  // pixels of the name column on the screen
        bool liggend;
    } gevallen[] = {{1, 170, false},  {45, 170, false}, {150, 170, false},
                    {1, 650, true},   {45, 650, true},  {150, 650, true},
                    // A column wider than the landscape page: the page number at the line's end stays on it.
                    {45, 1400, true}};
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(std::to_string(geval.rijen) + (geval.liggend ? " liggend" : " staand"));
        aantal = geval.rijen;
        lijst->UitvoerenQuery();
        ASSERT_EQ(lijst->RijAantal(), geval.rijen);
        lijst->ZetKolomBreedte(lijst->KolomIndex("Bedrijfsnaam"), geval.naamBreedte);
        const std::string pdf = uitvoer.filePath(QStringLiteral("lijst.pdf")).toStdString();
        QFile::remove(QString::fromStdString(pdf));
        {
            LijstVoorbeeldNaarPdf voorbeeld(*lijst, pdf);
            voorbeeld.show();
            QApplication::processEvents();
            EXPECT_EQ((voorbeeld.Weergave & 8) != 0, geval.liggend);
            ASSERT_TRUE(voorbeeld.btnPdf->isVisible());
            voorbeeld.btnPdf->click();
            voorbeeld.close();
        }
        ASSERT_TRUE(QFile::exists(QString::fromStdString(pdf)));
        QProcess tekst;
        tekst.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf), "-"});
        ASSERT_TRUE(tekst.waitForFinished(60000));
        const QStringList paginas = QString::fromUtf8(tekst.readAllStandardOutput()).split(QLatin1Char('\f'),
                                                                                        Qt::SkipEmptyParts);
        std::vector<std::string> nummers;
        int paginasMetRijen = 0;
        for (const QString& pagina : paginas) {
            if (pagina.trimmed().isEmpty())
                continue;
            ++paginasMetRijen;
            EXPECT_TRUE(pagina.contains(QRegularExpression(QStringLiteral("Blad: +\\d+")))) << pagina.toStdString();
            EXPECT_TRUE(pagina.contains(QRegularExpression(QStringLiteral("Klant +Bedrijfs +Fiscaal"))))
                << pagina.toStdString();
            for (const auto& treffer : QRegularExpression(QStringLiteral("\\bK\\d{5}\\b")).globalMatch(pagina))
                nummers.push_back(treffer.captured().toStdString());
        }
        EXPECT_GE(paginasMetRijen, 1);
        std::vector<std::string> verwacht;
        for (int i = 1; i <= geval.rijen; ++i) {
            char nummer[16];
            std::snprintf(nummer, sizeof nummer, "K%05d", i);
            verwacht.emplace_back(nummer);
        }
        std::sort(nummers.begin(), nummers.end());
        EXPECT_EQ(nummers, verwacht);
        QProcess heel;
        heel.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), "-"});
        ASSERT_TRUE(heel.waitForFinished(60000));
        EXPECT_TRUE(QString::fromUtf8(heel.readAllStandardOutput()).contains(QString::fromStdString(langeNaam)));
    }
    RegelEngine() = TRegelEngine{};
}

// The user's hand while a printout runs: a timer of a plain object, which no action holds back. At every turn of
// an event loop it clicks "Kolommen kiezen..." and then Stoppen, until the printout has stopped.
class AfdrukHand final : public QObject {
public:
    AfdrukHand(QPushButton* kolommen, QPushButton* stoppen) : kolommen_(kolommen), stoppen_(stoppen) { startTimer(0); }
    int klikken = 0;

protected:
    void timerEvent(QTimerEvent* gebeurtenis) override
    {
        if (!stoppen_ || !stoppen_->isVisible()) {
            killTimer(gebeurtenis->timerId());
            return;
        }
        ++klikken;
        QTest::mouseClick(kolommen_, Qt::LeftButton);
        if (stoppen_)
            QTest::mouseClick(stoppen_, Qt::LeftButton);
    }

private:
    QPointer<QPushButton> kolommen_;
    QPointer<QPushButton> stoppen_;
};

QPushButton* KnopMetTekst(QWidget& venster, const QString& tekst)
{
    for (QPushButton* knop : venster.findChildren<QPushButton*>())
        if (knop->text() == tekst)
            return knop;
    return nullptr;
}

// A click on "Kolommen kiezen..." while the list printed opened the column settings inside the printout, whose
// columns it was writing.
TEST_P(LijstTest, WhileTheListPrintsOnlyItsStopButtonTakesAClick)
{
    RegelEngine() = TRegelEngine{};
    ApparaatMaten() = TApparaatMaten{};
    InstalleerLijnApparaten();
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->Caption = "Klanten";
    form.show();
    TfrmHlvDBlijstAfdrukken dialoog(*lijst);
    QPushButton* kolommen = KnopMetTekst(dialoog, QStringLiteral("Kolommen kiezen..."));
    QPushButton* stoppen = KnopMetTekst(dialoog, QStringLiteral("Stoppen"));
    ASSERT_NE(nullptr, kolommen);
    ASSERT_NE(nullptr, stoppen);
    std::unique_ptr<AfdrukHand> hand;
    dialoog.ToonVoorbeeld = [&](THlvDbLijst& l, bool alleenGemarkeerd) {
        hand = std::make_unique<AfdrukHand>(kolommen, stoppen);
        TfrmDbLijstSchermAf voorbeeld(l, alleenGemarkeerd);
        voorbeeld.VulAfdruk();
    };
    // A column settings window that opens anyway is counted and closed.
    int kolomVensters = 0;
    QTimer kijk;
    QObject::connect(&kijk, &QTimer::timeout, [&] {
        if (auto* venster = qobject_cast<QDialog*>(QApplication::activeModalWidget()); venster && venster != &dialoog) {
            ++kolomVensters;
            venster->reject();
        }
    });
    kijk.start(10);
    dialoog.setWindowModality(Qt::ApplicationModal);
    dialoog.show();
    KnopMetTekst(dialoog, QStringLiteral("Verder..."))->click();
    kijk.stop();

    ASSERT_TRUE(hand);
    EXPECT_GT(hand->klikken, 0);
    EXPECT_EQ(0, kolomVensters);
    ASSERT_FALSE(scherm_->Meldingen().empty());
    EXPECT_EQ("Afdrukken gestopt door gebruiker", scherm_->Meldingen().back().tekst);
    RegelEngine() = TRegelEngine{};
}

// Clicks the Stop button once, at the first tick of the screen's turn it was made for.
class StopKlik final : public QObject {
public:
    explicit StopKlik(QPushButton* stoppen) : stoppen_(stoppen), timer_(startTimer(0)) {}
    bool geklikt = false;

protected:
    void timerEvent(QTimerEvent*) override
    {
        killTimer(timer_);
        geklikt = true;
        QTest::mouseClick(stoppen_, Qt::LeftButton);
    }

private:
    QPointer<QPushButton> stoppen_;
    int timer_;
};

// A click on "Stoppen" that came in the line engine's own turn of the screen (while it sent lines) was refused
// there, so the printout ran on; and a printout that was stopped ended its dialog as printed.
TEST_P(LijstTest, AStopClickInTheLineEnginesScreenTurnStopsTheListPrintout)
{
    RegelEngine() = TRegelEngine{};
    ApparaatMaten() = TApparaatMaten{};
    InstalleerLijnApparaten();
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->Caption = "Klanten";
    form.show();
    TfrmHlvDBlijstAfdrukken dialoog(*lijst);
    QPushButton* stoppen = KnopMetTekst(dialoog, QStringLiteral("Stoppen"));
    ASSERT_NE(nullptr, stoppen);
    // The click comes in the engine's turns only: its tick is made for such a turn and gone after it.
    int klikken = 0;
    std::function<void()> beurt;
    beurt = ZetVerwerkGebeurtenissen([&] {
        StopKlik klik(stoppen);
        beurt();
        klikken += klik.geklikt ? 1 : 0;
    });
    ASSERT_TRUE(beurt);
    // The pages go straight to the screen, so that the engine sends the lines while the rows are written.
    QImage beeld;
    ZetSchermDoel(&beeld, [](int, int) {});
    dialoog.ToonVoorbeeld = [&](THlvDbLijst& l, bool alleenGemarkeerd) {
        auto& e = RegelEngine();
        e.OutputSoort = 0;
        e.Verzamelen = false;
        e.SchermPagina = 1;
        bool liggend = false;
        DrukLijstAf(l, alleenGemarkeerd, liggend);
    };
    dialoog.setWindowModality(Qt::ApplicationModal);
    dialoog.show();
    KnopMetTekst(dialoog, QStringLiteral("Verder..."))->click();
    ZetVerwerkGebeurtenissen(beurt);
    ZetSchermDoel(nullptr, {});

    EXPECT_GT(klikken, 0);
    ASSERT_FALSE(scherm_->Meldingen().empty());
    EXPECT_EQ("Afdrukken gestopt door gebruiker", scherm_->Meldingen().back().tekst);
    EXPECT_EQ(QDialog::Rejected + 3, dialoog.result());
    EXPECT_FALSE(dialoog.isVisible());
    RegelEngine() = TRegelEngine{};
}

// The user's hand at a list printout that is stopped: it clicks "Stoppen" once a part is built; after the stop
// has been said, a preview that is up anyway is saved as a PDF, as the user would, and closed.
class StopDanPdfHand final : public QObject {
public:
    StopDanPdfHand(QPushButton* stoppen, const RecordingUserInteraction& scherm) : stoppen_(stoppen), scherm_(scherm)
    {
        startTimer(0);
    }
    bool gestopt = false;
    int beurten = 0;
    int voorbeeldenNaStop = 0;

protected:
    void timerEvent(QTimerEvent*) override
    {
        if (!gestopt) {
            // A part of the list is built first (a turn of the screen per row).
            if (stoppen_ && stoppen_->isVisible() && ++beurten > 100) {
                QTest::mouseClick(stoppen_, Qt::LeftButton);
                gestopt = true;
            }
            return;
        }
        if (scherm_.Meldingen().empty())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* voorbeeld = dynamic_cast<TfrmSchermPrtStrList*>(w); voorbeeld && voorbeeld->isVisible()) {
                ++voorbeeldenNaStop;
                if (voorbeeld->btnPdf->isVisible())
                    voorbeeld->btnPdf->click();
                voorbeeld->close();
            }
    }

private:
    QPointer<QPushButton> stoppen_;
    const RecordingUserInteraction& scherm_;
};

// A list printout stopped with "Stoppen" while it was built said "Afdrukken gestopt door gebruiker" and then
// opened its preview with the part that was built, ready to print and to save as a PDF that did not say it was
// incomplete.
TEST_P(LijstTest, AStoppedListPrintoutShowsAndWritesNothing)
{
    RegelEngine() = TRegelEngine{};
    ApparaatMaten() = TApparaatMaten{};
    InstalleerRapportUitvoer();
    InstalleerLijnApparaten();
    VulKlanten(*Module().Verbinding(), 400, kKlanten + 1);
    ProefForm& form = Form();
    THlvDbLijst* lijst = MaakKlantenLijst(form);
    lijst->Caption = "Klanten";
    form.show();
    ASSERT_EQ(lijst->RijAantal(), kKlanten + 400);
    QTemporaryDir uitvoer;
    const std::string pdf = uitvoer.filePath(QStringLiteral("lijst.pdf")).toStdString();

    TfrmHlvDBlijstAfdrukken dialoog(*lijst);
    QPushButton* stoppen = KnopMetTekst(dialoog, QStringLiteral("Stoppen"));
    ASSERT_NE(nullptr, stoppen);
    // The preview as the program shows it, saving its PDF where the test looks.
    dialoog.ToonVoorbeeld = [&](THlvDbLijst& l, bool) {
        ToonLijstVoorbeeld([&](QWidget*) -> THlvDlgForm* { return new LijstVoorbeeldNaarPdf(l, pdf); });
    };
    StopDanPdfHand hand(stoppen, *scherm_);
    dialoog.setWindowModality(Qt::ApplicationModal);
    dialoog.show();
    KnopMetTekst(dialoog, QStringLiteral("Verder..."))->click();
    // What a late preview would still get to do runs before the checks.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    EXPECT_TRUE(hand.gestopt);
    EXPECT_GT(hand.beurten, 100);
    EXPECT_EQ(std::vector<std::string>{"Afdrukken gestopt door gebruiker"}, Teksten());
    EXPECT_EQ(0, hand.voorbeeldenNaStop);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    EXPECT_LE(RegelEngine().SchermRegels.size(), 1u);
    EXPECT_EQ(QDialog::Rejected + 3, dialoog.result());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(dynamic_cast<TfrmSchermPrtStrList*>(w) && w->isVisible());
    RegelEngine() = TRegelEngine{};
}

TEST(LijstAfdrukRegels, ColumnWidthsTitlesAndPlacing)
{
    const std::vector<TPrintKolom> kolommen = {{"Klant_nummer", 80, TUitlijning::Rechts},
                                               {"Naam", 160, TUitlijning::Links},
                                               {"Weg", 0, TUitlijning::Links}};
    EXPECT_EQ(BerekenKolomBreedten(kolommen, 8.0), (std::vector<int>{12, 20, 0}));
    EXPECT_EQ(TitelDeel("Klant_nummer", kBovensteKop), "Klant");
    EXPECT_EQ(TitelDeel("Klant_ nummer", kOndersteKop), "nummer");
    EXPECT_EQ(TitelDeel("Naam", kOndersteKop), "");
    EXPECT_THROW(TitelDeel("Naam", 4), std::runtime_error);
    EXPECT_EQ(ZichtbareLengte(KolomTekst("Een te lange naam", 8, TUitlijning::Links, false)), 8);
    EXPECT_EQ(KolomTekst("", 0, TUitlijning::Links, false), "");
    const std::vector<std::string> kop = LijstPaginaKop("Klanten", 40, true, "Kantoor", "123456", "5 januari 2022");
    ASSERT_EQ(kop.size(), 6u);
    EXPECT_EQ(ZichtbareLengte(kop[4]), 40);
}

} // namespace
} // namespace halvorin::testing
