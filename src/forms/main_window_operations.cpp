// The base behaviour of the main window's virtual operations, and the simplest form of the page-form
// registry, the settings access and the document operations that the start-up sequence calls. The parts that
// own the document, the navigation, the preferences and the colour schemes fill these in further.

#include "forms/dialog_forms.h"
#include "forms/main_window.h"
#include "forms/page_forms.h"
#include "foundation/edition_years.h"
#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/ini_file.h"
#include "foundation/layered_settings.h"
#include "foundation/path_texts.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QMenuBar>

#include <algorithm>
#include <climits>
#include <filesystem>

namespace halvorin {

namespace {

std::string MetSpaties(std::string naam)
{
    std::replace(naam.begin(), naam.end(), '_', ' ');
    return naam;
}

bool EindigtOpZonderHoofdletters(const std::string& tekst, const std::string& einde)
{
    return tekst.size() >= einde.size() &&
           GelijkZonderHoofdletters(std::string_view(tekst).substr(tekst.size() - einde.size()), einde);
}

} // namespace

// ---- Page forms.

void THlvHoofdForm::RegistreerSubForm(const std::string& naam, TSubFormMaker maak)
{
    subFormRegister_.emplace_back(naam, std::move(maak));
}

void THlvHoofdForm::CreateSubForm(int index)
{
    const auto& [naam, maak] = subFormRegister_.at(static_cast<std::size_t>(index));
    LogOpstartStap("THlvHoofdForm.CreateSubForm: " + naam);
    HuidigForm = this;
    THlvSubForm* form = maak(this);
    std::string componentNaam = naam;
    std::replace(componentNaam.begin(), componentNaam.end(), ' ', '_');
    form->setObjectName(NaarQString(componentNaam));
    form->VoltooiAanmaken();
    subForms_.push_back(form);
    form->InitInHoofdForm(GetPaginaHouder());
    VoorzieVanNotities(naam);
}

void THlvHoofdForm::CreateTabSet()
{
    LogOpstartStap("THlvHoofdForm.CreateTabSet");
    std::vector<std::string> tabs;
    for (THlvSubForm* sub : subForms_)
        sub->VoegTabToe(tabs);
    auto& k = HoofdVensterKoppelingen();
    if (header_ && k.ZetTabs)
        k.ZetTabs(header_, tabs);
}

int THlvHoofdForm::SubFormNaamIndex(const std::string& naam)
{
    for (std::size_t i = 0; i < subFormRegister_.size(); ++i)
        if (MetSpaties(subFormRegister_[i].first) == MetSpaties(naam))
            return static_cast<int>(i);
    return -1;
}

int THlvHoofdForm::PaginaBreedte()
{
    return GetPaginaHouder() ? GetPaginaHouder()->width() : 0;
}

int THlvHoofdForm::PaginaHoogte()
{
    return GetPaginaHouder() ? GetPaginaHouder()->height() : 0;
}

QWidget* THlvHoofdForm::GetPaginaHouder()
{
    return paginaPaneel_;
}

bool THlvHoofdForm::ActiveerSubForm(const std::string& naam, const std::string& paginaNaam, int pagina)
{
    if (huidigeSubForm_ && !huidigeSubForm_->VerlaatPagOk())
        return false;
    THlvSubForm* nieuw = nullptr;
    int geldig = -1;
    int context = 0;
    try {
        for (THlvSubForm* sub : subForms_)
            if (MetSpaties(VanQString(sub->objectName())) == MetSpaties(naam))
                nieuw = sub;
        if (!nieuw)
            throw std::runtime_error("Subform is niet aanwezig: " + naam);
        if (!paginaNaam.empty()) {
            context = pagina;
            const auto& namen = nieuw->PaginaNamen();
            const auto it = std::find(namen.begin(), namen.end(), paginaNaam);
            pagina = it == namen.end() ? -1 : static_cast<int>(it - namen.begin());
        } else {
            context = nieuw->GetContextNr();
        }
        geldig = nieuw->GeldigePagina(pagina);
        if (geldig < 0)
            return false;
        if (huidigeSubForm_ && huidigeSubForm_ != nieuw) {
            try {
                huidigeSubForm_->Verlaatsubform();
            } catch (const std::exception& e) {
                FoutMelding(std::string("Verlaatsubform: ") + e.what());
            }
            try {
                Calchoofdform();
            } catch (const std::exception& e) {
                FoutMelding(std::string("Calchoofdform: ") + e.what());
            }
        }
        huidigeSubForm_ = nieuw;
    } catch (const std::exception& e) {
        if (ErrorMessage(std::string("Fout bij aktiveren subform:\r\r") + e.what(), mtError,
                         Knop(mbOK) | Knop(mbAbort), 0, false) == mrOk)
            StartEersteSubForm();
        return false;
    }
    try {
        if (!nieuw->VerlaatPagOk())
            return false;
        nieuw->SetContextNr(context);
        try {
            nieuw->StartSubForm(geldig);
        } catch (const std::exception& e) {
            FoutMelding(std::string("StartSubForm: ") + e.what());
        }
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("VerlaatPagOk: ") + e.what());
        return false;
    }
}

bool THlvHoofdForm::GaNaarSubForm(const std::string& naam)
{
    return ActiveerSubForm(naam, {}, -1);
}

void THlvHoofdForm::StartEersteSubForm()
{
    if (!subFormRegister_.empty())
        ActiveerSubForm(subFormRegister_.front().first, {}, -1);
}

void THlvHoofdForm::StartHetProgramma()
{
    LogOpstartStap("THlvHoofdForm.StartHetProgramma");
    StartEersteSubForm();
}

void THlvHoofdForm::RegistreerSubForms()
{
}

namespace {

int RegisterIndex(THlvSubForm* huidig, THlvHoofdForm& hoofd)
{
    return huidig ? hoofd.SubFormNaamIndex(MetSpaties(VanQString(huidig->objectName()))) : -1;
}

} // namespace

void THlvHoofdForm::VolgendeSubForm()
{
    const int aantal = static_cast<int>(subFormRegister_.size());
    if (aantal == 0)
        return;
    const int i = (RegisterIndex(huidigeSubForm_, *this) + 1) % aantal;
    ActiveerSubForm(subFormRegister_[static_cast<std::size_t>(i)].first, {}, -1);
}

void THlvHoofdForm::VorigeSubForm()
{
    const int aantal = static_cast<int>(subFormRegister_.size());
    if (aantal == 0)
        return;
    int i = RegisterIndex(huidigeSubForm_, *this) - 1;
    if (i < 0)
        i = aantal - 1;
    ActiveerSubForm(subFormRegister_[static_cast<std::size_t>(i)].first, {}, INT_MAX);
}

bool THlvHoofdForm::HeeftVolgendeSubForm()
{
    return RegisterIndex(huidigeSubForm_, *this) + 1 < static_cast<int>(subFormRegister_.size());
}

bool THlvHoofdForm::HeeftVorigeSubForm()
{
    return RegisterIndex(huidigeSubForm_, *this) > 0;
}

// ---- Table of contents.

void THlvHoofdForm::VoegTocRecToe(TTocRec* rec, int subFormIndex)
{
    static thread_local std::string componenten[5];
    rec->SubFormIndex = subFormIndex;
    if (rec->Niveau >= 1 && rec->Niveau <= 5) {
        componenten[rec->Niveau - 1] = "\\" + rec->Naam;
        std::string pad;
        for (int n = 0; n < rec->Niveau; ++n)
            pad += componenten[n];
        rec->Pad = rec->Pagina < 0 ? std::string() : pad;
    }
    toc_.push_back(rec);
}

TTocRec* THlvHoofdForm::GetTocRec(int index)
{
    return index >= 0 && index < TocAantal() ? toc_[static_cast<std::size_t>(index)] : nullptr;
}

bool THlvHoofdForm::GaNaarTocRec(TTocRec* rec)
{
    if (!rec || rec->SubFormIndex < 0 || rec->SubFormIndex >= static_cast<int>(subFormRegister_.size()))
        return false;
    return ActiveerSubForm(subFormRegister_[static_cast<std::size_t>(rec->SubFormIndex)].first, {}, rec->Pagina);
}

void THlvHoofdForm::GaNaarTocIndex(int index)
{
    if (index != tocIndex_)
        GaNaarTocRec(GetTocRec(index));
}

std::string THlvHoofdForm::GetTocPad()
{
    const TTocRec* rec = GetTocRec(tocIndex_);
    return rec ? rec->Pad : std::string();
}

bool THlvHoofdForm::ZoekTocRec(const std::string& tekst)
{
    for (TTocRec* rec : toc_)
        if (!tekst.empty() && (rec->Pad.find(tekst) != std::string::npos || rec->Sleutel.find(tekst) != std::string::npos))
            return GaNaarTocRec(rec);
    return false;
}

bool THlvHoofdForm::GaNaarTocPad(const std::string& pad)
{
    for (TTocRec* rec : toc_)
        if (GelijkZonderHoofdletters(rec->Pad, pad))
            return GaNaarTocRec(rec);
    return false;
}

void THlvHoofdForm::TocTerug()
{
}

void THlvHoofdForm::TocVooruit()
{
}

// ---- Dialog chain.

THlvDlgForm* THlvHoofdForm::ActieveDialoog()
{
    return actieveDialoog_.data();
}

void THlvHoofdForm::ZetActieveDialoog(THlvDlgForm* dialoog)
{
    actieveDialoog_ = dialoog;
}

void THlvHoofdForm::UpdateVerzoek()
{
    if (THlvDlgForm* dialoog = ActieveDialoog())
        dialoog->UpdateVerzoek();
    else if (huidigeSubForm_)
        huidigeSubForm_->UpdateNaarStatus();
}

bool THlvHoofdForm::StartDialoog(THlvDlgForm*& dialoog, const TDialoogMaker& maak, bool modaal)
{
    return StartDialoogMetParameter(dialoog, maak, nullptr, modaal);
}

bool THlvHoofdForm::StartDialoogMetParameter(THlvDlgForm*& dialoog, const TDialoogMaker& maak, void* parameter,
                                             bool modaal)
{
    if (!dialoog)
        dialoog = maak(this);
    if (!dialoog)
        return false;
    dialoog->MarkeerGestart(this, parameter, modaal);
    ZetActieveDialoog(dialoog);
    VoorModaleDialoog(modaal);
    if (modaal)
        dialoog->ShowModal();
    else
        dialoog->show();
    return true;
}

void THlvHoofdForm::SluitDialoogketen()
{
    if (THlvDlgForm* dialoog = ActieveDialoog())
        dialoog->GeefVrij();
    ZetActieveDialoog(nullptr);
}

void THlvHoofdForm::Herfocus()
{
    if (ActieveDialoog())
        SluitDialoogketen();
    else if (huidigeSubForm_) {
        huidigeSubForm_->show();
        huidigeSubForm_->ZetFocus();
    }
}

void THlvHoofdForm::VoorModaleDialoog(bool /*modaal*/)
{
}

// ---- Settings.

void THlvHoofdForm::InitIniConst()
{
    Inibestand().pc_Getal = 100;
    Inibestand().pc_Versienummer = GetBestandsVersie().substr(0, 20);
}

void THlvHoofdForm::NaIniBestanden()
{
}

bool THlvHoofdForm::BepaalDatabaseMode()
{
    return true;
}

void THlvHoofdForm::SchrijfCSIDL(const std::string& bestand)
{
    TIniFile centraal(bestand);
    centraal.WriteInteger("Algemeen", "CSIDL", GetCSIDL());
}

void THlvHoofdForm::OpenNetwerkIni(const std::string& bestand)
{
    netwerkIniSchrijfbaar_ = false;
    netwerkIni_.reset();
    try {
        std::error_code ec;
        if (bestand.empty() || !std::filesystem::is_regular_file(TekstNaarPad(bestand), ec))
            return;
        SetHalvorinNetwerkIniNaam(bestand);
        netwerkIniSchrijfbaar_ = CanWriteToIniFile(bestand);
        netwerkIni_ = std::make_unique<TIniFile>(bestand);
    } catch (const std::exception& e) {
        netwerkIni_.reset();
        netwerkIniSchrijfbaar_ = false;
        ErrorMessage(std::string("Fout bij cre\xEBren HalvorinNetwerk.ini:\r\n") + e.what(), mtWarning, mbOKAlleen, 0,
                     false);
    }
}

std::string THlvHoofdForm::LeesString(const std::string& sectie, const std::string& sleutel,
                                      const std::string& standaard)
{
    if (netwerkIni_) {
        const std::string waarde = netwerkIni_->ReadString(sectie, sleutel, "");
        if (!waarde.empty())
            return waarde;
    }
    return Inibestand().ReadString(sectie, sleutel, standaard);
}

void THlvHoofdForm::SchrijfString(const std::string& sectie, const std::string& sleutel, const std::string& waarde)
{
    if (netwerkIni_) {
        if (netwerkIniSchrijfbaar_)
            netwerkIni_->WriteString(sectie, sleutel, waarde);
        else if (netwerkIni_->ValueExists(sectie, sleutel))
            return;
    }
    Inibestand().WriteString(sectie, sleutel, waarde);
}

void THlvHoofdForm::SchrijfMap(const std::string& sectie, const std::string& sleutel, const std::string& map)
{
    SchrijfString(sectie, sleutel, OmzettenNaarUNCPad(map));
}

std::string THlvHoofdForm::LeesMap(const std::string& sectie, const std::string& sleutel,
                                   const std::string& standaard)
{
    std::string map;
    if (netwerkIni_)
        map = GeldigeMapMetSlash(netwerkIni_->ReadString(sectie, sleutel, ""));
    if (map.empty())
        map = Inibestand().ReadDirectory(sectie, sleutel);
    return map.empty() ? standaard : map;
}

TIniFile* THlvHoofdForm::GebruikersIni()
{
    return inibestand_.get();
}

std::string THlvHoofdForm::GetToepassingsMap()
{
    return MetBackslashes(GetMijnDocumentenMap()) + "Halvorin/" + EditieJaarTekst + "/" + Toepassing;
}

std::string THlvHoofdForm::ZokWinAanwezigJN()
{
    const std::string jaar = EditieJaarTekst.substr(0, 10);
    THalvorinINI& ini = Inibestand();
    return ini.SectionExists("ZokWin" + jaar + "Solo") || ini.SectionExists("ZokWin" + jaar) ? "j" : "n";
}

void THlvHoofdForm::PasVoorkeurenToe(const TVoorkeuren& /*voorkeuren*/)
{
}

bool THlvHoofdForm::HuidigePrinter()
{
    return true;
}

void THlvHoofdForm::SetOpslagPrinter()
{
}

void THlvHoofdForm::SetHelpBestand()
{
}

void THlvHoofdForm::HaalBestandsNamen()
{
}

void THlvHoofdForm::WijzigBestandsMenu()
{
}

void THlvHoofdForm::InitInfoBalk()
{
}

// ---- Document state (the simplest forms; the open document's part fills them in).

void THlvHoofdForm::ZetAlleenLezen(bool waarde)
{
    alleenLezen_ = waarde;
    for (THlvSubForm* sub : subForms_)
        sub->ZetAlleenLezen(waarde);
}

bool THlvHoofdForm::IsConversie()
{
    return conversie_;
}

void THlvHoofdForm::ZetConversie(bool waarde)
{
    conversie_ = waarde;
}

int THlvHoofdForm::GebruikerID()
{
    return 2;
}

int THlvHoofdForm::AangifteID()
{
    return 0;
}

int THlvHoofdForm::ConversieAangifteID()
{
    return 0;
}

std::string THlvHoofdForm::GetHuidigBestand()
{
    return ::halvorin::HuidigBestand;
}

std::string THlvHoofdForm::HuidigBestand()
{
    return GetHuidigBestand();
}

void THlvHoofdForm::WisHuidigBestand()
{
    ::halvorin::HuidigBestand.clear();
}

std::string THlvHoofdForm::TocWaarschuwingTekst(int /*kolom*/)
{
    return {};
}

void THlvHoofdForm::ZetDocumentID(int id)
{
    documentID_ = id;
}

bool THlvHoofdForm::BestandsToegang(const std::string& /*bestand*/)
{
    return true;
}

bool THlvHoofdForm::BestandsToegangDocument(int /*id*/)
{
    return true;
}

void THlvHoofdForm::OpenAllesEnRekenDoor()
{
}

bool THlvHoofdForm::OpenBestandOk(const std::string& bestand)
{
    if (ControleerBestand(bestand) && BestandsToegang(bestand))
        return true;
    ResetAlles();
    return false;
}

bool THlvHoofdForm::OpenDocumentOk(int id)
{
    if (BestandOk(id) && BestandsToegangDocument(id))
        return true;
    ResetAlles();
    return false;
}

void THlvHoofdForm::BestandVrijgeven(const std::string& /*bestand*/)
{
}

void THlvHoofdForm::BestandVrijgevenDocument(int /*id*/)
{
}

void THlvHoofdForm::HeropenBestand(const std::string& bestand)
{
    BestandVrijgeven(bestand);
    Leesgegevens(bestand);
}

bool THlvHoofdForm::Leesgegevens(const std::string& bestand)
{
    return OpenBestandOk(bestand);
}

std::string THlvHoofdForm::ZonderExtensie(const std::string& naam)
{
    if (IsConversie())
        return ::halvorin::ZonderExtensie(naam);
    const std::string extensie = "." + GetExtensie();
    if (extensie.size() > 1 && EindigtOpZonderHoofdletters(naam, extensie))
        return naam.substr(0, naam.size() - extensie.size());
    return naam;
}

bool THlvHoofdForm::HaalDocID(const std::string& tekst, int& id)
{
    id = 0;
    try {
        const auto d = tekst.rfind("/d");
        if (d == std::string::npos)
            return false;
        std::size_t eind = d + 2;
        while (eind < tekst.size() && (std::isdigit(static_cast<unsigned char>(tekst[eind])) || tekst[eind] == '-'))
            ++eind;
        const long long getal = GeheelGetal64(tekst.substr(d + 2, eind - d - 2));
        // A number outside the range of document ids names no document.
        if (getal < 1 || getal > INT_MAX)
            return false;
        id = static_cast<int>(getal);
        return DocumentBestaat(id);
    } catch (const std::exception& e) {
        MessageDialog(std::string("Fout in HaalDocID:\r\n") + e.what(), mtError, mbOKAlleen, 0);
        return false;
    }
}

void THlvHoofdForm::HeropenDocument(int /*id*/)
{
    throw EAbstracteAanroep("THlvHoofdForm.HeropenDocument");
}

void THlvHoofdForm::OpenDocumentUitDataBase(int /*id*/, bool /*alleenLezen*/)
{
    throw EAbstracteAanroep("THlvHoofdForm.OpenDocumentUitDataBase");
}

int THlvHoofdForm::BewaarDocument(int /*id*/)
{
    throw EAbstracteAanroep("THlvHoofdForm.BewaarDocument");
}

void THlvHoofdForm::BewaarNotities()
{
}

void THlvHoofdForm::OpenNotities()
{
}

void THlvHoofdForm::NaOpenen()
{
}

void THlvHoofdForm::PasKleurSchemaToe()
{
}

bool THlvHoofdForm::AutomatischOpslaan()
{
    return false;
}

bool THlvHoofdForm::DocumentBestaat(int /*id*/)
{
    return false;
}

void THlvHoofdForm::BepaalTocNiveaus()
{
}

void THlvHoofdForm::ToonIndicator(int /*kolom*/)
{
}

void THlvHoofdForm::MeldWaarschuwingen(int a, int b)
{
    if (OnWaarschuwingenGewijzigd)
        OnWaarschuwingenGewijzigd(a, b);
}

bool THlvHoofdForm::MaakSaasXML(const std::string& /*map*/, int /*id*/, int /*soort*/, bool /*stil*/)
{
    throw EAbstracteAanroep("THlvHoofdForm.MaakSaasXML");
}

bool THlvHoofdForm::MigreerDocument(int /*id*/, const std::string& /*map*/)
{
    return false;
}

bool THlvHoofdForm::MaakMigratiePakket(const std::string& /*map*/)
{
    return false;
}

std::string THlvHoofdForm::RSSFilter()
{
    return {};
}

bool THlvHoofdForm::HelpdeskInfo(std::vector<std::string>& /*regels*/)
{
    return true;
}

std::string THlvHoofdForm::DocumentTypeCode()
{
    const std::string extensie = HeeftInibestand() ? Inibestand().pc_Extensie : std::string();
    return extensie.substr(0, 3) + "$";
}

std::string THlvHoofdForm::GetExtensie()
{
    return HeeftInibestand() ? Inibestand().pc_Extensie : std::string();
}

int THlvHoofdForm::AantalDocumenten()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string extensie = "." + GetExtensie();
    int aantal = 0;
    for (fs::directory_iterator it(TekstNaarPad(DirDitJaar), ec), einde; !ec && it != einde; it.increment(ec))
        if (it->is_regular_file(ec) && EindigtOpZonderHoofdletters(PadNaarTekst(it->path()), extensie))
            ++aantal;
    return aantal;
}

bool THlvHoofdForm::LeesGegevens(int /*id*/)
{
    throw EAbstracteAanroep("THlvHoofdForm.LeesGegevens");
}

void THlvHoofdForm::ResetAlles()
{
    ::halvorin::HuidigBestand.clear();
    documentID_ = 0;
}

void THlvHoofdForm::PasVensterAan()
{
}

int THlvHoofdForm::Converteer()
{
    throw EAbstracteAanroep("THlvHoofdForm.Converteer");
}

void THlvHoofdForm::Bestandsbeheer(QObject* /*afzender*/)
{
}

void THlvHoofdForm::NieuwDocumentSoort(int /*soort*/)
{
}

void THlvHoofdForm::Calchoofdform()
{
}

void THlvHoofdForm::VerzamelWaarschuwingen()
{
}

void THlvHoofdForm::VernieuwWaarschuwingen()
{
}

void THlvHoofdForm::VoorzieVanNotities(const std::string& /*subFormNaam*/)
{
}

void THlvHoofdForm::SchrijfNotities(THlvWriter& /*schrijver*/)
{
}

void THlvHoofdForm::LeesNotities(THlvReader& /*lezer*/)
{
}

bool THlvHoofdForm::MagWijzigen()
{
    return DocumentOpen() && !(huidigeSubForm_ && huidigeSubForm_->IsAlleenLezen());
}

bool THlvHoofdForm::DocumentOpen()
{
    return !::halvorin::HuidigBestand.empty() || documentID_ != 0;
}

bool THlvHoofdForm::VraagOpslaan()
{
    return true;
}

void THlvHoofdForm::VulCaption()
{
    setWindowTitle(NaarQString(HeeftInibestand() ? Inibestand().pc_Naam : std::string()));
}

bool THlvHoofdForm::ControleerBestand(const std::string& bestand)
{
    std::error_code ec;
    const std::string metExtensie = GetExtensie().empty() ? bestand : bestand + "." + GetExtensie();
    return std::filesystem::is_regular_file(TekstNaarPad(metExtensie), ec) ||
           std::filesystem::is_regular_file(TekstNaarPad(bestand), ec);
}

bool THlvHoofdForm::BestandOk(int /*id*/)
{
    throw EAbstracteAanroep("THlvHoofdForm.BestandOk");
}

void THlvHoofdForm::ShowErrorLog()
{
}

void THlvHoofdForm::Meld(int a, int b)
{
    if (OnMeld)
        OnMeld(a, b);
}

bool THlvHoofdForm::NieuwDocument()
{
    if (!VraagOpslaan())
        return false;
    ResetAlles();
    return true;
}

bool THlvHoofdForm::OpenenDialoog()
{
    return false;
}

bool THlvHoofdForm::OpenBestand(const std::string& bestand)
{
    return VraagOpslaan() && Leesgegevens(bestand);
}

bool THlvHoofdForm::OpenDocument(int id)
{
    return VraagOpslaan() && LeesGegevens(id);
}

bool THlvHoofdForm::OpenRecent(int index)
{
    if (index < 0 || index >= static_cast<int>(RecenteBestanden.size()))
        return false;
    const std::string& item = RecenteBestanden[static_cast<std::size_t>(index)];
    int id = 0;
    return HaalDocID(item, id) ? OpenDocument(id) : OpenBestand(item);
}

bool THlvHoofdForm::Opslaan()
{
    return false;
}

bool THlvHoofdForm::OpslaanAls()
{
    return false;
}

int THlvHoofdForm::StartConversie()
{
    return Converteer();
}

void THlvHoofdForm::SluitDocument(int soort)
{
    if (!VraagOpslaan())
        return;
    ResetAlles();
    NieuwDocumentSoort(soort);
}

bool THlvHoofdForm::KiesMap(std::string& /*map*/, const std::string& /*sleutel*/, const std::string& /*kop*/)
{
    return false;
}

void THlvHoofdForm::PrinterInstellen()
{
}

void THlvHoofdForm::Afdrukinstellingen()
{
}

void THlvHoofdForm::xq_GebruikerGegevens()
{
    throw EAbstracteAanroep("THlvHoofdForm.xq_GebruikerGegevens");
}

void THlvHoofdForm::Knippen()
{
}

void THlvHoofdForm::Kopieren()
{
}

void THlvHoofdForm::Plakken()
{
}

bool THlvHoofdForm::KanOngedaanMaken()
{
    return false;
}

void THlvHoofdForm::OngedaanMaken()
{
}

void THlvHoofdForm::NotitieBewerken()
{
}

void THlvHoofdForm::PaginaAfdrukken()
{
    if (huidigeSubForm_)
        huidigeSubForm_->DrukPagina();
}

void THlvHoofdForm::Schermafdruk()
{
}

void THlvHoofdForm::KiesLettertype()
{
}

void THlvHoofdForm::VernieuwZoekopdracht()
{
}

void THlvHoofdForm::Rekenmachine()
{
    // F5 on a dialog comes here: the calculator over the main window.
    ToonRekenmachine(this, QApplication::focusWidget());
}

void THlvHoofdForm::Help()
{
}

} // namespace halvorin
