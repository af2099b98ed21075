// A refused entry in the real program (in-process, offscreen, installed as the entry routine installs it), with
// the program's own message boxes: after a refused date, and after each refusal at OK, the cursor goes back to the
// refused field, so that the keys the user types next never land in another field; a sub-number takes two digits.

#include "program_start.h"

#include "admin/ui/company_dialog.h"
#include "admin/ui/office_dialogs.h"
#include "admin/ui/person_chooser_dialog.h"
#include "admin/ui/person_record_dialog.h"
#include "admin/ui/sub_numbers_dialog.h"
#include "forms/column_grid.h"
#include "forms/house_check_box.h"
#include "foundation/str_types.h"
#include "foundation/ui/qt_user_interaction.h"
#include "platform/ado/ado_value.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class GeweigerdeInvoer : public TProgrammaStart<> {
protected:
    GeweigerdeInvoer() : TProgrammaStart<>(TStartWijze{true, false}) {}
};

// The text of a one-cell grid as it shows.
std::string Cel(TKolomGrid* grid)
{
    return grid->GetCells(0, grid->Model().GridRij(0));
}

// Whether the widget is the grid or its cell editor.
bool InGrid(QWidget* w, TKolomGrid* grid)
{
    return w && (w == grid || grid->isAncestorOf(w));
}

// The window gets the keyboard again, as the window manager gives it back once a message over it has gone.
void Activeer(QWidget* venster)
{
    if (!venster->isActiveWindow()) {
        venster->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(venster));
    }
}

// The widget's name for a test's message: its object name, else its text (a button's).
std::string Naam(const QWidget* w)
{
    if (!w)
        return "nothing";
    return (w->objectName().isEmpty() ? w->property("text").toString() : w->objectName()).toStdString();
}

// The program's own message box that is up now: its text, and a mouse click on its OK.
TDaad OkOpMelding(std::string* tekst)
{
    return {[] { return Venster<QMessageBox>() != nullptr; },
            [tekst] {
                QMessageBox* box = Venster<QMessageBox>();
                *tekst = box->text().toStdString();
                QAbstractButton* ok = nullptr;
                for (QAbstractButton* knop : box->buttons())
                    if (knop->text() == QStringLiteral("OK"))
                        ok = knop;
                ASSERT_NE(ok, nullptr);
                QTest::mouseClick(ok, Qt::LeftButton);
            }};
}

// The program's own message box that is up now: its text, and a key on it (Enter by default) as the user answers
// it from the keyboard.
TDaad ToetsOpMelding(std::string* tekst, Qt::Key toets = Qt::Key_Return)
{
    return {[] { return Venster<QMessageBox>() != nullptr; },
            [tekst, toets] {
                QMessageBox* box = Venster<QMessageBox>();
                if (tekst)
                    *tekst = box->text().toStdString();
                Activeer(box);
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, toets);
            }};
}

// A field of a dialog refused at OK: what is typed into it first, a part of the message, what the user types
// after the message, which must land in that field, the field's text then, and the valid value it gets back.
// The message is answered with Enter, a question with the key of its answer that refuses (Escape for No); a
// question that leaving the field asks before OK's refusal (`vraag`) is answered No.
template <class D>
struct TGeweigerdVeld {
    const char* naam;
    std::function<QLineEdit*(D&)> veld;
    const char* fout;
    const char* melding;
    const char* getypt;
    const char* verwacht;
    const char* goed;
    Qt::Key antwoord = Qt::Key_Return;
    bool vraag = false;
};

// Types the text over the field's value, as the user does (a click, Ctrl+A, Delete, the keys): an empty text
// leaves the field empty.
void Vervang(QLineEdit* veld, const QString& tekst)
{
    QTest::mouseClick(veld, Qt::LeftButton);
    DrukToets(Qt::Key_A, Qt::ControlModifier);
    DrukToets(Qt::Key_Delete);
    TypToetsen(tekst);
}

// Types the text over the field's value and leaves the field with Tab.
void TypOver(QLineEdit* veld, const QString& tekst)
{
    Vervang(veld, tekst);
    DrukToets(Qt::Key_Tab);
}

// The two ways the user gives OK after typing a field: Enter in a field (OK being the default button; in another
// field than the refused one, the telephone number, where the dialog has more), or a mouse click on OK.
enum class TOkWijze { EnterElders, KlikOpOk };
constexpr TOkWijze kOkWijzen[] = {TOkWijze::EnterElders, TOkWijze::KlikOpOk};

// A case of the walk: the refused field's name and the way OK was given.
template <class D>
std::string Geval(const TGeweigerdVeld<D>& g, TOkWijze wijze)
{
    return std::string(g.naam) + (wijze == TOkWijze::EnterElders ? ", OK by Enter" : ", OK by a click");
}

// Walks the refusals of a dialog whose fields are line edits, each once for either way of giving OK: the wrong
// value typed over the field, OK given (`elders` is the other field, `ok` the button), the real message answered
// from the keyboard; then the focus must be in the refused field with nothing selected, what is typed goes in
// there at the end, and the field gets a valid value again for the next case. The message and the field's text
// after the typing are kept per case, in the order of the cases and ways.
template <class D>
std::vector<TDaad> WeigerBijOk(const std::vector<TGeweigerdVeld<D>>& gevallen,
                               std::function<QLineEdit*(D&)> elders, std::function<QPushButton*(D&)> ok,
                               std::vector<std::string>& meldingen, std::vector<std::string>& naMelding)
{
    std::vector<TDaad> daden;
    meldingen.assign(gevallen.size() * std::size(kOkWijzen), {});
    naMelding.assign(meldingen.size(), {});
    auto scherm = std::make_shared<QtUserInteraction>();
    auto vorige = std::make_shared<UserInteraction*>(nullptr);
    daden.push_back(Bij<D>([scherm, vorige](D&) { *vorige = InstallUserInteraction(scherm.get()); }));
    std::size_t i = 0;
    for (const TGeweigerdVeld<D>& g : gevallen) {
        for (const TOkWijze wijze : kOkWijzen) {
            daden.push_back(Bij<D>([g, wijze, elders, ok](D& d) {
                Activeer(&d);
                Vervang(g.veld(d), QString::fromLatin1(g.fout));
                if (wijze == TOkWijze::EnterElders) {
                    // Leaving the field may ask a question first (`vraag`).
                    QTest::mouseClick(elders(d), Qt::LeftButton);
                    Activeer(&d);
                    DrukToets(Qt::Key_Return);
                } else {
                    QTest::mouseClick(ok(d), Qt::LeftButton);
                }
            }));
            if (g.vraag)
                daden.push_back(ToetsOpMelding(nullptr, Qt::Key_Escape));
            daden.push_back(ToetsOpMelding(&meldingen[i], g.antwoord));
            daden.push_back(Bij<D>([g, wijze, &naMelding, i](D& d) {
                SCOPED_TRACE(Geval(g, wijze));
                Activeer(&d);
                QApplication::processEvents();
                QLineEdit* veld = g.veld(d);
                QWidget* focus = QApplication::focusWidget();
                EXPECT_EQ(focus, veld) << "the focus is on " << Naam(focus);
                EXPECT_FALSE(veld->hasSelectedText());
                Schermafdruk(&d, ("refused_at_ok_" + Geval(g, wijze) + ".png").c_str());
                // Keys typed elsewhere are not given: on OK they would bring up the next refusal unasked.
                if (focus == veld)
                    TypToetsen(QString::fromLatin1(g.getypt));
                naMelding[i] = veld->text().toStdString();
                TypOver(veld, QString::fromLatin1(g.goed));
            }));
            ++i;
        }
    }
    daden.push_back(Bij<D>([vorige](D&) { InstallUserInteraction(*vorige); }));
    return daden;
}

// The messages and the refused fields' texts of a walk, against its cases: the message holds the case's part
// (at its start when `vooraan`), the field the text typed after it.
template <class D>
void ControleerWeigeringen(const std::vector<TGeweigerdVeld<D>>& gevallen, const std::vector<std::string>& meldingen,
                           const std::vector<std::string>& naMelding, bool vooraan)
{
    std::size_t i = 0;
    for (const TGeweigerdVeld<D>& g : gevallen) {
        for (const TOkWijze wijze : kOkWijzen) {
            SCOPED_TRACE(Geval(g, wijze));
            const std::size_t plaats = meldingen[i].find(g.melding);
            EXPECT_TRUE(vooraan ? plaats == 0 : plaats != std::string::npos) << meldingen[i];
            EXPECT_EQ(g.verwacht, naMelding[i]);
            ++i;
        }
    }
}

// "Kantoorgegevens" (Kantoren beheren, Wijzig gegevens) refuses at OK a BECON number, an empty office name and an
// address's postcode and house number: OK given with Enter in "Telefoon" or with a click, after each message
// answered with Enter the cursor is in that field and "6" goes in there, not into "Telefoon" nor onto OK.
TEST_F(GeweigerdeInvoer, TheOfficeDialogPutsTheCursorInTheFieldItRefused)
{
    Start();
    using G = TGeweigerdVeld<TdlgKantoorDB>;
    const std::vector<G> gevallen = {
        {"becon", [](TdlgKantoorDB& d) { return d.kgBeconNr; }, "12345", "Het ingevulde beconnummer is niet correct",
         "6", "123456", ""},
        {"office name", [](TdlgKantoorDB& d) { return d.kgKantoorNaam; }, "", "U dient \"naam kantoor\" in te vullen",
         "De Toren", "De Toren", "Adviesbureau De Toren"},
        {"postcode", [](TdlgKantoorDB& d) { return d.kgPostCode[0]; }, "80", "Bezoekadres:", "6", "806", "8011 AA"},
        {"house number", [](TdlgKantoorDB& d) { return d.kgHuisNr[1]; }, "4a", "Postadres:", "6", "4a6", "12"},
    };
    std::vector<std::string> meldingen, naMelding;
    std::vector<TDaad> daden;
    daden.push_back(Bij<TdlgWijzigKantoor>([](TdlgWijzigKantoor& d) { Klik(d.bbWijzig); }));
    daden.push_back(Bij<TdlgKantoorDB>([](TdlgKantoorDB& d) {
        // A valid office to start from: its name, and the two addresses filled but for the field each case spoils.
        const std::pair<QLineEdit*, const char*> velden[] = {
            {d.kgKantoorNaam, "Adviesbureau De Toren"}, {d.kgStraat[0], "Kerkstraat"}, {d.kgHuisNr[0], "4"},
            {d.kgPostCode[0], "8011 AA"}, {d.kgPlaats[0], "Zwolle"}, {d.kgStraat[1], "Postbus"},
            {d.kgHuisNr[1], "12"}, {d.kgPostCode[1], "8000 AA"}, {d.kgPlaats[1], "Zwolle"}};
        for (const auto& [veld, tekst] : velden)
            TypOver(veld, QString::fromLatin1(tekst));
    }));
    for (TDaad& daad : WeigerBijOk<TdlgKantoorDB>(
             gevallen, [](TdlgKantoorDB& d) { return d.kgTelefoon; }, [](TdlgKantoorDB& d) { return d.bbOk; },
             meldingen, naMelding))
        daden.push_back(std::move(daad));
    daden.push_back(Bij<TdlgKantoorDB>([](TdlgKantoorDB& d) { Klik(d.bbAnnuleren); }));
    daden.push_back(Bij<TdlgWijzigKantoor>([](TdlgWijzigKantoor& d) { Klik(d.bbSluiten); }));
    ASSERT_TRUE(Voer("axKantorenBeheren", std::move(daden))) << ::testing::PrintToString(gebruiker_.meldingen);
    ControleerWeigeringen(gevallen, meldingen, naMelding, true);
}

// "Persoonlijke gegevens" of a new contact person refuses at OK an empty surname, a BSN that fails its check or
// belongs to another person, a start of the services after today that the user does not confirm, and an
// address's postcode and house number: OK given with Enter in the home telephone number or with a click, after
// each message the cursor is in that field and the keys go in there.
TEST_F(GeweigerdeInvoer, ThePersonDialogPutsTheCursorInTheFieldItRefused)
{
    Start();
    // Another person, who holds a BSN already.
    Sql("INSERT INTO HlvKlanten (Klantnummer, Flag) VALUES ('P1', 1)");
    Sql("INSERT INTO HlvPersonen (KlantID, SoFiNummer, Achternaam) VALUES (?, '111222333', 'Visser')",
        {ado::Value(Int("SELECT MAX(ID) FROM HlvKlanten"))});
    using G = TGeweigerdVeld<TdlgNAWgegevens>;
    const std::vector<G> gevallen = {
        {"surname", [](TdlgNAWgegevens& p) { return p.kgAchternaam; }, "", "De achternaam is nog niet ingevuld",
         "Jansen", "Jansen", "Pietersen"},
        // The number is shown with its nine digits: the last one is taken back before a new one.
        {"bsn", [](TdlgNAWgegevens& p) { return p.kgSoFi; }, "123456789", "Sofinummer 123456789 is onjuist",
         "\b2", "123456782", ""},
        // Leaving the field asks first whether to open the other person: No.
        {"bsn of another person", [](TdlgNAWgegevens& p) { return p.kgSoFi; }, "111222333",
         "Sofinummer 111222333 behoort al aan Visser", "\b2", "111222332", "", Qt::Key_Return, true},
        // The question answered No with Escape refuses the date.
        {"services start", [](TdlgNAWgegevens& p) { return p.kgKlantSinds; }, "01012089",
         "Dienstverlening na vandaag gestart?", "\b8", "01/01/2088", "", Qt::Key_Escape},
        // A year the field can never hold gets the date grids' warning.
        {"services start in the year 3005", [](TdlgNAWgegevens& p) { return p.kgKlantSinds; }, "01013005",
         "01/01/1890 .. 31/12/2090", "\b6", "01/01/3006", ""},
        {"postcode", [](TdlgNAWgegevens& p) { return p.kgPostCode; }, "80", "Postcode niet correct", "6", "806",
         "8011 AA"},
        // The field takes digits only: it is refused empty.
        {"house number", [](TdlgNAWgegevens& p) { return p.kgHuisNr; }, "", "Huis- of postbusnummer niet", "6", "6",
         "4"},
    };
    std::vector<std::string> meldingen, naMelding;
    std::vector<TDaad> daden;
    daden.push_back(Bij<TdlgNAWBedrijven>([](TdlgNAWBedrijven& d) {
        Klik(d.btnLaatContactZien);
        Klik(d.sbNieuwContact);
    }));
    daden.push_back(Bij<TdlgKiesPersoon>([](TdlgKiesPersoon& k) { Klik(k.bbNieuw); }));
    daden.push_back(Bij<TdlgNAWgegevens>([](TdlgNAWgegevens& p) {
        const std::pair<QLineEdit*, const char*> velden[] = {
            {p.kgAchternaam, "Pietersen"}, {p.kgStraat, "Kerkstraat"}, {p.kgHuisNr, "4"},
            {p.kgPostCode, "8011 AA"},     {p.kgPlaats, "Zwolle"}};
        for (const auto& [veld, tekst] : velden)
            TypOver(veld, QString::fromLatin1(tekst));
    }));
    for (TDaad& daad : WeigerBijOk<TdlgNAWgegevens>(
             gevallen, [](TdlgNAWgegevens& p) { return p.kgTelThuis; }, [](TdlgNAWgegevens& p) { return p.bbOk; },
             meldingen, naMelding))
        daden.push_back(std::move(daad));
    // The corrected person is not kept: Cancel, and yes to leaving the changes.
    gebruiker_.regels = {{"zonder de gewijzigde gegevens op te slaan", mrYes}};
    daden.push_back(Bij<TdlgNAWgegevens>([](TdlgNAWgegevens& p) { Klik(p.bbCancel); }));
    daden.push_back(Bij<TdlgKiesPersoon>([](TdlgKiesPersoon& k) { Klik(k.bbCancel); }));
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), std::move(daden));
    ControleerWeigeringen(gevallen, meldingen, naMelding, false);
}

// Every one-cell date grid of "Bedrijfsgegevens": a date that does not exist, typed and left with a click on
// another field, gets the program's warning; after OK the focus is back on the date, and what the user types
// then goes into the date, never into the client number beside it.
TEST_F(GeweigerdeInvoer, AfterARefusedDateTheKeysGoBackToTheDate)
{
    Start();
    struct Geval {
        const char* naam;
        TKolomGrid* TdlgNAWBedrijven::*grid;
    };
    const std::vector<Geval> gevallen = {{"kgKlanttot", &TdlgNAWBedrijven::kgKlanttot},
                                         {"kgKlantSinds", &TdlgNAWBedrijven::kgKlantSinds},
                                         {"kgVolmacht", &TdlgNAWBedrijven::kgVolmacht}};
    std::vector<TDaad> daden;
    std::vector<std::string> meldingen(gevallen.size());
    // The real message boxes while the dates are typed, as the user sees them.
    auto scherm = std::make_shared<QtUserInteraction>();
    auto vorige = std::make_shared<UserInteraction*>(nullptr);
    daden.push_back(Bij<TdlgNAWBedrijven>([scherm, vorige](TdlgNAWBedrijven& d) {
        TypInCel(d.kgKlantnummer, 0, 0, QStringLiteral("K001"));
        *vorige = InstallUserInteraction(scherm.get());
    }));
    for (std::size_t i = 0; i < gevallen.size(); ++i) {
        const Geval g = gevallen[i];
        daden.push_back(Bij<TdlgNAWBedrijven>([g](TdlgNAWBedrijven& d) {
            TKolomGrid* datum = d.*g.grid;
            KlikCel(datum, 0, 0);
            DrukToets(Qt::Key_A, Qt::ControlModifier);
            TypToetsen(QStringLiteral("30022021"));
            // The click on the company name leaves the date; the warning comes up meanwhile.
            KlikCel(d.kgbedrijfsnaam, 0, 0);
        }));
        daden.push_back(OkOpMelding(&meldingen[i]));
        daden.push_back(Bij<TdlgNAWBedrijven>([g](TdlgNAWBedrijven& d) {
            SCOPED_TRACE(g.naam);
            TKolomGrid* datum = d.*g.grid;
            Activeer(&d);
            QApplication::processEvents();
            EXPECT_TRUE(InGrid(QApplication::focusWidget(), datum))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            // The refused text stays for the user to correct.
            ASSERT_NE(datum->Editor(), nullptr);
            QString cijfers = datum->Editor()->text();
            cijfers.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            EXPECT_EQ(QStringLiteral("30022021"), cijfers);
            Schermafdruk(&d, (std::string("refused_date_") + g.naam + ".png").c_str());
            TypToetsen(QStringLiteral("Alfa"));
            EXPECT_EQ("K001", Cel(d.kgKlantnummer));
            EXPECT_NE(std::string::npos, Cel(d.kgbedrijfsnaam).find("Anker")) << Cel(d.kgbedrijfsnaam);
            // The date emptied, so that the dialog can be left.
            DrukToets(Qt::Key_A, Qt::ControlModifier);
            DrukToets(Qt::Key_Delete);
            DrukToets(Qt::Key_Tab);
            EXPECT_EQ(std::string::npos, Cel(datum).find_first_of("0123456789")) << Cel(datum);
        }));
    }
    daden.push_back(Bij<TdlgNAWBedrijven>([vorige](TdlgNAWBedrijven& d) {
        InstallUserInteraction(*vorige);
        EXPECT_EQ("K001", Cel(d.kgKlantnummer));
    }));
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), std::move(daden));
    for (const std::string& m : meldingen)
        EXPECT_EQ(0u, m.find("U heeft een niet-bestaande datum")) << m;
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvKlanten WHERE Klantnummer = 'K001'"));
}

// OK in "Bedrijfsgegevens" refuses a field (a fiscal number from the range of citizen service numbers, a postcode
// that is no postcode): after the program's message the cursor is in that field with its text, and what the user
// types next goes in there at the end, never over the client number or another field.
TEST_F(GeweigerdeInvoer, ARefusalAtOkPutsTheCursorInTheRefusedField)
{
    Start();
    struct Geval {
        const char* naam;
        TKolomGrid* TdlgNAWBedrijven::*grid;
        int kolom;
        const char* fout;       // typed over the field's value before OK
        const char* getypt;     // typed after the message
        const char* verwacht;   // the field's value then
        const char* melding;    // the start of the message
        const char* goed;       // typed over the field's value to go on
    };
    // The fiscal number field is full at nine digits: its last one is taken back first.
    const std::vector<Geval> gevallen = {
        {"fiscal number", &TdlgNAWBedrijven::kgFiscaalNr, 0, "111222333", "\b9", "111222339",
         "Fiscaalnummer [111222333]", "812345678"},
        {"postcode", &TdlgNAWBedrijven::kgPCWoonpl, 0, "80", "1", "801", "Bezoekadres:", "8011 AA"},
    };
    std::vector<TDaad> daden;
    std::vector<std::string> meldingen(gevallen.size());
    auto scherm = std::make_shared<QtUserInteraction>();
    auto vorige = std::make_shared<UserInteraction*>(nullptr);
    daden.push_back(Bij<TdlgNAWBedrijven>([scherm, vorige](TdlgNAWBedrijven& d) {
        TypInCel(d.kgKlantnummer, 0, 0, QStringLiteral("1001"));
        *vorige = InstallUserInteraction(scherm.get());
    }));
    for (std::size_t i = 0; i < gevallen.size(); ++i) {
        const Geval g = gevallen[i];
        daden.push_back(Bij<TdlgNAWBedrijven>([g](TdlgNAWBedrijven& d) {
            TKolomGrid* veld = d.*g.grid;
            KlikCel(veld, g.kolom, 0);
            DrukToets(Qt::Key_Home);
            DrukToets(Qt::Key_End, Qt::ShiftModifier);
            TypToetsen(QString::fromLatin1(g.fout));
            DrukToets(Qt::Key_Tab);
            // The click on OK brings up the refusal.
            QTest::mouseClick(d.bbOk, Qt::LeftButton);
        }));
        daden.push_back(OkOpMelding(&meldingen[i]));
        daden.push_back(Bij<TdlgNAWBedrijven>([g](TdlgNAWBedrijven& d) {
            SCOPED_TRACE(g.naam);
            TKolomGrid* veld = d.*g.grid;
            Activeer(&d);
            QApplication::processEvents();
            EXPECT_TRUE(InGrid(QApplication::focusWidget(), veld))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
            EXPECT_EQ(g.kolom, veld->Model().HuidigeDataCel().X);
            TypToetsen(QString::fromLatin1(g.getypt));
            Schermafdruk(&d, (std::string("refused_at_ok_") + g.naam + ".png").c_str());
            DrukToets(Qt::Key_Tab);
            EXPECT_EQ("1001", Trim(Cel(d.kgKlantnummer)));
            std::string tekst = veld->GetCells(g.kolom, veld->Model().GridRij(0));
            std::erase(tekst, ' ');
            EXPECT_EQ(g.verwacht, tekst);
            // The right value, so that the dialog can be left.
            KlikCel(veld, g.kolom, 0);
            DrukToets(Qt::Key_Home);
            DrukToets(Qt::Key_End, Qt::ShiftModifier);
            TypToetsen(QString::fromLatin1(g.goed));
            DrukToets(Qt::Key_Tab);
        }));
    }
    daden.push_back(Bij<TdlgNAWBedrijven>([vorige](TdlgNAWBedrijven&) { InstallUserInteraction(*vorige); }));
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), std::move(daden));
    for (std::size_t i = 0; i < gevallen.size(); ++i)
        EXPECT_NE(std::string::npos, meldingen[i].find(gevallen[i].melding)) << meldingen[i];
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvKlanten WHERE Klantnummer = '1001'"));
}

// "Subnummers" from the company dialog: a sub-number takes two digits, as 0 to 99 needs; a third digit typed is
// not taken, so 150 never becomes a tab "Btw 50" beside a real 50.
TEST_F(GeweigerdeInvoer, ASubNumberTakesTwoDigits)
{
    Start();
    std::vector<TDaad> daden;
    daden.push_back(Bij<TdlgNAWBedrijven>([](TdlgNAWBedrijven& d) {
        Klik(d.cbxBelSoortBTW);
        ASSERT_TRUE(d.bbNieuwSub->isEnabled());
        QTest::mouseClick(d.bbNieuwSub, Qt::LeftButton);
    }));
    daden.push_back(Bij<TdlgNAWsubnummers>([](TdlgNAWsubnummers& s) {
        KlikCel(s.kgSubNummer, 0, 0);
        TypToetsen(QStringLiteral("150"));
        EXPECT_EQ(QStringLiteral("15"), QApplication::focusWidget() ? QApplication::focusWidget()->property("text")
                                                                           .toString()
                                                                     : QString());
        DrukToets(Qt::Key_Tab);
        EXPECT_EQ("15", Trim(Cel(s.kgSubNummer)));
        Schermafdruk(&s, "sub_number_two_digits.png");
        Klik(s.bbToevoegen);
        ASSERT_EQ(1, s.TabControl1->count());
        EXPECT_EQ(QStringLiteral("Btw 15"), s.TabControl1->tabText(0));
        Klik(s.bbClose);
    }));
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), std::move(daden));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvSubBedrijven WHERE SubNummer = 15"));
    EXPECT_EQ(0, Int("SELECT COUNT(*) FROM HlvSubBedrijven WHERE SubNummer > 99"));
}

} // namespace
} // namespace halvorin::testing
