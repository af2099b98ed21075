// A stored return whose content was damaged, in the real program (in-process, offscreen, a fresh home, installed
// as the entry routine installs it): the open says in Dutch what happened and what the user can do, and the
// return is then listed by Extra > "Verwijderen beschadigde aangifte", where it can be removed.

#include "program_start.h"

#include "admin/ui/damaged_returns_form.h"
#include "admin/ui/quick_search_dialog.h"
#include "database/data_module.h"
#include "shell/ui/main_form.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

class BeschadigdeAangifte : public TProgrammaStart<> {
protected:
    // The stored bytes of the document's content.
    std::string Inhoud(std::int64_t id)
    {
        const auto r = Query("SELECT Blobtabel, BlobID FROM HlvDocumenten WHERE ID = ?", id);
        if (r.rows.empty())
            return {};
        tabel_ = r.rows[0][0].AsText();
        blob_ = r.rows[0][1].AsInteger();
        const auto b = Query("SELECT Blob FROM " + tabel_ + " WHERE ID = ?", blob_);
        return b.rows.empty() ? std::string() : b.rows[0][0].AsBytes();
    }
    void ZetInhoud(const std::string& bytes)
    {
        Sql("UPDATE " + tabel_ + " SET Blob = ? WHERE ID = ?",
            {ado::Value::Blob(bytes), ado::Value(static_cast<std::int64_t>(blob_))});
    }
    ado::QueryResult Query(const std::string& sql, std::int64_t id)
    {
        return hoofd_->GetDataModule().Verbinding()->Query(sql, {ado::Value(id)});
    }
    // "Bestand > Openen": the return's name typed into the quick search on "Bestandsnaam", OK.
    void Open(const std::string& naam)
    {
        ASSERT_TRUE(Voer("axOpenen", {Bij<TdlgSnelZoeken>([naam](TdlgSnelZoeken& z) {
                                          for (QAbstractButton* knop : z.rgKnoppen->buttons())
                                              if (knop->text() == QStringLiteral("Bestandsnaam"))
                                                  Klik(knop);
                                          QTest::mouseClick(z.LabeledEdit1, Qt::LeftButton);
                                          QTest::keyClick(z.LabeledEdit1, Qt::Key_A, Qt::ControlModifier);
                                          QTest::keyClicks(z.LabeledEdit1, QString::fromStdString(naam));
                                          Klik(z.bbOk);
                                      })}))
            << ::testing::PrintToString(gebruiker_.meldingen);
    }

    std::string tabel_;
    std::int64_t blob_ = 0;
};

// Three kinds of damage to a stored return: each open stops with the message that names the damage and the
// ways forward (no reader's text in English), and the return is then listed among the damaged returns; the
// list's OK marks it deleted.
TEST_F(BeschadigdeAangifte, ADamagedReturnSaysWhatToDoAndIsListedForRemoval)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    TypPost(*hoofd_, {121, "Omzet", "1000000"});
    const std::int64_t id = hoofd_->DocumentID();
    ASSERT_TRUE(Voer("axOpslaan", {}));
    Gewijzigd = false;
    ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
    ASSERT_FALSE(hoofd_->DocumentOpen());
    const std::string naam = Query("SELECT Bestandsnaam FROM HlvDocumenten WHERE ID = ?", id).rows[0][0].AsText();
    const std::string goed = Inhoud(id);
    ASSERT_GT(goed.size(), 1000u);

    std::mt19937 toeval(132);
    std::string geschud = goed;
    std::shuffle(geschud.begin() + 16, geschud.end(), toeval);
    std::string willekeurig(goed.size(), '\0');
    for (char& c : willekeurig)
        c = static_cast<char>(toeval() & 0xFF);
    struct Geval {
        const char* soort;
        std::string inhoud;
    };
    const Geval gevallen[] = {{"scrambled", geschud},
                              {"cut", goed.substr(0, std::min<std::size_t>(40000, goed.size() / 2))},
                              {"random bytes", willekeurig}};
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.soort);
        ZetInhoud(g.inhoud);
        gebruiker_.meldingen.clear();
        Open(naam);
        EXPECT_FALSE(hoofd_->DocumentOpen());
        ASSERT_EQ(1u, gebruiker_.meldingen.size()) << ::testing::PrintToString(gebruiker_.meldingen);
        const std::string& melding = gebruiker_.meldingen[0];
        EXPECT_NE(std::string::npos, melding.find("De opgeslagen aangifte is beschadigd en kan niet worden gelezen."))
            << melding;
        EXPECT_NE(std::string::npos, melding.find("Bestandsbeheer")) << melding;
        EXPECT_NE(std::string::npos, melding.find("reservekopie")) << melding;
        EXPECT_EQ(std::string::npos, melding.find("Invalid")) << melding;
        EXPECT_EQ(0, Int("SELECT COUNT(*) FROM HlvDocumenten WHERE LockGebruikerID > 0"));

        QStringList lijst;
        EXPECT_TRUE(Voer("kqSpookDocDelete", {Bij<TFrmA2Client>([&lijst](TFrmA2Client& f) {
                             for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
                                 lijst << f.ListView1->topLevelItem(i)->text(1);
                             Klik(f.Button2);
                         })}))
            << ::testing::PrintToString(gebruiker_.meldingen);
        EXPECT_EQ(QStringList{QString::fromStdString(naam)}, lijst);
    }

    // Removed from the list: the row stays, deleted.
    EXPECT_TRUE(Voer("kqSpookDocDelete", {Bij<TFrmA2Client>([](TFrmA2Client& f) {
                         Klik(f.sbSelectAll);
                         Schermafdruk(&f, "damaged_return_listed.png");
                         Klik(f.Button1);
                     })}));
    EXPECT_EQ(0, Int("SELECT Flag FROM HlvDocumenten WHERE ID = " + std::to_string(id)));
}

// A return found damaged and then saved again (its content replaced) is no longer listed; a sound return never is.
TEST_F(BeschadigdeAangifte, AReturnSavedAgainSinceItWasFoundDamagedIsNotListed)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const std::int64_t id = hoofd_->DocumentID();
    ASSERT_TRUE(Voer("axOpslaan", {}));
    Gewijzigd = false;
    ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
    const std::string naam = Query("SELECT Bestandsnaam FROM HlvDocumenten WHERE ID = ?", id).rows[0][0].AsText();
    const std::string goed = Inhoud(id);
    ZetInhoud(goed.substr(0, goed.size() / 2));
    Open(naam);
    ASSERT_FALSE(hoofd_->DocumentOpen());

    // The sound content put back and the document saved anew (its change moment moves on).
    ZetInhoud(goed);
    Sql("UPDATE HlvDocumenten SET DatumMutatie = ? WHERE ID = ?", {ado::Value::DatumTijd(47000.5), ado::Value(id)});
    gebruiker_.meldingen.clear();
    EXPECT_FALSE(Voer("kqSpookDocDelete", {Bij<TFrmA2Client>([](TFrmA2Client& f) { Klik(f.Button2); })}));
    EXPECT_EQ(std::vector<std::string>{"Geen beschadigde aangifte gevonden."}, gebruiker_.meldingen);
    Open(naam);
    EXPECT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
}

} // namespace
} // namespace halvorin::testing
