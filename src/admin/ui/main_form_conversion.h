#pragma once

// The main form's side of "Conversie uit vorig jaar" over the program's main form, and the entries through
// which the main form's "Converteren" reaches the conversion screens: the choice "Maak een keuze"
// (conversion_choice_dialog.h) and the batch conversion below.

#include "admin/database_conversion.h"

class QWidget;

namespace halvorin {

class TConversieHoofdForm;
class TXqHoofdForm;

// TDbConversieHoofdForm over the program's main form. Between documents the form holds the return of the
// last converted one; the document lock that saving took is released when the next one starts, so a run
// leaves only the last converted return in use, open in the main form (its close releases it).
class TXqDbConversie final : public TDbConversieHoofdForm {
public:
    explicit TXqDbConversie(TXqHoofdForm& hoofd) : hoofd_(hoofd) {}
    ~TXqDbConversie() override;

    TXQ_IOStream& AangifteStroom() override;
    THlvWinstData& WinstData() override;
    THlvDataModule& DataModule() override;
    void ResetAlles() override;
    void ZetDocumentUitDatabase() override;
    void ZetHuidigDocument(std::int32_t documentID, std::int32_t klantID, const std::string& bestandsnaam,
                           std::int32_t periode) override;
    void WisHuidigDocument() override;
    void ControleerDubbelDocument() override;
    void ZetStatus(std::int32_t statusCode) override;
    bool NieuwDocumentDB(const std::string& naam, std::int32_t klantID, std::int32_t statusCode,
                         std::int32_t periode) override;
    bool LaadKlantGegevens() override;
    bool Opslaan() override;
    void WerkStatusBij() override;
    std::int32_t HuidigDocumentID() override;
    void ZetBatch(bool batchModus, bool verwerkingBezig) override;

private:
    void GeefVrij();

    TXqHoofdForm& hoofd_;
    std::int32_t opgeslagen_ = 0;
};

// Runs "Conversie uit vorig jaar" on the main form (the choice 115 of "Maak een keuze"); answers the
// dialog's modal result. Recalculating and the status 2100 afterwards are the main form's.
int ConverteerVorigJaarDB(TXqHoofdForm& hoofd);
// The same in the form of the main form's entry for "Conversie uit vorig jaar": the owner is the main form
// (the file conversion's side that the entry also passes is not needed here); 2 when the owner is not one.
int ConversieDbDialoogOpHoofdForm(QWidget* eigenaar, TConversieHoofdForm& bestandsKant);

// Puts "Maak een keuze" and "Conversie uit vorig jaar" behind the main form's entries for them.
void InstalleerConversieVorigJaar();

} // namespace halvorin
