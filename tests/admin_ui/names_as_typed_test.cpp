// Names with accents and signs as the user typed them, in every list, search, printout and export, on an office
// database (SQLite file and PostgreSQL server). The names are stored through the program's own client save,
// which keeps the plain name (for searching and sorting) and its twin as typed.

#include "admin/personal_client_list.h"
#include "admin/return_choice.h"
#include "admin/return_rows.h"
#include "admin/ui/company_chooser_dialog.h"
#include "admin/ui/db_list.h"
#include "admin/ui/db_list_export.h"
#include "admin/ui/db_list_print.h"
#include "admin/ui/db_list_search_dialog.h"
#include "database/clients.h"
#include "database/office_database_fixture.h"
#include "foundation/text_encoding.h"
#include "reports/line_report.h"
#include "reports/ui/line_devices.h"

#include <QApplication>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvorin::testing {
namespace {

// Company names as typed (Windows-1252): e acute, e diaeresis, u diaeresis, c cedilla, the ampersand and the euro.
const std::vector<std::string> kNamen = {
    "Caf\xE9 de Zon B.V.", "Brouwerij \xCBlst", "M\xFCller & S\xF6hne", "Fa\xE7" "ade Bouw", "Jansen & Zonen",
    "\x80uro Vastgoed",
};

class NamenZoalsGetyptTest : public KantoorDatabaseTest {
protected:
    void SetUp() override
    {
        KantoorDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KantoorDatabase();
        ado::Connection& c = *Module().Verbinding();
        for (std::size_t i = 0; i < kNamen.size(); ++i) {
            const int id = static_cast<int>(i) + 1;
            BedrijfsklantRij(c, id);
            HlvBedrijvenRec bedrijf;
            bedrijf.KlantID = id;
            bedrijf.Bedrijfsnaam = kNamen[i];
            bedrijf.FiNummer = std::to_string(100000000 + id);
            BergBedrijf(bedrijf);
            AangifteDocument(c, 10 + id, id, 1);
        }
    }
};

// The lists showed the plain column ("Cafe"), a search for "caf\xE9" found nothing, and the printout and the
// workbook of a list held the plain names.
TEST_P(NamenZoalsGetyptTest, EveryListSearchPrintoutAndExportShowsTheNameAsTyped)
{
    // The plain column keeps the folded name: what the lists show must come from its twin.
    EXPECT_EQ("Cafe de Zon B.V.",
              Module().Verbinding()->Query("SELECT Bedrijfsnaam FROM HlvBedrijven WHERE KlantID = 1", {})
                  .rows.at(0).at(0).AsText());

    // "Kies onderneming".
    TKiesBedrijfRec rec;
    TdlgKiesBedrijfs kies;
    kies.Initialiseer(&rec);
    kies.show();
    QApplication::processEvents();
    THlvDbLijst& lijst = *kies.DBgridKlanten;
    ASSERT_EQ(static_cast<int>(kNamen.size()), lijst.RijAantal());
    const int naamKolom = lijst.KolomIndex("Bedrijfsnaam");
    std::vector<std::string> getoond;
    for (int r = 0; r < lijst.RijAantal(); ++r)
        getoond.push_back(lijst.CelTekst(r, naamKolom));
    for (const std::string& naam : kNamen)
        EXPECT_NE(std::find(getoond.begin(), getoond.end(), naam), getoond.end()) << Cp1252ToUtf8(naam);

    // Searching folds what is typed as the plain column is folded: with or without the accent it finds the row.
    const struct {
        const char* zoek;
        const char* gevonden;
    } zoekGevallen[] = {
        {"caf\xE9", "Caf\xE9 de Zon B.V."}, {"cafe", "Caf\xE9 de Zon B.V."},  {"\xEBlst", "Brouwerij \xCBlst"},
        {"muller", "M\xFC" "ller & S\xF6hne"}, {"m\xFCller &", "M\xFC" "ller & S\xF6hne"},
        {"fa\xE7" "ade", "Fa\xE7" "ade Bouw"},  {"\x80uro", "\x80uro Vastgoed"},
    };
    for (const auto& geval : zoekGevallen) {
        SCOPED_TRACE(Cp1252ToUtf8(geval.zoek));
        lijst.ZetHuidigeRij(0);
        ASSERT_TRUE(ZoekDeKlant(lijst, "Bedrijfsnaam", geval.zoek, false, kZoekAlles, svTekst));
        EXPECT_EQ(geval.gevonden, lijst.CelTekst(lijst.HuidigeRij(), naamKolom));
    }

    // The printout of the list.
    RegelEngine() = TRegelEngine{};
    ApparaatMaten() = TApparaatMaten{};
    InstalleerLijnApparaten();
    {
        TfrmDbLijstSchermAf voorbeeld(lijst, false);
        voorbeeld.VulAfdruk();
    }
    std::string afdruk;
    for (const std::string& regel : RegelEngine().SchermRegels)
        afdruk += regel + "\n";
    for (const std::string& naam : kNamen)
        EXPECT_NE(afdruk.find(naam), std::string::npos) << Cp1252ToUtf8(naam);
    RegelEngine() = TRegelEngine{};

    // The workbook of the list (its texts in UTF-8).
    QTemporaryDir documenten;
    const QByteArray vorige = qgetenv("XDG_DOCUMENTS_DIR");
    qputenv("XDG_DOCUMENTS_DIR", documenten.path().toUtf8());
    std::string werkboek;
    LijstExportOpener() = [&](const std::string& bestand) {
        werkboek = bestand;
        return 0;
    };
    scherm_->ZetAntwoord(mrYes);
    ASSERT_TRUE(ExporteerLijst(lijst));
    LijstExportOpener() = [](const std::string&) { return 0; };
    int zipFout = 0;
    zip_t* zip = zip_open(werkboek.c_str(), ZIP_RDONLY, &zipFout);
    ASSERT_NE(zip, nullptr);
    std::string teksten;
    if (zip_file_t* f = zip_fopen(zip, "xl/sharedStrings.xml", 0)) {
        char buf[4096];
        for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;)
            teksten.append(buf, static_cast<std::size_t>(n));
        zip_fclose(f);
    }
    zip_close(zip);
    for (const std::string& naam : kNamen) {
        std::string xml = Cp1252ToUtf8(naam);
        for (std::size_t p = 0; (p = xml.find('&', p)) != std::string::npos; p += 5)
            xml.replace(p, 1, "&amp;");
        EXPECT_NE(teksten.find(xml), std::string::npos) << xml;
    }
    if (vorige.isEmpty())
        qunsetenv("XDG_DOCUMENTS_DIR");
    else
        qputenv("XDG_DOCUMENTS_DIR", vorige);

    // "Kies aangifte" and the personal client list.
    std::vector<std::string> aangiften;
    for (const TConvDBInfo& r : LeesAangiften(Module()))
        aangiften.push_back(r.Bedrijfsnaam);
    std::vector<TKlantenlijstRegel> links, rechts;
    VulKlantenlijsten(1, TKlantenlijstKeuze{}, links, rechts);
    std::vector<std::string> klanten;
    for (const auto& r : rechts)
        klanten.push_back(r.Naam);
    for (const std::string& naam : kNamen) {
        EXPECT_NE(std::find(aangiften.begin(), aangiften.end(), naam), aangiften.end()) << Cp1252ToUtf8(naam);
        EXPECT_NE(std::find(klanten.begin(), klanten.end(), naam), klanten.end()) << Cp1252ToUtf8(naam);
    }
    // They sort as their plain names sort (the euro sign folds to "?", before the letters).
    ASSERT_EQ(kNamen.size(), klanten.size());
    EXPECT_EQ("\x80uro Vastgoed", klanten[0]);
    EXPECT_EQ("Brouwerij \xCBlst", klanten[1]);
    EXPECT_EQ("Caf\xE9 de Zon B.V.", klanten[2]);
    EXPECT_EQ("Fa\xE7" "ade Bouw", klanten[3]);

    // A plain name changed by a program that ignores its twin wins over the stale twin.
    Sql("UPDATE HlvBedrijven SET Bedrijfsnaam = 'Cafe de Maan B.V.' WHERE KlantID = 1");
    lijst.UitvoerenQuery();
    bool maan = false;
    for (int r = 0; r < lijst.RijAantal(); ++r)
        maan = maan || lijst.CelTekst(r, naamKolom) == "Cafe de Maan B.V.";
    EXPECT_TRUE(maan);
}

HALVORIN_BEIDE_ENGINES(NamenZoalsGetyptTest);

} // namespace
} // namespace halvorin::testing
