// The pages "EKAs" and "Documenten" of the status page form.

#include "workflow/ui/status_page_form.h"
#include "workflow/ui/status_page_parts.h"

#include "admin/ui/db_list.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_files.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/sql_builder.h"
#include "database/sending_info.h"
#include "database/sending_info_rights.h"
#include "forms/house_images.h"
#include "forms/house_labels.h"
#include "foundation/error_routine.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/processes.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "reports/ui/document_viewer.h"
#include "returnmodel/code_tables.h"
#include "workflow/assessment_codes.h"
#include "workflow/eka_orders.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// The EKA list: the calculated columns, the status picture, unread rows in bold, and the list the EKA
// orders run over.
class TEkaStatusLijst final : public THlvDbLijst, public TEkaLijst {
public:
    using THlvDbLijst::THlvDbLijst;
    // Switched on and off together with the list by ToonControls. It stays null until BouwEkas
    // points it at the year checkbox, and a null is skipped there.
    QWidget* Knoppen = nullptr;

    // Collects the ID of each selected row and passes over a row without an ID field. With nothing
    // selected the current row stands in, so a menu order also works on the row the cursor is on.
    // Without a current row the result is empty.
    std::vector<std::int32_t> GeselecteerdeIDs() override
    {
        std::vector<std::int32_t> ids;
        for (int rij : GeselecteerdeRijen())
            if (const ado::Value* v = Veld(rij, "ID"))
                ids.push_back(static_cast<std::int32_t>(v->AsInteger()));
        if (ids.empty() && HuidigeRij() >= 0)
            ids.push_back(GetHuidigID());
        return ids;
    }
    // Walks the loaded rows until one has the given ID, so a name is found for an EKA that is in
    // the list now. An unknown ID, or a row without the field "Naam", gives an empty text.
    std::string Naam(std::int32_t id) override
    {
        for (int rij = 0; rij < RijAantal(); ++rij)
            if (const ado::Value* v = Veld(rij, "ID"); v && v->AsInteger() == id) {
                const ado::Value* naam = Veld(rij, "Naam");
                return naam ? naam->AsText() : std::string();
            }
        return {};
    }
    // Lets a call made through TEkaLijst reach the grid's own routine. The class name in front is
    // needed: without it the method would call itself without end.
    void BewaarPositie() override { THlvDbLijst::BewaarPositie(); }
    void UitvoerenQuery() override { THlvDbLijst::UitvoerenQuery(); }
    // Disables rather than hides, whatever the name says: the list and the widget in Knoppen stay
    // in sight but take no input.
    void ToonControls(bool zichtbaar) override
    {
        setEnabled(zichtbaar);
        if (Knoppen)
            Knoppen->setEnabled(zichtbaar);
    }

    // Makes the text of the columns that have no ready field in the row, by formatting or
    // translating another field. Empty means "not a column of mine" as well as "nothing to show";
    // TekenCel then leaves the cell as the base class painted it.
    std::string Tekst(int rij, const std::string& kolom) const
    {
        // A missing field and a NULL both become an empty text, so the formatting routines below
        // get a string in each case.
        const auto veld = [&](const char* naam) {
            const ado::Value* v = Veld(rij, naam);
            return v && !v->IsNull() ? v->AsText() : std::string();
        };
        if (kolom == "Aanslag")
            return AanslagnummerOpmaak(veld("Aanslagnummer"));
        if (kolom == "Type")
            return AanslagCodeOmschrijving(veld("Aanslagsoort"));
        if (kolom == "Uiterste_Betaaldatum")
            return EkaUitersteBetaaldatum(veld("UitersteBetDtm"), veld("BelastingCode"));
        if (kolom == "Soort")
            return BelastingCodeAfkorting(veld("BelastingCode"));
        return {};
    }
    // Only a stored 0 counts as unread. A NULL or a missing field "Gelezen" counts as read, so
    // such a row is not shown in bold.
    bool Ongelezen(int rij) const
    {
        const ado::Value* v = Veld(rij, "Gelezen");
        return v && !v->IsNull() && v->AsInteger() == 0;
    }

    // The grid passes a column but no row here, so the row comes from tekenRij_, which TekenCel
    // sets. Outside a paint it is -1 and the font stays as the base class chose it. The base goes
    // first, so that bold is added to its choice.
    void TextColoring(int kolom, bool geselecteerd, QFont& font, QColor& kleur) override
    {
        THlvDbLijst::TextColoring(kolom, geselecteerd, font, kleur);
        if (tekenRij_ >= 0 && RijAantal() > 0 && Ongelezen(tekenRij_))
            font.setBold(true);
    }
    void TekenCel(QPainter& painter, const QStyleOptionViewItem& optie, int rij, int kolom) override
    {
        // The row is known to TextColoring just for the length of the base call. Setting it back
        // to -1 keeps a later call outside painting from taking this row's unread state.
        tekenRij_ = rij;
        THlvDbLijst::TekenCel(painter, optie, rij, kolom);
        tekenRij_ = -1;
        // The column is checked before it is used as an index into Kolommen(); the cast below
        // would turn a negative number into a huge one.
        if (kolom < 0 || kolom >= KolomAantal())
            return;
        const TGridKolom& k = Kolommen()[static_cast<std::size_t>(kolom)];
        if (k.VeldNaam == "StatusPic") {
            const ado::Value* status = Veld(rij, "Status");
            // Without the field or without the shared image lists there is no picture to draw, and
            // what the base class painted remains.
            if (!status || !dmHlvImages())
                return;
            // The status code in the row is not the position of the picture in the list;
            // EkaStatusIndex translates the one into the other.
            const QPixmap beeld = dmHlvImages()->imlEkaStatussen.Beeld(
                EkaStatusIndex(static_cast<std::int32_t>(status->AsInteger())));
            // Places a picture of 16 by 16 in the cell. For a centred column of 24 wide that
            // starts at 100, x is 100 + (24 - 16) / 2 = 104. Right-aligned, r.right() is 123 and x
            // is 105, which leaves three pixels free. Vertically it sits one pixel below the
            // middle: in a row of 20 high it starts at 3.
            const QRect r = optie.rect;
            int x = r.left() + 2;
            if (k.Uitlijning == TUitlijning::Rechts)
                x = r.right() - 18;
            else if (k.Uitlijning == TUitlijning::Midden)
                x = r.left() + (r.width() - 16) / 2;
            painter.drawPixmap(x, r.top() + (r.height() - 16) / 2 + 1, 16, 16, beeld);
            return;
        }
        // A calculated column is painted over the cell the base class has drawn already, so the
        // background and selection colour beneath it come from there.
        const std::string tekst = Tekst(rij, k.VeldNaam);
        if (tekst.empty())
            return;
        QFont f = font();
        // This text is drawn here directly and does not pass through TextColoring, so the bold of
        // an unread row has to be set once more.
        if (Ongelezen(rij))
            f.setBold(true);
        const bool geselecteerd = IsRijGeselecteerd(rij) || (optie.state & QStyle::State_Selected);
        // The clip, font and pen belong to the painter, which goes on to other cells; without save
        // and restore they would carry over to those.
        painter.save();
        painter.setClipRect(optie.rect);
        painter.setFont(f);
        painter.setPen(Q(geselecteerd ? SelectedTextColor : TekstKleur));
        // Drawn to the left whatever the column's Uitlijning says. The four calculated columns are
        // defined as Links in BouwEkas; one with another alignment would need a change here too.
        painter.drawText(optie.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, NaarQString(tekst));
        painter.restore();
    }

private:
    // The row being painted, or -1 when no paint is under way.
    int tekenRij_ = -1;
};

} // namespace

using statuspagina::Knop;
using statuspagina::Veld;

// ---- Page "EKAs"

void TsubFrmStatus::BouwEkas(QWidget* p)
{
    auto* laag = new QVBoxLayout(p);
    auto* kop = new TNewLabel("Ontvangen Service Berichten Aanslagen", p);
    kop->setObjectName(QStringLiteral("LSBA"));
    kop->SetLabelOpmaak(loKleineKop);
    laag->addWidget(kop);
    LGeenKlantprogramma = new TNewLabel("De ontvangen service berichten aanslagen (SBA's) worden ingelezen en "
                                        "getoond met het klantadministratieprogramma. Dat programma is bij deze "
                                        "database niet aanwezig; daarom staan hier geen berichten.",
                                        p);
    LGeenKlantprogramma->setObjectName(QStringLiteral("LGeenKlantprogramma"));
    LGeenKlantprogramma->SetAutoSize(false);
    LGeenKlantprogramma->setWordWrap(true);
    // The explanation starts hidden; building the page does not decide whether it is shown.
    LGeenKlantprogramma->hide();
    laag->addWidget(LGeenKlantprogramma);
    // The local pointer keeps the full type next to the member, because the orders in the menu and
    // the delete key take the list as a TEkaLijst.
    auto* lijst = new TEkaStatusLijst(p);
    dbGridAanslagen = lijst;
    dbGridAanslagen->setObjectName(QStringLiteral("dbGridAanslagen"));
    dbGridAanslagen->ZetMultiSelect(true);
    laag->addWidget(dbGridAanslagen, 1);
    auto* onder = new QHBoxLayout;
    cbxAlleenDitJaar = new QCheckBox(QStringLiteral("Toon alleen 2021 en 2022"), p);
    cbxAlleenDitJaar->setObjectName(QStringLiteral("cbxAlleenDitJaar"));
    // Ticked before the toggled signal is connected at the end of this method, so the starting
    // value does not set off a query.
    cbxAlleenDitJaar->setChecked(true);
    onder->addWidget(cbxAlleenDitJaar);
    onder->addStretch(1);
    btnViaOphalen = Knop(p, "btnViaOphalen", "Via ophalen", "Aanmaken opvraagverzoek(en) Vooraf Ingevulde Aangifte");
    onder->addWidget(btnViaOphalen);
    laag->addLayout(onder);
    lijst->Knoppen = cbxAlleenDitJaar;

    PopupMenuAanslagen = new QMenu(this);
    PopupMenuAanslagen->setObjectName(QStringLiteral("PopupMenuAanslagen"));
    PopupMenuAanslagen->addAction(QStringLiteral("Afdrukken geselecteerde EKA's "), this, [lijst] {
        VangUitzondering([&] { DrukGeselecteerdeEkasAf(*lijst); });
    });
    QMenu* status = PopupMenuAanslagen->addMenu(QStringLiteral("Status geselecteerde EKA's wijzigen"));
    // Each caption with the status code that WijzigStatusGeselecteerdeEkas receives: "Wijkt af"
    // passes 5, for instance.
    const std::pair<const char*, std::int32_t> statussen[] = {
        {"Te beoordelen", 1}, {"Komt overeen", 3}, {"Wijkt af", 5}, {"Afgehandeld", 20}, {"Gearchiveerd", 999}};
    for (const auto& [tekst, code] : statussen) {
        // A plain copy for the lambda, since C++17 does not let a lambda capture a name from a
        // structured binding.
        const std::int32_t c = code;
        status->addAction(QString::fromLatin1(tekst), this,
                          [lijst, c] { VangUitzondering([&] { WijzigStatusGeselecteerdeEkas(*lijst, c); }); });
    }
    status->addSeparator();
    status->addAction(QStringLiteral("Markeren als gelezen"), this,
                      [lijst] { VangUitzondering([&] { MarkeerGeselecteerdeEkas(*lijst, true); }); });
    status->addAction(QStringLiteral("Markeren als ongelezen"), this,
                      [lijst] { VangUitzondering([&] { MarkeerGeselecteerdeEkas(*lijst, false); }); });
    dbGridAanslagen->ZetPopupMenu(PopupMenuAanslagen);

    // "StatusPic" and the names "Aanslag", "Soort", "Type" and "Uiterste_Betaaldatum" are compared
    // as text in TekenCel and Tekst. Renaming one here without changing it there leaves its column
    // without its picture or text.
    dbGridAanslagen->DefinieerKolommen({{"StatusPic", 24, TUitlijning::Midden, "Ok", true},
                                        {"Naam", 160, TUitlijning::Links, "Naam", true},
                                        {"Aanslag", 110, TUitlijning::Links, "Aanslag", true},
                                        {"Soort", 50, TUitlijning::Links, "Soort", true},
                                        {"Type", 140, TUitlijning::Links, "Type", true},
                                        {"Aanslagperiode", 60, TUitlijning::Links, "Periode", true},
                                        {"Dagtekening", 80, TUitlijning::Links, "Dagtekening", true},
                                        {"Uiterste_Betaaldatum", 90, TUitlijning::Links, "Uiterste betaaldatum",
                                         true}});
    // The statement is built anew for each query, so a refresh is enough to follow another client
    // or a changed tick.
    dbGridAanslagen->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
        sql = EkaLijstSql(klantID_, cbxAlleenDitJaar->isChecked());
    };
    // Translates the name of the column into the field to sort on. The test on "Naam" looks at the
    // translated name, so it has to come after EkaSorteerVeld.
    dbGridAanslagen->OnSetVeldNaam = [](THlvDbGrid*, std::string& veld) {
        veld = EkaSorteerVeld(veld);
        if (veld == "Naam" && HuidigProviderType() == 0)
            veld = "HlvBedrijven.Bedrijfsnaam";
    };
    dbGridAanslagen->OnDblClick = [this] { EkaDblClick(); };
    dbGridAanslagen->OnDelPress = [lijst] { VerwijderGeselecteerdeEkas(*lijst); };
    // A tick that changes before the form is initialised does not run a query.
    connect(cbxAlleenDitJaar, &QCheckBox::toggled, this, [this] {
        if (geinitialiseerd_)
            VangUitzondering([&] { VerversLijst(dbGridAanslagen); });
    });
}

void TsubFrmStatus::EkaDblClick()
{
    if (dbGridAanslagen->HuidigeRij() < 0)
        return;
    // The routine that shows an EKA is plugged in from elsewhere and may be unset; a double-click
    // then does no more than refresh the list.
    if (const auto& toon = StatusPaginaKoppelingen().ToonEkaUitLijst)
        toon(this, dbGridAanslagen->GetHuidigID());
    // Read again after showing, because looking at an EKA can change what its row should show,
    // such as the bold of an unread one.
    VerversLijst(dbGridAanslagen);
}

// ---- Page "Documenten"

void TsubFrmStatus::BouwDocumenten(QWidget* p)
{
    auto* laag = new QVBoxLayout(p);
    auto* kop = new TNewLabel("Documenten", p);
    kop->setObjectName(QStringLiteral("NewLabel5"));
    kop->SetLabelOpmaak(loKleineKop);
    laag->addWidget(kop);
    dblDocumenten = new THlvDbLijst(p);
    dblDocumenten->setObjectName(QStringLiteral("dblDocumenten"));
    laag->addWidget(dblDocumenten, 1);
    cbxAlleenHuidig = new QCheckBox(QStringLiteral("Alleen documenten laten zien die bij huidige aangifte horen. "), p);
    cbxAlleenHuidig->setObjectName(QStringLiteral("cbxAlleenHuidig"));
    laag->addWidget(cbxAlleenHuidig);
    auto* knoppen = new QHBoxLayout;
    bbImport = Knop(p, "bbImport", "Document toevoegen", "Een document opnemen in de database");
    bbOpen = Knop(p, "bbOpen", "&Toon", "Het geselecteerde document openen");
    bbVerwijder = Knop(p, "bbVerwijder", "Verwijder", "Het geselecteerde document uit de database verwijderen");
    // Made without a hint: DocumentRijGewijzigd fills it in with the name of the edited file.
    bbUpdate = Knop(p, "bbUpdate", "Zet terug");
    for (QPushButton* k : {bbImport, bbOpen, bbVerwijder, bbUpdate})
        knoppen->addWidget(k);
    knoppen->addStretch(1);
    laag->addLayout(knoppen);

    dblDocumenten->DefinieerKolommen({{"Bestandsnaam", 220, TUitlijning::Links, "Document", true},
                                      {"DocumentType", 140, TUitlijning::Links, "Type", true},
                                      {"DocumentOmschrijving", 200, TUitlijning::Links, "Omschrijving", true},
                                      {"DatumMutatie", 90, TUitlijning::Links, "Gewijzigd", true}});
    // The date and time of a change fit in full ("dd-mm-yyyy hh:nn", with the cell's margins and sort arrow).
    const int gewijzigd = dblDocumenten->KolomIndex("DatumMutatie");
    // If the sample text measures 100 pixels, this gives 124 and a column of 90 grows to 124. If a
    // small font makes it 60, the result of 84 is below 90 and the column keeps its width.
    const int datumTijd = dblDocumenten->fontMetrics().horizontalAdvance(QStringLiteral("00-00-0000 00:00")) + 24;
    if (gewijzigd >= 0 && dblDocumenten->KolomBreedte(gewijzigd) < datumTijd)
        dblDocumenten->ZetKolomBreedte(gewijzigd, datumTijd);
    // Every kind of document the list names shows whole ("PowerPoint-presentatie", "Bestand van onbekende soort").
    const int type = dblDocumenten->KolomIndex("DocumentType");
    int soortBreedte = 0;
    // Keeps the widest of all type names, each with 8 pixels of margin, so that one width serves
    // every row.
    for (const std::string& naam : DocumentTypeNamen())
        soortBreedte = std::max(soortBreedte, dblDocumenten->fontMetrics().horizontalAdvance(NaarQString(naam)) + 8);
    if (type >= 0 && dblDocumenten->KolomBreedte(type) < soortBreedte)
        dblDocumenten->ZetKolomBreedte(type, soortBreedte);
    // A user who is not database administrator gets the filter on storage tables in the query; for
    // an administrator, or without a data module, the filter stays empty.
    dblDocumenten->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>&) {
        std::string filter;
        THlvDataModule* m = GetHlvDataModule();
        if (m && !IsDbBeheerder(*m))
            OpslagtabelFilter(*m, filter);
        // isHidden tells whether the box itself was hidden. isVisible would also be false while
        // another page is in front, and the limit would then drop out of the query.
        const bool alleenHuidig = !cbxAlleenHuidig->isHidden() && cbxAlleenHuidig->isChecked();
        // Document number 0 is passed when the list is not limited to the open return, and also
        // when there is no main form to ask.
        sql = DocumentenSql(klantID_, alleenHuidig && StatusPaginaHoofd() ? StatusPaginaHoofd()->DocumentID() : 0, filter);
    };
    dblDocumenten->OnSetVeldNaam = [](THlvDbGrid*, std::string& veld) { veld = DocumentSorteerVeld(veld); };
    dblDocumenten->OnDblClick = [this] { bbOpenClick(); };
    // The buttons depend on the current row, which a new query can change or take away; so they
    // are set again after each query as well as after each click.
    dblDocumenten->OnAfterSQL = [this](THlvDbLijst*) { DocumentRijGewijzigd(); };
    connect(dblDocumenten, &QAbstractItemView::clicked, this, [this] { DocumentRijGewijzigd(); });
    connect(bbOpen, &QPushButton::clicked, this, [this] { bbOpenClick(); });
    connect(bbVerwijder, &QPushButton::clicked, this, [this] { VangUitzondering([&] { bbVerwijderClick(); }); });
    connect(bbImport, &QPushButton::clicked, this, [this] { VangUitzondering([&] { bbImportClick(false); }); });
    connect(bbUpdate, &QPushButton::clicked, this, [this] { VangUitzondering([&] { bbImportClick(true); }); });
    // A change made in code while the box is hidden neither overwrites the stored setting nor
    // reads the list again.
    connect(cbxAlleenHuidig, &QCheckBox::toggled, this, [this](bool aan) {
        if (cbxAlleenHuidig->isHidden())
            return;
        if (StatusPaginaHoofd())
            StatusPaginaHoofd()->SchrijfAlleenHuidig(aan);
        VangUitzondering([&] { VerversLijst(dblDocumenten); });
    });
}

// Sets the buttons for the current row. Whether a button can be pressed follows from the right to
// write; whether it is seen follows from the kind of document. The two are kept apart, so a
// read-only return still shows which actions a document has.
void TsubFrmStatus::DocumentRijGewijzigd()
{
    // Adding, putting back and deleting a document write the return's records.
    const bool uit = SchrijfActiesUit();
    for (QPushButton* knop : {bbImport, bbUpdate, bbVerwijder})
        knop->setEnabled(!uit);
    const bool rij = dblDocumenten->HuidigeRij() >= 0;
    const std::string soort = rij ? Veld(dblDocumenten, "SoortDocument") : std::string();
    // Two different tests: this one decides whether the document can be deleted, the one below
    // whether an edited copy can be put back.
    bbVerwijder->setVisible(rij && IsVerwijderbaarDocument(soort));
    const bool verwijderbaar = rij && IsVerwijderbaarDocumentType(soort);
    std::string bestand;
    // The kept file is looked up only for a type that can be put back. When found, its path lands
    // in bestand and gives the hint its file name.
    const bool tijdelijk = verwijderbaar && GetTijdelijkDocumentBestand(dblDocumenten->GetHuidigID(), bestand);
    bbUpdate->setVisible(tijdelijk);
    if (tijdelijk)
        bbUpdate->setToolTip(NaarQString("Bewerkte document " + VanQString(QFileInfo(NaarQString(bestand)).fileName()) +
                                         " terugplaatsen in database"));
    // True for the return that is open at this moment: opening it again makes no sense, so its
    // button goes. Without a row this is false and the button stays; bbOpenClick then does
    // nothing.
    const bool eigen = rij && soort == EigenDocumentType() && StatusPaginaHoofd() &&
                       dblDocumenten->GetHuidigID() == StatusPaginaHoofd()->DocumentID();
    bbOpen->setVisible(!eigen);
}

void TsubFrmStatus::bbVerwijderClick()
{
    // The order counts: first the field being edited is finished, then the row is checked, and the
    // refusal to write is asked last, so it does not come up when there is nothing to delete.
    if (!VerlaatControlOk() || dblDocumenten->HuidigeRij() < 0 || SchrijvenGeweigerd(kDocumentenGeweigerd))
        return;
    dblDocumenten->BewaarPositie();
    const std::string soort = Veld(dblDocumenten, "SoortDocument");
    // The kind is tested here again, although the button is hidden for other kinds, so the
    // deletion does not lean on the state of the screen. After "Ja" the document's flag is set to
    // 0; another answer changes nothing.
    if (IsVerwijderbaarDocument(soort)) {
        if (MessageDialog("Weet u zeker dat u het document\r\n" + Veld(dblDocumenten, "Bestandsnaam") + "\r\n" +
                              "wilt verwijderen?",
                          mtConfirmation, mbJaNee, 0) == mrYes)
            ZetDocumentFlag(dblDocumenten->GetHuidigID(), 0);
    } else {
        MessageDialog("Documenten van het type\r\n" + soort + "\r\n" + "kunnen hier niet worden verwijderd.",
                      mtWarning, mbOKAlleen, 0);
    }
    VerversPagina();
}

void TsubFrmStatus::bbOpenClick()
{
    if (dblDocumenten->HuidigeRij() < 0)
        return;
    dblDocumenten->BewaarPositie();
    const std::int32_t id = dblDocumenten->GetHuidigID();
    const std::string toepassing = Veld(dblDocumenten, "Toepassing");
    try {
        // A document of the program's own type is not opened from this list. The user gets a
        // message, and the return skips the update of the buttons, since nothing was opened.
        if (toepassing == EigenDocumentType()) {
            if (StatusPaginaHoofd() && id == StatusPaginaHoofd()->DocumentID())
                MessageDialog("Het document is al geopend.", mtInformation, mbOKAlleen, 0);
            else
                MessageDialog("U kunt dit document openen via Bestand, bestandsbeheer.", mtInformation, mbOKAlleen, 0);
            return;
        }
        THlvDataModule* m = GetHlvDataModule();
        if (m && IsBeveiligdeDatabase(*m)) {
            HlvDocumentenRec rec;
            // The record supplies the storage table for the search below and the file name for the
            // message. When it is gone, the exception ends in the handler at the end of this
            // method, which shows it.
            if (!GetDocument(id, rec, false))
                throw std::runtime_error("Document met ID=" + std::to_string(id) + " niet gevonden");
            std::int32_t verzendID = 0;
            {
                // The inner block ends the life of the query before the next lookup starts.
                THlvAdoQuery q(4);
                verzendID = ZoekVerzendInfoIDOpVerslag(q, id, rec.Blobtabel);
            }
            THlvVerzendInfoRec info;
            // The right is asked for a document that belongs to a sending. When no sending is
            // found, verzendID is 0 and this test does not apply.
            if (verzendID != 0 && GetVerzendInfo(verzendID, info)) {
                TVerzendInfoSleutel sleutel;
                sleutel.KlantID = info.KlantID;
                sleutel.FiNummer = info.FiNummer;
                sleutel.Jaar = info.Jaar;
                sleutel.Periode = info.Periode;
                sleutel.BelastingMiddel = info.BelastingMiddel;
                sleutel.SubNummer = info.SubNummer;
                sleutel.Blobtabel = info.Blobtabel;
                if (!RechtOpVerzendInfo(static_cast<std::int32_t>(m->HuidigeGebruiker.ID), sleutel)) {
                    MessageDialog("U heeft onvoldoende rechten om " + rec.Bestandsnaam + " in te zien.", mtWarning,
                                  mbOKAlleen, 0);
                    return;
                }
            }
        }
        // Settings are read through the main form; without one each setting comes back empty.
        const TDocumentOpener opener =
            BepaalDocumentOpener(id, toepassing, [](const std::string& sectie, const std::string& sleutel) {
                return StatusPaginaHoofd() ? StatusPaginaHoofd()->LeesInstelling(sectie, sleutel) : std::string();
            });
        // The choice goes from specific to general: a program named by the opener, then the kept
        // file for a type that can be put back, then the ordinary way of opening.
        if (!opener.Programma.empty()) {
            int fout = 0;
            VoerProgrammaUit(opener.Programma, opener.Argumenten, fout);
        } else if (IsVerwijderbaarDocumentType(Veld(dblDocumenten, "SoortDocument"))) {
            // A document that may be put back opens from a kept file, which "Zet terug" stores again.
            ShowDocument(id);
        } else {
            OpenDocumentById(id);
        }
    } catch (const std::exception& e) {
        FoutMelding(std::string("dblDocumentenDblClick: ") + e.what());
    }
    // Opening may just have made a kept file, and only after this call does "Zet terug" appear for
    // it.
    DocumentRijGewijzigd();
}

// Serves two buttons: with terugzetten the edited file replaces the selected document, otherwise a
// new document is added.
void TsubFrmStatus::bbImportClick(bool terugzetten)
{
    if (!VerlaatControlOk() || SchrijvenGeweigerd(kDocumentenGeweigerd))
        return;
    const std::int64_t hoofdDocument = StatusPaginaHoofd() ? StatusPaginaHoofd()->DocumentID() : 0;
    if (terugzetten && dblDocumenten->HuidigeRij() >= 0) {
        dblDocumenten->BewaarPositie();
        std::string bestand;
        HlvDocumentenRec rec;
        const std::int32_t id = dblDocumenten->GetHuidigID();
        // Both the kept file and the document's record are needed to put something back. If either
        // is missing, the method goes on to adding a document below.
        if (GetTijdelijkDocumentBestand(id, bestand) && GetDocument(id, rec, false)) {
            // An empty file is refused before the store, so it cannot take the place of the
            // contents in the database.
            if (IsLeegBestand(bestand)) {
                MessageDialog(LeegBestandMelding(bestand), mtWarning, mbOKAlleen, 0);
                return;
            }
            std::string datum;
            // A failed store is told to the user; the page is read again in both cases, so it
            // shows what the database holds.
            if (!BergBestandAlsDocument(bestand, rec, 8, datum, hoofdDocument, {klantID_}))
                MessageDialog(BestandNietOpgeslagenMelding(bestand), mtWarning, mbOKAlleen, 0);
            VerversPagina();
            return;
        }
    }
    std::int32_t nieuw = 0;
    StoreDocumentInDatabase(nieuw, {klantID_}, hoofdDocument);
    VerversPagina();
}

} // namespace halvorin
