#pragma once

// Converting last year's return documents of the office database into this year's returns: the two lists
// (last year's documents, this year's live ones) joined by client and period, the rules of the conversion
// list (which row counts as converted, its sort keys, its information text, its printout), the conversion of
// one document and the run over the ticked ones. The run works on the main form's open return; what it needs
// of the main form goes through TDbConversieHoofdForm, which the main form's side provides (tests give their
// own over the real database).

#include "admin/return_choice.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace halvorin {

class THlvDataModule;
class THlvWinstData;
class TXQ_IOStream;

inline constexpr const char* kSoortVorigJaar = "Kelvra2021";
inline constexpr const char* kSoortDitJaar = "Kelvra2022";
inline constexpr std::int32_t kStatusGeconverteerd = 2000;
inline constexpr std::int32_t kStatusOverschreven = 2900;

// The statement of this year's live documents with their client and period.
std::string BouwSelectieDitJaar(THlvDataModule& module);
// The statement of last year's live and converted documents of live clients (never the personal list).
std::string BouwSelectieVorigJaar(THlvDataModule& module);

// The join key of a client and period: the client ID right-aligned in 12 characters, "|" and the period.
std::string ConversieSleutel(std::int32_t klantID, std::int32_t periode);
// Last year's documents, each with this year's live document of its client for period 40 (ConversieID) and
// 41 (ConversieIDExtra); perRij runs before each of last year's rows (to let the screen breathe).
std::vector<TConvDBInfo> LeesConversieDocumenten(THlvDataModule& module, const std::function<void()>& perRij = {});

// The row's current conversion: the period-41 document after a long book year, else the period-40 one.
std::int32_t HuidigeConversie(const TConvDBInfo& rij, bool langBoekjaar);
inline bool IsGeconverteerd(const TConvDBInfo& rij, bool langBoekjaar)
{
    return HuidigeConversie(rij, langBoekjaar) > 0;
}
// The sort key of a row for list column kolom (0 the tick column .. 8 "Soort").
std::string ConversieSorteerSleutel(const TConvDBInfo& rij, int kolom, bool langBoekjaar);
std::vector<int> SorteerConversieRijen(const std::vector<TConvDBInfo>& rijen, int kolom, bool oplopend,
                                       bool langBoekjaar);
// The text of "Informatie" for a row.
std::string ConversieInformatie(const TConvDBInfo& rij, bool langBoekjaar);
// The confirmation before a run of aantal documents.
std::string ConversieVraag(int aantal);
// The printout: heading and one line per row.
std::string ConversieLijstKop();
std::string ConversieLijstRegel(const TConvDBInfo& rij);
void DrukConversieLijst(const std::vector<const TConvDBInfo*>& items);

// The main form's side of the conversion.
class TDbConversieHoofdForm {
public:
    virtual ~TDbConversieHoofdForm() = default;
    virtual TXQ_IOStream& AangifteStroom() = 0;
    virtual THlvWinstData& WinstData() = 0;
    virtual THlvDataModule& DataModule() = 0;
    virtual void ResetAlles() = 0;
    // The open return is a database document.
    virtual void ZetDocumentUitDatabase() = 0;
    // Makes an existing document current: its ID, client, file name (without extension) and period.
    virtual void ZetHuidigDocument(std::int32_t documentID, std::int32_t klantID, const std::string& bestandsnaam,
                                   std::int32_t periode) = 0;
    virtual void WisHuidigDocument() = 0;
    // The two-documents check; raises when the document is not to be used (in BatchModus without asking).
    virtual void ControleerDubbelDocument() = 0;
    // Adds a workflow status line to the open return.
    virtual void ZetStatus(std::int32_t statusCode) = 0;
    // Creates this year's document with its client link, return and year rows and makes it current; false
    // (after showing its own error) when that failed.
    virtual bool NieuwDocumentDB(const std::string& naam, std::int32_t klantID, std::int32_t statusCode,
                                 std::int32_t periode) = 0;
    virtual bool LaadKlantGegevens() = 0;
    virtual bool Opslaan() = 0;
    virtual void WerkStatusBij() = 0;
    virtual std::int32_t HuidigDocumentID() = 0;
    // BatchModus and VerwerkingBezig of the main form.
    virtual void ZetBatch(bool batchModus, bool verwerkingBezig) = 0;
};

enum class TConversieUitkomst { Geconverteerd, Overgeslagen, Dubbel };

// Converts one of last year's documents (koers 0: no conversion of amounts). A document that cannot be read
// or carried over is reported and skipped; the storage table is restored and the profit conversion ended
// whatever happens. A main form must have a previous-year holder (TXQConv) over its stream.
TConversieUitkomst ConverteerDocument(TDbConversieHoofdForm& hoofd, const TConvDBInfo& rij, long double koers,
                                      bool langBoekjaar);

// What the run asks of its screen.
struct TConversieRunStappen {
    // The factor for a row; false stops the run. Empty: no factor is asked (koers 0).
    std::function<bool(const TConvDBInfo& rij, long double& koers)> VraagKoers;
    // After each converted or skipped document.
    std::function<void(TConvDBInfo& rij)> NaDocument;
};
struct TConversieRunUitkomst {
    int Verwerkt = 0;
    bool Gestopt = false;
    // The file names skipped without a question because their return lives in another document.
    std::vector<std::string> Dubbel;
};
// Runs ConverteerDocument over the rows in their order: BatchModus for more than five rows, VerwerkingBezig
// always, both cleared afterwards, also when an error escapes.
TConversieRunUitkomst ConverteerAangiften(TDbConversieHoofdForm& hoofd, const std::vector<TConvDBInfo*>& rijen,
                                          bool langBoekjaar, const TConversieRunStappen& stappen);

} // namespace halvorin
