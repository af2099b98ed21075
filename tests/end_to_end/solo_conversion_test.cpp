// "Converteren" of a Solo file of this year into a database that does not hold its client, in the real program
// (in-process, offscreen, installed as the entry routine installs it): no question about overwriting a client
// that is not there, and the client the wizard makes holds what the file holds of it, the day the power of
// attorney was received among it. Last year's Solo file ("Converteren aangifte van Kelvra2021 naar Kelvra2022")
// takes a company name longer than the file's 40-character element whole as well.

#include "program_start.h"

#include "common/file_dialog_typing.h"

#include "admin/ui/company_dialog.h"
#include "admin/ui/conversion_choice_dialog.h"
#include "admin/ui/new_return_wizard.h"
#include "admin/ui/return_file_conversion_dialog.h"
#include "screens/ui/fiscal_unity_form.h"
#include "forms/column_grid.h"
#include "forms/house_check_box.h"
#include "foundation/memory_stream.h"
#include "foundation/str_types.h"
#include "returnmodel/return_data.h"
#include "profit/winst_data.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/value_names.h"

#include <QApplication>

#include <QComboBox>
#include <QFileDialog>

#include <filesystem>
#include <string>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

class SoloConversie : public TProgrammaStart<> {
protected:
    SoloConversie() : TProgrammaStart<>(TStartWijze{true, false}) {}
};

// The program's file dialog: the file chosen by its whole path (the dialog itself is Qt's and not what this
// test is about).
TDaad KiesBestand(const fs::path& pad)
{
    return Bij<QFileDialog>([pad](QFileDialog& d) {
        d.selectFile(QString::fromStdString(pad.string()));
        static_cast<QDialog&>(d).accept();
    });
}

// A return stream that writes documents as last year's program did.
class TVorigJaarStroom : public TXQ_IOStream {
public:
    TVorigJaarStroom() : TXQ_IOStream("V21", "A", {}, {}) { SetProgramVersion(2021005); }
};

// The file dialog as a user answers it: the file's whole path typed into its name field, Enter.
TDaad TypBestand(const fs::path& pad)
{
    return Bij<QFileDialog>(
        [pad](QFileDialog& d) { TypInBestandsDialoog(d, QString::fromStdString(pad.string())); });
}

std::string Cel(TKolomGrid* grid)
{
    return Trim(grid->GetCells(0, grid->Model().GridRij(0)));
}

TEST_F(SoloConversie, ASoloFileOfAClientTheDatabaseDoesNotHoldArrivesWholeWithoutAQuestion)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    // The Solo file holds another company, one this database has never seen, with its own client number.
    Aangifte().Strings[1] = "Solo Holding B.V.";
    Aangifte().Strings[4] = "855555555";
    Aangifte().Strings[30] = "K-77";
    Aangifte().Strings[39] = "12345678";
    Aangifte().Strings[kVolmachtOntvangenIndex] = "15032021";
    const fs::path bestand = Thuis() / "solo.V22A";
    ASSERT_TRUE(Voer("kqExportToSolo", {KiesBestand(Thuis() / "solo")}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(fs::exists(bestand)) << ::testing::PrintToString(gebruiker_.meldingen);
    Gewijzigd = false;
    gebruiker_.meldingen.clear();

    std::string klantnummer, kantoor, volmacht;
    bool vpb = false;
    ASSERT_TRUE(Voer("axConverteren",
                     {Bij<TdlgKiesConversie>([](TdlgKiesConversie& k) { Klik(k.sbBasDJ_Cl); }),
                      KiesBestand(bestand),
                      Bij<TdlgNieuwDb>([](TdlgNieuwDb& w) {
                          EXPECT_EQ(QStringLiteral("Nieuwe onderneming wordt toegevoegd aan de hand van te converteren "
                                                   "aangifte"),
                                    w.rbNieuw->text());
                          Klik(w.rbNieuw);
                          Klik(w.bbVolgende);
                      }),
                      Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                          EXPECT_EQ("Solo Holding B.V.", Cel(d.kgbedrijfsnaam));
                          klantnummer = Cel(d.kgKlantnummer);
                          volmacht = Cel(d.kgVolmacht);
                          kantoor = d.cmbKantoren->currentText().toStdString();
                          vpb = d.cbxBelSoortVpB->isChecked();
                          Klik(d.bbOk);
                      }),
                      OpNaamPagina([](TdlgNieuwDb& w) { Klik(w.bbVoltooien); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    for (const std::string& melding : gebruiker_.meldingen)
        EXPECT_EQ(std::string::npos, melding.find("NAW-gegevens")) << melding;
    EXPECT_EQ("K-77", klantnummer);
    EXPECT_EQ("15/03/2021", volmacht) << "Volmacht ontvangen comes along with the file";
    EXPECT_FALSE(Trim(kantoor).empty());
    EXPECT_TRUE(vpb);

    ASSERT_TRUE(hoofd.DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven b JOIN HlvKlanten k ON k.ID = b.KlantID WHERE"
                     " b.FiNummer = '855555555' AND k.Klantnummer = 'K-77' AND k.KantoorID IS NOT NULL AND"
                     " b.KvKNummer = '12345678'"));
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE FiNummer = '855555555' AND BetaaltVPB <> 0"));
    EXPECT_EQ("K-77", Aangifte().Strings[30]);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvKlanten WHERE Klantnummer = 'K-77' AND VolMachtOntvangen IS NOT NULL"));
    EXPECT_EQ("15032021", Aangifte().Strings[kVolmachtOntvangenIndex]);
    EXPECT_EQ("Solo Holding B.V.", Aangifte().Strings[1]);
}

// A company name longer than the 40 characters the file's company element keeps: the file's header holds it
// whole, and the conversion proposes that, not the cut element and not the parent's name of a fiscal unity.
// Converting the same file again finds the client with that whole name: no question about differing names.
TEST_F(SoloConversie, ACompanyNameLongerThanFortyCharactersArrivesWhole)
{
    const std::string heel = "Kranenburg Van Der Steen Internationale Holding BV";
    ASSERT_GT(heel.size(), std::size_t{40});
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    Aangifte().Strings[1] = heel;
    Aangifte().Strings[4] = "855555555";
    Aangifte().Strings[30] = "K-78";
    // A fiscal unity whose parent has a name of its own, typed on its page.
    Actie("kqFiscaleEenheid")->trigger();
    QApplication::processEvents();
    auto* fe = dynamic_cast<TsubFrmFiscEen*>(hoofd.HuidigeSubForm());
    ASSERT_NE(fe, nullptr);
    Klik(fe->cbIsFiscaleEenheid);
    TypInCel(fe->kgMoederNaam, 0, 0, QStringLiteral("Kranenburg Moeder B.V."));
    ASSERT_NE(hoofd.HlvWinstData1().GetSlave(0), nullptr);
    ASSERT_EQ("Kranenburg Moeder B.V.", hoofd.HlvWinstData1().GetSlave(0)->Bedrijfsnaam);

    const fs::path bestand = Thuis() / "lang.V22A";
    ASSERT_TRUE(Voer("kqExportToSolo", {KiesBestand(Thuis() / "lang")}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    Gewijzigd = false;
    gebruiker_.meldingen.clear();

    std::string voorgesteld;
    ASSERT_TRUE(Voer("axConverteren",
                     {Bij<TdlgKiesConversie>([](TdlgKiesConversie& k) { Klik(k.sbBasDJ_Cl); }),
                      KiesBestand(bestand),
                      Bij<TdlgNieuwDb>([](TdlgNieuwDb& w) {
                          Klik(w.rbNieuw);
                          Klik(w.bbVolgende);
                      }),
                      Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                          voorgesteld = Cel(d.kgbedrijfsnaam);
                          Schermafdruk(&d, "solo_long_company_name.png");
                          Klik(d.bbOk);
                      }),
                      OpNaamPagina([](TdlgNieuwDb& w) { Klik(w.bbVoltooien); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(heel, voorgesteld);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE FiNummer = '855555555' AND Bedrijfsnaam = '" + heel +
                     "'"));

    // Again: the return exists, its overwrite is confirmed, and the names agree.
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("axConverteren", {Bij<TdlgKiesConversie>([](TdlgKiesConversie& k) { Klik(k.sbBasDJ_Cl); }),
                                       KiesBestand(bestand)}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(gebruiker_.Gemeld("bestaat al")) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(gebruiker_.Gemeld("NAW-gegevens")) << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(hoofd.DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(heel, Aangifte().Strings[1]);
}

// Last year's Solo file of a company whose name is longer than the 40 characters of the file's company element:
// the conversion of last year's file proposes the name the file's header holds whole, the client is made with
// it, and converting the same file again finds that client's name again: no question about differing names.
TEST_F(SoloConversie, LastYearsFileOfACompanyWithALongNameArrivesWhole)
{
    const std::string heel = "Kranenburg Van Der Steen Internationale Holding BV";
    ASSERT_GT(heel.size(), std::size_t{40});
    Start();
    ASSERT_TRUE(AangifteAangemaakt());
    // The file as last year's program wrote it.
    const fs::path bestand = Thuis() / "kranenburg.V21A";
    {
        InitAangifte();
        Aangifte().Strings[1] = heel;
        Aangifte().Strings[4] = "855555555";
        Aangifte().Strings[7] = "01012021";
        Aangifte().Strings[8] = "31122021";
        TVorigJaarStroom vorigJaar;
        TMemoryStream inhoud;
        ASSERT_TRUE(vorigJaar.SaveToStream(inhoud));
        ASSERT_TRUE(inhoud.SaveToFile(bestand.string()));
        InitAangifte();
    }
    const auto converteer = [&](std::vector<TDaad> verder) {
        std::vector<TDaad> daden{Bij<TdlgKiesConversie>([](TdlgKiesConversie& k) { Klik(k.sbBasVJ_CL); }),
                                 Bij<TConvertDlg>([](TConvertDlg& d) { Klik(d.bSelect); }), TypBestand(bestand),
                                 Bij<TConvertDlg>([](TConvertDlg& d) { Klik(d.bStart); })};
        for (TDaad& daad : verder)
            daden.push_back(std::move(daad));
        return Voer("axConverteren", std::move(daden));
    };

    std::string voorgesteld;
    ASSERT_TRUE(converteer({Bij<TdlgNieuwDb>([](TdlgNieuwDb& w) {
                                Klik(w.rbNieuw);
                                Klik(w.bbVolgende);
                            }),
                            Bij<TdlgNAWBedrijven>([&](TdlgNAWBedrijven& d) {
                                voorgesteld = Cel(d.kgbedrijfsnaam);
                                Klik(d.bbOk);
                            }),
                            OpNaamPagina([](TdlgNieuwDb& w) { Klik(w.bbVoltooien); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(heel, voorgesteld);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE FiNummer = '855555555' AND Bedrijfsnaam = '" + heel +
                     "'"));
    ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(heel, Aangifte().Strings[1]);

    // Again: the return exists, its overwrite is confirmed, and the names agree: no question, the client keeps
    // the whole name.
    Gewijzigd = false;
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(converteer({})) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_TRUE(gebruiker_.Gemeld("bestaat al")) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_FALSE(gebruiker_.Gemeld("NAW-gegevens")) << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_TRUE(hoofd_->DocumentOpen()) << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvBedrijven WHERE FiNummer = '855555555' AND Bedrijfsnaam = '" + heel +
                     "'"));
}

} // namespace
} // namespace halvorin::testing
