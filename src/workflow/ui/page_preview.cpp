#include "workflow/ui/page_preview.h"

#include "foundation/ui/window_placement.h"
#include "reports/line_report.h"
#include "reports/ui/line_devices.h"
#include "reports/ui/screen_preview.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace halvorin {

TfrmSchermAf::TfrmSchermAf(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("frmSchermAf"));
    setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    kolom->setSpacing(0);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    pBackGround = new QWidget;
    pBackGround->setObjectName(QStringLiteral("pBackGround"));
    pImage = new QLabel(pBackGround);
    pImage->setObjectName(QStringLiteral("pImage"));
    pImage->move(10, 10);
    scroll_->setWidget(pBackGround);
    scroll_->viewport()->installEventFilter(this);
    kolom->addWidget(scroll_, 1);

    pOnder = new QWidget(this);
    pOnder->setObjectName(QStringLiteral("pOnder"));
    pOnder->setAutoFillBackground(true);
    auto* rij = new QHBoxLayout(pOnder);
    const auto knop = [this](QWidget* ouder, QHBoxLayout* laag, const char* naam, const char* tekst,
                             const char* hint) {
        auto* b = new QToolButton(ouder);
        b->setObjectName(QLatin1String(naam));
        b->setText(QString::fromUtf8(tekst));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFocusPolicy(Qt::NoFocus);
        laag->addWidget(b);
        (void)this;
        return b;
    };
    auto* nummers = new QGridLayout;
    nummers->addWidget(new QLabel(QStringLiteral("Huidige pagina:"), pOnder), 0, 0);
    nummers->addWidget(new QLabel(QStringLiteral("Laatste pagina:"), pOnder), 1, 0);
    LHuidigNum = new QLabel(pOnder);
    LHuidigNum->setObjectName(QStringLiteral("LHuidigNum"));
    LLaatsteNum = new QLabel(pOnder);
    LLaatsteNum->setObjectName(QStringLiteral("LLaatsteNum"));
    nummers->addWidget(LHuidigNum, 0, 1);
    nummers->addWidget(LLaatsteNum, 1, 1);
    rij->addLayout(nummers);
    pBladeren = new QWidget(pOnder);
    pBladeren->setObjectName(QStringLiteral("pBladeren"));
    auto* bladeren = new QHBoxLayout(pBladeren);
    bladeren->setContentsMargins(0, 0, 0, 0);
    spbVorige = knop(pBladeren, bladeren, "spbVorige", "<", "Vorige pagina (Pg Up)");
    spbVolgende = knop(pBladeren, bladeren, "spbVolgende", ">", "Volgende pagina (Pg Dn)");
    rij->addWidget(pBladeren);
    spbVerkleinen = knop(pOnder, rij, "spbVerkleinen", "Verkleinen", "Verkleinen");
    spbVergroten = knop(pOnder, rij, "spbVergroten", "Vergroten", "Vergroten");
    spbSchaal100 = knop(pOnder, rij, "spbSchaal100", "100%", "Defaultgrootte");
    rij->addStretch(1);
    Printen1 = knop(pOnder, rij, "Printen1", "&Afdrukken", "Afdrukken van het document");
    Printen2 = knop(pOnder, rij, "Printen2", "&Document afdrukken", "");
    btnPdf = knop(pOnder, rij, "btnPdf", "&Pdf", "Document als Pdf-bestand opslaan");
    ButPrnAnnuleer = knop(pOnder, rij, "ButPrnAnnuleer", "&Terug", "Terug naar het printmenu");
    kolom->addWidget(pOnder);

    connect(spbVorige, &QToolButton::clicked, this, [this] { VangUitzondering([this] { VorigePagina(); }); });
    connect(spbVolgende, &QToolButton::clicked, this, [this] { VangUitzondering([this] { VolgendePagina(); }); });
    connect(spbVerkleinen, &QToolButton::clicked, this, [this] { VangUitzondering([this] { Zoom(-1); }); });
    connect(spbVergroten, &QToolButton::clicked, this, [this] { VangUitzondering([this] { Zoom(1); }); });
    connect(spbSchaal100, &QToolButton::clicked, this, [this] { VangUitzondering([this] { Zoom(0); }); });
    connect(Printen1, &QToolButton::clicked, this, [this] { VangUitzondering([this] { Afdrukken(false); }); });
    connect(Printen2, &QToolButton::clicked, this, [this] { VangUitzondering([this] { Afdrukken(true); }); });
    connect(btnPdf, &QToolButton::clicked, this, [this] { VangUitzondering([this] { SlaOpAlsPdf(); }); });
    connect(ButPrnAnnuleer, &QToolButton::clicked, this, [this] { ZetModalResult(mrOk); });

    // The renderer draws into the image and reports the page's size, on which the page panel is laid out.
    ZetSchermDoel(&imVoorbeeld, [this](int breedte, int hoogte) {
        pBackGround->resize(breedte + 20, hoogte + 20);
        pImage->setGeometry(10, 10, breedte, hoogte);
    });
    resize(700, 600);
}

TfrmSchermAf::~TfrmSchermAf() { ZetSchermDoel(nullptr, {}); }

void TfrmSchermAf::showEvent(QShowEvent* gebeurtenis)
{
    THlvDlgForm::showEvent(gebeurtenis);
    if (gebeurtenis->spontaneous() || gepast_)
        return;
    gepast_ = true;
    auto& e = RegelEngine();
    e.OutputSoort = 0;
    e.SchermPagina = 1;
    VangUitzondering([this] { ToonPagina(); });
    PasAanPagina();
}

void TfrmSchermAf::ToonPagina()
{
    const auto& e = RegelEngine();
    pImage->setPixmap(QPixmap::fromImage(imVoorbeeld));
    spbVorige->setEnabled(e.SchermPagina > 1 || MeerVoor());
    spbVolgende->setEnabled(e.SchermPagina < e.AantalPaginas || MeerNa());
    LHuidigNum->setText(QString::number(e.SchermPagina));
    LLaatsteNum->setText(QString::number(e.AantalPaginas));
}

void TfrmSchermAf::VolgendePagina()
{
    auto& e = RegelEngine();
    if (e.OutputOpen)
        return;
    scroll_->horizontalScrollBar()->setValue(0);
    scroll_->verticalScrollBar()->setValue(0);
    if (e.SchermPagina < e.AantalPaginas) {
        ++e.SchermPagina;
        ToonPagina();
    } else if (MeerNa()) {
        LaadVolgende();
        ToonPagina();
    }
}

void TfrmSchermAf::VorigePagina()
{
    auto& e = RegelEngine();
    if (e.OutputOpen)
        return;
    scroll_->horizontalScrollBar()->setValue(0);
    scroll_->verticalScrollBar()->setValue(0);
    if (e.SchermPagina > 1) {
        --e.SchermPagina;
        ToonPagina();
    } else if (MeerVoor()) {
        LaadVorige();
        ToonPagina();
    }
}

void TfrmSchermAf::Zoom(int richting)
{
    ZetSchermZoom(richting == 0 ? 0 : richting > 0 ? 1.1111 : 0.9);
    ToonPagina();
}

void TfrmSchermAf::Afdrukken(bool heelDocument)
{
    auto& e = RegelEngine();
    e.OutputSoort = 2;
    try {
        heelDocument ? DrukDocument() : ToonPagina();
    } catch (...) {
        // The renderer is no longer busy, so that the preview can page and print again.
        e.OutputOpen = false;
        e.OutputSoort = 0;
        throw;
    }
    e.OutputSoort = 0;
}

bool TfrmSchermAf::KiesPdfBestand(std::string& bestand)
{
    return VraagPdfBestand(this, bestand);
}

void TfrmSchermAf::SlaOpAlsPdf()
{
    auto& e = RegelEngine();
    if (e.OutputOpen)
        return;
    std::string bestand = PdfNaam;
    if (!KiesPdfBestand(bestand))
        return;
    e.UitvoerBestand = bestand;
    e.OutputSoort = 5;
    try {
        DrukDocument();
    } catch (...) {
        e.OutputOpen = false;
        e.OutputSoort = 0;
        throw;
    }
    e.OutputSoort = 0;
}

void TfrmSchermAf::PasAanPagina()
{
    const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (scherm == nullptr)
        return;
    const QRect werk = scherm->availableGeometry();
    // The frame counts as far as it is known; the dialog places the window again once its own frame is there.
    const QMargins rand = VensterRand(*this);
    const int randBreedte = rand.left() + rand.right();
    const int randHoogte = rand.top() + rand.bottom();
    const int breedte = pBackGround->width() + scroll_->verticalScrollBar()->sizeHint().width() + randBreedte + 2;
    const int hoogte = pOnder->sizeHint().height() + pBackGround->height() +
                       scroll_->horizontalScrollBar()->sizeHint().height() + randHoogte + 2;
    QRect doel(0, 0, std::min(breedte, werk.width()), std::min(hoogte, werk.height()));
    doel.moveLeft(breedte >= werk.width() ? werk.left() : werk.left() + (werk.width() - breedte) / 2);
    doel.moveTop(hoogte >= werk.height() ? werk.top() : werk.top() + (werk.height() - hoogte) / 2);
    move(doel.topLeft());
    resize(doel.width() - randBreedte, doel.height() - randHoogte);
}

void TfrmSchermAf::Wiel(int delta)
{
    QScrollBar* balk = scroll_->verticalScrollBar();
    const int voor = balk->value();
    balk->setValue(voor - delta / 40 * balk->singleStep());
    if (balk->value() != voor)
        return;
    const auto& e = RegelEngine();
    if (delta > 0 && (e.SchermPagina > 1 || MeerVoor())) {
        VorigePagina();
        // Paging back by the wheel shows the bottom of the previous page.
        balk->setValue(balk->maximum());
    } else if (delta < 0 && (e.SchermPagina < e.AantalPaginas || MeerNa())) {
        VolgendePagina();
    }
}

bool TfrmSchermAf::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    if (scroll_ != nullptr && object == scroll_->viewport() && gebeurtenis->type() == QEvent::Wheel) {
        VangUitzondering([&] { Wiel(static_cast<QWheelEvent*>(gebeurtenis)->angleDelta().y()); });
        return true;
    }
    return THlvDlgForm::eventFilter(object, gebeurtenis);
}

bool TfrmSchermAf::ToetsVooraf(QKeyEvent* toets)
{
    if (toets->type() != QEvent::KeyPress)
        return THlvDlgForm::ToetsVooraf(toets);
    const auto stap = [](QScrollBar* balk, int richting) { balk->setValue(balk->value() + richting * balk->singleStep()); };
    switch (toets->key()) {
    case Qt::Key_PageUp: VangUitzondering([this] { VorigePagina(); }); return true;
    case Qt::Key_PageDown: VangUitzondering([this] { VolgendePagina(); }); return true;
    case Qt::Key_Left: stap(scroll_->horizontalScrollBar(), -1); return true;
    case Qt::Key_Right: stap(scroll_->horizontalScrollBar(), 1); return true;
    case Qt::Key_Up: stap(scroll_->verticalScrollBar(), -1); return true;
    case Qt::Key_Down: stap(scroll_->verticalScrollBar(), 1); return true;
    default: break;
    }
    if (THlvDlgForm::ToetsVooraf(toets))
        return true;
    const bool numeriek = toets->modifiers() & Qt::KeypadModifier;
    const bool shift = toets->modifiers() & Qt::ShiftModifier;
    const int toetsCode = toets->key();
    if ((numeriek && toetsCode == Qt::Key_Plus) || (shift && (toetsCode == Qt::Key_Equal || toetsCode == Qt::Key_Plus)))
        VangUitzondering([this] { Zoom(1); });
    else if (toetsCode == Qt::Key_Space || toetsCode == Qt::Key_Equal)
        VangUitzondering([this] { Zoom(0); });
    else if (toetsCode == Qt::Key_Minus)
        VangUitzondering([this] { Zoom(-1); });
    // Every other key stops here.
    return isVisible();
}

} // namespace halvorin
