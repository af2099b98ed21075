// The update check and e-mail alert dialog, and the almanac selection dialog with the main window's
// reference-work link, driven offscreen.

#include "common/temporary_home.h"
#include "forms/main_window.h"
#include "foundation/layered_settings.h"
#include "foundation/processes.h"
#include "foundation/user_interaction.h"
#include "forms/hlv_form.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "online/ui/almanac_dialog.h"
#include "online/ui/update_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fstream>

namespace halvorin::testing {
namespace {

namespace fs = std::filesystem;

// Grabs the widget as it is drawn now and writes it next to the test program; the suffix of naam
// picks the image format. A picture that can't be saved fails the test without ending it.
void Bewaar(QWidget& w, const char* naam)
{
    EXPECT_TRUE(w.grab().toImage().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(naam))));
}

// Records the addresses the desktop would open.
struct Geopend {
    // Holds the arguments of all starts in one list, in the order they came in, so a test that
    // wants to look at a later step alone clears it first.
    std::vector<std::string> adressen;
    DesktopStarter vorige;
    // The installed function captures this, so the object has to stay where it is until its
    // destructor has put the earlier starter back. Returning true tells the caller that the
    // browser started.
    Geopend()
    {
        vorige = ZetDesktopStarter([this](const std::string&, const std::vector<std::string>& a) {
            adressen.insert(adressen.end(), a.begin(), a.end());
            return true;
        });
    }
    ~Geopend() { ZetDesktopStarter(vorige); }
};

TEST(UpdateCheck, OpensTheSitePagesWithTheRequestKeys)
{
    Geopend geopend;
    THlvUpdate update("https://www.product.example", "https://pro.example/start");
    int getoond = 0;
    // Stands in for the modal loop: the page that is showing decides which button the user would
    // press. Page 1 of the notebook is the update check, the other page the e-mail alert.
    update.ToonModaal = [&](TDlgUpdate& dlg) {
        ++getoond;
        if (dlg.Notebook1->currentIndex() == 1)
            dlg.sbCheckUpdate->click();
        else
            dlg.sbEmailAlert->click();
    };

    // Switched off, neither call gets as far as showing the dialog, so the counter stays at 0.
    update.Enabled = false;
    update.CheckUpdate();
    update.ToonEmailAlert();
    EXPECT_EQ(getoond, 0);
    update.Enabled = true;

    update.OnBeforeCheckUpdate = [](THlvUpdate&, bool&) {};  // leaves the flag: no check
    update.CheckUpdate();
    EXPECT_EQ(getoond, 0);
    int na = 0;
    // The check goes on only when this handler sets the flag; the handler above left it alone and
    // nothing was shown. The e-mail alert doesn't ask.
    update.OnBeforeCheckUpdate = [](THlvUpdate&, bool& door) { door = true; };
    update.OnAfterCheckUpdate = [&](THlvUpdate&) { ++na; };

    update.ProdID = 7;
    update.ProdIDStr = "A7";
    update.Versie = "22.3.1.5";
    update.CheckUpdate();
    // Without the text id the number takes its place: the first address has ProdID=A7, the second
    // ProdID=7. A module id set from here on is added at the end of the check address.
    update.ProdIDStr.clear();
    update.ModuleID = 3;
    update.CheckUpdate();
    update.ToonEmailAlert();
    EXPECT_EQ(getoond, 3);
    // The after-check handler runs for the two checks and not for the e-mail alert, hence 2
    // against the 3 dialogs shown.
    EXPECT_EQ(na, 2);
    const std::string basis = "https://www.product.example/Default.asp?pagetype=service&doc=/service/";
    EXPECT_EQ(geopend.adressen, (std::vector<std::string>{basis + "SoftwareUpdate.asp&ProdID=A7&Versie=22.3.1",
                                                          basis + "SoftwareUpdate.asp&ProdID=7&Versie=22.3.1&ModuleID=3",
                                                          basis + "EmailAlert.asp&ProdID=7"}));

    // A website of nothing but spaces is ignored and the address from the constructor stays in
    // force.
    update.SetWebsite("   ");
    EXPECT_EQ(update.Website(), "https://www.product.example");
    update.SetWebsite("https://elders.example");
    geopend.adressen.clear();
    EXPECT_TRUE(update.OpenWebsite());
    EXPECT_TRUE(update.OpenProfessional());
    // Text that is no web address is refused before the starter is reached, which is why the list
    // below has two entries and not three.
    EXPECT_FALSE(update.OpenAdres("abc"));
    EXPECT_EQ(geopend.adressen, (std::vector<std::string>{"https://elders.example", "https://pro.example/start"}));
    update.SetModuleName("  Fiscale eenheid ");
    EXPECT_EQ(update.ModuleName(), "Fiscale eenheid");
}

// No browser starts: the user reads so, with the address to open by hand, once per click.
TEST(UpdateCheck, WithoutABrowserTheAddressIsGivenToOpenByHand)
{
    ScopedRecordingInteraction scherm;
    // Returning false plays a desktop on which no browser could be started.
    const DesktopStarter vorige = ZetDesktopStarter([](const std::string&, const std::vector<std::string>&) {
        return false;
    });
    THlvUpdate update("https://www.product.example");
    update.Enabled = true;
    update.ProdID = 7;
    update.Versie = "22.3.1.5";
    update.OnBeforeCheckUpdate = [](THlvUpdate&, bool& door) { door = true; };
    update.ToonModaal = [](TDlgUpdate& dlg) {
        if (dlg.Notebook1->currentIndex() == 1)
            dlg.sbCheckUpdate->click();
        else
            dlg.sbEmailAlert->click();
    };
    update.CheckUpdate();
    update.ToonEmailAlert();
    // Put back by hand before the first ASSERT, since a failing ASSERT returns from the test and
    // would leave the refusing starter in place for the tests after it.
    ZetDesktopStarter(vorige);
    const std::string basis = "https://www.product.example/Default.asp?pagetype=service&doc=/service/";
    const auto meldingen = scherm->Meldingen();
    ASSERT_EQ(2u, meldingen.size());
    for (const auto& [melding, adres] : {std::pair{meldingen[0], basis + "SoftwareUpdate.asp&ProdID=7&Versie=22.3.1"},
                                         std::pair{meldingen[1], basis + "EmailAlert.asp&ProdID=7"}}) {
        EXPECT_EQ("De webbrowser kon niet worden gestart.\r\nOpen deze pagina zelf in uw browser:\r\n" + adres,
                  melding.tekst);
        EXPECT_EQ(mtWarning, melding.dialoogSoort);
    }
}

TEST(UpdateCheck, BothTextsShowWithTheirPlaceholdersFilled)
{
    THlvUpdate update("https://www.product.example");
    update.ProductNaam = "Kelvra 2022";
    update.ToonModaal = [](TDlgUpdate& dlg) {
        dlg.show();
        QApplication::processEvents();
        Bewaar(dlg, dlg.Notebook1->currentIndex() == 0 ? "update_emailalert.png" : "update_check.png");
        dlg.hide();
    };
    update.ToonEmailAlert();
    // The dialog outlives the call that showed it, so its texts can still be read here.
    const QString email = update.Dialoog().reEmailAlert->toPlainText();
    EXPECT_TRUE(email.contains(QStringLiteral("nieuws over Kelvra 2022?")));
    EXPECT_TRUE(email.contains(QStringLiteral("eindigt in beginsel op 31-12-2022.")));
    EXPECT_TRUE(email.contains(QString::fromUtf8("op de knop \u2018E-mail alertservice\u2019 om u aan te melden")));
    // In the running text the site appears without its scheme, whereas the link label further down
    // keeps the full address.
    EXPECT_TRUE(email.contains(QStringLiteral("onze site (www.product.example) bezoeken")));
    EXPECT_FALSE(email.contains(QLatin1Char('~')));
    EXPECT_EQ(update.Dialoog().windowTitle(), QStringLiteral("E-mail alertservice"));
    EXPECT_EQ(update.Dialoog().lHomepage1->Caption(), "https://www.product.example");

    update.CheckUpdate();
    const QString tekst = update.Dialoog().REUpdate->toPlainText();
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Om snel te achterhalen")));
    EXPECT_TRUE(tekst.contains(QString::fromUtf8("\u2022 Als er een nieuwere versie is")));
    // One dialog serves both pages, and its title changes with the page that was asked for.
    EXPECT_EQ(update.Dialoog().windowTitle(), QStringLiteral("Online updatecheck"));
}

// Link files in the value format of the reference works.
std::string T6(const std::string& s) { return std::string(1, '\x06') + static_cast<char>(s.size()) + s; }
// The value is a single byte behind the tag, so it has to be small: I2(3) gives 02 03. T6 has the
// same limit on its length byte: T6("fe") gives 06 02 66 65.
std::string I2(int v) { return std::string(1, '\x02') + static_cast<char>(v); }

// Builds the bytes of one link file: a head with code, name and colour, then one record for each
// topic with its title and keyword. The order of the fields is the format, as nothing in the bytes
// names them.
std::string LinkBestand(const std::string& code, const std::string& naam, int kleur,
                        const std::vector<std::pair<std::string, std::string>>& onderwerpen)
{
    std::string b = T6("QRK2") + T6("2021") + I2(0) + T6(code) + T6(naam) + T6("") + T6("doel/") + T6("") + T6("") +
                    T6("");
    // The colour follows its tag as four bytes, lowest first: 0xE0F0FF becomes FF F0 E0 00. The
    // last one is added as a char, because a "\0" literal would add nothing.
    b += std::string(1, '\x04') + static_cast<char>(kleur & 0xFF) + static_cast<char>((kleur >> 8) & 0xFF) +
         static_cast<char>((kleur >> 16) & 0xFF) + '\0';
    // The number of topics must equal the number of records that the loop appends.
    b += I2(0) + I2(0) + I2(1) + T6("kelvra") + I2(static_cast<int>(onderwerpen.size()));
    for (const auto& [titel, woord] : onderwerpen)
        b += std::string(1, '\x08') + T6(titel) + T6("") + T6("d") + T6("") + T6("") + I2(1) + T6(woord);
    return b;
}

// Binary mode keeps the bytes as they are. The stream is a temporary that closes at the end of the
// statement, so the file is complete when the function returns.
void Schrijf(const fs::path& pad, const std::string& bytes) { std::ofstream(pad, std::ios::binary) << bytes; }

TEST(AlmanakDialoog, ListsThePagesTopicsKeepsThemOnReopeningAndNeverOffersTonen)
{
    TemporaryHome home;
    // Of the four topics in the two files three have the keyword "fe" and one has "dn"; the counts
    // further down rest on this.
    Schrijf(home.Program() / "vpbal2021.qrk",
            LinkBestand("vpbal2021", "Almanak Vennootschapsbelasting", 0xE0F0FF,
                        {{"Fiscale eenheid", "fe"}, {"Deelnemingsvrijstelling", "dn"}, {"Voeging", "fe"}}));
    Schrijf(home.Program() / "lbal2021.qrk",
            LinkBestand("lbal2021", "Almanak Loonbelasting", 0xD0FFD0, {{"Auto van de zaak", "fe"}}));
    THlvAlmanak almanak({home.Program() / "Kelvra2022", {}});
    int verborgen = 0;
    almanak.onHideDialog = [&] { ++verborgen; };

    TAlmanakSelectDlg dlg;
    // The keyword is given in capitals and still has to find the topics stored under "fe".
    dlg.ZetAlmanak(&almanak, "FE");
    dlg.show();
    QApplication::processEvents();
    ASSERT_EQ(dlg.lbWyr->count(), 3);
    EXPECT_EQ(dlg.lbWyr->item(0)->text(), QStringLiteral("Auto van de zaak"));
    EXPECT_EQ(dlg.lbAlmanakName->Caption(), "In Almanak Loonbelasting");
    EXPECT_TRUE(dlg.MeerdereAlmanakken());
    EXPECT_FALSE(dlg.bbWyrOk->isEnabled());
    EXPECT_FALSE(dlg.cbOpCdRom->isEnabled());  // no PDF edition
    dlg.cbKleuren->setChecked(true);
    // The name label follows the current row: row 0 comes from the one almanac, row 1 from the
    // other.
    dlg.lbWyr->setCurrentRow(1);
    QApplication::processEvents();
    EXPECT_EQ(dlg.lbAlmanakName->Caption(), "In Almanak Vennootschapsbelasting");
    Bewaar(dlg, "almanak_onderwerpen.png");
    dlg.lbWyr->item(1)->setSelected(true);
    // The signal is sent by hand in place of a real double click; even then the OK button has to
    // stay disabled.
    emit dlg.lbWyr->itemDoubleClicked(dlg.lbWyr->item(1));
    EXPECT_FALSE(dlg.bbWyrOk->isEnabled());

    // Reopened on the same page: the list stays (with its selection); another keyword refills it.
    dlg.hide();
    EXPECT_EQ(verborgen, 1);
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.lbWyr->currentRow(), 1);
    dlg.hide();
    dlg.ZetAlmanak(&almanak, "dn");
    dlg.show();
    QApplication::processEvents();
    ASSERT_EQ(dlg.lbWyr->count(), 1);
    EXPECT_EQ(dlg.lbWyr->item(0)->text(), QStringLiteral("Deelnemingsvrijstelling"));
    // Showing everything drops the keyword filter: three topics from the first file and one from
    // the second make 4.
    dlg.cbAlles->click();
    EXPECT_EQ(dlg.lbWyr->count(), 4);
    EXPECT_FALSE(dlg.bbWyrOk->isEnabled());
}

// A main window with a fixed product name and version. The spaces around the version are there on
// purpose: the update component must still make 22.3.1 of it.
class AlmanakHoofdForm : public THlvHoofdForm {
public:
    void InitIniConst() override
    {
        Toepassing = "Kelvra2022";
        THlvHoofdForm::InitIniConst();
        Inibestand().pc_Naam = "Halvorin Kelvra 2022";
        Inibestand().pc_Versienummer = " 22.3.1.5 ";
    }
};

TEST(AlmanakDialoog, WithoutLinkFilesTheMainWindowSaysNoAlmanacIsSetUp)
{
    TemporaryHome home;
    ScopedRecordingInteraction opname;
    std::filesystem::create_directories(home.Program() / "Kelvra2022.chm");  // so the start asks nothing about help
    // Has to come before the main window is made, because the window gets its almanac while it is
    // being built.
    InstalleerAlmanak({home.Program() / "Kelvra2022", {}});
    auto hoofd = MaakHoofdForm<AlmanakHoofdForm>();
    ASSERT_NE(hoofd->Almanak(), nullptr);
    opname->Wis();  // what the start-up said
    hoofd->Almanak()->ToonOnderwerpen();
    ASSERT_EQ(opname->Meldingen().size(), 1u);
    EXPECT_EQ(opname->Meldingen()[0].tekst, "Er is geen almanak ingesteld voor dit programma.");

    // The update component reads the version and the product name of the main window.
    THlvUpdate update;
    EXPECT_EQ(update.GetVersie(), "22.3.1");
    EXPECT_EQ(update.GetProductNaam(), "Halvorin Kelvra 2022");
    // A version set on the component itself goes before that of the main window, and one of two
    // parts comes back unchanged.
    update.Versie = "23.1";
    EXPECT_EQ(update.GetVersie(), "23.1");
    // The couplings are shared by the whole process, so the almanac factory is taken out again
    // before the temporary home disappears.
    HoofdVensterKoppelingen().MaakAlmanak = nullptr;
}

} // namespace
} // namespace halvorin::testing
