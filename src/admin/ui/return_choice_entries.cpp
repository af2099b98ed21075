#include "admin/ui/return_choice_entries.h"
#include "foundation/service_slots.h"

#include "admin/ui/company_chooser_dialog.h"
#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/return_list_dialog.h"
#include "database/documents.h"

#include <exception>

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

namespace {

// Whether the return was deleted (it is there, with Flag 0); false when the database cannot say.
bool IsVerwijderd(std::int32_t documentID)
{
    try {
        return BestaatDocument(documentID, true) && !BestaatDocument(documentID, false);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool KiesEnOpenAangifteUitLijst(QWidget* eigenaar)
{
    // A return a colleague deleted after the list was read does not open (the open says so, by whom and when):
    // the list is read again, without it, and the user chooses anew. Any other refusal ends the choice.
    for (;;) {
        const std::int32_t id = ToonAangifteLijst(eigenaar);
        if (id == 0 || !AangifteKeuzeOpenSlot())
            return false;
        if (AangifteKeuzeOpenSlot()(id))
            return true;
        if (!IsVerwijderd(id))
            return false;
    }
}

} // namespace halvorin
