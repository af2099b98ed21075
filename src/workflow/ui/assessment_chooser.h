#pragma once

// "Kies aanslag": the assessments of one return (and those of its client and year not yet linked to any
// return), newest first; the user picks one, or enters a new one with "Nieuwe aanslag" (the new-assessment
// dialog, then the assessment view on it). The objection dialog starts the chooser.

#include "forms/dialog_forms.h"
#include "workflow/assessment_choice.h"

#include <cstdint>
#include <functional>
#include <vector>

class QTreeWidget;

namespace halvorin {

class THlvBitBtn;
class TNewLabel;

// The block handed to the chooser: the return, and the chosen assessment's ID on return (0: none).
struct TKiesAanslagParameter {
    THlvAangifteInfoRec Aangifte;
    std::int32_t GekozenAanslagID = 0;
};

class TdlgKiesAanslag : public THlvDlgForm {
    Q_OBJECT
public:
    explicit TdlgKiesAanslag(QWidget* eigenaar = nullptr);

    void Initialiseer(void* parameter) override;
    void VulLijst();
    void bbOKClick();
    void bbNieuwClick();

    // The two dialogs that "Nieuwe aanslag" runs, each answering its modal result: the new-assessment dialog
    // on the record (which then holds the stored row), and the assessment view on an ID. By default the
    // program's own dialogs.
    std::function<int(THlvAanslagRec&)> NieuweAanslag;
    std::function<int(std::int32_t)> ToonAanslag;

    const std::vector<std::int32_t>& IDs() const { return ids_; }

    TNewLabel* LNaam = nullptr;
    QTreeWidget* ListView1 = nullptr;
    THlvBitBtn* bbOK = nullptr;
    THlvBitBtn* bbAnnuleren = nullptr;
    THlvBitBtn* bbNieuw = nullptr;

private:
    TKiesAanslagParameter* blok_ = nullptr;
    TKiesAanslagParameter eigen_;
    std::vector<std::int32_t> ids_;
};

// Runs the chooser modally over the main window for the return; its modal result, with the chosen ID.
int KiesAanslag(const THlvAangifteInfoRec& aangifte, std::int32_t& gekozenAanslagID);

} // namespace halvorin
