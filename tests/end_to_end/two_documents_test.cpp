// A client's return that lives in two documents, in the real program (in-process, offscreen, a fresh home,
// installed as the entry routine installs it): an ordinary open of either document asks which document the
// return keeps, and each answer does what it says.

#include "program_start.h"

#include "admin/ui/company_chooser_dialog.h"
#include "admin/ui/quick_search_dialog.h"
#include "database/data_module.h"
#include "shell/ui/main_form.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace halvorin::testing {
namespace {

constexpr const char* kBedrijf = "Drukkerij Het Anker B.V.";
constexpr const char* kVraag = "voor deze aangifte gaan gebruiken?";
constexpr const char* kPrullenbak = "naar de prullenbak verplaatsen?";

class TweeDocumenten : public TProgrammaStart<> {
protected:
    // The return's document name as the document row keeps it.
    std::string Naam(std::int64_t id)
    {
        const auto r = hoofd_->GetDataModule().Verbinding()->Query(
            "SELECT Bestandsnaam FROM HlvDocumenten WHERE ID = ?", {ado::Value(id)});
        return r.rows.empty() ? std::string() : r.rows[0][0].AsText();
    }
    // The document that the client's return record links to.
    std::int64_t Gekoppeld() { return Int("SELECT DocumentID FROM HlvAangifte WHERE Jaar = 2021"); }
    std::int64_t Vlag(std::int64_t id) { return Int("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(id)); }
    std::int64_t Slot(std::int64_t id)
    {
        const std::int64_t lock = Int("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + std::to_string(id));
        return lock < 0 ? 0 : lock;
    }

    void Sluit()
    {
        Gewijzigd = false;
        ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
        ASSERT_FALSE(hoofd_->DocumentOpen());
    }
    // "Bestand > Nieuw" for the company that is already there, chosen in "Kies onderneming".
    void NieuweVoorBestaandBedrijf(const QString& naam)
    {
        Voer("axNieuw", {Bij<TdlgNieuwDb>([](TdlgNieuwDb& w) {
                             Klik(w.rbBestaand);
                             Klik(w.bbVolgende);
                         }),
                         Bij<TdlgKiesBedrijfs>([](TdlgKiesBedrijfs& d) { Klik(d.bbOk); }),
                         OpNaamPagina([naam](TdlgNieuwDb& w) {
                             QTest::mouseClick(w.kgNaamAangifte, Qt::LeftButton);
                             QTest::keyClick(w.kgNaamAangifte, Qt::Key_A, Qt::ControlModifier);
                             QTest::keyClicks(w.kgNaamAangifte, naam);
                             Klik(w.bbVoltooien);
                         })});
    }
    // "Bestand > Openen": the document's name typed into the quick search on "Bestandsnaam", OK.
    void Open(const std::string& naam)
    {
        ASSERT_TRUE(Voer("axOpenen", {Bij<TdlgSnelZoeken>([naam](TdlgSnelZoeken& z) {
                                          for (QAbstractButton* knop : z.rgKnoppen->buttons())
                                              if (knop->text() == QStringLiteral("Bestandsnaam"))
                                                  Klik(knop);
                                          ASSERT_EQ("Bestandsnaam", z.GetZoekVeld());
                                          QTest::mouseClick(z.LabeledEdit1, Qt::LeftButton);
                                          QTest::keyClick(z.LabeledEdit1, Qt::Key_A, Qt::ControlModifier);
                                          QTest::keyClicks(z.LabeledEdit1, QString::fromStdString(naam));
                                          Klik(z.bbOk);
                                      })}))
            << ::testing::PrintToString(gebruiker_.meldingen);
    }
};

// An ordinary open of a document that is not the one the return record links to asks which document the return
// keeps: No stops the open and releases the document; Yes moves the record and keeps the other document live
// unless the user moves it to the recycle bin.
TEST_F(TweeDocumenten, AnOpenOfTheOtherDocumentAsksWhichDocumentTheReturnKeeps)
{
    Start();
    NieuweAangifte(QString::fromLatin1(kBedrijf), QStringLiteral("812345678"), QStringLiteral("Anker 2021"));
    if (HasFatalFailure())
        return;
    const std::int64_t eerste = hoofd_->DocumentID();
    const std::string eersteNaam = Naam(eerste);
    EXPECT_EQ(eerste, Gekoppeld());
    Sluit();
    if (HasFatalFailure())
        return;

    // The return deleted, a new one made for the company (nothing else is live now), and the first document
    // put back from the recycle bin, as the database administration does: two live documents, the record on the
    // second.
    gebruiker_.regels = {{"wilt verwijderen?", mrOk}};
    Open(eersteNaam);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(Voer("kqAangifteverwijderen", {}));
    EXPECT_EQ(0, Vlag(eerste));
    NieuweVoorBestaandBedrijf(QStringLiteral("Anker tweede"));
    ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    const std::int64_t tweede = hoofd_->DocumentID();
    const std::string tweedeNaam = Naam(tweede);
    EXPECT_NE(eerste, tweede);
    EXPECT_EQ(tweede, Gekoppeld());
    EXPECT_FALSE(gebruiker_.Gemeld(kVraag)) << ::testing::PrintToString(gebruiker_.meldingen);
    Sluit();
    if (HasFatalFailure())
        return;
    for (const char* tabel : {"HlvDocumenten SET Flag = 1 WHERE ID", "HlvKlantenDocumenten SET Flag = 1 WHERE DocumentID"})
        Sql(std::string("UPDATE ") + tabel + " = " + std::to_string(eerste));

    // An ordinary open of the first document: No stops the open; the document is released, the record stays.
    gebruiker_.meldingen.clear();
    gebruiker_.regels = {{kVraag, mrNo}};
    Open(eersteNaam);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(gebruiker_.Gemeld("ook opgeslagen in een ander document: \r\n" + tweedeNaam))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(gebruiker_.Gemeld("is opgeslagen in een ander document: \r\n" + tweedeNaam))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(hoofd_->DocumentOpen());
    EXPECT_EQ(0, Slot(eerste));
    EXPECT_EQ(tweede, Gekoppeld());

    // Yes, and the other document stays: the record follows the open document.
    gebruiker_.meldingen.clear();
    gebruiker_.regels = {{kVraag, mrYes}, {kPrullenbak, mrNo}};
    Open(eersteNaam);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(eerste, hoofd_->DocumentID());
    EXPECT_TRUE(gebruiker_.Gemeld(std::string("Wilt u het andere document: \r\n") + tweedeNaam + "\r\n" + kPrullenbak))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(eerste, Gekoppeld());
    EXPECT_EQ(1, Vlag(tweede));

    // An open of the document the record already links to asks nothing.
    Sluit();
    if (HasFatalFailure())
        return;
    gebruiker_.meldingen.clear();
    Open(eersteNaam);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(hoofd_->DocumentOpen());
    EXPECT_FALSE(gebruiker_.Gemeld(kVraag)) << ::testing::PrintToString(gebruiker_.meldingen);

    // The second document opened with Yes and Yes: the first one goes to the recycle bin.
    Sluit();
    if (HasFatalFailure())
        return;
    gebruiker_.regels = {{kVraag, mrYes}, {kPrullenbak, mrYes}};
    Open(tweedeNaam);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(tweede, hoofd_->DocumentID());
    EXPECT_EQ(tweede, Gekoppeld());
    EXPECT_EQ(0, Vlag(eerste));
}

} // namespace
} // namespace halvorin::testing
