// The main window's whole save (Ctrl+S) on an office server whose document group table refuses this login
// (the group's rights were taken away while the return was open): the refusal happens inside the save's
// transaction, and what the user is told of it comes once that transaction has ended, never while it still
// holds its locks. The return stays changed on screen and nothing of it is stored.

#include "office_group_server.h"
#include "program_start.h"

namespace halvorin::testing {
namespace {

class GeweigerdOpslaan : public TProgrammaOpKantoor<> {};

TEST_F(GeweigerdOpslaan, TheRefusalOfTheSavesTransactionIsToldOnceTheTransactionHasEnded)
{
    Start();
    NieuweAangifte(QStringLiteral("Drukkerij Het Anker B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Anker 2021"), {}, groep_);
    const int id = hoofd_->DocumentID();
    ASSERT_NE(0, id);
    const std::string voor =
        db_->Query("SELECT md5(Blob) FROM " + tabel_ + " WHERE DocumentID = ?", {ado::Value(id)}).rows.at(0).at(0).AsText();

    // The group's table no longer admits this login.
    db_->Execute("REVOKE ALL ON " + tabel_ + " FROM CURRENT_USER", {});
    gebruiker_.meldingen.clear();
    gebruiker_.transactiesBijMelding.clear();
    WijzigEnSlaOp("17000");
    db_->Execute("GRANT ALL ON " + tabel_ + " TO CURRENT_USER", {});

    // Told, naming the return, with no transaction open any more (the test programs' watcher would have failed
    // a question inside one; a message that asks nothing waits for its end).
    ASSERT_FALSE(gebruiker_.meldingen.empty());
    EXPECT_NE(std::string::npos, gebruiker_.meldingen.front().find("Anker 2021")) << gebruiker_.meldingen.front();
    for (std::size_t i = 0; i < gebruiker_.meldingen.size(); ++i)
        EXPECT_EQ(0, gebruiker_.transactiesBijMelding[i]) << gebruiker_.meldingen[i];
    EXPECT_TRUE(Gewijzigd);
    EXPECT_EQ(id, hoofd_->DocumentID());
    EXPECT_EQ(voor, db_->Query("SELECT md5(Blob) FROM " + tabel_ + " WHERE DocumentID = ?", {ado::Value(id)})
                        .rows.at(0).at(0).AsText());
    Gewijzigd = false;
}

} // namespace
} // namespace halvorin::testing
