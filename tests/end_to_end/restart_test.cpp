// A return's own data over a restart of the real program (offscreen, a fresh home, installed as the entry routine
// installs it): what the user answered and the name the return is stored under come back with that return when
// the program is started again as a new process on the same home, and never reach another return. The second
// start is this test program run once more, for the step that is its second half only.

#include "program_start.h"

#include "admin/ui/document_properties_dialog.h"
#include "forms/radio_group.h"
#include "screens/ui/annual_accounts_form.h"
#include "screens/ui/annual_accounts_general_pages.h"
#include "shell/ui/main_form.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

namespace halvorin::testing {
namespace {

class Herstart : public TProgrammaStart<> {
protected:
    Herstart() : TProgrammaStart({.actief = true}) {}

    // "Jaarstukken > Gegevens jaarstuk": the choice "Commercieel jaarstuk gelijk aan fiscaal jaarstuk".
    THlvRadioGroup* CommercieelGelijk()
    {
        EXPECT_TRUE(hoofd_->GaNaarPagina("Gegevens jaarstuk"));
        QApplication::processEvents();
        auto* form = dynamic_cast<TSubFrmJaarstuk*>(hoofd_->HuidigeSubForm());
        EXPECT_NE(form, nullptr) << hoofd_->HuidigePaginaNaam();
        return form && form->Algemeen ? form->Algemeen->rgAlleenFiscaalSturen : nullptr;
    }
    // The caption of the button that shows chosen in that choice, empty when neither is.
    std::string Antwoord()
    {
        THlvRadioGroup* keuze = CommercieelGelijk();
        if (!keuze)
            return "<no page>";
        std::string antwoord;
        for (int i = 0; i < keuze->AantalKnoppen(); ++i)
            if (keuze->Knop(i)->isChecked())
                antwoord += keuze->Knop(i)->text().toStdString();
        return antwoord;
    }
    // Ctrl+S in the main window.
    void Opslaan()
    {
        ASSERT_TRUE(ToetsInHoofd(Qt::Key_S, Qt::ControlModifier, {}));
        EXPECT_FALSE(Gewijzigd);
    }
    // "Bestand > Openen": the return found by its name.
    void Openen(const QString& naam)
    {
        TProgrammaStart::Openen(naam);
        if (HasFatalFailure())
            return;
        // The document's file name is kept in lower case; the open return keeps its name as it was typed.
        ASSERT_EQ(naam.toStdString(), ::halvorin::HuidigBestand);
    }
    // The stored description of the return document with this file name.
    std::string Omschrijving(const std::string& bestandsnaam)
    {
        const auto r = hoofd_->GetDataModule().Verbinding()->Query(
            "SELECT Omschrijving FROM HlvDocumenten WHERE Bestandsnaam = ?", {ado::Value(bestandsnaam)});
        return r.rows.size() != 1 ? "<" + std::to_string(r.rows.size()) + " rows>" : r.rows[0][0].AsText();
    }
};

// "Molen VPB 2021": "Ja" on "Commercieel jaarstuk gelijk aan fiscaal jaarstuk" and Ctrl+S; opened again, then
// Ctrl+N for another client's return. The answer stays with its return and the new return is stored under its
// own name, also after a restart (the second half below, in a process of its own).
TEST_F(Herstart, AReturnsAnswerAndNameLastAcrossARestartAndStayWithIt)
{
    Start();
    NieuweAangifte(QStringLiteral("Molen De Hoop B.V."), QStringLiteral("812345678"), QStringLiteral("Molen VPB 2021"));
    if (HasFatalFailure())
        return;
    THlvRadioGroup* keuze = CommercieelGelijk();
    ASSERT_NE(keuze, nullptr);
    EXPECT_EQ("", Antwoord());
    Klik(keuze->Knop(0));
    EXPECT_EQ("Ja", Antwoord());
    Opslaan();
    ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
    ASSERT_FALSE(hoofd_->DocumentOpen());

    Openen(QStringLiteral("Molen VPB 2021"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ("Ja", Antwoord());
    EXPECT_EQ("Molen VPB 2021", Omschrijving("molen vpb 2021.v22a"));

    ASSERT_TRUE(ToetsInHoofd(Qt::Key_N, Qt::ControlModifier,
                      NieuweAangifteDaden(QStringLiteral("Bakkerij Noord B.V."), QStringLiteral("850123458"),
                                          QStringLiteral("Noord 2021"))))
        << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(hoofd_->DocumentOpen());
    EXPECT_EQ("", Antwoord()) << "the answer of the return opened before";
    Opslaan();
    EXPECT_EQ("Noord 2021", Omschrijving("noord 2021.v22a"));
    EXPECT_EQ("Molen VPB 2021", Omschrijving("molen vpb 2021.v22a"));
    SluitHoofd();

    TweedeProces("Herstart.AfterARestartEachReturnHasItsOwnAnswerAndName");
}

// The second half of the test above: the program started again on its home.
TEST_F(Herstart, AfterARestartEachReturnHasItsOwnAnswerAndName)
{
    if (TweedeStartThuis().empty())
        GTEST_SKIP() << "the second start of AReturnsAnswerAndNameLastAcrossARestartAndStayWithIt, which runs it";
    Start(false);
    Openen(QStringLiteral("Molen VPB 2021"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ("Ja", Antwoord());
    Schermafdruk(hoofd_.get(), "restart_annual_accounts_answer.png");
    Openen(QStringLiteral("Noord 2021"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ("", Antwoord());
    // Stored again, the return keeps its own name.
    Gewijzigd = true;
    Opslaan();
    EXPECT_EQ("Noord 2021", Omschrijving("noord 2021.v22a"));
    EXPECT_EQ("Molen VPB 2021", Omschrijving("molen vpb 2021.v22a"));

    // A description typed in "Document eigenschappen" is what the next save stores.
    ASSERT_TRUE(Voer("kqDocumentEigenschap", {Bij<TdlgDocumentEigenschappen>([](TdlgDocumentEigenschappen& d) {
                         QTest::mouseClick(d.kgOmsch, Qt::LeftButton);
                         QTest::keyClick(d.kgOmsch, Qt::Key_A, Qt::ControlModifier);
                         QTest::keyClicks(d.kgOmsch, QStringLiteral("Noord, aangifte 2021"));
                         Klik(d.bbOk);
                     })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ("Noord, aangifte 2021", Omschrijving("noord 2021.v22a"));
    Gewijzigd = true;
    Opslaan();
    EXPECT_EQ("Noord, aangifte 2021", Omschrijving("noord 2021.v22a"));
}

} // namespace
} // namespace halvorin::testing
