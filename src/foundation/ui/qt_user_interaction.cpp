#include "foundation/ui/qt_user_interaction.h"

#include "foundation/screen_routines.h"
#include "foundation/ui/plain_printing.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace halvorin {

namespace {

constexpr int kMaxVoortgang = 65534;

QString AlsSchermTekst(const std::string& tekst)
{
    // Line breaks are carriage return plus line feed in the system's texts; a lone carriage return also
    // breaks a line.
    std::string regels;
    regels.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == '\r') {
            regels += '\n';
            if (i + 1 < tekst.size() && tekst[i + 1] == '\n')
                ++i;
        } else {
            regels += tekst[i];
        }
    }
    return NaarQString(regels);
}

void CentreerOpScherm(QWidget& venster)
{
    venster.adjustSize();
    if (QScreen* scherm = QGuiApplication::primaryScreen()) {
        const QRect r = scherm->availableGeometry();
        venster.move(r.center() - QPoint(venster.width() / 2, venster.height() / 2));
    }
}

QWidget* HoofdVenster()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow"))
            return w;
    return nullptr;
}

void VerwerkBerichten()
{
    QCoreApplication::processEvents();
}

} // namespace

QString BerichtKop(TMsgDlgType soort)
{
    switch (soort) {
    case mtWarning: return QStringLiteral("Waarschuwing");
    case mtError: return QStringLiteral("Fout");
    case mtInformation: return QStringLiteral("Informatie");
    case mtConfirmation: return QStringLiteral("Bevestigen");
    case mtCustom: break;
    }
    return QApplication::applicationName();
}

QString KnopTekst(TMsgDlgBtn knop)
{
    switch (knop) {
    case mbYes: return QStringLiteral("&Ja");
    case mbNo: return QStringLiteral("&Nee");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Annuleren");
    case mbAbort: return QStringLiteral("&Afbreken");
    case mbRetry: return QStringLiteral("&Opnieuw");
    case mbIgnore: return QStringLiteral("&Negeren");
    case mbAll: return QStringLiteral("A&lle");
    case mbNoToAll: return QStringLiteral("N&ee op alles");
    case mbYesToAll: return QStringLiteral("Ja op a&lles");
    case mbHelp: return QStringLiteral("&Help");
    }
    return {};
}

std::unique_ptr<QMessageBox> MaakBerichtVenster(const std::string& melding, TMsgDlgType soort,
                                                TMsgDlgButtons knoppen)
{
    auto venster = std::make_unique<QMessageBox>();
    venster->setWindowTitle(BerichtKop(soort));
    venster->setTextFormat(Qt::PlainText);
    venster->setText(AlsSchermTekst(melding));
    switch (soort) {
    case mtWarning: venster->setIcon(QMessageBox::Warning); break;
    case mtError: venster->setIcon(QMessageBox::Critical); break;
    case mtInformation: venster->setIcon(QMessageBox::Information); break;
    case mtConfirmation: venster->setIcon(QMessageBox::Question); break;
    case mtCustom: venster->setIcon(QMessageBox::NoIcon); break;
    }

    QPushButton* standaard = nullptr;
    QPushButton* annuleer = nullptr;
    QPushButton* nee = nullptr;
    QPushButton* ok = nullptr;
    for (int i = 0; i < kAantalMsgDlgKnoppen; ++i) {
        if (!(knoppen & (1u << i)))
            continue;
        const auto knop = static_cast<TMsgDlgBtn>(i);
        // ActionRole keeps the buttons in the order of the set on every platform style.
        QPushButton* b = venster->addButton(KnopTekst(knop),
                                            knop == mbHelp ? QMessageBox::HelpRole : QMessageBox::ActionRole);
        b->setProperty("modalResult", static_cast<int>(ModalResultVanKnop(knop)));
        if (!standaard && knop != mbHelp)
            standaard = b;
        if (knop == mbCancel)
            annuleer = b;
        if (knop == mbNo)
            nee = b;
        if (knop == mbOK)
            ok = b;
    }
    if (standaard)
        venster->setDefaultButton(standaard);
    if (QPushButton* escape = annuleer ? annuleer : nee ? nee : ok)
        venster->setEscapeButton(escape);
    return venster;
}

struct QtUserInteraction::Voortgang {
    QPointer<QFrame> venster;
    QLabel* label = nullptr;
    QProgressBar* balk = nullptr;
    QPushButton* stop = nullptr;
};

QtUserInteraction::QtUserInteraction() : voortgang_(std::make_unique<Voortgang>()) {}

QtUserInteraction::~QtUserInteraction()
{
    delete bezigMet_.data();
    delete voortgang_->venster.data();
}

int QtUserInteraction::ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen,
                                   int)
{
    std::unique_ptr<QMessageBox> venster = MaakBerichtVenster(melding, soort, knoppen);
    CentreerOpScherm(*venster);
    venster->exec();
    QAbstractButton* gedrukt = venster->clickedButton();
    if (!gedrukt)
        return mrCancel;
    return gedrukt->property("modalResult").toInt();
}

void QtUserInteraction::ToonBezigMet(const std::string& tekst)
{
    VerwerkBerichten();
    if (!bezigMet_) {
        auto* venster = new QFrame(HoofdVenster(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        venster->setFrameShape(QFrame::Panel);
        venster->setFrameShadow(QFrame::Raised);
        auto* indeling = new QVBoxLayout(venster);
        bezigMetLabel_ = new QLabel(venster);
        bezigMetLabel_->setObjectName(QStringLiteral("LMelding"));
        indeling->addWidget(bezigMetLabel_);
        bezigMet_ = venster;
    }
    bezigMetLabel_->setText(AlsSchermTekst(tekst));
    bezigMet_->adjustSize();
    VerwerkBerichten();
    if (!bezigMet_->isVisible() && !QApplication::activeModalWidget()) {
        CentreerOpScherm(*bezigMet_);
        bezigMet_->show();
    }
    VerwerkBerichten();
}

void QtUserInteraction::VerbergBezigMet()
{
    if (!bezigMet_)
        return;
    bezigMet_->close();
    VerwerkBerichten();
    delete bezigMet_.data();
    bezigMet_ = nullptr;
    bezigMetLabel_ = nullptr;
}

void QtUserInteraction::InitVoortgang(const std::string& tekst, int maximum, bool toonStop)
{
    VerbergBezigMet();
    VerwerkBerichten();
    if (QApplication::activeModalWidget()) {
        DebugMelding("InitVoortgang: Modallevel > 0, Progressbar not assigned");
        return;
    }
    Voortgang& v = *voortgang_;
    if (!v.venster) {
        v.venster = new QFrame(HoofdVenster(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        v.venster->setFrameShape(QFrame::Panel);
        v.venster->setFrameShadow(QFrame::Raised);
        v.venster->setMinimumWidth(224);
        v.venster->resize(412, 55);
        auto* indeling = new QVBoxLayout(v.venster);
        auto* boven = new QHBoxLayout;
        v.label = new QLabel(v.venster);
        v.label->setObjectName(QStringLiteral("LMelding"));
        v.stop = new QPushButton(QStringLiteral("Stop"), v.venster);
        v.stop->setObjectName(QStringLiteral("bbStop"));
        v.stop->hide();
        QObject::connect(v.stop, &QPushButton::clicked, [this] {
            if (stopActie_)
                stopActie_();
        });
        boven->addWidget(v.label, 1);
        boven->addWidget(v.stop);
        v.balk = new QProgressBar(v.venster);
        v.balk->setObjectName(QStringLiteral("ProgressBar1"));
        indeling->addLayout(boven);
        indeling->addWidget(v.balk);
    }
    bewaardMaximum_ = v.balk->maximum();
    bewaardePositie_ = v.balk->value();
    bewaardeTekst_ = VanQString(v.label->text());
    bewaardStop_ = !v.stop->isHidden();

    v.balk->setMaximum(std::clamp(maximum, 1, kMaxVoortgang));
    v.balk->setMinimum(0);
    v.balk->setValue(0);
    v.label->setText(AlsSchermTekst(tekst));
    v.stop->setVisible(toonStop);
    v.venster->adjustSize();
    CentreerOpScherm(*v.venster);
    v.venster->show();
    VerwerkBerichten();
}

void QtUserInteraction::ZetVoortgang(int positie)
{
    Voortgang& v = *voortgang_;
    if (!v.venster) {
        // A nested display took the window away: the outer one comes back as it was when the inner began.
        const std::string tekst = bewaardeTekst_;
        const int maximum = bewaardMaximum_;
        const int bewaard = bewaardePositie_;
        const bool stop = bewaardStop_;
        InitVoortgang(tekst, maximum, stop);
        if (v.venster)
            v.balk->setValue(std::clamp(bewaard, v.balk->minimum(), v.balk->maximum()));
        VerwerkBerichten();
        return;
    }
    const int nieuw = positie == 0 ? v.balk->value() + 1 : positie;
    v.balk->setValue(std::clamp(nieuw, v.balk->minimum(), v.balk->maximum()));
    VerwerkBerichten();
}

void QtUserInteraction::ZetStopActie(std::function<void()> actie)
{
    if (voortgang_->venster)
        stopActie_ = std::move(actie);
}

void QtUserInteraction::EindeVoortgang()
{
    Voortgang& v = *voortgang_;
    if (!v.venster)
        return;
    v.venster->hide();
    VerwerkBerichten();
    delete v.venster.data();
    v.venster = nullptr;
    v.label = nullptr;
    v.balk = nullptr;
    v.stop = nullptr;
    stopActie_ = nullptr;
}

int QtUserInteraction::MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
                                 const std::vector<std::string>& keuzes, bool verplicht, int standaardIndex,
                                 std::string& gekozen)
{
    QDialog venster(HoofdVenster());
    venster.setWindowTitle(QStringLiteral("Maak keuze"));
    auto* indeling = new QVBoxLayout(&venster);
    if (melding) {
        // Trimmed, non-empty lines, only the characters from space to tilde.
        QStringList regels;
        std::string regel;
        auto sluitRegel = [&] {
            const QString r = NaarQString(regel).trimmed();
            if (!r.isEmpty())
                regels << r;
            regel.clear();
        };
        for (char c : *melding) {
            if (c == '\r')
                sluitRegel();
            else if (c >= ' ' && c <= '~')
                regel += c;
        }
        sluitRegel();
        auto* label = new QLabel(regels.join(QLatin1Char('\n')), &venster);
        label->setObjectName(QStringLiteral("HlvEtiket1"));
        indeling->addWidget(label);
    }
    auto* groep = new QGroupBox(NaarQString(kop), &venster);
    groep->setObjectName(QStringLiteral("RadioGroup1"));
    auto* groepIndeling = new QVBoxLayout(groep);
    auto* knoppen = new QButtonGroup(&venster);
    for (std::size_t i = 0; i < keuzes.size(); ++i) {
        auto* knop = new QRadioButton(keuzes[i].empty() ? QStringLiteral("(niet gekozen)") : NaarQString(keuzes[i]),
                                      groep);
        groepIndeling->addWidget(knop);
        knoppen->addButton(knop, static_cast<int>(i));
    }
    indeling->addWidget(groep);
    auto* onder = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Ok"), &venster);
    ok->setObjectName(QStringLiteral("bbOk"));
    ok->setEnabled(false);
    auto* annuleren = new QPushButton(QStringLiteral("Annuleren"), &venster);
    annuleren->setObjectName(QStringLiteral("bbAnnuleren"));
    annuleren->setVisible(!verplicht);
    onder->addStretch();
    onder->addWidget(ok);
    onder->addWidget(annuleren);
    indeling->addLayout(onder);
    QObject::connect(ok, &QPushButton::clicked, &venster, &QDialog::accept);
    QObject::connect(annuleren, &QPushButton::clicked, &venster, &QDialog::reject);
    QObject::connect(knoppen, &QButtonGroup::idClicked, ok, [ok] { ok->setEnabled(true); });

    int voorkeuze = standaardIndex;
    if (verplicht && voorkeuze < 0)
        voorkeuze = 0;
    if (QAbstractButton* b = knoppen->button(voorkeuze))
        b->setChecked(true);

    const bool geaccepteerd = venster.exec() == QDialog::Accepted;
    const int index = knoppen->checkedId();
    if ((verplicht || geaccepteerd) && index >= 0) {
        gekozen = keuzes[static_cast<std::size_t>(index)];
        return index;
    }
    return -1;
}

void QtUserInteraction::ToonResultaten(const std::vector<std::string>& regels, const std::string& kop,
                                       const std::optional<std::string>& kop1,
                                       const std::optional<std::string>& kop2)
{
    std::vector<std::string> getoond;
    if (kop1)
        getoond.push_back(*kop1);
    if (kop2)
        getoond.push_back(*kop2);
    for (const std::string& regel : regels) {
        // Characters below the space are left out, except the carriage return, which splits the line.
        std::string deel;
        for (char c : regel) {
            if (c == '\r') {
                getoond.push_back(deel);
                deel.clear();
            } else if (static_cast<unsigned char>(c) >= ' ') {
                deel += c;
            }
        }
        getoond.push_back(deel);
    }

    QDialog venster(HuidigForm ? HuidigForm.data() : HoofdVenster());
    venster.setWindowTitle(NaarQString(kop));
    venster.setMinimumSize(400, 200);
    auto* indeling = new QVBoxLayout(&venster);
    auto* memo = new QPlainTextEdit(&venster);
    memo->setObjectName(QStringLiteral("mResults"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette kleuren = memo->palette();
    kleuren.setColor(QPalette::Base, QColor(0xFF, 0xFB, 0xF0)); // cream
    memo->setPalette(kleuren);
    QStringList tekst;
    for (const std::string& regel : getoond)
        tekst << NaarQString(regel);
    memo->setPlainText(tekst.join(QLatin1Char('\n')));
    indeling->addWidget(memo);

    auto* onder = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Ok"), &venster);
    auto* afdrukken = new QPushButton(QStringLiteral("Afdrukken"), &venster);
    auto* kopieren = new QPushButton(QStringLiteral("Kopiëren naar klembord"), &venster);
    onder->addWidget(ok);
    onder->addWidget(afdrukken);
    onder->addWidget(kopieren);
    onder->addStretch();
    indeling->addLayout(onder);
    QObject::connect(ok, &QPushButton::clicked, &venster, &QDialog::accept);
    QObject::connect(afdrukken, &QPushButton::clicked, &venster, [getoond] { PrintStrings(getoond); });
    QObject::connect(kopieren, &QPushButton::clicked, &venster, [memo] {
        QGuiApplication::clipboard()->setText(memo->toPlainText());
        MessageDialog("De gehele tekst is gekopieerd naar het klembord. U kunt deze tekst \r\n"
                      "plakken in een e-mail of ander tekstdocument (sneltoets: Ctrl+V)",
                      mtInformation, mbOKAlleen, 0);
    });

    // Wide enough for the widest line and high enough for all lines, within the screen less 80 pixels.
    const QFontMetrics maat(memo->font());
    int breedte = MaxTekstPixels(getoond, memo->font()) + venster.style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                  + 40;
    int hoogte = maat.lineSpacing() * static_cast<int>(getoond.size()) + 100;
    QRect scherm(0, 0, 1024, 768);
    if (QScreen* s = QGuiApplication::primaryScreen())
        scherm = s->availableGeometry();
    int links = scherm.left() + (scherm.width() - breedte) / 2;
    if (breedte >= scherm.width() - 80) {
        breedte = scherm.width() - 80;
        links = scherm.left() + 80;
    }
    int boven = scherm.top() + (scherm.height() - hoogte) / 2;
    if (hoogte >= scherm.height() - 80) {
        hoogte = scherm.height() - 80;
        boven = scherm.top() + 40;
    }
    venster.setGeometry(links, boven, std::max(breedte, 400), std::max(hoogte, 200));
    venster.exec();
}

QWidget* QtUserInteraction::BezigMetVenster() const
{
    return bezigMet_.data();
}

QWidget* QtUserInteraction::VoortgangVenster() const
{
    return voortgang_->venster.data();
}

QProgressBar* QtUserInteraction::VoortgangBalk() const
{
    return voortgang_->venster ? voortgang_->balk : nullptr;
}

void InstalleerSchermInteractie()
{
    // Lives until the program ends; its windows go with the program, after the application is gone.
    static auto* scherm = new QtUserInteraction;
    InstallUserInteraction(scherm);
    QObject::connect(qApp, &QObject::destroyed, [] { InstallUserInteraction(nullptr); });
    InitSchermKlasse();
    // System colours by their index as the platform numbers them: the ones the program uses map onto the
    // palette; others read as the window colour.
    ZetSysteemKleurOplosser([](int index) {
        const QPalette p = QApplication::palette();
        QColor c;
        switch (index) {
        case 5: c = p.color(QPalette::Base); break;               // window background
        case 8: c = p.color(QPalette::Text); break;               // window text
        case 13: c = p.color(QPalette::Highlight); break;
        case 14: c = p.color(QPalette::HighlightedText); break;
        case 15: c = p.color(QPalette::Button); break;            // button face
        case 18: c = p.color(QPalette::ButtonText); break;
        case 16: c = p.color(QPalette::Dark); break;               // button shadow
        case 20: c = p.color(QPalette::Light); break;              // button highlight
        case 24: c = p.color(QPalette::ToolTipBase); break;
        case 23: c = p.color(QPalette::ToolTipText); break;
        default: c = p.color(QPalette::Window); break;
        }
        return RGBKleur(c.red(), c.green(), c.blue());
    });
}

} // namespace halvorin
