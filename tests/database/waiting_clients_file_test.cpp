// The file of the new clients that wait to be taken back (a colleague's session held the client as the program
// closed), as two programs of one user share it: a close while another program of the user is stopped inside the
// file's lock keeps its clients in a side file and says so; the next start takes them in, and a client's line
// leaves the file only once the client is decided.

#include "database/office_database_fixture.h"

#include "database/client_saving.h"
#include "database/clients.h"
#include "database/file_lock.h"
#include "database/new_client_outcome.h"
#include "foundation/settings_folders.h"
#include "foundation/text_encoding.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class WachtendeKlantenBestand : public KantoorDatabaseTest {
protected:
    static fs::path Bestand() { return TekstNaarPad(GetInstellingenMap() + "WachtendeNieuweKlanten.txt"); }
    static std::string Lees(const fs::path& pad)
    {
        std::ifstream in(pad, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_P(WachtendeKlantenBestand, ACloseBesideAProgramStoppedInsideTheLockLosesNoClientAndALineGoesOnlyOnceDecided)
{
    THlvDataModule& m = KantoorDatabase();
    HlvKlantenRec k;
    HlvBedrijvenRec b;
    HlvAdressenRec bezoek, post;
    k.TypeKlant = "v";
    b.Bedrijfsnaam = "Drukkerij Het Anker B.V.";
    b.BetaaltVPB = 1;
    SaveBedrijf(k, b, bezoek, post);
    const std::int32_t klant = k.ID;
    const std::string stand = NieuweKlantStand(klant);
    const std::string klantRij = "HlvKlanten";
    const std::string waar = "ID = " + std::to_string(klant);

    // The return's first save is known not stored; a colleague's session holds the client, so it waits.
    auto collega = Direct();
    collega->Execute("BEGIN", {});
    collega->Query("SELECT ID FROM HlvKlanten WHERE ID = ? FOR UPDATE", {ado::Value(klant)});
    EXPECT_EQ("", NieuweKlantNaMisluktEersteOpslag(klant, klant, stand));
    ASSERT_EQ(1u, WachtendeNieuweKlanten());

    // Another program of the user, in a process of its own, takes the file's lock and is stopped inside it.
    int pijp[2];
    ASSERT_EQ(0, ::pipe(pijp));
    const pid_t ander = ::fork();
    if (ander == 0) {
        ::close(pijp[0]);
        const TBestandsSlot slot(Bestand());
        const char klaar = slot.Genomen() ? '1' : '0';
        if (::write(pijp[1], &klaar, 1) != 1)
            _exit(3);
        ::raise(SIGSTOP);
        _exit(0);
    }
    ::close(pijp[1]);
    char klaar = 0;
    ASSERT_EQ(1, ::read(pijp[0], &klaar, 1));
    ::close(pijp[0]);
    ASSERT_EQ('1', klaar);
    int status = 0;
    ASSERT_EQ(ander, ::waitpid(ander, &status, WUNTRACED));
    ASSERT_TRUE(WIFSTOPPED(status)) << status;

    // The close: the client goes into a side file, and the user hears where it waits.
    scherm_->Wis();
    BeslisNieuweKlantenVoorSluiten();
    ::kill(ander, SIGKILL);
    ::waitpid(ander, &status, 0);
    EXPECT_EQ(0u, WachtendeNieuweKlanten());
    EXPECT_FALSE(fs::exists(Bestand()));
    const auto apart = ApartBestanden(Bestand(), 10);
    ASSERT_EQ(1u, apart.size());
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    const std::string gezegd = scherm_->Meldingen()[0].tekst;
    EXPECT_NE(std::string::npos, gezegd.find("vastgelegd in " + apart[0].string())) << gezegd;
    EXPECT_NE(std::string::npos, gezegd.find("Drukkerij Het Anker B.V.")) << gezegd;
    const std::string regel = Lees(apart[0]);

    // The next start, while the colleague still holds the client: the side file is taken into the file, and the
    // client's line stays there as long as the client waits.
    scherm_->Wis();
    BeslisNieuweKlantenVanVorigeKeer(m);
    EXPECT_EQ(1u, WachtendeNieuweKlanten());
    EXPECT_EQ(regel, Lees(Bestand()));
    EXPECT_TRUE(ApartBestanden(Bestand(), 10).empty());
    EXPECT_EQ(1, Aantal(klantRij, waar));

    // The colleague lets go: the client is taken back at the next look, and only then its line goes.
    collega->Execute("ROLLBACK", {});
    BeslisWachtendeNieuweKlanten();
    EXPECT_EQ(0u, WachtendeNieuweKlanten());
    EXPECT_EQ(0, Aantal(klantRij, waar));
    EXPECT_FALSE(fs::exists(Bestand()));
    EXPECT_TRUE(scherm_->Meldingen().empty());
    BeslisNieuweKlantenVanVorigeKeer(m);
    EXPECT_EQ(0u, WachtendeNieuweKlanten());
}

// The settings folder on a file system where the lock cannot work (flock fails with ENOLCK): the close keeps the
// waiting client in a side file and says in the same box that the lock cannot work; the next start reads the side
// file without the lock, and once the client is decided the side file goes.
TEST_P(WachtendeKlantenBestand, WhereTheLockCannotWorkTheWaitingClientIsStillDecidedAtTheNextStart)
{
    struct GeenSlot {
        static int Aanroep(int, int)
        {
            errno = ENOLCK;
            return -1;
        }
        TSlotAanroep vorige = ZetSlotAanroep(&Aanroep);
        ~GeenSlot() { ZetSlotAanroep(vorige); }
    } geenSlot;
    THlvDataModule& m = KantoorDatabase();
    HlvKlantenRec k;
    HlvBedrijvenRec b;
    HlvAdressenRec bezoek, post;
    k.TypeKlant = "v";
    b.Bedrijfsnaam = "Bakkerij De Korenschoof B.V.";
    b.BetaaltVPB = 1;
    SaveBedrijf(k, b, bezoek, post);
    const std::int32_t klant = k.ID;
    const std::string waar = "ID = " + std::to_string(klant);
    auto collega = Direct();
    collega->Execute("BEGIN", {});
    collega->Query("SELECT ID FROM HlvKlanten WHERE ID = ? FOR UPDATE", {ado::Value(klant)});
    EXPECT_EQ("", NieuweKlantNaMisluktEersteOpslag(klant, klant, NieuweKlantStand(klant)));
    ASSERT_EQ(1u, WachtendeNieuweKlanten());

    scherm_->Wis();
    BeslisNieuweKlantenVoorSluiten();
    EXPECT_FALSE(fs::exists(Bestand()));
    const auto apart = ApartBestanden(Bestand(), 10);
    ASSERT_EQ(1u, apart.size());
    ASSERT_EQ(1u, scherm_->Meldingen().size());
    const std::string gezegd = scherm_->Meldingen()[0].tekst;
    EXPECT_NE(std::string::npos, gezegd.find("geen bestanden kan vergrendelen")) << gezegd;
    EXPECT_NE(std::string::npos, gezegd.find("Bakkerij De Korenschoof B.V.")) << gezegd;

    // The next start reads the side file without the lock: the client waits again.
    scherm_->Wis();
    BeslisNieuweKlantenVanVorigeKeer(m);
    EXPECT_EQ(1u, WachtendeNieuweKlanten());
    EXPECT_EQ(1u, ApartBestanden(Bestand(), 10).size());
    collega->Execute("ROLLBACK", {});
    BeslisWachtendeNieuweKlanten();
    EXPECT_EQ(0u, WachtendeNieuweKlanten());
    EXPECT_EQ(0, Aantal("HlvKlanten", waar));
    EXPECT_FALSE(fs::exists(Bestand()));
    EXPECT_TRUE(ApartBestanden(Bestand(), 10).empty());
}

// A colleague's session holds the client's row while the program closes: the office server.
INSTANTIATE_TEST_SUITE_P(Server, WachtendeKlantenBestand, ::testing::Values(TestEngine::Postgres), EngineNaam);

} // namespace
} // namespace halvorin::testing
