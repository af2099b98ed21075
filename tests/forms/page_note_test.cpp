// The page note: read from and stored in the note store, the own marking of the current page, the dialog's
// rules on closing, its colours, limits and window position.

#include "common/temporary_home.h"
#include "forms/form_control_utilities.h"
#include "forms/note_store.h"
#include "forms/column_grid.h"
#include "forms/page_note.h"
#include "forms/house_small_controls.h"
#include "forms/radio_group.h"
#include "foundation/layered_settings.h"
#include "foundation/user_interaction.h"
#include "forms/window_positions.h"
#include "modal_helpers.h"
#include "foundation/ui/screen_routines_ui.h"
#include "test_form.h"
#include "test_main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace halvorin::test {
namespace {

// Notes kept in memory by their key, as the note table keeps them.
class GeheugenOpslag : public TNotitieOpslag {
public:
    using Sleutel = std::tuple<std::int32_t, std::string, std::string, std::int32_t>;
    bool ZoekNotitie(std::int32_t id, std::int32_t kenmerk, const std::string& pagina, const std::string& subForm,
                     THlvNotitieRec& rec) override
    {
        // Id 0 never finds a note, even if one was stored under it.
        if (id == 0)
            return false;
        // The key runs id, subForm, pagina, kenmerk, which differs from the order of the
        // parameters. Both names are strings, so swapping them would compile and find nothing.
        const auto it = rijen.find({id, subForm, pagina, kenmerk});
        if (it == rijen.end())
            return false;
        rec = it->second;
        // The flag is cleared on the copy handed out and not in the stored row. A note that is
        // read and stored again therefore arrives with Nieuw false, while a first store keeps it
        // true.
        rec.Nieuw = false;
        return true;
    }
    void BergNotitie(const THlvNotitieRec& rec) override
    {
        // A second store under the same key replaces the row, so the number of rows can't show it;
        // this counter can.
        ++geborgen;
        rijen[{rec.AangifteID, rec.SubForm, rec.Pagina, rec.Kenmerk}] = rec;
    }
    int MaxTekstLengte() override { return max; }

    std::map<Sleutel, THlvNotitieRec> rijen;
    int geborgen = 0;
    int max = 255;
};

// The current page is fixed at "Balans" and "Activa". Notes opened for these names concern the
// current page, and those for "Winst" and "Resultaat" another one.
class NotitieHoofdForm : public TestHoofdForm {
public:
    std::string HuidigeSubFormNaam() override { return "Balans"; }
    std::string HuidigePaginaNaam() override { return "Activa"; }
    std::string HuidigeTocTekst() override { return "Balans activa"; }
    void ZetEigenMarkering(int severity, const std::string& tekst) override
    {
        markeringen.emplace_back(severity, tekst);
    }
    QColor Kleur() override { return kleur; }
    std::vector<std::pair<int, std::string>> markeringen;
    QColor kleur = QColor(236, 233, 216);
};

class PaginaNotitie : public ::testing::Test {
protected:
    // Installing the test's store returns the one that was there before. The member that keeps it
    // is declared last, so opslag exists by the time its address is handed over.
    PaginaNotitie() : vorige_(InstalleerNotitieOpslag(&opslag))
    {
        StartFormsEenheid();
        HerstelVarList();
        VeldVerlatenOk = true;
        ToonActief(&hoofd);
    }
    // This body runs before the members are destroyed, so the earlier store is back in place while
    // opslag still exists.
    ~PaginaNotitie() override { InstalleerNotitieOpslag(vorige_); }

    // Opens the note of the page and lets `doe` work in the dialog; then OK.
    void Bewerk(const std::string& subForm, const std::string& pagina, std::function<void(TfrmNotitie*)> doe)
    {
        // The callback is set up before ToonNotitie(), which doesn't return until the dialog
        // closes. The click on OK comes after the test's own step.
        BijModaalVenster([doe](QWidget* w) {
            auto* dialoog = qobject_cast<TfrmNotitie*>(w);
            ASSERT_NE(nullptr, dialoog);
            doe(dialoog);
            dialoog->bbOk->click();
        });
        ToonNotitie(1234, subForm, pagina, 2);
    }

    testing::TemporaryHome thuis;
    GeheugenOpslag opslag;
    NotitieHoofdForm hoofd;
    ScopedRecordingInteraction meldingen;

private:
    TNotitieOpslag* vorige_;
};

TEST_F(PaginaNotitie, NewEmptyNoteIsNotStoredAndAnEmptiedOneIsStoredEmpty)
{
    // OK on an untouched new note stores nothing.
    Bewerk("Winst", "Resultaat", [](TfrmNotitie*) {});
    EXPECT_EQ(0, opslag.geborgen);

    // The two line ends after the text are dropped on storing, and the title falls back to the
    // name of the page.
    Bewerk("Winst", "Resultaat", [](TfrmNotitie* d) { d->Memo1->setPlainText(QStringLiteral("Nakijken\n\n")); });
    ASSERT_EQ(1u, opslag.rijen.size());
    const THlvNotitieRec& rij = opslag.rijen.begin()->second;
    EXPECT_EQ("Nakijken", rij.Tekst);
    EXPECT_EQ("Resultaat", rij.Titel);
    EXPECT_EQ(2, rij.Kenmerk);
    EXPECT_TRUE(rij.Nieuw);

    QString gelezen;
    // The text is read before it is cleared, which shows that the dialog opened with the stored
    // note.
    Bewerk("Winst", "Resultaat", [&gelezen](TfrmNotitie* d) {
        gelezen = d->Memo1->toPlainText();
        d->Memo1->clear();
    });
    EXPECT_EQ(QStringLiteral("Nakijken"), gelezen);
    // Unlike a new empty note, an existing note that is emptied does reach the store, as the
    // second call.
    EXPECT_EQ(2, opslag.geborgen);
    EXPECT_EQ("", opslag.rijen.begin()->second.Tekst);
    EXPECT_FALSE(opslag.rijen.begin()->second.Nieuw);
    // A note of another page than the current one leaves the current page's marking alone.
    EXPECT_TRUE(hoofd.markeringen.empty());
}

TEST_F(PaginaNotitie, WarningOnTheCurrentPageGivesTheOwnMarkingCutTo255)
{
    // The text is longer than the store's 255 characters, so both the memo's limit and the cut of
    // the marking are put to the test.
    const std::string tekst(300, 'x');
    Bewerk("Balans", "Activa", [&tekst](TfrmNotitie* d) {
        d->Memo1->setPlainText(QString::fromStdString(tekst));
        // The severity is the item number plus 5, so item 3 is stored as 8.
        d->rgStatus->SetItemIndex(3);
        EXPECT_TRUE(BewaarBeeld(d, QStringLiteral("notitie.png")));
    });
    ASSERT_EQ(1u, hoofd.markeringen.size());
    EXPECT_EQ(8, hoofd.markeringen[0].first);
    // The heading and its line end take 47 characters, which leaves room for 208 of the x's. The
    // marking is cut as a whole, so it holds fewer of them than the stored note.
    const std::string verwacht = ("Eigen markering via notitie bij Balans activa\r\n" + std::string(300, 'x')).substr(0, 255);
    EXPECT_EQ(verwacht, hoofd.markeringen[0].second);
    // The memo took only the storable length.
    EXPECT_EQ(std::string(255, 'x'), opslag.rijen.begin()->second.Tekst);
    EXPECT_EQ(8, opslag.rijen.begin()->second.Severity);
}

TEST_F(PaginaNotitie, StatusWithoutTextIsRefusedAndTitleAndDeadlineFollowTheStatus)
{
    int pogingen = 0;
    BijModaalVenster([&](QWidget* w) {
        auto* d = qobject_cast<TfrmNotitie*>(w);
        // A status is chosen while the memo is still empty, which is the case that OK must refuse.
        d->rgStatus->SetItemIndex(1);
        EXPECT_TRUE(d->findChild<TKolomGrid*>(QStringLiteral("kgDeadLine"))->isVisible());
        d->bbOk->click();
        // The count goes up after the refused click, and the dialog must still be open for the
        // steps below.
        ++pogingen;
        EXPECT_TRUE(d->isVisible());
        // Typed into the cells' editors as a user does.
        QLineEdit* titel = d->findChild<TKolomGrid*>(QStringLiteral("kgTitel"))->Editor();
        titel->setFocus();
        titel->selectAll();
        // With the title emptied, the dialog has to make one from the note's text.
        QTest::keyClick(titel, Qt::Key_Delete);
        QLineEdit* deadline = d->findChild<TKolomGrid*>(QStringLiteral("kgDeadLine"))->Editor();
        deadline->setFocus();
        deadline->selectAll();
        QTest::keyClicks(deadline, QStringLiteral("31122022"));
        d->Memo1->setPlainText(QStringLiteral("De afschrijving op het pand is nog niet berekend, graag nakijken"));
        // The second click finds a text, so the dialog closes and ToonNotitie() returns.
        d->bbOk->click();
    });
    ToonNotitie(1234, "Balans", "Activa", 2);
    EXPECT_EQ(1, pogingen);
    const auto m = meldingen->Meldingen();
    ASSERT_EQ(1u, m.size());
    EXPECT_EQ("Geef een omschrijving voor uw waarschuwing in de notitie ", m[0].tekst);
    const THlvNotitieRec& rij = opslag.rijen.begin()->second;
    EXPECT_EQ(6, rij.Severity);
    EXPECT_EQ("De afschrijving op het pand is nog", rij.Titel.substr(0, 34));
    // The title is cut from the text at 35 characters; the 34 compared above end with the word
    // "nog".
    EXPECT_EQ(35u, rij.Titel.size());
    EXPECT_EQ("31122022", rij.DatumDeadline);

    // Statuses 6 to 9 show as items 1 to 4; no status clears the deadline.
    for (const int severity : {6, 7, 8, 9}) {
        // The severity is put straight into the stored row, so each round tests the way back: 6
        // shows as item 1 and 9 as item 4. Closing with OK must leave it as it was.
        opslag.rijen.begin()->second.Severity = severity;
        int item = -1;
        Bewerk("Balans", "Activa", [&item](TfrmNotitie* d) { item = d->rgStatus->ItemIndex(); });
        EXPECT_EQ(severity - 5, item);
        EXPECT_EQ(severity, opslag.rijen.begin()->second.Severity);
    }
    Bewerk("Balans", "Activa", [](TfrmNotitie* d) { d->sbTeBeoordelen->click(); });
    EXPECT_EQ(0, opslag.rijen.begin()->second.Severity);
    EXPECT_EQ("", opslag.rijen.begin()->second.DatumDeadline);
}

TEST_F(PaginaNotitie, MemoColoursFollowTheSchemeAndLimitFollowsTheStore)
{
    struct Geval { QColor schema; QColor achtergrond; QColor tekst; };
    // On the dark scheme colour the memo gets a dark background with light text, and on the light
    // one the same two colours change places.
    const Geval gevallen[] = {{QColor(40, 40, 60), QColor(0, 0, 139), QColor(240, 240, 176)},
                              {QColor(236, 233, 216), QColor(240, 240, 176), QColor(0, 0, 139)}};
    for (const Geval& g : gevallen) {
        // The main window's colour is set before the dialog opens, and the palette is read while
        // it is still open.
        hoofd.kleur = g.schema;
        QColor achtergrond, tekst;
        Bewerk("Winst", "Resultaat", [&](TfrmNotitie* d) {
            achtergrond = d->Memo1->palette().color(QPalette::Base);
            tekst = d->Memo1->palette().color(QPalette::Text);
        });
        EXPECT_EQ(g.achtergrond, achtergrond);
        EXPECT_EQ(g.tekst, tekst);
    }

    opslag.max = 4000;
    int limiet = 0;
    // The limit is taken from the store on opening, so the changed maximum shows in the next
    // dialog.
    Bewerk("Winst", "Resultaat", [&limiet](TfrmNotitie* d) { limiet = d->MaxLengte(); });
    EXPECT_EQ(4000, limiet);

    // A stored note longer than the limit opens and closes whole.
    opslag.max = 255;
    THlvNotitieRec lang;
    lang.AangifteID = 1234;
    lang.SubForm = "Winst";
    lang.Pagina = "Resultaat";
    lang.Kenmerk = 2;
    lang.Titel = "Lang";
    lang.Tekst = std::string(600, 'y');
    // The row goes straight into the map, past the dialog's own limit, which is how a text longer
    // than 255 can be there.
    opslag.rijen[{1234, "Winst", "Resultaat", 2}] = lang;
    Bewerk("Winst", "Resultaat", [&limiet](TfrmNotitie* d) { limiet = d->MaxLengte(); });
    // The limit is raised to the length of the stored text, so 600 characters survive an opening
    // and closing with OK.
    EXPECT_EQ(600, limiet);
    EXPECT_EQ(std::string(600, 'y'), (opslag.rijen[{1234, "Winst", "Resultaat", 2}].Tekst));
}

TEST_F(PaginaNotitie, WindowPositionKeptUnderNotitieSchermAndNoRecordRaises)
{
    // The dialog is moved and sized before OK, and its geometry is kept when it closes.
    Bewerk("Winst", "Resultaat", [](TfrmNotitie* d) { d->setGeometry(70, 80, 500, 400); });
    auto ini = HaalLokaleIni();
    // The default of -1 differs from the expected values, so a missing entry makes the check fail.
    EXPECT_EQ(70, ini->ReadInteger("NotitieScherm", "PosX", -1));
    EXPECT_EQ(500, ini->ReadInteger("NotitieScherm", "Breedte", -1));
    QRect gezien;
    Bewerk("Winst", "Resultaat", [&gezien](TfrmNotitie* d) { gezien = d->geometry(); });
    EXPECT_EQ(QRect(70, 80, 500, 400), gezien);

    TfrmNotitie dialoog;
    try {
        // Without a record the dialog can't be filled, and the exception must come with exactly
        // this text.
        dialoog.Initialiseer(nullptr);
        ADD_FAILURE() << "geen uitzondering";
    } catch (const std::exception& fout) {
        EXPECT_STREQ("TfrmNotitie.initialiseer: aStructure niet gevuld", fout.what());
    }
}

} // namespace
} // namespace halvorin::test
