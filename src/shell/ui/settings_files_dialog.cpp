/*
 * Shows which settings files are in use and lets a database administrator choose others. The
 * constructor builds the four groups and fills A, B and C; Vul must follow, to fill D and the
 * starting values in keuze_. The change buttons record a choice in keuze_ or programmaMap_, and
 * ZetStatus derives from the state what is visible and enabled in D. Ok carries the recorded
 * choice out, whereas updating the older file works at once. The choosers, the administrator test
 * and the closing of the program are replaceable function members, tested for being empty before
 * use.
 */
#include "shell/ui/settings_files_dialog.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "forms/main_window.h"
#include "foundation/connection_data.h"
#include "foundation/error_routine.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/file_chooser.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "platform/folders/special_folders.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace halvorin {

namespace {

namespace fs = std::filesystem;

constexpr const char* kNetwerkNaam = "HalvorinNetwerk.ini";

// A folder of that name does not count, and the error_code overload turns a failed lookup into
// false instead of an exception.
bool Bestaat(const std::string& naam)
{
    std::error_code ec;
    return !naam.empty() && fs::is_regular_file(TekstNaarPad(naam), ec);
}

QLabel* Label(QWidget* ouder, const QString& tekst = {})
{
    auto* label = new QLabel(tekst, ouder);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* MaakKnop(QWidget* ouder, const QString& tekst)
{
    auto* knop = new QPushButton(tekst, ouder);
    // Buttons in a QDialog are auto-default, so one with the focus would take Enter; with this
    // off, Enter stays with OK.
    knop->setAutoDefault(false);
    return knop;
}

} // namespace

TdlgIniInstellingen::TdlgIniInstellingen(THlvHoofdForm& hoofd)
    : QDialog(&hoofd), hoofd_(hoofd), lokaal_(hoofd.Inibestand())
{
    setWindowTitle(QStringLiteral("Instellingenbestanden"));
    keuze_.Csidl = GetCSIDL();

    auto* groepA = new QGroupBox(QStringLiteral("A - Lokaal instellingenbestand voor huidige gebruiker"), this);
    lblLokaalIni_ = Label(groepA);
    lokaalAlleenLezen_ = Label(groepA, QStringLiteral("Alleen lezen"));
    sbWijzigIniLokaal_ = MaakKnop(groepA, QStringLiteral("wijzigen..."));
    auto* a = new QHBoxLayout(groepA);
    a->addWidget(lblLokaalIni_, 1);
    a->addWidget(lokaalAlleenLezen_);
    a->addWidget(sbWijzigIniLokaal_);

    auto* groepB = new QGroupBox(QStringLiteral("B - Lokaal instellingenbestand voor alle gebruikers"), this);
    lblIniAdmin_ = Label(groepB);
    (new QHBoxLayout(groepB))->addWidget(lblIniAdmin_);

    auto* groepC = new QGroupBox(
        QStringLiteral("C - Aanwezige instellingenbestanden ten behoeve van oudere Halvorin software"), this);
    eeIniOld_ = Label(groepC);
    sbIniOldBijwerken_ = MaakKnop(groepC, QStringLiteral("Bijwerken..."));
    auto* c = new QHBoxLayout(groepC);
    c->addWidget(eeIniOld_, 1);
    c->addWidget(sbIniOldBijwerken_);

    auto* groepD = new QGroupBox(QStringLiteral("D - Centraal instellingenbestand (HalvorinNetwerk.ini)"), this);
    lIniCentraal_ = Label(groepD);
    sbCentraalIni_ = MaakKnop(groepD, QStringLiteral("wijzigen..."));
    sbNieuw_ = MaakKnop(groepD, QStringLiteral("nieuw..."));
    geenRechten_ = Label(groepD, QStringLiteral("Geen schrijfrechten op HalvorinNetwerk.ini"));
    nieuwLabel_ = Label(groepD, QStringLiteral("Nieuw centraal instellingenbestand "));
    cbxRI4Zid_ = new QCheckBox(QStringLiteral("Verbind alle Corvane desktop programma's met deze HalvorinNetwerk.ini "),
                               groepD);
    lInfProgDir_ = Label(groepD, QStringLiteral("De Corvane desktop programma's zijn geinstalleerd onder:"));
    lProgDir_ = Label(groepD);
    sbWijzigProgDir_ = MaakKnop(groepD, QStringLiteral("wijzigen..."));
    auto* d = new QGridLayout(groepD);
    d->addWidget(lIniCentraal_, 0, 0);
    d->addWidget(sbCentraalIni_, 0, 1);
    d->addWidget(sbNieuw_, 0, 2);
    d->addWidget(geenRechten_, 1, 0);
    d->addWidget(nieuwLabel_, 2, 0);
    d->addWidget(cbxRI4Zid_, 3, 0, 1, 3);
    d->addWidget(lInfProgDir_, 4, 0, 1, 3);
    d->addWidget(lProgDir_, 5, 0);
    d->addWidget(sbWijzigProgDir_, 5, 1);
    d->setColumnStretch(0, 1);

    lLogin_ = Label(this, QStringLiteral(">> Login als DB-admin <<"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* annuleren = MaakKnop(this, QStringLiteral("Annuleren"));
    auto* help = MaakKnop(this, QStringLiteral("Help"));
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(lLogin_);
    knoppen->addStretch(1);
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleren);
    knoppen->addWidget(help);

    auto* lagen = new QVBoxLayout(this);
    for (QGroupBox* g : {groepA, groepB, groepC, groepD})
        lagen->addWidget(g);
    lagen->addLayout(knoppen);
    setMinimumWidth(780);

    // The qualified name is needed, because the member of the same name hides the function. The
    // connection is tested first, so the rights are asked only of a connected module.
    IsDbBeheerder = [] {
        THlvDataModule* module = GetHlvDataModule();
        return module != nullptr && module->IsVerbonden() && ::halvorin::IsDbBeheerder(*module);
    };
    KiesCentraalBestand = [this](const std::string& beginMap, std::string& gekozen) {
        return KiesBestand(kNetwerkNaam, "Centraal instellingenbestand", ".ini", beginMap, 0, gekozen, this);
    };
    // An empty answer from the folder dialog means that it was cancelled. True therefore comes
    // with a folder, which NieuwCentraal relies on when it looks at the last character.
    KiesMapDialoog = [this](const std::string& kop, const std::string& beginMap, std::string& gekozen) {
        const QString map = QFileDialog::getExistingDirectory(this, NaarQString(kop), NaarQString(beginMap),
                                                              QFileDialog::DontUseNativeDialog);
        gekozen = VanQString(map);
        return !map.isEmpty();
    };
    BeeindigProgramma = [this] { hoofd_.close(); };

    connect(sbCentraalIni_, &QPushButton::clicked, this, [this] { WijzigCentraal(); });
    connect(sbNieuw_, &QPushButton::clicked, this, [this] { NieuwCentraal(); });
    connect(sbWijzigIniLokaal_, &QPushButton::clicked, this, [this] { WijzigLokaal(); });
    connect(sbWijzigProgDir_, &QPushButton::clicked, this, [this] { WijzigProgrammaMap(); });
    connect(sbIniOldBijwerken_, &QPushButton::clicked, this, [this] { BijwerkenOud(); });
    connect(cbxRI4Zid_, &QCheckBox::toggled, this, [this] { ZetStatus(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        bool herstart = false;
        Ok(herstart);
    });
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { hoofd_.Help(); });

    // B, C and A as they are now.
    std::string windows;
    std::string admin;
    bool windowsAanwezig = false;
    // One call gives both paths. For the all-users file the write test here only adds a note to
    // the label; for the older file it also decides whether the update button can be used.
    lokaal_.GetLaagInfo(false, windows, windowsAanwezig, admin);
    adminSchrijfbaar_ = Bestaat(admin) && CanWriteToIniFile(admin);
    lblIniAdmin_->setText(Bestaat(admin) ? NaarQString(DisplayPath(admin) + (adminSchrijfbaar_ ? "" : " (alleen lezen)"))
                                         : QStringLiteral("Niet aanwezig"));
    const bool oudSchrijfbaar = windowsAanwezig && CanWriteToIniFile(windows);
    eeIniOld_->setText(windowsAanwezig
                           ? NaarQString(DisplayPath(windows) + (oudSchrijfbaar ? "" : " (alleen lezen)"))
                           : QStringLiteral("Niet aanwezig"));
    sbIniOldBijwerken_->setVisible(windowsAanwezig);
    sbIniOldBijwerken_->setEnabled(oudSchrijfbaar);
    lblLokaalIni_->setText(NaarQString(DisplayPath(GetLokaleIniNaam())));
    lokaalAlleenLezen_->setVisible(!lokaal_.KanSchrijven());
}

TdlgIniInstellingen::~TdlgIniInstellingen() = default;

// Builds the name without touching the disk, so that WijzigLokaal can show where the file would
// stand.
std::string TdlgIniInstellingen::LokaalPad(int csidl) const
{
    return PadNaarTekst(SpecialFolder(csidl)) + "/Halvorin/Instellingen/HalvorinLokaal.ini";
}

void TdlgIniInstellingen::Vul()
{
    // Unchecking a checked box runs ZetStatus on the old values; the call at the end of Vul
    // settles the state.
    cbxRI4Zid_->setChecked(false);
    keuze_.HuidigCentraal = lokaal_.GetNetwerkIniNaam();
    // A name that leads to no file is treated as having no central file, so an empty
    // HuidigCentraal covers both cases. The two flags then stay false and the button for a new
    // file appears.
    if (!Bestaat(keuze_.HuidigCentraal))
        keuze_.HuidigCentraal.clear();
    bool bestaat = false;
    bool schrijfbaar = false;
    if (!keuze_.HuidigCentraal.empty())
        ControleerHalvorinNetWerkINI(keuze_.HuidigCentraal, bestaat, schrijfbaar);
    keuze_.GekozenCentraal = keuze_.HuidigCentraal;
    keuze_.GekozenBestaat = bestaat;
    keuze_.GekozenSchrijfbaar = schrijfbaar;
    keuze_.NieuwMaken = false;
    sbNieuw_->setVisible(keuze_.HuidigCentraal.empty());
    // The folder above the program's own: a program in /opt/halvorin gives /opt. NieuwCentraal
    // builds its first proposal on it.
    programmaMap_ = PadNaarTekst(ProgramFolder().parent_path());
    lProgDir_->setText(NaarQString(DisplayPath(programmaMap_)));
    ZetStatus();
}

// Sets group D from keuze_, the administrator test and the check box, without changing any of
// them. Call it after a change to one of these, or the buttons no longer match the choice.
void TdlgIniInstellingen::ZetStatus()
{
    const bool toon = keuze_.GekozenBestaat || keuze_.NieuwMaken;
    lIniCentraal_->setText(toon ? NaarQString(DisplayPath(keuze_.GekozenCentraal) +
                                              (keuze_.NieuwMaken ? " (Nieuw aan te maken)" : ""))
                                : QString());
    lIniCentraal_->setVisible(toon);
    // isVisibleTo tells whether the button would show once the dialog is open, whereas isVisible
    // is still false before that. With no central file and no choice the button for a new file
    // stands alone; once there is a choice, the change button joins it.
    sbCentraalIni_->setVisible(toon || !sbNieuw_->isVisibleTo(this));
    cbxRI4Zid_->setVisible(toon);
    geenRechten_->setVisible(keuze_.GekozenBestaat && !keuze_.GekozenSchrijfbaar);
    nieuwLabel_->setVisible(keuze_.NieuwMaken);
    const bool beheerder = IsDbBeheerder && IsDbBeheerder();
    // The all-users file is never written, so whether this user may write it does not matter here.
    const bool mag = (!keuze_.GekozenBestaat || keuze_.GekozenSchrijfbaar) && beheerder;
    for (QWidget* w : {static_cast<QWidget*>(cbxRI4Zid_), static_cast<QWidget*>(sbCentraalIni_),
                       static_cast<QWidget*>(sbNieuw_), static_cast<QWidget*>(sbWijzigIniLokaal_)})
        w->setEnabled(mag);
    lLogin_->setVisible(!beheerder);
    // Read after the loop above, because it uses the enabled state just set: a box that is checked
    // but disabled keeps the program folder hidden.
    const bool programmas = cbxRI4Zid_->isEnabled() && cbxRI4Zid_->isChecked();
    lInfProgDir_->setVisible(programmas);
    lProgDir_->setVisible(programmas);
    sbWijzigProgDir_->setVisible(programmas);
}

// Tests the database access in the file before it becomes the choice. With correct access the
// message only informs; otherwise OK stops and Ignore goes on. A false result leaves keuze_ as it
// was.
bool TdlgIniInstellingen::KiesNetwerkIni(const std::string& bestand)
{
    std::string omschrijving;
    if (CheckConstrInfo(bestand, omschrijving)) {
        MessageDialog("Het gekozen instellingenbestand\r\n" + bestand + "\r\n\r\nbevat de toegang tot de volgende "
                      "database:\r\n\r\n" + omschrijving,
                      mtInformation, mbOKAlleen, 0);
    } else if (MessageDialog("Het gekozen instellingenbestand \r\n" + bestand + "\r\n\r\nbevat geen correcte toegang "
                             "tot een database:\r\n\r\n" + omschrijving,
                             mtWarning, static_cast<TMsgDlgButtons>(mbOKAlleen | Knop(mbIgnore)), 0) != mrIgnore) {
        return false;
    }
    keuze_.GekozenCentraal = bestand;
    // Withdraws an earlier choice to make a new file, so that this path is not shown as still to
    // be made.
    keuze_.NieuwMaken = false;
    ControleerHalvorinNetWerkINI(bestand, keuze_.GekozenBestaat, keuze_.GekozenSchrijfbaar);
    ZetStatus();
    return true;
}

bool TdlgIniInstellingen::WijzigCentraal()
{
    std::string gekozen;
    if (!KiesCentraalBestand || !KiesCentraalBestand(StripFileName(keuze_.GekozenCentraal), gekozen))
        return false;
    if (!Bestaat(gekozen)) {
        MessageDialog("Bestand niet gevonden:\r\n" + gekozen, mtWarning, mbOKAlleen, 0);
        return false;
    }
    return KiesNetwerkIni(gekozen);
}

// Records where the new file is to come, without creating it. The loop goes round again only when
// the user wants another folder; the other answers lead to a return.
bool TdlgIniInstellingen::NieuwCentraal()
{
    std::string voorstel = programmaMap_;
    for (;;) {
        std::string map;
        if (!KiesMapDialoog || !KiesMapDialoog("Opslaggebied nieuw centraal instellingenbestand",
                                              voorstel.empty() ? "/Halvorin/Data" : voorstel + "/Halvorin/Data", map))
            return false;
        // Both /srv/data and /srv/data/ give /srv/data/HalvorinNetwerk.ini. The call to back needs
        // a folder name that is not empty.
        const std::string pad = (map.back() == '/' ? map : map + "/") + kNetwerkNaam;
        if (Bestaat(pad)) {
            // The outcome of the check is not used: the description goes into the question whether
            // the access is correct or not.
            std::string omschrijving;
            CheckConstrInfo(pad, omschrijving);
            std::string gekozen;
            const int keuze = MaakKeuze("In het gekozen opslaggebied is al een centraal instellingenbestand aanwezig:\r\n" +
                                            pad + "\r\n\r\n" + omschrijving,
                                        "Wat wilt u doen?",
                                        {"De instellingen in dit inibestand gaan gebruiken",
                                         "Het aanwezige inibestand vervangen door een nieuw inibestand",
                                         "Ander opslaggebied kiezen"},
                                        false, 0, gekozen);
            // The numbers follow the order of the answers: 0 uses the file, 2 asks for a folder
            // again and 1 goes on to remove it; any other value counts as cancelled.
            if (keuze == 0)
                return KiesNetwerkIni(pad);
            if (keuze == 2) {
                voorstel = map;
                continue;
            }
            if (keuze != 1)
                return false;
            std::error_code ec;
            // This form reports a failure in ec instead of throwing, and a file that is already
            // gone is no failure. After an error the choice stays as it was.
            fs::remove(TekstNaarPad(pad), ec);
            if (ec) {
                ErrorMessage("Fout bij verwijderen \r\n" + pad + "\r\n" + Utf8ToCp1252(ec.message()), mtError,
                             mbOKAlleen, 0, true);
                return false;
            }
        }
        // With GekozenBestaat off, Ok skips its first write of this path and no rights warning
        // appears. NieuwMaken makes the path visible and takes Ok past its early return.
        keuze_.GekozenCentraal = pad;
        keuze_.NieuwMaken = true;
        keuze_.GekozenBestaat = false;
        keuze_.GekozenSchrijfbaar = true;
        ZetStatus();
        return true;
    }
}

// Asks for confirmation and then for one of three system folders. Nothing is moved here: the
// number waits in keuze_ and the label shows the path that goes with it.
bool TdlgIniInstellingen::WijzigLokaal()
{
    if (MessageDialog("Hiermee wijzigt u de map van het lokale instellingenbestand voor alle gebruikers. Dit geldt "
                      "alleen voor recente versies van de programma's.\r\n\r\nWeet u zeker dat u dit opslaggebied wil "
                      "wijzigen?",
                      mtWarning, mbJaNee, 0) != mrYes)
        return false;
    std::string gekozen;
    const int keuze = MaakKeuze("Kies de systeemfolder waarin het het lokale instellingenbestand HalvorinLokaal.ini \r\n"
                                "en de helpbestanden moeten worden geplaatst. Standaard wordt Lokaal profiel gebruikt.",
                                "Positie lokale instellingenbestand",
                                {"Lokaal profiel        " + DisplayPath(PadNaarTekst(SpecialFolder(28))),
                                 "Zwervend profiel    " + DisplayPath(PadNaarTekst(SpecialFolder(26))),
                                 "Mijn documenten  " + DisplayPath(PadNaarTekst(SpecialFolder(5)))},
                                false, keuze_.Csidl == 26 ? 1 : keuze_.Csidl == 5 ? 2 : 0, gekozen);
    if (keuze < 0)
        return false;
    // Answers 0, 1 and 2 stand for 28, 26 and 5, in the order of the list above. The preselection
    // maps them back, with answer 0 for any number other than 26 and 5.
    keuze_.Csidl = keuze == 1 ? 26 : keuze == 2 ? 5 : 28;
    lblLokaalIni_->setText(NaarQString(DisplayPath(LokaalPad(keuze_.Csidl))));
    return true;
}

bool TdlgIniInstellingen::WijzigProgrammaMap()
{
    std::string map;
    if (!KiesMapDialoog || !KiesMapDialoog("Opslaggebied Corvane desktop programma's", programmaMap_, map))
        return false;
    // From now on NieuwCentraal starts its proposal from this folder too.
    programmaMap_ = map;
    lProgDir_->setText(NaarQString(DisplayPath(programmaMap_)));
    return true;
}

// Asks for the path again at the click instead of using what the constructor found, so a file that
// has disappeared since then is left out.
bool TdlgIniInstellingen::BijwerkenOud()
{
    std::string windows;
    std::string admin;
    bool aanwezig = false;
    lokaal_.GetLaagInfo(false, windows, aanwezig, admin);
    return aanwezig && KopieerInstellingenBestand(GetLokaleIniNaam(), windows);
}

// Returns false when Toepassen refuses or an exception is caught; if that happens before accept,
// the dialog stays open with the choice intact. herstart tells the caller whether the program is
// to end.
bool TdlgIniInstellingen::Ok(bool& herstart)
{
    herstart = false;
    try {
        // Only the user's own file is written; the files every user of the machine reads are the
        // administrator's (the program only reads them).
        if (keuze_.GekozenBestaat)
            ZetNetwerkIniIn(GetLokaleIniNaam(), keuze_.GekozenCentraal, nullptr);
        // With no central file at the start and no new one to make, the work ends here: Toepassen
        // is not called and herstart stays false.
        if (keuze_.HuidigCentraal.empty() && !keuze_.NieuwMaken) {
            accept();
            return true;
        }
        THlvDataModule* module = GetHlvDataModule();
        // Takes the place of the connection data when there is no data module, because the
        // reference below needs an object. What is stored in it is gone when Ok returns.
        TConStrInfo leeg;
        TConStrInfo& verbinding = module ? module->ConStrInfo() : leeg;
        // Copied before Toepassen runs, so that the test below sees the user's choice whatever
        // happens to keuze_ in between.
        const bool nieuw = keuze_.NieuwMaken;
        if (!keuze_.Toepassen(lokaal_, verbinding, herstart))
            return false;
        // The link is written after Toepassen has succeeded. A check box that is checked but
        // hidden does not count: then just the user's own file gets the path.
        if (herstart || nieuw || cbxRI4Zid_->isChecked()) {
            if (cbxRI4Zid_->isVisibleTo(this) && cbxRI4Zid_->isChecked())
                VerbindAlleProgrammas(keuze_.GekozenCentraal, lokaal_);
            else
                ZetNetwerkIniIn(GetLokaleIniNaam(), keuze_.GekozenCentraal, nullptr);
        }
        // The dialog is accepted first, then the message appears, and closing the main form comes
        // last because it ends the program.
        accept();
        if (herstart) {
            MessageDialog("Na een verandering van het centrale of lokale instellingenbestand\r\nwordt het programma "
                          "afgesloten.",
                          mtInformation, mbOKAlleen, 0);
            if (BeeindigProgramma)
                BeeindigProgramma();
        }
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(std::string("Fout in bbOkClick: \r\n") + e.what(), mtError, mbOKAlleen, 0, true);
        return false;
    }
}

void TdlgIniInstellingen::keyPressEvent(QKeyEvent* e)
{
    // F1 does the same as the Help button. Other keys go on to QDialog, which handles Escape and
    // Enter.
    if (e->key() == Qt::Key_F1) {
        hoofd_.Help();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ToonInstellingenbestanden(THlvHoofdForm& hoofd)
{
    // Vul comes before exec, since group D has no content until then. The result of exec is not
    // needed: Ok has already done its work.
    TdlgIniInstellingen dialoog(hoofd);
    dialoog.Vul();
    dialoog.exec();
}

} // namespace halvorin
