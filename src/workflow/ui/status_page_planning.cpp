// The pages "GegevensAangifte", "AssistentAccordant" and "Planning" of the status page form.

#include "workflow/ui/status_page_form.h"
#include "workflow/ui/status_page_parts.h"

#include "database/client_lists.h"
#include "database/client_year_record.h"
#include "database/connection_messages.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/filing_medium_choice.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/documents.h"
#include "database/users.h"
#include "database/year_row_fields.h"
#include "forms/column_grid.h"
#include "forms/column_grid_builder.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "forms/variable_binding.h"
#include "foundation/date_display.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"
#include "workflow/client_user_link.h"
#include "workflow/planning_settings.h"
#include "workflow/status_services.h"
#include "workflow/ui/actions_dialog.h"
#include "workflow/ui/interest_controls.h"
#include "workflow/ui/planning_settings_dialog.h"
#include "workflow/ui/task_assignment_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace halvorin {

namespace {

// The year of the client's year row. Reading the roles, storing them and filling an empty role
// from a task use this same value, so they work on the same row.
constexpr std::int32_t kJaar = 2021;

using statuspagina::Label;

// Leaves out the hint, so the buttons made through it start without one.
QPushButton* MaakKnop(QWidget* ouder, const char* naam, const std::string& tekst)
{
    return statuspagina::Knop(ouder, naam, tekst);
}

// The table that holds the year row of the open return. Without a main form, or when it names no
// table, the ordinary table "HlvUitSchatVelden" is used.
std::string Jaartabel()
{
    TStatusPaginaHoofd* h = StatusPaginaHoofd();
    const std::string t = h ? h->JaarTabelNaam() : std::string();
    return t.empty() ? std::string("HlvUitSchatVelden") : t;
}

// Lets the user pick a colleague through whichever chooser is plugged in: the page's own goes
// first, the general one second. With neither the answer is false, which callers treat as "nobody
// chosen".
bool KiesGebruikerVia(QWidget* eigenaar, std::int32_t& id)
{
    if (const auto& kies = StatusPaginaKoppelingen().KiesGebruiker)
        return kies(eigenaar, id);
    if (const auto& kies = KiesMedewerkerIngang())
        return kies(eigenaar, id);
    return false;
}

// The return open on the page; a link of a user made for it is refused by the database while another program
// holds the return.
std::int64_t OpenAangifteDocument()
{
    TStatusPaginaHoofd* h = StatusPaginaHoofd();
    // 0 when no main form is there, so a caller can pass the result on without a check of its own.
    return h ? h->DocumentID() : 0;
}

// "Gebruiker ... heeft geen rechten op dit document. ": only Ignore goes on.
bool MagOpDocument(std::int32_t gebruiker)
{
    THlvDataModule* m = GetHlvDataModule();
    TStatusPaginaHoofd* h = StatusPaginaHoofd();
    // There is nothing to ask about without a data module, a main form or an open document, so the
    // user is accepted. The tests on null come first because RechtOpDocument uses both objects.
    if (!m || !h || h->DocumentID() == 0 || RechtOpDocument(*m, gebruiker, h->DocumentID()))
        return true;
    // Pressing OK, or closing the message, counts as no: only mrIgnore makes this true.
    return MessageDialog("Gebruiker " + GetGebruikerNaam(gebruiker) + " heeft geen rechten op dit document. ",
                         mtWarning, Knop(mbOK) | Knop(mbIgnore), 0) == mrIgnore;
}

// The texts of a grid stand level with the fields and buttons of their row, not at the top of it.
void LabelsMiddenInRij(QGridLayout* laag)
{
    // Has to run after the last label was added, since it looks at the items the layout holds at
    // that moment. An item without a widget gives null in the cast and is passed over.
    for (int i = 0; i < laag->count(); ++i)
        if (QLayoutItem* item = laag->itemAt(i); dynamic_cast<TNewLabel*>(item->widget()))
            item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

// ---- Page "GegevensAangifte"

void TsubFrmStatus::BouwGegevens(QWidget* p)
{
    auto* laag = new QGridLayout(p);
    auto* kop = Label(p, "LGegsAangifte", "Gegevens aangifte");
    kop->SetLabelOpmaak(loKleineKop);
    laag->addWidget(kop, 0, 0, 1, 2);
    sbVergrendel = MaakKnop(p, "sbVergrendel", "Aangifte vergrendelen");
    sbOntgrendel = MaakKnop(p, "sbOntgrendel", "Aangifte ontgrendelen");
    laag->addWidget(sbVergrendel, 0, 2);
    laag->addWidget(sbOntgrendel, 0, 3);
    int r = 1;
    // Adds one line of heading and value at row r and moves r on. The value label goes into the
    // member passed by reference. The heading is handed back only where ToonGegevens has to hide
    // it together with its value.
    const auto rij = [&](const char* tekst, TNewLabel*& waarde, const char* naam, TNewLabel** kopLabel = nullptr) {
        auto* k = new TNewLabel(tekst, p);
        if (kopLabel)
            *kopLabel = k;
        waarde = Label(p, naam);
        laag->addWidget(k, r, 0);
        laag->addWidget(waarde, r, 1, 1, 3);
        ++r;
    };
    rij("Kantoor", LKantoorA, "LKantoorA");
    rij("Beconnummer", LBeconA, "LBeconA");
    rij("Aangiftenaam", LAangiftenaam, "LAangiftenaam");
    rij("Documentgroep", LDocumentgroep, "LDocumentgroep", &LDocumentgroepKop);
    rij("Uitgenomen door", LUitgenomenDoor, "LUitgenomenDoor", &LUitgenomenDoorKop);
    auto* eigen = new TNewLabel("Document eigenschappen", p);
    eigen->SetLabelOpmaak(loKleineKop);
    laag->addWidget(eigen, r++, 0, 1, 2);
    rij("Omschrijving", LOmschrijving, "LOmschrijving");
    rij("Datum aanmaak", LDatumAanmaak, "LDatumAanmaak");
    rij("Datum wijziging", LDatumWijziging, "LDatumWijziging");
    bbDocumentEigenschappen = MaakKnop(p, "bbDocumentEigenschappen", "Document eigenschappen");
    laag->addWidget(bbDocumentEigenschappen, r++, 1, Qt::AlignLeft);
    laag->setColumnStretch(1, 1);
    laag->setRowStretch(r, 1);
    connect(sbVergrendel, &QPushButton::clicked, this, [this] { VangUitzondering([&] { sbVergrendelClick(true); }); });
    connect(sbOntgrendel, &QPushButton::clicked, this, [this] { VangUitzondering([&] { sbVergrendelClick(false); }); });
    // The main form is looked up at the click and not captured, because it need not be there by
    // then.
    connect(bbDocumentEigenschappen, &QPushButton::clicked, this, [] {
        if (TStatusPaginaHoofd* h = StatusPaginaHoofd())
            VangUitzondering([&] { h->DocumentEigenschappen(); });
    });
}

void TsubFrmStatus::ToonGegevens()
{
    TStatusPaginaHoofd* h = StatusPaginaHoofd();
    TWerkstroomHoofdForm* w = WerkstroomHoofdForm();
    // Locked, opened read-only or taken out, as the open left it: a taken-out return is never unlocked here.
    const TSchrijfStand stand = BekendeWerkstroomStand(HuidigeAangifte());
    // Each state other than Houdt counts as read-only here, the taken-out one included; the button
    // to unlock makes the difference between them.
    const bool alleenLezen = stand != TSchrijfStand::Houdt;
    sbOntgrendel->setVisible(w && alleenLezen && stand != TSchrijfStand::Uitgenomen);
    // statusGeladen_ is tested before the task index is read, as status_ says nothing useful until
    // it is loaded. With task index 1 the button stays hidden, with 2 it shows.
    sbVergrendel->setVisible(w && !alleenLezen && statusGeladen_ && status_.GetHuidigeTaakIndex() > 1);
    LKantoorA->SetCaption(h ? h->KantoorNaam() : "");
    LBeconA->SetCaption(h ? h->BeconNummer() : "");
    HlvDocumentenRec rec;
    // Guards the rest of the page: rec holds data only when this is true, so each value below
    // falls back to an empty text without it.
    const bool gevonden = h && h->DocumentID() != 0 && GetDocument(h->DocumentID(), rec, false);
    // The page formats its own dates; the program's formats stay as they are.
    LAangiftenaam->SetCaption(gevonden ? VanQString(QFileInfo(NaarQString(rec.Bestandsnaam)).completeBaseName()) : "");
    LOmschrijving->SetCaption(gevonden ? rec.Omschrijving : "");
    LDatumAanmaak->SetCaption(gevonden ? DatumTijdOpmaak("dd-mm-yyyy hh:nn", rec.DatumInvoer) : "");
    LDatumWijziging->SetCaption(gevonden ? DatumTijdOpmaak("dd-mm-yyyy hh:nn", rec.DatumMutatie) : "");
    bbDocumentEigenschappen->setEnabled(gevonden && !alleenLezen);
    THlvDataModule* m = GetHlvDataModule();
    // A document group means something only in a protected database; elsewhere both the value and
    // its heading disappear.
    const bool beveiligd = gevonden && m && IsBeveiligdeDatabase(*m);
    LDocumentgroep->SetCaption(beveiligd ? DocumentgroepVanOpslagtabel(rec.Blobtabel) : "");
    LDocumentgroep->setVisible(beveiligd);
    LDocumentgroepKop->setVisible(beveiligd);
    // Both are needed: a read-only mark without a user, or a user without the mark, does not show
    // the return as taken out.
    const bool uitgenomen = gevonden && rec.AlleenLezen && rec.LockGebruikerID != 0;
    LUitgenomenDoor->SetCaption(uitgenomen ? GetGebruikerNaam(rec.LockGebruikerID) : "");
    LUitgenomenDoor->setVisible(uitgenomen);
    LUitgenomenDoorKop->setVisible(uitgenomen);
}

// Locks or unlocks through the workflow's main form. Nothing happens without that form, or when
// the field being edited cannot be left.
void TsubFrmStatus::sbVergrendelClick(bool vergrendel)
{
    TWerkstroomHoofdForm* w = WerkstroomHoofdForm();
    if (!w || !VerlaatControlOk())
        return;
    if (vergrendel) {
        // The data are marked as changed before the lock, so the mark already stands when
        // Vergrendel runs.
        if (TStatusPaginaHoofd* h = StatusPaginaHoofd())
            h->ZetGegevensGewijzigd();
        w->Vergrendel();
    } else {
        w->Ontgrendel();
    }
    VerversPagina();
}

// ---- Page "AssistentAccordant"

void TsubFrmStatus::BouwAssistenten(QWidget* p)
{
    auto* laag = new QGridLayout(p);
    const char* rollen[] = {"1e Assistent", "2e Assistent", "Accordant"};
    // Per role the object names of three labels, then of the button that changes the person and
    // the button that opens his tasks. The loops below rely on that order.
    const char* namen[3][5] = {{"LGebNaamAssAang", "LNaamAssAang", "LTelAssAang", "btnKiesAssAang", "btnTakenAssAang"},
                               {"LGebNaamAss2Aang", "LNaamAss2Aang", "LTelAss2Aang", "btnKiesAss2Aang", "btnTakenAss2Aang"},
                               {"LGebNaamAccAang", "LNaamAccAang", "LTelAccAang", "btnKiesAccAang", "btnTakenAccAang"}};
    const char* koppen[] = {"Gebruikersnaam", "Naam", "Telefoonnummer"};
    auto* aangever = new TNewLabel("Aangever", p);
    aangever->SetLabelOpmaak(loKleineKop);
    laag->addWidget(aangever, 0, 0);
    for (int k = 0; k < 3; ++k)
        laag->addWidget(new TNewLabel(koppen[k], p), 0, k + 1);
    // The role of each line: 1 first assistant, 3 second assistant, 2 reviewer.
    const int rol[] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) {
        laag->addWidget(new TNewLabel(rollen[i], p), i + 1, 0);
        for (int k = 0; k < 3; ++k) {
            RolLabels[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = Label(p, namen[i][k]);
            laag->addWidget(RolLabels[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)], i + 1, k + 1);
        }
        btnKies[static_cast<std::size_t>(i)] = MaakKnop(p, namen[i][3], "wijzigen");
        btnTaken[static_cast<std::size_t>(i)] = MaakKnop(p, namen[i][4], "taken");
        laag->addWidget(btnKies[static_cast<std::size_t>(i)], i + 1, 4);
        laag->addWidget(btnTaken[static_cast<std::size_t>(i)], i + 1, 5);
        // The lambdas run long after this method has ended, so they take the number itself and not
        // the local array.
        const int r = rol[i];
        connect(btnKies[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, r] { VangUitzondering([&] { WijzigMedewerker(r); }); });
        connect(btnTaken[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, r] { VangUitzondering([&] { TakenClick(r); }); });
    }
    auto* overige = new TNewLabel("Overige medewerkers", p);
    overige->SetLabelOpmaak(loKleineKop);
    laag->addWidget(overige, 4, 0, 1, 2);
    elbKlantenlijstA = new QListWidget(p);
    elbKlantenlijstA->setObjectName(QStringLiteral("elbKlantenlijstA"));
    // The list covers rows 5 to 7 and columns 0 to 3, which leaves column 4 free for the two
    // buttons beside it.
    laag->addWidget(elbKlantenlijstA, 5, 0, 3, 4);
    btnToevoegenA = MaakKnop(p, "btnToevoegenA", "toevoegen");
    btnVerwijderenA = MaakKnop(p, "btnVerwijderenA", "verwijderen");
    laag->addWidget(btnToevoegenA, 5, 4);
    laag->addWidget(btnVerwijderenA, 6, 4);
    btnInstellingenPlanning = MaakKnop(p, "btnInstellingenPlanning", "Instellingen planning...");
    laag->addWidget(btnInstellingenPlanning, 8, 0, 1, 2, Qt::AlignLeft);
    LAlleenLezenMedewerkers = Label(p, "LAlleenLezenMedewerkers", kRollenAlleenLezen);
    LAlleenLezenMedewerkers->SetLabelOpmaak(loKleineKop);
    LAlleenLezenMedewerkers->hide();
    laag->addWidget(LAlleenLezenMedewerkers, 9, 0, 1, 7);
    for (int k = 1; k <= 3; ++k)
        laag->setColumnMinimumWidth(k, 130);
    laag->setColumnStretch(6, 1);
    laag->setRowStretch(10, 1);
    LabelsMiddenInRij(laag);
    // Role 0 stands for the other employees: WijzigMedewerker then links the user to the client
    // without giving him a role.
    connect(btnToevoegenA, &QPushButton::clicked, this, [this] { VangUitzondering([&] { WijzigMedewerker(0); }); });
    connect(btnVerwijderenA, &QPushButton::clicked, this,
            [this] { VangUitzondering([&] { VerwijderOverigeMedewerker(0); }); });
    connect(btnInstellingenPlanning, &QPushButton::clicked, this, [] {
        ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgInstellingenPlanning(e); }, nullptr);
    });
}

// Reads the year row and fills the page from it. Called after each change of a role, so that jaar_
// follows the database; TakenClick and ToewijzenClick take their role holders from it.
void TsubFrmStatus::LaadMedewerkers()
{
    // Emptied first: without a client or data module nothing is read, and the roles of the
    // previous client must not stay behind.
    jaar_ = UitschatveldenRec{};
    overige_.clear();
    if (klantID_ != 0 && GetHlvDataModule())
        GetUitSchatVeldenUitTabel(klantID_, kJaar, jaar_, Jaartabel());
    // The same order as the lines made in BouwAssistenten: first assistant, second assistant,
    // reviewer. The index therefore fits RolLabels, btnKies and btnTaken.
    const std::array<std::int32_t, 3> ids{jaar_.AssistentID, jaar_.Assistent2ID, jaar_.AccordantID};
    // A role carries the return's tasks: on a return open read-only neither a role nor its tasks change here.
    const bool alleenLezen = SchrijfActiesUit();
    LAlleenLezenMedewerkers->setVisible(alleenLezen);
    for (std::size_t i = 0; i < 3; ++i) {
        // Each line starts blank and without its tasks button. A role that is 0, or a user who
        // cannot be found, simply stays that way.
        for (TNewLabel* l : RolLabels[i])
            l->SetCaption("");
        btnKies[i]->setEnabled(!alleenLezen);
        btnTaken[i]->setEnabled(false);
        THlvGebruikerRec g;
        if (ids[i] != 0 && GetGebruiker(ids[i], g)) {
            RolLabels[i][0]->SetCaption(g.Gebruikersnaam);
            RolLabels[i][1]->SetCaption(g.Naam);
            RolLabels[i][2]->SetCaption(g.TelefoonNr);
            btnTaken[i]->setEnabled(!alleenLezen);
        }
    }
    btnToevoegenA->setEnabled(!alleenLezen);
    btnVerwijderenA->setEnabled(!alleenLezen);
    elbKlantenlijstA->clear();
    // Needs jaar_, so it has to come after the year row was read above.
    if (klantID_ != 0 && GetHlvDataModule())
        overige_ = OverigeMedewerkers(klantID_, jaar_);
    for (const auto& [id, naam] : overige_) {
        // Passing the list as parent adds the item to it and makes the list its owner, so it is
        // not deleted here.
        auto* item = new QListWidgetItem(NaarQString(naam), elbKlantenlijstA);
        // The user's ID travels with the line; VerwijderOverigeMedewerker reads it back, since
        // names need not be unique.
        item->setData(Qt::UserRole, id);
    }
}

// Asks for a user and gives him a role, or with role 0 links him to the client. The guards come
// before the chooser, so the user does not pick someone for a change that is refused.
void TsubFrmStatus::WijzigMedewerker(int rol)
{
    if (AutoFilterZonderLijstOp() || !VerlaatControlOk() ||
        SchrijvenGeweigerd(rol != 0 ? kRollenGeweigerd : kOverigeGeweigerd))
        return;
    std::int32_t gebruiker = 0;
    if (!KiesGebruikerVia(this, gebruiker))
        return;
    if (!MagOpDocument(gebruiker))
        return;
    try {
        // The link of an extra employee gets 'j'; ZetMedewerker makes its link with 'a', which
        // VerwijderOverigeMedewerker later recognises as belonging to a role.
        if (rol == 0)
            KoppelKlantMetGebruiker(klantID_, gebruiker, 'j', OpenAangifteDocument());
        else
            ZetMedewerker(gebruiker, rol);
    } catch (const std::exception& e) {
        MessageDialog(std::string("Fout bij toewijzen assistent/accordant:\r\n") + e.what(), mtError, mbOKAlleen, 0);
    }
    // Runs after a failure too, so the page shows what was stored and not what was asked for.
    LaadMedewerkers();
    VerversPagina();
}

void TsubFrmStatus::ZetMedewerker(std::int32_t gebruikerID, int rol)
{
    if (SchrijfActiesUit())
        return;
    try {
        // The link with the client comes before the role; when it fails, the exception skips the
        // rest and the role is not stored.
        if (klantID_ != 0 && gebruikerID != 0)
            KoppelKlantMetGebruiker(klantID_, gebruikerID, 'a', OpenAangifteDocument());
        // The planning first, with what it tells, before the role change reads the workflow again.
        BewaarPlanning();
        const std::int32_t aangifte = HuidigeAangifte();
        // status_ may still hold another return, or none. It is read only then, because
        // ZetMedewerkerInJaar works on whatever it holds.
        if (aangifte != 0 && status_.GetAangifteID() != aangifte)
            status_.VulstatusObject(aangifte, 0);
        ZetMedewerkerInJaar(status_, planning_, klantID_, gebruikerID, rol, Jaartabel(), kJaar, jaar_);
        // The change of role touches the workflow, so the loaded status no longer counts as up to
        // date.
        statusGeladen_ = false;
        LaadMedewerkers();
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij toewijzen Assistent/Accordant:\r\n") + e.what());
    }
}

void TsubFrmStatus::VerwijderOverigeMedewerker(int aoe)
{
    // Other values are a programming error and stop the method before anything is read or changed.
    if (aoe != 0 && aoe != 1)
        throw std::invalid_argument("Foutive AoE(" + std::to_string(aoe) + ") in VerwijderOverigeMedewerker");
    QListWidgetItem* item = elbKlantenlijstA->currentItem();
    // 0 when no line is selected; the personal list and the message about the result are then left
    // out below.
    const std::int32_t gebruiker = item ? item->data(Qt::UserRole).toInt() : 0;
    if (klantID_ == 0 || !VerlaatControlOk() || SchrijvenGeweigerd(kOverigeGeweigerd))
        return;
    try {
        // When the link was not removed there is nothing to tell or refresh.
        if (!OntkoppelKlantGebruiker(klantID_, gebruiker, OpenAangifteDocument()))
            return;
    } catch (const std::exception& e) {
        // Another program holds the return by now: the link stays, and the user is told who holds it.
        MessageDialog(e.what(), mtWarning, mbOKAlleen, 0);
        return;
    }
    if (gebruiker != 0) {
        // The user's personal client list is made again, because it was built with the link that
        // has just been dropped.
        MaakPersoonlijkeKlantenlijst(gebruiker);
        const std::string naam = GetGebruikerNaam(gebruiker);
        THlvAdoQuery q(4);
        // The link is read back to see what became of it. With "n" the removal is confirmed, with
        // "a" the user still has a role in another year, and any other value is reported as not
        // removed. Without a record no message follows.
        if (SelectKlantGebruiker(q, klantID_, true, gebruiker)) {
            const std::string relatie = q.AsString("Relatie");
            if (relatie == "a")
                MessageDialog("Kan " + naam + " niet verwijderen bij overige medewerkers, want" + "\r\n" +
                                  "deze gebruiker is accordant, assistent of tweede assistent in een vorig of volgend "
                                  "jaar.",
                              mtWarning, mbOKAlleen, 0);
            else if (relatie == "n")
                MessageDialog(naam + " is verwijderd", mtInformation, mbOKAlleen, 0);
            else
                MessageDialog(naam + " is niet verwijderd", mtError, mbOKAlleen, 0);
        }
    }
    LaadMedewerkers();
    VerversPagina();
}

void TsubFrmStatus::TakenClick(int rol)
{
    if (AutoFilterZonderLijstOp() || SchrijvenGeweigerd(kRollenGeweigerd))
        return;
    // The planning is stored before the dialog opens, so that the dialog starts from what the user
    // has just entered.
    BewaarPlanning();
    const std::int32_t aangifte = HuidigeAangifte();
    if (aangifte == 0)
        return;
    TToewijzenTakenParameter p;
    // Role 1 takes the first assistant and 3 the second; whatever else comes in takes the
    // reviewer, whose number is 2.
    p.GebruikerID = rol == 1 ? jaar_.AssistentID : rol == 3 ? jaar_.Assistent2ID : jaar_.AccordantID;
    p.AangifteID = aangifte;
    p.Rol = rol;
    p.Partner = 0;
    // The dialog gets the address of a local variable and may use it no longer than this call
    // lasts.
    ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgToewijzenTaken(e); }, &p);
}

// ---- Page "Planning"

void TsubFrmStatus::BouwPlanning(QWidget* p)
{
    auto* laag = new QGridLayout(p);
    laag->setVerticalSpacing(2);
    const char* koppen[] = {"Taak", "Toegewezen aan", "", "Af te ronden voor", "Werklast (uren:min)", ""};
    // "Werklast" spans columns 4 and 5, over the hours and the minutes. The empty headings make no
    // label, so nothing is laid over that second half.
    for (int k = 0; k < 6; ++k)
        if (*koppen[k])
            laag->addWidget(new TNewLabel(koppen[k], p), 0, k == 4 ? 4 : k, 1, k == 4 ? 2 : 1);
    const char* taken[] = {"Voorbereiden",      "Invoeren",        "Controleren",         "Accordering klant",
                           "Verzenden",         "Voorlopige aanslag", "Definitieve aanslag", "Bezwaar en beroep"};
    // Runs parallel to the names above and ends up as the property "tag" of the button:
    // "Controleren", at index 2, gets 400. A new task needs an entry in both arrays.
    const std::int32_t codes[] = {200, 300, 400, 500, 600, 700, 800, 900};
    // Task i stands in grid row i + 1, under the headings. All eight rows are made here;
    // KoppelPlanning hides those from kPlanningTaken on.
    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int r = i + 1;
        PlanTaak[k] = new TNewLabel(taken[i], p);
        laag->addWidget(PlanTaak[k], r, 0);
        PlanToegewezen[k] = new TNewLabel(p);
        PlanToegewezen[k]->setObjectName(QStringLiteral("LToegewezen%1").arg(i));
        laag->addWidget(PlanToegewezen[k], r, 1);
        PlanToewijzen[k] = MaakKnop(p, "btnToewijzen", "Toewijzen...");
        // Replaces the shared name given just before, so each row's button can be found by its own
        // name.
        PlanToewijzen[k]->setObjectName(QStringLiteral("btnToewijzen%1").arg(i));
        PlanToewijzen[k]->setProperty("tag", codes[i]);
        laag->addWidget(PlanToewijzen[k], r, 2);
        // Date, hours and minutes are each a grid of a single cell. KoppelPlanning ties that cell
        // to a variable in planning_, so no separate code copies what was typed.
        PlanDatum[k] = MaakKolomGrid(p, "kgPlanDatum", {{valDatumEE, "", 0, false, 10}}, 1, 1, false);
        PlanDatum[k]->setObjectName(QStringLiteral("kgPlanDatum%1").arg(i));
        laag->addWidget(PlanDatum[k], r, 3);
        PlanUren[k] = MaakKolomGrid(p, "kgUren", {{valPosInt, "", 0, false, 3}}, 1, 1, false);
        PlanUren[k]->setObjectName(QStringLiteral("kgUren%1").arg(i));
        laag->addWidget(PlanUren[k], r, 4);
        PlanMinuten[k] = MaakKolomGrid(p, "kgMinuten", {{valPosInt, "", 0, false, 2}}, 1, 1, false);
        PlanMinuten[k]->setObjectName(QStringLiteral("kgMinuten%1").arg(i));
        laag->addWidget(PlanMinuten[k], r, 5);
        // Only these three tasks can be switched on or off here: "Controleren", "Accordering
        // klant" and "Voorlopige aanslag". The other rows get no group, which is why the code
        // tests PlanRij[k] before using it.
        if (i == 2 || i == 3 || i == 5) {
            auto* groep = new QWidget(p);
            auto* h = new QHBoxLayout(groep);
            h->setContentsMargins(0, 0, 0, 0);
            auto* nee = new QRadioButton(QStringLiteral("Nee"), groep);
            auto* ja = new QRadioButton(QStringLiteral("Ja"), groep);
            h->addWidget(nee);
            h->addWidget(ja);
            auto* knoppen = new QButtonGroup(groep);
            knoppen->addButton(nee);
            knoppen->addButton(ja);
            PlanInWorkFlow[k] = {nee, ja};
            PlanRij[k] = groep;
            laag->addWidget(groep, r, 6);
            // One of the two buttons is enough to listen to: choosing "Nee" switches "Ja" off and
            // fires this same signal with false. Listening to both would handle each choice twice.
            connect(ja, &QRadioButton::toggled, this, [this, i](bool aan) { InWorkFlowClick(i, aan); });
        }
        // Tasks 1 to 4 have a warning, stored one place lower: task 1 uses LWarn[0], though its
        // object name is LWarn1.
        if (i >= 1 && i <= 4) {
            LWarn[k - 1] = new TNewLabel(" ! ", p);
            LWarn[k - 1]->setObjectName(QStringLiteral("LWarn%1").arg(i));
            LWarn[k - 1]->SetLabelOpmaak(loKleineKop);
            laag->addWidget(LWarn[k - 1], r, 7);
        }
        connect(PlanToewijzen[k], &QPushButton::clicked, this,
                [this, i] { VangUitzondering([&] { ToewijzenClick(i); }); });
    }
    // Lies in the same cell as the Nee/Ja group of "Controleren"; KoppelPlanning shows one of the
    // two. The label below does the same for "Accordering klant".
    LDoeControleren = Label(p, "LDoeControleren", "Altijd");
    laag->addWidget(LDoeControleren, 3, 6);
    LDoeAkkoordKLant = Label(p, "LDoeAkkoordKLant", "Altijd");
    laag->addWidget(LDoeAkkoordKLant, 4, 6);
    LWarningVerz = Label(p, "LWarningVerz", "Plandatum verzending na inleverdatum");
    laag->addWidget(LWarningVerz, 10, 0, 1, 3);
    LAanwijsPost = Label(p, "LAanwijsPost", " Aanwijspost ");
    laag->addWidget(LAanwijsPost, 10, 3, 1, 3);
    clUitstelTotKop = new TNewLabel("Uiterste inleverdatum", p);
    laag->addWidget(clUitstelTotKop, 11, 0);
    clUitstelTot2 = Label(p, "clUitstelTot2");
    laag->addWidget(clUitstelTot2, 11, 1);
    // Shares its cell with clUitstelTot2. ToonPlanning shows this one only outside the extension
    // scheme and the date only within it, so they do not overlap.
    LNietInUItstel = Label(p, "LNietInUItstel", "Niet in uitstel ");
    laag->addWidget(LNietInUItstel, 11, 1);
    laag->addWidget(new TNewLabel("Planmaand", p), 12, 0);
    LPlanmaand = Label(p, "LPlanmaand");
    laag->addWidget(LPlanmaand, 12, 1);
    laag->addWidget(new TNewLabel("Verzonden", p), 13, 0);
    clVerzonden2 = Label(p, "clVerzonden2");
    laag->addWidget(clVerzonden2, 13, 1);
    btnDatumVerzondenbijwerken = MaakKnop(p, "btnDatumVerzondenbijwerken", "Bijwerken");
    laag->addWidget(btnDatumVerzondenbijwerken, 13, 2);
    laag->addWidget(new TNewLabel("Wijze van verzenden", p), 14, 0);
    LHoeVerzend = Label(p, "LHoeVerzend");
    laag->addWidget(LHoeVerzend, 14, 1);
    bbHoeVerzendAang = MaakKnop(p, "bbHoeVerzendAang", "Wijzigen");
    laag->addWidget(bbHoeVerzendAang, 14, 2);
    LAlleenLezenPlanning = Label(p, "LAlleenLezenPlanning",
                                 "Deze aangifte is alleen-lezen geopend: de planning kan hier niet worden gewijzigd.");
    LAlleenLezenPlanning->SetLabelOpmaak(loKleineKop);
    LAlleenLezenPlanning->hide();
    // Row 9 is the first free one under the eight tasks, so the notice pushes no task aside.
    laag->addWidget(LAlleenLezenPlanning, 9, 0, 1, 8);
    planningPagina_ = p;
    // A planning field left with the keys (Tab onto a button or another field) is stored as one left with the
    // mouse. The signal comes once the focus has moved: the grid has put what was typed into its variable.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* oud, QWidget* nieuw) {
        // A widget counts as inside when it is the field or lies somewhere within it, as the
        // editor of a grid cell does. Null, which Qt passes when the program itself loses the
        // focus, counts as outside, so that too is leaving the field.
        const auto binnen = [](QWidget* veld, QWidget* w) { return w && (veld == w || veld->isAncestorOf(w)); };
        for (int i = 0; i < kPlanningTaken; ++i) {
            const auto k = static_cast<std::size_t>(i);
            for (QWidget* veld : {static_cast<QWidget*>(PlanDatum[k]), static_cast<QWidget*>(PlanUren[k]),
                                  static_cast<QWidget*>(PlanMinuten[k])})
                if (binnen(veld, oud) && !binnen(veld, nieuw)) {
                    PlanningVeldVerlaten();
                    return;
                }
        }
    });
    btnInstellingenPlanning2 = MaakKnop(p, "btnInstellingenPlanning2", "Instellingen planning...");
    laag->addWidget(btnInstellingenPlanning2, 15, 0, 1, 2, Qt::AlignLeft);
    laag->setColumnStretch(8, 1);
    laag->setRowStretch(16, 1);
    LabelsMiddenInRij(laag);
    connect(bbHoeVerzendAang, &QPushButton::clicked, this, [this] { VangUitzondering([&] { WijzeVanVerzendenClick(); }); });
    // The year row is read again afterwards, because updating the sending status can have changed
    // it.
    connect(btnDatumVerzondenbijwerken, &QPushButton::clicked, this, [this] {
        VangUitzondering([&] {
            if (TStatusPaginaHoofd* h = StatusPaginaHoofd())
                h->WerkVerzendStatusBij();
            LaadMedewerkers();
        });
    });
    connect(btnInstellingenPlanning2, &QPushButton::clicked, this, [] {
        ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgInstellingenPlanning(e); }, nullptr);
    });
}

// The prefix is needed: inside the class the member hides the free function of the same name,
// which does the work.
void TsubFrmStatus::VulPlanning() { halvorin::VulPlanning(planning_, status_); }

void TsubFrmStatus::MeldNietBewaard()
{
    // An empty message means that everything was stored, and the user is then not disturbed.
    const std::string melding = NietBewaardMelding(status_.NietBewaard(), status_);
    if (!melding.empty())
        MessageDialog(melding, mtWarning, mbOKAlleen, 0);
}

// Leaving a control stores the copy; a handler that works on it reads it again first.
void TsubFrmStatus::ZorgVoorPlanning()
{
    const std::int32_t aangifte = HuidigeAangifte();
    // A copy that is loaded stays as it is, since reading it again would wipe out entries that are
    // not stored yet.
    if (planning_.Geladen || aangifte == 0)
        return;
    status_.VulstatusObject(aangifte, 0);
    VulPlanning();
}

// Builds a second copy from status_ and compares it with the one on the page, without asking the
// database. If status_ has 2 hours for a task and the user typed 3, the answer is true. The text
// of the assigned user is left out, as it follows from his ID.
bool TsubFrmStatus::PlanningGewijzigd() const
{
    // Without a loaded copy or a filled status there is nothing to compare, and that counts as
    // unchanged.
    if (!planning_.Geladen || !status_.Gevuld)
        return false;
    TPlanningKopie gelezen;
    halvorin::VulPlanning(gelezen, status_);
    for (std::size_t k = 0; k < gelezen.Regels.size(); ++k) {
        const TPlanningRegel& a = planning_.Regels[k];
        const TPlanningRegel& b = gelezen.Regels[k];
        if (a.PlanningsDatum != b.PlanningsDatum || a.ToegewezenAan != b.ToegewezenAan || a.Uren != b.Uren ||
            a.Minuten != b.Minuten || a.InWorkFlow != b.InWorkFlow)
            return true;
    }
    // The way of sending belongs to the whole planning and not to a task, so it is compared once,
    // after the rows.
    return planning_.Medium != gelezen.Medium;
}

void TsubFrmStatus::PlanningVeldVerlaten()
{
    // Left with the mouse, the field was stored already and the copy read again: nothing differs then. A store
    // that moves the focus itself (a message) does not start another.
    if (veldVerlaten_ || BezigNaarScherm || PaginaNr != pgPlanning || !PlanningGewijzigd())
        return;
    veldVerlaten_ = true;
    // Lowers the flag when the method ends in whatever way. If an exception left it raised, no
    // field would be stored on leaving any more.
    struct Klaar {
        bool& vlag;
        ~Klaar() { vlag = false; }
    } klaar{veldVerlaten_};
    VangUitzondering([this] { VerlaatActiefControl(); });
}

// Stores the copy through status_. Without a loaded copy or an open return it does nothing, so
// callers need no check beforehand.
void TsubFrmStatus::BewaarPlanning()
{
    if (!planning_.Geladen || HuidigeAangifte() == 0)
        return;
    // Whether this program may write the return is asked by the store (another program may hold it by now):
    // refused, nothing is stored and the page reads the planning again; while the database cannot be asked, the
    // store fails on the connection and what the user typed stays on the page.
    try {
        halvorin::BewaarPlanning(planning_, status_, Jaartabel());
    } catch (const std::exception& e) {
        // The planning stays loaded: what the user planned is saved at the next save, not dropped. A server
        // that cannot be reached is said as such, with what to do (the connection's own words); the engine's
        // text of another failure goes to the log with the routine.
        if (IsVerbindingWeg(e.what())) {
            MessageDialog(DatabaseFoutTekst("Het bewaren van de planning", e.what()), mtError, mbOKAlleen, 0);
            return;
        }
        FoutMelding(std::string("Planmaand en aangiftemedium konden niet bijgewerkt worden:\r\n") + e.what());
        return;
    }
    // Reached after a store without an exception; it tells which parts were still not taken over.
    MeldNietBewaard();
}

// Ties the fields on the page to the variables in planning_ and sets which rows and choices are
// seen. ToonPlanning fills in the texts and decides what can be used.
void TsubFrmStatus::KoppelPlanning()
{
    // Setting the radio buttons below fires their signal. While this flag is up InWorkFlowClick
    // ignores it, so filling the page is not taken for a choice of the user.
    koppelen_ = true;
    struct Klaar {
        bool& vlag;
        ~Klaar() { vlag = false; }
    } klaar{koppelen_};
    const TPlanningInstellingen& instellingen = PlanningInstellingen();
    const int huidig = status_.GetHuidigeTaakIndex();
    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Rows beyond the planning tasks are hidden and then skipped, so they are not tied to a
        // line of planning_.
        const bool zichtbaar = i < kPlanningTaken;
        for (QWidget* w : std::initializer_list<QWidget*>{PlanTaak[k], PlanToegewezen[k], PlanToewijzen[k],
                                                          PlanDatum[k], PlanUren[k], PlanMinuten[k]})
            w->setVisible(zichtbaar);
        if (PlanRij[k])
            PlanRij[k]->setVisible(zichtbaar);
        if (!zichtbaar)
            continue;
        PlanTaak[k]->SetLabelOpmaak(i == huidig ? loKleineKop : loNormaal);
        // Comes after the loop that made the whole row visible; the other way round this button
        // would come back for tasks that are not assigned by hand.
        PlanToewijzen[k]->setVisible(instellingen.AssAcc[k] == aaZelfToewijzen);
        TPlanningRegel& regel = planning_.Regels[k];
        // The grids receive addresses within planning_, so what is typed goes straight into the
        // copy and that object has to outlive the grids' use of it.
        KoppelKolomGrid(0, 0, PlanDatum[k], &regel.PlanningsDatum);
        KoppelKolomGridInteger(0, 0, PlanUren[k], &regel.Uren);
        KoppelKolomGridInteger(0, 0, PlanMinuten[k], &regel.Minuten);
        if (PlanRij[k]) {
            // Any value other than 1 shows as "Nee", so the pair has a choice marked in each case.
            PlanInWorkFlow[k].first->setChecked(regel.InWorkFlow != 1);
            PlanInWorkFlow[k].second->setChecked(regel.InWorkFlow == 1);
        }
    }
    // With 'v' the user decides for each return and sees the radio buttons. Otherwise a label
    // takes their place: 'n' gives "Nooit", any other value "Altijd".
    const auto altijdNooit = [](char regel, TNewLabel* label, QWidget* groep) {
        label->SetCaption(regel == 'n' ? "Nooit" : "Altijd");
        label->setVisible(regel != 'v');
        groep->setVisible(regel == 'v');
    };
    // These calls come after the loop, which has just made both groups visible again.
    altijdNooit(instellingen.Controleren, LDoeControleren, PlanRij[2]);
    altijdNooit(instellingen.WachtOpAkkoord, LDoeAkkoordKLant, PlanRij[3]);
    // A return opened read-only: every field of the planning only shows, and the page says why. A page form
    // made read-only as a whole stays so.
    const bool uit = SchrijfActiesUit();
    ZetAlleenLezenControls(planningPagina_, uit || TParentSubForm::IsAlleenLezen());
    LAlleenLezenPlanning->setVisible(uit);
}

// Shows the loaded copy: texts, warnings and what can be used. It changes nothing in planning_ or
// status_.
void TsubFrmStatus::ToonPlanning()
{
    if (!planning_.Geladen)
        return;
    const bool uit = SchrijfActiesUit();
    for (int i = 0; i < kPlanningTaken; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A task that is not in the workflow turns grey over its whole row.
        const bool aan = planning_.Regels[k].InWorkFlow == 1;
        for (QWidget* w : std::initializer_list<QWidget*>{PlanTaak[k], PlanToewijzen[k], PlanToegewezen[k],
                                                          PlanDatum[k], PlanUren[k], PlanMinuten[k]})
            w->setEnabled(aan);
        PlanToewijzen[k]->setEnabled(aan && !uit);
        // Does not depend on the task being on: otherwise "Nee" would lock its own buttons and the
        // user could not go back to "Ja".
        if (PlanRij[k])
            PlanRij[k]->setEnabled(!uit);
        PlanToegewezen[k]->SetCaption(planning_.Regels[k].ToegewezenTekst);
    }
    bbHoeVerzendAang->setEnabled(!uit);
    const UitschatveldenRec& jaar = status_.Jaarrecord();
    const bool naInlever = VerzendingNaInleverdatum(planning_, jaar);
    LWarningVerz->setVisible(naInlever);
    std::string aanwijs = jaar.AanwijsPost;
    // The unsigned type matters, since tolower has no defined result for a negative char, which an
    // accented letter can be.
    std::transform(aanwijs.begin(), aanwijs.end(), aanwijs.begin(), [](unsigned char c) { return std::tolower(c); });
    LAanwijsPost->setVisible(aanwijs == "j" && jaar.DatumOntvangst.empty());
    const std::string vandaag = VandaagKortTekst();
    const int huidig = status_.GetHuidigeTaakIndex();
    // The warning at task 4, "Verzenden", also lights up when the planned sending falls after the
    // filing date, even if the task itself gives no reason.
    for (int t = 1; t <= 4; ++t)
        LWarn[static_cast<std::size_t>(t - 1)]->setVisible(TaakWaarschuwing(planning_, t, huidig, vandaag) ||
                                                           (t == 4 && naInlever));
    const bool inUitstel = jaar.UitstelRegeling != "n";
    clUitstelTot2->SetCaption(DatumOpScherm(planning_.UitstelTot));
    clUitstelTot2->setVisible(inUitstel && !planning_.UitstelTot.empty());
    // isVisibleTo looks at the label's own state within this form; isVisible would be false
    // whenever another page is in front. The heading goes when the return is in the scheme but has
    // no date yet.
    clUitstelTotKop->setVisible(clUitstelTot2->isVisibleTo(this) || !inUitstel);
    LNietInUItstel->setVisible(!inUitstel);
    // Index 4 is "Verzenden". The month is worked out against the year after the return's year:
    // for a return of 2021 that is 2022.
    LPlanmaand->SetCaption(
        PlanMaandTekst(DatumToPlanMaand(planning_.Regels[4].PlanningsDatum, status_.AangifteInfo().Jaar + 1)));
    clVerzonden2->SetCaption(DatumOpScherm(planning_.AangifteVerzonden));
    LHoeVerzend->SetCaption(VerzendMediumTekst(planning_.Medium));
}

// Takes over a choice of Nee or Ja. For a task of the planning it changes just the copy, which is
// written at the next save.
void TsubFrmStatus::InWorkFlowClick(int taak, bool ja)
{
    if (koppelen_)
        return;
    ZorgVoorPlanning();
    if (!planning_.Geladen || SchrijvenGeweigerd(kPlanningGeweigerd))
        return;
    // planning_ has lines for the first kPlanningTaken tasks; a later one, without a line there,
    // goes straight to status_.
    if (taak < kPlanningTaken)
        planning_.Regels[static_cast<std::size_t>(taak)].InWorkFlow = ja ? 1 : 0;
    else
        status_.SetInWorkFlow(taak, ja);
    // The client's approval is also kept by the main form, which has to follow this choice.
    if (taak == 3)
        if (TStatusPaginaHoofd* h = StatusPaginaHoofd())
            h->ZetMetAkkoord(ja ? "j" : "n");
    UpdateTekst();
}

void TsubFrmStatus::ToewijzenClick(int taak)
{
    if (!VerlaatControlOk() || taak < 0 || taak >= kPlanningTaken)
        return;
    // Storing what is on the page can drop the loaded copy, so ZorgVoorPlanning has to come after
    // it and not before.
    UpdateNaarStatus();
    ZorgVoorPlanning();
    if (!planning_.Geladen || SchrijvenGeweigerd(kPlanningGeweigerd))
        return;
    // Filled for BelastingMiddel 1 and 4 only. For other returns no role holder is offered and the
    // list holds no one, the current user and the chooser. Period 41 of number 4 has its year row
    // in a table of its own.
    UitschatveldenRec rollen;
    const THlvAangifteInfoRec& info = status_.AangifteInfo();
    if (info.BelastingMiddel == 1 || info.BelastingMiddel == 4)
        GetUitSchatVeldenUitTabel(klantID_, kJaar, rollen,
                                  info.BelastingMiddel == 4 && info.Periode == 41 ? "HlvUitExtraJaar"
                                                                                  : "HlvUitSchatVelden");
    THlvDataModule* m = GetHlvDataModule();
    const auto zelf = m ? static_cast<std::int32_t>(m->HuidigeGebruiker.ID) : 0;
    // The two lists run side by side: place 0 means nobody, with ID 0. The last choice, added
    // further on, has no ID and is recognised by its place.
    std::vector<std::string> keuzes{"(niet toewijzen)"};
    std::vector<std::int32_t> ids{0};
    const auto voeg = [&](std::int32_t id, const std::string& achter) {
        keuzes.push_back(GetGebruikerNaam(id) + achter);
        ids.push_back(id);
    };
    if (rollen.AssistentID)
        voeg(rollen.AssistentID, " (assistent)");
    // Someone with more than one role is listed once, under the first role that matches. The
    // current user is added without a role only if he was not named yet.
    if (rollen.AccordantID && rollen.AccordantID != rollen.AssistentID)
        voeg(rollen.AccordantID, " (accordant)");
    if (rollen.Assistent2ID && rollen.Assistent2ID != rollen.AssistentID && rollen.Assistent2ID != rollen.AccordantID)
        voeg(rollen.Assistent2ID, " (assistent 2)");
    if (zelf && zelf != rollen.AssistentID && zelf != rollen.AccordantID && zelf != rollen.Assistent2ID)
        voeg(zelf, "");
    keuzes.push_back("Andere gebruiker (klik op Ok voor keuzelijst) ");
    std::string gekozen;
    const int index = MaakKeuze(std::nullopt, "Toewijzen taak aan", keuzes, false, 0, gekozen);
    std::int32_t gebruiker = 0;
    // With assistant 12, who is also the reviewer, and current user 7, ids is {0, 12, 7} and
    // keuzes has four entries. Place 2 gives user 7; place 3 is the last and opens the chooser.
    if (index == static_cast<int>(keuzes.size()) - 1) {
        if (!KiesGebruikerVia(this, gebruiker))
            gebruiker = 0;
    } else if (index > 0) {
        gebruiker = ids[static_cast<std::size_t>(index)];
    }
    if (gebruiker != 0) {
        if (!MagOpDocument(gebruiker))
            return;
        // Applies when users see only their own clients. An operator of the lists may add the
        // client to the colleague's list, and the assignment goes on after either answer. Anyone
        // else has to choose Ignore to go on.
        if (m && m->AutoFilterDatabase && !IsKlantVanGebruiker(klantID_, gebruiker)) {
            const std::string vraag = "Gebruiker " + GetGebruikerNaam(gebruiker) + " heeft geen " + "\r\n" +
                                      "rechten op de gegevens van klant " + GetKlantNaam(klantID_) + ".";
            if (m->LijstOperator) {
                if (MessageDialog(vraag + "\r\n" + "\r\n" +
                                      "Wilt u deze klant aan de persoonlijke klantenlijst van deze gebruiker "
                                      "toevoegen? ",
                                  mtConfirmation, mbJaNee, 0) == mrYes)
                    KoppelKlantenGebruikers(klantID_, gebruiker, 'j');
            } else if (MessageDialog(vraag, mtWarning, Knop(mbOK) | Knop(mbIgnore), 0) != mrIgnore) {
                return;
            }
        }
    }
    TPlanningRegel& regel = planning_.Regels[static_cast<std::size_t>(taak)];
    // Choosing the same person again stores nothing and does not mark the return as changed.
    if (gebruiker != regel.ToegewezenAan) {
        regel.ToegewezenAan = gebruiker;
        regel.ToegewezenTekst = gebruiker ? GetGebruikerNaam(gebruiker) : std::string();
        // A task given to someone while its role is empty gives him the role too: only that field of the year
        // row, and only while the row still has nobody in it (a colleague's choice made meanwhile stays).
        const UitschatveldenRec& jaar = jaar_;
        std::vector<TJaarVeld> rol;
        // Task 2, "Controleren", can fill an empty reviewer, and task 1, "Invoeren", an empty
        // first assistant. The other tasks leave the roles alone.
        if (gebruiker && taak == 2 && jaar.AccordantID == 0)
            rol.push_back(JaarGetal("AccordantID", 0, gebruiker));
        else if (gebruiker && taak == 1 && jaar.AssistentID == 0)
            rol.push_back(JaarGetal("AssistentID", 0, gebruiker));
        // A KlantID of 0 means that no year row was read, so there is no row to write the role to.
        if (!rol.empty() && jaar.KlantID != 0) {
            BergJaarVelden(jaar.KlantID, kJaar, Jaartabel(), rol);
            // jaar refers to jaar_, which this call replaces; the message below therefore relies
            // on rol, which keeps the outcome of the store.
            LaadMedewerkers();
            // A colleague gave the role to someone else meanwhile: his choice stays, and the user is told.
            if (const std::string melding = JaarNietBewaardMelding(rol); !melding.empty())
                MessageDialog(melding, mtWarning, mbOKAlleen, 0);
        }
        if (TStatusPaginaHoofd* h = StatusPaginaHoofd())
            h->ZetGegevensGewijzigd();
    }
    UpdateTekst();
}

// Lets the user choose how the return is sent and stores that at once, together with the rest of
// the planning.
void TsubFrmStatus::WijzeVanVerzendenClick()
{
    ZorgVoorPlanning();
    if (!planning_.Geladen || SchrijvenGeweigerd(kPlanningGeweigerd))
        return;
    std::string gekozen;
    KiesVerzendMedium(planning_.Medium, "ven", gekozen);
    planning_.Medium = gekozen;
    LHoeVerzend->SetCaption(VerzendMediumTekst(planning_.Medium));
    BewaarPlanning();
    // The copy is made again from status_ after the store, so the page goes on with the values the
    // workflow holds.
    VulPlanning();
}

} // namespace halvorin
