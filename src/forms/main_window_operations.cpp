// The base behaviour of the main window's virtual operations and the settings access. The open document is
// in main_window_document.cpp, the notes and warnings in main_window_notes.cpp, the page forms and the table
// of contents in main_window_navigation.cpp, the dialogs, messages, keys and commands in
// main_window_commands.cpp.

#include "forms/dialog_forms.h"
#include "foundation/service_slots.h"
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
    // At most the first 20 characters of the version are kept; a shorter version is taken whole.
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

TIniFile* THlvHoofdForm::GebruikersIni()
{
    // The window keeps ownership, so the caller must not delete the object or hold on to it after
    // the window is gone. The pointer is null as long as no settings file has been made.
    return inibestand_.get();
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
    // While this is set, VoegMarkeringToe does not report a mark whose page is not in the table of
    // contents.
    conversie_ = waarde;
}

int THlvHoofdForm::GebruikerID()
{
    return 2;
}

int THlvHoofdForm::AangifteID()
{
    // NotitieBewerken passes this number on to the page-note dialog, so a descendant with several
    // returns has to give the right one here.
    return 0;
}

int THlvHoofdForm::ConversieAangifteID()
{
    return 0;
}

std::string THlvHoofdForm::GetHuidigBestand()
{
    // The leading :: is needed: inside the class the plain name means the method HuidigBestand,
    // which calls this one and would never come to an end.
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
    // The base class claims nothing and lets everyone in, which is why BestandVrijgeven has
    // nothing to release. A descendant that does claim a file here should override both.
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

// The operations that throw EAbstracteAanroep have no meaningful base behaviour. A descendant that
// forgets to supply one gets an error with the method's name, instead of a call that seems to
// succeed and does nothing.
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

bool THlvHoofdForm::DocumentBestaat(int /*id*/)
{
    // Without a database of its own the base class knows no documents, so every id is answered
    // with false.
    return false;
}

bool THlvHoofdForm::MaakSaasXML(const std::string& /*docID*/, const std::string& /*map*/, std::string& /*fout*/,
                                const std::string& /*naam*/)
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
    // The first three characters of the extension and a dollar sign: "abcd" gives "abc$" and "ab"
    // gives "ab$". Without a settings file the result is just "$", as substr on an empty text is
    // allowed from position 0.
    return extensie.substr(0, 3) + "$";
}

bool THlvHoofdForm::LeesGegevens(int /*id*/)
{
    throw EAbstracteAanroep("THlvHoofdForm.LeesGegevens");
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

void THlvHoofdForm::Meld(int a, int b)
{
    // Having no handler is allowed; the message is then dropped.
    if (OnMeld)
        OnMeld(a, b);
}

int THlvHoofdForm::StartConversie()
{
    // Returns the result of Converteer unchanged. The base version of that method throws, so this
    // only works in a descendant that supplies a conversion.
    return Converteer();
}

HLV_INGANG(std::function<void(QWidget*)>, AfdrukinstellingenActie);

void THlvHoofdForm::xq_GebruikerGegevens()
{
    throw EAbstracteAanroep("THlvHoofdForm.xq_GebruikerGegevens");
}

void THlvHoofdForm::VernieuwZoekopdracht()
{
}

} // namespace halvorin
