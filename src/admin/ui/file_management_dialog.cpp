/*
 * Shows the office database's documents in a sortable, searchable grid and runs one operation over
 * the chosen rows. Refreshing builds the query from the document condition, settings, search and
 * sort clause, hands its result to the grid as a raw pointer, and puts the cursor back on the same
 * document; the grid calls back into the dialog for each cell's text and style. A run goes from
 * choice to confirmation, then through the batch loop with callbacks for work, stop and progress,
 * and ends in a refresh and the results. While it lasts, one busy flag makes the handlers that
 * would reread, start again or close return at once. The grid must let go of the query before it
 * is freed, and Initialiseer belongs before the first show, which reads the list.
 */
#include "admin/ui/file_management_dialog.h"
#include "foundation/service_slots.h"

#include "admin/return_choice.h"
#include "admin/ui/db_grid.h"
#include "admin/ui/db_list.h"
#include "admin/ui/file_management_dialogs.h"
#include "database/data_module.h"
#include "database/field_operations.h"
#include "database/queries.h"
#include "forms/house_images.h"
#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "forms/main_window_services.h"
#include "forms/wait_cursor.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/str_types.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "reports/line_report.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace halvorin {

// The grid of the list: cells drawn by the dialog's colouring, with the calculated fields, and the place of a
// double click kept for the dialog.
class TBestandsbeheerGrid : public THlvDbGrid {
public:
    // The dialog passes itself here while its own constructor is still running, so the reference
    // may only be stored at this point, not used.
    TBestandsbeheerGrid(TdlgBestandsbeheerDBVPB& dialoog, QWidget* ouder) : THlvDbGrid(ouder), dialoog_(dialoog) {}

    void TekenCel(QPainter& painter, const QStyleOptionViewItem& optie, int rij, int kolom) override
    {
        // The current row is drawn as marked even when it is not part of the selection.
        const bool gemarkeerd = IsRijGeselecteerd(rij) || rij == HuidigeRij();
        const TdlgBestandsbeheerDBVPB::TCelStijl stijl = dialoog_.CelStijl(rij, gemarkeerd);
        // The background is filled before the column check, so that a cell without a valid column
        // still gets the colour of its row.
        painter.fillRect(optie.rect, stijl.Achter);
        if (kolom < 0 || kolom >= KolomAantal())
            return;
        QFont f = font();
        f.setUnderline(stijl.Onderstreept);
        f.setItalic(stijl.Cursief);
        // Clip, font and pen are set between save and restore; otherwise they would carry over
        // into whatever is painted next with this painter.
        painter.save();
        painter.setClipRect(optie.rect);
        painter.setFont(f);
        painter.setPen(stijl.Tekst);
        painter.drawText(optie.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         NaarQString(dialoog_.CelTekst(rij, Kolommen()[static_cast<std::size_t>(kolom)].VeldNaam)));
        painter.restore();
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent* muis) override
    {
        // In grid coordinates: the title row lies above the rows' viewport.
        const int y = viewport()->mapTo(this, muis->position().toPoint()).y();
        QTableView::mouseDoubleClickEvent(muis);
        // The dialog decides whether y lies on the title row. The call may start a whole run, with
        // its dialogs and a refresh of this grid, so nothing that depends on the old rows should
        // follow it.
        dialoog_.DBgridKlantenDblClick(y);
    }

private:
    TdlgBestandsbeheerDBVPB& dialoog_;
};

namespace {

// The user ID for the list's query, or 0 without a data module.
std::int64_t GebruikerID()
{
    THlvDataModule* module = GetHlvDataModule();
    return module ? static_cast<std::int64_t>(module->HuidigeGebruiker.ID) : 0;
}

} // namespace

HLV_INGANG(std::function<void(bool aan)>, BestandsbeheerBatchVlaggen, [](bool aan) {
    // The cast gives null both for no main form and for a main form of another type; the flags are
    // then left alone. Both flags change together, so switching off also clears a flag that was
    // already set before the run.
    if (auto* hoofd = dynamic_cast<THlvHoofdForm*>(HoofdForm)) {
        hoofd->Batchverwerking = aan;
        hoofd->StilleBatch = aan;
    }
});

namespace {

// A column narrower than its title or than a value it shows widens to it (a long user name, a larger character
// size), so that neither is cut; the first rows count, as far as a list is read at once.
void VerbreedKolommen(THlvDbGrid& grid, int rijen)
{
    // The margin is added to the widest text: with a widest text of 130 pixels a column needs 142,
    // so one of 140 becomes 142 and one of 220 stays as it is. Columns only grow here, which keeps
    // a wider column across refreshes.
    constexpr int kMarge = 12;
    constexpr int kRijen = 500;
    const QFontMetrics titel(grid.TitleFont);
    const QFontMetrics cel(grid.font());
    for (int k = 0; k < grid.KolomAantal(); ++k) {
        const QString kop = NaarQString(grid.KolomTitel(k));
        // The title is measured in both fonts and the wider result counts.
        int nodig = std::max(titel.horizontalAdvance(kop), cel.horizontalAdvance(kop));
        for (int rij = 0; rij < std::min(rijen, kRijen); ++rij)
            nodig = std::max(nodig, cel.horizontalAdvance(NaarQString(grid.CelTekst(rij, k))));
        if (grid.KolomBreedte(k) < nodig + kMarge)
            grid.ZetKolomBreedte(k, nodig + kMarge);
    }
}

} // namespace

// Builds the widgets only: multiple selection and the kept settings come with Initialiseer, the
// rows with the first show. Qt parents own the widgets, so the pointers in the class are not
// deleted by hand.
TdlgBestandsbeheerDBVPB::TdlgBestandsbeheerDBVPB(QWidget* eigenaar)
    : QDialog(eigenaar), SoortDocument(kSoortDocumentAangifte)
{
    setObjectName("dlgBestandsbeheerDBVPB");
    setWindowTitle("Kies aangifte");
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* grid = new TBestandsbeheerGrid(*this, this);
    DBgridKlanten = grid;
    DBgridKlanten->setObjectName("DBgridKlanten");
    // Each entry is field name, title and starting width. FiNumStr and Gewijzigd are calculated in
    // CelTekst from FiNummer and DatumMutatie, so a renamed field here must be renamed there too.
    // A title click also passes its field name to the sort clause.
    DBgridKlanten->ZetKolomLijst({{"Klantnummer", "Klantnummer", 100},
                                  {"Bestandsnaam", "Bestandsnaam", 140},
                                  {"Bedrijfsnaam", "Bedrijfsnaam", 220},
                                  {"FiNumStr", "Fiscaalnummer", 100},
                                  {"Gewijzigd", "Gewijzigd", 115},
                                  {"Gebruikersnaam", "Gebruiker", 85}});
    DBgridKlanten->HeaderStyle = hsButtons;
    DBgridKlanten->OnTitleClick = [this](int kolom) { DBGridKlantenTitleClick(kolom); };

    auto* paneel = new QWidget(this);
    auto* knoppen = new QHBoxLayout(paneel);
    knoppen->setContentsMargins(6, 4, 6, 4);
    gauge = new QProgressBar(paneel);
    gauge->hide();
    const auto knop = [paneel](const char* tekst, const char* hint, const char* naam) {
        auto* k = new QPushButton(tekst, paneel);
        k->setObjectName(naam);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // the one with the focus. With this off, Enter goes to bbOk, the default button.
        k->setAutoDefault(false);
        if (hint)
            k->setToolTip(hint);
        return k;
    };
    bbStop = knop("Stop", nullptr, "bbStop");
    bbStop->hide();
    bbSelectie = knop("&Zoeken", "Zoekvoorvaarden invoeren", "bbSelectie");
    bbStopZoeken = knop("Zoeken intrekken", "Intrekken zoekvoorwaarden", "bbStopZoeken");
    bbStopZoeken->hide();
    bbInstellingen = knop("&Instellingen", nullptr, "bbInstellingen");
    bbInstellingen->hide();
    bbAfdrukken = knop("&Afdrukken", nullptr, "bbAfdrukken");
    bbOk = knop("Ok", "Kies de geselecteerde persoon", "bbOk");
    bbOk->setDefault(true);
    bbCancel = knop("Annuleer", "Terug zonder wijzigingen", "bbCancel");
    bbTerug = knop("Sluiten", nullptr, "bbTerug");
    bbHelp = knop("&Help", nullptr, "bbHelp");
    bbHelp->hide();
    knoppen->addWidget(bbSelectie);
    knoppen->addWidget(bbStopZoeken);
    knoppen->addWidget(bbInstellingen);
    knoppen->addWidget(bbAfdrukken);
    knoppen->addWidget(gauge, 1);
    knoppen->addStretch();
    knoppen->addWidget(bbStop);
    knoppen->addWidget(bbOk);
    knoppen->addWidget(bbCancel);
    knoppen->addWidget(bbTerug);
    knoppen->addWidget(bbHelp);
    connect(bbStop, &QPushButton::clicked, this, &TdlgBestandsbeheerDBVPB::bbStopClick);
    connect(bbSelectie, &QPushButton::clicked, this, &TdlgBestandsbeheerDBVPB::bbSelectieClick);
    connect(bbStopZoeken, &QPushButton::clicked, this, &TdlgBestandsbeheerDBVPB::bbStopZoekenClick);
    connect(bbInstellingen, &QPushButton::clicked, this, &TdlgBestandsbeheerDBVPB::bbInstellingenClick);
    connect(bbAfdrukken, &QPushButton::clicked, this, &TdlgBestandsbeheerDBVPB::bbAfdrukkenClick);
    connect(bbOk, &QPushButton::clicked, this, &TdlgBestandsbeheerDBVPB::bbOkClick);
    // Cancelling and closing differ only in the modal result. Both pass through done, so settings
    // are written in either case and neither closes the dialog during a run.
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(bbTerug, &QPushButton::clicked, this, [this] { done(mrOk); });

    HlvStatusBar = new THlvStatusBar(this);
    HlvStatusBar->setSizeGripEnabled(false);
    panel0 = new QLabel(HlvStatusBar);
    panel0->setMinimumWidth(120);
    panel1 = new QLabel(HlvStatusBar);
    simpelPaneel = new QLabel(HlvStatusBar);
    simpelPaneel->hide();
    HlvStatusBar->addWidget(panel0);
    HlvStatusBar->addWidget(panel1, 1);
    HlvStatusBar->addWidget(simpelPaneel, 1);

    auto* laag = new QVBoxLayout(this);
    laag->setContentsMargins(0, 0, 0, 0);
    laag->setSpacing(0);
    laag->addWidget(DBgridKlanten, 1);
    laag->addWidget(paneel);
    laag->addWidget(HlvStatusBar);
    resize(760, 440);
}

// Members are destroyed before the QDialog base deletes its child widgets, so query_ goes before
// the grid does. Detaching first keeps the grid from holding a pointer to a freed data set.
TdlgBestandsbeheerDBVPB::~TdlgBestandsbeheerDBVPB()
{
    DBgridKlanten->ZetDataSet(nullptr);
}

void TdlgBestandsbeheerDBVPB::Initialiseer()
{
    Stop = false;
    Zoekvoorwaarden = TZoekvoorwaarden();
    Instellingen = TBBInstellingen();
    // These two defaults are set before the ini file is read, so that they hold when there is no
    // ini file; SorteerOp then keeps the clause it had.
    Instellingen.GeenConvZichtbaar = true;
    Instellingen.PartnersZichtbaar = true;
    if (TIniFile* ini = LijstGebruikersIni())
        LeesBestandsbeheer(*ini, Instellingen, SorteerOp);
    DBgridKlanten->ZetMultiSelect(true);
    PasAfmetingAan();
}

// ---- The template of the base.

std::string TdlgBestandsbeheerDBVPB::SoortDocumentConditie()
{
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // argument, and not the function of the namespace.
    return ::halvorin::SoortDocumentConditie(SoortDocument);
}

// Returning false makes Verwerk stop before it collects documents or changes buttons, so a
// subclass has to override this for a run to take place.
bool TdlgBestandsbeheerDBVPB::BevestigVerwerking()
{
    return false;
}

void TdlgBestandsbeheerDBVPB::ToonVerwerkingsresultaat() {}

// The document comes through HuidigBestand and HuidigDocumentID, which Verwerk sets just before
// each call. The returned text is the document's result line.
std::string TdlgBestandsbeheerDBVPB::VerwerkDocument()
{
    return {};
}

std::vector<int> TdlgBestandsbeheerDBVPB::GekozenRijen() const
{
    return DBgridKlanten->GeselecteerdeRijen();
}

void TdlgBestandsbeheerDBVPB::ToonKnoppen(bool bezig)
{
    bezig_ = bezig;
    // Buttons named here become visible again after a run, whatever they were before. That is why
    // bbInstellingen and bbHelp, hidden from the start, are not among them, nor bbStopZoeken,
    // whose visibility follows ZoekActief in Verversen.
    for (QPushButton* k : {bbOk, bbTerug, bbSelectie, bbAfdrukken})
        k->setVisible(!bezig);
    bbStop->setVisible(bezig);
    gauge->setVisible(bezig);
}

void TdlgBestandsbeheerDBVPB::Verwerk()
{
    if (const int huidig = DBgridKlanten->HuidigeRij(); huidig >= 0)
        DBgridKlanten->ZetHuidigeRij(huidig, true);
    // An empty list (or no choice in it) has nothing to process: there is nothing to confirm either.
    if (GekozenRijen().empty()) {
        MessageDialog("Er is geen aangifte gekozen.", mtInformation, mbOKAlleen, 0);
        return;
    }
    if (!BevestigVerwerking())
        return;
    // ID and name are copied out of the grid first, so the run itself does not depend on row
    // numbers or on the grid's data. A row lacking either field is left out.
    std::vector<TBBDocument> documenten;
    for (int rij : GekozenRijen()) {
        const ado::Value* id = DBgridKlanten->Veld(rij, "ID");
        const ado::Value* naam = DBgridKlanten->Veld(rij, "Bestandsnaam");
        if (id && naam)
            documenten.push_back({static_cast<std::int32_t>(id->AsInteger()), naam->AsText()});
    }
    ToonKnoppen(true);
    gauge->setRange(0, static_cast<int>(documenten.size()));
    gauge->setValue(0);
    // Cleared before the run, because the assignment below is skipped when the batch loop raises:
    // the results are then empty and not those of the run before.
    Resultaten.clear();
    // The buttons come back and Stop is cleared however the run ends; the batch loop clears the main form's
    // flags itself.
    struct Herstel {
        TdlgBestandsbeheerDBVPB& d;
        ~Herstel()
        {
            d.Stop = false;
            d.ToonKnoppen(false);
        }
    } herstel{*this};
    TBBStappen stappen;
    // Sets the current document before the virtual call, which takes no argument and reads these
    // two members.
    stappen.Verwerk = [this](const TBBDocument& document) {
        HuidigBestand = document.Bestandsnaam;
        HuidigDocumentID = document.ID;
        return VerwerkDocument();
    };
    // Stop is read after the screen update, so that a click on bbStop handled during that call
    // counts at once and not one document later.
    stappen.Gestopt = [this] {
        LaatSchermBij({bbStop});
        return Stop;
    };
    stappen.ZetBatch = BestandsbeheerBatchVlaggen();
    stappen.Voortgang = [this](int gedaan) { gauge->setValue(gedaan); };
    Resultaten = VerwerkDocumenten(documenten, stappen);
    // Herstel would do this only at the end of the method. Doing it here ends the busy state
    // before the list is reread and the results are shown; Herstel then sets the same values
    // again.
    Stop = false;
    ToonKnoppen(false);
    Verversen();
    ToonVerwerkingsresultaat();
}

bool TdlgBestandsbeheerDBVPB::VraagBevestiging(const std::string& caption, const std::string& kop, bool metMap,
                                               std::string& map, const std::string& vraag)
{
    // map is both input and output: the dialog starts with the folder passed in, and the caller's
    // string changes only after a yes. With metMap false the folder controls are hidden but the
    // folder is still set.
    TfrmBevestigKeuze bevestig(this);
    {
        // The block ends the wait cursor before exec, so it does not stay on while the user has to
        // answer.
        TWachtCursor wacht;
        bevestig.setWindowTitle(NaarQString(caption));
        bevestig.Lkop->setText(NaarQString(kop));
        bevestig.LVraag->setText(NaarQString(vraag));
        bevestig.ZetMap(map);
        bevestig.bbKiesDirectory->setVisible(metMap);
        bevestig.LDirectory->setVisible(metMap);
        QString regels;
        for (int rij : GekozenRijen())
            regels += NaarQString(BevestigingsRegel(rij)) + "\n";
        bevestig.Memo->setPlainText(regels);
    }
    const bool ja = bevestig.exec() == mrYes;
    if (ja)
        map = bevestig.Map();
    DBgridKlanten->viewport()->update();
    return ja;
}

std::string TdlgBestandsbeheerDBVPB::BevestigingsRegel(int rij) const
{
    return PadRightSpaces(CelTekst(rij, "Bestandsnaam"), 40);
}

void TdlgBestandsbeheerDBVPB::ZetOkKnop(int index, const std::string& caption)
{
    // Without the image module the button keeps its present icon; the caption is set in either
    // case.
    if (TdmHlvImages* beelden = dmHlvImages())
        bbOk->setIcon(beelden->imlButtonGlyphs.Beeld(index));
    bbOk->setText(NaarQString(caption));
}

// ---- The list.

void TdlgBestandsbeheerDBVPB::Verversen()
{
    // Without a data module nothing is touched: the rows, the search display and the record count
    // stay as they were.
    THlvDataModule* module = GetHlvDataModule();
    if (!module)
        return;
    std::vector<ado::Value> parameters;
    std::string omschrijving;
    // With the search off a null pointer is passed, but Zoekvoorwaarden itself is kept, so the
    // next search dialog is opened with the earlier conditions. The call also fills parameters for
    // the statement and omschrijving for the status bar.
    const std::string sql =
        BestandsbeheerSelectie(*module, SoortDocumentConditie(), Instellingen, ZoekActief ? &Zoekvoorwaarden : nullptr,
                               GebruikerID(), SorteerOp, parameters, omschrijving);
    // The document ID is remembered, not the row number, since another sort or search can move the
    // document to another row. It must be read before the data set is detached; 0 stands for no
    // document.
    const int huidigID = [this] {
        const ado::Value* id = DBgridKlanten->Veld(DBgridKlanten->HuidigeRij(), "ID");
        return id ? static_cast<int>(id->AsInteger()) : 0;
    }();
    // The grid uses the data set that query_ owns, so it must let go before the assignment below
    // frees the old one.
    DBgridKlanten->ZetDataSet(nullptr);
    try {
        query_ = THlvDataSet::CreateSQL(sql, 3, parameters);
    } catch (const std::exception& e) {
        // An error of the query is shown as any other; the list stays empty.
        query_.reset();
        MessageDialog(e.what(), mtError, mbOKAlleen, 0);
    }
    DBgridKlanten->ZetDataSet(query_.get());
    // Falls back to the first row when the document is no longer in the list. For example, if
    // document 812 was on row 5 and now stands on row 2, the cursor goes to row 2.
    int terug = 0;
    for (int rij = 0; huidigID != 0 && rij < RijAantal(); ++rij)
        if (const ado::Value* id = DBgridKlanten->Veld(rij, "ID"); id && id->AsInteger() == huidigID)
            terug = rij;
    if (RijAantal() > 0)
        DBgridKlanten->ZetHuidigeRij(terug);
    // The status bar has two layouts: the search description in one wide panel, or two panels with
    // the record count. After a failed query the count reads 0.
    bbStopZoeken->setVisible(ZoekActief);
    panel0->setVisible(!ZoekActief);
    panel1->setVisible(!ZoekActief);
    simpelPaneel->setVisible(ZoekActief);
    if (ZoekActief) {
        simpelPaneel->setText(NaarQString("Zoekvoorwaarde: " + omschrijving));
    } else {
        panel0->clear();
        panel1->setText(NaarQString(" Records: " + std::to_string(RijAantal())));
    }
    // Done after each refresh, since new rows can hold longer texts than the columns were widened
    // for before.
    VerbreedKolommen(*DBgridKlanten, RijAantal());
}

int TdlgBestandsbeheerDBVPB::RijAantal() const
{
    // No query yet, a failed one and a closed form all count as 0 rows, so callers can loop
    // without checking query_.
    return query_ && query_->Active() ? query_->GetRecordCount() : 0;
}

std::string TdlgBestandsbeheerDBVPB::CelTekst(int rij, const std::string& veld) const
{
    // The calculated fields come first, as they are made from other fields of the row. A row
    // without a mutation date shows an empty cell.
    if (veld == "FiNumStr") {
        const ado::Value* w = DBgridKlanten->Veld(rij, "FiNummer");
        return w ? FiscaalNummerOpmaak(w->AsText()) : std::string();
    }
    if (veld == "Gewijzigd") {
        const ado::Value* w = DBgridKlanten->Veld(rij, "DatumMutatie");
        return w && !w->IsNull() ? AangifteDatumTekst(w->AsDateTime()) : std::string();
    }
    // Other fields are looked up by name, with a twin named by adding _A: for Bedrijfsnaam that is
    // Bedrijfsnaam_A. Without a twin the field's own text is shown, and an unknown field gives an
    // empty text.
    const ado::Value* w = DBgridKlanten->Veld(rij, veld);
    if (w == nullptr)
        return {};
    // A name of an accent pair as typed, where the selection has its twin.
    if (const ado::Value* tweeling = DBgridKlanten->Veld(rij, veld + "_A"))
        return TekstMetAccenten(w->AsText(), tweeling->AsText());
    return w->AsText();
}

TdlgBestandsbeheerDBVPB::TCelStijl TdlgBestandsbeheerDBVPB::CelStijl(int rij, bool gemarkeerd) const
{
    // A missing field and a null value both read as 0, so the row is then drawn without underline,
    // italics or the converted colour.
    const auto geheel = [&](const char* veld) -> std::int64_t {
        const ado::Value* w = DBgridKlanten->Veld(rij, veld);
        return w && !w->IsNull() ? w->AsInteger() : 0;
    };
    TCelStijl stijl;
    stijl.Onderstreept = geheel("LockGebruikerID") > 0;
    stijl.Cursief = geheel("AlleenLezen") != 0;
    const bool geconverteerd = geheel("Flag") == 2;
    // Marking takes precedence: it returns before the customer colours and the striping, and only
    // a converted row still differs, by light grey text. Underline and italics are already set and
    // stay in force.
    if (gemarkeerd) {
        const QColor markering = palette().color(QPalette::Active, QPalette::Highlight);
        const bool donker = IsDonkereKleur(VanQColor(markering));
        // The text on a marked row is white or light grey, so a pale system highlight is replaced
        // by dark blue to keep it readable. In an inactive window the mark turns grey.
        stijl.Achter = isActiveWindow() ? (donker ? markering : QColor(0, 0, 128)) : QColor(128, 128, 128);
        stijl.Tekst = geconverteerd ? QColor(192, 192, 192) : QColor(Qt::white);
        return stijl;
    }
    // Converted takes precedence over the customer type. Otherwise only the first character of
    // TypeKlant counts, in lower case; an empty or other type gives black. The striping below uses
    // the row number plus one: row 0 is white, row 1 light grey.
    if (geconverteerd) {
        stijl.Tekst = QColor(128, 128, 128);
    } else {
        const ado::Value* type = DBgridKlanten->Veld(rij, "TypeKlant");
        const std::string t = type ? type->AsText() : std::string();
        const char c = t.empty() ? '\0' : t[0];
        stijl.Tekst = c == 'v'   ? QColor(128, 0, 0)
                      : c == 'o' ? QColor(0, 0, 128)
                      : c == 'd' ? QColor(0, 128, 0)
                      : c == 'b' ? QColor(128, 0, 128)
                                 : QColor(Qt::black);
    }
    // Record numbers count from 1: odd records on white.
    stijl.Achter = (rij + 1) % 2 == 1 ? QColor(Qt::white) : QColor(246, 246, 246);
    return stijl;
}

void TdlgBestandsbeheerDBVPB::PasAfmetingAan()
{
    // The width is that of all columns plus the frames and the vertical scroll bar, which is
    // counted even when it is not showing.
    int breedte = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2 * DBgridKlanten->frameWidth() +
                  DBgridKlanten->verticalScrollBar()->sizeHint().width();
    for (int k = 0; k < DBgridKlanten->KolomAantal(); ++k)
        breedte += DBgridKlanten->KolomBreedte(k);
    const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect werk = scherm ? scherm->availableGeometry() : QRect(0, 0, 1024, 768);
    // std::clamp requires that the lower bound does not exceed the upper one; the inner min
    // guarantees this on a work area narrower than 200 pixels.
    breedte = std::clamp(breedte, std::min(200, werk.width()), werk.width());
    resize(breedte, height());
    // Before its first show the form stands in the middle of the screen.
    const QPoint plek = isVisible() ? pos() : werk.center() - QPoint(breedte / 2, height() / 2);
    int links = std::max(0, plek.x());
    const int boven = std::max(0, plek.y());
    // QRect::right() is the last pixel inside the area, hence the + 1. On a work area from 0 to
    // 1919, a window 800 wide at x = 1300 would end at 2100, so it moves left to 1920 - 800 =
    // 1120.
    if (links + breedte > werk.right() + 1)
        links = std::max(werk.left(), werk.right() + 1 - breedte);
    move(links, boven);
}

// ---- Handlers.

void TdlgBestandsbeheerDBVPB::DBGridKlantenTitleClick(int kolom)
{
    if (bezig_ || kolom < 0 || kolom >= DBgridKlanten->KolomAantal())
        return;
    // The new clause follows from the present one and the clicked field. The sorting itself is
    // done by the query, so the list has to be reread.
    SorteerOp = VolgendeSorteerOp(SorteerOp, DBgridKlanten->Kolommen()[static_cast<std::size_t>(kolom)].VeldNaam);
    Verversen();
}

void TdlgBestandsbeheerDBVPB::DBgridKlantenDblClick(int y)
{
    // The title row takes the top of the grid, so a double click at y = 17 does nothing and one at
    // y = 18 starts a run, unless one is already going on.
    if (y > 17 && !bezig_)
        Verwerk();
}

void TdlgBestandsbeheerDBVPB::bbSelectieClick()
{
    if (bezig_)
        return;
    TdlgSelectAangifte zoek(Zoekvoorwaarden, this);
    // Leaving the search dialog with any result but mrOk switches the search off, also one that
    // was active before; the refresh then shows the list without conditions.
    ZoekActief = zoek.exec() == mrOk;
    Verversen();
}

void TdlgBestandsbeheerDBVPB::bbOkClick()
{
    if (!bezig_)
        Verwerk();
}

void TdlgBestandsbeheerDBVPB::bbStopClick()
{
    // Only leaves a request: the batch loop learns of it when it calls Gestopt. Verwerk clears it
    // again at the end of the run.
    Stop = true;
}

void TdlgBestandsbeheerDBVPB::bbStopZoekenClick()
{
    if (bezig_)
        return;
    ZoekActief = false;
    bbStopZoeken->hide();
    Verversen();
}

void TdlgBestandsbeheerDBVPB::bbInstellingenClick()
{
    if (bezig_)
        return;
    // The list is reread whatever the dialog returns, as its result is not looked at.
    TdlgInstellingenBB instellingen(Instellingen, this);
    instellingen.exec();
    Verversen();
}

void TdlgBestandsbeheerDBVPB::bbAfdrukkenClick()
{
    if (bezig_)
        return;
    // Rereads first, so that the print shows the present state of the database. Verversen puts the
    // cursor back on its document, which matters because printing starts there.
    Verversen();
    if (RijAantal() == 0)
        return;
    // The widths 12, 30, 12 and 15 must match those of the lines below, or the headings no longer
    // stand above their columns; with the three separators a line is 72 characters.
    const std::string kop = PadRightSpaces("Klantnummer", 12) + "_" + PadRightSpaces("Naam onderneming", 30) + "_" +
                            PadRightSpaces("Finummer", 12) + "_" + PadRightSpaces("Gewijzigd", 15);
    std::vector<std::string> regels;
    // Printing runs from the current row to the end: with 10 rows and the cursor on row 4, counted
    // from 0, rows 4 to 9 give 6 lines. Without a current row it starts at the top.
    for (int rij = std::max(0, DBgridKlanten->HuidigeRij()); rij < RijAantal(); ++rij)
        regels.push_back(PadRightSpaces(CelTekst(rij, "Klantnummer"), 12) + "_" +
                         PadRightSpaces(CelTekst(rij, "Bedrijfsnaam"), 30) + "_" +
                         PadRightSpaces(CelTekst(rij, "FiNumStr"), 12) + "_" +
                         PadRightSpaces(CelTekst(rij, "Gewijzigd"), 15));
    PrintJobMethod([&] { DrukLijstPerPagina(kop, regels); });
}

// ---- Showing and closing.

void TdlgBestandsbeheerDBVPB::showEvent(QShowEvent* gebeurtenis)
{
    // The list is read at the first show only, so a caller or subclass can still change document
    // type, settings or sort clause after construction. Showing the dialog again does not reread
    // it.
    if (!getoond_) {
        getoond_ = true;
        Verversen();
        // The columns may have widened to what the list shows: the window takes them, as far as the screen allows.
        PasAfmetingAan();
        DBgridKlanten->setFocus();
    }
    QDialog::showEvent(gebeurtenis);
}

void TdlgBestandsbeheerDBVPB::FormClose()
{
    if (gesloten_)
        return;
    // Closing can be asked for more than once; the flag makes sure that settings are written and
    // the query freed a single time.
    gesloten_ = true;
    if (TIniFile* ini = LijstGebruikersIni())
        SchrijfBestandsbeheer(*ini, Instellingen, SorteerOp);
    // The same order as in Verversen: the grid lets go first, then the data set is freed.
    DBgridKlanten->ZetDataSet(nullptr);
    query_.reset();
}

void TdlgBestandsbeheerDBVPB::done(int resultaat)
{
    // A run still needs the dialog, so closing is ignored until it ends. Qt's accept also comes
    // through here, and so does the window's close button, by way of reject; the check therefore
    // covers these as well as the buttons.
    if (bezig_)
        return;
    FormClose();
    QDialog::done(resultaat);
}

void TdlgBestandsbeheerDBVPB::reject()
{
    // Escape is "Sluiten" (modal result 1).
    done(mrOk);
}

} // namespace halvorin
