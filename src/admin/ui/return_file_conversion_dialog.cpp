#include "admin/ui/return_file_conversion_dialog.h"

#include "admin/return_file_conversion.h"
#include "database/document_files.h"
#include "database/ui/file_chooser.h"
#include "forms/basis_form.h"
#include "foundation/path_texts.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "returnmodel/previous_year.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// The installed file chooser, or the file dialog when none is installed.
bool KiesBestand(const std::string& titel, const std::string& filter, const std::string& startMap,
                 std::string& gekozen)
{
    TBestandKiezer* kiezer = InstalleerBestandKiezer(nullptr);
    InstalleerBestandKiezer(kiezer);
    if (kiezer)
        return kiezer->Kies(titel, filter, startMap, "", gekozen);
    TBestandKiezerScherm scherm;
    return scherm.Kies(titel, filter, startMap, "", gekozen);
}

} // namespace

std::string& TConvertDlg::GekozenMap()
{
    static std::string map;
    return map;
}

TConvertDlg::TConvertDlg(TConversieHoofdForm& hoofd, QWidget* eigenaar)
    : QDialog(eigenaar), hoofd_(hoofd), conversie_(std::make_unique<TXQConv>(&hoofd.AangifteStroom()))
{
    setObjectName("ConvertDlg");
    setWindowTitle("Converteren aangifte van Kelvra2021 naar Kelvra2022");
    resize(560, 330);

    gbVoorJaar = new QGroupBox("Kelvra2021 bestand", this);
    gbVoorJaar->setObjectName("gbVoorJaar");
    bSelect = new QPushButton("Kies aangifte", gbVoorJaar);
    bSelect->setObjectName("bSelect");
    bSelect->setAutoDefault(false);
    pSource = new QLabel(gbVoorJaar);
    pSource->setObjectName("pSource");
    pSource->setFrameShape(QFrame::Panel);
    pSource->setFrameShadow(QFrame::Sunken);
    pSource->setMinimumHeight(22);
    auto* bronLayout = new QHBoxLayout(gbVoorJaar);
    bronLayout->addWidget(bSelect);
    bronLayout->addWidget(pSource, 1);

    gbOmrekening = new QGroupBox("Omrekening in functionele valuta ", this);
    gbOmrekening->setObjectName("gbOmrekening");
    auto* uitleg = new QLabel("Als u (voor het eerst) aangifte gaat doen in functionele valuta, vul dan de \n"
                              "omrekenfactor in. Vul dan ook de functionele valutakoers in bij Vaste \n"
                              "gegevens\\Functionele valuta. Als u niets invult en op \"Begin conversie\" \n"
                              "drukt, wordt geen omrekening uitgevoerd.",
                              gbOmrekening);
    auto* noot = new QLabel("(tussen 20 en 0,02, maximaal 6 decimalen, er is een  beschikking van de \n"
                            "Belastingdienst vereist). ",
                            gbOmrekening);
    auto* factorKop = new QLabel("Omrekenfactor", gbOmrekening);
    kgVgKoers = new QLineEdit(gbOmrekening);
    kgVgKoers->setObjectName("kgVgKoers");
    kgVgKoers->setMaxLength(10);
    kgVgKoers->setFixedWidth(110);
    kgVgKoers->setAlignment(Qt::AlignRight);
    factorKop->setBuddy(kgVgKoers);
    auto* omrekenLayout = new QGridLayout(gbOmrekening);
    omrekenLayout->addWidget(uitleg, 0, 0, 1, 3);
    omrekenLayout->addWidget(noot, 1, 0, 1, 3);
    omrekenLayout->addWidget(factorKop, 2, 0);
    omrekenLayout->addWidget(kgVgKoers, 2, 1);
    omrekenLayout->setColumnStretch(2, 1);

    bStart = new QPushButton("Begin conversie", this);
    bStart->setObjectName("bStart");
    bStart->setEnabled(false);
    bStart->setAutoDefault(false);
    BtnHelp = new QPushButton("Help", this);
    BtnHelp->setObjectName("BtnHelp");
    BtnHelp->setAutoDefault(false);
    cbLangeboekjaar = new QCheckBox("Na lang boekjaar", this);
    cbLangeboekjaar->setObjectName("cbLangeboekjaar");
    connect(bSelect, &QPushButton::clicked, this, &TConvertDlg::bSelectClick);
    connect(bStart, &QPushButton::clicked, this, &TConvertDlg::bStartClick);
    connect(BtnHelp, &QPushButton::clicked, this, [this] {
        THelpAanvraag aanvraag;
        aanvraag.tekst = "Converteren";
        aanvraag.eigenaar = this;
        VraagHelp(aanvraag);
    });

    auto* onder = new QHBoxLayout;
    onder->addWidget(cbLangeboekjaar);
    onder->addStretch();
    onder->addWidget(bStart);
    onder->addWidget(BtnHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbVoorJaar);
    layout->addWidget(gbOmrekening);
    layout->addStretch();
    layout->addLayout(onder);
}

TConvertDlg::~TConvertDlg() = default;

void TConvertDlg::showEvent(QShowEvent* gebeurtenis)
{
    QDialog::showEvent(gebeurtenis);
    pSource->clear();
    startMap_ = ConversieStartMap(hoofd_.LokaleInstellingen(), hoofd_.NieuweBestandenMap());
    bronbestand_ = MetBackslashes(startMap_) + kVorigJaarPatroon;
    StartStatusModified();
}

void TConvertDlg::bSelectClick()
{
    std::string start = startMap_;
    if (start.empty())
        start = GekozenMap();
    std::string gekozen;
    if (!KiesBestand("Selecteer Kelvra2021 (bron-)bestand", "Kelvra2021 bestand (*.V21A)|*.V21A", start, gekozen))
        return;
    const std::size_t slash = gekozen.find_last_of('/');
    const std::string map = slash == std::string::npos ? std::string() : gekozen.substr(0, slash + 1);
    GekozenMap() = map;
    startMap_ = map;
    bronbestand_ = gekozen;
    pSource->setText(NaarQString(gekozen));
    StartStatusModified();
}

void TConvertDlg::StartStatusModified()
{
    bStart->setEnabled(KanConversieStarten(bronbestand_));
}

void TConvertDlg::ZetKnoppen(bool aan)
{
    bStart->setEnabled(aan && KanConversieStarten(bronbestand_));
    bSelect->setEnabled(aan);
    BtnHelp->setEnabled(aan);
}

void TConvertDlg::bStartClick()
{
    if (!KanConversieStarten(bronbestand_))
        return;
    TConversieKeuzes keuzes;
    std::string melding;
    if (!LeesOmrekenfactor(VanQString(kgVgKoers->text()), keuzes.Koers, melding)) {
        MessageDialog(melding, mtError, mbOKAlleen, 0);
        NaarGeweigerdVeld(kgVgKoers);
        return;
    }
    keuzes.Bronbestand = bronbestand_;
    keuzes.Map = startMap_;
    keuzes.LangBoekjaar = cbLangeboekjaar->isChecked();
    ZetKnoppen(false);
    try {
        voltooid_ = ConverteerVorigJaarBestand(hoofd_, keuzes);
    } catch (const std::exception& e) {
        voltooid_ = false;
        MessageDialog(e.what(), mtError, mbOKAlleen, 0);
    }
    ZetKnoppen(true);
    done(voltooid_ ? QDialog::Accepted : QDialog::Rejected);
}

int ToonConvertDlg(QWidget* eigenaar, TConversieHoofdForm& hoofd)
{
    TConvertDlg dialoog(hoofd, eigenaar);
    return dialoog.exec() == QDialog::Accepted ? mrOk : mrCancel;
}

} // namespace halvorin
