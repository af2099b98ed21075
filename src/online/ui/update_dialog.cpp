#include "online/ui/update_dialog.h"

#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/main_window_services.h"
#include "foundation/layered_settings.h"
#include "foundation/processes.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "foundation/version_texts.h"
#include "online/update_check.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/rtf_text_document.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace halvorin {

namespace {


QTextEdit* LeesTekstVak(QWidget* ouder)
{
    auto* vak = new QTextEdit(ouder);
    vak->setReadOnly(true);
    vak->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return vak;
}

// The bottom panel of a page: the service's button, the hidden link to the site and "Sluiten".
QWidget* Knoppenpaneel(QWidget* ouder, QPushButton*& dienst, const char* kop, TNewLabel*& link, THlvBitBtn*& sluiten)
{
    auto* paneel = new QWidget(ouder);
    auto* rij = new QHBoxLayout(paneel);
    dienst = new QPushButton(NaarQString(kop), paneel);
    link = new TNewLabel(paneel);
    link->hide();
    sluiten = new THlvBitBtn(paneel);
    sluiten->SetCaption("Sluiten");
    sluiten->SetGlyphSoort(gsClose);
    rij->addWidget(dienst);
    rij->addWidget(link);
    rij->addStretch(1);
    rij->addWidget(sluiten);
    return paneel;
}

} // namespace

TDlgUpdate::TDlgUpdate(THlvUpdate& eigenaar, QWidget* ouder) : QDialog(ouder), eigenaar_(eigenaar)
{
    setWindowTitle(NaarQString("E-mail alertservice / Online updatecheck"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    resize(520, 420);
    auto* hoofd = new QVBoxLayout(this);
    Notebook1 = new QStackedWidget(this);
    hoofd->addWidget(Notebook1);

    auto* email = new QWidget(Notebook1);
    email->setObjectName(QStringLiteral("EmailAlert"));
    auto* emailLaag = new QVBoxLayout(email);
    GroupBox2 = new QGroupBox(email);
    auto* groepLaag = new QVBoxLayout(GroupBox2);
    reEmailAlert = LeesTekstVak(GroupBox2);
    groepLaag->addWidget(reEmailAlert);
    emailLaag->addWidget(GroupBox2, 1);
    emailLaag->addWidget(Knoppenpaneel(email, sbEmailAlert, "E-mail alertservice", lHomepage1, sbTerug1));
    Notebook1->addWidget(email);

    auto* update = new QWidget(Notebook1);
    update->setObjectName(QStringLiteral("UpdateOnSite"));
    auto* updateLaag = new QVBoxLayout(update);
    REUpdate = LeesTekstVak(update);
    updateLaag->addWidget(REUpdate, 1);
    updateLaag->addWidget(Knoppenpaneel(update, sbCheckUpdate, "Online updatecheck", lHomepage2, sbTerug2));
    Notebook1->addWidget(update);
    Notebook1->setCurrentIndex(0);

    connect(sbTerug1, &QPushButton::clicked, this, &QDialog::close);
    connect(sbTerug2, &QPushButton::clicked, this, &QDialog::close);
    connect(sbEmailAlert, &QPushButton::clicked, this, [this] { sbEmailAlertClick(); });
    connect(sbCheckUpdate, &QPushButton::clicked, this, [this] { sbCheckUpdateClick(); });
    lHomepage1->OnClick = [this] { eigenaar_.OpenWebsite(); };
    lHomepage2->OnClick = [this] { eigenaar_.OpenWebsite(); };
}

void TDlgUpdate::ZetUpdateGegevens(const std::string& versie, int moduleID, const std::string& moduleNaam)
{
    versie_ = versie;
    moduleID_ = moduleID;
    moduleNaam_ = moduleNaam;
}

namespace {

// Opens the page in the browser; when no browser starts the user reads so, with the address to open by hand.
void OpenPagina(const std::string& adres)
{
    if (!OpenLink(adres))
        MessageDialog("De webbrowser kon niet worden gestart.\r\nOpen deze pagina zelf in uw browser:\r\n" + adres,
                      mtWarning, mbOKAlleen, 0);
}

} // namespace

void TDlgUpdate::sbEmailAlertClick() { OpenPagina(EmailAlertAdres(eigenaar_.Website(), eigenaar_.ProdID)); }

void TDlgUpdate::sbCheckUpdateClick()
{
    OpenPagina(UpdateCheckAdres(eigenaar_.Website(), eigenaar_.ProdID, eigenaar_.ProdIDStr, versie_, moduleID_));
}

THlvUpdate::THlvUpdate(std::string standaardWebsite, std::string professional, QWidget* ouder)
    : standaardWebsite_(std::move(standaardWebsite)), professional_(std::move(professional)),
      website_(standaardWebsite_), dialoog_(std::make_unique<TDlgUpdate>(*this, ouder))
{
    ToonModaal = [](TDlgUpdate& dlg) { dlg.exec(); };
}

THlvUpdate::~THlvUpdate() = default;

void THlvUpdate::SetWebsite(const std::string& waarde) { website_ = KiesWebsite(waarde, standaardWebsite_); }

void THlvUpdate::SetModuleName(const std::string& waarde) { moduleName_ = std::string(Trim(waarde)); }

void THlvUpdate::LaadTekst(const std::string& tekst, QTextEdit& editor, bool metProductNaam)
{
    const std::string gevuld = VulUpdatePlaatshouders(tekst, metProductNaam ? GetProductNaam() : std::string());
    rtf::RtfDocument doc;
    std::string fout;
    if (rtf::LeesRtf(gevuld, doc, fout))
        rtf::VulTekstDocument(doc, *editor.document());
    editor.moveCursor(QTextCursor::Start);
}

void THlvUpdate::ToonEmailAlert()
{
    if (!Enabled)
        return;
    const std::string host = Utf8ToCp1252(QUrl(NaarQString(standaardWebsite_)).host().toStdString());
    LaadTekst(EmailAlertRtf(host), *dialoog_->reEmailAlert, true);
    dialoog_->setWindowTitle(NaarQString("E-mail alertservice"));
    dialoog_->lHomepage1->SetCaption(website_);
    dialoog_->Notebook1->setCurrentIndex(0);
    ToonModaal(*dialoog_);
}

void THlvUpdate::CheckUpdate()
{
    if (!Enabled)
        return;
    if (OnBeforeCheckUpdate) {
        bool doorgaan = false;
        OnBeforeCheckUpdate(*this, doorgaan);
        if (!doorgaan)
            return;
    }
    LaadTekst(UpdateRtf(), *dialoog_->REUpdate, false);
    dialoog_->setWindowTitle(NaarQString("Online updatecheck"));
    dialoog_->lHomepage2->SetCaption(website_);
    dialoog_->ZetUpdateGegevens(GetVersie(), ModuleID, moduleName_);
    dialoog_->Notebook1->setCurrentIndex(1);
    ToonModaal(*dialoog_);
    if (OnAfterCheckUpdate)
        OnAfterCheckUpdate(*this);
}

bool THlvUpdate::OpenWebsite() { return OpenAdres(website_); }

bool THlvUpdate::OpenProfessional() { return OpenAdres(professional_); }

bool THlvUpdate::OpenAdres(const std::string& adres) { return adres.size() >= 5 && OpenLink(adres); }

std::string THlvUpdate::GetVersie() const
{
    THalvorinINI* ini = HoofdForm ? HoofdForm->LokaleIni() : nullptr;
    if (!Versie.empty() || !ini)
        return VersieNormaliseren(Versie);
    return VersieNormaliseren(Trim(ini->pc_Versienummer));
}

std::string THlvUpdate::GetProductNaam() const
{
    THalvorinINI* ini = HoofdForm ? HoofdForm->LokaleIni() : nullptr;
    if (!ProductNaam.empty() || !ini)
        return ProductNaam;
    return ini->pc_Naam;
}

} // namespace halvorin
