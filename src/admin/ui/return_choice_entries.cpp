#include "admin/ui/return_choice_entries.h"
#include "foundation/service_slots.h"

#include "admin/ui/company_chooser_dialog.h"
#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/return_list_dialog.h"
#include "database/documents.h"

namespace halvorin {

namespace {

HLV_INGANG(std::function<bool(std::int32_t)>, AangifteKeuzeOpenSlot);

} // namespace

std::int32_t ToonAangifteLijst(QWidget* eigenaar)
{
    TdbBeheerDlg dialoog(eigenaar);
    dialoog.exec();
    return dialoog.GekozenDocumentID;
}

int ToonSnelZoeken(QWidget* eigenaar, std::string& waarde, std::string& veld)
{
    TdlgSnelZoeken dialoog(eigenaar);
    dialoog.setWindowTitle(QString("Openen aangifte ") + kSoortDocumentAangifte);
    dialoog.SetZoekWaarde(waarde);
    const int resultaat = dialoog.exec();
    waarde = dialoog.GetZoekWaarde();
    veld = dialoog.GetZoekVeld();
    return resultaat;
}

bool ToonKiesOnderneming(QWidget* eigenaar, TKiesBedrijfRec& rec)
{
    TdlgKiesBedrijfs dialoog(eigenaar);
    dialoog.Initialiseer(&rec);
    return dialoog.exec() == QDialog::Accepted;
}

void ZetAangifteOpenSlot(std::function<bool(std::int32_t documentID)> slot)
{
    AangifteKeuzeOpenSlot() = std::move(slot);
}

bool KiesEnOpenAangifteUitLijst(QWidget* eigenaar)
{
    return AangifteKeuzeOpenSlot() &&
           KiesEnOpenAangifte([eigenaar] { return ToonAangifteLijst(eigenaar); }, AangifteKeuzeOpenSlot());
}

} // namespace halvorin
