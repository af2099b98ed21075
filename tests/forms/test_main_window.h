/*
 * Lets page forms and dialogs run against a real widget that answers the main window's services
 * from plain public fields, which a test can set beforehand and read afterwards. A page form's
 * position in subForms is its key throughout: the name lookup, the contents entries and the steps
 * to the previous or next form all use it. Previous, next and a jump to a contents entry all end
 * in ActiveerSubForm, where huidig changes. The window registers itself in the global HoofdForm
 * while it lives, so page forms are created after it.
 */
#pragma once

// A small main window for the tests of page forms and dialogs: it keeps its page forms in order with their
// table-of-contents entries, switches between them, and records the dialog chain and what the pages ask.

#include "forms/dialog_forms.h"
#include "forms/form_messages.h"
#include "forms/hlv_form.h"
#include "forms/main_window_services.h"
#include "forms/page_forms.h"
#include "forms/toc_records.h"

#include <QEvent>
#include <QLineEdit>

#include <algorithm>
#include <climits>

#include <string>
#include <vector>

namespace halvorin::test {

class TestHoofdForm : public THlvForm, public THoofdFormDiensten {
public:
    TestHoofdForm() : THlvForm(nullptr, true)
    {
        resize(640, 420);
        // Just above the window's top edge: it takes the focus like the tree does, but never shows through
        // the margins of a page form laid over the window.
        boomVeld = new QLineEdit(this);
        boomVeld->setObjectName(QStringLiteral("boomVeld"));
        boomVeld->setGeometry(0, -24, 200, 24);
        HoofdForm = this;
    }
    ~TestHoofdForm() override
    {
        // A window constructed later has taken over the global, and destroying this one must not
        // clear that.
        if (HoofdForm == this)
            HoofdForm = nullptr;
    }

    THlvForm* Venster() override { return this; }
    // The header's member name, as the main window keeps it (cleared when another page form starts).
    std::string KopNaam;
    void ZetKopNaam(const std::string& naam) override { KopNaam = naam; }

    // Creates and sets up a page form of the class, as the main window does at start-up.
    template <class Maker>
    auto* MaakSubForm(const std::string& naam, Maker maak)
    {
        // The name goes in before the maker runs and the form after it, one of each per call, so
        // that an index found in namen also fits subForms.
        namen.push_back(naam);
        HuidigForm = this;
        auto* form = maak(this);
        form->setObjectName(QString::fromStdString(naam));
        form->VoltooiAanmaken();
        subForms.push_back(form);
        // By now the form is in subForms, so IndexVan already finds it if its set-up asks for its
        // place.
        form->InitInHoofdForm(this);
        return form;
    }

    bool ActiveerSubForm(int index, int pagina)
    {
        if (huidig && !huidig->VerlaatPagOk())
            return false;
        // An index outside the list, -1 included (it becomes a huge size_t), makes at() throw
        // std::out_of_range.
        THlvSubForm* nieuw = subForms.at(static_cast<std::size_t>(index));
        const int geldig = nieuw->GeldigePagina(pagina);
        // Refused before anything has changed: the current form has not been left and KopNaam
        // still stands.
        if (geldig < 0)
            return false;
        if (huidig && huidig != nieuw)
            huidig->Verlaatsubform();
        if (huidig != nieuw)
            KopNaam.clear();
        // Set before the start, so that a form asking for HuidigeSubForm while it starts gets
        // itself. The result is true even when the start below is skipped, since the switch has
        // been made.
        huidig = nieuw;
        if (nieuw->VerlaatPagOk())
            nieuw->StartSubForm(geldig);
        return true;
    }
    int IndexVan(THlvSubForm* form) const
    {
        for (std::size_t i = 0; i < subForms.size(); ++i)
            if (subForms[i] == form)
                return static_cast<int>(i);
        return -1;
    }

    void UpdateVerzoek() override
    {
        // An open dialog takes the request before the page form under it; with neither, nothing
        // happens.
        if (ActieveDialoog())
            ActieveDialoog()->UpdateVerzoek();
        else if (huidig)
            huidig->UpdateNaarStatus();
    }

    THlvSubForm* HuidigeSubForm() override { return huidig; }
    bool BoomSelectie() override { return boom; }
    int PaginaBreedte() override { return 600; }
    int PaginaHoogte() override { return 380; }
    int SubFormNaamIndex(const std::string& naam) override
    {
        for (std::size_t i = 0; i < namen.size(); ++i) {
            std::string n = namen[i];
            // Only the stored name is converted: one kept as "A_B" is found by "A B" and not by
            // "A_B".
            std::replace(n.begin(), n.end(), '_', ' ');
            if (n == naam)
                return static_cast<int>(i);
        }
        return -1;
    }
    bool HeeftVorigeSubForm() override { return IndexVan(huidig) > 0; }
    // Without a current form IndexVan gives -1, so this is true as soon as one form exists, and
    // the next form is then index 0.
    bool HeeftVolgendeSubForm() override { return IndexVan(huidig) + 1 < static_cast<int>(subForms.size()); }
    // Ask HeeftVorigeSubForm first: from form 0 this passes index -1, which throws unless the
    // current form refuses to be left.
    void VorigeSubForm() override { ActiveerSubForm(IndexVan(huidig) - 1, INT_MAX); }
    void VolgendeSubForm() override { ActiveerSubForm(IndexVan(huidig) + 1, -1); }

    void VoegTocRecToe(TTocRec* rec, int subFormIndex) override
    {
        rec->SubFormIndex = subFormIndex;
        // Only the pointer is kept and this class never deletes it, so the record must outlive its
        // use here.
        toc.push_back(rec);
    }
    int TocAantal() override { return static_cast<int>(toc.size()); }
    TTocRec* GetTocRec(int index) override
    {
        return index >= 0 && index < TocAantal() ? toc[static_cast<std::size_t>(index)] : nullptr;
    }
    int TocIndex() override { return tocIndex; }
    bool GaNaarTocRec(TTocRec* rec) override
    {
        return ActiveerSubForm(rec->SubFormIndex, rec->Pagina);
    }
    void VolgToc() override
    {
        if (!huidig)
            return;
        for (int i = 0; i < TocAantal(); ++i)
            if (toc[static_cast<std::size_t>(i)]->SubFormIndex == IndexVan(huidig)
                && toc[static_cast<std::size_t>(i)]->Pagina == huidig->PaginaNr) {
                // The first entry for the current form and page wins. Without a match tocIndex
                // keeps its former value.
                tocIndex = i;
                return;
            }
    }
    void ZetActieveTab(const std::string& tab) override { actieveTab = tab; }
    void ToonNotitieMarkering(QWidget*, bool zichtbaar) override { notitieMarkering = zichtbaar; }
    void ZetSchema(char letter) override { schema = letter; }
    bool OpslaanAls() override
    {
        opdrachten.push_back("OpslaanAls");
        return true;
    }
    bool Opslaan() override
    {
        opdrachten.push_back("Opslaan");
        return true;
    }

    THlvDlgForm* ActieveDialoog() override { return actieveDialoog.data(); }
    void ZetActieveDialoog(THlvDlgForm* dialoog) override { actieveDialoog = dialoog; }
    void Herfocus() override { ++herfocus; }
    void VoorModaleDialoog(bool modaal) override { voorModaal.push_back(modaal); }

    QLineEdit* boomVeld = nullptr;   // stands in for the table-of-contents tree
    // Nothing in the class changes this; a test sets it to choose what BoomSelectie answers.
    bool boom = false;
    std::vector<std::string> namen;
    std::vector<THlvSubForm*> subForms;
    THlvSubForm* huidig = nullptr;
    std::vector<TTocRec*> toc;
    int tocIndex = -1;
    std::string actieveTab;
    bool notitieMarkering = false;
    char schema = 'W';
    std::vector<std::string> opdrachten;
    // Becomes null by itself when the dialog is destroyed, so ActieveDialoog gives no dangling
    // pointer.
    QPointer<THlvDlgForm> actieveDialoog;
    int herfocus = 0;
    int dialoogKetenBerichten = 0;
    std::vector<bool> voorModaal;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == VensterBerichtType(WM_DIALOOGKETEN)) {
            ++dialoogKetenBerichten;
            // From here on UpdateVerzoek reaches the page form again. The message stops here and
            // does not go on to THlvForm.
            actieveDialoog = nullptr;
            return true;
        }
        return THlvForm::event(e);
    }
};

} // namespace halvorin::test
