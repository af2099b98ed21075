// The pre-send dialog, the warnings dialog, the send-settings dialog and the sending-report preferences,
// driven offscreen.

#include "../workflow_ui/dialog_runner.h"

#include "filing/sending_report.h"
#include "filing/ui/send_settings_dialog.h"
#include "filing/ui/sending_install.h"
#include "filing/ui/sending_report_form.h"
#include "filing/ui/warnings_dialogs.h"
#include "filing/vpb_declarant.h"
#include "forms/check_list.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/warning_list.h"
#include "reports/report_services.h"
#include "returnmodel/return_data.h"
#include "shell/ui/main_form_actions.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace halvorin {
namespace {

using testing::RunModaal;
using testing::Schermafdruk;

// Rewinds before reading, so it works wherever the writer left the position, and rewinds again so
// that the stream can be read once more.
std::string Inhoud(TMemoryStream& s)
{
    std::string tekst(static_cast<std::size_t>(s.Size()), '\0');
    s.SetPosition(0);
    s.Read(tekst.data(), tekst.size());
    s.SetPosition(0);
    return tekst;
}

// A PDF writer that writes a recognisable text, or has no printer.
class OpnamePdf final : public PdfSchrijver {
public:
    // The flag decides just what PdfPrinterAanwezig answers; the writing methods report success
    // either way.
    explicit OpnamePdf(bool aanwezig) : aanwezig_(aanwezig) {}
    bool StartPdfPrinter(const std::string&, const std::string&) override { return true; }
    bool FinishPdfPrinter() override { return true; }
    bool Rtf2Pdf(const std::vector<std::string>* regels, TMemoryStream* stream, int, const std::string& titel) override
    {
        // For two lines titled T the stream gets "%PDF T 2", which lets a test recognise the title
        // without a real PDF. The lines are read through the pointer, so it must not be null.
        const std::string tekst = "%PDF " + titel + " " + std::to_string(regels->size());
        stream->Write(tekst.data(), tekst.size());
        return true;
    }
    bool PdfPrinterAanwezig() override { return aanwezig_; }
    std::string PdfPrinterNaam() override { return "pdf"; }

private:
    bool aanwezig_;
};

// Points the hooks for the report's surroundings at a temporary folder and settings file, and puts
// them back afterwards. The hooks outlive a test, and one of them captures the fixture, so
// TearDown must clear it before the fixture is gone.
class SendingDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        ini_ = std::make_unique<TIniFile>(map_.filePath("lokaal.ini").toStdString());
        // Runs anew at each request, so a test can change formaat_ after SetUp and the next
        // request sees it. Formaat points at the same member, which lets a dialog write the choice
        // back.
        VerslagOmgevingBron() = [this] {
            TVerslagOmgeving o;
            o.Instellingen = ini_.get();
            o.Sectie = "VpbWin2022";
            o.DirBrieven = map_.path().toStdString();
            o.FiNummer = "123456789";
            o.Bedrijfsnaam = "Alpha BV";
            o.Pdf = formaat_ == "p";
            o.Formaat = &formaat_;
            return o;
        };
        // The preferences test relies on this value when it expects the vmBrieven mark to be off.
        ini_->WriteBool("VpbWin2022", "Brieven", false);
    }
    void TearDown() override
    {
        VerslagOmgevingBron() = nullptr;
        ZetPdfSchrijverMaker(nullptr);
        // Restored to really running the form, not to null, so callers after this fixture still
        // have something to call.
        VerzendVerslagModaal() = [](TVerzendVerslag& f) { return f.exec(); };
    }

    // Declared before ini_ and so destroyed after it: the folder still exists while the settings
    // object is being released.
    QTemporaryDir map_;
    std::unique_ptr<TIniFile> ini_;
    std::string formaat_ = "p";
};

// The code joins a severity and a page: 80012 shows up as icon 8 with page 12, and following 20003
// leads to page 3. The tests also depend on the order of the entries.
std::vector<TBapiWaarschuwing> Waarschuwingen()
{
    return {{"Het RSIN ontbreekt.", 80012}, {"Controleer de datum van oprichting.", 20003},
            {"Ter informatie: de aangifte is volledig.", 10000}};
}

TEST_F(SendingDialogs, PreSendDialogInListModeAndInSendingMode)
{
    const std::vector<std::string> xbrl = {"<xbrli:xbrl/>"};
    {
        TBapiMagDlg d;
        // Takes the place of the modal loop: it inspects the prepared dialog and returns at once.
        // The dialog is not on screen here, so isVisibleTo is used; isVisible would be false for
        // every button.
        d.ToonModaal = [](TBapiMagDlg& dlg) {
            EXPECT_FALSE(dlg.bbKeepSending->isVisibleTo(&dlg));
            EXPECT_EQ(dlg.bClose->text(), QStringLiteral("Sluiten"));
            EXPECT_FALSE(dlg.sbXMLViewer->isVisibleTo(&dlg));
            EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Waarschuwingen"));
            EXPECT_EQ(dlg.HlvCheckList1->Count(), 3);
            EXPECT_EQ(dlg.HlvCheckList1->Item(0).Waarde, 12);
            EXPECT_EQ(dlg.HlvCheckList1->Item(0).ImageIndex, 8);
            return 0;
        };
        int pagina = 0;
        EXPECT_EQ(d.Execute(true, nullptr, false, pagina, false, 0, Waarschuwingen(), nullptr), 1);
        // -1000 is the page code when no link was followed.
        EXPECT_EQ(pagina, -1000);
    }
    {
        // A severity-9 warning disables "Doorgaan" although the XBRL text exists.
        TBapiMagDlg d;
        auto w = Waarschuwingen();
        // 90007 is severity 9 with page 7. It goes into a local copy of the list, so the other
        // blocks keep their three warnings.
        w.push_back({"Fout: het fiscale resultaat ontbreekt.", 90007});
        d.ToonModaal = [](TBapiMagDlg& dlg) {
            EXPECT_TRUE(dlg.bbKeepSending->isVisibleTo(&dlg));
            EXPECT_FALSE(dlg.bbKeepSending->isEnabled());
            EXPECT_EQ(dlg.bClose->text(), QStringLiteral("Annuleren"));
            EXPECT_EQ(dlg.sbXMLViewer->text(), QStringLiteral("Inhoud XBRL"));
            EXPECT_TRUE(dlg.sbXMLViewer->isEnabled());
            dlg.show();
            Schermafdruk(dlg, "pre_send_dialog.png");
            return 0;
        };
        int pagina = 0;
        EXPECT_EQ(d.Execute(true, nullptr, false, pagina, true, 0, w, &xbrl), 1);
    }
    {
        // An empty XBRL list: the button shows, disabled, and "Doorgaan" is hidden.
        TBapiMagDlg d;
        // A list that exists but has no lines, which is a different case from the null pointer in
        // the first block.
        const std::vector<std::string> leeg;
        d.ToonModaal = [](TBapiMagDlg& dlg) {
            EXPECT_TRUE(dlg.sbXMLViewer->isVisibleTo(&dlg));
            EXPECT_FALSE(dlg.sbXMLViewer->isEnabled());
            EXPECT_EQ(dlg.sbXMLViewer->text(), QStringLiteral("Inhoud XML"));
            EXPECT_FALSE(dlg.bbKeepSending->isVisibleTo(&dlg));
            return 0;
        };
        int pagina = 0;
        d.Execute(false, nullptr, false, pagina, true, 0, Waarschuwingen(), &leeg);
    }
    {
        // A warning's link ends the dialog with result 1 and its page code.
        TBapiMagDlg d;
        d.ToonModaal = [](TBapiMagDlg& dlg) {
            // Calls the link handler directly with the value of the second warning, 20003, so page
            // 3 must come back.
            dlg.HlvCheckList1->OnHyperLinkCall(dlg.HlvCheckList1->Item(1).Waarde, "");
            return 0;
        };
        int pagina = 0;
        // Result 1 is also what closing without a choice gives, so the caller has to look at the
        // page code to tell the two apart.
        EXPECT_EQ(d.Execute(true, nullptr, false, pagina, true, 0, Waarschuwingen(), &xbrl), 1);
        EXPECT_EQ(pagina, 3);
    }
}

TEST_F(SendingDialogs, DoorgaanComposesTheReportAsPdfOrRtf)
{
    const std::vector<std::string> xbrl = {"<xbrli:xbrl/>"};
    // A sending is always made from an open return; the report's header reads it.
    MaakAangifte();
    ZetPdfSchrijverMaker([] { return std::make_unique<OpnamePdf>(true); });
    // Both formats go through the same steps. The changed formaat_ reaches the dialog through the
    // hook set in SetUp.
    for (const char* formaat : {"p", "r"}) {
        formaat_ = formaat;
        TMemoryStream stroom;
        TBapiMagDlg d;
        QString status;
        d.ToonModaal = [&](TBapiMagDlg& dlg) {
            dlg.bbKeepSending->click();
            status = dlg.StatusBar1->currentMessage();
            return 0;
        };
        int pagina = 0;
        // The hook returns 0 here just as in the test above, where the result was 1, so the 0
        // comes from the click on bbKeepSending.
        EXPECT_EQ(d.Execute(true, &stroom, false, pagina, true, 2, Waarschuwingen(), &xbrl), 0);
        EXPECT_EQ(status, QStringLiteral("Even geduld a.u.b."));
        const std::string inhoud = Inhoud(stroom);
        if (formaat_ == "p") {
            // rfind from position 0 tests for a prefix. The company name and number come from the
            // fixture's surroundings; the line count after them is left out, so the report may
            // grow.
            EXPECT_EQ(inhoud.rfind("%PDF Verzendverslag van Alpha BV (123456789) ", 0), 0u) << inhoud;
        } else {
            EXPECT_EQ(inhoud.rfind("{\\rtf1", 0), 0u) << inhoud.substr(0, 40);
            EXPECT_NE(inhoud.find("\\titlepg"), std::string::npos);
        }
    }
    VrijAangifte();
}

TEST_F(SendingDialogs, WarningsDialogPutsTheCurrentPageFirstAndShowsButtonsByMode)
{
    for (int modus : {0, 1}) {
        TWarningList lijst;
        lijst.Modus = static_cast<std::uint8_t>(modus);
        lijst.MagDoorgaan = true;
        // The third argument is the page. The entry for page 2, the current one, is added after
        // the others and must still come first in the list.
        lijst.VoegToe(7, "Andere pagina", 4, "", 0, 0, "");
        lijst.VoegToe(8, "Zonder pagina", -1, "", 0, 0, "Fiscale eenheid");
        lijst.VoegToe(7, "Huidige pagina", 2, "", 0, 0, "");
        // Added in mode 0 alone, where bbOk is visible. It must switch off the MagDoorgaan set
        // above, which shows as a disabled button.
        if (modus == 0)
            lijst.VoegToe(TWarningList::FoutNiveau, "Fout", 3, "", 0, 0, "");
        TdlgWaarschuwingen d;
        d.HuidigePaginaCode = [] { return 2; };
        std::string naarToc;
        d.GaNaarTocNaam = [&](const std::string& naam) { naarToc = naam; };
        const int resultaat = RunModaal(d, &lijst, {[&] {
            EXPECT_EQ(d.HlvCheckList1->Item(0).Tekst, "Huidige pagina");
            EXPECT_EQ(d.HlvCheckList1->Item(1).Tekst, "Andere pagina");
            EXPECT_EQ(d.bbOk->isVisible(), modus == 0);
            EXPECT_EQ(d.bbCancel->isVisible(), modus == 0);
            EXPECT_EQ(d.bbTerug->isVisible(), modus == 1);
            if (modus == 0) {
                EXPECT_FALSE(d.bbOk->isEnabled()) << "a severity-9 warning clears the continue flag";
                Schermafdruk(d, "warnings_dialog.png");
            }
            // Without a page, given as -1, the link has to go by name through GaNaarTocNaam. No
            // button is clicked, yet the result is mrCancel, so following a link also ends the
            // dialog.
            d.HyperLink(-1, "Fiscale eenheid");
        }});
        EXPECT_EQ(resultaat, mrCancel);
        EXPECT_EQ(naarToc, "Fiscale eenheid");
    }
}

TEST_F(SendingDialogs, PreferencesFormReadsAndWritesTheMarks)
{
    // The stored number counts from 1 and the buttons from 0: 3 selects rbBrief[2], and choosing
    // rbBrief[1] below must store 2.
    ini_->WriteInteger("VpbWin2022", "BrievenIdx", 3);
    VerzendVerslagModaal() = [](TVerzendVerslag& f) {
        EXPECT_TRUE(f.rbBrief[2]->isChecked());
        EXPECT_FALSE(f.Marks[vmBrieven]->isChecked());
        EXPECT_TRUE(f.Marks[vmAangifte]->isChecked());
        EXPECT_EQ(f.Marks[vmGenRab]->text(), QStringLiteral("Generieke renteaftrekbeperking"));
        EXPECT_TRUE(f.BriefBestanden[1].ends_with("/xqBrief2.rtf"));
        f.show();
        Schermafdruk(f, "sending_report_preferences.png");
        // These changes are made inside the hook and read back after ToonVerzendVerslagVoorkeur
        // returns. The default values given there are false and 0, so a setting that was not
        // written fails the test.
        f.Marks[vmDochters]->setChecked(true);
        f.rbBrief[1]->setChecked(true);
        return 0;
    };
    ToonVerzendVerslagVoorkeur(nullptr);
    EXPECT_TRUE(ini_->ReadBool("VpbWin2022", "Verslag Dochters", false));
    EXPECT_EQ(ini_->ReadInteger("VpbWin2022", "BrievenIdx", 0), 2);
}

TEST_F(SendingDialogs, SendSettingsBindTheReturnAndFollowTheirRules)
{
    MaakAangifte();
    TAangifteData& a = Aangifte();
    // The answers must be in the return before the dialog opens, as the first step checks what it
    // took from them: "n" for waiting disables ergHoeAkkoord, while "e" still selects its index 1.
    a.Strings[StringIndex("_Ond_AchterNaam")] = "Jansen";
    a.JaNee[JaNeeIndex("jn_wachtOpAkkoordKlant")] = "n";
    a.JaNee[JaNeeIndex("Antw_HoeAkkoordKlant")] = "e";
    a.JaNee[JaNeeIndex("Antw_VerzendenVia")] = "d";
    a.JaNee[JaNeeIndex("Antw_TAAL")] = "n";
    // With no PDF writer present, the later click on the PDF choice has to be turned down.
    ZetPdfSchrijverMaker([] { return std::make_unique<OpnamePdf>(false); });
    formaat_ = "r";
    TkxDlgBapiTeken d;
    bool samengesteld = false;
    // Records that the report form was asked for instead of opening a second modal window inside
    // the first.
    VerzendVerslagModaal() = [&](TVerzendVerslag&) {
        samengesteld = true;
        return 0;
    };
    const int resultaat = RunModaal(d, nullptr, {
        {[&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Verzendinstellingen"));
            EXPECT_FALSE(d.ergHoeAkkoord->isEnabled());
            EXPECT_FALSE(d.LHoeAkkoord->isEnabled());
            EXPECT_EQ(d.ergHoeAkkoord->ItemIndex(), 1) << "keeps its value while disabled";
            EXPECT_EQ(d.ergFormaat->ItemIndex(), 1);
            Schermafdruk(d, "send_settings_dialog.png");
            d.ergAkkoord->Knop(1)->click();
            // Handles the events the click has queued, so the next step sees their effect.
            QApplication::processEvents();
        }, false, [&] { return d.ergECM->ItemIndex() == 0; }},
        [&] {
            // The answer is already in the return although bbDoorgaan has not been clicked yet:
            // the controls write as they change.
            EXPECT_EQ(a.JaNee[JaNeeIndex("jn_wachtOpAkkoordKlant")], "j");
            EXPECT_TRUE(d.ergHoeAkkoord->isEnabled());
            d.ergEngels->Knop(1)->click();
            // PDF without a PDF writer that can write: stays RTF.
            d.ergFormaat->Knop(0)->click();
            QApplication::processEvents();
        },
        [&] {
            EXPECT_EQ(a.JaNee[JaNeeIndex("Antw_TAAL")], "e");
            // Both the stored format and the button must be back at RTF; checking one would miss a
            // display that disagrees with the setting.
            EXPECT_EQ(formaat_, "r");
            EXPECT_EQ(d.ergFormaat->ItemIndex(), 1);
            d.bbVerzendVerslag->click();
        },
        [&] { d.bbDoorgaan->click(); },
    });
    EXPECT_EQ(resultaat, mrOk);
    EXPECT_TRUE(samengesteld);
    VrijAangifte();
}

TEST_F(SendingDialogs, StartUpInstallsTheEntriesOfTheMainFormAndItsFrame)
{
    InstalleerVerzendDialogen();
    // The entries are called further down, and calling an empty std::function throws, so a missing
    // one has to stop the test here.
    ASSERT_TRUE(VerslagVoorkeurIngang());
    ASSERT_TRUE(WaarschuwingenDialoogMaker());
    ASSERT_TRUE(ControleWaarschuwingenIngang());
    ASSERT_TRUE(BelastingRenteIngang());
    // Without a main form the report has no return and no settings.
    EXPECT_EQ(HuidigeVerslagOmgeving().WinstData, nullptr);
    bool getoond = false;
    VerzendVerslagModaal() = [&](TVerzendVerslag& f) {
        getoond = f.windowTitle() == QStringLiteral("Verzendverslag voorkeur");
        return 0;
    };
    VerslagVoorkeurIngang()(nullptr);
    EXPECT_TRUE(getoond);
    // The maker returns a plain pointer that the test takes over, since it gives no parent that
    // would delete the dialog.
    std::unique_ptr<THlvDlgForm> dialoog(WaarschuwingenDialoogMaker()(nullptr));
    EXPECT_NE(dynamic_cast<TdlgWaarschuwingen*>(dialoog.get()), nullptr);
    // TearDown does not reset these four entries, so the test empties them itself; otherwise they
    // would stay installed for the tests that follow.
    VerslagVoorkeurIngang() = nullptr;
    WaarschuwingenDialoogMaker() = nullptr;
    ControleWaarschuwingenIngang() = nullptr;
    BelastingRenteIngang() = nullptr;
}

} // namespace
} // namespace halvorin
