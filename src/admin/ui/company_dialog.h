#pragma once

// "Bedrijfsgegevens" (TdlgNAWBedrijven): the modal dialog in which a user creates or edits a company client:
// the client row, the company row and its visiting and postal addresses, the tax office, the contact person,
// the sub-numbers and the sending to the web service. The checks and the storing live in
// admin/company_record.h; this dialog shows the record, asks the questions and passes the user's actions on.

#include "admin/company_record.h"
#include "forms/dialog_forms.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QWidget;

class QScrollArea;

namespace halvorin {

class TKolomGrid;
class THlvCheckBox;
class THlvRadioGroup;
class TNewLabel;

// The person dialogs that this dialog starts for the contact person; the person dialogs install them at
// start-up. KiesPersoon runs the person chooser and answers true with the chosen client's ID after OK;
// WijzigPersoon runs the person record dialog for the client (client kind "p"). Without them the buttons do
// nothing.
struct TBedrijfPersoonKoppelingen {
    std::function<bool(QWidget* eigenaar, std::int32_t& klantID)> KiesPersoon;
    std::function<void(QWidget* eigenaar, std::int32_t klantID)> WijzigPersoon;
};
TBedrijfPersoonKoppelingen& BedrijfPersoonKoppelingen();
// Every entry by name, for the check that the program fills them all.
template <class F>
void VoorElkeIngang(TBedrijfPersoonKoppelingen& k, F&& f)
{
    f("KiesPersoon", k.KiesPersoon);
    f("WijzigPersoon", k.WijzigPersoon);
}

// The sub-numbers dialog as this dialog runs it (tests may replace it); by default TdlgNAWsubnummers.
using TSubnummersStarter =
    std::function<void(QWidget* eigenaar, HlvBedrijvenRec& bedrijf, HlvKlantenRec& klant, HlvAdressenRec& post)>;
TSubnummersStarter ZetSubnummersStarter(TSubnummersStarter starter);

class TdlgNAWBedrijven : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgNAWBedrijven(QWidget* eigenaar = nullptr);
    ~TdlgNAWBedrijven() override;

    // parameter: a TNAWBedrijfParameter, whose KlantID receives the stored client's ID.
    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void UpdateTekst() override;
    void SetHelpContext() override;
    void EscapeToets() override;

    TBedrijfGegevens& Gegevens() { return g_; }
    bool InitMislukt() const { return g_.InitFout; }

    // The user's actions.
    bool BewaarBedrijf(bool vanOk);
    void bbOkClick();
    void bbCancelClick();
    void bbNieuwSubClick(QObject* afzender);
    void sbNieuwContactClick();
    void sbWijzigNAWcontactClick();
    void btnLaatContactZienClick();
    void ebWijzigSofiClick();
    void btnNieuwAdresClick(bool bezoek);
    void cbxSortNumClick();
    void btnLijstInspectiesClick();
    void bbSyncCorvaneClick();
    void cmbEenheidGekozen();

    TKolomGrid* kgKlantnummer = nullptr;
    QComboBox* cmbKantoren = nullptr;
    TKolomGrid* kgKlantSinds = nullptr;
    TKolomGrid* kgVolmacht = nullptr;
    TKolomGrid* kgKlanttot = nullptr;
    TKolomGrid* kgbedrijfsnaam = nullptr;
    THlvCheckBox* cbxBelSoortVpB = nullptr;
    THlvCheckBox* cbxBelSoortBTW = nullptr;
    THlvCheckBox* cbxBelSoortLB = nullptr;
    TKolomGrid* kgFiscaalNr = nullptr;
    TKolomGrid* kgKvKnr = nullptr;
    TKolomGrid* kgTel1 = nullptr;
    TKolomGrid* kgEmail = nullptr;
    TKolomGrid* kgAdres = nullptr;
    TKolomGrid* kgPCWoonpl = nullptr;
    TKolomGrid* kgLand = nullptr;
    TKolomGrid* kgLandLocBezoek = nullptr;
    THlvRadioGroup* ergHeeftPostAdres = nullptr;
    QGroupBox* gbPostadres = nullptr;
    TKolomGrid* kgAdres2 = nullptr;
    TKolomGrid* kgPCWoonpl2 = nullptr;
    TKolomGrid* kgLandPost = nullptr;
    TKolomGrid* kgLAndLocPost = nullptr;
    TKolomGrid* kgTeamDossier = nullptr;
    QComboBox* cmbEenheid = nullptr;
    THlvCheckBox* cbxSortNum = nullptr;
    QPushButton* btnLijstInspecties = nullptr;
    QGroupBox* gbSubnummers = nullptr;
    QListWidget* mmSubnummers = nullptr;
    QPushButton* bbShowSub = nullptr;
    QPushButton* bbNieuwSub = nullptr;
    TNewLabel* lblSubNrB01 = nullptr;
    TNewLabel* nlfiOnjuist = nullptr;
    QPushButton* ebWijzigSofi = nullptr;
    TNewLabel* LHuidigofVoormalig = nullptr;
    TNewLabel* LGeenRechten = nullptr;
    TNewLabel* lblNaamWrsch = nullptr;
    QPushButton* btnNieuwBezoekAdres = nullptr;
    TNewLabel* lblBezoekHelp = nullptr;
    QPushButton* btnNieuwPostAdres = nullptr;
    TNewLabel* lblPostHelp = nullptr;
    QWidget* pnlContact = nullptr;
    QPushButton* btnLaatContactZien = nullptr;
    TNewLabel* LNaam = nullptr;
    TNewLabel* LAfdeling = nullptr;
    TNewLabel* Lfunctie = nullptr;
    TNewLabel* LtelefoonWerk = nullptr;
    QPushButton* sbNieuwContact = nullptr;
    QPushButton* sbWijzigNAWcontact = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbCancel = nullptr;
    QPushButton* bbHelp = nullptr;
    QPushButton* bbSyncCorvane = nullptr;
    // The fields of the client, the company and the addresses: they scroll where the screen is narrower than
    // they are (the buttons below stay in view).
    QScrollArea* sbVelden = nullptr;

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void closeEvent(QCloseEvent* gebeurtenis) override;
    void hideEvent(QHideEvent* gebeurtenis) override;

private:
    // The unshare buttons and their notes for addresses that other clients use too.
    void ToonOntkoppelKnoppen();
    void VulSubnummerLijst();
    void ToonContactPersoon();
    void VulInspecties();
    void KlanttotVerlaten(const std::string& tekst);
    void FiscaalNrVerlaten(const std::string& tekst);
    // "Onjuist fiscaal nummer", the sub-number buttons and the B01/L01 label for a number that passes the eleven
    // test of every ticked tax kind (juist) or not: the one place that shows the judgement.
    void ToonFiscaalNrOordeel(bool juist);
    std::int32_t GekozenKantoorID() const;
    void FormClose();
    // The fields' room: all they ask, as far as the screen has it beside the rest of the dialog.
    void PasVeldenAanScherm();

    TBedrijfGegevens g_;
    TNAWBedrijfParameter* parameter_ = nullptr;
    bool bewaardGewijzigd_ = false;
    bool fiNummerBewerkbaar_ = true;
    bool inspectieOpCode_ = false;
    bool einddatumGecontroleerd_ = false;
    bool contactZichtbaar_ = false;
    bool gesloten_ = false;
    std::vector<std::int32_t> subnummers_;
};

// Runs "Bedrijfsgegevens" modally for the client of the parameter (0: a new company). The modal result;
// after OK the parameter's KlantID is the stored client. The new-return wizard and the client-data action
// call this.
int ToonBedrijfsgegevens(QWidget* eigenaar, TNAWBedrijfParameter& parameter);

} // namespace halvorin
