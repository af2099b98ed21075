// The base behaviour of the main window's virtual operations and the settings access. The open document is
// in main_window_document.cpp, the notes and warnings in main_window_notes.cpp, the page forms and the table
// of contents in main_window_navigation.cpp, the dialogs, messages, keys and commands in
// main_window_commands.cpp.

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

void THlvHoofdForm::InitInfoBalk()
{
}

// ---- Document state (the open document itself is in main_window_document.cpp).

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

void THlvHoofdForm::BestandVrijgeven(const std::string& /*bestand*/)
{
}

void THlvHoofdForm::BestandVrijgevenDocument(int /*id*/)
{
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

void THlvHoofdForm::NaOpenen()
{
}

void THlvHoofdForm::PasKleurSchemaToe()
{
}

bool THlvHoofdForm::DocumentBestaat(int /*id*/)
{
    return false;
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

bool THlvHoofdForm::LeesGegevens(int /*id*/)
{
    throw EAbstracteAanroep("THlvHoofdForm.LeesGegevens");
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

int THlvHoofdForm::StartConversie()
{
    return Converteer();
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

void THlvHoofdForm::KiesLettertype()
{
}

void THlvHoofdForm::VernieuwZoekopdracht()
{
}

} // namespace halvorin
