// links: admin_ui admin shell database platform_ado foundation returnmodel profit Qt6::Widgets
// Converting last year's returns inside the office database: 20 of last year's documents of a realistic size
// (company data, every detail list filled to 20 rows, 500 figures) converted in one run, on the SQLite
// file and (when the test server is named) on PostgreSQL. Target: the run under 5 s on SQLite. The split:
// saving (new document with its rows, and the save), the client data, and the rest (reading the list is
// apart; inside the run: the blob read and decoded, carried over, status lines, conversion row).

#include "../tests/admin_ui/conversion_main_form.h"
#include "database/document_groups.h"
#include "database/schema_upgrade.h"
#include "returnmodel/previous_year.h"
#include "sqlite_office_bench.h"

#include <QApplication>

#include <cstdio>

using namespace halvorin;
using bench::Ms;

namespace {

constexpr int kAantal = 20;
constexpr int kRegels = 20;

class TVorigJaarStroom : public TXQ_IOStream {
public:
    TVorigJaarStroom() : TXQ_IOStream("V21", "A", {}, {}) { SetProgramVersion(2021005); }
};

// The main form's side with its saving and client data timed.
class TGemetenHoofdForm final : public testing::TProefHoofdForm {
public:
    using TProefHoofdForm::TProefHoofdForm;
    double Opslaan_ = 0;
    double Klant_ = 0;
    bool NieuwDocumentDB(const std::string& naam, std::int32_t klant, std::int32_t status,
                         std::int32_t periode) override
    {
        const auto van = std::chrono::steady_clock::now();
        const bool ok = TProefHoofdForm::NieuwDocumentDB(naam, klant, status, periode);
        Opslaan_ += Ms(van);
        return ok;
    }
    bool Opslaan() override
    {
        const auto van = std::chrono::steady_clock::now();
        const bool ok = TProefHoofdForm::Opslaan();
        Opslaan_ += Ms(van);
        return ok;
    }
    bool LaadKlantGegevens() override
    {
        const auto van = std::chrono::steady_clock::now();
        const bool ok = TProefHoofdForm::LaadKlantGegevens();
        Klant_ += Ms(van);
        return ok;
    }
};

// Last year's return of a company with every detail list filled and many figures.
TMemoryStream VorigJaarBlob(int klant)
{
    InitAangifte();
    auto& a = Aangifte();
    a.Strings[1] = "Bedrijf " + std::to_string(klant);
    a.Strings[4] = "123456782";
    a.Strings[7] = "01012020";
    a.Strings[8] = "31122020";
    for (int i = 1; i <= 500; ++i)
        a.VpArray[i] = 1000.0L * i + klant;
    TAangifteLijsten& l = a.Lijsten;
    const auto vul = [](auto& lijst) {
        if (lijst)
            lijst->VulAan(kRegels);
    };
    vul(l.ModelC), vul(l.Apv), vul(l.ModelB), vul(l.Deelneming), vul(l.Innovatiebox), vul(l.InvList);
    vul(l.DesList), vul(l.DivTaxList), vul(l.CarryBackList), vul(l.CFDochterList), vul(l.CFMoederList);
    vul(l.IVJList), vul(l.AandeelList), vul(l.BuitOvergang), vul(l.BuitLaag), vul(l.ObjVrij), vul(l.NietAfLijst);
    for (int r = 0; r < kRegels; ++r) {
        TCFMoederRec& regel = l.CFMoederList->GetRegel(r);
        regel.Boekjaarbegin = "01012010";
        regel.boekjaareind = "31122010";
        regel.Resteert = 1000 + r;
    }
    TVorigJaarStroom oud;
    TMemoryStream blob;
    oud.SaveToStream(blob);
    InitAangifte();
    return blob;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir map;
    qputenv("XDG_RUNTIME_DIR", map.path().toUtf8());
    bench::PriveMappen(map);
    QApplication app(argc, argv);
    ScopedRecordingInteraction scherm;
    MaakAangifte();
    int fout = 0;
    bench::OpBeideEngines([&](THlvDataModule& m, const char* engine) {
        if (const char* u = std::getenv("HALVORIN_TEST_PGUSER"); u && std::string(engine) == "PostgreSQL")
            m.HuidigeGebruiker.Gebruikersnaam = u;
        else
            m.HuidigeGebruiker.Gebruikersnaam = "Algemeen";
        if (!BijwerkenNaVerbinden(m)) {
            std::printf("%-11s schema not made\n", engine);
            fout = 1;
            return;
        }
        const std::string tabel = GetAlgemeneOpslagtabel(m);
        ado::Connection& c = *m.Verbinding();
        std::size_t grootte = 0;
        for (int k = 1; k <= kAantal; ++k) {
            c.Execute("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (?, ?, 'v', 1)",
                      {k, "K" + std::to_string(k)});
            c.Execute("INSERT INTO HlvBedrijven (KlantID, Bedrijfsnaam, FiNummer) VALUES (?, ?, '123456782')",
                      {k, "Bedrijf " + std::to_string(k)});
            TMemoryStream blob = VorigJaarBlob(k);
            grootte = blob.Memory().size();
            blob.SetPosition(0);
            std::int32_t blobID = 0;
            BergNieuweBlob(tabel, blobID, 2020, k, 1000 + k, blob);
            c.Execute("INSERT INTO HlvDocumenten (ID, Flag, Blobtabel, BlobID, SoortDocument, Bestandsnaam,"
                      " AlleenLezen, LockGebruikerID) VALUES (?, 1, ?, ?, 'Kelvra2021', ?, 0, 0)",
                      {1000 + k, tabel, blobID, "bedrijf" + std::to_string(k) + ".v21a"});
            c.Execute("INSERT INTO HlvKlantenDocumenten (KlantID, DocumentID, Flag) VALUES (?, ?, 1)", {k, 1000 + k});
            c.Execute("INSERT INTO HlvAangifte (KlantID, DocumentID, Jaar, Periode, BelastingMiddel,"
                      " HuidigeStatusID, HuidigeTaakCode, SubNummer) VALUES (?, ?, 2020, 40, 4, 0, 100, 0)",
                      {k, 1000 + k});
        }
        TGemetenHoofdForm hoofd(m);
        TXQConv conversie(&hoofd.Stroom);
        auto van = std::chrono::steady_clock::now();
        std::vector<TConvDBInfo> rijen = LeesConversieDocumenten(m);
        const double lijst = Ms(van);
        std::vector<TConvDBInfo*> wijzers;
        for (TConvDBInfo& r : rijen)
            wijzers.push_back(&r);
        van = std::chrono::steady_clock::now();
        const TConversieRunUitkomst uitkomst = ConverteerAangiften(hoofd, wijzers, false, {});
        const double run = Ms(van);
        const std::int64_t omgezet =
            c.Query("SELECT COUNT(*) FROM HlvConversie", {}).rows[0][0].AsInteger();
        const double rest = run - hoofd.Opslaan_ - hoofd.Klant_;
        std::printf("%-11s %d documents of %zu bytes: list %.1f ms; run %.0f ms (target < 5000 ms on SQLite: %s)\n",
                    engine, uitkomst.Verwerkt, grootte, lijst, run, run < 5000 ? "met" : "NOT met");
        std::printf("%-11s   saving (new document rows and save) %.0f ms, client data %.0f ms, reading, carrying"
                    " over, status and conversion rows %.0f ms; %lld conversion rows\n",
                    engine, hoofd.Opslaan_, hoofd.Klant_, rest, static_cast<long long>(omgezet));
        if (omgezet != kAantal)
            fout = 1;
    });
    return fout;
}
