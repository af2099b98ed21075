// The base behaviour of the main window's virtual operations, the settings access and the simplest form of
// the document operations that the start-up sequence calls. The parts that own the document, the
// preferences and the colour schemes fill these in further; the page forms and the table of contents are in
// main_window_navigation.cpp, the dialogs, messages, keys and commands in main_window_commands.cpp.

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

bool EindigtOpZonderHoofdletters(const std::string& tekst, const std::string& einde)
{
    return tekst.size() >= einde.size() &&
           GelijkZonderHoofdletters(std::string_view(tekst).substr(tekst.size() - einde.size()), einde);
}

} // namespace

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

std::function<void(QWidget*)>& AfdrukinstellingenActie()
{
    static std::function<void(QWidget*)> actie;
    return actie;
}

void THlvHoofdForm::Afdrukinstellingen()
{
    if (AfdrukinstellingenActie()) AfdrukinstellingenActie()(this);
}

void THlvHoofdForm::xq_GebruikerGegevens()
{
    throw EAbstracteAanroep("THlvHoofdForm.xq_GebruikerGegevens");
}

void THlvHoofdForm::NotitieBewerken()
{
}

void THlvHoofdForm::VernieuwZoekopdracht()
{
}

} // namespace halvorin
