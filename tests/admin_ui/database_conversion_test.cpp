// "Conversie uit vorig jaar" on an office database (SQLite file and PostgreSQL server): last year's return
// documents are blobs written by the return stream with last year's version; the main form's side stores
// this year's returns through the shell's own document operations on the real database.

#include "conversion_main_form.h"
#include "admin/database_conversion.h"
#include "admin/ui/conversion_choice_dialog.h"
#include "admin/ui/database_conversion_dialog.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/return_info.h"
#include "database/return_info_repairs.h"
#include "forms/modal_helpers.h"
#include "foundation/memory_stream.h"
#include "new_return_rows.h"
#include "profit/winst_data.h"
#include "returnmodel/previous_year.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"
#include "shell/return_lifecycle.h"
#include "shell/return_record.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvorin::testing {
namespace {

class DbConversieTest : public NieuweAangifteDatabaseTest {
protected:
    void SetUp() override
    {
        NieuweAangifteDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        MaakAangifte();
        tabel_ = OpPostgres() ? "HlvB_" + groep_ : std::string("Standaardopslagtabel");
        ZoekAangifteDocumentSlot() = [](std::int32_t klant, std::int32_t jaar, std::int32_t periode,
                                        std::int32_t middel, std::int32_t sub, std::int32_t& id, std::string& naam) {
            return ZoekAangifteDocument(klant, jaar, static_cast<std::uint8_t>(periode),
                                        static_cast<std::uint8_t>(middel), sub, id, naam);
        };
        ado::Connection& c = *Module().Verbinding();
        for (int k = 1; k <= 8; ++k)
            Bedrijf(c, k, "Bedrijf " + std::to_string(k), "12345678" + std::to_string(k));
        c.Execute("UPDATE HlvKlanten SET Flag = 0 WHERE ID = 8", {});
        for (int k = 1; k <= 7; ++k)
            VorigJaarDocument(100 + k, k, "klant" + std::to_string(k) + ".v21a", Blob(k, 5000 + k));
        VorigJaarDocument(108, 1, "weg.v21a", Blob(1, 1), 0);                  // deleted: never listed
        VorigJaarDocument(109, 8, "oudeklant.v21a", Blob(8, 1));              // client no longer live
        hoofd_ = std::make_unique<TProefHoofdForm>(Module());
        conv_ = std::make_unique<TXQConv>(&hoofd_->Stroom);
    }
    void TearDown() override
    {
        conv_.reset();
        hoofd_.reset();
        ZoekAangifteDocumentSlot() = nullptr;
        VrijAangifte();
        NieuweAangifteDatabaseTest::TearDown();
    }

    // Last year's return of a company, as last year's program wrote it.
    static std::string Blob(int klant, long double verlies, std::int32_t versie = 2021005)
    {
        InitAangifte();
        Aangifte().Strings[1] = "Bedrijf " + std::to_string(klant);
        Aangifte().Strings[4] = "12345678" + std::to_string(klant);
        Aangifte().Strings[7] = "01012020";
        Aangifte().Strings[8] = "31122020";
        TCFMoederRec& regel = Aangifte().Lijsten.CFMoederList->GetRegel(0);
        regel.Boekjaarbegin = "01012019";
        regel.boekjaareind = "31122019";
        regel.Resteert = verlies;
        TVorigJaarStroom oud(versie);
        TMemoryStream blob;
        EXPECT_TRUE(oud.SaveToStream(blob));
        InitAangifte();
        const auto& m = blob.Memory();
        return std::string(m.begin(), m.end());
    }
    // A document of last year with its blob in the test's storage table, client link and return row.
    void VorigJaarDocument(int id, int klant, const std::string& naam, const std::string& inhoud, int flag = 1)
    {
        TMemoryStream blob;
        blob.Write(inhoud.data(), static_cast<std::int64_t>(inhoud.size()));
        blob.SetPosition(0);
        std::int32_t blobID = 0;
        BergNieuweBlob(tabel_, blobID, 2020, klant, id, blob);
        ado::Connection& c = *Module().Verbinding();
        c.Execute("INSERT INTO HlvDocumenten (ID, Flag, Blobtabel, BlobID, SoortDocument, Bestandsnaam, AlleenLezen,"
                  " LockGebruikerID) VALUES (?, ?, ?, ?, 'Kelvra2021', ?, 0, 0)",
                  {id, flag, tabel_, blobID, naam});
        c.Execute("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {klant, id});
        c.Execute("INSERT INTO HlvAangifte (KlantID, DocumentID, Jaar, Periode, BelastingMiddel, HuidigeStatusID,"
                  " HuidigeTaakCode, SubNummer) VALUES (?, ?, 2020, 40, 4, 0, 100, ?)",
                  {klant, id, id});
    }
    // This year's live return of a client converted earlier from last year's document.
    void EerdereConversie(int vorigJaar, int id, int klant, int flag = 1, int periode = 40)
    {
        AangifteRij(*Module().Verbinding(), id, klant, flag, "eerder" + std::to_string(id) + ".v22a", periode);
        Module().Verbinding()->Execute("UPDATE HlvDocumenten SET Blobtabel = ? WHERE ID = ?", {tabel_, id});
        UpdateConversie(vorigJaar, id);
    }
    std::vector<TConvDBInfo> Rijen() { return LeesConversieDocumenten(Module()); }
    TConvDBInfo Rij(int documentID)
    {
        for (const TConvDBInfo& r : Rijen())
            if (r.DocumentID == documentID)
                return r;
        ADD_FAILURE() << "geen rij " << documentID;
        return {};
    }
    TConversieRunUitkomst Run(std::vector<int> documenten, bool lang = false,
                              std::function<bool(const TConvDBInfo&, long double&)> koers = {})
    {
        std::vector<TConvDBInfo> rijen;
        for (int id : documenten)
            rijen.push_back(Rij(id));
        std::vector<TConvDBInfo*> wijzers;
        for (TConvDBInfo& r : rijen)
            wijzers.push_back(&r);
        TConversieRunStappen stappen;
        stappen.VraagKoers = std::move(koers);
        return ConverteerAangiften(*hoofd_, wijzers, lang, stappen);
    }
    // This year's document converted from last year's one (HlvConversie), 0 when none.
    std::int32_t Geconverteerd(int vorigJaar) { return GetConversieDocumentDJ(vorigJaar); }
    // The loss carried over into this year's stored return.
    long double OvergenomenVerlies(std::int32_t document)
    {
        HlvDocumentenRec rec;
        TMemoryStream s;
        if (!GetDocument(document, rec, false) || !LaadBlob(rec.Blobtabel, rec.BlobID, s))
            return -1;
        s.SetPosition(0);
        TXQ_IOStream lezer{"V22", "A", {}, {}};
        if (!lezer.ReadStream(s))
            return -2;
        return Aangifte().Lijsten.CFMoederList->GetRegel(0).VerliesDochter;
    }
    std::vector<std::int64_t> Statussen(std::int32_t document)
    {
        std::vector<std::int64_t> uit;
        for (const auto& r : Module().Verbinding()->Query(
                 "SELECT s.StatusCode FROM HlvStatusRegel s INNER JOIN HlvAangifte a ON a.ID = s.AangifteID"
                 " WHERE a.DocumentID = ? ORDER BY s.ID",
                 {document}).rows)
            uit.push_back(r[0].AsInteger());
        return uit;
    }

    std::string tabel_;
    std::unique_ptr<TProefHoofdForm> hoofd_;
    std::unique_ptr<TXQConv> conv_;
};

TEST_P(DbConversieTest, ThreeRowsBecomeLiveReturnsWithTheirLinksStatusFiguresAndConversionRows)
{
    const auto uitkomst = Run({101, 102, 104});
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    EXPECT_EQ(3, uitkomst.Verwerkt);
    ado::Connection& c = *Module().Verbinding();
    for (int k : {1, 2, 4}) {
        SCOPED_TRACE(k);
        const std::int32_t nieuw = Geconverteerd(100 + k);
        ASSERT_NE(0, nieuw);
        HlvDocumentenRec rec;
        ASSERT_TRUE(GetDocument(nieuw, rec, false));
        EXPECT_EQ(1, rec.Flag);
        EXPECT_EQ("Kelvra2022", rec.SoortDocument);
        EXPECT_EQ("klant" + std::to_string(k) + ".v22a", rec.Bestandsnaam);   // ".v21a" cut off
        EXPECT_EQ(tabel_, rec.Blobtabel);   // last year's document group
        EXPECT_EQ(k, KlantVanDocument(nieuw));
        const auto aangifte = c.Query("SELECT Jaar, Periode FROM HlvAangifte WHERE DocumentID = ?", {nieuw});
        ASSERT_EQ(1u, aangifte.rows.size());
        EXPECT_EQ(2021, aangifte.rows[0][0].AsInteger());
        EXPECT_EQ(40, aangifte.rows[0][1].AsInteger());
        EXPECT_EQ(1, c.Query("SELECT COUNT(*) FROM HlvUitSchatVelden WHERE KlantID = ? AND Jaar = 2021", {k})
                         .rows[0][0].AsInteger());
        EXPECT_EQ((std::vector<std::int64_t>{2000}), Statussen(nieuw));
        EXPECT_EQ(5000 + k, OvergenomenVerlies(nieuw));   // last year's remaining loss
        std::int32_t gevonden = 0;
        std::string naam;
        EXPECT_TRUE(ZoekAangifteDocument(k, 2021, 40, 4, 0, gevonden, naam));
        EXPECT_EQ(nieuw, gevonden);
    }
    EXPECT_FALSE(hoofd_->Winst.ConversionArmed());
    // The list now shows them converted.
    EXPECT_TRUE(IsGeconverteerd(Rij(101), false));
    EXPECT_FALSE(IsGeconverteerd(Rij(101), true));
}

TEST_P(DbConversieTest, AfterALongBookYearTheNameEndsInExtAndThePeriodIs41)
{
    Run({105}, true);
    const std::int32_t nieuw = Geconverteerd(105);
    ASSERT_NE(0, nieuw);
    EXPECT_EQ("klant5_Ext.v22a", GetDocumentBestandsnaam(nieuw));
    EXPECT_EQ(41, Module().Verbinding()->Query("SELECT Periode FROM HlvAangifte WHERE DocumentID = ?", {nieuw})
                      .rows[0][0].AsInteger());
    EXPECT_EQ(1, Module().Verbinding()->Query("SELECT COUNT(*) FROM HlvUitExtraJaar WHERE KlantID = 5", {})
                     .rows[0][0].AsInteger());
    EXPECT_TRUE(IsGeconverteerd(Rij(105), true));
    EXPECT_FALSE(IsGeconverteerd(Rij(105), false));
}

TEST_P(DbConversieTest, AnEarlierConversionIsOverwrittenAfterTheQuestionAndStaysLive)
{
    EerdereConversie(101, 201, 1);
    scherm_->ZetAntwoord(mrNo);
    Run({101});
    EXPECT_EQ((std::vector<std::string>{"Het document klant1.v21a  ten behoeve van \r\nBedrijf 1 is al eerder "
                                        "geconverteerd.\r\nWilt u het bestaande aangiftedocument overschrijven?"}),
              Meldingen());
    EXPECT_EQ((std::vector<std::int64_t>{}), Statussen(201));
    EXPECT_EQ(0, hoofd_->Opgeslagen);

    scherm_->ZetAntwoord(mrYes);
    Run({101});
    EXPECT_EQ(1u, Meldingen().size());
    EXPECT_EQ(201, Geconverteerd(101));
    EXPECT_EQ(5001, OvergenomenVerlies(201));
    // The overwritten return keeps its name and, after the 2900 line, is a fresh conversion again: the
    // lookup of the client's return finds it live instead of marking it deleted.
    EXPECT_EQ("eerder201.v22a", GetDocumentBestandsnaam(201));
    EXPECT_EQ((std::vector<std::int64_t>{2900, 2000}), Statussen(201));
    std::int32_t gevonden = 0;
    std::string naam;
    EXPECT_TRUE(ZoekAangifteDocument(1, 2021, 40, 4, 0, gevonden, naam));
    EXPECT_EQ(201, gevonden);
    EXPECT_TRUE(BestaatDocument(201, false));

    // An earlier conversion that was deleted gives a new document without a question.
    EerdereConversie(102, 202, 2, 0);
    Run({102});
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    EXPECT_NE(0, Geconverteerd(102));
    EXPECT_NE(202, Geconverteerd(102));
}

// A document that could not be read said only "Kan bestand ... niet converteren.", and a body that broke off
// showed the reader's English "General error reading: Stream read error" before it.
TEST_P(DbConversieTest, AnUnreadableBlobIsReportedWithItsReasonAndTheRunGoesOn)
{
    ado::Connection& c = *Module().Verbinding();
    const std::int32_t blob = static_cast<std::int32_t>(
        c.Query("SELECT BlobID FROM HlvDocumenten WHERE ID = 103", {}).rows[0][0].AsInteger());
    const std::string goed = Blob(3, 5003);
    const struct {
        const char* soort;
        std::string inhoud;
        std::string reden;
    } gevallen[] = {
        {"tekst", "geen aangifte van vorig jaar",
         "Het bestand is geen aangiftebestand vennootschapsbelasting 2021 van dit programma."},
        {"leeg", "", "Het opgeslagen document is leeg."},
        {"ander jaar", Blob(3, 5003, 2020005), "Fout. Data is van het jaar 2020 en niet van 2021"},
        {"nieuwer", Blob(3, 5003, 2099005), "Er is een update nodig om de gegevens te lezen"},
        {"afgebroken", goed.substr(0, goed.size() / 2),
         "Het bestand is beschadigd of onvolledig en kan niet worden gelezen."},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.soort);
        TMemoryStream kapot;
        kapot.Write(geval.inhoud.data(), static_cast<std::int64_t>(geval.inhoud.size()));
        ASSERT_TRUE(BergBlob(tabel_, blob, kapot));
        const auto uitkomst = Run({103});
        // The one message, in Dutch with its reason, under an error icon.
        const auto gezien = scherm_->Meldingen();
        ASSERT_EQ(1u, gezien.size()) << ::testing::PrintToString(Meldingen());
        EXPECT_EQ("Kan bestand klant3.v21a niet converteren.\r\n" + geval.reden, gezien[0].tekst);
        EXPECT_EQ(mtError, gezien[0].dialoogSoort);
        Meldingen();
        EXPECT_EQ(1, uitkomst.Verwerkt);
        EXPECT_EQ(0, Geconverteerd(103));
        EXPECT_FALSE(hoofd_->Winst.ConversionArmed());
    }
    // The run goes on with the next document.
    const auto uitkomst = Run({103, 104});
    EXPECT_EQ(1u, Meldingen().size());
    EXPECT_EQ(2, uitkomst.Verwerkt);
    EXPECT_EQ(0, Geconverteerd(103));
    EXPECT_NE(0, Geconverteerd(104));
}

TEST_P(DbConversieTest, TheFactorDividesAmountsAnEmptyOneLeavesThemAndCancellingStopsTheRun)
{
    int gevraagd = 0;
    const auto uitkomst = Run({101, 102, 104}, false, [&](const TConvDBInfo&, long double& koers) {
        ++gevraagd;
        koers = gevraagd == 1 ? 2.0L : 0.0L;
        return gevraagd < 3;
    });
    EXPECT_TRUE(uitkomst.Gestopt);
    EXPECT_EQ(2, uitkomst.Verwerkt);
    EXPECT_EQ(2501, OvergenomenVerlies(Geconverteerd(101)));   // 5001 / 2, half away from zero
    EXPECT_EQ(5002, OvergenomenVerlies(Geconverteerd(102)));
    EXPECT_EQ(0, Geconverteerd(104));   // the run stopped before it; the two before stay converted
}

TEST_P(DbConversieTest, BatchModeFromSixRowsBothFlagsClearedAfterwardsAndSkippedDuplicatesListed)
{
    Run({101, 102, 104, 105, 106});
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{false, true}, {false, false}}), hoofd_->Vlaggen);

    // Client 3's return of this year lives in another document than the one converted earlier from 103: in a
    // batch the main form's check refuses without a question, and the run names the skipped file at its end.
    EerdereConversie(103, 203, 3);
    Module().Verbinding()->Execute("DELETE FROM HlvAangifte WHERE DocumentID = 203", {});
    AangifteRij(*Module().Verbinding(), 213, 3, 1, "ander.v22a");
    hoofd_->Vlaggen.clear();
    scherm_->Wis();
    for (int i = 0; i < 6; ++i)
        scherm_->ZetAntwoord(mrYes);
    const auto uitkomst = Run({101, 102, 103, 104, 105, 106});
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}), hoofd_->Vlaggen);
    EXPECT_EQ(std::vector<std::string>{"klant3.v21a"}, uitkomst.Dubbel);
    const auto& vastgelegd = scherm_->Vastgelegd();
    ASSERT_FALSE(vastgelegd.empty());
    EXPECT_EQ("Conversie uit vorig jaar", vastgelegd.back().tekst);
    EXPECT_EQ(std::vector<std::string>{"klant3.v21a"}, vastgelegd.back().regels);

    // An error escaping the run still clears both flags.
    hoofd_->Vlaggen.clear();
    hoofd_->OpslaanFaalt = true;
    EXPECT_THROW(Run({107, 101, 102, 104, 105, 106}), std::runtime_error);
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}), hoofd_->Vlaggen);
    EXPECT_FALSE(hoofd_->Winst.ConversionArmed());
}

// ---- The screens.

void Schermafdruk(QWidget& w, const char* naam)
{
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QCoreApplication::applicationDirPath() + "/" + naam));
}

std::vector<std::string> Kolom(const TConvDbDlg& d, int kolom)
{
    std::vector<std::string> uit;
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
        uit.push_back(d.ListView1->topLevelItem(i)->text(kolom).toStdString());
    return uit;
}

QTreeWidgetItem* Item(const TConvDbDlg& d, const std::string& bestand)
{
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
        if (d.ListView1->topLevelItem(i)->text(3).toStdString() == bestand)
            return d.ListView1->topLevelItem(i);
    return nullptr;
}

TEST_P(DbConversieTest, TheListMarksConvertedRowsRefusesTheirTicksAndSortsBothWays)
{
    EerdereConversie(102, 202, 2);
    TConvDbDlg d(*hoofd_);
    d.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.Gelezen(); }, 5000));
    EXPECT_EQ((std::vector<std::string>{"klant1.v21a", "klant2.v21a", "klant3.v21a", "klant4.v21a", "klant5.v21a",
                                        "klant6.v21a", "klant7.v21a"}),
              [&] { auto k = Kolom(d, 3); std::sort(k.begin(), k.end()); return k; }());
    ASSERT_NE(nullptr, Item(d, "klant2.v21a"));
    EXPECT_EQ("Geconverteerd", Item(d, "klant2.v21a")->text(0).toStdString());
    EXPECT_EQ(" ", Item(d, "klant1.v21a")->text(0).toStdString());
    EXPECT_EQ("0 geselecteerd", d.panel0->text().toStdString());
    EXPECT_FALSE(d.sbConvert->isEnabled());

    // A converted row cannot be ticked: its information is shown and the tick goes.
    Item(d, "klant2.v21a")->setCheckState(0, Qt::Checked);
    const std::string groep = OpPostgres() ? groep_ : "Standaardopslagtabel";
    EXPECT_EQ((std::vector<std::string>{"Kelvra2022 aangifte voor Bedrijf 2 bestaat al.\n\rDe documentnaam is "
                                        ":eerder202.v22a, opgeslagen in groep " + groep}),
              Meldingen());
    EXPECT_EQ(Qt::Unchecked, Item(d, "klant2.v21a")->checkState(0));
    Item(d, "klant1.v21a")->setCheckState(0, Qt::Checked);
    EXPECT_EQ("1 geselecteerd", d.panel0->text().toStdString());
    EXPECT_TRUE(d.sbConvert->isEnabled());
    d.Alleschecken(true);
    EXPECT_EQ("6 geselecteerd", d.panel0->text().toStdString());
    EXPECT_EQ(Qt::Unchecked, Item(d, "klant2.v21a")->checkState(0));
    Schermafdruk(d, "conversie_uit_vorig_jaar.png");

    // Every column click turns the direction, whichever column it is.
    d.ListView1ColumnClick(4);
    EXPECT_FALSE(d.Oplopend);
    EXPECT_EQ("Bedrijf 7", Kolom(d, 4).front());
    d.ListView1ColumnClick(4);
    EXPECT_TRUE(d.Oplopend);
    EXPECT_EQ("Bedrijf 1", Kolom(d, 4).front());
    d.ListView1ColumnClick(3);
    EXPECT_FALSE(d.Oplopend);
    EXPECT_EQ("klant7.v21a", Kolom(d, 3).front());

    // After a long book year the period-41 conversion counts: none here, so the row is plain and tickable.
    d.Alleschecken(false);
    d.cbLangBoekjaar->setChecked(true);
    EXPECT_EQ(" ", Item(d, "klant2.v21a")->text(0).toStdString());
    Item(d, "klant2.v21a")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(std::vector<std::string>{}, Meldingen());
    EXPECT_EQ("1 geselecteerd", d.panel0->text().toStdString());
}

TEST_P(DbConversieTest, ConvertingFromTheDialogAsksFirstAndAsksTheFactorPerDocument)
{
    TConvDbDlg d(*hoofd_);
    d.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.Gelezen(); }, 5000));
    for (const char* naam : {"klant1.v21a", "klant4.v21a", "klant6.v21a"})
        Item(d, naam)->setCheckState(0, Qt::Checked);
    d.cbMetKoers->setChecked(true);

    // First document: a factor below 0,02 is refused and the dialog stays; the run cannot be closed meanwhile;
    // then 2. Second: left empty. Third: cancelled, which stops the run.
    bool sluitbaar = true;
    int koersDialogen = 0;
    std::function<void(QWidget*)> beantwoord = [&](QWidget* w) {
        auto* k = qobject_cast<TdbKoersDlg*>(w);
        ASSERT_NE(nullptr, k);
        ++koersDialogen;
        if (koersDialogen == 1) {
            EXPECT_EQ("Bedrijf 1 (123456781)", k->lbAangifte->text().toStdString());
            Schermafdruk(*k, "omrekening_functionele_valuta.png");
            static_cast<QDialog&>(d).reject();
            sluitbaar = !d.isVisible();
            k->kgVgKoers->setText("0,01");
            k->bStart->click();
            EXPECT_TRUE(k->isVisible());
            // The cursor is in the refused factor, at its end, for the user to correct it.
            EXPECT_EQ(k->focusWidget(), k->kgVgKoers);
            EXPECT_FALSE(k->kgVgKoers->hasSelectedText());
            EXPECT_EQ(k->kgVgKoers->text().size(), k->kgVgKoers->cursorPosition());
            k->kgVgKoers->setText("2");
            k->bStart->click();
        } else if (koersDialogen == 2) {
            EXPECT_EQ("2", k->kgVgKoers->text().toStdString());   // the value stays for the next document
            k->kgVgKoers->clear();
            k->bStart->click();
        } else {
            k->btnAnnuleren->click();
            return;
        }
        // The same dialog serves the next document: it is hidden now, so the next one that shows is it.
        test::BijModaalVenster(beantwoord);
    };
    test::BijModaalVenster(beantwoord, &d);
    scherm_->ZetAntwoord(mrOk);
    d.sbConvertClick();
    EXPECT_FALSE(sluitbaar);
    EXPECT_EQ(3, koersDialogen);
    const auto meldingen = Meldingen();
    ASSERT_EQ(2u, meldingen.size());
    EXPECT_EQ("Converteer de geselecteerde (3) aangiftes van vorig jaar naar dit jaar?", meldingen[0]);
    EXPECT_EQ("Het getal moet vallen binnen het bereik: \r\n0 of 0,02 .. 20", meldingen[1]);
    EXPECT_EQ(2501, OvergenomenVerlies(Geconverteerd(101)));
    EXPECT_EQ(5004, OvergenomenVerlies(Geconverteerd(104)));
    EXPECT_EQ(0, Geconverteerd(106));
    // The list was read again: the two converted rows are marked, nothing is ticked, the dialog is free.
    EXPECT_EQ("Geconverteerd", Item(d, "klant1.v21a")->text(0).toStdString());
    EXPECT_EQ("Geconverteerd", Item(d, "klant4.v21a")->text(0).toStdString());
    EXPECT_EQ("0 geselecteerd", d.panel0->text().toStdString());
    EXPECT_FALSE(d.Bezig);
    EXPECT_TRUE(d.ebClose->isEnabled());
    EXPECT_FALSE(d.ProgressBar1->isVisible());
    EXPECT_EQ((std::vector<std::pair<bool, bool>>{{false, true}, {false, false}}), hoofd_->Vlaggen);

    // Anything but OK to the question converts nothing.
    Item(d, "klant6.v21a")->setCheckState(0, Qt::Checked);
    scherm_->ZetAntwoord(mrCancel);
    d.sbConvertClick();
    EXPECT_EQ(1u, Meldingen().size());
    EXPECT_EQ(0, Geconverteerd(106));
}

TEST_P(DbConversieTest, AnEmptyListSaysWhyItIsEmpty)
{
    Module().Verbinding()->Execute("UPDATE HlvDocumenten SET Flag = 0", {});
    TConvDbDlg d(*hoofd_);
    d.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.Gelezen(); }, 5000));
    EXPECT_EQ(0, d.ListView1->topLevelItemCount());
    EXPECT_EQ("Er staan geen aangiften van vorig jaar in de database: er is niets om te converteren.",
              d.panel0->text().toStdString());
    EXPECT_FALSE(d.sbConvert->isEnabled());
}

HALVORIN_BEIDE_ENGINES(DbConversieTest);

TEST(KiesConversie, EachButtonAnswersItsChoiceAndCancelAnswers2)
{
    const struct {
        const char* knop;
        int resultaat;
    } gevallen[] = {{"sbBasVJ_DB", 115}, {"sbBasVJ_CL", 105}, {"sbBasDJ_Cl", 106}, {"btnAnnuleren", 2}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.knop);
        test::BijModaalVenster([&](QWidget* w) {
            auto* d = qobject_cast<TdlgKiesConversie*>(w);
            ASSERT_NE(nullptr, d);
            EXPECT_EQ("Maak een keuze", d->windowTitle().toStdString());
            EXPECT_EQ("Corvane Desktop VPB Programma 2021 Database", d->sbBasVJ_DB->text().toStdString());
            EXPECT_EQ("Corvane Desktop VPB Programma 2021 Solo", d->sbBasVJ_CL->text().toStdString());
            EXPECT_EQ("Corvane Desktop VPB Programma 2022 Solo", d->sbBasDJ_Cl->text().toStdString());
            if (std::string(g.knop) == "sbBasVJ_DB")
                Schermafdruk(*d, "maak_een_keuze.png");
            d->findChild<QPushButton*>(g.knop)->click();
        });
        EXPECT_EQ(g.resultaat, KiesConversie(nullptr));
    }
    test::BijModaalVenster([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(2, KiesConversie(nullptr));
}

} // namespace
} // namespace halvorin::testing
