// The screens of a return that a colleague's program holds, in the real program (in-process, offscreen, installed
// as the entry routine installs it) on the embedded database and on an office's PostgreSQL server. The colleague's
// program is the lock probe, in a process of its own; the user opens the return read-only through the question of
// a held return. What writes the return is refused in words that name the colleague, and nothing is written:
// Instellingen > "Documenteigenschappen" (the name), "Overige medewerkers" (the client's users). "Aangifte
// ontgrendelen" asks the open's own question of a held return: answered read-only, the window stays read-only and
// closing writes nothing of the workflow; answered "vrijgeven en openen" and Ja, the user holds the return.

#include "choosing_user.h"
#include "office_group_server.h"
#include "program_start.h"

#include "common/lock_probe_program.h"
#include "common/stored_documents.h"
#include "admin/ui/db_list.h"
#include "admin/ui/document_properties_dialog.h"
#include "database/data_module.h"
#include "workflow/ui/status_page_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

template <class Basis>
class VastgehoudenTest : public Basis {
protected:
    void TearDown() override
    {
        collega_.reset();
        Basis::TearDown();
    }

    TsubFrmStatus* NaarPagina(const char* pagina)
    {
        TXqHoofdForm& hoofd = *this->hoofd_;
        EXPECT_TRUE(hoofd.GaNaarPagina(pagina)) << pagina;
        QApplication::processEvents();
        return dynamic_cast<TsubFrmStatus*>(hoofd.HuidigeSubForm());
    }

    std::string Tekst(const std::string& sql)
    {
        const auto r = this->hoofd_->GetDataModule().Verbinding()->Query(sql, {});
        return r.rows.empty() || r.rows[0][0].IsNull() ? std::string("-") : r.rows[0][0].AsText();
    }

    // What the return's workflow and its client's users hold, one text: compared before and after each road.
    std::string Werkstroom(std::int32_t aangifte)
    {
        const std::string a = std::to_string(aangifte);
        return Tekst("SELECT COUNT(*) FROM HlvStatusRegel WHERE AangifteID = " + a) + " " +
               Tekst("SELECT HuidigeTaakCode FROM HlvAangifte WHERE ID = " + a) + " " +
               Tekst("SELECT COUNT(*) FROM HlvKlantenGebruikers WHERE Relatie <> 'n' AND KlantID ="
                     " (SELECT KlantID FROM HlvAangifte WHERE ID = " + a + ")");
    }

    // `probe`: the lock probe's arguments for the database the program uses.
    void Doorloop(const QStringList& probe, const QString& wachtwoord)
    {
        TXqHoofdForm& hoofd = *this->hoofd_;
        auto& gebruiker = this->gebruiker_;
        const int id = hoofd.DocumentID();
        ASSERT_NE(id, 0);
        const auto aangifte = static_cast<std::int32_t>(this->Int("SELECT MAX(ID) FROM HlvAangifte"));
        ASSERT_GT(aangifte, 0);
        const std::string naam = Tekst("SELECT Bestandsnaam FROM HlvDocumenten WHERE ID = " + std::to_string(id));
        gebruiker.regels = {{"Wilt u het bestand opslaan?", mrNo}};
        ASSERT_TRUE(this->Voer("kqSluitenAangifte", {}));
        ASSERT_FALSE(hoofd.DocumentOpen());

        const std::string piet = std::to_string(BergProefGebruiker("pietersen", "Piet Pietersen"));
        collega_ = std::make_unique<Programma>(DOCUMENT_LOCK_PROBE, probe, wachtwoord);
        ASSERT_TRUE(collega_->Gestart());
        ASSERT_EQ("1 0", collega_->Vraag("lock " + std::to_string(id) + " " + piet));

        gebruiker.keuze = 1;
        this->Openen(QStringLiteral("Anker 2021"));
        ASSERT_EQ(1u, gebruiker.vragen.size());
        ASSERT_TRUE(hoofd.AlleenLezen());
        const std::string voor = Werkstroom(aangifte);

        {
            SCOPED_TRACE("Documenteigenschappen");
            // Off in the menu; run all the same (its key, a stale menu), it says who has the return, opens no
            // dialog and renames nothing.
            QAction* actie = this->Actie("kqDocumentEigenschap");
            ASSERT_NE(actie, nullptr);
            EXPECT_FALSE(actie->isEnabled());
            gebruiker.meldingen.clear();
            EXPECT_FALSE(this->SpeelTijdens({Bij<TdlgDocumentEigenschappen>([](TdlgDocumentEigenschappen& d) {
                                                d.kgNaamDoc->setText(QStringLiteral("Hernoemd"));
                                                Klik(d.bbOk);
                                            })},
                                            [&] { hoofd.kqDocumentEigenschapExecute(); }))
                << "the dialog opened";
            ASSERT_EQ(1u, gebruiker.meldingen.size()) << ::testing::PrintToString(gebruiker.meldingen);
            EXPECT_NE(gebruiker.meldingen[0].find("Deze aangifte is alleen-lezen geopend: Piet Pietersen heeft haar "
                                                  "open. De naam, de omschrijving en de documentgroep worden niet "
                                                  "gewijzigd."),
                      std::string::npos)
                << gebruiker.meldingen[0];
            EXPECT_EQ(naam, Tekst("SELECT Bestandsnaam FROM HlvDocumenten WHERE ID = " + std::to_string(id)));
        }
        {
            SCOPED_TRACE("Overige medewerkers");
            TsubFrmStatus* pagina = NaarPagina("Assistent en accordant");
            ASSERT_NE(pagina, nullptr);
            EXPECT_FALSE(pagina->btnToevoegenA->isEnabled());
            EXPECT_FALSE(pagina->btnVerwijderenA->isEnabled());
            // The handlers behind the buttons, run all the same, say why and open no window.
            for (int knop = 0; knop < 2; ++knop) {
                gebruiker.meldingen.clear();
                EXPECT_FALSE(this->SpeelTijdens({Bij<TdlgKiesGebruiker>([](TdlgKiesGebruiker& d) { Klik(d.bbOk); })},
                                                [&] {
                                                    if (knop == 0)
                                                        pagina->WijzigMedewerker(0);
                                                    else
                                                        pagina->VerwijderOverigeMedewerker(0);
                                                }))
                    << "a window came";
                EXPECT_TRUE(gebruiker.Gemeld(std::string("Deze aangifte is alleen-lezen geopend: Piet Pietersen heeft "
                                                         "haar open. ") + kOverigeGeweigerd))
                    << ::testing::PrintToString(gebruiker.meldingen);
            }
            EXPECT_EQ(voor, Werkstroom(aangifte));
        }
        {
            SCOPED_TRACE("Aangifte ontgrendelen, alleen-lezen gekozen");
            TsubFrmStatus* pagina = NaarPagina("Gegevens aangifte");
            ASSERT_NE(pagina, nullptr);
            ASSERT_TRUE(pagina->sbOntgrendel->isVisible());
            gebruiker.meldingen.clear();
            Klik(pagina->sbOntgrendel);
            ASSERT_EQ(2u, gebruiker.vragen.size()) << "the question of a held return";
            EXPECT_NE(gebruiker.vragen[1].find("Dit bestand wordt momenteel bewerkt door Piet Pietersen"),
                      std::string::npos)
                << gebruiker.vragen[1];
            EXPECT_TRUE(hoofd.AlleenLezen());
            EXPECT_FALSE(gebruiker.Gemeld("heeft de aangifte vrijgegeven en geopend"))
                << ::testing::PrintToString(gebruiker.meldingen);
            EXPECT_EQ(piet, Tekst("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + std::to_string(id)));
            // Closing, even with Ja, writes nothing of the workflow.
            Gewijzigd = true;
            gebruiker.regels = {{"Wilt u het bestand opslaan?", mrYes}};
            ASSERT_TRUE(this->Voer("kqSluitenAangifte", {})) << ::testing::PrintToString(gebruiker.meldingen);
            ASSERT_FALSE(hoofd.DocumentOpen());
            EXPECT_EQ(voor, Werkstroom(aangifte));
            EXPECT_EQ(piet, Tekst("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + std::to_string(id)));
        }
        {
            SCOPED_TRACE("Aangifte ontgrendelen, vrijgegeven");
            gebruiker.keuze = 1;
            this->Openen(QStringLiteral("Anker 2021"));
            ASSERT_TRUE(hoofd.AlleenLezen());
            TsubFrmStatus* pagina = NaarPagina("Gegevens aangifte");
            ASSERT_NE(pagina, nullptr);
            gebruiker.keuze = 2;
            gebruiker.meldingen.clear();
            gebruiker.regels = {{"Wilt u de aangifte toch vrijgeven en openen?", mrYes}};
            Klik(pagina->sbOntgrendel);
            EXPECT_TRUE(gebruiker.Gemeld("Piet Pietersen heeft deze aangifte open"))
                << ::testing::PrintToString(gebruiker.meldingen);
            EXPECT_FALSE(hoofd.AlleenLezen());
            EXPECT_EQ(std::to_string(hoofd.GetDataModule().HuidigeGebruiker.ID),
                      Tekst("SELECT LockGebruikerID FROM HlvDocumenten WHERE ID = " + std::to_string(id)));
            EXPECT_TRUE(this->Actie("kqDocumentEigenschap")->isEnabled());
        }
    }

    std::unique_ptr<Programma> collega_;
};

class VastgehoudenAangifte : public VastgehoudenTest<TProgrammaStart<TKiezendeGebruiker>> {};

TEST_F(VastgehoudenAangifte, AProgramThatDoesNotHoldTheReturnRenamesNothingAndUnlocksOnlyByTakingIt)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Doorloop(LockProbeArgumenten(hoofd_->GetDataModule().ConStrInfo()), QString());
}

class VastgehoudenAangifteKantoor
    : public VastgehoudenTest<TProgrammaOpKantoor<TProgrammaStart<TKiezendeGebruiker>>> {};

TEST_F(VastgehoudenAangifteKantoor, AProgramThatDoesNotHoldTheReturnRenamesNothingAndUnlocksOnlyByTakingIt)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    if (HasFatalFailure())
        return;
    Doorloop(LockProbeArgumenten(hoofd_->GetDataModule().ConStrInfo(), pg_.user), QString::fromStdString(pg_.password));
}

} // namespace
} // namespace halvorin::testing
