// The migration file and package on both engines: the encrypted zips read back with libzip (and once with
// 7zz), the log lines, the marking of the documents, and the failures that must leave no result.

#include "database/office_database_fixture.h"
#include "database/text_scrambler.h"
#include "online/migration_manager.h"
#include "online/migration_package.h"
#include "foundation/atomic_file_write.h"

#include <QDir>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace halvorin::testing {
namespace {

constexpr const char* kWachtwoord = "proef-Wachtwoord_voor!migratie";

std::string LeesBestand(const std::string& pad)
{
    std::ifstream in(pad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Lid {
    std::string naam;
    std::uint16_t versleuteling = 0;
    std::string inhoud;
};

// The members of an archive, opened with the password; empty when it does not open.
std::vector<Lid> Leden(zip_t* zip, const char* wachtwoord)
{
    std::vector<Lid> leden;
    if (!zip)
        return leden;
    zip_set_default_password(zip, wachtwoord);
    const zip_int64_t n = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(zip, i, 0, &st);
        Lid lid{st.name, st.encryption_method, {}};
        if (zip_file_t* f = zip_fopen_index(zip, i, 0)) {
            lid.inhoud.resize(st.size);
            zip_fread(f, lid.inhoud.data(), st.size);
            zip_fclose(f);
        } else {
            lid.inhoud = "<niet te openen>";
        }
        leden.push_back(lid);
    }
    zip_close(zip);
    return leden;
}

std::vector<Lid> LedenVanBestand(const std::string& pad, const char* wachtwoord = kWachtwoord)
{
    int fout = 0;
    return Leden(zip_open(pad.c_str(), ZIP_RDONLY, &fout), wachtwoord);
}

std::vector<Lid> LedenVanInhoud(const std::string& inhoud)
{
    zip_error_t fout;
    zip_error_init(&fout);
    zip_source_t* bron = zip_source_buffer_create(inhoud.data(), inhoud.size(), 0, &fout);
    zip_t* zip = zip_open_from_source(bron, ZIP_RDONLY, &fout);
    if (!zip)
        zip_source_free(bron);
    return Leden(zip, kWachtwoord);
}

std::vector<std::string> Namen(const std::vector<Lid>& leden)
{
    std::vector<std::string> namen;
    for (const Lid& l : leden)
        namen.push_back(l.naam);
    return namen;
}

class MigratiePakket : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        map_ = map_dir_.path().toStdString() + "/";
        omgeving_.Programma = "Kelvra 2022";
        omgeving_.Versie = "1.0.2";
        omgeving_.Slave = true;
        omgeving_.GebruikerID = 1;
        omgeving_.ZipWachtwoordInstelling = [] { return VersleutelTekst(kWachtwoord); };
        omgeving_.MaakSaasXML = [this](const std::string& docID, const std::string& map, std::string& fout,
                                       const std::string& naam) {
            gevraagd_.push_back(docID);
            if (docID == "13") {
                fout = "Kan bestand " + naam + " [DocID=13] niet lezen.";
                return false;
            }
            std::ofstream(map + naam + ".SaaS.xml") << "<aangifte id=\"" << docID << "\"/>";
            return true;
        };
    }

    void Document(int id, int klant = 0, int lock = 0)
    {
        Sql("INSERT INTO HlvDocumenten (ID, Flag, SoortDocument, Bestandsnaam, LockGebruikerID) VALUES (?, 1, "
            "'Kelvra2022', ?, ?)",
            {id, "doc" + std::to_string(id) + ".v22a", lock});
        if (klant)
            Sql("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {klant, id});
    }

    bool Maak(const std::string& ids)
    {
        fout_.clear();
        return MaakMigratieBestand(omgeving_, zip_, ids, fout_, voortgang_, annuleren_);
    }

    QTemporaryDir map_dir_;
    std::string map_;
    std::string zip_ = "";
    TMigratieOmgeving omgeving_;
    std::vector<std::string> gevraagd_;
    std::string fout_;
    std::atomic<std::uint16_t> voortgang_{0};
    std::atomic<bool> annuleren_{false};
};

TEST_P(MigratiePakket, SlaveRunZipsEveryReturnEncryptedInListOrderAndMarksTheDocuments)
{
    Document(4711);
    Document(12);
    zip_ = map_ + "partij 1.zip";
    ASSERT_TRUE(Maak("4711\r\n\r\n  12 \r\n")) << fout_;

    const std::vector<Lid> leden = LedenVanBestand(zip_);
    EXPECT_EQ((std::vector<std::string>{"0000004711.SaaS.xml", "0000000012.SaaS.xml", "meta.txt"}), Namen(leden));
    for (const Lid& l : leden)
        EXPECT_EQ(ZIP_EM_AES_256, l.versleuteling) << l.naam;
    ASSERT_EQ(3u, leden.size());
    EXPECT_EQ("<aangifte id=\"4711\"/>", leden[0].inhoud);
    EXPECT_NE(std::string::npos, leden[2].inhoud.find("<migrationtype>vpb</migrationtype>\r\n"));
    EXPECT_EQ(0u, leden[2].inhoud.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<metabestand>\r\n"
                                        "<programma>Kelvra 2022</programma>\r\n<versienummer>1.0.2</versienummer>",
                                        0));
    // A wrong password opens nothing; the blank line still moved the position on.
    for (const Lid& l : LedenVanBestand(zip_, "fout"))
        EXPECT_EQ("<niet te openen>", l.inhoud);
    EXPECT_EQ(2, voortgang_.load());

    EXPECT_EQ("O zipbestand " + zip_ + " is aangemaakt.\r\n", LeesBestand(map_ + "partij 1.log"));
    EXPECT_EQ(2, Aantal("HlvMigratie", "MigratieStatus = 10"));
    EXPECT_EQ(2, Aantal("HlvDocumenten", "Flag = 3"));
    // Only the result and its log are left; 7zz opens the archive with the password and not without.
    EXPECT_EQ(2u, QDir(map_dir_.path()).entryList(QDir::Files).size());
    EXPECT_EQ(0, std::system(("7zz t -p'" + std::string(kWachtwoord) + "' '" + zip_ + "' >/dev/null 2>&1").c_str()));
    EXPECT_NE(0, std::system(("7zz t -pfout '" + zip_ + "' >/dev/null 2>&1").c_str()));
}

TEST_P(MigratiePakket, FailingReturnsLockedReturnsAndCancelLeaveNoResult)
{
    Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (7, 'kees')");
    Document(13);
    Document(20, 0, 7);
    zip_ = map_ + "mislukt.zip";
    std::ofstream(zip_) << "oud";

    EXPECT_FALSE(Maak("13\n20\n"));
    EXPECT_EQ("X 0000000013: Kan bestand 0000000013 [DocID=13] niet lezen.\r\n"
              "X 0000000020: het document is in gebruik door kees\r\n"
              "X Geen migratiebestanden aangemaakt",
              fout_);
    EXPECT_EQ((std::vector<std::string>{"13"}), gevraagd_);  // the locked return is not opened at all
    EXPECT_EQ(0, Aantal("HlvMigratie"));

    annuleren_ = true;
    EXPECT_FALSE(Maak("13\n"));
    EXPECT_EQ("X Proces is geannuleerd.", fout_);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(zip_)));

    annuleren_ = false;
    omgeving_.ZipWachtwoordInstelling = [] { return std::string(); };
    EXPECT_FALSE(Maak("13\n"));
    EXPECT_EQ(kGeenZipWachtwoord, fout_);

    // A line that is no number ends the run.
    omgeving_.ZipWachtwoordInstelling = [] { return VersleutelTekst(kWachtwoord); };
    EXPECT_FALSE(Maak("13x\n"));
    EXPECT_EQ("X '13x' is geen geldig documentnummer", fout_);
}

TEST_P(MigratiePakket, PackageHoldsTheReturnsZipTheClientZipAndTheVersionFile)
{
    Sql("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (5, 'K5', 'b', 1)");
    Sql("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam, FiNummer) VALUES (5, 'Holding BV', '123456782')");
    Document(4711, 5);
    Document(4712);
    omgeving_.Slave = false;
    zip_ = map_ + "Kelvra2022_20211231120000000.smf";
    ASSERT_TRUE(Maak("4711")) << fout_;

    const std::vector<Lid> leden = LedenVanBestand(zip_);
    ASSERT_EQ((std::vector<std::string>{"Kelvra2022.Zip", "ZokWin2022.zip", "Version.txt"}), Namen(leden));
    EXPECT_EQ((std::vector<std::string>{"0000004711.SaaS.xml", "meta.txt"}), Namen(LedenVanInhoud(leden[0].inhoud)));
    const std::vector<Lid> klanten = LedenVanInhoud(leden[1].inhoud);
    ASSERT_EQ((std::vector<std::string>{"ZokWin2022.xml", "meta.txt"}), Namen(klanten));
    EXPECT_EQ(ZIP_EM_AES_256, klanten[0].versleuteling);
    EXPECT_NE(std::string::npos, klanten[0].inhoud.find("Holding BV"));
    EXPECT_NE(std::string::npos, klanten[1].inhoud.find("<migrationtype>zok</migrationtype>"));
    EXPECT_NE(std::string::npos, leden[2].inhoud.find("<migrationtype>vpb</migrationtype>"));
    EXPECT_EQ(0, Aantal("HlvMigratie"));  // only the tool's runs mark the documents

    // A return without clients has no client data: the package fails and nothing is left.
    zip_ = map_ + "zonder.smf";
    EXPECT_FALSE(Maak("4712"));
    EXPECT_EQ("X Fout bij aanmaken ZokWin2022.zip : ", fout_);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(zip_)));
}

TEST_P(MigratiePakket, TheStreamOfOneReturnIsThePackageAndLeavesNoFileBehind)
{
    Sql("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (5, 'K5', 'b', 1)");
    Sql("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam, FiNummer) VALUES (5, 'Holding BV', '123456782')");
    Document(4711, 5);
    omgeving_.Slave = false;
    const QString tijdelijk = QDir::tempPath();
    const QStringList voor = QDir(tijdelijk).entryList({"Kelvra2022_*"}, QDir::Files);
    std::string stroom;
    std::string fout;
    ASSERT_TRUE(MaakMigratieStroom(omgeving_, 4711, stroom, fout)) << fout;
    EXPECT_EQ((std::vector<std::string>{"Kelvra2022.Zip", "ZokWin2022.zip", "Version.txt"}),
              Namen(LedenVanInhoud(stroom)));
    EXPECT_EQ(voor, QDir(tijdelijk).entryList({"Kelvra2022_*"}, QDir::Files));

    EXPECT_FALSE(MaakMigratieStroom(omgeving_, 13, stroom, fout));
    EXPECT_EQ(0u, fout.rfind("Fout bij aanmaken migratiebestand:\n\r" + QDir::tempPath().toStdString() + "/Kelvra2022_",
                             0));
    EXPECT_NE(std::string::npos, fout.find("X Geen migratiebestanden aangemaakt"));
}

TEST_P(MigratiePakket, MetaFileIsIsoLatinWithEscapedValues)
{
    std::string fout;
    const std::string meta = map_ + "meta.txt";
    ASSERT_TRUE(MaakMetaBestand(meta, kMigratieSoortZok, "A&B <\x80\xEB>", fout, "1\"2"));
    const std::string tekst = LeesBestand(meta);
    EXPECT_NE(std::string::npos, tekst.find("<programma>A&amp;B &lt;&#8364;\xEB&gt;</programma>\r\n"));
    EXPECT_NE(std::string::npos, tekst.find("<versienummer>1&quot;2</versienummer>\r\n"));
    EXPECT_FALSE(MaakMetaBestand(map_ + "geen/meta.txt", 2, "", fout, ""));
    EXPECT_EQ(0u, fout.rfind("Fout bij aanmaken " + map_ + "geen/meta.txt: ", 0));
    // The reason is the system's, as for a document that cannot be saved.
    EXPECT_EQ("Fout bij aanmaken " + map_ + "geen/meta.txt: " + SysteemFoutTekst(ENOENT), fout);

    EXPECT_FALSE(AppendFiles("a.zip", map_, fout, "", {}));
    EXPECT_EQ("Geen bestanden aanwezig om in te pakken", fout);
    EXPECT_FALSE(AppendFiles("", map_, fout, "", {meta}));
    EXPECT_EQ("Naam ZipFile niet opgegeven", fout);
}

HALVORIN_BEIDE_ENGINES(MigratiePakket);

} // namespace
} // namespace halvorin::testing
