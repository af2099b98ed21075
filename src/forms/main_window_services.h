#pragma once

// What page forms and dialogs ask of the main window. The main-window base implements this interface and
// sets HoofdForm to itself when it is created (and back to nullptr when it is destroyed); every operation has
// a default that does nothing, so that a main window without some part (and a test double) stays small.

#include <QColor>

#include <functional>
#include <string>

class QWidget;

namespace halvorin {

class THalvorinINI;
class THlvForm;
class THlvSubForm;
class THlvDlgForm;
class TTocList;
struct TTocRec;

class THoofdFormDiensten {
public:
    virtual ~THoofdFormDiensten() = default;

    // The main window itself: the current form of every page, the owner of the dialogs.
    virtual THlvForm* Venster() = 0;

    // Page forms and their pages.
    virtual THlvSubForm* HuidigeSubForm() { return nullptr; }
    virtual int PaginaBreedte() { return 0; }
    virtual int PaginaHoogte() { return 0; }
    // The index of a page form's name (underscores as spaces) in the list of page-form names, or -1.
    virtual int SubFormNaamIndex(const std::string& /*naam*/) { return -1; }
    virtual bool HeeftVorigeSubForm() { return false; }
    virtual bool HeeftVolgendeSubForm() { return false; }
    virtual void VorigeSubForm() {}
    virtual void VolgendeSubForm() {}
    // The file that the main window is opening (empty when none), and cancelling that opening's name.
    virtual std::string HuidigBestand() { return {}; }
    virtual void WisHuidigBestand() {}
    // Set while a page start comes from a selection in the table-of-contents tree.
    virtual bool BoomSelectie() { return false; }
    // The main window's local settings object, or nullptr while it has none.
    virtual THalvorinINI* LokaleIni() { return nullptr; }
    // Whether the program runs as migration slave.
    virtual bool IsMigrationSlave() { return false; }

    // Table of contents.
    virtual void VoegTocRecToe(TTocRec* /*rec*/, int /*subFormIndex*/) {}
    virtual int TocAantal() { return 0; }
    virtual TTocRec* GetTocRec(int /*index*/) { return nullptr; }
    virtual int TocIndex() { return -1; }
    virtual bool GaNaarTocRec(TTocRec* /*rec*/) { return false; }
    // Select the current page's entry (after every page change, and again after a refused leave).
    virtual void VolgToc() {}
    // The table-of-contents event, raised by a page form that starts (when the main window assigned one).
    virtual void MeldToc(TTocList& /*lijst*/, int /*subFormIndex*/) {}
    virtual void ZetActieveTab(const std::string& /*tab*/) {}
    virtual void TocTerug() {}
    virtual void TocVooruit() {}

    // Warnings, notes and indicators of the current page.
    virtual void VernieuwWaarschuwingen(THlvSubForm* /*subForm*/) {}
    virtual void ToonNotitieMarkering(QWidget* /*ouder*/, bool /*zichtbaar*/) {}
    virtual void ToonIndicator() {}
    virtual void MeldPaginaGewijzigd() {}
    virtual bool NotitiesInGebruik() { return false; }
    virtual void NotitieBewerken() {}
    // The current page: its page form's name and the page's name (empty when none).
    virtual std::string HuidigeSubFormNaam() { return {}; }
    virtual std::string HuidigePaginaNaam() { return {}; }
    // The text of the current table-of-contents entry.
    virtual std::string HuidigeTocTekst() { return {}; }
    // The name shown in the header instead of the return's own caption while a page shows the data of a
    // member of a fiscal unity; an empty name brings the return's caption back.
    virtual void ZetKopNaam(const std::string& /*naam*/) {}
    // In the file-based edition: the note text and severity kept for a page; false when none.
    virtual bool BestandsNotitie(const std::string& /*subForm*/, const std::string& /*pagina*/, std::string& /*tekst*/,
                                 int& /*severity*/)
    {
        return false;
    }
    // The user's own marking of the current page (severity 0 removes it) for the warnings list.
    virtual void ZetEigenMarkering(int /*severity*/, const std::string& /*tekst*/) {}
    // Runs a dialog modally (through the dialog chain) with the parameter; answers its modal result. The
    // plain run shows it modally above the main window.
    virtual int ModaleDialoog(const std::function<THlvDlgForm*(QWidget*)>& maak, void* parameter);

    // Colour scheme: the user's letter, the scheme in use ("R" while read-only), its background colour, and
    // the font name, size and colours applied to a dialog's controls.
    virtual char GebruikersSchema() { return 'W'; }
    virtual void ZetSchema(char /*letter*/) {}
    virtual QColor AchtergrondKleur() { return {}; }
    virtual QColor Kleur() { return {}; }
    virtual int FontGrootte() { return 9; }
    virtual void ZetKleurEnFont(QWidget* /*form*/) {}

    // Commands reached by the page keys.
    virtual bool OpslaanAls() { return false; }
    virtual bool Opslaan() { return false; }
    virtual bool OpenenDialoog() { return false; }
    virtual void PaginaAfdrukken() {}
    // Prints an image of the window (the screen print).
    virtual void AfdrukScherm(QWidget* /*venster*/) {}
    virtual void ToonDebugVenster() {}
    virtual void Rekenmachine() {}

    // The dialog chain: its first dialog, and handing the activation back to the main window.
    virtual THlvDlgForm* ActieveDialoog() { return nullptr; }
    virtual void ZetActieveDialoog(THlvDlgForm* /*dialoog*/) {}
    virtual void Herfocus() {}
    // Called at every show of a dialog with its modal flag (warns when a database transaction is open).
    virtual void VoorModaleDialoog(bool /*modaal*/) {}
};

// The main window, or nullptr while there is none.
extern THoofdFormDiensten* HoofdForm;

} // namespace halvorin
