#pragma once

// "Acties en benodigdheden": one action or requirement of a return's workflow (a HlvOpvraag row). What the
// dialog decides (the proposals of a new action, the warnings, the status on OK, the trash and the final
// delete) is held here; the dialog draws it and the caller stores the record after OK.
//
// Statuses: 10 in the trash, 20 open, 30 started (a start date), 40 completed (a completion date).

#include "database/return_info.h"

#include <cstdint>
#include <string>

namespace halvorin {

inline constexpr std::int32_t kOpvraagPrullenbak = 10;
inline constexpr std::int32_t kOpvraagOpen = 20;
inline constexpr std::int32_t kOpvraagGestart = 30;
inline constexpr std::int32_t kOpvraagVoltooid = 40;

// The proposals for "Opvragen bij ".
inline constexpr const char* kOpvragenBij[] = {"Klant", "Accountant", "Belastingdienst", "Fiscalist", "Overige"};

// What "Verwijderen" did.
enum class TVerwijderUitkomst { Gebleven, NaarPrullenbak, Definitief };

class TOpvragen {
public:
    // Takes the record. A new one with a return gets its due date and responsible from the return's task rows,
    // from its own task upward while either is missing, and the current user when still nobody is responsible;
    // a preset remark becomes the caption; an empty start date becomes today.
    void Initialiseer(THlvOpvraagRec& rec, const std::string& vandaag, std::int32_t huidigeGebruiker);

    THlvOpvraagRec& Rec() { return *rec_; }
    const THlvOpvraagRec& Rec() const { return *rec_; }
    const std::string& Kop() const { return kop_; }
    bool MetAangifte() const { return rec_->AangifteID != 0; }
    bool InPrullenbak() const { return rec_->OpvraagStatus == kOpvraagPrullenbak; }

    // The texts and warnings of the dialog.
    bool VulInGetoond() const { return rec_->GegKlantOntv.empty() && !InPrullenbak(); }
    bool IngevuldGetoond() const { return !rec_->GegKlantOntv.empty() && !InPrullenbak(); }
    bool VandaagGetoond() const { return rec_->GegKlantOntv.empty(); }
    // "??" beside the start date: set and invalid or after today.
    bool StartDatumNok() const;
    // "??" beside the completion date: set and invalid, after today or before the start date.
    bool VoltooidDatumNok() const;

    // OK with the task code of the chosen combo entry: status by the dates, texts trimmed.
    void Ok(std::int32_t taakCode);
    // "Verwijderen"; taakCodeVanPositie is the task code at the combo's entry index in table order. Asks first;
    // a trashed record is deleted for good.
    TVerwijderUitkomst Verwijderen(std::int32_t taakCodeVanPositie);

private:
    THlvOpvraagRec* rec_ = nullptr;
    THlvOpvraagRec leeg_;
    std::string kop_;
    std::string vandaag_;
};

} // namespace halvorin
