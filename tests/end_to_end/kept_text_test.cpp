// What the user types is what is stored, in the real program (in-process, offscreen, installed as the entry
// routine installs it) with real key and mouse events: a character the system's texts cannot hold is refused at
// the key and at the paste with a note that names it, in the user, company and person dialogs and in a grid of
// the return; an accented letter is kept in the database, the return, the annual accounts' page, the PDF and its
// folder name. A fiscal number typed or pasted with spaces or dots keeps its nine digits, and the caret stands
// after a paste; the other fields of a nine-digit number (the file management's search, the person chooser's filter
// and the BSN) take it the same way.

#include "pdf_printing.h"
#include "program_start.h"

#include "common/file_dialog_typing.h"
#include "admin/ui/company_dialog.h"
#include "admin/ui/file_management_dialogs.h"
#include "admin/ui/person_chooser_dialog.h"
#include "admin/ui/db_list.h"
#include "admin/ui/person_record_dialog.h"
#include "admin/ui/release_dialog.h"
#include "admin/ui/user_dialogs.h"
#include "forms/column_grid.h"
#include "forms/inplace_edit.h"
#include "forms/text_input_guard.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "printouts/print_parts.h"
#include "printouts/ui/print_dialog.h"
#include "returnmodel/return_data.h"
#include "screens/ui/annual_accounts_detail.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/annual_accounts_general_pages.h"
#include "screens/ui/annual_accounts_import_dialog.h"
#include "screens/ui/annual_accounts_workbook_dialog.h"
#include "platform/xls/xls_workbook.h"
#include "profit/profit_packages.h"
#include "profit/winst_data.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPixmap>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

const QString kLach = QString::fromUcs4(U"\U0001F600");   // an emoji: outside Windows-1252
const QString kSjalom = QString::fromUcs4(U"\u05E9\u05DC\u05D5\u05DD");   // Hebrew letters: outside it too

class BewaardeTekst : public TProgrammaStart<> {
protected:
    BewaardeTekst() : TProgrammaStart<>(TStartWijze{true, false}) {}

    // The first text of the first row of a query on the open database, in the system's code page.
    std::string Tekst(const std::string& sql)
    {
        const auto r = hoofd_->GetDataModule().Verbinding()->Query(sql, {});
        return r.rows.empty() || r.rows[0][0].IsNull() ? std::string("(none)") : r.rows[0][0].AsText();
    }
};

// One character typed as the keyboard (or an input method) delivers it: a key press whose text is the whole
// character, also one of two UTF-16 units.
void TypTeken(const QString& teken)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, teken, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, focus, Qt::Key_unknown, teken, Qt::NoModifier);
    QApplication::processEvents();
}

// A text typed key by key to the widget that has the focus; a key outside ASCII delivers its character as the
// keyboard does.
void Typ(const QString& tekst)
{
    for (const QChar c : tekst) {
        if (c.unicode() < 128)
            TypToetsen(QString(c));
        else
            TypTeken(QString(c));
    }
}

// Ctrl+V with the text on the clipboard, to the widget that has the focus.
void Plak(const QString& tekst)
{
    QApplication::clipboard()->setText(tekst);
    DrukToets(Qt::Key_V, Qt::ControlModifier);
}

// The note the user was given last, as UTF-8.
std::string Notitie()
{
    return LaatsteOnbewaarbaarNotitie().toStdString();
}

// A field of a dialog: a click in it, its text selected with the keys, then what the user types.
void KlikEnSelecteer(QLineEdit* veld)
{
    ActiveerVoorKlik(veld);
    QTest::mouseClick(veld, Qt::LeftButton);
    QTest::keyClick(veld, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
}

std::string Cel(TKolomGrid* grid, int kolom, int rij)
{
    return Trim(grid->GetCells(kolom, grid->Model().GridRij(rij)));
}

std::string Editor(TKolomGrid* grid)
{
    return grid->Editor() ? grid->Editor()->text().toStdString() : std::string("(no editor)");
}

// The note the user was given last stands whole inside the window of the field it belongs to; the window with
// the note over it is saved as a picture beside the test program.
void NotitieInVenster(QWidget* veld)
{
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            tip = w;
    ASSERT_NE(tip, nullptr);
    const QWidget* venster = veld->window();
    const QRect binnen(venster->mapToGlobal(QPoint(0, 0)), venster->size());
    EXPECT_TRUE(binnen.contains(tip->geometry())) << "the note at " << tip->x() << "," << tip->y() << " "
                                                   << tip->width() << "x" << tip->height() << " in a window of "
                                                   << binnen.width() << "x" << binnen.height();
    QPixmap beeld = const_cast<QWidget*>(venster)->grab();
    QPainter schilder(&beeld);
    schilder.drawPixmap(tip->geometry().topLeft() - binnen.topLeft(), tip->grab());
    schilder.end();
    beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(venster->objectName() + "_notitie.png"));
}

// The characters left out by one dialog field of each kind: a key whose text is an emoji adds nothing, a paste of
// Hebrew letters only adds nothing, and a paste with an emoji among what the field can hold keeps the rest; the
// note names what was left out and stands whole in the dialog. The accented letters typed and pasted are kept.
void WeigerInVeld(QLineEdit* veld, const QString& begin, const QString& plakbaar)
{
    KlikEnSelecteer(veld);
    Typ(begin);
    TypTeken(kLach);
    EXPECT_EQ(begin.toStdString(), veld->text().toStdString());
    EXPECT_NE(Notitie().find("\"" + kLach.toStdString() + "\" (U+1F600)"), std::string::npos) << Notitie();
    NotitieInVenster(veld);
    Plak(kSjalom);
    EXPECT_EQ(begin.toStdString(), veld->text().toStdString());
    EXPECT_NE(Notitie().find("(U+05E9)"), std::string::npos) << Notitie();
    Plak(plakbaar.left(1) + kLach + plakbaar.mid(1));
    EXPECT_EQ((begin + plakbaar).toStdString(), veld->text().toStdString());
    EXPECT_NE(Notitie().find("(U+1F600)"), std::string::npos) << Notitie();
}

// A field that holds a nine-digit number: typed with spaces, or pasted with spaces or dots, the number keeps its
// nine digits; a paste fills the room that the digits typed before it leave, takes the place of a selected number,
// and loses a tenth digit. Each case starts on the field emptied with the keys.
void NegenCijfers(QLineEdit* veld)
{
    struct Geval {
        const char* wijze;
        QString getypt;
        bool geselecteerd;   // what was typed is selected before the paste
        QString geplakt;
    };
    const Geval gevallen[] = {
        {"typed with spaces", QStringLiteral("123 456 782"), false, QString()},
        {"pasted with spaces", QString(), false, QStringLiteral("123 456 782")},
        {"pasted with dots", QString(), false, QStringLiteral("123.456.782")},
        {"typed, the rest pasted", QStringLiteral("12"), false, QStringLiteral("3 456 782")},
        {"pasted over a selected number", QStringLiteral("987654321"), true, QStringLiteral("123 456 782")},
        {"pasted with a tenth digit", QString(), false, QStringLiteral("123.456.782.9")},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wijze);
        KlikEnSelecteer(veld);
        DrukToets(Qt::Key_Delete);
        ASSERT_EQ("", veld->text().toStdString());
        Typ(g.getypt);
        if (g.geselecteerd)
            DrukToets(Qt::Key_A, Qt::ControlModifier);
        if (!g.geplakt.isEmpty())
            Plak(g.geplakt);
        EXPECT_EQ("123456782", veld->text().toStdString());
    }
}

// "Bedrijfsgegevens": the button beside the contact person, once the chosen person shows there; it opens
// "Persoonlijke gegevens".
TDaad WijzigContact()
{
    return {[] {
                auto* d = Venster<TdlgNAWBedrijven>();
                return d && d->sbWijzigNAWcontact->isVisible();
            },
            [] { Klik(Venster<TdlgNAWBedrijven>()->sbWijzigNAWcontact); }};
}

// User, company, person and a grid of the return: the refusals, and the accented name kept wherever it goes.
TEST_F(BewaardeTekst, ACharacterTheReturnCannotHoldIsRefusedAndAnAccentedNameIsKeptEverywhere)
{
    // The user's own data at the first start.
    ASSERT_EQ(1u, MaakHoofd({Bij<TdlgGebruikerGegevens>([](TdlgGebruikerGegevens& d) {
        WeigerInVeld(d.kgGebrAchternaam, QStringLiteral("D\u00EB "), QStringLiteral("Vri\u00EBs"));
        Klik(d.bbOk);
    })}));
    TXqHoofdForm& hoofd = ToonHoofd(true);
    EXPECT_EQ("D\xEB Vri\xEBs", Tekst("SELECT GebrAchternaam FROM HlvGebruikers WHERE GebrAchternaam LIKE 'D%'"));

    Sql("INSERT INTO HlvAdressen (ID, StraatPostbus, Huisnr, Postcode, Plaats) VALUES (900, 'Dorpsstraat', '1',"
        " '1234 AB', 'Zwolle')");
    Sql("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (900, 'P0900', 'p', 1)");
    Sql("INSERT INTO HlvPersonen (KlantID, AdresID, Voorvoegsels, Achternaam, TelefoonWerk) VALUES (900, 900, 'P.',"
        " 'Jansen', '038-1234567')");
    std::vector<TDaad> bijBedrijf;
    bijBedrijf.push_back(Bij<TdlgNAWBedrijven>([](TdlgNAWBedrijven& d) {
        TKolomGrid* naam = d.kgbedrijfsnaam;
        KlikCel(naam, 0, 0);
        SelecteerWaardeNaKlik();
        Typ(QStringLiteral("Caf\u00E9 "));
        // The emoji key: refused before it touches the cell, with the note that names it.
        TypTeken(kLach);
        EXPECT_EQ("Caf\u00E9 ", Editor(naam));
        EXPECT_NE(Notitie().find("(U+1F600)"), std::string::npos) << Notitie();
        // The euro sign is kept as typed; a sign the name does not take is refused with a note that names it.
        TypTeken(QStringLiteral("\u20AC"));
        EXPECT_EQ("Caf\u00E9 \u20AC", Editor(naam));
        DrukToets(Qt::Key_Backspace);
        TypTeken(QStringLiteral("\u00A7"));
        EXPECT_EQ("Caf\u00E9 ", Editor(naam));
        EXPECT_NE(Notitie().find("(U+00A7) is in dit veld niet toegestaan"), std::string::npos) << Notitie();
        // A paste of only characters the name cannot hold adds nothing.
        Plak(kSjalom);
        EXPECT_EQ("Caf\u00E9 ", Editor(naam));
        EXPECT_NE(Notitie().find("(U+05E9)"), std::string::npos) << Notitie();
        // A paste it can hold: the caret stands after it with nothing selected, so the next keys go on after it.
        Plak(QStringLiteral("Holding"));
        QLineEdit* editor = naam->Editor();
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->hasSelectedText());
        EXPECT_EQ(editor->text().size(), editor->cursorPosition());
        TypToetsen(QStringLiteral(" B.V."));
        EXPECT_EQ("Caf\u00E9 Holding B.V.", Editor(naam));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ("Caf\xE9 Holding B.V.", Cel(naam, 0, 0));
        // E-mail and website, plain-text cells: the euro sign is stored as typed, never as "?"; a sign the cell
        // does not take is refused with a note.
        for (int rij : {0, 1}) {
            KlikCel(d.kgEmail, 0, rij);
            SelecteerWaardeNaKlik();
            TypToetsen(rij == 0 ? QStringLiteral("info@cafe.nl") : QStringLiteral("www.cafe.nl/"));
            TypTeken(QStringLiteral("\u20AC"));
            TypTeken(QStringLiteral("\u00A7"));
            EXPECT_NE(Notitie().find("(U+00A7) is in dit veld niet toegestaan"), std::string::npos) << Notitie();
            DrukToets(Qt::Key_Tab);
        }
        EXPECT_EQ("info@cafe.nl\x80", Cel(d.kgEmail, 0, 0));
        EXPECT_EQ("www.cafe.nl/\x80", Cel(d.kgEmail, 0, 1));
        // The contact person: "Persoonlijke gegevens" refuses the same way.
        Klik(d.btnLaatContactZien);
        Klik(d.sbNieuwContact);
    }));
    bijBedrijf.push_back(Bij<TdlgKiesPersoon>([](TdlgKiesPersoon& k) { Klik(k.bbOk); }));
    bijBedrijf.push_back(WijzigContact());
    bijBedrijf.push_back(Bij<TdlgNAWgegevens>([](TdlgNAWgegevens& p) {
        WeigerInVeld(p.kgAchternaam, QStringLiteral("M\u00FCl"), QStringLiteral("ler \u20AC"));
        Klik(p.bbOk);
    }));
    NieuweAangifte(QStringLiteral("Eerst"), QStringLiteral("812345678"), QStringLiteral("Cafe 2021"),
                   std::move(bijBedrijf));
    if (HasFatalFailure())
        return;

    // The database keeps the name as typed; its plain twin is the search key without accents.
    EXPECT_EQ("Caf\xE9 Holding B.V.", Tekst("SELECT Bedrijfsnaam_A FROM HlvBedrijven WHERE FiNummer = '812345678'"));
    EXPECT_EQ("Cafe Holding B.V.", Tekst("SELECT Bedrijfsnaam FROM HlvBedrijven WHERE FiNummer = '812345678'"));
    EXPECT_EQ("M\xFCller \x80", Tekst("SELECT Achternaam_A FROM HlvPersonen WHERE KlantID = 900"));
    EXPECT_EQ("info@cafe.nl\x80", Tekst("SELECT Email FROM HlvBedrijven WHERE FiNummer = '812345678'"));
    EXPECT_EQ("www.cafe.nl/\x80", Tekst("SELECT Website FROM HlvBedrijven WHERE FiNummer = '812345678'"));
    // The return, and the annual accounts' first page.
    EXPECT_EQ("Caf\xE9 Holding B.V.", Aangifte().Strings[1]);
    ASSERT_TRUE(hoofd.GaNaarPagina("Gegevens jaarstuk"));
    QApplication::processEvents();
    auto* algemeen = hoofd.findChild<TJaarstukAlgemeen*>();
    ASSERT_NE(algemeen, nullptr);
    EXPECT_EQ("Caf\xE9 Holding B.V.", Cel(algemeen->kgCompanyName, 0, 0));

    // A grid of the return: a paste of lines with a character it cannot hold pastes the rest.
    TKolomGrid* grid = nullptr;
    NaarItemGrid(hoofd, 34, grid);
    ASSERT_NE(grid, nullptr);
    KlikCel(grid, 0, 0);
    Plak(QStringLiteral("Ren\u00E9e ") + kLach + QStringLiteral(" M\u00FCller\nTweede post\n"));
    EXPECT_EQ("Renee  Muller", Cel(grid, 0, 0));   // a plain-text column: the letters without their accents
    EXPECT_EQ("Tweede post", Cel(grid, 0, 1));
    EXPECT_EQ("Het teken \"" + kLach.toStdString() + "\" (U+1F600) kan niet worden opgeslagen en is niet overgenomen.",
              Notitie());
    KlikCel(grid, 0, 2);
    TypTeken(kLach);
    EXPECT_EQ("", Editor(grid));

    // The PDF of the return: its folder and its text keep the accent.
    const TGeenMapOpener geenOpener;
    auto gestart = std::make_shared<bool>(false);
    ASSERT_TRUE(Voer("axAfdrukken", {Bij<TkxDruk>([gestart](TkxDruk& d) {
                                         Klik(d.btVerwijderen);
                                         Vink(d.Vakje(0));
                                         Klik(d.btPdf);
                                         *gestart = true;
                                     }),
                                     PdfKlaar(gestart)}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    const fs::path pdf = TekstNaarPad(hoofd.DirTeksten) / "Pdf bestanden" / TekstNaarPad("Caf\xE9 Holding B.V._812345678")
                         / "Aangifte.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << pdf.string();
    QProcess tekst;
    tekst.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(tekst.waitForFinished(60000));
    const QString inhoud = QString::fromUtf8(tekst.readAllStandardOutput());
    EXPECT_TRUE(inhoud.contains(QStringLiteral("Caf\u00E9 Holding B.V."))) << inhoud.left(2000).toStdString();
}

// Bedrijfsgegevens: a fiscal number typed with spaces or pasted with dots keeps its nine digits, and OK takes it.
TEST_F(BewaardeTekst, AFiscalNumberTypedWithSpacesOrPastedWithDotsKeepsItsNineDigits)
{
    Start();
    std::vector<TDaad> bijBedrijf;
    bijBedrijf.push_back(Bij<TdlgNAWBedrijven>([](TdlgNAWBedrijven& d) {
        EXPECT_EQ("812345678", Cel(d.kgFiscaalNr, 0, 0));
        KlikCel(d.kgFiscaalNr, 0, 0);
        SelecteerWaardeNaKlik();
        Plak(QStringLiteral("812.345.678"));
        EXPECT_EQ("812345678", Editor(d.kgFiscaalNr));
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ("812345678", Cel(d.kgFiscaalNr, 0, 0));
    }));
    NieuweAangifte(QStringLiteral("Negen B.V."), QStringLiteral("812 345 678"), QStringLiteral("Negen 2021"),
                   std::move(bijBedrijf));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE FiNummer = '812345678'"));
    for (const std::string& melding : gebruiker_.meldingen)
        EXPECT_EQ(std::string::npos, melding.find("008123456")) << melding;
}

// The other fields of a nine-digit number take it as the company's fiscal number does: the search of the file
// management, the person chooser's filter and the BSN of "Persoonlijke gegevens", which OK then stores.
TEST_F(BewaardeTekst, ANineDigitNumberTypedOrPastedWithSpacesOrDotsKeepsItsNineDigitsInEveryField)
{
    Start();
    std::string zoekvoorwaarde;
    ASSERT_TRUE(Voer("kqdbVrijgevenAangiften", {Bij<TdlgBBvrijgeven>([](TdlgBBvrijgeven& d) { Klik(d.bbSelectie); }),
                                                Bij<TdlgSelectAangifte>([](TdlgSelectAangifte& z) {
                                                    NegenCijfers(z.kgFiNummer);
                                                    Klik(z.bbOk);
                                                }),
                                                Bij<TdlgBBvrijgeven>([&zoekvoorwaarde](TdlgBBvrijgeven& d) {
                                                    zoekvoorwaarde = d.simpelPaneel->text().toStdString();
                                                    Klik(d.bbTerug);
                                                })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_NE(zoekvoorwaarde.find("finummer=123456782"), std::string::npos) << zoekvoorwaarde;

    Sql("INSERT INTO HlvAdressen (ID, StraatPostbus, Huisnr, Postcode, Plaats) VALUES (900, 'Dorpsstraat', '1',"
        " '1234 AB', 'Zwolle')");
    Sql("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (900, 'P0900', 'p', 1)");
    Sql("INSERT INTO HlvPersonen (KlantID, AdresID, Achternaam) VALUES (900, 900, 'Jansen')");
    std::vector<TDaad> bijBedrijf;
    bijBedrijf.push_back(Bij<TdlgNAWBedrijven>([](TdlgNAWBedrijven& d) {
        Klik(d.btnLaatContactZien);
        Klik(d.sbNieuwContact);
    }));
    bijBedrijf.push_back(Bij<TdlgKiesPersoon>([](TdlgKiesPersoon& k) { Klik(k.bbSelectie); }));
    bijBedrijf.push_back(Bij<TdlgSelectPersoon>([](TdlgSelectPersoon& f) {
        NegenCijfers(f.kgSofi);
        // The filter emptied again: the person without a BSN is chosen.
        KlikEnSelecteer(f.kgSofi);
        DrukToets(Qt::Key_Delete);
        Klik(f.bbterug);
    }));
    bijBedrijf.push_back(Bij<TdlgKiesPersoon>([](TdlgKiesPersoon& k) {
        // The list the filter ran anew stands on the person it shows: OK takes him without a click.
        ASSERT_EQ(1, k.DBgridKlanten->RijAantal());
        Klik(k.bbOk);
    }));
    bijBedrijf.push_back(WijzigContact());
    bijBedrijf.push_back(Bij<TdlgNAWgegevens>([](TdlgNAWgegevens& p) {
        NegenCijfers(p.kgSoFi);
        Klik(p.bbOk);
    }));
    NieuweAangifte(QStringLiteral("Negen B.V."), QStringLiteral("812345678"), QStringLiteral("Negen 2021"),
                   std::move(bijBedrijf));
    if (HasFatalFailure())
        return;
    EXPECT_EQ("123456782", Tekst("SELECT SoFiNummer FROM HlvPersonen WHERE KlantID = 900"));
}

// The file chooser that is up now: the path typed into its name field, Enter.
TDaad KiesBestand(const std::string& pad)
{
    return Bij<QFileDialog>(
        [pad](QFileDialog& d) { TypInBestandsDialoog(d, QString::fromStdString(pad)); });
}

// A click on a choice's circle, where a radio button wider than its caption takes it.
void KlikKeuze(QAbstractButton* keuze)
{
    ASSERT_NE(keuze, nullptr);
    keuze->setFocus();
    QTest::mouseClick(keuze, Qt::LeftButton, {}, QPoint(8, keuze->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(keuze->isChecked()) << keuze->text().toStdString();
}

// "Jaarstukken importeren vanuit Excel": Bladeren..., the workbook chosen, its warnings looked at, the choice
// (Overschrijven or Toevoegen) and OK.
std::vector<TDaad> WerkmapImport(const std::string& bestand, bool overschrijven)
{
    return {Bij<TExccelImpDlg>([](TExccelImpDlg& d) { Klik(d.bbOpenen); }), KiesBestand(bestand),
            Bij<TExccelImpDlg>([overschrijven](TExccelImpDlg& d) {
                if (d.bbWaarschuwing->isEnabled())
                    Klik(d.bbWaarschuwing);
                KlikKeuze(overschrijven ? d.rbOverschrijven : d.rbToevoegen);
                Klik(d.BBok);
            })};
}

// A workbook of one sheet whose descriptions are the texts given, each on a line of code 3b ("1b2. Kosten van
// onderzoek en ontwikkeling") with an amount. The texts are written as the file holds them (UTF-16), also
// characters Windows-1252 lacks: our own writer takes only system texts, so each is written as a placeholder of
// its length (a euro sign, which makes the writer keep two bytes a character, then a letter of its own), which is
// then replaced in the file.
std::string Werkmap(const QString& map, const std::vector<QString>& omschrijvingen)
{
    const auto plaatshouder = [](std::size_t i, qsizetype lengte) {
        return "\x80" + std::string(static_cast<std::size_t>(lengte - 1), static_cast<char>(0xC0 + i));
    };
    xls::TXlsWerkmap werkmap;
    xls::TXlsBlad blad;
    blad.Naam = "Blad1";
    blad.Rijen.push_back({xls::TXlsCel::Tekst("code"), xls::TXlsCel::Tekst("omsch"), xls::TXlsCel::Tekst("comm_dj")});
    for (std::size_t i = 0; i < omschrijvingen.size(); ++i)
        blad.Rijen.push_back({xls::TXlsCel::Tekst("3b"),
                              xls::TXlsCel::Tekst(plaatshouder(i, omschrijvingen[i].size())),
                              xls::TXlsCel::Getal(100)});
    werkmap.Bladen.push_back(std::move(blad));
    const std::string bestand = QDir(map).filePath(QStringLiteral("jaarstuk.xls")).toStdString();
    std::string reden;
    EXPECT_TRUE(xls::SchrijfWerkmap(bestand, werkmap, reden)) << reden;
    std::string bytes;
    {
        std::ifstream in(bestand, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto utf16 = [](const QString& tekst) {
        std::string eenheden;
        for (const QChar e : tekst)
            eenheden += std::string{static_cast<char>(e.unicode() & 0xFF), static_cast<char>(e.unicode() >> 8)};
        return eenheden;
    };
    for (std::size_t i = 0; i < omschrijvingen.size(); ++i) {
        const std::string oud = utf16(NaarQString(plaatshouder(i, omschrijvingen[i].size())));
        const std::size_t plek = bytes.find(oud);
        EXPECT_NE(plek, std::string::npos) << i;
        if (plek != std::string::npos)
            bytes.replace(plek, oud.size(), utf16(omschrijvingen[i]));
    }
    std::ofstream(bestand, std::ios::binary | std::ios::trunc) << bytes;
    return bestand;
}

// The descriptions of the items of the row of code 3b in the open return.
std::vector<std::string> Omschrijvingen(const TXqHoofdForm& hoofd)
{
    std::vector<std::string> uit;
    const TLWinstPackage* pakket = hoofd.HlvWinstData1().GetActivePackage();
    const TLRowData* rij = pakket ? pakket->GetRowDataByCode("3b") : nullptr;
    // The row's page keeps a blank line for a new item after the others.
    for (int i = 0; rij && i < rij->Count(); ++i)
        if (!rij->GetItem(i)->Omsch.empty())
            uit.push_back(rij->GetItem(i)->Omsch);
    return uit;
}

// Jaarstukken > Balans > 1b2 after a workbook imported with "Overschrijven" and saved: a click into its
// description and Tab leave the return unchanged and its text as the import stored it. The import stores each
// description as its plain-text column keeps it, and its warnings name every description it changed.
TEST_F(BewaardeTekst, AVisitedImportedDescriptionIsStoredAsItWasAndTheImportNamesEveryTextItChanged)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    QTemporaryDir map;
    const std::string bestand =
        Werkmap(map.path(), {QStringLiteral("Caf\u00E9 Zo\u00EB \u20AC"), QStringLiteral("\u0141\u00F3d\u017A"),
                             QStringLiteral("Gewoon")});
    ASSERT_TRUE(Voer("kqExcelImport", WerkmapImport(bestand, true))) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ((std::vector<std::string>{"Cafe Zoe \x80", "Lodz", "Gewoon"}), Omschrijvingen(hoofd));
    ASSERT_FALSE(gebruiker_.resultaten.empty());
    const std::vector<std::string>& waarschuwingen = gebruiker_.resultaten.back().second;
    const std::string einde = ": een of meer tekens zijn vervangen door hun gewone vorm of weggelaten, zoals de "
                              "omschrijving ze kan bevatten.";
    for (const std::string& regel : {"Omschrijving \"Cafe Zoe \x80\" in Blad1 rij 1" + einde,
                                    "Omschrijving \"Lodz\" in Blad1 rij 2" + einde})
        EXPECT_NE(std::find(waarschuwingen.begin(), waarschuwingen.end(), regel), waarschuwingen.end())
            << ::testing::PrintToString(waarschuwingen);
    EXPECT_EQ(2, std::count_if(waarschuwingen.begin(), waarschuwingen.end(),
                               [](const std::string& r) { return r.rfind("Omschrijving", 0) == 0; }));
    WijzigEnSlaOp("100");
    ASSERT_FALSE(Gewijzigd);

    TKolomGrid* grid = nullptr;
    NaarItemGrid(hoofd, 2, grid);
    ASSERT_NE(grid, nullptr);
    for (int rij : {0, 1}) {
        KlikCel(grid, 0, rij);
        DrukToets(Qt::Key_Tab);
    }
    EXPECT_FALSE(Gewijzigd);
    EXPECT_EQ((std::vector<std::string>{"Cafe Zoe \x80", "Lodz", "Gewoon"}), Omschrijvingen(hoofd));
}

// What a description keeps of each character is the same whichever road it comes by: typed key by key and
// pasted into the row's grid, and read by the imports of a workbook, a text file and an XML file, each with
// what it adds to the row's items.
TEST_F(BewaardeTekst, ACharacterComesOutTheSameByEveryRoadIntoADescription)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    struct Geval {
        QString tekst;
        std::string gehouden;
    };
    const Geval gevallen[] = {
        {QStringLiteral("Caf\u00E9"), "Cafe"},                  // an accented letter: its plain letter
        {QStringLiteral("\u0141\u00F3d\u017A"), "Lodz"},        // letters the code page lacks: their plain letter
        {QStringLiteral("\u20AC 5"), "\x80 5"},                 // the euro sign: itself
        {QStringLiteral("a\u00A7b"), "ab"},                     // a sign a plain text does not take: left out
        {QString::fromUcs4(U"x\U0001F600y"), "xy"},             // no form in the code page: left out
        {QStringLiteral("\uFB01n"), "fin"},                     // a ligature: its letters
    };
    QTemporaryDir map;
    std::vector<QString> teksten;
    for (const Geval& g : gevallen)
        teksten.push_back(g.tekst);
    std::vector<std::string> verwacht;
    for (const Geval& g : gevallen)
        verwacht.push_back(g.gehouden);

    // The imports, each adding its lines to the row's items.
    ASSERT_TRUE(Voer("kqExcelImport", WerkmapImport(Werkmap(map.path(), teksten), true)));
    std::string tekstBestand = "\xEF\xBB\xBFWA2021;;;\r\nkop\r\nkop\r\n";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xml><Root>";
    for (const QString& tekst : teksten) {
        tekstBestand += "3b;100;;" + tekst.toStdString() + "\r\n";
        xml += "<regel><code>3b</code><Bedrag>100</Bedrag><Omschrijving>" + tekst.toStdString() +
               "</Omschrijving></regel>";
    }
    xml += "</Root></xml>";
    for (const auto& [naam, inhoud] : {std::pair<const char*, std::string>{"jaarstuk.txt", tekstBestand},
                                       std::pair<const char*, std::string>{"jaarstuk.xml", xml}}) {
        SCOPED_TRACE(naam);
        const std::string pad = QDir(map.path()).filePath(QString::fromLatin1(naam)).toStdString();
        std::ofstream(pad, std::ios::binary) << inhoud;
        ASSERT_TRUE(hoofd.GaNaarPagina("Gegevens jaarstuk"));
        QApplication::processEvents();
        auto* algemeen = hoofd.findChild<TJaarstukAlgemeen*>();
        ASSERT_NE(algemeen, nullptr);
        ASSERT_TRUE(SpeelTijdens({KiesBestand(pad), Bij<TCVSImpDlg>([](TCVSImpDlg& d) {
                                      KlikKeuze(d.rbAlleenEind);
                                      Klik(d.BBok);
                                  })},
                                 [&] { Klik(algemeen->slImportTotaal); }));
    }
    std::vector<std::string> alle;
    for (int keer = 0; keer < 3; ++keer)
        alle.insert(alle.end(), verwacht.begin(), verwacht.end());
    ASSERT_EQ(alle, Omschrijvingen(hoofd));

    // Typed key by key over the first lines' descriptions, then pasted over them: each with a mark of its road
    // after it, so that what the road left is told from what the import left.
    TKolomGrid* grid = nullptr;
    NaarItemGrid(hoofd, 2, grid);
    ASSERT_NE(grid, nullptr);
    for (const bool geplakt : {false, true}) {
        const QString merk = geplakt ? QStringLiteral(" p") : QStringLiteral(" k");
        for (std::size_t i = 0; i < teksten.size(); ++i) {
            SCOPED_TRACE((geplakt ? "pasted " : "typed ") + teksten[i].toStdString());
            KlikCel(grid, 0, static_cast<int>(i));
            SelecteerWaardeNaKlik();
            if (geplakt) {
                Plak(teksten[i] + merk);
            } else {
                for (const char32_t teken : (teksten[i] + merk).toUcs4())
                    if (teken < 128)
                        TypToetsen(QString(QChar(teken)));
                    else
                        TypTeken(QString::fromUcs4(&teken, 1));
            }
            DrukToets(Qt::Key_Tab);
            alle[i] = verwacht[i] + merk.toStdString();
        }
        EXPECT_EQ(alle, Omschrijvingen(hoofd));
    }
}

} // namespace
} // namespace halvorin::testing
