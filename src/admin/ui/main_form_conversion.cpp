/*
 * Passes the requests of the batch conversion on to the main form, mostly in single calls. What it
 * adds is the care for the lock: NieuwDocumentDB() and Opslaan() remember the document number in
 * opgeslagen_, and ResetAlles() releases it before the form is emptied. The current document is
 * known to the form, to its return record and to the global HuidigBestand, so the methods that set
 * or clear it update them together.
 */
#include "admin/ui/main_form_conversion.h"

#include "admin/ui/database_conversion_dialog.h"
#include "database/documents.h"
#include "foundation/path_texts.h"
#include "foundation/screen_routines.h"
#include "admin/ui/conversion_choice_dialog.h"
#include "shell/return_record.h"
#include "shell/ui/return_conversion_entries.h"
#include "shell/ui/main_form.h"

namespace halvorin {

TXqDbConversie::~TXqDbConversie() = default;

void TXqDbConversie::GeefVrij()
{
    // 0 means no document is held. Setting it back to 0 below keeps a second call from unlocking
    // the same document again.
    if (opgeslagen_ != 0)
        UnLockDocument(opgeslagen_);
    opgeslagen_ = 0;
}

TXQ_IOStream& TXqDbConversie::AangifteStroom()
{
    return hoofd_.AangifteStroom();
}

THlvWinstData& TXqDbConversie::WinstData()
{
    return hoofd_.HlvWinstData1();
}

THlvDataModule& TXqDbConversie::DataModule()
{
    return hoofd_.GetDataModule();
}

void TXqDbConversie::ResetAlles()
{
    GeefVrij();
    ::halvorin::Gewijzigd = false;
    ::halvorin::HuidigBestand.clear();
    hoofd_.ResetAlles();
}

void TXqDbConversie::ZetDocumentUitDatabase()
{
    hoofd_.DocumentInDatabase = true;
}

void TXqDbConversie::ZetHuidigDocument(std::int32_t documentID, std::int32_t klantID, const std::string& bestandsnaam,
                                       std::int32_t periode)
{
    hoofd_.ZetDocumentID(documentID);
    hoofd_.AangiftePeriode = periode;
    TAangifteRecord& record = hoofd_.Aangifterecord();
    // Comes before the fields are filled, so that what it clears cannot undo them.
    record.VergeetAangifteRec();
    record.DocumentID = documentID;
    record.KlantID = klantID;
    record.Periode = periode;
    ::halvorin::HuidigBestand = bestandsnaam;
}

void TXqDbConversie::WisHuidigDocument()
{
    hoofd_.ZetDocumentID(0);
    hoofd_.Aangifterecord().DocumentID = 0;
    ::halvorin::HuidigBestand.clear();
}

void TXqDbConversie::ControleerDubbelDocument()
{
    hoofd_.Aangifterecord().ControleerDubbelDocument();
}

void TXqDbConversie::ZetStatus(std::int32_t statusCode)
{
    hoofd_.Aangifterecord().ZetStatus(statusCode);
    hoofd_.AangifteStatus = statusCode;
}

bool TXqDbConversie::NieuwDocumentDB(const std::string& naam, std::int32_t klantID, std::int32_t statusCode,
                                     std::int32_t periode)
{
    // On failure the status and the remembered number stay as they were.
    if (!hoofd_._NewDocumentDB(naam, klantID, statusCode, periode))
        return false;
    hoofd_.AangifteStatus = statusCode;
    opgeslagen_ = hoofd_.DocumentID();
    return true;
}

bool TXqDbConversie::LaadKlantGegevens()
{
    return hoofd_.LaadKlantGegevens();
}

bool TXqDbConversie::Opslaan()
{
    const bool opgeslagen = hoofd_.Opslaan();
    // The number is remembered whatever Opslaan() answered: a document that has one must be
    // released later, even after a failed save.
    if (hoofd_.DocumentID() != 0)
        opgeslagen_ = hoofd_.DocumentID();
    return opgeslagen;
}

void TXqDbConversie::WerkStatusBij()
{
    if (const std::int32_t aangifte = hoofd_.AangifteID(); aangifte != 0)
        VulWerkstroom(aangifte);
}

std::int32_t TXqDbConversie::HuidigDocumentID()
{
    return hoofd_.DocumentID();
}

void TXqDbConversie::ZetBatch(bool batchModus, bool verwerkingBezig)
{
    hoofd_.Batchverwerking = batchModus;
    // Batch mode and being busy are separate: the form can be in batch mode while no document is
    // being processed.
    hoofd_.StilleBatch = verwerkingBezig;
    hoofd_.ZetConversie(verwerkingBezig);
}

int ConverteerVorigJaarDB(TXqHoofdForm& hoofd)
{
    TXqDbConversie kant(hoofd);
    return ToonConversieUitVorigJaar(&hoofd, kant);
}

int ConversieDbDialoogOpHoofdForm(QWidget* eigenaar, TConversieHoofdForm& /*bestandsKant*/)
{
    // The cast gives null for a missing owner as well as for another kind of widget.
    auto* hoofd = dynamic_cast<TXqHoofdForm*>(eigenaar);
    return hoofd ? ConverteerVorigJaarDB(*hoofd) : 2;
}

void InstalleerConversieVorigJaar()
{
    ConversieKeuzeDialoog() = KiesConversie;
    ConversieDbDialoog() = ConversieDbDialoogOpHoofdForm;
}

} // namespace halvorin
