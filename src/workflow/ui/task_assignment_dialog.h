#pragma once

// "Toewijzen taken": assigns tasks 0 to 4 of one return to one user who has a role on the client. Only the
// tasks that the planning settings leave to nobody or to assignment by hand can be ticked; the others follow
// their role. OK stores the tasks in one transaction.

#include "forms/dialog_forms.h"
#include "workflow/status_object.h"

#include <array>
#include <cstdint>

namespace halvorin {

class THlvBitBtn;
class THlvCheckBox;
class TNewLabel;
class TdlgInstellingenPlanning;

// What the status page hands the dialog.
struct TToewijzenTakenParameter {
    std::int32_t GebruikerID = 0;
    std::int32_t AangifteID = 0;
    std::int32_t Rol = 0; // 1 assistant, 2 reviewer, 3 second assistant
    std::int32_t Partner = 0;
};

class TdlgToewijzenTaken : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgToewijzenTaken(QWidget* eigenaar = nullptr);

    // The parameter is a TToewijzenTakenParameter.
    void Initialiseer(void* parameter) override;
    void ToonTaken();
    void bbOkClick();
    void bbInstellingenPlanningClick();

    TStatusObject& Status() { return status_; }
    const std::array<int, 5>& Vinkjes() const { return vinkjes_; }

    TNewLabel* LNaam = nullptr;
    TNewLabel* LAangiftesoort = nullptr;
    TNewLabel* LGekozenAls = nullptr;
    TNewLabel* LGebruiker = nullptr;
    std::array<THlvCheckBox*, 5> cbx{};      // cbxVoorbereiden ... cbxVerzenden
    std::array<TNewLabel*, 5> Ltxt{};        // the task names
    std::array<TNewLabel*, 5> LToegewezen{}; // LVoorbereiden, LInvoeren, LControleren, LAkkoord, LVerzenden
    THlvBitBtn* bbOk = nullptr;
    THlvBitBtn* bbAnnuleren = nullptr;
    THlvBitBtn* bbInstellingenPlanning = nullptr;

private:
    TStatusObject status_;
    TToewijzenTakenParameter parameter_;
    std::array<int, 5> vinkjes_{};
    bool tonen_ = false;
    TdlgInstellingenPlanning* instellingen_ = nullptr;
};

} // namespace halvorin
