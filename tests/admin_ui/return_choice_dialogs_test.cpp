// "Kies aangifte", "Snel zoeken" and "Kies onderneming" driven offscreen on an office database (SQLite file
// and PostgreSQL server), with a screenshot of each.

#include "admin/ui/company_chooser_dialog.h"
#include "admin/ui/db_list.h"
#include "admin/ui/db_list_search_dialog.h"
#include "admin/ui/db_list_export.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "reports/ui/print_settings_dialog.h"
#include "reports/ui/screen_preview.h"
#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/return_list_dialog.h"
#include "admin/ui/return_choice_entries.h"
#include "forms/modal_helpers.h"
#include <QTimer>
#include "admin/return_rows.h"
#include "common/forwarding_interaction.h"
#include "client_rows.h"
#include "palette_colours.h"
#include "database/office_database_fixture.h"
#include "foundation/ui/screen_routines_ui.h"
#include "database/queries.h"
#include "foundation/ini_file.h"
#include "reports/line_report.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QRect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace halvorin::testing {
namespace {

void Schermafdruk(QWidget& w, const char* naam)
{
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/" + naam));
}

std::string Tekst(QLabel* l)
{
    return l->text().toStdString();
}

class KeuzeSchermTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ZetPaletKleuren();
        ini_ = std::make_unique<TIniFile>(map_.filePath("gebruiker.ini").toStdString());
        ZetLijstGebruikersIniBron([this] { return ini_.get(); });
    }
    void TearDown() override
    {
        ZetLijstGebruikersIniBron(nullptr);
        ZetAangifteBatchSlot(nullptr);
        KantoorDatabaseTest::TearDown();
    }
    std::vector<std::string> Meldingen()
    {
        std::vector<std::string> uit;
        for (const auto& m : scherm_->Meldingen())
            uit.push_back(m.tekst);
        scherm_->Wis();
        return uit;
    }
    // The company names of the list's rows from the top.
    static std::vector<std::string> Namen(const TdbBeheerDlg& d)
    {
        std::vector<std::string> uit;
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
            uit.push_back(d.ListView1->topLevelItem(i)->text(4).toStdString());
        return uit;
    }

    std::unique_ptr<TIniFile> ini_;
};

TEST_P(KeuzeSchermTest, ReturnListTicksSortsDeletesAndOpens)
{
    ado::Connection& c = *Module().Verbinding();
    c.Execute("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (7, 'kees')", {});
    AangifteKlant(c, 1, "Bakkerij De Rijzende Zon", "123456782");
    AangifteKlant(c, 2, "alfa Holding", "111111110");
    AangifteKlant(c, 3, "Caf\xE9 Zeezicht", "812345670");
    AangifteDocument(c, 10, 1, 1);
    AangifteDocument(c, 11, 2, 2, 41, 1, 7);
    AangifteDocument(c, 12, 3, 1);
    AangifteDocument(c, 13, 3, 0);
    c.Execute("UPDATE HlvDocumenten SET Bestandsnaam = 'Bakkerij De Rijzende Zon vennootschapsbelasting 2021.V21A'"
              " WHERE ID = 10", {});
    std::vector<bool> batch;
    ZetAangifteBatchSlot([&](bool aan) { batch.push_back(aan); });

    TdbBeheerDlg d;
    d.show();
    ASSERT_EQ(3, d.ListView1->topLevelItemCount());
    // The file names and the date-times of a change are shown in full.
    for (const int kolom : {3, 8})
        for (int i = 0; i < 3; ++i) {
            const QString tekst = d.ListView1->topLevelItem(i)->text(kolom);
            EXPECT_GE(d.ListView1->header()->sectionSize(kolom),
                      d.ListView1->fontMetrics().horizontalAdvance(tekst) + 6)
                << tekst.toStdString();
        }
    EXPECT_EQ("3 documenten", Tekst(d.panel0));
    EXPECT_EQ("0 geselecteerd", Tekst(d.panel1));
    EXPECT_FALSE(d.sbVerwijderen->isEnabled());
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem* item = d.ListView1->topLevelItem(i);
        const bool alfa = item->text(4) == "alfa Holding";
        EXPECT_EQ(alfa ? "Extra" : "", item->text(6).toStdString());
        EXPECT_EQ(alfa ? "kees" : "", item->text(7).toStdString());
        EXPECT_EQ("Standaardopslagtabel", item->text(1).toStdString());
    }
    EXPECT_EQ("Caf\xC3\xA9 Zeezicht", d.ListView1->topLevelItem(2)->text(4).toStdString());

    // Ticking two rows: "x" sorts them first, a second click reverses the whole list.
    d.ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);   // Bakkerij
    d.ListView1->topLevelItem(2)->setCheckState(0, Qt::Checked);   // Café
    EXPECT_EQ("2 geselecteerd", Tekst(d.panel1));
    EXPECT_TRUE(d.sbVerwijderen->isEnabled());
    d.KolomKlik(4);                       // another column: descending first
    EXPECT_EQ((std::vector<std::string>{"Caf\xC3\xA9 Zeezicht", "Bakkerij De Rijzende Zon", "alfa Holding"}), Namen(d));
    d.KolomKlik(4);
    EXPECT_EQ((std::vector<std::string>{"alfa Holding", "Bakkerij De Rijzende Zon", "Caf\xC3\xA9 Zeezicht"}), Namen(d));
    d.KolomKlik(0);
    d.KolomKlik(0);
    EXPECT_EQ((std::vector<std::string>{"Bakkerij De Rijzende Zon", "Caf\xC3\xA9 Zeezicht", "alfa Holding"}), Namen(d));
    d.KolomKlik(0);
    EXPECT_EQ((std::vector<std::string>{"alfa Holding", "Caf\xC3\xA9 Zeezicht", "Bakkerij De Rijzende Zon"}), Namen(d));
    Schermafdruk(d, "kies_aangifte.png");

    // The printout: one heading and three lines, in list order.
    struct Opname : RegelApparaat {
        bool Open() override { RegelEngine().RegelsPerPagina = 1000; return true; }
        void Sluit() override {}
        void NieuwePagina() override {}
        void StuurRegel(const std::string& r) override { regels.push_back(r); }
        std::vector<std::string> regels;
    } opname;
    RegelApparaat* vorige = ZetRegelApparaat(&opname);
    d.PrinterAanwezig = [] { return true; };
    d.sbPrintClick();
    ZetRegelApparaat(vorige);
    std::string alles;
    for (const std::string& r : opname.regels)
        alles += r + "\n";
    EXPECT_NE(std::string::npos, alles.find("Naam onderneming")) << alles;
    EXPECT_LT(alles.find("K2 "), alles.find("K1 ")) << alles;

    // Deleting the two ticked returns: asked, flagged in one go per document, flags of the main form set and
    // cleared, list read again.
    scherm_->ZetAntwoord(mrOk);
    d.sbVerwijderenClick();
    EXPECT_EQ((std::vector<std::string>{"De geselecteerde 2 aangiften verwijderen?"}), Meldingen());
    EXPECT_EQ((std::vector<bool>{true, false}), batch);
    EXPECT_EQ(1, Aantal("HlvDocumenten", "Flag = 1 OR Flag = 2"));
    EXPECT_EQ(0, Aantal("HlvKlantenDocumenten", "DocumentID IN (10, 12) AND Flag <> 0"));
    EXPECT_EQ(4, Aantal("HlvAangifte"));
    EXPECT_EQ("1 document", Tekst(d.panel0));
    EXPECT_FALSE(d.Bezig);

    // Opening: without a selected row a message, with one the document's ID.
    d.ListView1->clearSelection();
    d.sbOpenClick();
    EXPECT_EQ((std::vector<std::string>{"Geen aangifte geselecteerd."}), Meldingen());
    EXPECT_TRUE(d.isVisible());
    d.ListView1->setCurrentItem(d.ListView1->topLevelItem(0));
    d.sbOpenClick();
    EXPECT_EQ(11, d.GekozenDocumentID);
    EXPECT_FALSE(d.isVisible());
}

TEST_P(KeuzeSchermTest, QuickSearchRemembersTheFieldAndChecksTheFiscalNumber)
{
    TdlgSnelZoeken d;
    d.show();
    EXPECT_EQ("Bedrijfsnaam", d.GetZoekVeld());
    EXPECT_EQ(0, d.GekozenItem());
    d.rgKnoppen->button(1)->click();
    EXPECT_EQ("Finummer", d.GetZoekVeld());
    EXPECT_EQ("Finummer", ini_->ReadString("OpenDirect", "Zoekvoorwaarde", ""));
    d.SetZoekWaarde("12345678");
    Schermafdruk(d, "snel_zoeken.png");
    d.bbCancel->click();
    EXPECT_EQ((std::vector<std::string>{"Het opgegeven Finummer (012345678)  is niet correct."}), Meldingen());
    EXPECT_TRUE(d.isVisible());
    d.SetZoekWaarde("1234.56.782");
    d.bbOk->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(1, d.result());
    EXPECT_EQ("123456782", d.GetZoekWaarde());

    // Keys: Esc stops as Annuleren does (2), F2 gives the list (4), F12 the list of all files (5) with the
    // administration role.
    d.SetZoekWaarde("");
    for (auto [toets, resultaat] : {std::pair{Qt::Key_F2, 4}, std::pair{Qt::Key_Escape, 2}, std::pair{Qt::Key_F12, 5}}) {
        d.show();
        QTest::keyClick(&d, toets);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(resultaat, d.result());
    }

    // A stored field that is none of the items: no item, the label keeps it.
    ini_->WriteString("OpenDirect", "Zoekvoorwaarde", "Plaats");
    TdlgSnelZoeken tweede;
    tweede.show();
    EXPECT_EQ(-1, tweede.GekozenItem());
    EXPECT_EQ("Plaats", tweede.GetZoekVeld());
}

TEST_P(KeuzeSchermTest, CompanyChooserFiltersSortsAndAccepts)
{
    VulKlanten(*Module().Verbinding(), 30);
    Sql("UPDATE HlvKlanten SET Flag = 0 WHERE ID = 5");
    TKiesBedrijfRec rec;
    TdlgKiesBedrijfs d;
    d.Initialiseer(&rec);
    d.show();
    QApplication::processEvents();
    THlvDbLijst& lijst = *d.DBgridKlanten;
    ASSERT_EQ(29, lijst.GetQuery().GetRecordCount());
    EXPECT_EQ("Bedrijf 00029", lijst.Veld(0, "Bedrijfsnaam")->AsText());
    EXPECT_EQ(lijst.Veld(0, "KlantID")->AsInteger(), rec.KlantID);
    EXPECT_EQ("", Tekst(d.StatusTekst));
    Schermafdruk(d, "kies_onderneming.png");

    // Ctrl+E, with the list services the program installs, names the list in its question; No exports nothing.
    TLijstDiensten* vorigeDiensten = InstalleerLijstDiensten(nullptr);
    InstalleerLijstZoeken();
    scherm_->ZetAntwoord(mrNo);
    QTest::keyClick(&lijst, Qt::Key_E, Qt::ControlModifier);
    InstalleerLijstDiensten(vorigeDiensten);
    EXPECT_EQ((std::vector<std::string>{"Wilt u deze lijst (Kies onderneming) naar Excel exporteren?"}),
              Meldingen());

    // A title click: ascending first on the name, then descending.
    d.TitelKlik(lijst.KolomIndex("Bedrijfsnaam"));
    EXPECT_EQ("Bedrijfsnaam ASC", d.Sortering());
    EXPECT_EQ("Bedrijf 00000", lijst.Veld(0, "Bedrijfsnaam")->AsText());

    // A double click on the titles does not accept; OK takes the current row.
    QHeaderView* kop = lijst.horizontalHeader();
    QTest::mouseDClick(kop->viewport(), Qt::LeftButton, {}, QPoint(20, kop->height() / 2));
    EXPECT_TRUE(d.isVisible());
    d.bbOk->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ("Bedrijf 00000", rec.Bedrijfsnaam);
    EXPECT_EQ(lijst.Veld(0, "KlantID")->AsInteger(), rec.KlantID);

    // Filters: the status bar names them; OK on an empty list warns and stays.
    TKiesBedrijfRec leeg{"", "geen zo'n naam", "123 45", 0};
    TdlgKiesBedrijfs tweede;
    tweede.Initialiseer(&leeg);
    tweede.show();
    EXPECT_EQ("Geselecteerd op:  Bedrijfsnaam=geen zo'n naam  Finummer=12345", Tekst(tweede.StatusTekst));
    EXPECT_EQ(0, tweede.DBgridKlanten->GetQuery().GetRecordCount());
    tweede.bbOk->click();
    EXPECT_EQ((std::vector<std::string>{"Geen onderneming geselecteerd!"}), Meldingen());
    EXPECT_TRUE(tweede.isVisible());
}

// "Kies onderneming": a name typed as it is written, its capital with Shift ("Bak"), finds the company as "bak"
// does. A name wider than its column ends in an ellipsis: the last marks drawn in its cell are dots on the
// line's foot, not a letter cut through.
TEST_P(KeuzeSchermTest, CompanyChooserTypeAheadTakesAShiftedCapitalAndACutNameEndsInAnEllipsis)
{
    VulKlanten(*Module().Verbinding(), 12);
    const std::string lang = "Bakkerij en Banketbakkerij De Rijzende Zon Amsterdam Noord";
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam = '" + lang + "' WHERE KlantID = 3");
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam = 'Aannemersbedrijf Kade' WHERE KlantID = 4");
    TKiesBedrijfRec rec;
    TdlgKiesBedrijfs d;
    d.Initialiseer(&rec);
    d.show();
    d.activateWindow();
    QApplication::processEvents();
    THlvDbLijst& lijst = *d.DBgridKlanten;
    TLijstDiensten* vorigeDiensten = InstalleerLijstDiensten(nullptr);
    InstalleerLijstZoeken();
    double nu = 100.0;
    const auto vorigeKlok = LijstZoeken().Klok;
    LijstZoeken().Klok = [&nu] { return nu; };
    for (const bool metShift : {true, false}) {
        SCOPED_TRACE(metShift ? "Shift+B, a, k" : "b, a, k");
        lijst.ZetHuidigeRij(0);
        nu += 10;
        lijst.setFocus();
        QTest::keyClick(&lijst, Qt::Key_B, metShift ? Qt::ShiftModifier : Qt::NoModifier);
        for (const Qt::Key toets : {Qt::Key_A, Qt::Key_K}) {
            nu += 0.3;
            QTest::keyClick(&lijst, toets);
        }
        EXPECT_EQ(lang, lijst.Veld(lijst.HuidigeRij(), "Bedrijfsnaam")->AsText());
    }
    LijstZoeken().Klok = vorigeKlok;
    InstalleerLijstDiensten(vorigeDiensten);

    // The long name's cell, on a row that is not the current one, grabbed as drawn.
    const int naamKolom = lijst.KolomIndex("Bedrijfsnaam");
    lijst.ZetHuidigeRij(lijst.HuidigeRij() == 0 ? 1 : 0);
    int rij = -1;
    for (int r = 0; r < lijst.RijAantal(); ++r)
        if (lijst.Veld(r, "Bedrijfsnaam")->AsText() == lang)
            rij = r;
    ASSERT_GE(rij, 0);
    const QRect vak = lijst.visualRect(lijst.model()->index(rij, naamKolom));
    ASSERT_LT(vak.width(), QFontMetrics(lijst.font()).horizontalAdvance(QString::fromStdString(lang)));
    const QImage cel = lijst.viewport()->grab(vak).toImage();
    Schermafdruk(d, "kies_onderneming_lange_naam.png");
    const QRgb achter = cel.pixel(1, 1);
    const auto inkt = [&](int x, int y) { return cel.pixel(x, y) != achter; };
    int laatste = -1;
    for (int x = 0; x < cel.width(); ++x)
        for (int y = 0; y < cel.height(); ++y)
            if (inkt(x, y))
                laatste = std::max(laatste, x);
    ASSERT_GT(laatste, cel.width() / 2);
    // The last few columns of ink: with an ellipsis only its dots, low on the line; a letter cut through by
    // the cell's edge reaches up to the letters' middle.
    const QFontMetrics maat(lijst.font());
    const int basis = (cel.height() - maat.height()) / 2 + maat.ascent();
    int hoogste = cel.height();
    for (int x = std::max(0, laatste - 5); x <= laatste; ++x)
        for (int y = 0; y < cel.height(); ++y)
            if (inkt(x, y))
                hoogste = std::min(hoogste, y);
    EXPECT_GT(hoogste, basis - maat.xHeight() / 2) << "ink up to row " << hoogste << ", base line " << basis;
}

// Type-ahead folds both sides as the plain name column does: in "Kies onderneming" and in "Kies aangifte" an
// "o" and an "\xF6" both find "\xD6lm\xFChle", a "c" and a "\xE7" both find "\xC7a va" (before, each list found
// a name by only one of the two letters).
TEST_P(KeuzeSchermTest, TypeAheadFindsANameByItsPlainAndItsAccentedLetter)
{
    ado::Connection& c = *Module().Verbinding();
    AangifteKlant(c, 1, "Alfa BV", "111111110");
    AangifteKlant(c, 2, "Olmuhle GmbH", "123456782");
    AangifteKlant(c, 3, "Ca va BV", "812345670");
    AangifteKlant(c, 4, "Zeta BV", "222222220");
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam_A = ? WHERE KlantID = 2", {"\xD6lm\xFChle GmbH"});
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam_A = ? WHERE KlantID = 3", {"\xC7" "a va BV"});
    for (int k = 1; k <= 4; ++k)
        AangifteDocument(c, 10 + k, k, 1);
    const struct {
        Qt::Key toets;
        const char16_t* tekst;
        int klant;
    } letters[] = {
        {Qt::Key_O, u"o", 2}, {Qt::Key_Odiaeresis, u"\u00F6", 2}, {Qt::Key_C, u"c", 3}, {Qt::Key_Ccedilla, u"\u00E7", 3},
    };
    const auto typ = [](QWidget* w, Qt::Key toets, const char16_t* tekst) {
        QTest::sendKeyEvent(QTest::Click, w, toets, QString::fromUtf16(tekst), Qt::NoModifier);
        QApplication::processEvents();
    };

    // "Kies onderneming": the list of the database.
    TKiesBedrijfRec rec;
    TdlgKiesBedrijfs kies;
    kies.Initialiseer(&rec);
    kies.show();
    THlvDbLijst& lijst = *kies.DBgridKlanten;
    TLijstDiensten* vorigeDiensten = InstalleerLijstDiensten(nullptr);
    InstalleerLijstZoeken();
    double nu = 100.0;
    const auto vorigeKlok = LijstZoeken().Klok;
    LijstZoeken().Klok = [&nu] { return nu; };
    for (const auto& l : letters) {
        SCOPED_TRACE(QString::fromUtf16(l.tekst).toStdString() + " in Kies onderneming");
        lijst.ZetHuidigeRij(0);
        nu += 10;
        lijst.setFocus();
        typ(&lijst, l.toets, l.tekst);
        EXPECT_EQ(l.klant, lijst.Veld(lijst.HuidigeRij(), "KlantID")->AsInteger());
    }
    LijstZoeken().Klok = vorigeKlok;
    InstalleerLijstDiensten(vorigeDiensten);

    // "Kies aangifte": the list view of the returns, in the column of the company names.
    TdbBeheerDlg d;
    d.show();
    QTreeWidget* aangiften = d.ListView1;
    const int vorigInterval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(1);
    for (const auto& l : letters) {
        SCOPED_TRACE(QString::fromUtf16(l.tekst).toStdString() + " in Kies aangifte");
        QTest::qWait(20);   // a letter after the interval starts a new text
        aangiften->setCurrentItem(aangiften->topLevelItem(0), 4);
        aangiften->setFocus();
        typ(aangiften, l.toets, l.tekst);
        ASSERT_NE(nullptr, aangiften->currentItem());
        const std::string verwacht = l.klant == 2 ? "\xD6lm\xFChle GmbH" : "\xC7" "a va BV";
        EXPECT_EQ(verwacht, VanQString(aangiften->currentItem()->text(4)));
    }
    QApplication::setKeyboardInputInterval(vorigInterval);
}

TEST_P(KeuzeSchermTest, BestandsbeheerOpensTheChosenReturnThroughTheMainFormSlot)
{
    ado::Connection& c = *Module().Verbinding();
    AangifteKlant(c, 1, "Alfa BV", "111111110");
    AangifteDocument(c, 10, 1, 1);
    std::vector<std::int32_t> geopend;
    ZetAangifteOpenSlot([&](std::int32_t id) { geopend.push_back(id); return true; });
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TdbBeheerDlg*>(w); d && d->isVisible())
                d->sbOpen->click();
    });
    EXPECT_TRUE(KiesEnOpenAangifteUitLijst(nullptr));
    EXPECT_EQ((std::vector<std::int32_t>{10}), geopend);
    ZetAangifteOpenSlot(nullptr);
}

// Notes what the screen shows while "Kies aangifte" reads its returns: the busy note's text, whether the wait
// cursor was up and how many rows the list held when the note came and when it went.
class WachtKijker final : public TDoorgeefInteractie {
public:
    explicit WachtKijker(UserInteraction& naar) : TDoorgeefInteractie(naar), vorige_(InstallUserInteraction(this)) {}
    ~WachtKijker() override { InstallUserInteraction(vorige_); }

    void ToonBezigMet(const std::string& t) override
    {
        tekst = t;
        cursorBijTonen = WachtCursorOp();
        rijenBijTonen = Rijen();
        TDoorgeefInteractie::ToonBezigMet(t);
    }
    void VerbergBezigMet() override
    {
        ++verborgen;
        cursorBijVerbergen = WachtCursorOp();
        rijenBijVerbergen = Rijen();
        TDoorgeefInteractie::VerbergBezigMet();
    }

    std::string tekst;
    bool cursorBijTonen = false;
    bool cursorBijVerbergen = false;
    int rijenBijTonen = -1;
    int rijenBijVerbergen = -1;
    int verborgen = 0;

private:
    static bool WachtCursorOp()
    {
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }
    static int Rijen()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TdbBeheerDlg*>(w))
                return d->ListView1->topLevelItemCount();
        return -1;
    }
    UserInteraction* vorige_;
};

// F2 and Ctrl+O with several hits read a large office's returns on the window's thread with nothing on the
// screen, no window and no wait cursor.
TEST_P(KeuzeSchermTest, TheReturnListShowsItsWaitWhileItReads)
{
    ado::Connection& c = *Module().Verbinding();
    constexpr int kAangiften = 150;
    for (int k = 1; k <= kAangiften; ++k) {
        AangifteKlant(c, k, "Bedrijf " + std::to_string(k), "11111111" + std::to_string(k % 10));
        AangifteDocument(c, 1000 + k, k, 1);
    }
    WachtKijker kijker(*scherm_);
    int rijenBijSluiten = -1;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TdbBeheerDlg*>(w); d && d->isVisible()) {
                rijenBijSluiten = d->ListView1->topLevelItemCount();
                d->ebClose->click();
            }
    });
    EXPECT_EQ(0, ToonAangifteLijst(nullptr));

    EXPECT_EQ("Aangiften worden gelezen...", kijker.tekst);
    EXPECT_TRUE(kijker.cursorBijTonen);
    EXPECT_EQ(0, kijker.rijenBijTonen);
    EXPECT_TRUE(kijker.cursorBijVerbergen);
    EXPECT_EQ(kAangiften, kijker.rijenBijVerbergen);
    EXPECT_EQ(1, kijker.verborgen);
    EXPECT_EQ(kAangiften, rijenBijSluiten);
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

// The keys of a database list in "Kies aangifte": Ctrl+F searches, Ctrl+P prints (without a printer through
// the screen preview, which prints and saves as PDF), Ctrl+E exports; the sorted column shows its arrow.
TEST_P(KeuzeSchermTest, ReturnListKeysSearchPrintWithoutPrinterAndExport)
{
    ado::Connection& c = *Module().Verbinding();
    AangifteKlant(c, 1, "Bakkerij De Rijzende Zon", "123456782");
    AangifteKlant(c, 2, "alfa Holding", "111111110");
    AangifteKlant(c, 3, "Caf\xE9 Zeezicht", "812345670");
    for (int k = 1; k <= 3; ++k)
        AangifteDocument(c, 9 + k, k, 1);
    TdbBeheerDlg d;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.ListView1->setFocus();
    QHeaderView* kop = d.ListView1->header();
    EXPECT_TRUE(kop->isSortIndicatorShown());
    EXPECT_EQ(0, kop->sortIndicatorSection());
    QTest::mouseClick(kop->viewport(), Qt::LeftButton, {}, QPoint(kop->sectionViewportPosition(4) + 20, kop->height() / 2));
    EXPECT_EQ(4, kop->sortIndicatorSection());
    EXPECT_EQ(Qt::DescendingOrder, kop->sortIndicatorOrder());

    // Ctrl+F: the company name "alfa" is found, a name that is not there is reported.
    std::string gezocht = "alfa";
    d.ToonZoeken = [&gezocht](QDialog& dlg) {
        QLineEdit* edit = dlg.findChild<QLineEdit*>();
        QTest::keyClicks(edit, QString::fromStdString(gezocht));
        for (QPushButton* b : dlg.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Zoeken"))
                QTest::mouseClick(b, Qt::LeftButton);
    };
    QTest::keyClick(d.ListView1, Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(nullptr, d.ListView1->currentItem());
    EXPECT_EQ("alfa Holding", d.ListView1->currentItem()->text(4).toStdString());
    gezocht = "Zonnebloem";
    QTest::keyClick(d.ListView1, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ((std::vector<std::string>{"Bedrijfsnaam \"Zonnebloem\" niet gevonden."}), Meldingen());

    // Ctrl+P without a printer: the preview of the list, with printing and PDF (the line reports' devices
    // installed as at the program's start).
    InstalleerLijnRapporten();
    InstalleerRapportUitvoer();
    d.PrinterAanwezig = [] { return false; };
    int paginas = -1;
    bool pdf = false;
    ::halvorin::test::BijModaalVenster([&](QWidget* venster) {
        if (auto* v = dynamic_cast<TfrmSchermPrtStrList*>(venster)) {
            paginas = v->LaatstePagina;
            pdf = v->btnPdf->isVisible() && v->btnPdf->isEnabled();
            Schermafdruk(*v, "kies_aangifte_voorbeeld.png");
        }
        venster->close();
    }, &d);
    QTest::keyClick(d.ListView1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_GE(paginas, 1);
    EXPECT_TRUE(pdf);
    // The printout carries the list's title, the date and the page number above its columns.
    std::string afdruk;
    for (const std::string& regel : RegelEngine().SchermRegels)
        afdruk += regel + "\n";
    const std::size_t titel = afdruk.find("Kies aangifte");
    EXPECT_NE(std::string::npos, titel);
    EXPECT_LT(titel, afdruk.find("Naam onderneming"));
    EXPECT_NE(std::string::npos, afdruk.find("Blad:"));
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());

    // Ctrl+E: after the yes, the worksheet with the three rows goes into the documents folder (a test's own) and
    // is handed to the opener; the user is told where it is.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QTemporaryDir documenten;
    ASSERT_TRUE(documenten.isValid());
    const QByteArray vorigeDocumenten = qgetenv("XDG_DOCUMENTS_DIR");
    const bool hadDocumenten = qEnvironmentVariableIsSet("XDG_DOCUMENTS_DIR");
    qputenv("XDG_DOCUMENTS_DIR", documenten.path().toUtf8());
    std::string bestand;
    const auto opener = LijstExportOpener();
    LijstExportOpener() = [&bestand](const std::string& b) { bestand = b; return 0; };
    scherm_->ZetAntwoord(mrYes);
    QTest::keyClick(d.ListView1, Qt::Key_E, Qt::ControlModifier);
    LijstExportOpener() = opener;
    if (hadDocumenten)
        qputenv("XDG_DOCUMENTS_DIR", vorigeDocumenten);
    else
        qunsetenv("XDG_DOCUMENTS_DIR");
    const std::string verwacht = documenten.filePath(QStringLiteral("Kies aangifte.xlsx")).toStdString();
    EXPECT_EQ((std::vector<std::string>{"Wilt u deze lijst (Kies aangifte) naar Excel exporteren?",
                                        "De lijst is opgeslagen in:\r\n" + verwacht}),
              Meldingen());
    EXPECT_EQ(verwacht, bestand);
    ASSERT_FALSE(bestand.empty());
    EXPECT_GT(std::filesystem::file_size(bestand), 0u);
}

HALVORIN_BEIDE_ENGINES(KeuzeSchermTest);

} // namespace
} // namespace halvorin::testing
