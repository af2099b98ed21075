#pragma once

// What the assessment frame shows and decides, without drawing: one assessment of a client as received or
// entered (AanslagRec) beside the computed assessment ("CALC" row) of the same declaration kind and year
// (CalcRec), the totals of both sides, whether a new assessment holds anything worth storing, and the store
// with a status code. The frame widget draws this state and calls these operations; so does any window that
// embeds the frame.
//
// The computed assessment is written by the program when a return is sent; here it is only read.

#include "database/assessments.h"

#include <cstdint>
#include <functional>
#include <string>

namespace halvorin {

// The three totals of one side of the frame.
struct TAanslagTotalen {
    long double SubTotaal = 0;       // tax of the three boxes
    long double BelastbaarTotaal = 0; // taxable amount of the three boxes
    long double TeBetalen = 0;
};

// The computed side: tax subtotal less heffingskortingen and paid (no interest, no other charges).
TAanslagTotalen BerekendeTotalen(const THlvAanslagRec& calc);
// The received side: as the computed side, plus interest and other charges.
TAanslagTotalen OntvangenTotalen(const THlvAanslagRec& aanslag);

// Kinds 110 and 125 (income tax, with its three boxes).
bool IsIBSoort(std::int32_t soort);
// The kinds for which a missing computed assessment shows the note on how to make one.
bool CalcNotitieBijSoort(std::int32_t soort);
// The kinds whose description list (F9) is offered: all but 300 and 400.
bool OmschrijvingLijstBijSoort(std::int32_t soort);

class TAanslagFrameGegevens {
public:
    THlvAanslagRec AanslagRec;
    THlvAanslagRec CalcRec;
    std::int32_t KlantID = 0;
    std::int32_t Jaar = 0;
    std::int32_t EkaID = 0;
    bool EkaGevonden = false;
    bool CalcGevonden = false;
    bool AlleenBerekend = false;
    std::string AanslagDatumTekst; // "ddmmyyyy", the entry cell
    std::string CalcDatumTekst;    // "ddmmyyyy", empty for no date
    // The number cell: the received assessment's number as every screen shows it (AanslagnummerOpmaak).
    std::string AanslagnummerTekst;
    TAanslagTotalen Berekend;
    TAanslagTotalen Ontvangen;

    // "Now" for an empty date; the frame widget installs the main form's clock.
    std::function<double()> Nu;
    // Called after the kind or the year changed, and after a load: the widget redoes captions and visibility.
    std::function<void()> TekstenGewijzigd;

    std::int32_t SoortBelasting() const { return soort_; }
    bool IsIB() const { return isIB_; }

    // Raises "SetSoortBelasting: Value <= bs_NIET" for a kind below 100.
    void SetSoortBelasting(std::int32_t soort);
    void SetJaar(std::int32_t jaar);
    // A date of 0 means now.
    void SetAanslagDatum(double datum);
    // The entered date; now when the cell is empty.
    double GetAanslagDatum() const;

    // Loads the row (deleted rows included) and the computed assessment that goes with it. A row without a
    // kind is shown as income tax after a warning. False when the row cannot be read (both records cleared).
    bool LaadAanslag(std::int32_t id);
    // The stored assessment of the EKA, else one filled from the EKA itself; false when neither exists. The
    // caller sets KlantID and Jaar first.
    bool LaadEKA(std::int32_t ekaID);
    // Looks up the newest live computed assessment of the client, year and kind (a provisional kind after the
    // definitive return was sent compares with its base kind). Raises for a kind below 100.
    void Vul_AanslagRec_CALC();
    // Keeps the number cell and the record in step first: a text typed in the cell becomes the record's number in
    // its stored form, and a number the record got otherwise (a load, an EKA) is shown as every screen shows it.
    void BerekenTotalen();
    void VolgAanslagnummer();
    // Whether a new assessment holds anything worth storing.
    bool AanslagIngevuld() const;
    // Stores the received assessment with the status: the return's workflow and the assessment row in one
    // transaction, so a failed store leaves both as they were (and the record as it was). Nothing happens for
    // a computed assessment, nor for a new one without content. Answers whether a row was stored.
    bool SlaEKAOpInHlvAanslagen(std::int32_t status);

private:
    void Gewijzigd() const;
    std::int32_t soort_ = 0;
    bool isIB_ = false;
    std::string getoondNummer_;   // the record's number that AanslagnummerTekst shows
};

} // namespace halvorin
