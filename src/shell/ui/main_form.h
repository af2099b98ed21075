#pragma once

// TXqHoofdForm: the main form of the return program. It derives from the database main window and ties the
// open return together: the profit component with its totals structure, the return stream, the checker, the
// return record with its workflow status, the nine page forms and the three dialogs kept for the form's
// lifetime. It answers the recalculation's messages 2025 and 2026 (installed as the calculation's main
// window) and the posted message 5345, which closes an auxiliary dialog and opens the annual-accounts overview.
//
// The main frame (tool bar, header, page tree, info bar and the action list) is made by the frame's own
// library and placed through HoofdFramePlaatser; until one is installed the base's standard arrangement
// stands. What the form asks of the frame at creation is kept in FrameInstellingen, for the frame to read.

#include "shell/return_record.h"
#include "shell/ui/database_main_window.h"

#include <QPointer>

class QLabel;

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class TAangifteControleur;
class TBijlageSpDlg;
class TConversieHoofdForm;
class THlvDlgForm;
class THlvWinstData;
class TStringList;
class THlvWriter;
class TXqReader;
class TXQ_IOStream;
class TXqHoofdForm;
struct TBerichtInfo;

// Process-wide values the main form sets: the sibling edition's name and the deferral folder (at most 255
// characters).
extern std::string ZusterEditie;
extern std::string UitstelMap;

// The names of the deferral-supplement program's settings.
struct TPmvMgr {
    std::string MapSleutel = "Dir_Uitstel";
    std::string ProgrammaMapSleutel = "Dir_ZOK";
    std::string Sectie = "ZokWin2022";
    std::string Programma = "ZokWin2022.EXE";
};

// What the main form sets on its frame: actions shown or hidden by name, the update checker's module and
// product data, the almanac action's hint, the info text routine, the header colours (Windows colour values,
// red in the low byte) and the handler of the local-warnings button.
struct TXqFrameInstellingen {
    std::map<std::string, bool> ActiesZichtbaar;
    int UpdateModule = 0;
    std::string UpdateProduct;
    std::string UpdateVersie;
    std::string UpdateNaam;
    std::string AlmanakHint;
    std::function<std::string()> InfoTekst;
    std::uint32_t HeaderKleurHoog = 0;
    std::uint32_t HeaderKleurLaag = 0;
    std::function<void()> LokaleWaarschuwingen;
};

// Places the main frame on the form (called once while the form is created); the frame's library installs it.
using THoofdFramePlaatser = std::function<void(TXqHoofdForm& hoofd)>;
THoofdFramePlaatser& HoofdFramePlaatser();

// The two dialogs of other libraries that the form keeps for its lifetime (bookmarks, reconciliations) and
// the keyword index built from the table of contents; each library installs its maker. Without one the form
// keeps none.
using TBewaardDialoogMaker = std::function<THlvDlgForm*(QWidget* eigenaar)>;
TBewaardDialoogMaker& BladwijzerDialoogMaker();
TBewaardDialoogMaker& AansluitingenDialoogMaker();
using TTrefwoordIndexBouwer = std::function<void(TXqHoofdForm& hoofd)>;
TTrefwoordIndexBouwer& TrefwoordIndexBouwer();
// The dialog that deletes a damaged return document of a program; installed by the administration.
using TSpookDocumentDialoog = std::function<void(QWidget* eigenaar, const std::string& programma)>;
TSpookDocumentDialoog& SpookDocumentDialoog();

class TXqHoofdForm : public THlvDbHoofdForm {
    Q_OBJECT
public:
    explicit TXqHoofdForm(QWidget* ouder = nullptr);
    ~TXqHoofdForm() override;

    // ---- Parts of the form.
    THlvWinstData& HlvWinstData1() const { return *winstData_; }
    TXQ_IOStream& AangifteStroom() const { return *stroom_; }
    TAangifteControleur* Controleur() const { return controleur_.get(); }
    TStringList& TocWaarschuwingen() const { return *waarschuwingen_; }
    TAangifteRecord& Aangifterecord() { return aangifteRecord_; }
    const TPmvMgr* PmvMgr() const { return pmvMgr_.get(); }
    TBijlageSpDlg* BijlageSpDlg() const { return bijlageSpDlg_; }
    THlvDlgForm* BookmarkDlg() const { return bookmarkDlg_; }
    THlvDlgForm* AansluitDlg() const { return aansluitDlg_; }
    TXqFrameInstellingen FrameInstellingen;

    // ---- State of the form.
    std::string DirTeksten;
    std::string DirKantoor;
    std::string DirBrieven;
    std::string DirUitstel;
    std::string VerzendverslagFormaat = "p";
    // The default extension and the filter of the profit-package export and import dialogs.
    std::string WinstExportExtensie;
    std::string WinstExportFilter;
    // The reference-work page shown for the current page.
    int AlmanakPagina = 0;
    int HandboekPagina = 0;
    std::string AlmanakVerwijzing;
    int AangiftePeriode = 40;
    int GeselecteerdJaarstuk = 0;
    bool InvesteringsDialoogGetoond = false;
    std::int32_t KantoorVanGebruiker = 0;
    std::int32_t KantoorVanAangifte = 0;
    QPointer<QWidget> HulpDialoog;   // closed by message 5345
    QPointer<QWidget> ZwevendForm;   // closed when the page panel is resized
    // The annual-accounts overview action that message 5345 runs (installed with the actions).
    std::function<void()> JaarstukOverzichtActie;

    bool VerzendverslagIsPdf() const { return VerzendverslagFormaat == "p"; }
    // "Verwijderen beschadigde aangifte".
    void kqSpookDocDeleteExecute();

    // ---- The return record of the open return (see TAangifteRecord).
    void MarkeerStatusBezig() { aangifteRecord_.MarkeerStatusBezig(); }
    int AangifteID() override;

    // ---- Overrides of the framework.
    void InitIniConst() override;
    void VerwerkIniBestand() override;
    void RegistreerSubForms() override;
    void BouwHlv() override;
    void StartEersteSubForm() override;
    bool CloseQuery() override;
    void Calchoofdform() override;
    void PasVoorkeurenToe(const TVoorkeuren& voorkeuren) override;

    // ---- The recalculation's messages (2025 and 2026 come synchronously through HoofdvensterHandle).
    void WMCALCCOMPONENT();
    void WMCalcBelastingData();
    // Posts message 5345 with the annual account to show.
    void PostToonJaarstukOverzicht(int jaarstuk);
    // A held-back recalculation: run by the form's timer once its interval has passed; forced at once before a
    // save and the send flow.
    void UitgesteldeHerberekening();
    void ForceerWachtendeHerberekening();


    // ==== Navigation, warnings and page indicators (main_form_navigation.cpp) ====
    // Activates the page of the table-of-contents caption (empty: "Vaste gegevens"); false when there is none.
    bool GaNaarPagina(const std::string& caption);
    // Navigation by the page codes of menus, page links and warnings.
    void GaNaarCode(int code);
    // True when a return is open (or a conversion is closing it); otherwise tells the user and goes to the
    // default page.
    bool ControleerAangifteOpen();
    // The checker and the notes over the open return: 3 errors, 2 warnings, 0 none (into lijst when given).
    std::uint8_t ControleerAangifte(TStringList* lijst = nullptr);
    // Activates the page of a warning code (level x 10000 + (page form + 1) x 1000 + page); 20001 the office.
    void GaNaarWaarschuwing(int code);
    // The page-form menu actions: the header tab Tag + 1.
    void MenuExecute(int tag);
    // The warnings action and button, and the local warnings button.
    void WaarschuwingenExecute();
    void WarningLocaalExecute();
    // The default page.
    void StandaardPagina();
    // The actions' enabled state (by action name) for the frame, and the caption.
    void ZetActies();
    // Switches the actions that write the return on and off (the one list of them) from the held state.
    void ZetSchrijvendeActies();
    void ZetAlleenLezen(bool waarde) override;
    std::map<std::string, bool> ActiesIngeschakeld;
    std::function<void()> OnActiesGewijzigd;
    void VulCaption() override;
    std::string HeaderCaption() const { return headerCaption_; }
    // The currency indicator of the current page: state 0 euro, 2 euro warning, 4 functional currency, 5 none.
    void ToonValuta();
    int ValutaStatus() const { return valutaStatus_; }
    QLabel* ImValuta() const { return imValuta_; }
    QLabel* LbValuta() const { return lbValuta_; }
    std::string ValutaHint;
    std::string ValutaIndicatorTekst;
    // Moves the currency picture and label onto a page and refreshes them.
    void PlaatsValuta(QWidget* pagina);
    void WisAlmanakVerwijzing() { AlmanakVerwijzing.clear(); }
    // Steps of other libraries that navigation runs (installed with the frame's actions): reconciliations,
    // own appendix, print, conversion of last year's returns, office data.
    std::function<void()> AansluitingenActie;
    std::function<void()> EigenBijlageActie;
    std::function<void()> AfdrukActie;
    std::function<void()> ConversieVorigJaarActie;
    std::function<void()> KantoorgegevensActie;
    // The framework slots.
    bool GaNaarSubForm(const std::string& naam) override;
    // A non-modal dialog that is open is hidden before another dialog starts.
    using THlvDbHoofdForm::StartDialoogMetParameter;
    bool StartDialoogMetParameter(THlvDlgForm*& dialoog, const TDialoogMaker& maak, void* parameter,
                                  bool modaal) override;
    void BepaalTocNiveaus() override;
    std::string TocWaarschuwingTekst(int kolom) override;

    // ==== The return as an XML file for the migration to the web service (main_form_export.cpp) ====
    // Reads the database document into the return without taking its lock; false when it cannot be read.
    bool OpenDocumentVoorExport(int docID);
    bool MaakSaasXML(const std::string& docID, const std::string& map, std::string& fout,
                     const std::string& naam) override;
    // "Maak migratiebestand" of the test menu: the open return as an XML file in the program folder.
    void kqMaakMigratieBestandExecute();

    // ==== The return document's life (main_form_lifecycle.cpp) ====
    // "Nieuw": closes the open return first (asking to save a changed one) and stops when that is refused.
    void axNieuwExecute();
    bool NieuweAangifte(const std::string& naam, std::int32_t& klantID, std::int32_t periode);
    // `nieuweKlantID`: the client the new-return wizard stored as a new one, taken out again when nothing of the
    // return was stored.
    bool _NewDocumentDB(const std::string& naam, std::int32_t klantID, std::int32_t statusCode, std::int32_t periode,
                        std::int32_t nieuweKlantID = 0);
    void axOpenenExecute();
    void axBestandsbeheerExecute();
    void axOpslaanExecute();
    // The framework's three opens.
    bool OpenenDialoog() override;
    bool OpenBestand(const std::string& bestand) override;
    bool OpenDocument(int id) override;
    // Choosing a return in database mode (the file-management flag shows the document list at once): the
    // document ID, 0 when none.
    int KiesDocument() override;
    bool Bestandsbeheer() const { return bestandsbeheer_; }
    // Decoding the document stream into the return and back; false (the open or the save stops) on failure.
    bool HaalIn();
    bool Bewaar();
    // The document row through the database main window (tests put their own store in).
    virtual int BewaarDocumentRij(int id);
    int BewaarDocument(int id) override;
    // Closes the open return, offering its changes for saving first; false when it stays open.
    bool SluitAangifte();
    bool SluitVoorConversie();
    void ResetAlles() override;
    // After a return was opened: the page forms that choose their view anew (`NaOpenenIngang`).
    void NaOpenen() override;
    bool LaadKlantGegevens();
    bool WijzigingNAW();
    void kqSluitenAangifteExecute() { SluitAangifte(); }
    void kqDocumentEigenschapExecute();
    bool ZetDocumentGegevens(const std::string& bestandsnaam, int documentID, std::int32_t klantID);
    TBerichtInfo BerichtInfo(const std::string& pad, int volgnummer);
    std::int32_t KlantID() const { return aangifteRecord_.KlantID; }
    std::int32_t AangifteStatus = 0;
    bool ConversieSluit = false;
    // Takes over the investment dialog's cell being edited before a save (installed by that dialog).
    std::function<void()> InvesteringsDialoogVastleggen;
    // The current user's name and telephone for the message information (installed by the administration).
    std::function<void(std::string& naam, std::string& telefoon)> GebruikerGegevensLezer;

    // ==== Taking out and putting back, release, delete, conversions (main_form_take_out.cpp) ====
    // Writes the open database return as a file in the take-out folder and marks its document taken out by
    // the user (a document taken out already only gets an extra copy); true when the file was written.
    bool Uitnemen();
    // Puts a taken-out file back into its document; true when the document now holds the file's return.
    bool Terugplaatsen();
    void kqdbVrijgevenAangiftenExecute();
    void kqAangifteverwijderenExecute();
    // The framework's convert operation: the choice of kind, then its dialog or the Solo conversion.
    int Converteer() override;
    // Code 23: the conversion of last year's database returns.
    void ConversieVorigJaarDb();
    // Undoing the fiscal unity of the open return (after its confirmation).
    void kqOngedaanFEExecute();
    // The main form's side of the conversion dialogs.
    TConversieHoofdForm& ConversieKant();

    // ==== Copies, Solo conversion and exports (main_form_copies.cpp) ====
    void kqLangeboekjaarExecute();
    bool ConverteerSoloBestand();
    void kqExportToSoloExecute();
    void kqExcelImportExecute();
    void kqExportExcelExecute();
    // Records the workflow status of the open return (an automatic update).
    void WerkStatusBij();
    // The return period; 0 stores 40.
    void ZetAangiftePeriode(int periode) { AangiftePeriode = periode == 0 ? 40 : periode; }

    // ---- The screen, as the form reads it (tests give their own).
    virtual int SchermBitsPerPixel() const;
    virtual int SchermPixelsPerInch() const;

    // The company name of the open return, or empty when none is open.
    std::string InfoTekst();

    // ---- Focus back to a modeless dialog (main_form_refocus.cpp): set when the application is deactivated
    //      while a modeless dialog of the main window is active; the refocus then gives it the focus.
    bool DialoogActief = false;
    void OnApplicationDeactivate();
    void Herfocus() override;
    // Connects OnApplicationDeactivate to the application's deactivation (at creation).
    void VolgApplicatieDeactivering();

protected:
    // The profit section of the return document with the notes text after it (the stream's callbacks).
    virtual bool SchrijfWinstSectie(THlvWriter& schrijver);
    virtual bool LeesWinstSectie(TXqReader& lezer);

    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormClose();
    void FormDestroy();

    bool event(QEvent* gebeurtenis) override;
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* toets) override;
    void resizeEvent(QResizeEvent* gebeurtenis) override;

private:
    void WMToonJaarstukOverzicht(int jaarstuk);
    void LaatAangifteLos();

    std::unique_ptr<THlvWinstData> winstData_;
    std::unique_ptr<TXQ_IOStream> stroom_;
    std::unique_ptr<TAangifteControleur> controleur_;
    std::unique_ptr<TStringList> waarschuwingen_;
    std::unique_ptr<TPmvMgr> pmvMgr_;
    std::unique_ptr<class TXqPaginaDiensten> paginaDiensten_;
    std::unique_ptr<class TXqVasteGegevensDiensten> vasteGegevensDiensten_;
    TAangifteRecord aangifteRecord_;
    TBijlageSpDlg* bijlageSpDlg_ = nullptr;
    THlvDlgForm* bookmarkDlg_ = nullptr;
    THlvDlgForm* aansluitDlg_ = nullptr;
    bool getoond_ = false;
    bool gesloten_ = false;
    bool kleurenBeperkt_ = false;
    // Navigation and lifecycle state.
    void MaakValuta();
    void VernieuwSubForms();
    // Takes back the return that was open before a new or another return failed to take its place; nothing while
    // a return is open, or when none was.
    void NeemVorigeTerug(int vorigID, const std::string& vorigBestand);
    int valutaStatus_ = 0;
    QLabel* imValuta_ = nullptr;
    QLabel* lbValuta_ = nullptr;
    std::string headerCaption_;
    bool bestandsbeheer_ = false;
    std::vector<std::string> notitieSectie_;
    std::unique_ptr<TConversieHoofdForm> conversieKant_;
    bool LeesAangifteBestand(const std::string& bestand);
};

} // namespace halvorin
