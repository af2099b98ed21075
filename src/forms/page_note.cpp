#include "forms/page_note.h"

#include "forms/column_grid.h"
#include "forms/column_grid_rules.h"
#include "forms/house_small_controls.h"
#include "forms/main_window_services.h"
#include "forms/note_store.h"
#include "forms/page_forms.h"
#include "forms/radio_group.h"
#include "forms/text_input_guard.h"
#include "forms/variable_binding.h"
#include "forms/window_positions.h"
#include "foundation/date_routines.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace halvorin {

namespace {

constexpr const char* kSectie = "NotitieScherm";
constexpr int kTitelLengte = 35;

// The text of a one-cell grid: the editor's text while it shows, in the column's stored form; a date that
// is no valid date gives an empty text.
std::string CelWaarde(THuisControl* control)
{
    auto* grid = dynamic_cast<TKolomGrid*>(control);
    if (!grid)
        return {};
    if (QLineEdit* editor = grid->Editor(); editor && editor->isVisible() && grid->EditorMode())
        grid->SetCells(0, 0, VanQString(editor->text()));
    std::string melding;
    if (ValideerCel(StripString(grid->GetCells(0, 0), grid->Kolom(0)), grid->Kolom(0), melding) != 0)
        return {};
    TTypeRec waarde;
    grid->HaalWaarde(waarde, 0, 0);
    return waarde.Tekst;
}

// The status group: reports each change to the dialog.
class TStatusGroep : public THlvRadioGroup {
public:
    using THlvRadioGroup::THlvRadioGroup;
    std::function<void()> NaWijziging;
    void WaardeGewijzigd() override
    {
        THlvRadioGroup::WaardeGewijzigd();
        if (NaWijziging)
            NaWijziging();
    }
};

std::string DatumMetStrepen(double datum)
{
    const std::string t = DatumNaarTekst(datum);
    return t.size() == 8 ? t.substr(0, 2) + "/" + t.substr(2, 2) + "/" + t.substr(4) : std::string();
}

int ItemVanSeverity(int severity)
{
    return severity >= 6 && severity <= 9 ? severity - 5 : 0;
}


} // namespace

std::vector<std::string> RegelsVan(const std::string& tekst)
{
    std::vector<std::string> regels;
    if (tekst.empty())
        return regels;
    std::string regel;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == '\r' || tekst[i] == '\n') {
            regels.push_back(regel);
            regel.clear();
            if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n')
                ++i;
        } else {
            regel += tekst[i];
        }
    }
    regels.push_back(regel);
    return regels;
}

THuisControl* MaakEenCelGrid(QWidget* ouder, TvalType soort, int lengte)
{
    auto* grid = new TKolomGrid(ouder);
    grid->Model().ZetAfmetingen(1, 1, 1, 1);
    grid->Kolom(0).SetValidatie(soort);
    if (lengte > 0 && soort != valDatumEE)
        grid->Kolom(0).SetMaxKars(static_cast<std::int16_t>(lengte));
    grid->NaLaden();
    // The grid sized itself to its cell; the dialog's layout keeps that size.
    grid->setFixedSize(grid->size());
    return grid;
}

TfrmNotitie::TfrmNotitie(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmNotitie"));
    setWindowFlag(Qt::Tool);
    setWindowTitle(QStringLiteral("Aantekening"));
    resize(520, 420);
    auto* indeling = new QVBoxLayout(this);

    titelRij_ = new QWidget(this);
    auto* titel = new QHBoxLayout(titelRij_);
    titel->setContentsMargins(0, 0, 0, 0);
    titel->addWidget(new QLabel(QStringLiteral("Titel"), titelRij_));
    kgTitel = MaakEenCelGrid(titelRij_, valTekst, kTitelLengte);
    kgTitel->Widget()->setObjectName(QStringLiteral("kgTitel"));
    titel->addWidget(kgTitel->Widget());
    titel->addStretch();
    indeling->addWidget(titelRij_);

    deadlineRij_ = new QWidget(this);
    auto* deadline = new QHBoxLayout(deadlineRij_);
    deadline->setContentsMargins(0, 0, 0, 0);
    deadline->addWidget(new QLabel(QStringLiteral("Oplossen voor"), deadlineRij_));
    kgDeadLine = MaakEenCelGrid(deadlineRij_, valDatumEE, 8);
    kgDeadLine->Widget()->setObjectName(QStringLiteral("kgDeadLine"));
    deadline->addWidget(kgDeadLine->Widget());
    deadline->addStretch();
    indeling->addWidget(deadlineRij_);

    indeling->addWidget(new QLabel(QStringLiteral("Notitie"), this));
    auto* midden = new QHBoxLayout;
    Memo1 = new THlvMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    midden->addWidget(Memo1, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Eigen markering"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* groep = new QHBoxLayout(GroupBox1);
    auto* status = new TStatusGroep(GroupBox1);
    rgStatus = status;
    rgStatus->setObjectName(QStringLiteral("rgStatus"));
    rgStatus->SetArrangement(baVertical);
    rgStatus->SetItems({"(geen)", "Nog niet gereed", "Opmerking", "Waarschuwing", "Showstopper"});
    rgStatus->setMinimumSize(150, 130);
    status->NaWijziging = [this] {
        Gewijzigd = true;
        ToonRegels();
    };
    groep->addWidget(rgStatus, 1);
    auto* snel = new QVBoxLayout;
    snel->setSpacing(2);
    struct Snel {
        QToolButton** knop;
        const char* naam;
        const char* tekst;
        const char* hint;
    };
    const Snel knoppen[] = {{&sbTeBeoordelen, "sbTeBeoordelen", "?", "Te beoordelen"},
                            {&sbKomtOvereen, "sbKomtOvereen", "=", "Komt overeen"},
                            {&sbWijktAf, "sbWijktAf", "<>", "Wijkt af"},
                            {&sbInBezwaar, "sbInBezwaar", "B", "In bezwaar"},
                            {&sbFout, "sbFout", "!", "Fout"}};
    for (int i = 0; i < 5; ++i) {
        auto* knop = new QToolButton(GroupBox1);
        knop->setObjectName(QLatin1String(knoppen[i].naam));
        knop->setText(QLatin1String(knoppen[i].tekst));
        knop->setToolTip(QLatin1String(knoppen[i].hint));
        knop->setAutoRaise(true);
        knop->setFixedSize(24, 22);
        connect(knop, &QToolButton::clicked, this, [this, i] { KiesStatus(i); });
        *knoppen[i].knop = knop;
        snel->addWidget(knop);
    }
    snel->addStretch();
    groep->addLayout(snel);
    midden->addWidget(GroupBox1);
    indeling->addLayout(midden, 1);

    datumRij_ = new QWidget(this);
    auto* datums = new QGridLayout(datumRij_);
    datums->setContentsMargins(0, 0, 0, 0);
    datums->addWidget(new QLabel(QStringLiteral("Datum invoer"), datumRij_), 0, 0);
    LDatumInvoer = new QLabel(datumRij_);
    LDatumInvoer->setObjectName(QStringLiteral("LDatumInvoer"));
    datums->addWidget(LDatumInvoer, 0, 1);
    datums->addWidget(new QLabel(QStringLiteral("Datum wijziging"), datumRij_), 1, 0);
    LDatumMutatie = new QLabel(datumRij_);
    LDatumMutatie->setObjectName(QStringLiteral("LDatumMutatie"));
    datums->addWidget(LDatumMutatie, 1, 1);
    datums->setColumnStretch(2, 1);

    auto* onder = new QHBoxLayout;
    onder->addWidget(datumRij_, 1);
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    connect(bbOk, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    onder->addWidget(bbOk, 0, Qt::AlignBottom);
    indeling->addLayout(onder);

    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // The memo never holds more than its limit.
        const QString tekst = Memo1->toPlainText();
        if (tekst.size() > maxLengte_) {
            QSignalBlocker blokkeer(Memo1);
            Memo1->setPlainText(tekst.left(maxLengte_));
            Memo1->moveCursor(QTextCursor::End);
        }
        Gewijzigd = true;
    });
}

void TfrmNotitie::InitVarList()
{
    THlvDlgForm::InitVarList();
    KoppelControl(Memo1);
    KoppelRadioGroupInteger(rgStatus, &statusItem_);
    KoppelKolomGrid(0, 0, kgTitel, &titel_);
    KoppelKolomGrid(0, 0, kgDeadLine, &deadline_);
    KoppelControl(bbOk);
}

void TfrmNotitie::Initialiseer(void* parameter)
{
    if (!parameter)
        throw std::runtime_error("TfrmNotitie.initialiseer: aStructure niet gevuld");
    rec_ = static_cast<TNoteRec*>(parameter);
    THlvDlgForm::Initialiseer(parameter);
    setWindowTitle(NaarQString(rec_->Titel));

    // Dark blue with light yellow under a dark scheme, the reverse otherwise.
    const QColor schema = HoofdForm ? HoofdForm->Kleur() : QColor();
    const bool donker = schema.isValid() && schema.red() <= 128 && schema.green() <= 128 && schema.blue() <= 128;
    const QColor blauw(0, 0, 139);
    const QColor geel(240, 240, 176);
    QPalette kleuren = Memo1->palette();
    kleuren.setColor(QPalette::Base, donker ? blauw : geel);
    kleuren.setColor(QPalette::Text, donker ? geel : blauw);
    Memo1->setPalette(kleuren);

    GroupBox1->setVisible(rec_->ToonMarkering);
    if (!rec_->ToonMarkering)
        Memo1->setFixedHeight(240);
    LeesVensterPositie(*this, *HaalLokaleIni(), kSectie);

    // A stored note longer than the storable length keeps its whole text.
    maxLengte_ = std::max(NotitieOpslag().MaxTekstLengte(), static_cast<int>(rec_->Tekst.size()));
    // A key or a paste beyond it is refused with a note.
    ZetMaxTekens(Memo1, maxLengte_);
    {
        QSignalBlocker blokkeer(Memo1);
        Memo1->setPlainText(NaarQString(rec_->Tekst.substr(0, static_cast<std::size_t>(maxLengte_))));
    }
    tekst_ = rec_->Tekst;
    titel_ = rec_->Titel.substr(0, kTitelLengte);
    deadline_ = rec_->Deadline;
    statusItem_ = ItemVanSeverity(rec_->Severity);
    LDatumInvoer->setText(NaarQString(DatumMetStrepen(rec_->DatumInvoer)));
    LDatumMutatie->setText(NaarQString(DatumMetStrepen(rec_->DatumMutatie)));
    // The controls show the values at once, whether or not the binding list is made yet.
    TTypeRec waarde;
    waarde.Soort = valTekst;
    waarde.Tekst = titel_;
    kgTitel->ZetWaarde(waarde, 0, 0);
    waarde.Tekst = deadline_;
    kgDeadLine->ZetWaarde(waarde, 0, 0);
    rgStatus->SetItemIndex(statusItem_);
    ToonRegels();
    Gewijzigd = false;
}

void TfrmNotitie::ToonRegels()
{
    const bool titel = !rec_ || rec_->ToonTitel;
    titelRij_->setVisible(titel);
    datumRij_->setVisible(titel);
    deadlineRij_->setVisible(titel && rgStatus->ItemIndex() > 0);
}

void TfrmNotitie::KiesStatus(int item)
{
    rgStatus->SetItemIndex(item);
}

bool TfrmNotitie::CloseQuery()
{
    if (rgStatus->ItemIndex() > 0 && Memo1->toPlainText().trimmed().isEmpty()) {
        MessageDialog("Geef een omschrijving voor uw waarschuwing in de notitie ", mtWarning, mbOKAlleen, 0);
        return false;
    }
    return THlvDlgForm::CloseQuery();
}

void TfrmNotitie::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvDlgForm::closeEvent(gebeurtenis);
    if (gebeurtenis->isAccepted() && rec_)
        BewaarNaarRecord();
}

void TfrmNotitie::BewaarNaarRecord()
{
    // Trailing empty lines are left out.
    QString tekst = Memo1->toPlainText();
    QStringList regels = tekst.split(QLatin1Char('\n'));
    while (!regels.isEmpty() && regels.last().trimmed().isEmpty())
        regels.removeLast();
    tekst = regels.join(QStringLiteral("\r\n"));
    SchrijfVensterPositie(*this, *HaalLokaleIni(), kSectie);

    const int item = rgStatus->ItemIndex();
    rec_->Severity = item >= 1 && item <= 4 ? item + 5 : 0;
    rec_->Tekst = VanQString(tekst);
    rec_->Deadline = rec_->Severity == 0 ? std::string() : CelWaarde(kgDeadLine);
    std::string titel = CelWaarde(kgTitel);
    if (titel.empty())
        titel = rec_->Tekst.substr(0, kTitelLengte);
    rec_->Titel = titel;
    if (rec_->Severity != 0 && rec_->Tekst.empty())
        rec_->Tekst = rec_->Titel;
}

void ToonNotitie(std::int32_t aangifteId, const std::string& subForm, const std::string& pagina,
                 std::int32_t contextNr)
{
    TNoteRec notitie;
    THlvNotitieRec opgeslagen;
    const bool metSleutel = aangifteId != 0 && !subForm.empty() && !pagina.empty();
    bool gevonden = false;
    if (metSleutel)
        gevonden = NotitieOpslag().ZoekNotitie(aangifteId, contextNr, pagina, subForm, opgeslagen);
    if (gevonden) {
        notitie.Titel = opgeslagen.Titel;
        notitie.Tekst = opgeslagen.Tekst;
        notitie.Severity = opgeslagen.Severity;
        notitie.Deadline = opgeslagen.DatumDeadline;
        notitie.DatumInvoer = opgeslagen.DatumInvoer;
        notitie.DatumMutatie = opgeslagen.DatumMutatie;
    } else {
        notitie.Titel = pagina;
        if (HoofdForm && aangifteId == 0 && HoofdForm->NotitiesInGebruik())
            HoofdForm->BestandsNotitie(subForm, pagina, notitie.Tekst, notitie.Severity);
        THlvSubForm* huidig = HoofdForm ? HoofdForm->HuidigeSubForm() : nullptr;
        if (huidig && VanQString(huidig->objectName()) == subForm)
            if (const std::vector<std::string>* regels = huidig->PaginaNotitie(pagina)) {
                std::string tekst;
                for (std::size_t i = 0; i < regels->size(); ++i)
                    tekst += (i ? "\r\n" : "") + (*regels)[i];
                notitie.Tekst = tekst;
            }
    }

    const auto maak = [](QWidget* eigenaar) -> THlvDlgForm* { return new TfrmNotitie(eigenaar); };
    if (HoofdForm) {
        HoofdForm->ModaleDialoog(maak, &notitie);
    } else {
        THlvDlgForm* dialoog = nullptr;
        THlvDlgForm::MaakEnToon(dialoog, maak, nullptr, nullptr, &notitie, true);
        delete dialoog;
    }

    if (metSleutel) {
        THlvNotitieRec rec;
        rec.Nieuw = !gevonden;
        rec.AangifteID = aangifteId;
        rec.SubForm = subForm;
        rec.Pagina = pagina;
        rec.Kenmerk = contextNr;
        rec.Titel = notitie.Titel;
        rec.Tekst = notitie.Tekst;
        rec.Severity = notitie.Severity;
        rec.DatumDeadline = notitie.Deadline;
        if (!rec.Tekst.empty() || !rec.Nieuw)
            NotitieOpslag().BergNotitie(rec);
    }

    if (HoofdForm && subForm == HoofdForm->HuidigeSubFormNaam() && pagina == HoofdForm->HuidigePaginaNaam()) {
        if (THlvSubForm* huidig = HoofdForm->HuidigeSubForm())
            huidig->ZetPaginaNotitie(RegelsVan(notitie.Tekst));
        if (aangifteId != 0 || HoofdForm->NotitiesInGebruik()) {
            std::string markering =
                "Eigen markering via notitie bij " + HoofdForm->HuidigeTocTekst() + "\r\n" + notitie.Tekst;
            HoofdForm->ZetEigenMarkering(notitie.Severity, markering.substr(0, 255));
        }
    }
}

} // namespace halvorin
