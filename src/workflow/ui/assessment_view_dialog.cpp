/*
 * Shows one assessment, received or only computed, with its status, and stores what the user
 * changes. Initialiseer passes the id to ToonAanslag, which loads the frame, decides which side to
 * show, places it and brings the screen up to date. Gewijzigd governs storing: choosing a status
 * sets it, and SlaOp does nothing while it is false. Buttons, page keys, printing and closing all
 * store through SlaOp. The flag's earlier value is put aside on opening and given back on closing.
 */
#include "workflow/ui/assessment_view_dialog.h"

#include "database/assessments.h"
#include "forms/hlv_form.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/radio_group.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/code_tables.h"
#include "workflow/assessment_view.h"
#include "workflow/ui/assessment_frame.h"
#include "workflow/ui/assessment_printout_form.h"
#include "workflow/ui/assessment_screen_parts.h"
#include "workflow/ui/dialog_buttons.h"
#include "workflow/ui/interest_controls.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// The order is that of the radio items: entry i goes with StatusVanRadioItem(i) and with the i-th
// button name in the constructor, so all three must change together.
const char* const kStatusItems[] = {"Nog te beoordelen", "Komt overeen", "Wijkt af", "Afgehandeld", "Gearchiveerd"};

} // namespace

TdlgShowAanslag::TdlgShowAanslag(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgShowAanslag"));
    setWindowTitle(QStringLiteral("Aanslag"));
    // Printing goes through a function member, so a holder of the dialog can replace it; when it
    // is empty, bbAfdrukkenClick prints nothing.
    DrukAanslag = [](const THlvAanslagRec& aanslag) { DrukAanslagAf(aanslag); };
    auto* hoofd = new QVBoxLayout(this);
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);

    std::vector<TStatusKnop> keuzes;
    const char* namen[] = {"sbTeBeoordelen", "sbKomtOvereen", "sbWijktAf", "sbAfgehandeld", "sbGearchiveerd"};
    for (int i = 0; i < 5; ++i)
        keuzes.push_back({kStatusItems[i], StatusVanRadioItem(i), namen[i]});
    // The flag is set here and not in ZetStatus, because ZetStatus also runs when an assessment is
    // merely loaded.
    statusGroep_ = BouwStatusGroep(this, keuzes, [this](std::int32_t code) {
        ZetStatus(code);
        Gewijzigd = true;
    });
    const TStatusGroep& g = statusGroep_;
    gbStatusEKA = g.gbStatusEKA;
    pcStatus = g.pcStatus;
    tsStatus = g.tsStatus;
    tsBezwaar = g.tsBezwaar;
    rgStatus = g.rgStatus;
    // Indexes 0 to 4 rely on the order in which keuzes was filled above; a status inserted there
    // shifts every button after it.
    sbTeBeoordelen = g.Knoppen[0];
    sbKomtOvereen = g.Knoppen[1];
    sbWijktAf = g.Knoppen[2];
    sbAfgehandeld = g.Knoppen[3];
    sbGearchiveerd = g.Knoppen[4];
    LIndienenVoor = g.LIndienenVoor;
    LProFormaOp = g.LProFormaOp;
    LInBezwaar = g.LInBezwaar;
    LIngediendOp = g.LIngediendOp;
    LNaamGebr = g.LNaamGebr;
    bbBezwaar = g.bbBezwaar;
    rgStatus->OnClick = [this] {
        // Choosing a status is a change of the assessment: it is stored with the rest.
        status_ = StatusVanRadioItem(rgStatus->ItemIndex());
        Gewijzigd = true;
    };
    boven->addWidget(gbStatusEKA, 0, Qt::AlignTop);

    frameHouder_ = VoegAanslagFrameToe(this, boven, FrameAanslagen11);

    auto* onder = new QHBoxLayout;
    sbPrior = VoegKnopToe(this, onder, "sbPrior", "Vorige aanslag");
    sbNext = VoegKnopToe(this, onder, "sbNext", "Volgende aanslag");
    onder->addStretch(1);
    bbAfdrukken = VoegKnopToe(this, onder, "bbAfdrukken", "Afdrukken");
    bbHelp = VoegKnopToe(this, onder, "bbHelp", "Hulp bij dit scherm");
    bbOk = VoegKnopToe(this, onder, "bbOk", "&Sluiten");
    bbOk->setDefault(true);
    hoofd->addLayout(onder);

    connect(sbPrior, &QPushButton::clicked, this, [this] { VangUitzondering([this] { SlaOp(); }); });
    connect(sbNext, &QPushButton::clicked, this, [this] { VangUitzondering([this] { SlaOp(); }); });
    connect(bbOk, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(bbAfdrukken, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbAfdrukkenClick(); }); });
    connect(bbHelp, &QPushButton::clicked, this, [this] { ToonHelp(); });
}

TdlgShowAanslag::~TdlgShowAanslag() = default;

void TdlgShowAanslag::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    bbBezwaar->setEnabled(false);
    // The flag is kept and cleared before loading, so that only changes made in this window lead
    // to storing. closeEvent puts the old value back.
    bewaardGewijzigd_ = Gewijzigd;
    Gewijzigd = false;
    if (parameter != nullptr)
        ToonAanslag(*static_cast<const std::int32_t*>(parameter));
}

// This override and the two after it let the base class do its step first and then pass the same
// step to the embedded frame, which has no framework calls of its own.
void TdlgShowAanslag::InitVarList()
{
    THlvDlgForm::InitVarList();
    FrameAanslagen11->KoppelVariabelen();
}

void TdlgShowAanslag::CalcPagina()
{
    THlvDlgForm::CalcPagina();
    FrameAanslagen11->BerekenTotalen();
}

void TdlgShowAanslag::UpdateTekst()
{
    THlvDlgForm::UpdateTekst();
    FrameAanslagen11->ZetTeksten();
}

void TdlgShowAanslag::SetHelpContext()
{
    HelpContextString = "SchermEKA";
}

void TdlgShowAanslag::ToonAanslag(std::int32_t id)
{
    // Showing the same assessment again is skipped only after a complete load. klaar_ stays false
    // until the last step, so if an exception breaks off the loading, a second call with the same
    // id loads afresh.
    if (id == aanslagID_ && klaar_)
        return;
    klaar_ = false;
    aanslagID_ = id;
    TFrameAanslagen1& f = *FrameAanslagen11;
    f.LaadAanslag(id);
    // A row without an entered assessment is a computed one.
    f.SetAlleenBerekend(f.AanslagRec().ID == 0 && f.CalcGevonden());
    if (f.AlleenBerekend()) {
        setWindowTitle(NaarQString("Berekende aanslag " + AangifteSoortAfkorting(f.CalcRec().BelastingSoort) + " " +
                                   std::to_string(f.CalcRec().Jaar)));
        ZetStatus(0);
    } else {
        setWindowTitle(NaarQString("Aanslag " + AangifteSoortAfkorting(f.AanslagRec().BelastingSoort) + " " +
                                   std::to_string(f.AanslagRec().Jaar)));
        ToonBezwaarStatus();
    }
    // A computed assessment has no status to choose, so the whole group disappears. This comes
    // before PlaatsFrame, whose adjustSize must count with the room that frees, and
    // SetAlleenBerekend comes earlier still because the frame's offset depends on it.
    gbStatusEKA->setVisible(!f.AlleenBerekend());
    PlaatsFrame();
    AllesNaarScherm();
    LaatSchermBij();
    klaar_ = true;
}

void TdlgShowAanslag::PlaatsFrame()
{
    PlaatsAanslagFrame(*FrameAanslagen11, *frameHouder_);
    adjustSize();
}

void TdlgShowAanslag::ToonBezwaarStatus()
{
    const TBezwaarSamenvatting s = BezwaarSamenvatting(FrameAanslagen11->AanslagRec());
    ToonBezwaarSamenvatting(statusGroep_, s);
    ZetStatus(s.Status);
}

// Keeps the code itself in status_ besides selecting the radio item, so that GekozenStatus can
// return it when the radio group does not decide. The code also chooses between the status page
// and the objection page.
void TdlgShowAanslag::ZetStatus(std::int32_t code)
{
    status_ = code;
    rgStatus->SetItemIndex(StatusRadioItem(code));
    pcStatus->setCurrentWidget(StatusToontBezwaar(code) ? tsBezwaar : tsStatus);
}

// The radio item counts only while its page is in front and an item is chosen. Otherwise the last
// code set is returned, so storing an assessment with a running objection keeps its status.
std::int32_t TdlgShowAanslag::GekozenStatus() const
{
    if (pcStatus->currentWidget() == tsStatus && rgStatus->ItemIndex() >= 0)
        return StatusVanRadioItem(rgStatus->ItemIndex());
    return status_;
}

// The field being edited must be accepted before anything is stored; a refusal leaves the change
// pending. The flag is cleared last, so an exception while storing leaves it set and the next
// attempt stores again.
void TdlgShowAanslag::SlaOp()
{
    if (!Gewijzigd)
        return;
    if (!VerlaatVeldOk())
        return;
    FrameAanslagen11->SlaEKAOpInHlvAanslagen(GekozenStatus());
    Gewijzigd = false;
}

void TdlgShowAanslag::bbAfdrukkenClick()
{
    // The printout reads the assessment from the database: what the user typed is stored first, as every way out
    // of this window stores it, so that a new assessment prints its amounts and not only the headings.
    if (Gewijzigd) {
        // Asked here although SlaOp asks it too: SlaOp returns no result, so a refusal there would
        // go unnoticed and the printout would go on with the old data.
        if (!VerlaatVeldOk())
            return;
        SlaOp();
    }
    const TFrameAanslagen1& f = *FrameAanslagen11;
    if (DrukAanslag)
        DrukAanslag(f.AlleenBerekend() ? f.CalcRec() : f.AanslagRec());
}

bool TdlgShowAanslag::ToetsVooraf(QKeyEvent* toets)
{
    // A key with any modifier, such as Shift+F1, goes to the base class, as does every key other
    // than these four.
    const int sleutel = toets->key();
    if (toets->modifiers() != Qt::NoModifier ||
        (sleutel != Qt::Key_Escape && sleutel != Qt::Key_F1 && sleutel != Qt::Key_PageUp &&
         sleutel != Qt::Key_PageDown))
        return THlvDlgForm::ToetsVooraf(toets);
    // The four keys act when released and are consumed both ways.
    if (toets->type() == QEvent::KeyRelease && !toets->isAutoRepeat()) {
        // A held key sends repeated releases marked as auto-repeat; the test above skips those, so
        // holding a key acts once, at the real release.
        if (sleutel == Qt::Key_Escape)
            ZetModalResult(mrOk);
        else if (sleutel == Qt::Key_F1)
            ToonHelp();
        else
            SlaOp();
    }
    return true;
}

void TdlgShowAanslag::closeEvent(QCloseEvent* gebeurtenis)
{
    // The base class decides first whether the window may close. If it refuses, nothing is stored
    // and the flag stays as it is, since the user goes on working here.
    THlvDlgForm::closeEvent(gebeurtenis);
    if (!gebeurtenis->isAccepted())
        return;
    // An exception while storing is caught here, so that the line below still restores the flag
    // for whoever opened the window.
    VangUitzondering([this] { SlaOp(); });
    Gewijzigd = bewaardGewijzigd_;
}

int ToonAanslagDialoog(std::int32_t aanslagID)
{
    // Initialiseer reads the parameter as a pointer to a 32-bit integer, so the variable must have
    // exactly this type; it lives on the stack for as long as the modal dialog runs.
    std::int32_t id = aanslagID;
    return ToonWerkstroomDialoog([](QWidget* e) -> THlvDlgForm* { return new TdlgShowAanslag(e); }, &id);
}

} // namespace halvorin
