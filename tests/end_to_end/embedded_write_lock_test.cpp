// The program on the embedded database while another program holds the file's write lock (its transaction):
// a save that waits for it longer than a second shows the database's waiting note with "Annuleren", as on the
// office server; "Annuleren" ends the wait with the message that the file is in use and nothing was saved, the
// return stays on screen, and once the other program is done the next save goes through without a word. The
// automatic save that comes due meanwhile waits until the save has ended.

#include "program_start.h"
#include "wait_note_cancel.h"

#include "common/lock_probe_program.h"
#include "database/ui/database_wait_note.h"
#include "forms/form_messages.h"
#include "foundation/open_transactions.h"
#include "foundation/ui/window_messages.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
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

// What the main window receives of the automatic save while a test watches: when, and how the save that was
// running stood then.
class TAutoOpslagVolger final : public QObject {
public:
    struct Ontvangst {
        bool notitie;
        int transacties;
        bool opslaanKlaar;
        qint64 ms;
    };
    TAutoOpslagVolger(QObject& hoofd, const bool& opslaanKlaar, const QElapsedTimer& klok)
        : opslaanKlaar_(opslaanKlaar), klok_(klok)
    {
        hoofd.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() == VensterBerichtType(WM_AUTOOPSLAAN))
            ontvangen.push_back({DatabaseWachtNotitie() != nullptr, OpenTransacties(), opslaanKlaar_, klok_.elapsed()});
        return false;
    }
    std::vector<Ontvangst> ontvangen;

private:
    const bool& opslaanKlaar_;
    const QElapsedTimer& klok_;
};

// The automatic save comes due while a save waits under the note for the other program's lock: its clock ticks,
// and the message it posted arrives. Neither runs under the waiting save: both wait until the save
// has ended and run then.
TEST_F(BezetBestand, TheAutomaticSaveDueDuringTheWaitingNoteRunsOnlyOnceTheSaveHasEnded)
{
    Start();
    NieuweAangifte();
    const std::string bestand = hoofd_->GetDataModule().ConStrInfo().DataSource;
    auto* klokje = hoofd_->findChild<QTimer*>(QStringLiteral("AutoOpslagTimer"));
    ASSERT_NE(klokje, nullptr);
    Programma ander(DOCUMENT_LOCK_PROBE, {QStringLiteral("sqlite"), QString::fromStdString(bestand)}, "");
    ASSERT_TRUE(ander.Gestart());
    ASSERT_EQ("ok", ander.Vraag("begin"));

    QElapsedTimer klok;
    bool opslaanKlaar = false;
    TAutoOpslagVolger volger(*hoofd_, opslaanKlaar, klok);
    qint64 notitieOp = -1, vrijgegeven = -1, opslaanEinde = -1;
    const auto notitieOpen = [] { return DatabaseWachtNotitie() != nullptr && DatabaseWachtNotitie()->isVisible(); };
    auto gedaan = std::make_shared<std::size_t>(0);
    auto afgelopen = std::make_shared<bool>(false);
    Speel({{notitieOpen,
            [&] {
                notitieOp = klok.elapsed();
                // The automatic save's message as its clock posts it, and the clock itself coming due.
                QCoreApplication::postEvent(hoofd_.get(), new TVensterBericht(WM_AUTOOPSLAAN, 0, 0));
                klokje->setSingleShot(true);
                klokje->start(1);
            }},
           // A later turn of the note's loop: the message and the clock's tick have come meanwhile.
           {notitieOpen,
            [&] {
                vrijgegeven = klok.elapsed();
                EXPECT_EQ("ok", ander.Vraag("einde"));
            }}},
          gedaan, afgelopen);
    gebruiker_.meldingen.clear();
    klok.start();
    WijzigEnSlaOp("17000");
    opslaanEinde = klok.elapsed();
    opslaanKlaar = true;
    *afgelopen = true;
    ASSERT_EQ(2u, *gedaan) << ::testing::PrintToString(gebruiker_.meldingen);
    // Both come once the program's event loop waits again after the save.
    QElapsedTimer grens;
    grens.start();
    while (volger.ontvangen.size() < 2 && grens.elapsed() < 60000) {
        QEventLoop lus;
        QTimer::singleShot(20, &lus, &QEventLoop::quit);
        lus.exec();
    }
    klokje->stop();
    ASSERT_GE(volger.ontvangen.size(), 2u);
    for (const TAutoOpslagVolger::Ontvangst& o : volger.ontvangen) {
        EXPECT_FALSE(o.notitie);
        EXPECT_EQ(0, o.transacties);
        EXPECT_TRUE(o.opslaanKlaar);
    }
    EXPECT_TRUE(gebruiker_.meldingen.empty()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(Gewijzigd);
    std::fprintf(stderr,
                 "[ cijfer   ] automatic save due during the waiting note: note up at %lld ms, automatic save posted "
                 "and its clock due then, lock freed at %lld ms, save ended at %lld ms, automatic save ran at %lld ms "
                 "(%zu deliveries, %zu of them during the note)\n",
                 static_cast<long long>(notitieOp), static_cast<long long>(vrijgegeven),
                 static_cast<long long>(opslaanEinde), static_cast<long long>(volger.ontvangen.front().ms),
                 volger.ontvangen.size(),
                 static_cast<std::size_t>(std::count_if(volger.ontvangen.begin(), volger.ontvangen.end(),
                                                        [](const TAutoOpslagVolger::Ontvangst& o) { return o.notitie; })));
}

} // namespace
} // namespace halvorin::testing
