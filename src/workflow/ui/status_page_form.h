#pragma once

// "Algemeen": the status page form of the return, with seven pages: the workflow status with the task buttons
// and the open actions ("Status"), the return's document data and lock ("GegevensAangifte"), the assistants
// and reviewer ("AssistentAccordant"), the planning ("Planning"), the status history ("Historie"), the
// received assessment messages ("EKAs") and the client's documents ("Documenten").
//
// The page fills its status object from the database whenever "Status" or "Planning" starts, the return
// changed or the program was activated since; the planning copy is stored whenever a page, a control or the
// form is left and before a task button runs.

#include "screens/ui/return_page_form.h"
#include "workflow/status_object.h"
#include "workflow/status_page.h"
#include "workflow/ui/workflow_modal_results.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QMenu;
class QWidget;

namespace halvorin {

class THlvDbLijst;
class TKolomGrid;
class TNewLabel;

// What the status page asks of the return program's main window. The program installs one; tests install a
// recording one. Without one no return is current.
class TStatusPaginaHoofd {
public:
    virtual ~TStatusPaginaHoofd() = default;
    // The open return (0: none), its client and its document.
    virtual std::int32_t AangifteID() = 0;
    virtual std::int32_t KlantID() = 0;
    virtual std::int64_t DocumentID() = 0;
    // The office name and BECON number of the open return.
    virtual std::string KantoorNaam() = 0;
    virtual std::string BeconNummer() = 0;
    virtual void DocumentEigenschappen() = 0;
    // The table of the client's year rows (by the return's period).
    virtual std::string JaarTabelNaam() = 0;
    // The open return's send setting MetAkkoord ("j" or "n").
    virtual void ZetMetAkkoord(const std::string& waarde) = 0;
    virtual void ZetGegevensGewijzigd() = 0;
    // A value of the main form's settings (section, key).
    virtual std::string LeesInstelling(const std::string& sectie, const std::string& sleutel) = 0;
    // The per-user setting AlleenHuidig of the program's section.
    virtual bool LeesAlleenHuidig() = 0;
    virtual void SchrijfAlleenHuidig(bool waarde) = 0;
    // The sibling client-administration program is present.
    virtual bool ZokWinAanwezig() = 0;
    // The filing module: pending status files (file-based filing mode only) and the date sent of the open
    // return's fiscal number.
    virtual void VerwerkStatusbestanden() = 0;
    virtual void WerkVerzendStatusBij() = 0;
};
// Returns the one installed before; the caller keeps ownership.
TStatusPaginaHoofd* InstalleerStatusPaginaHoofd(TStatusPaginaHoofd* hoofd);
TStatusPaginaHoofd* StatusPaginaHoofd();
// The note of a return whose workflow this program may not write, where its roles and tasks are assigned.
inline constexpr const char* kRollenAlleenLezen =
    "Deze aangifte is alleen-lezen geopend: assistent, accordant en taken kunnen hier niet worden gewijzigd.";
// What is not done, after the reason of a refusal (who has the return), per writing action of the page and of
// the task assignment.
inline constexpr const char* kRollenGeweigerd = "Assistent, accordant en taken kunnen hier niet worden gewijzigd.";
inline constexpr const char* kActiesGeweigerd = "Acties kunnen hier niet worden toegevoegd of gewijzigd.";
inline constexpr const char* kOverigeGeweigerd =
    "Overige medewerkers kunnen hier niet worden toegevoegd of verwijderd.";
inline constexpr const char* kDocumentenGeweigerd = "Documenten kunnen hier niet worden toegevoegd of verwijderd.";
inline constexpr const char* kPlanningGeweigerd = "De planning kan hier niet worden gewijzigd.";

// The windows of other parts of the workflow that the page opens. Each is filled by the part that provides
// it; an empty slot does nothing (the objection answers no assessment, the viewers mrCancel).
struct TStatusPaginaKoppelingen {
    // The objection dialog for a return and (0: none) an assessment; the assessment it names (0: none).
    std::function<std::int32_t(QWidget* eigenaar, std::int32_t aangifteID, std::int32_t aanslagID)> OpenBezwaarEnBeroep;
    // The EKA viewer showing one EKA modally; its modal result (mrNaarBezwaar to go to the objection).
    std::function<int(QWidget* eigenaar, std::int32_t ekaID)> ToonEka;
    // The comparison window showing one assessment modally; its modal result.
    std::function<int(QWidget* eigenaar, std::int32_t aanslagID)> ToonAanslagVerg;
    // The EKA viewer over the EKA list, starting at the list's current row.
    std::function<void(QWidget* eigenaar, std::int32_t ekaID)> ToonEkaUitLijst;
    // "Kies gebruiker": false when cancelled.
    std::function<bool(QWidget* eigenaar, std::int32_t& gebruikerID)> KiesGebruiker;
};
TStatusPaginaKoppelingen& StatusPaginaKoppelingen();
// Every entry by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(TStatusPaginaKoppelingen& k, F&& f)
{
    f("OpenBezwaarEnBeroep", k.OpenBezwaarEnBeroep);
    f("ToonEka", k.ToonEka);
    f("ToonAanslagVerg", k.ToonAanslagVerg);
    f("ToonEkaUitLijst", k.ToonEkaUitLijst);
    f("KiesGebruiker", k.KiesGebruiker);
}

// The history detail window "Status".
class TdlgStatusView : public QDialog {
    Q_OBJECT
public:
    struct TRegel {
        std::string DatumInvoer, PlanningsDatum, Taak, ToegewezenAan, UitgevoerdDoor, Datum, Status, Opmerking;
    };
    explicit TdlgStatusView(const TRegel& regel, QWidget* eigenaar = nullptr);
    std::array<TNewLabel*, 7> Waarden{};
};

class TParentSubForm : public TXqSubForm {
    Q_OBJECT
public:
    using TXqSubForm::TXqSubForm;
};

class TsubFrmStatus : public TParentSubForm {
    Q_OBJECT
public:
    enum TPagina { pgStatus, pgGegevensAangifte, pgAssistentAccordant, pgPlanning, pgHistorie, pgEKAs, pgDocumenten };

    explicit TsubFrmStatus(QWidget* ouder = nullptr);
    ~TsubFrmStatus() override;

    // The framework's operations.
    void Initialiseer();
    void InitVarList() override;
    void UpdateTekst() override;
    bool PaginaGeldig(int index) override;
    void DoApplicationActivate() override;
    void VerlaatActiefControl() override;
    void StartSubForm(int pagina) override;
    void Verlaatsubform() override;
    void BouwTocRecs() override;
    void ZetAlleenLezen(bool waarde) override;
    bool IsAlleenLezen() const override;

    TStatusObject& Status() { return status_; }
    TPlanningKopie& Planning() { return planning_; }
    const UitschatveldenRec& JaarKopie() const { return jaar_; }
    bool StatusGeladen() const { return statusGeladen_; }

    // ---- Page "Status".
    void TaakKnopClick(QPushButton* knop);
    void ActieToevoegenOfWijzigen(bool nieuw, THlvDbLijst* lijst);
    // ---- Page "Historie".
    void StatusHistorieDblClick();
    // ---- Page "EKAs".
    void EkaDblClick();
    // ---- Page "Documenten".
    void DocumentRijGewijzigd();
    void bbVerwijderClick();
    void bbOpenClick();
    void bbImportClick(bool terugzetten);
    // ---- Page "GegevensAangifte".
    void sbVergrendelClick(bool vergrendel);
    // ---- Page "AssistentAccordant".
    void LaadMedewerkers();
    void WijzigMedewerker(int rol);   // 1 first assistant, 3 second assistant, 2 reviewer; 0 "toevoegen"
    void ZetMedewerker(std::int32_t gebruikerID, int rol);
    void VerwijderOverigeMedewerker(int aoe);
    void TakenClick(int rol);
    // ---- Page "Planning".
    void VulPlanning();
    void BewaarPlanning();
    void ToewijzenClick(int taak);
    void WijzeVanVerzendenClick();
    void InWorkFlowClick(int taak, bool ja);

    // The controls, named as on the form.
    // Page "Status".
    TNewLabel *LHuidigeTaak = nullptr, *LToegewezenAan = nullptr, *LPlanningsDatum = nullptr;
    TNewLabel *LToegewezenAanKop = nullptr, *LPlanningsDatumKop = nullptr;
    QScrollArea* sbxStatus = nullptr;
    std::array<std::array<TNewLabel*, 4>, 9> TaakLabels{}; // per line: task, status, date, user
    TNewLabel* eeInfoStatusOPnieuw = nullptr;
    // On "Ontvangen SBA's" without the client-administration program: why the page lists nothing.
    TNewLabel* LGeenKlantprogramma = nullptr;
    QPushButton *bbVolgendeTaak = nullptr, *bbVoorgaandeTaak = nullptr, *bbBezwaar = nullptr, *bbAanslagen = nullptr;
    QWidget* pActies = nullptr;
    TNewLabel* LActies = nullptr;
    TNewLabel* eeOpvragen = nullptr;
    THlvDbLijst* dblOpvragen = nullptr;
    TNewLabel* LEerderOpgevraagd = nullptr;
    QPushButton *bbToevoegen = nullptr, *bbWijzigen = nullptr;
    // Page "Historie".
    THlvDbLijst* dblStatusHistory = nullptr;
    QCheckBox* cbxPrullenBakHistory = nullptr;
    THlvDbLijst* dblOpvraagHistory = nullptr;
    QCheckBox* cbxPrullenBakOpvragen = nullptr;
    // Page "EKAs".
    THlvDbLijst* dbGridAanslagen = nullptr;
    QCheckBox* cbxAlleenDitJaar = nullptr;
    QPushButton* btnViaOphalen = nullptr;
    QMenu* PopupMenuAanslagen = nullptr;
    // Page "Documenten".
    THlvDbLijst* dblDocumenten = nullptr;
    QPushButton *bbImport = nullptr, *bbOpen = nullptr, *bbVerwijder = nullptr, *bbUpdate = nullptr;
    QCheckBox* cbxAlleenHuidig = nullptr;
    // Page "GegevensAangifte".
    QPushButton *sbVergrendel = nullptr, *sbOntgrendel = nullptr, *bbDocumentEigenschappen = nullptr;
    TNewLabel *LKantoorA = nullptr, *LBeconA = nullptr, *LAangiftenaam = nullptr, *LDocumentgroep = nullptr,
              *LDocumentgroepKop = nullptr, *LUitgenomenDoor = nullptr, *LUitgenomenDoorKop = nullptr,
              *LOmschrijving = nullptr, *LDatumAanmaak = nullptr, *LDatumWijziging = nullptr;
    // Page "AssistentAccordant": per role (0 first assistant, 1 second assistant, 2 reviewer).
    std::array<std::array<TNewLabel*, 3>, 3> RolLabels{}; // user name, name, telephone
    std::array<QPushButton*, 3> btnKies{};                // btnKiesAssAang, btnKiesAss2Aang, btnKiesAccAang
    std::array<QPushButton*, 3> btnTaken{};               // btnTakenAssAang, btnTakenAss2Aang, btnTakenAccAang
    QListWidget* elbKlantenlijstA = nullptr;
    QPushButton *btnToevoegenA = nullptr, *btnVerwijderenA = nullptr, *btnInstellingenPlanning = nullptr;
    // Page "Planning": rows 0 to 7.
    std::array<TNewLabel*, 8> PlanTaak{};
    std::array<TNewLabel*, 8> PlanToegewezen{};
    std::array<QPushButton*, 8> PlanToewijzen{};
    std::array<TKolomGrid*, 8> PlanDatum{};
    std::array<TKolomGrid*, 8> PlanUren{};
    std::array<TKolomGrid*, 8> PlanMinuten{};
    std::array<QWidget*, 8> PlanRij{};
    std::array<std::pair<QRadioButton*, QRadioButton*>, 8> PlanInWorkFlow{}; // tasks 2, 3 and 5: "Nee", "Ja"
    TNewLabel *LDoeControleren = nullptr, *LDoeAkkoordKLant = nullptr;
    std::array<TNewLabel*, 4> LWarn{}; // LWarnInvoeren, LWarnControleren, LWarnAkkoord, LWarnVerzenden
    TNewLabel *LWarningVerz = nullptr, *LAanwijsPost = nullptr, *LNietInUItstel = nullptr, *LPlanmaand = nullptr;
    // Shown on a return opened read-only: the planning cannot be changed here.
    TNewLabel* LAlleenLezenPlanning = nullptr;
    // The same for the roles and their tasks on page "AssistentAccordant".
    TNewLabel* LAlleenLezenMedewerkers = nullptr;
    TNewLabel *clUitstelTot2 = nullptr, *clUitstelTotKop = nullptr, *clVerzonden2 = nullptr, *LHoeVerzend = nullptr;
    QPushButton *btnDatumVerzondenbijwerken = nullptr, *bbHoeVerzendAang = nullptr,
                *btnInstellingenPlanning2 = nullptr;

protected:
    std::string KiesHelpContext() override;

private:
    void BouwStatus(QWidget* p);
    void BouwGegevens(QWidget* p);
    void BouwAssistenten(QWidget* p);
    void BouwPlanning(QWidget* p);
    void BouwHistorie(QWidget* p);
    void BouwEkas(QWidget* p);
    void BouwDocumenten(QWidget* p);
    void DefinieerLijsten();

    std::int32_t HuidigeAangifte() const;
    void ToonStatus();
    void ToonGegevens();
    void ToonPlanning();
    void KoppelPlanning();
    void ZorgVoorPlanning();
    // Whether the page's copy of the planning holds something that the status object does not (typed, not yet
    // stored).
    bool PlanningGewijzigd() const;
    // A planning field left with the keys: stored as a field left with the mouse is.
    void PlanningVeldVerlaten();
    // Whether the page's writing actions are switched off: this program may not write the open return's
    // workflow (WerkstroomAfgewezen, asked of the write state each time the page is bound or shown).
    bool SchrijfActiesUit() const;
    // Whether a writing action of the page is refused now: true after the user was told why, naming who has
    // the return, followed by `gevolg` (WerkstroomSchrijfMag).
    bool SchrijvenGeweigerd(const char* gevolg) const;
    // Tells the user which of his planning changes the last store kept from a colleague's newer value.
    void MeldNietBewaard();
    void NaOpvragen();
    void VerversLijst(THlvDbLijst* lijst);
    void VerversPagina();
    bool AutoFilterZonderLijstOp();
    std::string EigenDocumentType() const;

    TStatusObject status_;
    TPlanningKopie planning_;
    bool veldVerlaten_ = false; // PlanningVeldVerlaten is storing
    UitschatveldenRec jaar_;
    std::vector<std::pair<std::int32_t, std::string>> overige_;
    std::int32_t klantID_ = 0;
    bool statusGeladen_ = false;
    bool verversen_ = false;
    bool geinitialiseerd_ = false;
    bool prullenbakOpvragen_ = false;
    bool koppelen_ = false;  // the binding fills the planning page
    QWidget* planningPagina_ = nullptr;
};

// The maker for the main form's slot 1 "Algemeen".
THlvSubForm* MaakStatusForm(QWidget* ouder);

} // namespace halvorin
