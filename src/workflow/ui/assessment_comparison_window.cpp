#include "forms/text_input_guard.h"
#include "workflow/ui/assessment_comparison_window.h"

#include "workflow/ui/assessment_frame.h"
#include "workflow/ui/assessment_printout_form.h"
#include "workflow/ui/assessment_screen_parts.h"
#include "workflow/ui/dialog_buttons.h"

#include "database/assessments.h"
#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_images.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window_services.h"
#include "forms/radio_group.h"
#include "forms/window_positions.h"
#include "foundation/fiscal_numbers.h"
#include "foundation/ini_file.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "returnmodel/code_tables.h"
#include "workflow/assessment_comparison.h"
#include "workflow/eka_alert_list.h"
#include "workflow/assessment_view.h"
#include "workflow/planning_settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace halvorin {

namespace {

QPointer<TfrmAanslagVerg>& OpenVenster()
{
    static QPointer<TfrmAanslagVerg> venster;
    return venster;
}

} // namespace

TfrmAanslagVerg::TfrmAanslagVerg(QWidget* eigenaar) : THlvWindowForm(eigenaar)
{
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("frmAanslagVerg"));
    setWindowTitle(QStringLiteral("Aanslag vergelijken"));
    // The title names the trade name and the kind of assessment: the window is at least as wide as the title,
    // with room for the title bar's icon and buttons, so that it is not cut at the right.
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString& titel) {
        QFont vet = QApplication::font("QMdiSubWindowTitleBar");
        vet.setBold(true);
        constexpr int kIcoonEnKnoppen = 150;
        setMinimumWidth(QFontMetrics(vet).horizontalAdvance(titel) + kIcoonEnKnoppen);
    });
    OpenVenster() = this;
    DrukAanslag = [](const THlvAanslagRec& rec) { DrukAanslagAf(rec); };

    auto* hoofd = new QVBoxLayout(this);
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* links = new QVBoxLayout;
    boven->addLayout(links);

    auto* info = new QGridLayout;
    const auto regel = [&](int rij, TNewLabel*& kop, const char* kopNaam, const char* tekst, TNewLabel*& waarde,
                           const char* naam) {
        kop = Label(this, kopNaam, tekst);
        waarde = Label(this, naam);
        info->addWidget(kop, rij, 0);
        info->addWidget(waarde, rij, 1);
    };
    regel(0, Lperiode, "Lperiode", "Periode", LAanslagperiode, "LAanslagperiode");
    regel(1, LtxtBestelNummer, "LtxtBestelNummer", "Bestelnummer", LBestelNummer, "LBestelNummer");
    regel(2, LtxtBeconnummer, "LtxtBeconnummer", "Beconnummer", LBeconNummer, "LBeconNummer");
    regel(3, LTxtBelastingnummer, "LTxtBelastingnummer", "Belastingnummer", LFiNummer, "LFiNummer");
    links->addLayout(info);
    cbxOnGelezen = new THlvCheckBox(QStringLiteral("Markeren als ongelezen"), this);
    cbxOnGelezen->setObjectName(QStringLiteral("cbxOnGelezen"));
    links->addWidget(cbxOnGelezen);

    std::vector<TStatusKnop> keuzes;
    const char* namen[] = {"sbTeBeoordelen", "sbKomtOvereen", "sbWijktAf", "sbOpnieuw", "sbAfgehandeld",
                           "sbGearchiveerd"};
    for (std::size_t i = 0; i < VergelijkStatussen().size(); ++i)
        keuzes.push_back({VergelijkStatussen()[i].Tekst, VergelijkStatussen()[i].Code, namen[i]});
    statusGroep_ = BouwStatusGroep(this, keuzes, [this](std::int32_t code) {
        ZetStatus(code);
        Gewijzigd = true;
        UpdateVerzoek();
    });
    const TStatusGroep& g = statusGroep_;
    gbStatusEKA = g.gbStatusEKA;
    pcStatus = g.pcStatus;
    tsStatus = g.tsStatus;
    tsBezwaar = g.tsBezwaar;
    rgStatus = g.rgStatus;
    for (int i = 0; i < 6; ++i)
        sbStatus[i] = g.Knoppen[static_cast<std::size_t>(i)];
    LIndienenVoor = g.LIndienenVoor;
    LProFormaOp = g.LProFormaOp;
    LInBezwaar = g.LInBezwaar;
    LIngediendOp = g.LIngediendOp;
    LNaamGebr = g.LNaamGebr;
    bbBezwaar = g.bbBezwaar;
    rgStatus->OnClick = [this] {
        if (laden_ || rgStatus->ItemIndex() < 0)
            return;
        StatusLetter = std::string(1, VergelijkStatussen()[static_cast<std::size_t>(rgStatus->ItemIndex())].Letter);
        Gewijzigd = true;
    };
    HlvSpeedButton1 = VoegKnopToe(gbStatusEKA, g.BezwaarRij, "HlvSpeedButton1", "");
    HlvSpeedButton1->setVisible(false);
    links->addWidget(gbStatusEKA);

    LToelichting = Label(this, "LToelichting", "Toelichting");
    links->addWidget(LToelichting);
    emToelichting = new THlvMemo(this);
    emToelichting->setObjectName(QStringLiteral("emToelichting"));
    emToelichting->setMaximumHeight(QFontMetrics(emToelichting->font()).height() * 4 + 8);
    // The column holds 255 characters: a longer text is refused as it is typed or pasted.
    ZetMaxTekens(emToelichting, 255);
    links->addWidget(emToelichting);
    connect(emToelichting, &QPlainTextEdit::textChanged, this, [this] {
        if (laden_)
            return;
        std::string tekst = VanQString(emToelichting->toPlainText());
        if (tekst.size() > 255) {
            tekst.resize(255);
            emToelichting->setPlainText(NaarQString(tekst));
        }
        FrameAanslagen11->Gegevens().AanslagRec.Toelichting = tekst;
        Gewijzigd = true;
    });
    links->addStretch(1);

    frameHouder_ = VoegAanslagFrameToe(this, boven, FrameAanslagen11);

    auto* onder = new QHBoxLayout;
    sbPrior = VoegKnopToe(this, onder, "sbPrior", "Vorige aanslag");
    sbNext = VoegKnopToe(this, onder, "sbNext", "Volgende aanslag");
    sbPrior->setVisible(false);
    sbNext->setVisible(false);
    onder->addStretch(1);
    bbAfdrukken = VoegKnopToe(this, onder, "bbAfdrukken", "Afdrukken");
    bbHelp = VoegKnopToe(this, onder, "bbHelp", "&Help");
    bbterug = VoegKnopToe(this, onder, "bbterug", "Sluiten");
    bbterug->setToolTip(QStringLiteral("Sluit venster"));
    hoofd->addLayout(onder);

    const auto opslaanBijWijziging = [this] {
        if (!Gewijzigd)
            return;
        FrameAanslagen11->SlaEKAOpInHlvAanslagen(GekozenStatus());
        Gewijzigd = false;
    };
    connect(sbPrior, &QPushButton::clicked, this, [opslaanBijWijziging] { VangUitzondering(opslaanBijWijziging); });
    connect(sbNext, &QPushButton::clicked, this, [opslaanBijWijziging] { VangUitzondering(opslaanBijWijziging); });
    connect(HlvSpeedButton1, &QPushButton::clicked, this, [this] { UpdateVerzoek(); });
    connect(bbBezwaar, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbBezwaarClick(); }); });
    connect(bbAfdrukken, &QPushButton::clicked, this, [this] { VangUitzondering([this] { bbAfdrukkenClick(); }); });
    connect(bbterug, &QPushButton::clicked, this, [this] { Sluit(mrOk); });
    connect(bbHelp, &QPushButton::clicked, this, [this] {
        HelpContextString = "SchermEKA";
        ToonHelp();
    });
    if (HoofdForm)
        HoofdForm->ZetKleurEnFont(this);
}

TfrmAanslagVerg::~TfrmAanslagVerg()
{
    if (OpenVenster() == this)
        OpenVenster() = nullptr;
}

TfrmAanslagVerg* TfrmAanslagVerg::Open()
{
    return OpenVenster().data();
}

bool TfrmAanslagVerg::AlleenBerekend() const
{
    return FrameAanslagen11->AlleenBerekend();
}

void TfrmAanslagVerg::InitVarList()
{
    THlvWindowForm::InitVarList();
    FrameAanslagen11->KoppelVariabelen();
}

void TfrmAanslagVerg::CalcPagina()
{
    THlvWindowForm::CalcPagina();
    FrameAanslagen11->BerekenTotalen();
}

void TfrmAanslagVerg::UpdateTekst()
{
    THlvWindowForm::UpdateTekst();
    FrameAanslagen11->ZetTeksten();
}

void TfrmAanslagVerg::ToonEkaLabels(bool zichtbaar)
{
    for (QWidget* w : std::initializer_list<QWidget*>{LtxtBestelNummer, LBestelNummer, LtxtBeconnummer, LBeconNummer,
                                                      LTxtBelastingnummer, LFiNummer, Lperiode, LAanslagperiode,
                                                      rgStatus, pcStatus, gbStatusEKA, emToelichting, LToelichting})
        w->setVisible(zichtbaar);
    for (int i = 0; i < 6; ++i)
        if (i != 3)
            sbStatus[i]->setVisible(zichtbaar);
}

void TfrmAanslagVerg::ToonAanslag(std::int32_t aanslagID)
{
    TFrameAanslagen1& f = *FrameAanslagen11;
    const std::int32_t getoond = f.AlleenBerekend() ? f.CalcRec().ID : f.AanslagRec().ID;
    if (aanslagID != 0 && aanslagID == getoond)
        return;
    const std::int32_t ekaID = GetEkaIDVanAanslag(aanslagID);
    THlvEKARec eka;
    if (ekaID != 0 && GetEKA(ekaID, eka, nullptr)) {
        ToonEKA(eka);
        return;
    }
    laden_ = true;
    f.SetAlleenBerekend(false);
    f.LaadAanslag(aanslagID);
    f.SetAlleenBerekend(f.AanslagRec().ID == 0 && f.CalcGevonden());
    AanslagID = aanslagID;
    ToonEkaLabels(!f.AlleenBerekend());
    if (f.AlleenBerekend()) {
        setWindowTitle(NaarQString(VergelijkingTitel(f.CalcRec(), true)));
        ZetStatus(0);
    } else {
        setWindowTitle(NaarQString(VergelijkingTitel(f.AanslagRec(), false)));
        ToonBezwaarStatus();
    }
    // The EKA's number labels say nothing for an assessment without EKA.
    for (TNewLabel* l : {LBestelNummer, LBeconNummer, LFiNummer, LAanslagperiode})
        l->SetCaption("");
    emToelichting->setPlainText(NaarQString(f.AanslagRec().Toelichting));
    laden_ = false;
    initzelfstandig();
    // Placed after the texts are set: the heading and "Nieuwe aanslag" decide the frame's room.
    PlaatsFrame();
    LaatSchermBij();
}

void TfrmAanslagVerg::ToonEKA(const THlvEKARec& eka)
{
    if (TdlgShowEKA* viewer = TdlgShowEKA::Open(); viewer && viewer->isVisible() && viewer->EkaID != eka.ID) {
        viewer->ToonEka(eka.ID);
        return;
    }
    laden_ = true;
    TFrameAanslagen1& f = *FrameAanslagen11;
    f.SetAlleenBerekend(false);
    f.Gegevens().KlantID = eka.KlantID;
    f.SetJaar(eka.Belastingjaar);
    f.LaadEKA(eka.ID);
    f.Vul_AanslagRec_CALC();
    THlvAanslagRec& rec = f.Gegevens().AanslagRec;
    rec.AanslagCode = eka.Aanslagsoort;
    rec.EkaID = eka.ID;
    rec.Aanslagnummer = eka.Aanslagnummer;
    rec.WijktAf = eka.Status;
    f.SetAanslagDatum(eka.Dagtekening);
    AanslagID = rec.ID;
    ToonEkaLabels(true);
    LAanslagperiode->SetCaption(eka.Aanslagperiode);
    LFiNummer->SetCaption(FiscaalNummerNegenCijfers(eka.FiNummer));
    LBestelNummer->SetCaption(std::to_string(eka.Bestelnummer));
    LBeconNummer->SetCaption(eka.BECONnr);
    cbxOnGelezen->setChecked(false);
    emToelichting->setPlainText(NaarQString(rec.Toelichting));
    setWindowTitle(NaarQString(VergelijkingTitel(eka)));
    ToonBezwaarStatus();
    laden_ = false;
    initzelfstandig();
    // Placed after the texts are set: the heading and "Nieuwe aanslag" decide the frame's room.
    PlaatsFrame();
}

void TfrmAanslagVerg::PlaatsFrame()
{
    PlaatsAanslagFrame(*FrameAanslagen11, *frameHouder_);
    adjustSize();
}

void TfrmAanslagVerg::ZetStatus(std::int32_t code)
{
    laden_ = true;
    const char letter = EkaStatusLetter(code);
    StatusLetter = letter == ' ' ? std::string() : std::string(1, letter);
    rgStatus->SetItemIndex(VergelijkStatusKeuze(StatusLetter));
    laden_ = false;
    pcStatus->setCurrentWidget(VergelijkingToontBezwaar(code) ? tsBezwaar : tsStatus);
    BezwaarBeeld = EkaStatusIndex(BezwaarKnopStatus(code));
    if (TdmHlvImages* beelden = dmHlvImages())
        bbBezwaar->setIcon(QIcon(beelden->imlEkaStatussen.Beeld(BezwaarBeeld)));
}

void TfrmAanslagVerg::ToonBezwaarStatus()
{
    const THlvAanslagRec& rec = FrameAanslagen11->AanslagRec();
    ToonBezwaarSamenvatting(statusGroep_, BezwaarSamenvatting(rec));
    ZetStatus(rec.WijktAf);
}

std::int32_t TfrmAanslagVerg::GekozenStatus()
{
    return halvorin::GekozenStatus(StatusLetter);
}

void TfrmAanslagVerg::SlaOpBijSluiten()
{
    if (VerlaatControlOk())
        FrameAanslagen11->SlaEKAOpInHlvAanslagen(GekozenStatus());
}

bool TfrmAanslagVerg::Ongelezen()
{
    return cbxOnGelezen->isChecked();
}

bool TfrmAanslagVerg::MoetZichtbaarZijn(std::int32_t ekaID)
{
    return isVisible() || (ekaID != 0 && FrameAanslagen11->AanslagRec().EkaID == ekaID &&
                           FrameAanslagen11->AanslagRec().ID != 0);
}

void TfrmAanslagVerg::FocusOpSluiten()
{
    bbterug->setFocus();
}

void TfrmAanslagVerg::bbBezwaarClick()
{
    THlvAanslagRec& rec = FrameAanslagen11->Gegevens().AanslagRec;
    if (rec.ID == 0 && !FrameAanslagen11->AanslagIngevuld()) {
        if (MessageDialog("In deze aanslag zijn nog geen gegevens ingevuld.\r\nWilt u toch in bezwaar gaan?.",
                          mtConfirmation, mbJaNee, 0) != mrYes)
            return;
        rec.Toelichting = "In Bezwaar";
        Gewijzigd = true;
    }
    if (TdlgShowEKA* viewer = TdlgShowEKA::Open(); viewer && viewer->isVisible()) {
        viewer->NaarBezwaar();
        return;
    }
    if (Modaal()) {
        Sluit(mrNaarBezwaar);
        return;
    }
    Sluit(mrOk);
    if (OpenBezwaarEnBeroepSlot())
        OpenBezwaarEnBeroepSlot()(parentWidget(), FrameAanslagen11->AanslagRec().ID);
}

void TfrmAanslagVerg::bbAfdrukkenClick()
{
    // The printout reads the assessment from the database: what the user typed is stored first, as closing the
    // window stores it.
    if (Gewijzigd) {
        if (!VerlaatControlOk())
            return;
        FrameAanslagen11->SlaEKAOpInHlvAanslagen(GekozenStatus());
        Gewijzigd = false;
    }
    const TFrameAanslagen1& f = *FrameAanslagen11;
    if (DrukAanslag)
        DrukAanslag(f.AlleenBerekend() ? f.CalcRec() : f.AanslagRec());
}

bool TfrmAanslagVerg::ToetsVooraf(QKeyEvent* toets)
{
    if (toets->type() == QEvent::KeyPress && toets->modifiers() == Qt::NoModifier) {
        TdlgShowEKA* viewer = TdlgShowEKA::Open();
        switch (toets->key()) {
        case Qt::Key_Escape:
            Sluit(mrOk);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (viewer && viewer->isVisible()) {
                const bool volgende = toets->key() == Qt::Key_PageDown;
                VangUitzondering([viewer, volgende] { viewer->GaNaarEka(volgende); });
            }
            return true;
        case Qt::Key_F1:
            HelpContextString = "SchermEKA";
            ToonHelp();
            return true;
        default:
            break;
        }
    }
    return THlvWindowForm::ToetsVooraf(toets);
}

void TfrmAanslagVerg::showEvent(QShowEvent* gebeurtenis)
{
    THlvWindowForm::showEvent(gebeurtenis);
    if (TIniFile* ini = EkaGebruikersInstellingen(); ini && !AlleenBerekend())
        LeesVensterPositie(*this, *ini, objectName().toStdString());
}

void TfrmAanslagVerg::hideEvent(QHideEvent* gebeurtenis)
{
    if (TIniFile* ini = EkaGebruikersInstellingen(); ini && !AlleenBerekend())
        VangUitzondering([this, ini] { SchrijfVensterPositie(*this, *ini, objectName().toStdString()); });
    THlvWindowForm::hideEvent(gebeurtenis);
}

void TfrmAanslagVerg::closeEvent(QCloseEvent* gebeurtenis)
{
    THlvWindowForm::closeEvent(gebeurtenis);
    if (!gebeurtenis->isAccepted())
        return;
    // Beside the viewer the viewer stores when it moves on; standing alone the window stores itself.
    if (!TdlgShowEKA::Open() || !TdlgShowEKA::Open()->isVisible())
        VangUitzondering([this] { SlaOpBijSluiten(); });
    if (lus_)
        lus_->quit();
}

void TfrmAanslagVerg::Sluit(int resultaat)
{
    modalResult_ = resultaat;
    close();
}

int TfrmAanslagVerg::ShowModal()
{
    QEventLoop lus;
    lus_ = &lus;
    modalResult_ = 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    lus.exec();
    lus_ = nullptr;
    return modalResult_ == 0 ? mrCancel : modalResult_;
}

int ToonAanslagVerg(std::int32_t aanslagID, QWidget* eigenaar)
{
    if (TfrmAanslagVerg* open = TfrmAanslagVerg::Open()) {
        open->ToonAanslag(aanslagID);
        if (!open->isVisible())
            open->show();
        return 1;
    }
    int resultaat = mrCancel;
    {
        std::unique_ptr<TfrmAanslagVerg> venster(new TfrmAanslagVerg(eigenaar));
        venster->VoltooiAanmaken();
        venster->ToonAanslag(aanslagID);
        resultaat = venster->ShowModal();
    }
    return resultaat;
}

void InstalleerAanslagVergelijking()
{
    EkaVergelijkingMaker() = [](QWidget* eigenaar) -> TEkaVergelijking* {
        auto* venster = new TfrmAanslagVerg(eigenaar);
        venster->VoltooiAanmaken();
        return venster;
    };
}

} // namespace halvorin
