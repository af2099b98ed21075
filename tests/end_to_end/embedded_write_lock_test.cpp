// The program on the embedded database while another program holds the file's write lock (its transaction):
// a save that waits for it longer than a second shows the database's waiting note with "Annuleren", as on the
// office server; "Annuleren" ends the wait with the message that the file is in use and nothing was saved, the
// return stays on screen, and once the other program is done the next save goes through without a word.

#include "program_start.h"
#include "wait_note_cancel.h"

#include "common/lock_probe_program.h"
#include "database/ui/database_wait_note.h"

#include <QElapsedTimer>
#include <QPushButton>

#include <cstdio>

namespace halvorin::testing {
namespace {

class BezetBestand : public TProgrammaStart<> {
protected:
    BezetBestand() : TProgrammaStart<>(TStartWijze{true, false}) {}
};

TEST_F(BezetBestand, AnotherProgramsWriteLockShowsTheWaitingNoteWhoseCancelEndsTheSaveAndKeepsTheReturn)
{
    Start();
    NieuweAangifte();
    const int id = hoofd_->DocumentID();
    ASSERT_NE(0, id);
    const std::string bestand = hoofd_->GetDataModule().ConStrInfo().DataSource;
    ASSERT_FALSE(bestand.empty());

    // Another program on the same file begins a transaction and keeps it open.
    Programma ander(DOCUMENT_LOCK_PROBE, {QStringLiteral("sqlite"), QString::fromStdString(bestand)}, "");
    ASSERT_TRUE(ander.Gestart());
    ASSERT_EQ("ok", ander.Vraag("begin"));

    TNotitieAnnuleren notitie;
    qint64 naAnnuleren = -1;
    auto gedaan = std::make_shared<std::size_t>(0);
    auto afgelopen = std::make_shared<bool>(false);
    Speel({AnnuleerWachtNotitie(notitie, "embedded_wait_note.png")}, gedaan, afgelopen);
    gebruiker_.meldingen.clear();
    notitie.klok.start();
    WijzigEnSlaOp("17000");
    naAnnuleren = notitie.klok.elapsed();
    *afgelopen = true;
    EXPECT_TRUE(notitie.gezien);
    std::fprintf(stderr, "[ cijfer   ] embedded database: wait to note %lld ms, Annuleren to the save's end %lld ms\n",
                 static_cast<long long>(notitie.totNotitie), static_cast<long long>(naAnnuleren));
    // One note for the whole save: every message of it says that the file is in use and nothing was saved.
    ASSERT_FALSE(gebruiker_.meldingen.empty());
    for (const std::string& melding : gebruiker_.meldingen) {
        EXPECT_NE(std::string::npos, melding.find("bezet door een ander programma")) << melding;
        EXPECT_NE(std::string::npos, melding.find("niet opgeslagen")) << melding;
    }
    EXPECT_EQ(0u, gebruiker_.meldingen.back().find("Fout bij het opslaan van Anker 2021"))
        << gebruiker_.meldingen.back();
    EXPECT_TRUE(hoofd_->DocumentOpen());
    EXPECT_EQ(id, hoofd_->DocumentID());

    // The other program ends its transaction: the next save goes through without a word.
    ASSERT_EQ("ok", ander.Vraag("einde"));
    gebruiker_.meldingen.clear();
    WijzigEnSlaOp("18000");
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
}

} // namespace
} // namespace halvorin::testing
