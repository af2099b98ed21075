#pragma once

// "Acties en benodigdheden": edits one action or requirement of a return's workflow. The record is changed in
// place; the caller stores it after OK. What the dialog decides is TOpvragen's.

#include "forms/dialog_forms.h"
#include "workflow/action_request.h"

#include <cstdint>
#include <functional>

class QWidget;

namespace halvorin {

class THlvBitBtn;
class THlvComboBox;
class THlvMemo;
class TKolomGrid;
class TNewLabel;

class TdlgOpvragen : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgOpvragen(QWidget* eigenaar = nullptr);

    // The parameter is the THlvOpvraagRec.
    void Initialiseer(void* parameter) override;
    void InitVarList() override;
    void UpdateTekst() override;

    void btnGereedClick();
    void btnMedewerkerClick();
    void bbOkClick();
    void bbVerwijderenClick();
    void bbAnnulerenClick();

    const TOpvragen& Opvragen() const { return opvragen_; }

    THlvMemo* mOmschrijvingGegevens = nullptr;
    THlvComboBox* cmbOpvragenBij = nullptr;
    THlvComboBox* cmbTaak = nullptr;
    TKolomGrid* kgOpgevraagd = nullptr;
    TKolomGrid* kgDeadline = nullptr;
    TKolomGrid* kgOntvangen = nullptr;
    THlvBitBtn* btnGereed = nullptr;
    THlvMemo* mOntvangenGegevens = nullptr;
    TNewLabel* LVerantwoordelijke = nullptr;
    TNewLabel* LGebruiker = nullptr;
    THlvBitBtn* btnMedewerker = nullptr;
    QWidget* eeVulIn = nullptr;
    QWidget* eeIngevuld = nullptr;
    TNewLabel* Lprullenbak = nullptr;
    TNewLabel* LDatOpgNOK = nullptr;
    TNewLabel* LDatOntNOK = nullptr;
    QWidget* pOnder = nullptr;   // everything from eeVulIn down: hidden for a new record
    THlvBitBtn* bbOk = nullptr;
    THlvBitBtn* bbAnnuleren = nullptr;
    THlvBitBtn* bbHelp = nullptr;
    THlvBitBtn* bbVerwijderen = nullptr;

protected:
    bool CloseQuery() override;
    void closeEvent(QCloseEvent* gebeurtenis) override;

private:
    void ToonGebruiker();
    void Wijziging();

    TOpvragen opvragen_;
    THlvOpvraagRec leeg_;
    bool laden_ = false;
    bool bewaardGewijzigd_ = false;
    bool gestart_ = false;
    bool sluitenZonderVraag_ = false;
};

// The user chooser "Kies medewerker" (the users dialog of the administration): the chosen user's ID, with the
// given one preselected; false when cancelled. Installed by the administration; without it the button does
// nothing.
using TKiesMedewerker = std::function<bool(QWidget* eigenaar, std::int32_t& gebruikerID)>;
TKiesMedewerker& KiesMedewerkerIngang();

// Runs the dialog modally over the main window on the record; true after OK (the caller stores the record).
bool ToonOpvragen(THlvOpvraagRec& rec);

} // namespace halvorin
