// The EKA alert list, its settings dialog and the EKA viewer on both engines, driven offscreen.

#include "dialog_runner.h"
#include "workflow/eka_document.h"
#include "window_steps.h"
#include "workflow/workflow_fixture.h"

#include "admin/ui/db_list.h"
#include "database/database_rights.h"
#include "database/documents.h"
#include "database/sql_builder.h"
#include "forms/form_control_utilities.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "forms/scheme_colours.h"
#include "foundation/date_routines.h"
#include "foundation/house_lists.h"
#include "foundation/memory_stream.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "reports/report_services.h"
#include "returnmodel/code_tables.h"
#include "reports/ui/hlv_pdf_writer.h"
#include "workflow/eka_alert.h"
#include "workflow/eka_orders.h"
#include "workflow/ui/eka_alert_dialogs.h"
#include "workflow/ui/eka_viewer.h"
#include "workflow/ui/status_page_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTextEdit>

#include <filesystem>

namespace halvorin::testing {
namespace {

// A comparison window that records what the viewer asks of it.
class OpnameVergelijking final : public QWidget, public TEkaVergelijking {
public:
    // Qt::Window keeps it a window of its own although it has a parent; the parent still deletes
    // it, so the tests never do.
    explicit OpnameVergelijking(QWidget* eigenaar) : QWidget(eigenaar, Qt::Window) {}
    QWidget* Venster() override { return this; }
    void ToonEKA(const THlvEKARec& eka) override { getoond.push_back(eka.ID); }
    void SlaOpBijSluiten() override { ++opgeslagen; }
    std::int32_t GekozenStatus() override { return status; }
    bool Ongelezen() override { return ongelezen; }
    bool MoetZichtbaarZijn(std::int32_t) override { return true; }
    void FocusOpSluiten() override {}

    std::vector<std::int32_t> getoond;
    int opgeslagen = 0;
    // The paging test leaves this at 3 and expects that Status in each EKA it visited.
    std::int32_t status = 3;
    // False makes the viewer store Gelezen = 1, true makes it store 0.
    bool ongelezen = false;
};

// Puts the EKA screens on a known footing for each test: fixed alert settings, an office database
// without login security, and helpers that insert an EKA and read its columns back. A test queues
// its steps first and then opens the screen, because that call returns only when the screen has
// closed. The results are mostly read from the database, so they show what was stored and not just
// what the screen displays.
class EkaSchermen : public WerkstroomTest {
protected:
    void SetUp() override
    {
        WerkstroomTest::SetUp();
        StartFormsEenheid();
        HerstelVarList();
        ZokWinAanwezigBron() = [] { return true; };
        TEkaAlertInstellingen& s = EkaAlertInstellingen();
        // Starts from the defaults, so that a setting changed by an earlier test cannot leak into
        // this one; the values below are the only ones that differ.
        s = TEkaAlertInstellingen{};
        s.Geladen = s.HeeftRechten = true;
        s.WelkeEKAs = 2;
        s.KantoorBECONnr = "123456";
        Gewijzigd = false;
    }
    // The hooks are global and hold lambdas that refer to local variables of the test. Left in
    // place, they would point at variables that no longer exist when the next test opens a viewer.
    // The base class goes last, the reverse of SetUp().
    void TearDown() override
    {
        ZokWinAanwezigBron() = nullptr;
        EkaAlertInstellingen() = TEkaAlertInstellingen{};
        EkaVergelijkingMaker() = nullptr;
        OpenBezwaarEnBeroepSlot() = nullptr;
        EkaRtfAfdrukken() = nullptr;
        EkaNavigatieLijst().Clear();
        WerkstroomTest::TearDown();
    }
    // An unsecured office database (the PostgreSQL test login is a secured one).
    THlvDataModule& Database()
    {
        THlvDataModule& m = KantoorDatabase();
        m.ConStrInfo().dbAuthentication = 0;
        m.HuidigeOpslagtabel = "Standaardopslagtabel";
        return m;
    }
    // Inserts one EKA with its document and returns its ID. The date is a whole day: with dagenOud
    // = 5 it is midnight at the start of the day five days ago, whatever the time of the test. The
    // assessment number and year are the same for every EKA, so tests tell rows apart by ID.
    std::int32_t Eka(std::int32_t klant, int dagenOud, bool gelezen, int status, const std::string& rtf = {},
                     bool sba = false, const std::string& code = "VP")
    {
        // The last payment date carries a trailing control character on purpose of the check in
        // the alert list, which expects plain 31-07-2022. The seven parameters follow the order of
        // the question marks, not that of the function's arguments.
        Sql("INSERT INTO HlvEKA (KlantID, Aanslagnummer, Aanslagsoort, BelastingSoort, BelastingCode, Belastingjaar, "
            "Dagtekening, Gelezen, Status, Flag, Trefnaam, DocumentID, IsSBA, UitersteBetDtm) VALUES (?, "
            "'123456789V1601', 'VRL', 4, ?, 2021, ?, ?, ?, 1, 'Bakkerij', ?, ?, '31-07-2022\x01')",
            {klant, code, ado::Value::DatumTijd(std::floor(Nu()) - dagenOud), gelezen ? 1 : 0, status,
             EkaDocument(rtf), sba ? 1 : 0});
        // EkaDocument() has already run while the parameters were built, so the newest row in
        // HlvEKA is the one inserted here.
        return LaatsteID("HlvEKA");
    }
    // Reads one whole-number column straight from the table, past any copy a screen holds. The
    // column name is pasted into the SQL, so pass only a literal name.
    std::int64_t EkaVeld(std::int32_t id, const std::string& veld)
    {
        return Waarde("SELECT " + veld + " FROM HlvEKA WHERE ID = " + std::to_string(id));
    }
};
HALVORIN_BEIDE_ENGINES(EkaSchermen);

TEST_P(EkaSchermen, TheAlertListShowsItsRowsInTheirStyleAndRunsTheOrders)
{
    Database();
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    // The three ages each give another colour further on: 5 days the normal text colour, 35 days
    // the signal colour and 50 days grey.
    const std::int32_t nieuw = Eka(klant, 5, false, 1);
    const std::int32_t bijna = Eka(klant, 35, true, 5);
    const std::int32_t oud = Eka(klant, 50, true, 3);
    Eka(klant, 5, false, 20); // settled: only with the archive

    TdlgEKAalert dlg;
    std::vector<int> eersteRijen;
    // An order triggered in one step is checked in the next, which runs from the event loop after
    // the first has returned.
    RunModaal(dlg, nullptr,
              {[&] {
                   TEkaAlertGrid* g = dlg.dbGridNieuweEKAs;
                   EXPECT_EQ(dlg.LAantalEKAs->Caption(), "Aantal EKA's/SBA's: 2");
                   dlg.cbxVerlopen->click();
                   dlg.cbxIncArchief->click();
                   // From 2 rows to 4: the archive box adds the settled row with status 20, the
                   // other box the one of 50 days old.
                   EXPECT_EQ(dlg.LAantalEKAs->Caption(), "Aantal EKA's/SBA's: 4");
                   for (int rij = 0; rij < g->RijAantal(); ++rij) {
                       const auto id = static_cast<std::int32_t>(g->Veld(rij, "ID")->AsInteger());
                       QFont f;
                       QColor kleur;
                       // Fills the font and the colour for the row, so both can be checked without
                       // painting the grid.
                       g->RijOpmaak(rij, f, kleur);
                       SCOPED_TRACE(id);
                       // Unread rows are bold. The settled row's ID was not kept, but it was
                       // inserted last, so it is the one above oud.
                       EXPECT_EQ(f.bold(), id == nieuw || id > oud);
                       if (id == oud)
                           EXPECT_EQ(kleur, NaarQColor(KleurGrijsTekst));
                       else if (id == bijna)
                           EXPECT_EQ(kleur, NaarQColor(KleurSignaal));
                       else
                           EXPECT_EQ(kleur, NaarQColor(KleurTekst));
                       // The stored text has a control character behind the date; the column must
                       // show it without.
                       EXPECT_EQ(g->BerekendeTekst(rij, "Uiterste_Betaaldatum"), "31-07-2022");
                       EXPECT_EQ(g->BerekendeTekst(rij, "Soort"), "VpB");
                       EXPECT_GT(g->StatusIcoon(rij), 0);
                   }
                   ZetKleurEnFontDbGrid(g);
                   Schermafdruk(dlg, "eka_alert_list.png");
                   // Mark the unread row read through the popup menu's order.
                   for (int rij = 0; rij < g->RijAantal(); ++rij)
                       if (g->Veld(rij, "ID")->AsInteger() == nieuw)
                           g->ZetHuidigeRij(rij);
                   // The order works on the current row, hence the search by ID just before it.
                   dlg.mGelezen->trigger();
               },
               [&] {
                   EXPECT_EQ(EkaVeld(nieuw, "Gelezen"), 1);
                   // Looks the row up again by ID, so that the step does not depend on the
                   // position or the current row the previous order left behind.
                   for (int rij = 0; rij < dlg.dbGridNieuweEKAs->RijAantal(); ++rij)
                       if (dlg.dbGridNieuweEKAs->Veld(rij, "ID")->AsInteger() == nieuw)
                           dlg.dbGridNieuweEKAs->ZetHuidigeRij(rij);
                   dlg.mStatus[1]->trigger(); // "Komt overeen"
               },
               [&] {
                   // The position in the menu is not the status itself: item 1 stores status 3.
                   EXPECT_EQ(EkaVeld(nieuw, "Status"), 3);
                   // Ends the modal loop; without it RunModaal() would not return.
                   dlg.bbTerug->click();
               }});
    // The text after << is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(scherm_->Meldingen().empty()) << scherm_->Meldingen().front().tekst;
}

TEST_P(EkaSchermen, TheSettingsGoForEveryoneOnlyFromAnAdministratorAndBackToTheUser)
{
    Database();
    // Written before the dialog opens: a section in the network file is what makes the box for
    // everyone start out checked.
    InstellingenInMap::Zet(instellingen_->netwerkNaam, "EkaAlert", "WelkeEKAs", "1");
    // Depends on the login the engine's test database uses, so the test has to hold for an
    // administrator and for an ordinary user.
    const bool beheerder = IsDbBeheerder(Module());
    TdlgInstellingenEKAAlert dlg;
    RunModaal(dlg, nullptr,
              {[&] {
                   EXPECT_TRUE(dlg.cbxGlobalAlert->isVisible());
                   EXPECT_TRUE(dlg.cbxGlobalAlert->isChecked());
                   EXPECT_EQ(dlg.cbxGlobalAlert->isEnabled(), beheerder);
                   // An administrator gets one choice more; the second item is the same for both.
                   EXPECT_EQ(dlg.rgSelectEKA->Items().size(), beheerder ? 3u : 2u);
                   EXPECT_EQ(dlg.rgSelectEKA->Items()[1], "Beconnummer van het kantoor van de gebruiker");
                   // Only digits reach the days field.
                   dlg.edDagen->clear();
                   QTest::keyClicks(dlg.edDagen, "1x4");
                   EXPECT_EQ(VanQString(dlg.edDagen->text()), "14");
                   dlg.cbxNieuweEKA->click();
                   EXPECT_TRUE(dlg.cbxShowBijStart->isVisible());
                   Schermafdruk(dlg, "eka_alert_settings.png");
                   if (beheerder)
                       dlg.cbxGlobalAlert->click(); // for the user alone again
                   dlg.bbOk->click();
               }});
    // Opened only after the dialog has returned, so that they read what it wrote.
    TIniFile netwerk(instellingen_->netwerkNaam), lokaal(instellingen_->lokaalNaam);
    if (beheerder) {
        EXPECT_EQ(dlg.ModalResult(), mrOk);
        // Giving up the setting for everyone removes the section from the network file, and the
        // values go to the user's own file: the typed 1x4 arrives there as 14.
        EXPECT_FALSE(netwerk.SectionExists("EkaAlert"));
        EXPECT_EQ(lokaal.ReadInteger("EkaAlert", "DagenTermijn", 0), 14);
        EXPECT_TRUE(lokaal.ReadBool("EkaAlert", "NieuweEKAs", false));
    } else {
        EXPECT_NE(dlg.ModalResult(), mrOk) << "OK is disabled";
        // A user who is no administrator leaves the shared settings as they were.
        EXPECT_TRUE(netwerk.SectionExists("EkaAlert"));
    }
}

// A list over the live EKAs, as the alert list and the status page hand it to the viewer.
class EkaLijstVenster : public QWidget {
public:
    EkaLijstVenster()
    {
        lijst = new THlvDbLijst(this);
        lijst->setObjectName("aqEkas");
        lijst->ZetMultiSelect(true);
        lijst->GeenQueryBijStart = true;
        lijst->DefinieerKolommen({{"ID", 40, TUitlijning::Links, "ID"}, {"Aanslagnummer", 120, TUitlijning::Links, "Aanslag"}});
        // Has to be set before UitvoerenQuery() below, which needs the SQL. Ordering by ID puts
        // the rows in the order in which a test inserted them, and the paging test relies on that.
        lijst->OnSetSQLStr = [](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
            sql = " SELECT ID, Aanslagnummer\r\n FROM HlvEKA\r\n WHERE (Flag = 1)\r\n ORDER BY ID";
        };
        lijst->Initialiseer();
        lijst->UitvoerenQuery();
        // Makes the first EKA the current row, where the viewer starts when a test passes 0 as the
        // EKA.
        lijst->ZetHuidigeRij(0);
        resize(300, 200);
        show();
    }
    THlvDbLijst* lijst = nullptr;
};

// Queues steps for a viewer that does not exist yet. The lambda looks up the open one when it is
// needed, so that a later step can also act on a viewer that was closed and opened again. Call it
// before the call that opens the viewer, since that one blocks until the viewer closes.
void OpDeViewer(std::vector<std::function<void(TdlgShowEKA&)>> stappen)
{
    OpHetVenster<TdlgShowEKA>([] { return TdlgShowEKA::Open(); }, std::move(stappen));
}

// Without a paper size: the viewer puts it on A4.
const std::string kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\r\n"
                         "Aanslag vennootschapsbelasting 2021\\par\r\nTe betalen 1.234\\par\r\n"
                         "Toelichting\\par\r\nUitleg bij de aanslag\\par\r\n}";

TEST_P(EkaSchermen, TheViewerPagesWithWrapStoresTheVerdictAndSavesAPdfWithoutExplanation)
{
    Database();
    ZetPdfSchrijverMaker([] { return std::make_unique<THlvPdfWriter>(); });
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    const std::int32_t a = Eka(klant, 5, false, 1, kRtf);
    const std::int32_t b = Eka(klant, 6, false, 1, kRtf, true);
    const std::int32_t c = Eka(klant, 7, false, 1, kRtf);
    OpnameVergelijking* vergelijking = nullptr;
    // Hands the window to the viewer and keeps a pointer to it, through which the steps can move
    // it or change its verdict. The pointer is null until the viewer has asked for the window.
    EkaVergelijkingMaker() = [&](QWidget* eigenaar) { return vergelijking = new OpnameVergelijking(eigenaar); };
    EkaLijstVenster venster;
    QTemporaryDir map;
    std::vector<std::int32_t> bezocht;
    std::string titel;
    // Starts as true, so that the check below also fails when the step never ran.
    bool geenToelichtingBijSba = true;
    OpDeViewer({[&](TdlgShowEKA& v) {
                    titel = VanQString(v.windowTitle());
                    EXPECT_TRUE(v.sbNext->isVisible());
                    EXPECT_TRUE(v.cbGeenToelichting->isVisible());
                    vergelijking->move(v.geometry().right() + 4, v.geometry().top());
                    Schermafdruk(v, "eka_viewer.png");
                    v.cbGeenToelichting->click();
                    // Answers the request for a file name in place of the user: the path goes back
                    // through the reference, and true means that a file was chosen.
                    v.KiesPdfBestand = [&](std::string& bestand) {
                        bestand = map.filePath("uit.pdf").toStdString();
                        return true;
                    };
                    // Done before paging, so the PDF is of the first EKA, with the box for leaving
                    // out the explanation just ticked.
                    v.btnPdf->click();
                    bezocht.push_back(v.EkaID);
                    // With the rows a, b, c the keys lead from a to b, to c, past the end to a,
                    // and with PageUp past the start back to c.
                    QTest::keyClick(&v, Qt::Key_PageDown);
                    bezocht.push_back(v.EkaID);
                    // Read while b is on screen, the only one of the three inserted as an SBA.
                    geenToelichtingBijSba = v.cbGeenToelichting->isVisible();
                    QTest::keyClick(&v, Qt::Key_PageDown);
                    bezocht.push_back(v.EkaID);
                    QTest::keyClick(&v, Qt::Key_PageDown);
                    bezocht.push_back(v.EkaID);
                    QTest::keyClick(&v, Qt::Key_PageUp);
                    bezocht.push_back(v.EkaID);
                    QTest::keyClick(&v, Qt::Key_Escape);
                }});
    ToonEkaUitLijst(*venster.lijst, &venster, 0);
    EXPECT_EQ(bezocht, (std::vector<std::int32_t>{a, b, c, a, c}));
    // Bakkerij matches the Trefnaam that Eka() stores, not the full name of the client.
    EXPECT_EQ(titel, "Bakkerij - " + AanslagCodeOmschrijving("VRL") + " vennootschapsbelasting 2021");
    EXPECT_FALSE(geenToelichtingBijSba) << "an SBA never offers it";
    EXPECT_EQ(TIniFile(instellingen_->lokaalNaam).ReadString("Kelvra2022", "ToelichtingNietPrinten", ""), "j")
        << "the choice is kept per user";
    // Every EKA paged away from (and the last one at closing) got the verdict of the comparison window.
    for (const std::int32_t id : {a, b, c}) {
        EXPECT_EQ(EkaVeld(id, "Status"), 3) << id;
        EXPECT_EQ(EkaVeld(id, "Gelezen"), 1) << id;
    }
    ASSERT_FALSE(scherm_->Meldingen().empty());
    const std::string pdf = map.filePath("uit.pdf").toStdString();
    // The extension must appear once, although the chosen name already ended in .pdf.
    EXPECT_EQ(scherm_->Meldingen().front().tekst, "Opgeslagen in " + map.filePath("uit").toStdString() + ".pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(map.path().toStdString()),
                            std::filesystem::directory_iterator{}),
              1)
        << "no RTF file beside the PDF";
    // Needs pdftotext, and further on pdfinfo, on the path of the machine; if one cannot be
    // started, the wait returns false and the test stops there. The dash sends the text to
    // standard output.
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(tekst.contains("Te betalen 1.234")) << tekst.toStdString();
    // The cut runs from the heading Toelichting to the end: the amount above it stays, the heading
    // and the paragraph below it go.
    EXPECT_FALSE(tekst.contains("Toelichting")) << tekst.toStdString();
    EXPECT_FALSE(tekst.contains("Uitleg")) << tekst.toStdString();
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(pdf)});
    ASSERT_TRUE(info.waitForFinished(20000));
    // The RTF names no paper size, so A4 can only come from the program.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains("(A4)"));
    ZetPdfSchrijverMaker(nullptr);
}

TEST_P(EkaSchermen, OneEkaHidesThePagingAndAMissingOneClosesTheViewer)
{
    Database();
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    const std::int32_t a = Eka(klant, 5, false, 1, kRtf);
    OpnameVergelijking* vergelijking = nullptr;
    EkaVergelijkingMaker() = [&](QWidget* eigenaar) { return vergelijking = new OpnameVergelijking(eigenaar); };
    EkaLijstVenster venster;
    // Starts as true, so a step that never ran shows up as a failure.
    bool pagingZichtbaar = true;
    std::int32_t naPgDn = 0;
    OpDeViewer({[&](TdlgShowEKA& v) {
        pagingZichtbaar = v.sbNext->isVisible() || v.sbPrior->isVisible();
        vergelijking->status = 5;
        // With one row PageDown has nowhere else to go, so the viewer stays on a, but it still
        // stores the verdict set just before.
        QTest::keyClick(&v, Qt::Key_PageDown);
        naPgDn = v.EkaID;
        EXPECT_EQ(EkaVeld(a, "Status"), 5) << "PgDn stored the verdict";
        vergelijking->status = 20;
        // Set together with status 20 to show that closing stores the verdict anew: it replaces
        // the 5 and makes the EKA unread again.
        vergelijking->ongelezen = true;
        v.bbterug->click();
    }});
    ToonEkaUitLijst(*venster.lijst, &venster, 0);
    EXPECT_FALSE(pagingZichtbaar);
    EXPECT_EQ(naPgDn, a);
    EXPECT_EQ(EkaVeld(a, "Status"), 20);
    EXPECT_EQ(EkaVeld(a, "Gelezen"), 0);

    // A row that is gone by the time the viewer loads it.
    scherm_->Wis();
    Sql("DELETE FROM HlvEKA WHERE ID = ?", {a});
    // Loaded directly and not through the list, whose rows were read before the delete.
    TdlgShowEKA viewer;
    viewer.VoltooiAanmaken();
    viewer.ToonEka(a);
    EXPECT_FALSE(viewer.Geladen);
    ASSERT_FALSE(scherm_->Meldingen().empty());
    EXPECT_EQ(scherm_->Meldingen().front().tekst, "EkaRecord nr. " + std::to_string(a) + "  niet gevonden");
    viewer.MarkeerGestart(nullptr, nullptr, true);
    // No steps are queued here, so the call returns only if the viewer ends its own modal loop.
    EXPECT_EQ(viewer.ShowModal(), mrCancel) << "the viewer closes itself";
}

TEST_P(EkaSchermen, TheObjectionButtonClosesTheViewerAndItReopensOnTheEkaOfTheAssessmentReturned)
{
    Database();
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    const std::int32_t a = Eka(klant, 5, false, 1, kRtf);
    const std::int32_t b = Eka(klant, 6, false, 1, kRtf);
    // Stores an assessment that points to the EKA through EkaID; this link leads from the viewer
    // to the assessment and back. The ID is read only after BergAanslag(), when the record has
    // been stored.
    const auto aanslag = [&](std::int32_t eka) {
        THlvAanslagRec r;
        r.KlantID = klant;
        r.Jaar = 2021;
        r.BelastingSoort = 210;
        r.AanslagCode = "VRL";
        r.EkaID = eka;
        r.Flag = 1;
        BergAanslag(r);
        return r.ID;
    };
    const std::int32_t aanslagA = aanslag(a), aanslagB = aanslag(b);
    EkaLijstVenster venster;
    std::vector<std::int32_t> bezwaren;
    // Receives the assessment of the EKA on screen and returns the one to go on with. For the
    // first it names the second, so the viewer must reopen on b; 0 names none.
    OpenBezwaarEnBeroepSlot() = [&](QWidget*, std::int32_t id) {
        bezwaren.push_back(id);
        return id == aanslagA ? aanslagB : 0;
    };
    std::vector<std::int32_t> getoond;
    OpDeViewer({[&](TdlgShowEKA& v) {
                    getoond.push_back(v.EkaID);
                    // Closes this viewer, so the next step finds the reopened one. The ID has to
                    // be noted before the call.
                    v.NaarBezwaar();
                },
                [&](TdlgShowEKA& v) {
                    getoond.push_back(v.EkaID);
                    QTest::keyClick(&v, Qt::Key_Escape);
                }});
    ToonEkaUitLijst(*venster.lijst, &venster, a);
    // One entry proves that the slot was called once, with the assessment that belongs to a.
    EXPECT_EQ(bezwaren, std::vector<std::int32_t>{aanslagA});
    EXPECT_EQ(getoond, (std::vector<std::int32_t>{a, b}));
}

TEST_P(EkaSchermen, TheXbrlButtonOpensTheReceivedMessageAndReportsAMissingBlob)
{
    Database();
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    const std::int32_t zonder = Eka(klant, 5, false, 1, kRtf);
    const std::int32_t met = Eka(klant, 5, false, 1, kRtf);
    Sql("INSERT INTO HlvZVM (Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) VALUES ('z', 'd', 'c', 0, 1)");
    // The test stores no blob under this file number, so the export has to fail.
    Sql("INSERT INTO HlvOntvangstInfo (ZvmID, Blobtabel, OntvangenBestandID, SoortBericht, MailFile, Gearchiveerd, "
        "Flag) VALUES (?, 'Standaardopslagtabel', 987654, 1, 'bericht.xbrl', " + SqlBoolean(false) + ", 1)",
        {LaatsteID("HlvZVM")});
    // This link is the only difference that matters between the two EKAs, and it makes the button
    // appear.
    Sql("UPDATE HlvEKA SET OntvangstInfoID = ? WHERE ID = ?", {LaatsteID("HlvOntvangstInfo"), met});
    TdlgShowEKA viewer;
    viewer.VoltooiAanmaken();
    viewer.ToonEka(zonder);
    // Uses isHidden() because the viewer itself is not shown here: isVisible() would be false for
    // every button in it. The same viewer then loads the other EKA, so the button must follow the
    // record.
    EXPECT_TRUE(viewer.sbXbrl->isHidden());
    viewer.ToonEka(met);
    EXPECT_FALSE(viewer.sbXbrl->isHidden());
    scherm_->Wis();
    viewer.sbXbrl->click();
    ASSERT_EQ(scherm_->Meldingen().size(), 1u);
    // Compares only the start of the message; what follows the line break is left open.
    EXPECT_EQ(scherm_->Meldingen()[0].tekst.rfind("Fout bij exporteren BLOB uit de database:\r\n", 0), 0u)
        << scherm_->Meldingen()[0].tekst;
}

TEST_P(EkaSchermen, TheStatusPageOpensTheViewerOnOneEkaThroughItsSlot)
{
    Database();
    InstalleerEkaSchermen();
    const std::int32_t klant = Klant("Bakkerij De Gouden Korst BV");
    const std::int32_t a = Eka(klant, 5, false, 1, kRtf);
    // A second EKA in the database, so that the paging is not absent merely because there is
    // nothing to page to.
    Eka(klant, 6, false, 1, kRtf);
    bool paging = true;
    std::int32_t getoond = 0;
    OpDeViewer({[&](TdlgShowEKA& v) {
        paging = v.sbNext->isVisible();
        getoond = v.EkaID;
        QTest::keyClick(&v, Qt::Key_Escape);
    }});
    QWidget pagina;
    // InstalleerEkaSchermen() must have filled the slot; calling an empty std::function would
    // throw.
    ASSERT_TRUE(StatusPaginaKoppelingen().ToonEka);
    // The result is mrOk even though the step closes the viewer with Escape.
    EXPECT_EQ(StatusPaginaKoppelingen().ToonEka(&pagina, a), mrOk);
    EXPECT_EQ(getoond, a);
    EXPECT_FALSE(paging) << "only this EKA";
    // TearDown() does not reset these slots, so the test does it itself.
    StatusPaginaKoppelingen() = TStatusPaginaKoppelingen{};
}

} // namespace
} // namespace halvorin::testing
