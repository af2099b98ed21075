/*
 * Builds the alert list and its settings dialog and hooks both into the main frame. The list's SQL
 * is composed each time the query runs, from the two check boxes, the saved settings and the
 * current user, so a changed choice only needs a new UitvoerenQuery. The grid holds raw fields and
 * turns them into text, colour and icon while it paints. The popup actions and the Delete key work
 * through one TDbEkaLijst around that grid. The settings dialog gathers facts about rights and ini
 * files, applies the state BepaalEkaAlertInstellingenStand derives from them, and saves through
 * BewaarEkaAlertInstellingen.
 */
#include "workflow/ui/eka_alert_dialogs.h"

#include "foundation/text_encoding.h"
#include "foundation/value_reader.h"
#include "foundation/later_calls.h"
#include "workflow/ui/dialog_buttons.h"
#include "workflow/ui/eka_list_orders.h"
#include "workflow/ui/eka_viewer.h"
#include "workflow/ui/interest_controls.h"

#include "admin/ui/personal_client_list_dialog.h"
#include "database/assessments.h"
#include "database/client_lists.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/offices.h"
#include "database/sql_builder.h"
#include "database/users.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_images.h"
#include "forms/house_labels.h"
#include "forms/main_window.h"
#include "forms/main_window_services.h"
#include "forms/radio_group.h"
#include "forms/scheme_colours.h"
#include "foundation/date_routines.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/house_lists.h"
#include "foundation/ini_file.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "platform/ado/ado_value.h"
#include "returnmodel/code_tables.h"
#include "shell/ui/main_frame_links.h"
#include "workflow/assessment_codes.h"
#include "workflow/eka_alert.h"
#include "workflow/eka_alert_list.h"
#include "workflow/planning_settings.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvorin {

namespace {

bool ZokWinAanwezig()
{
    // An unset source counts as absent, in which case both dialogs cancel themselves from
    // Initialiseer.
    const auto& bron = ZokWinAanwezigBron();
    return bron && bron();
}

// No value and a database NULL both give empty text, so the callers can pass the result straight
// to a formatter.
std::string Tekst(const TEkaAlertGrid& grid, int rij, const char* veld)
{
    const ado::Value* v = grid.Veld(rij, veld);
    return v && !v->IsNull() ? v->AsText() : std::string();
}

// The office line of the user's office in the office list ("BECON  name").
std::string KantoorRegel(std::int32_t kantoorID)
{
    // The office list is filled on first need only. An office that is not in it gives an empty
    // line.
    TIDstringlist& lijst = GetKantorenLijst();
    if (lijst.Count() == 0)
        LaadKantorenLijst(false);
    const int i = lijst.IndexOfID(kantoorID);
    return i >= 0 ? lijst.Strings(i) : std::string();
}

} // namespace

// ---- The grid ----

TEkaAlertGrid::TEkaAlertGrid(QWidget* ouder) : THlvDbLijst(ouder) {}

// The column names here are the grid's own and differ from the fields they read: Soort comes from
// BelastingCode, while Type comes from Aanslagsoort. An empty result makes TekenCel leave the cell
// as the base class painted it.
std::string TEkaAlertGrid::BerekendeTekst(int rij, const std::string& kolom) const
{
    if (kolom == "Aanslag")
        return AanslagnummerOpmaak(Tekst(*this, rij, "Aanslagnummer"));
    if (kolom == "Type")
        return AanslagCodeOmschrijving(Tekst(*this, rij, "Aanslagsoort"));
    if (kolom == "Soort")
        return BelastingCodeAfkorting(Tekst(*this, rij, "BelastingCode"));
    if (kolom == "Uiterste_Betaaldatum")
        return EkaUitersteBetaaldatumTekst(Tekst(*this, rij, "UitersteBetDtm"));
    return {};
}

void TEkaAlertGrid::RijOpmaak(int rij, QFont& font, QColor& kleur) const
{
    // Without rows the caller's font and colour stay as they were passed in.
    if (RijAantal() == 0)
        return;
    const ado::Value* gelezen = Veld(rij, "Gelezen");
    // Only a stored true makes a row read; a missing or NULL Gelezen leaves it bold as unread.
    font.setBold(!(gelezen && !gelezen->IsNull() && gelezen->AsBoolean()));
    const ado::Value* datum = Veld(rij, "Dagtekening");
    const ado::Value* status = Veld(rij, "Status");
    // A missing date or status goes on as 0, so EkaAlertRijKleur gets a value for every row.
    const double dagtekening = datum && !datum->IsNull() ? datum->AsDateTime() : 0;
    const auto code = static_cast<std::int32_t>(status && !status->IsNull() ? status->AsInteger() : 0);
    // The outcome depends on Nu and DagenTermijn, which the dialog's Initialiseer sets before it
    // runs the query. Until then Nu is 0 and the term is 10 days.
    switch (EkaAlertRijKleur(dagtekening, code, Nu, DagenTermijn)) {
    case TEkaRijKleur::Grijs:
        kleur = NaarQColor(KleurGrijsTekst);
        break;
    case TEkaRijKleur::Waarschuwing:
        kleur = NaarQColor(KleurSignaal);
        break;
    case TEkaRijKleur::Normaal:
        kleur = NaarQColor(KleurTekst);
        break;
    }
}

int TEkaAlertGrid::StatusIcoon(int rij) const
{
    // A NULL status is looked up as code 0, the same value RijOpmaak uses for it.
    const ado::Value* status = Veld(rij, "Status");
    return EkaStatusIndex(static_cast<std::int32_t>(status && !status->IsNull() ? status->AsInteger() : 0));
}

// The parameters name a column but no row, so the row comes from tekenRij_, which TekenCel sets
// around its painting.
void TEkaAlertGrid::TextColoring(int kolom, bool geselecteerd, QFont& font, QColor& kleur)
{
    THlvDbLijst::TextColoring(kolom, geselecteerd, font, kleur);
    // Outside TekenCel no row is known, and the base class's font and colour stand.
    if (tekenRij_ < 0)
        return;
    // RijOpmaak works on a copy of the colour because a selected row must keep the selection
    // colour. The font is changed directly, so an unread row stays bold while selected.
    QColor rijKleur = kleur;
    RijOpmaak(tekenRij_, font, rijKleur);
    if (!geselecteerd)
        kleur = rijKleur;
}

void TEkaAlertGrid::TekenCel(QPainter& painter, const QStyleOptionViewItem& optie, int rij, int kolom)
{
    // This has to precede the base painting, so that a TextColoring call made during it finds its
    // row. Both ways out of the method set it back to -1; otherwise a later call would take on
    // this row's look.
    tekenRij_ = rij;
    THlvDbLijst::TekenCel(painter, optie, rij, kolom);
    // This check protects the index into Kolommen() below.
    if (kolom < 0 || kolom >= KolomAantal()) {
        tekenRij_ = -1;
        return;
    }
    const TGridKolom& k = Kolommen()[static_cast<std::size_t>(kolom)];
    const bool geselecteerd = IsRijGeselecteerd(rij);
    painter.save();
    // The clip keeps a wide text or an icon in a narrow column from running into the neighbouring
    // cells; the restore at the end lifts it again.
    painter.setClipRect(optie.rect);
    if (k.VeldNaam == "StatusPic") {
        // 16 by 16, 2 pixels from the left (or centred, or 18 from the right), one pixel below the middle.
        if (TdmHlvImages* beelden = dmHlvImages()) {
            const QPixmap beeld = beelden->imlEkaStatussen.Beeld(StatusIcoon(rij));
            // In a cell 24 pixels wide starting at 100, x becomes 102 on the left, 104 centred and
            // 105 on the right, because QRect::right() is then 123.
            int x = optie.rect.left() + 2;
            if (k.Uitlijning == TUitlijning::Midden)
                x = optie.rect.left() + (optie.rect.width() - 16) / 2;
            else if (k.Uitlijning == TUitlijning::Rechts)
                x = optie.rect.right() - 18;
            // In a cell 20 pixels high the icon starts 3 pixels below the top: (20 - 16) / 2 + 1.
            painter.drawPixmap(x, optie.rect.top() + (optie.rect.height() - 16) / 2 + 1, 16, 16, beeld);
        }
    } else if (const std::string tekst = BerekendeTekst(rij, k.VeldNaam); !tekst.empty()) {
        // Calculated text is painted here on top of the base painting, starting from the grid's
        // plain font and the colour for the selection state. Passing both through TextColoring
        // gives these cells the same bold and row colour rules.
        QFont f = font();
        QColor kleur = Q(geselecteerd ? SelectedTextColor : TekstKleur);
        TextColoring(kolom, geselecteerd, f, kleur);
        painter.setFont(f);
        painter.setPen(kleur);
        const Qt::Alignment richting = k.Uitlijning == TUitlijning::Rechts   ? Qt::AlignRight
                                       : k.Uitlijning == TUitlijning::Midden ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft;
        painter.drawText(optie.rect.adjusted(3, 0, -3, 0), richting | Qt::AlignVCenter, NaarQString(tekst));
    }
    painter.restore();
    tekenRij_ = -1;
}

// ---- The list ----

TdlgEKAalert::TdlgEKAalert(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgEKAalert"));
    setWindowTitle(QStringLiteral("Nieuwe EKA's/SBA's"));
    resize(980, 440);

    auto* hoofd = new QVBoxLayout(this);
    dbGridNieuweEKAs = new TEkaAlertGrid(this);
    dbGridNieuweEKAs->setObjectName(QStringLiteral("dbGridNieuweEKAs"));
    dbGridNieuweEKAs->ZetMultiSelect(true);
    dbGridNieuweEKAs->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridNieuweEKAs->VeldID = "ID";
    dbGridNieuweEKAs->VeldTypeKlant = "TypeKlant";
    // Initialiseer runs the first query itself, once it has set Nu, which the SQL uses as today's
    // date.
    dbGridNieuweEKAs->GeenQueryBijStart = true;
    // StatusPic, Aanslag, Soort, Type and Uiterste_Betaaldatum are matched by name in TekenCel and
    // BerekendeTekst. Renaming one here alone leaves its cells without the icon or the calculated
    // text.
    dbGridNieuweEKAs->DefinieerKolommen({{"StatusPic", 24, TUitlijning::Links, "Ok"},
                                         {"Naam", 200, TUitlijning::Links, "Naam"},
                                         {"Aanslag", 150, TUitlijning::Links, "Aanslag"},
                                         {"Soort", 45, TUitlijning::Links, "Soort"},
                                         {"Type", 140, TUitlijning::Links, "Type"},
                                         {"Aanslagperiode", 60, TUitlijning::Links, "Periode"},
                                         {"Dagtekening", 90, TUitlijning::Links, "Dagtekening"},
                                         {"Uiterste_Betaaldatum", 130, TUitlijning::Links, "Uiterste betaaldatum"},
                                         {"TypeKlant", 75, TUitlijning::Rechts, "Type klant"}});
    hoofd->addWidget(dbGridNieuweEKAs, 1);

    auto* onder = new QHBoxLayout;
    auto* vakken = new QVBoxLayout;
    cbxIncArchief = new THlvCheckBox(QStringLiteral("Inclusief beoordeelde EKA's/SBA's"), this);
    cbxIncArchief->setObjectName(QStringLiteral("cbxIncArchief"));
    cbxVerlopen = new THlvCheckBox(QStringLiteral("Toon EKA's/SBA's ouder dan 6 weken"), this);
    cbxVerlopen->setObjectName(QStringLiteral("cbxVerlopen"));
    vakken->addWidget(cbxIncArchief);
    vakken->addWidget(cbxVerlopen);
    onder->addLayout(vakken);
    LAantalEKAs = Label(this, "LAantalEKAs");
    onder->addWidget(LAantalEKAs);
    onder->addStretch(1);
    bbInstellingen = VoegKnopToe(this, onder, "bbInstellingen", "Instellingen");
    bbHelp = VoegKnopToe(this, onder, "bbHelp", "&Help");
    bbTerug = VoegKnopToe(this, onder, "bbTerug", "&Sluiten");
    hoofd->addLayout(onder);

    PopupMenuAanslagen = new QMenu(this);
    mAfdrukkenEKAs = PopupMenuAanslagen->addAction(QStringLiteral("Afdrukken geselecteerde EKA's/SBA's "));
    QMenu* mStatuswijzigen = PopupMenuAanslagen->addMenu(QStringLiteral("Status geselecteerde EKA's/SBA's wijzigen"));
    // The order must stay that of mStatus, and the table, the loop below and that array share the
    // length 5. A further status needs all three changed.
    const std::pair<const char*, int> statussen[] = {
        {"Te beoordelen", 1}, {"Komt overeen", 3}, {"Wijkt af", 5}, {"Afgehandeld", 20}, {"Gearchiveerd", 999}};
    for (int i = 0; i < 5; ++i) {
        mStatus[i] = mStatuswijzigen->addAction(QString::fromLatin1(statussen[i].first));
        // The code is copied into the handler because the table no longer exists once the
        // constructor has returned.
        const int code = statussen[i].second;
        // orders_ is still empty at this point. That is allowed because the handler dereferences
        // it only when the action is triggered.
        connect(mStatus[i], &QAction::triggered, this,
                [this, code] { VangUitzondering([this, code] { WijzigStatusGeselecteerdeEkas(*orders_, code); }); });
    }
    PopupMenuAanslagen->addSeparator();
    mGelezen = PopupMenuAanslagen->addAction(QStringLiteral("Markeren als gelezen"));
    mOngelezen = PopupMenuAanslagen->addAction(QStringLiteral("Markeren als ongelezen"));
    dbGridNieuweEKAs->ZetPopupMenu(PopupMenuAanslagen);

    // The widgets must exist by now, since their pointers are copied here. The list keeps a
    // reference to the grid, which stays valid: members such as orders_ are destroyed before
    // QWidget deletes its children.
    orders_ = std::make_unique<TDbEkaLijst>(
        *dbGridNieuweEKAs, std::vector<QWidget*>{bbTerug, bbInstellingen, bbHelp, cbxIncArchief, cbxVerlopen});

    // Runs for each query, so it picks up the check boxes and settings as they are at that moment.
    // Without a data module the SQL and its parameters stay untouched.
    dbGridNieuweEKAs->OnSetSQLStr = [this](THlvDbLijst*, std::string& sql, std::vector<ado::Value>& parameters) {
        THlvDataModule* m = GetHlvDataModule();
        if (!m)
            return;
        TEkaAlertLijstKeuze keuze;
        keuze.AlleenPersoonlijkeKlanten = m->PersoonlijkeLijst;
        keuze.WelkeEKAs = GetWelkeEKAs();
        keuze.GebruikerID = m->HuidigeGebruiker.ID;
        keuze.KantoorBECONnr = GetEkaAlertBECONnr();
        keuze.InclusiefArchief = cbxIncArchief->isChecked();
        keuze.Verlopen = cbxVerlopen->isChecked();
        // The same Nu drives the row colours, so the age filter and the colouring judge a row by
        // one moment, even when the dialog stays open past midnight.
        keuze.Vandaag = dbGridNieuweEKAs->Nu;
        sql = EkaAlertLijstSql(keuze, parameters);
    };
    // The sort column is translated for the SQL, with provider type 0 handled apart from the
    // others.
    dbGridNieuweEKAs->OnSetVeldNaam = [](THlvDbGrid*, std::string& veld) {
        veld = EkaAlertSorteerVeld(veld, HuidigProviderType() == 0);
    };
    // Setting the count after each query keeps the label in step with the filter.
    dbGridNieuweEKAs->OnAfterSQL = [this](THlvDbLijst*) {
        LAantalEKAs->SetCaption("Aantal EKA's/SBA's: " + std::to_string(dbGridNieuweEKAs->RijAantal()));
    };
    dbGridNieuweEKAs->OnDblClick = [this] { VangUitzondering([this] { Openen(); }); };
    dbGridNieuweEKAs->OnDelPress = [this] { VangUitzondering([this] { VerwijderGeselecteerdeEkas(*orders_); }); };
    connect(mAfdrukkenEKAs, &QAction::triggered, this,
            [this] { VangUitzondering([this] { DrukGeselecteerdeEkasAf(*orders_); }); });
    connect(mGelezen, &QAction::triggered, this,
            [this] { VangUitzondering([this] { MarkeerGeselecteerdeEkas(*orders_, true); }); });
    connect(mOngelezen, &QAction::triggered, this,
            [this] { VangUitzondering([this] { MarkeerGeselecteerdeEkas(*orders_, false); }); });
    // The clicked signal comes from the user only; a setChecked in code would not start a query.
    for (THlvCheckBox* vak : {cbxIncArchief, cbxVerlopen})
        connect(vak, &QCheckBox::clicked, this, [this] { dbGridNieuweEKAs->UitvoerenQuery(); });
    connect(bbTerug, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        HelpContextString = "EkaAlert";
        ToonHelp();
    });
    // The button reads this member when it is clicked, so a function assigned later takes the
    // place of this one.
    InstellingenDialoog = [](QWidget*) {
        return ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgInstellingenEKAAlert(e); },
                                     nullptr);
    };
    connect(bbInstellingen, &QPushButton::clicked, this, [this] {
        VangUitzondering([this] {
            // A cancelled settings dialog leaves the list as it is, and an emptied
            // InstellingenDialoog makes the button do nothing.
            if (InstellingenDialoog && InstellingenDialoog(this) == mrOk)
                dbGridNieuweEKAs->UitvoerenQuery();
        });
    });
}

// Defined here because the header only declares TDbEkaLijst, and the unique_ptr needs the complete
// type to delete it.
TdlgEKAalert::~TdlgEKAalert() = default;

void TdlgEKAalert::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    if (!ZokWinAanwezig()) {
        // The closing is handed to Straks rather than done in the middle of Initialiseer. The
        // return after it keeps the query from running.
        Straks(this, [this] {
            ZetModalResult(mrCancel);
            close();
        });
        return;
    }
    // Nu and DagenTermijn must be set before the query: the SQL takes Nu, and the row colours take
    // both.
    dbGridNieuweEKAs->Nu = Nu();
    dbGridNieuweEKAs->DagenTermijn = GetDagenTermijn();
    // A second Initialiseer of the dialog skips the grid's set-up and only refreshes the time, the
    // term and the rows.
    if (!dbGridNieuweEKAs->Geinitialiseerd())
        dbGridNieuweEKAs->Initialiseer();
    dbGridNieuweEKAs->UitvoerenQuery();
}

void TdlgEKAalert::Openen()
{
    // The shared current list is pointed at this grid before the viewer opens on it.
    HuidigeEkaLijst() = dbGridNieuweEKAs;
    ToonEkaUitLijst(*dbGridNieuweEKAs, this, 0);
}

// ---- The settings ----

TdlgInstellingenEKAAlert::TdlgInstellingenEKAAlert(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgInstellingenEKAAlert"));
    setWindowTitle(QStringLiteral("Instellingen SBA Alert"));
    auto* hoofd = new QVBoxLayout(this);
    // Each call adds its box to the bottom of the layout, so the order of the calls is the order
    // on screen.
    const auto vak = [this, hoofd](const char* naam, const char* tekst) {
        auto* v = new THlvCheckBox(QString::fromLatin1(tekst), this);
        v->setObjectName(QLatin1String(naam));
        hoofd->addWidget(v);
        return v;
    };
    cbxNieuweEKA = vak("cbxNieuweEKA", "Waarschuwen bij nieuwe SBA's ");
    cbxTermijn = vak("cbxTermijn", "Waarschuwen bij verlopen bezwaartermijn");
    auto* dagen = new QHBoxLayout;
    dagen->addSpacing(20);
    dagen->addWidget(Label(this, "LAlarmeren", "Alarmeren"));
    edDagen = new QLineEdit(this);
    edDagen->setObjectName(QStringLiteral("edDagen"));
    // Two characters match the upper limit of 99 that the arrow buttons keep.
    edDagen->setMaxLength(2);
    edDagen->setFixedWidth(QFontMetrics(edDagen->font()).horizontalAdvance(QStringLiteral("000")) + 12);
    // Routes the field's key presses through eventFilter, which refuses anything but digits.
    edDagen->installEventFilter(this);
    dagen->addWidget(edDagen);
    for (int i = 0; i < 2; ++i) {
        udDagen[i] = new QToolButton(this);
        udDagen[i]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        udDagen[i]->setObjectName(i == 0 ? QStringLiteral("udDagenOp") : QStringLiteral("udDagenNeer"));
        udDagen[i]->setFixedSize(16, 12);
        const int stap = i == 0 ? 1 : -1;
        connect(udDagen[i], &QToolButton::clicked, this, [this, stap] {
            // The days as the one reader reads a whole number the user typed; a text that is none counts as 0.
            const TWaardeLezing lezing = LeesWaarde(VanQString(edDagen->text()), {valPosInt, 0, 2, {}});
            const int dagen = lezing.Gelezen() && !lezing.Waarde.empty() ? std::stoi(lezing.Waarde) : 0;
            // The clamp holds the arrows within 0 to 99: an empty field goes up to 1, 9 goes up to
            // 10, 99 stays 99 and 0 stays 0 on the way down.
            const int waarde = std::clamp(dagen + stap, 0, 99);
            edDagen->setText(QString::number(waarde));
        });
    }
    auto* pijlen = new QVBoxLayout;
    pijlen->setSpacing(0);
    pijlen->addWidget(udDagen[0]);
    pijlen->addWidget(udDagen[1]);
    dagen->addLayout(pijlen);
    dagen->addWidget(Label(this, "LDagen", "dagen voor verlopen bezwaartermijn"));
    dagen->addStretch(1);
    hoofd->addLayout(dagen);
    cbxShowBijStart = vak("cbxShowBijStart", "SBA's tonen bij opstarten programma");
    cbxGlobalAlert = vak("cbxGlobalAlert", "SBA alert instellen voor alle gebruikers op alle programma's ");

    auto* keuzeKader = new QGroupBox(QStringLiteral(" Alleen SBA's voor "), this);
    auto* keuzeLaag = new QVBoxLayout(keuzeKader);
    rgSelectEKA = new THlvRadioGroup(keuzeKader);
    rgSelectEKA->setObjectName(QStringLiteral("rgSelectEKA"));
    rgSelectEKA->SetOldHorzSizingMethod(false);
    rgSelectEKA->SetArrangement(baVertical);
    // The position of a choice is its stored meaning, as bbOkClick saves the index as WelkeEKAs: 0
    // for the personal list, 1 for the BECON number, 2 for all. Initialiseer replaces these texts,
    // so the order there must be the same.
    rgSelectEKA->SetItems({"Klanten op de persoonlijke klantenlijst", "Beconnummer ...", "Alle SBA's "});
    rgSelectEKA->setMinimumSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral("x")) * 50,
                                QFontMetrics(font()).height() * 4);
    rgSelectEKA->ArrangeButtons(true);
    keuzeLaag->addWidget(rgSelectEKA);
    hoofd->addWidget(keuzeKader);
    auto* klanten = new QHBoxLayout;
    bbKlanten = VoegKnopToe(this, klanten, "bbKlanten", "Persoonlijke klantenlijst aanpassen...");
    klanten->addStretch(1);
    hoofd->addLayout(klanten);
    LGeenRechten = Label(this, "LGeenRechten");
    LGeenRechten->SetLabelOpmaak(loAttentie);
    LGeenRechten->setVisible(false);
    hoofd->addWidget(LGeenRechten);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    bbOk = VoegKnopToe(this, knoppen, "bbOk", "&OK");
    bbCancel = VoegKnopToe(this, knoppen, "bbCancel", "Annuleren");
    bbHelp = VoegKnopToe(this, knoppen, "bbHelp", "&Help");
    bbOk->setDefault(true);
    hoofd->addLayout(knoppen);

    // These two boxes decide whether cbxShowBijStart is shown, which UpdateTekst works out again
    // after each click.
    for (THlvCheckBox* v : {cbxNieuweEKA, cbxTermijn})
        connect(v, &QCheckBox::clicked, this, [this] { UpdateTekst(); });
    connect(cbxGlobalAlert, &QCheckBox::clicked, this, [this](bool aan) {
        std::vector<std::string> items = rgSelectEKA->Items();
        // The BECON choice sits at index 1, so a shorter list has nothing to rewrite.
        if (items.size() < 2)
            return;
        items[1] = EkaAlertBeconKeuze(aan, kantoorBECONnr_);
        // The chosen index is read before SetItems replaces the buttons and put back afterwards,
        // so the user's choice does not depend on what SetItems does with it.
        const int gekozen = rgSelectEKA->ItemIndex();
        rgSelectEKA->SetItems(items);
        rgSelectEKA->ArrangeButtons(true);
        rgSelectEKA->SetItemIndex(gekozen);
    });
    connect(bbOk, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbOkClick(); }); });
    connect(bbCancel, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        HelpContextString = "Instellingen_EKA_alert";
        ToonHelp();
    });
    // The personal list belongs to the current user, so without a data module the button does
    // nothing.
    connect(bbKlanten, &QPushButton::clicked, this, [this] {
        if (THlvDataModule* m = GetHlvDataModule())
            ToonPersoonlijkeKlantenlijst(this, m->HuidigeGebruiker.ID);
    });
}

void TdlgInstellingenEKAAlert::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    if (!ZokWinAanwezig()) {
        Straks(this, [this] {
            ZetModalResult(mrCancel);
            close();
        });
        return;
    }
    THlvDataModule* m = GetHlvDataModule();
    TInstellingenBestanden* bestanden = InstellingenBestanden();
    // Without settings files there is no network ini either; the facts below then report it as
    // neither open nor having the section.
    TIniFile* netwerk = bestanden ? bestanden->NetwerkIni() : nullptr;
    TEkaAlertInstellingenBron bron;
    bron.NetwerkIniOpen = netwerk != nullptr;
    bron.NetwerkHeeftSectie = netwerk && netwerk->SectionExists("EkaAlert");
    bron.NetwerkSchrijfbaar = bestanden && bestanden->NetwerkIniSchrijfbaar();
    bron.DbBeheerder = m && IsDbBeheerder(*m);
    bron.AlleenPersoonlijkeKlanten = m && m->PersoonlijkeLijst;
    bron.AutoFilterWachtwoord = m && m->AutoFilterWachtwoord;
    // The number is also kept in the dialog, because the click on cbxGlobalAlert needs it later to
    // build the BECON choice.
    bron.KantoorBECONnr = kantoorBECONnr_ = GetEkaAlertBECONnr();
    bron.HeeftEkaRechten = GetEKArechten();
    // The office line is looked up only for a user without EKA rights. When the user cannot be
    // read it stays empty.
    if (!bron.HeeftEkaRechten && m) {
        THlvGebruikerRec gebruiker;
        if (GetGebruiker(m->HuidigeGebruiker.ID, gebruiker))
            bron.KantoorRegel = KantoorRegel(gebruiker.KantoorID);
    }
    bron.WelkeEKAs = GetWelkeEKAs();
    // All facts are collected before this call, and the lines below only apply its answer. A
    // change to who may see or alter what belongs in that function, not here.
    const TEkaAlertInstellingenStand s = BepaalEkaAlertInstellingenStand(bron);

    cbxGlobalAlert->setVisible(s.GlobaalZichtbaar);
    cbxGlobalAlert->setChecked(s.GlobaalAangevinkt);
    cbxGlobalAlert->setEnabled(s.GlobaalIngeschakeld);
    rgSelectEKA->SetItems(s.Keuzes);
    rgSelectEKA->ArrangeButtons(true);
    // The index is set after the items, since it refers to a position in the new list.
    rgSelectEKA->SetItemIndex(s.GekozenKeuze);
    rgSelectEKA->setEnabled(s.KeuzeIngeschakeld);
    bbKlanten->setVisible(s.KlantenZichtbaar);
    bbKlanten->setEnabled(s.KlantenIngeschakeld);
    bbOk->setEnabled(s.OkIngeschakeld);
    for (THlvCheckBox* v : {cbxNieuweEKA, cbxTermijn, cbxShowBijStart})
        v->setEnabled(s.AlertsIngeschakeld);
    LGeenRechten->SetCaption(s.Melding);
    // An empty message hides the label, so it takes no room in the layout.
    LGeenRechten->setVisible(!s.Melding.empty());

    cbxNieuweEKA->setChecked(GetNieuweEKAs());
    cbxTermijn->setChecked(GetTermijnbewaking());
    cbxShowBijStart->setChecked(GetShowEKAbijStart());
    edDagen->setText(QString::number(GetDagenTermijn()));
    // Comes last because it reads the check marks set just above; setChecked does not emit
    // clicked, so nothing else would update the visibility.
    UpdateTekst();
}

void TdlgInstellingenEKAAlert::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    // Showing items at start-up only has meaning with at least one of the two warnings on. Hiding
    // the box leaves its check mark alone, and bbOkClick saves that mark either way.
    cbxShowBijStart->setVisible(cbxNieuweEKA->isChecked() || cbxTermijn->isChecked());
}

bool TdlgInstellingenEKAAlert::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // Only digits reach the days field; any other character beeps and is dropped.
    if (object == edDagen && gebeurtenis->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(gebeurtenis);
        const QString tekst = toets->text();
        // Keys without one printable character pass: Backspace carries a control character and the
        // cursor keys carry no text. So 7 reaches the field, while a letter or a minus sign does
        // not.
        if (tekst.size() == 1 && tekst[0].isPrint() && !(tekst[0] >= QLatin1Char('0') && tekst[0] <= QLatin1Char('9'))) {
            QApplication::beep();
            // Returning true consumes the key press, so the field never sees it.
            return true;
        }
    }
    return THlvDlgForm::eventFilter(object, gebeurtenis);
}

void TdlgInstellingenEKAAlert::bbOkClick()
{
    TEkaAlertWaarden w;
    w.NieuweEKAs = cbxNieuweEKA->isChecked();
    w.Termijnbewaking = cbxTermijn->isChecked();
    w.ShowEKAbijStart = cbxShowBijStart->isChecked();
    // The days go along as typed text, without conversion here.
    w.Dagen = VanQString(edDagen->text());
    // A negative index, with no choice made, is saved as 0, the personal client list.
    w.WelkeEKAs = std::max(0, rgSelectEKA->ItemIndex());
    TInstellingenBestanden* bestanden = InstellingenBestanden();
    std::string fout;
    // Saving for all users takes a box that is both visible and ticked, so a tick on a hidden box
    // does not count. An ini file that cannot be had is passed as null.
    if (!BewaarEkaAlertInstellingen(w, cbxGlobalAlert->isVisible() && cbxGlobalAlert->isChecked(),
                                    bestanden ? bestanden->LokaleIni() : nullptr,
                                    bestanden ? bestanden->NetwerkIni() : nullptr, fout)) {
        // Without a modal result the dialog stays open after a failed save, with everything the
        // user entered.
        MessageDialog(fout, mtError, mbOKAlleen, 0);
        return;
    }
    // The personal list is made only when it will be used: at least one warning on, choice 0
    // selected and the present list out of date. With choice 2, or with both warnings off, this
    // step is skipped.
    if ((w.NieuweEKAs || w.Termijnbewaking) && w.WelkeEKAs == 0 && !PersoonlijkeKlantenlijstActueel())
        if (THlvDataModule* m = GetHlvDataModule())
            MaakPersoonlijkeKlantenlijst(m->HuidigeGebruiker.ID);
    ZetModalResult(mrOk);
}

// ---- Starting them ----

void InstalleerEkaAlertSchermen()
{
    // The links are shared with the main frame, so assigning them here is enough to connect its
    // controls. Each call has a new dialog created, so no state is carried over from an earlier
    // showing.
    TFrameEkaAlert& a = HoofdFrameKoppelingen().Alert;
    a.ToonAlertLijst = [](QWidget*) {
        ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgEKAalert(e); }, nullptr);
    };
    a.ToonInstellingen = [](QWidget*) {
        ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgInstellingenEKAAlert(e); }, nullptr);
    };
}

} // namespace halvorin
