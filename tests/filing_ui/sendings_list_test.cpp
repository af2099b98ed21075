// The list of sendings in the results window, reached from "Start Zendmodule" with the module started, on
// both engines.

#include "database/office_database_fixture.h"

#include "database/offices.h"
#include "database/sending_info.h"
#include "filing/filing_module_bridge.h"
#include "filing/filing_module_frame.h"
#include "filing/filing_store_links.h"
#include "filing/sendings_database.h"
#include "filing/storage_areas.h"
#include "foundation/date_routines.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/settings_folders.h"
#include "foundation/ui/qt_user_interaction.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QProcess>
#include <QTimer>

#include <filesystem>
#include <tuple>
#include <initializer_list>
#include <utility>
#include <vector>

namespace halvorin {
namespace {

namespace fs = std::filesystem;

// The test starts the module and fills settings that outlive it, such as HuidigKantoor; the
// fixture puts these back, so that the run on one engine leaves nothing for the run on the other.
class SendingsList : public testing::KantoorDatabaseTest {
protected:
    void TearDown() override
    {
        // The module stops first, while the areas, the link and the wait function are still
        // installed; the base class goes last, so that the fixture's own clean-up follows all of
        // this.
        ZvmFormDLL().Stop();
        InstalleerOpslaggebieden(nullptr);
        InstalleerVerzendingKoppeling(nullptr);
        InstalleerWachtFunctie(nullptr);
        VergeetOpslaggebieden();
        HuidigKantoor = THuidigKantoor{};
        testing::KantoorDatabaseTest::TearDown();
    }
};

TEST_P(SendingsList, StartZendmoduleShowsTheListOfTheDisplayMode)
{
    THlvDataModule& m = KantoorDatabase();
    VergeetNetwerkIniNaam();
    VergeetOpslaggebieden();
    const fs::path data = fs::path(map_.path().toStdString()) / "zvm";
    QProcess fake;
    // The helper program must have finished before the module starts, since it prepares the folder
    // that the local settings and the HlvZVM row below both name.
    fake.start(QString::fromUtf8(FAKE_FILING_MODULE), {"opslaggebied", QString::fromStdString(data.string()), "db", "12.7.3"});
    ASSERT_TRUE(fake.waitForFinished(60000));
    ASSERT_EQ(0, fake.exitCode());
    fs::create_directories(fs::path(GetLokaleIniNaam()).parent_path());
    TIniFile(GetLokaleIniNaam()).WriteString("Bapi", "Bapi_DIR", data.string());
    Sql("INSERT INTO HlvZVM (Omschrijving, Opslaggebied, BlobTabDocs, BlobTabCerts, ParamsID, Flag) "
        "VALUES ('Zendmodule', ?, 'Standaardopslagtabel', 'c', 1, 1)",
        {ado::Value(data.string())});
    // The number Aantal gives for the table doubles as the ID of the row just inserted, which
    // holds as long as the IDs count up from 1 without gaps.
    const std::int32_t zvm = static_cast<std::int32_t>(Aantal("HlvZVM"));
    Sql("INSERT INTO HlvGebruikers (Gebruikersnaam, Flag) VALUES ('kees', 1)");
    m.HuidigeGebruiker.ID = Aantal("HlvGebruikers");

    // The \xE9 is a single byte for the accented e, while the list is expected with the UTF-8
    // bytes C3 A9, so the text has to be converted on its way to the screen. The third name is too
    // long for its column, and the third row alone has an error code.
    const std::vector<std::tuple<const char*, const char*, int, int, const char*>> rijen = {
        {"123456789V-21-01", "Bakkerij Jans\xE9n B.V.", 1, 0, ""},
        {"987654321V-21-02", "Garage De Vries Holding B.V.", 2, 0, ""},
        {"555666777V-21-01", "Installatiebedrijf Pietersen en Zonen", 1, 12, "Fiscaal nummer onbekend"},
    };
    for (const auto& [guid, naam, run, fout, toelichting] : rijen) {
        TVerzendInfo v = NieuweVerzendInfo();
        v.BerichtGUID = guid;
        v.Naam = naam;
        // "123456789V-21-01" gives "123456789".
        v.FiNummer = std::string(guid).substr(0, 9);
        v.Runnummer = run;
        v.WelkProgramma = 206;
        v.Jaar = 2021;
        v.BelastingMiddel = 4;
        v.VerzendStatus = 100;
        v.ZvmID = zvm;
        v.FoutCode = fout;
        v.Toelichting = toelichting;
        v.DatumGemaakt = CodeerDatum(2022, 3, 4) + CodeerTijd(9, 5, 0, 0);
        BergVerzendInfo(v);
    }
    SetZvmDisplayMode(20, zvm);

    InstalleerZendmoduleKern();
    ASSERT_TRUE(Zendmodule().Start(0));
    ASSERT_TRUE(Zendmodule().Actief());
    QtUserInteraction qt;
    // qt is a local object, so the previous interaction is put back before the test ends.
    UserInteraction* vorige = InstallUserInteraction(&qt);
    QStringList regels;
    QString titel;
    // Where the heading line and each row start and end their columns on the screen.
    std::vector<std::vector<std::pair<int, int>>> kolomRanden;
    // Queued before StartZvmVenster, which returns when its modal window closes: the timer fires
    // inside that window's event loop and there reads, measures and closes it.
    QTimer::singleShot(0, [&] {
        auto* venster = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, venster);
        titel = venster->windowTitle();
        auto* memo = venster->findChild<QPlainTextEdit*>(QStringLiteral("mResults"));
        ASSERT_NE(nullptr, memo);
        regels = memo->toPlainText().split(QLatin1Char('\n'));
        venster->resize(640, 260);
        QApplication::processEvents();
        // Turns a line and a character position into a horizontal pixel position. Each line of the
        // plain text is one block of the document, so the same number serves for regels and for
        // the block.
        const auto x = [memo](int regel, int teken) {
            QTextCursor c(memo->document()->findBlockByNumber(regel));
            c.setPosition(c.position() + teken);
            return memo->cursorRect(c).x();
        };
        for (int regel = 3; regel < regels.size(); ++regel) {
            if (regel == 4)
                continue; // the line of dashes
            std::vector<std::pair<int, int>> randen;
            // Each column's first and last character that is not a blank.
            for (const auto& [begin, eind] :
                 std::initializer_list<std::pair<int, int>>{{0, 10}, {11, 35}, {36, 45}, {46, 49}, {50, 60}}) {
                // The end of a range is not part of it, and the blank between two columns falls
                // outside both: the name runs from 11 up to 35, which is 24 characters.
                const QString deel = regels[regel].mid(begin, eind - begin);
                int eerste = 0;
                while (eerste < deel.size() && deel[eerste] == QLatin1Char(' '))
                    ++eerste;
                int laatste = static_cast<int>(deel.size());
                while (laatste > eerste && deel[laatste - 1] == QLatin1Char(' '))
                    --laatste;
                // "Fisc.Nr" in the range 36 to 45 has eerste 0 and laatste 7, so positions 36 and
                // 43 are measured. A column of blanks gives the same position twice.
                randen.push_back({x(regel, begin + eerste), x(regel, begin + laatste)});
            }
            kolomRanden.push_back(randen);
        }
        EXPECT_TRUE(venster->grab().save(QApplication::applicationDirPath() + "/lijst_verzendingen.png"));
        venster->accept();
    });
    Zendmodule().StartZvmVenster();
    InstallUserInteraction(vorige);
    EXPECT_EQ(QStringLiteral("Voor verzending gereedstaande aangiften"), titel);
    // Three lines above the list say that the filing module sends the files.
    ASSERT_EQ(8, regels.size());
    EXPECT_EQ(QStringLiteral("Soort      Naam                     Fisc.Nr   Run Datum     "), regels[3]);
    EXPECT_EQ(QString::fromUtf8("VpB 2021   Bakkerij Jans\xC3\xA9n B.V.     123456789 1   04-03-2022 Ok"), regels[5]);
    // The name is cut after 24 characters. Error code 12 shows its explanation in the place where
    // code 0 shows "Ok".
    EXPECT_EQ(QStringLiteral("VpB 2021   Installatiebedrijf Piete 555666777 1   04-03-2022 Fiscaal nummer onbekend"),
              regels[7]);
    // On the screen every heading stands above its values: each column begins where its heading begins.
    ASSERT_EQ(4u, kolomRanden.size());
    // Just the left edges are compared, because a heading and its values differ in length.
    const auto& kop = kolomRanden[0];
    for (std::size_t rij = 1; rij < kolomRanden.size(); ++rij) {
        for (std::size_t k = 0; k < kop.size(); ++k)
            EXPECT_EQ(kop[k].first, kolomRanden[rij][k].first) << "row " << rij << ", column " << k;
    }
}

HALVORIN_BEIDE_ENGINES(SendingsList);

} // namespace
} // namespace halvorin
