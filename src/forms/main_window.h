#pragma once

// THlvHoofdForm, the base of the program's main window. It owns what every program of the family needs
// around one open document: the settings objects, the page forms, the table of contents, the dialog chain,
// the auto-save timer and the news timer. Most of what a program does differently it does by overriding the
// virtual operations below; the database main form and the return program's main form are such descendants.
//
// Construction runs in two phases, because C++ calls no override from a constructor: the constructor sets
// up the state, timers and the standard arrangement, and Start (MaakHoofdForm does both) runs the start-up
// sequence BouwHlv, in which the descendants' overrides take part.
//
// The standard arrangement, which a descendant may use or replace (MaakIndeling): an action panel with the
// menu bar (in the layout's menu-bar slot, so Alt+letter and the actions' shortcuts work window-wide) and the
// tool bar, the header, the tree panel beside the page panel in a splitter, and the info bar along the bottom.

#include "forms/form_messages.h"
#include "forms/hlv_form.h"
#include "forms/main_window_links.h"
#include "forms/main_window_services.h"
#include "forms/preferences.h"
#include "forms/toc_records.h"
#include "foundation/warning_list.h"

#include <atomic>
#include <exception>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QMenuBar;
class QSplitter;
class QTimer;
class QToolBar;

namespace halvorin {

class TIniFile;
class THalvorinINI;
class THlvDlgForm;
class THlvReader;
class THlvSubForm;
class THlvWriter;

// The main window's globals: the open return file (full path without extension; empty when none), the
// current and last year's folders of return files, the help file's name, and the work-time counter of the
// open return (milliseconds; may be nullptr).
extern std::string HuidigBestand;
extern std::string DirDitJaar;
extern std::string DirVorigJaar;
extern std::string HelpbestandNaam;
extern int* BestedeTijd;

// An operation that the class leaves to its descendants was called on a class that does not provide it.
class EAbstracteAanroep : public std::logic_error {
public:
    explicit EAbstracteAanroep(const std::string& operatie);
};

// "Now" as a date-time value (days since 30 December 1899), by default the system clock; tests set their own.
using TKlok = std::function<double()>;
void ZetHoofdFormKlok(TKlok klok);
double HoofdFormNu();

// The program's parameters (without the program itself), as system texts; tests set their own.
const std::vector<std::string>& ProgrammaParameters();
void ZetProgrammaParameters(std::vector<std::string> parameters);

using TDialoogMaker = std::function<THlvDlgForm*(QWidget* eigenaar)>;
using TSubFormMaker = std::function<THlvSubForm*(QWidget* ouder)>;

// The main window's own private messages (the form framework's are in form_messages.h).
constexpr int WM_MIGRATIEKLAAR = WM_USER + 406;    // the migration link may set its ready flag
constexpr int WM_BOUWSUBFORM = WM_USER + 414;      // staged creation: wParam registry index, lParam carried
constexpr int WM_SUBFORMSGEBOUWD = WM_USER + 417;  // staged creation finished; lParam carried

// A registered page-form class: the panel that hosts its pages (not owned) and the class's maker.
struct TsfParamRec {
    QWidget* Houder = nullptr;
    TSubFormMaker Klasse;
};

// The print-settings dialog of the line reports, installed by the report engine at start-up; the main
// window's Afdrukinstellingen opens it.
std::function<void(QWidget*)>& AfdrukinstellingenActie();

// ---- Settings for windows that are not the main window (main_window_settings.cpp).
// Whether the central settings file exists and may be written (the main window's answer when it has that
// file open).
void ControleerHalvorinNetWerkINI(const std::string& bestand, bool& bestaat, bool& schrijfbaar);
// The central settings file: the main window's (reopened when its name changed), else a new object on the
// configured name. Dropping the pointer releases a new one (GeefNetwerkIniVrij); the main window's stays.
std::shared_ptr<TIniFile> HaalNetwerkIni();
// The main window's version text, else the program file's.
std::string ProgrammaVersie();

class THlvHoofdForm : public THlvForm, public THoofdFormDiensten {
    Q_OBJECT
public:
    explicit THlvHoofdForm(QWidget* ouder = nullptr);
    ~THlvHoofdForm() override;

    // The second phase of the construction: the start-up sequence.
    void Start();

    // ---- State read by descendants and tests.
    THalvorinINI& Inibestand() const;
    bool HeeftInibestand() const { return inibestand_ != nullptr; }
    THalvorinINI* LokaleIni() override { return inibestand_.get(); }
    int ModaleDialoog(const std::function<THlvDlgForm*(QWidget*)>& maak, void* parameter) override
    {
        THlvDlgForm* dialoog = nullptr;
        return DoeModaleDialoog(this, dialoog, maak, parameter);
    }
    TIniFile* NetwerkIni() const { return netwerkIni_.get(); }
    bool NetwerkIniSchrijfbaar() const { return netwerkIniSchrijfbaar_; }
    const std::vector<std::string>& OpstartLog() const { return opstartLog_; }
    bool LogOpstart() const { return logOpstart_; }
    bool CorrectAfgesloten() const { return correctAfgesloten_; }
    bool Gestart() const { return gestart_; }
    bool Sluitend() const { return sluitend_; }
    bool RSSGestopt() const { return rssGestopt_; }
    bool DatabaseMode() const;
    QTimer* AutoOpslagTimer() const { return autoOpslagTimer_; }
    QTimer* RSSTimer() const { return rssTimer_; }
    TRSSReader* RSSLezer() const { return rssLezer_.get(); }
    int RSSModus = 1;  // personal setting "RSS Productservice mode"
    std::string Toepassing;
    std::vector<std::string> RecenteBestanden;
    std::vector<std::string> LosseNotities;

    // The parts of the arrangement (nullptr when the form has none).
    QMenuBar* MenuBalk() const { return menuBalk_; }
    QToolBar* ActionToolBar() const { return actionToolBar_; }
    QWidget* Header() const { return header_; }
    QWidget* InfoBar() const { return infoBar_; }
    QWidget* BoomPaneel() const { return boomPaneel_; }
    QWidget* PaginaPaneel() const { return paginaPaneel_; }
    THlvForm* BoomVenster() const { return boomVenster_; }
    // The page tree's width: the width its captions need (the tree reports it when it is filled; at most
    // three tenths of the window) until the
    // user moves the splitter; from then on the user's width, also at the next start (key "BoomBreedte").
    // Changing tab or the window's size keeps it. In a window too narrow for the pages beside the tree, the
    // tree gives way down to a fifth of the window; narrower still, the pages scroll.
    void ZetBoomBreedteNodig(int breedte);
    int BoomBreedte() const;
    // The width the pages are built for: the page panel's own, or a page form's when that is wider.
    int PaginaOntwerpBreedte() const;

    // The program was told to end during start-up (a refused login); BouwHlv stops then.
    bool ApplicatieBeeindigd() const { return beeindigd_; }
    void BeeindigApplicatie() { beeindigd_ = true; }

    // Events a descendant may set.
    std::function<void()> NaInstellingen;
    std::function<void()> NaStart;
    std::function<void(int, int)> OnMeld;
    std::function<void(int, int)> OnWaarschuwingenGewijzigd;

    // ---- Start-up.
    virtual void BouwHlv();
    void LogOpstartStap(const std::string& tekst);
    void CreateIniBestanden();
    void AanmakenHalvorinNetwerkIni();
    bool OpenDocumentViaParameter();
    bool CheckAutoOpenBestand();
    bool ReadNewAangifteUitINI(std::string& document, std::string& subFormNaam, std::string& paginaNaam);
    void BrengNaarVoren(QWidget* venster);
    void CreateMigrationSlave();
    void HaalBestandsNamen();
    void HaalPersoonlijkeInstellingen();
    void SetOpslagPrinter();
    void SetHelpBestand();
    void WijzigBestandsMenu();
    bool HaalDocID(const std::string& tekst, int& id);
    bool Leesgegevens(const std::string& bestand);
    std::string ZonderExtensie(const std::string& naam);
    std::string LeesMap(const std::string& sectie, const std::string& sleutel, const std::string& standaard);

    // ---- Application activation.
    void OldApplicationActivate();
    void OnApplicationDeActivate();

    // ---- News feed.
    void ShowRSSProductService(bool a, bool b);
    void ShowRSSProductServicePlus(bool a, bool b, const std::string& productTekst);
    void StopRSSProductService();
    void OnRSSTimer();
    void RSSTerugroep(const std::string& titel, int modus);
    int RSSTimerTag() const { return rssTag_; }

    // ---- Online services.
    TCorvaneSync* GetCorvaneSync();
    TAlmanakKoppeling* Almanak();

    // ---- The open document: its state, opening and saving, locking, the caption, the recent list and the
    //      automatic saving (main_window_document.cpp). A descendant sets Vergrendelstatus, Batchverwerking,
    //      StilleBatch and GeenMeldingen; the database mode's operations (LeesGegevens, BewaarDocument,
    //      BestandOk, the document locks) are the virtual operations below, which the database main form
    //      overrides.
    bool DocumentInDatabase = false;
    std::uint8_t Vergrendelstatus = 0;  // why read-only: 0 locked, 1 taken out, 2 in use elsewhere
    bool AutoOpslaanAan = false;        // personal setting "Automatische_opslag"
    bool Batchverwerking = false;       // no questions, no settings writes
    bool StilleBatch = false;           // no auto-save, no recent-list entries, read errors passed on
    bool GeenMeldingen = false;         // no file-check messages
    bool AlleenLezen() const { return alleenLezen_; }
    int DocumentID() const { return documentID_; }
    bool Vergrendelen() const { return vergrendelen_; }
    bool Ontgrendelen() const { return ontgrendelen_; }
    bool ControleerBestandsnaam(const std::string& naam);
    void Schrijfgegevens();
    bool Vergrendel();
    bool Ontgrendel();
    void RegistreerHuidigBestand();
    // Records the open return in the settings and beside this program's run mark, so that a start after this
    // program ended without closing offers it.
    void LegOpenAangifteVast();
    void SchrijfBestandsNamen();
    void BoekWerktijd();
    // Raised when the read-only state changes, and with the recent list when it changed.
    std::function<void(bool)> OnAlleenLezen;
    std::function<void(const std::vector<std::string>&)> OnRecenteBestanden;

    // ---- Page notes, page marks and warning levels (main_window_notes.cpp).
    // The notes marker and the warning indicator: controls of the descendant's layout (nullptr: none). Without
    // the notes marker no notes are read, written or edited.
    QWidget* NotitieControl = nullptr;
    bool GeenNotitiebestand = false;
    QWidget* Indicator = nullptr;
    // Gets the level and the warning text when the indicator is shown.
    std::function<void(int niveau, const std::string& tekst)> OnIndicator;
    TWarningList PaginaMarkeringen;
    TWarningList Waarschuwingen;
    bool MarkeringenGewijzigd = false;
    // A page mark as it is handed in (for example read from the database).
    struct TPaginaMarkering {
        std::string SubFormNaam;
        std::string PaginaNaam;
        std::string Tekst;
        std::int32_t Niveau = 0;
        std::int32_t Kolom = 0;
    };
    // The name of the notes side file of the open return file.
    std::string NotitieBestandsNaam() const;
    // The notes in their storage form: the attached notes, then the loose lines.
    std::vector<std::string> NotitieRegels();
    void VrijNotities();
    bool GetNotities(const std::string& subFormNaam, const std::string& paginaNaam, std::vector<std::string>& notities);
    std::string NotitieTekstHuidigePagina();
    void VoorElkeNotitie(const std::function<void(const std::string& titel, const std::vector<std::string>&)>& doe);
    void VoegMarkeringToe(const TPaginaMarkering& markering);
    bool ZoekMarkering(int index, int& niveau, std::string& tekst);
    bool ZoekMarkeringOpNaam(const std::string& subFormNaam, const std::string& paginaNaam, std::string& tekst,
                             int& niveau);
    void ZetMarkering(int niveau, const std::string& tekst);
    void WisWaarschuwingen();
    // What the page forms and the page-note dialog ask of the main window.
    void VernieuwWaarschuwingen(THlvSubForm* subForm) override;
    void ToonNotitieMarkering(QWidget* ouder, bool zichtbaar) override;
    void ToonIndicator() override;
    bool NotitiesInGebruik() override;
    std::string HuidigeSubFormNaam() override;
    std::string HuidigePaginaNaam() override;
    std::string HuidigeTocTekst() override;
    bool BestandsNotitie(const std::string& subForm, const std::string& pagina, std::string& tekst,
                         int& severity) override;
    void ZetEigenMarkering(int severity, const std::string& tekst) override;

    // ---- Settings, personal preferences and window geometry (main_window_settings.cpp). The central file's
    //      values come first; the per-user settings are GebruikersIni (Inibestand in the base).
    void VerwijderSleutel(const std::string& sectie, const std::string& sleutel);
    int LeesInteger(const std::string& sectie, const std::string& sleutel, int standaard);
    bool LeesBool(const std::string& sectie, const std::string& sleutel, bool standaard);
    void SchrijfInteger(const std::string& sectie, const std::string& sleutel, int waarde);
    void SchrijfBool(const std::string& sectie, const std::string& sleutel, bool waarde);
    // The preferences in force (the colour letter is the user's also while a read-only document shows "R").
    TVoorkeuren Voorkeuren;
    void SchrijfVoorkeuren(TIniFile& ini, const std::string& sectie, const TVoorkeuren& voorkeuren);
    void BewaarVoorkeuren(const TVoorkeuren& voorkeuren);
    void PasGrootteToe(const TVoorkeuren& voorkeuren);
    void SchikSubForms();
    // Whether the window may take the new width: the tree panel takes the whole change and keeps its minimum.
    bool CanResize(int nieuweBreedte, int nieuweHoogte);
    TPaginaMaat PaginaPaneelMaat() const { return paginaMaat_; }
    bool PasVensterAanVlag = false;
    bool KiesHelpMap(std::string& map);
    bool HelpOpNetwerk() const { return helpOpNetwerk_; }
    bool ZetPrinter(const std::string& naam);
    std::string GetPrinter();
    // The data folder; DataMap overrides it when set.
    std::string DataMap;
    std::string HaalDataMap();
    bool ZokWinAanwezig();

    // ---- Page forms and navigation.
    // Registers a page-form class under the name ("_" shown as spaces); descendants call it from
    // RegistreerSubForms. The order of registration is the order of creation, tabs and next/previous.
    void RegistreerSubForm(const std::string& naam, TSubFormMaker maak);
    int AantalGeregistreerd() const { return static_cast<int>(subFormRegister_.size()); }
    const std::string& RegisterNaam(int index) const;
    const TsfParamRec* RegisterParams(int index) const;
    // Creates the page form registered under the name; answers its index in the created list.
    int CreateSubForm(const std::string& naam);
    void CreateTabSet();
    THlvSubForm* ZoekSubForm(const std::string& naam);
    const std::vector<THlvSubForm*>& SubForms() const { return subForms_; }
    bool VolgendePaginaMogelijk();
    bool VorigePaginaMogelijk();
    void VolgToc() override;
    void ZetActieveTab(const std::string& tab) override;
    int ZoekTocIndex(const std::string& subFormNaam, const std::string& paginaNaam);
    const std::deque<TTocRec*>& TerugHistorie() const { return terugHistorie_; }
    const std::deque<TTocRec*>& VooruitHistorie() const { return vooruitHistorie_; }
    // Raised with the new entry's index when the current entry of the table of contents changes.
    std::function<void(int)> OnTocWijziging;

    // ---- Dialogs of the main window.
    // Runs a dialog modally and releases it; 0 when the current page may not be left.
    int DoeModaleDialoog(QWidget* eigenaar, THlvDlgForm*& dialoog, const TDialoogMaker& maak, void* parameter);
    int DoeModaleDialoogZonderParameter(QWidget* eigenaar, THlvDlgForm*& dialoog, const TDialoogMaker& maak);
    template <class T>
    int DoeModaleDialoog(T*& dialoog, void* parameter = nullptr);
    template <class T>
    bool StartDialoog(T*& dialoog, bool modaal);
    template <class T>
    bool StartDialoogMetParameter(T*& dialoog, void* parameter, bool modaal);
    // The page to return to when the chain closes (-1: none).
    int PaginaTerug() const { return paginaTerug_; }
    void ZetPaginaTerug(int pagina) { paginaTerug_ = pagina; }
    void UpdateSubForm(bool herfocus);
    // A message of another program, received and checked by the migration link's socket: passed to the link.
    void KopieerDataOntvangen(const std::string& bericht);

    // ---- Keys: set when a key went down in the main window since the last work-time booking.
    bool ToetsGedrukt() const { return toetsGedrukt_; }
    void WisToetsGedrukt() { toetsGedrukt_ = false; }

    // ---- Commands.
    static bool HeeftTekens(const std::string& tekst);

    // ---- Close-down.
    bool CloseQuery() override;
    virtual void DoClose();

    // ---- The main-window services of page forms and dialogs.
    THlvForm* Venster() override { return this; }
    THlvSubForm* HuidigeSubForm() override { return huidigeSubForm_; }
    int PaginaBreedte() override;
    int PaginaHoogte() override;
    int SubFormNaamIndex(const std::string& naam) override;
    std::string HuidigBestand() override;
    void WisHuidigBestand() override;
    bool BoomSelectie() override { return boomSelectie_; }
    void ZetBoomSelectie(bool waarde) { boomSelectie_ = waarde; }
    bool IsMigrationSlave() override;
    int TocAantal() override { return static_cast<int>(toc_.size()); }
    TTocRec* GetTocRec(int index) override;
    int TocIndex() override { return tocIndex_; }
    int FontGrootte() override { return fontGrootte_; }
    THlvDlgForm* ActieveDialoog() override;
    void ZetActieveDialoog(THlvDlgForm* dialoog) override;

    // ---- The virtual operations, in the order of the class's table.
    void UpdateVerzoek() override;
    virtual void ZetAlleenLezen(bool waarde);
    virtual bool IsConversie();
    virtual void ZetConversie(bool waarde);
    virtual int GebruikerID();
    virtual int AangifteID();
    virtual int ConversieAangifteID();
    virtual std::string GetHuidigBestand();
    virtual std::string TocWaarschuwingTekst(int kolom);
    virtual std::string ZokWinAanwezigJN();
    virtual void ZetDocumentID(int id);
    virtual bool GaNaarSubForm(const std::string& naam);
    virtual std::string GetTocPad();
    virtual void PasVoorkeurenToe(const TVoorkeuren& voorkeuren);
    virtual void VerwerkIniBestand();
    virtual bool BepaalDatabaseMode();
    virtual bool HuidigePrinter();
    virtual void InitIniConst();
    virtual void NaIniBestanden();
    virtual void SchrijfCSIDL(const std::string& bestand);
    virtual std::string GetToepassingsMap();
    virtual void StartHetProgramma();
    virtual void RegistreerSubForms();
    virtual void GaNaarTocIndex(int index);
    virtual void InitWachtCursor();
    virtual void InitInfoBalk();
    virtual bool BestandsToegang(const std::string& bestand);
    virtual bool BestandsToegangDocument(int id);
    virtual void OpenAllesEnRekenDoor();
    virtual bool AutoOpen(const std::string& document, const std::string& subFormNaam,
                          const std::string& paginaNaam, int pagina);
    virtual bool OpenBestandOk(const std::string& bestand);
    virtual bool OpenDocumentOk(int id);
    virtual void BestandVrijgeven(const std::string& bestand);
    virtual void BestandVrijgevenDocument(int id);
    virtual void HeropenBestand(const std::string& bestand);
    virtual void HeropenDocument(int id);
    virtual void OpenDocumentUitDataBase(int id, bool alleenLezen);
    virtual int BewaarDocument(int id);
    virtual TIniFile* GebruikersIni();
    virtual void BewaarNotities();
    virtual void OpenNotities();
    virtual void NaOpenen();
    virtual void PasKleurSchemaToe();
    virtual bool AutomatischOpslaan();
    // The current page form's update after an action failed with `fout`: said as an error by default.
    virtual void NaarStatusMislukt(const std::exception& fout);
    virtual bool DocumentBestaat(int id);
    // (BouwHlv has its slot here.)
    void Herfocus() override;
    void VoorModaleDialoog(bool modaal) override;
    virtual void BepaalTocNiveaus();
    using THoofdFormDiensten::ToonIndicator;
    virtual void ToonIndicator(int kolom);
    virtual void MeldWaarschuwingen(int a, int b);
    // Writes the return of the document (its id as text) as map + naam + ".SaaS.xml" for the migration to the
    // web service; false with the reason in fout. The program's main form supplies it.
    virtual bool MaakSaasXML(const std::string& docID, const std::string& map, std::string& fout,
                             const std::string& naam);
    virtual bool MigreerDocument(int id, const std::string& map);
    virtual bool MaakMigratiePakket(const std::string& map);
    virtual std::string RSSFilter();
    virtual QWidget* GetPaginaHouder();
    virtual bool HelpdeskInfo(std::vector<std::string>& regels);
    virtual std::string DocumentTypeCode();
    virtual std::string GetExtensie();
    virtual int AantalDocumenten();
    virtual bool LeesGegevens(int id);
    virtual void ResetAlles();
    virtual void StartEersteSubForm();
    virtual void PasVensterAan();
    virtual bool ActiveerSubForm(const std::string& naam, const std::string& paginaNaam, int pagina);
    virtual bool StartDialoog(THlvDlgForm*& dialoog, const TDialoogMaker& maak, bool modaal);
    virtual bool StartDialoogMetParameter(THlvDlgForm*& dialoog, const TDialoogMaker& maak, void* parameter,
                                          bool modaal);
    bool GaNaarTocRec(TTocRec* rec) override;
    virtual bool ZoekTocRec(const std::string& tekst);
    void VoegTocRecToe(TTocRec* rec, int subFormIndex) override;
    virtual void SluitDialoogketen();
    virtual int Converteer();
    virtual void Bestandsbeheer(QObject* afzender);
    virtual void NieuwDocumentSoort(int soort);
    virtual void Calchoofdform();
    virtual void VerzamelWaarschuwingen();
    using THoofdFormDiensten::VernieuwWaarschuwingen;
    virtual void VernieuwWaarschuwingen();
    virtual void VoorzieVanNotities(const std::string& subFormNaam);
    virtual void SchrijfNotities(THlvWriter& schrijver);
    virtual void LeesNotities(THlvReader& lezer);
    void VolgendeSubForm() override;
    void VorigeSubForm() override;
    bool HeeftVolgendeSubForm() override;
    bool HeeftVorigeSubForm() override;
    virtual bool MagWijzigen();
    virtual bool DocumentOpen();
    // Asks to save the open return before it is left; when the caller may go on, the return's lock is given up.
    virtual bool VraagOpslaan();
    // The same question for an action after which the same return stays open (an import into it, its upload):
    // the return keeps its lock, so that nobody else takes it meanwhile.
    bool VraagOpslaanEnHoudVast();
    virtual void VulCaption();
    void ZetKopNaam(const std::string& naam) override;
    const std::string& KopNaam() const { return kopNaam_; }
    virtual bool ControleerBestand(const std::string& bestand);
    virtual bool BestandOk(int id);
    virtual void OpenNetwerkIni(const std::string& bestand);
    virtual std::string LeesString(const std::string& sectie, const std::string& sleutel,
                                   const std::string& standaard);
    virtual void SchrijfString(const std::string& sectie, const std::string& sleutel, const std::string& waarde);
    virtual void SchrijfMap(const std::string& sectie, const std::string& sleutel, const std::string& map);
    virtual void ShowErrorLog();
    virtual void Meld(int a, int b);
    virtual bool NieuwDocument();
    bool OpenenDialoog() override;
    virtual bool OpenBestand(const std::string& bestand);
    virtual bool OpenDocument(int id);
    virtual bool OpenRecent(int index);
    bool Opslaan() override;
    bool OpslaanAls() override;
    virtual void xq_Afsluiten();
    virtual int StartConversie();
    virtual void SluitDocument(int soort);
    virtual bool KiesMap(std::string& map, const std::string& sleutel, const std::string& kop);
    virtual void PrinterInstellen();
    virtual void Afdrukinstellingen();
    virtual void xq_GebruikerGegevens();
    virtual void Knippen();
    virtual void Kopieren();
    virtual void Plakken();
    virtual bool KanOngedaanMaken();
    virtual void OngedaanMaken();
    void NotitieBewerken() override;
    virtual bool GaNaarTocPad(const std::string& pad);
    void TocTerug() override;
    void TocVooruit() override;
    void PaginaAfdrukken() override;
    virtual void Schermafdruk();
    virtual void KiesLettertype();
    virtual void VernieuwZoekopdracht();
    void Rekenmachine() override;
    virtual void Help();
    // The screen print of a window (Alt+F12 of pages and dialogs).
    void AfdrukScherm(QWidget* venster) override;
    // Ctrl+Shift+F5 on a page: the debug window in the screen's top left corner.
    void ToonDebugVenster() override;

    // ---- What the database main form needs of the start-up sequence.
    // The question of a new central settings file (OK or Annuleren) naming the file; the modal result.
    static int VraagCentraalInstellingenbestand(const std::string& bestand);

protected:
    // The database main form withdraws the write right on the central file from a user who does not
    // manage the database.
    void ZetNetwerkIniSchrijfbaar(bool waarde) { netwerkIniSchrijfbaar_ = waarde; }

    // The standard arrangement; a descendant may replace it with its own layout.
    virtual void MaakIndeling();
    void closeEvent(QCloseEvent* gebeurtenis) override;
    bool event(QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* toets) override;
    void keyReleaseEvent(QKeyEvent* toets) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    // The main window's activation: the form's own, Herfocus, the actions' states, and the migration link's
    // ready message.
    void Activering() override;

    // The state behind the operations that later parts fill in.
    int documentID_ = 0;
    bool alleenLezen_ = false;
    bool conversie_ = false;

private:
    void ZoekHuisControls();
    void ToonStartFout(const std::string& melding);
    void StartRSSLezer(bool a, bool b, const std::string& productTekst);
    void SchrijfInstelling(const std::function<void()>& schrijf);
    bool OngeldigeDocumentID(long long id) const;
    bool BehandelBericht(QEvent* gebeurtenis);
    bool ToetsNaarSubForm(QKeyEvent* toets);
    bool OpPagina(QWidget* w) const;
    void PasSubFormAan(THlvSubForm* form);
    void BouwSubFormStap(qintptr index, qintptr carried);
    void ZetSpecialeTekst(const std::string& tekst);
    int RegisterIndexVan(THlvSubForm* form) const;

    std::unique_ptr<THalvorinINI> inibestand_;
    std::string kopNaam_;
    std::unique_ptr<TIniFile> netwerkIni_;
    bool netwerkIniSchrijfbaar_ = false;
    std::vector<std::string> opstartLog_;
    bool logOpstart_ = true;
    double vorigeStapTijd_ = 0;
    bool correctAfgesloten_ = true;
    std::string loopMerkOnbekend_; // the unusable mark file and the system's reason; empty when it was usable
    std::string heropenBestand_;
    int heropenDocument_ = 0;
    QTimer* autoOpslagTimer_ = nullptr;
    QTimer* rssTimer_ = nullptr;
    int rssTag_ = 0;
    std::unique_ptr<TRSSReader> rssLezer_;
    std::atomic<bool> lezerStop_{false};
    bool rssGestopt_ = false;
    bool gestart_ = false;
    double activeringTijd_ = 0;
    bool sluitend_ = false;
    bool vernietigd_ = false;
    bool beeindigd_ = false;
    int databaseMode_ = -1;  // -1 not determined yet
    bool boomSelectie_ = false;
    int fontGrootte_ = 9;
    double laatsteToets_ = 0;
    double werktijdBasis_ = 0;
    // The settings' part.
    TPaginaMaat paginaMaat_;
    bool helpOpNetwerk_ = false;
    std::string printer_;
    char zokWin_ = 0;
    // The open document's part.
    bool vergrendelen_ = false;
    bool ontgrendelen_ = false;

    QMenuBar* menuBalk_ = nullptr;
    QToolBar* actionToolBar_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* infoBar_ = nullptr;
    QWidget* boomPaneel_ = nullptr;
    QWidget* paginaPaneel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    THlvForm* boomVenster_ = nullptr;
    int boomBreedteNodig_ = 0;       // what the tree's captions need; 0 until the tree said so
    int boomBreedteGebruiker_ = 0;   // the user's own width; 0 while the user has not moved the splitter
    void PlaatsBoom();

    std::vector<std::pair<std::string, std::unique_ptr<TsfParamRec>>> subFormRegister_;
    std::vector<THlvSubForm*> subForms_;
    std::vector<std::string> subFormNamen_;
    THlvSubForm* huidigeSubForm_ = nullptr;
    std::vector<TTocRec*> toc_;
    int tocIndex_ = -1;
    std::string padComponenten_[5];
    std::deque<TTocRec*> terugHistorie_;
    std::deque<TTocRec*> vooruitHistorie_;
    QPointer<THlvDlgForm> actieveDialoog_;
    int paginaTerug_ = -1;
    qintptr laatsteControl_ = 0;
    bool toetsGedrukt_ = false;
    bool toetsDoorgeven_ = false;

    std::unique_ptr<TMigrationSlave> migrationSlave_;
    std::unique_ptr<TCorvaneSync> corvaneSync_;
    std::unique_ptr<TAlmanakKoppeling> almanak_;

    // ==== Colour schemes and fonts (main_window_scheme.cpp); helpdesk mail and the error log
    // (main_window_helpdesk.cpp) ====
public:
    // Switches to the scheme letter and applies it to the main window and its page forms; nothing when the
    // letter is the current one. Any letter but "R" also becomes the user's letter.
    void ZetKleurSchema(char letter);
    char KleurSchema() const { return kleurSchema_; }
    char GebruikersSchema() override { return gebruikersSchema_; }
    void ZetSchema(char letter) override { ZetKleurSchema(letter); }
    QColor AchtergrondKleur() override;
    QColor Kleur() override;
    // A dialog gets the main window's font size and face with the scheme.
    void ZetKleurEnFont(QWidget* form) override;
    // The main window and every created page form get the font and the scheme.
    void ZetFont(const QFont& font);
    // Why the open document is read-only (0 locked, 1 taken out, 2 in use elsewhere), which gives "R" its
    // hue. Answers 0 until the open document's part installs its lock state here.
    virtual int KleurVergrendelstatus();
    // The two colour-scheme events, raised after every scheme switch.
    std::function<void()> OnKleurSchema;
    std::function<void()> OnKleurSchemaExtra;

    // Composes the helpdesk report (with the extra lines, when given) and opens it as a mail to the
    // configured helpdesk address; false when nothing was opened.
    bool MailHelpDesk(const std::vector<std::string>& extraRegels = {});
    // Appends the error-log digest: "FOUTMELDINGEN", then the log's entries newest first.
    void ErrorLogRegels(std::vector<std::string>& regels);
    // The configuration key of the helpdesk's mail address: section "Helpdesk", key "MailAdres".
    static constexpr const char* kHelpdeskSectie = "Helpdesk";
    static constexpr const char* kHelpdeskSleutel = "MailAdres";

protected:
    // The system's colours changed (the application's palette): everything is repainted.
    void changeEvent(QEvent* gebeurtenis) override;

private:
    char kleurSchema_ = ' ';
    char gebruikersSchema_ = 'G';

    // ==== A frame in place of the standard arrangement (main_window_frame.cpp) ====
public:
    // The parts of a frame that a descendant's MaakIndeling builds instead of the standard arrangement; the
    // main window takes them as its own menu bar, splitter, tree panel and page panel.
    struct TFrameDelen {
        QMenuBar* MenuBalk = nullptr;
        QSplitter* Splitter = nullptr;
        QWidget* BoomPaneel = nullptr;
        QWidget* PaginaPaneel = nullptr;
    };
    void NeemFrameOver(const TFrameDelen& delen);
    // The frame's hooks: the action states in every page update cycle, the module set-up and the after-start
    // step once in the start-up sequence (after the settings, before the program starts).
    std::function<void()> OnUpdateActies;
    std::function<void()> OnInitZvm;
    std::function<void()> OnNaOpstarten;
    // Runs the action-state hook (nothing when none is set).
    void UpdateActies();
};

template <class T>
int THlvHoofdForm::DoeModaleDialoog(T*& dialoog, void* parameter)
{
    THlvDlgForm* d = dialoog;
    const int resultaat = DoeModaleDialoog(
        this, d, [](QWidget* eigenaar) -> THlvDlgForm* { return new T(eigenaar); }, parameter);
    dialoog = static_cast<T*>(d);
    return resultaat;
}

template <class T>
bool THlvHoofdForm::StartDialoog(T*& dialoog, bool modaal)
{
    return StartDialoogMetParameter(dialoog, nullptr, modaal);
}

template <class T>
bool THlvHoofdForm::StartDialoogMetParameter(T*& dialoog, void* parameter, bool modaal)
{
    THlvDlgForm* d = dialoog;
    const bool resultaat = StartDialoogMetParameter(
        d, [](QWidget* eigenaar) -> THlvDlgForm* { return new T(eigenaar); }, parameter, modaal);
    dialoog = static_cast<T*>(d);
    return resultaat;
}

// Makes a main window of class T and runs its start-up sequence.
template <class T, class... A>
std::unique_ptr<T> MaakHoofdForm(A&&... argumenten)
{
    auto form = std::make_unique<T>(std::forward<A>(argumenten)...);
    form->Start();
    return form;
}

} // namespace halvorin
